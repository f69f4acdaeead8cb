/* The keywords of the PC's C compilers that mean nothing on this machine:
 * memory models, calling conventions and interrupt functions. Each is
 * defined empty, so that a declaration such as
 *
 *     void interrupt far (*old_tick)(void);
 *
 * reads as the plain declaration it stands for here: every pointer reaches
 * the whole address space, every function is called one way. A keyword
 * that the program has defined already keeps its definition. Every header
 * of the DOS run time includes this one.
 *
 * The run time's own sources (built with KSDOS_RUN_TIME defined) go without
 * them: they are written without these keywords, and the machine's headers
 * they include use some of the words as names. So no header of the run
 * time uses them in its declarations either. */
#ifndef KSDOS_KEYWORDS_H
#define KSDOS_KEYWORDS_H
#ifndef KSDOS_RUN_TIME

/* Pointer sizes and memory models. */
#ifndef far
#define far
#endif
#ifndef near
#define near
#endif
#ifndef huge
#define huge
#endif
#ifndef _far
#define _far
#endif
#ifndef _near
#define _near
#endif
#ifndef _huge
#define _huge
#endif
#ifndef __far
#define __far
#endif
#ifndef __near
#define __near
#endif
#ifndef __huge
#define __huge
#endif
#ifndef _seg
#define _seg
#endif
#ifndef __seg
#define __seg
#endif
#ifndef _FAR
#define _FAR
#endif
#ifndef _NEAR
#define _NEAR
#endif
#ifndef _FARFUNC
#define _FARFUNC
#endif
#ifndef _FARDATA
#define _FARDATA
#endif

/* Calling conventions. */
#ifndef cdecl
#define cdecl
#endif
#ifndef _cdecl
#define _cdecl
#endif
#ifndef __cdecl
#define __cdecl
#endif
#ifndef _Cdecl
#define _Cdecl
#endif
#ifndef _CType
#define _CType
#endif
#ifndef pascal
#define pascal
#endif
#ifndef _pascal
#define _pascal
#endif
#ifndef __pascal
#define __pascal
#endif
#ifndef fortran
#define fortran
#endif
#ifndef _fortran
#define _fortran
#endif
#ifndef __fortran
#define __fortran
#endif
#ifndef _fastcall
#define _fastcall
#endif
#ifndef __fastcall
#define __fastcall
#endif

/* Interrupt functions and the register and segment setup of a function. */
#ifndef interrupt
#define interrupt
#endif
#ifndef _interrupt
#define _interrupt
#endif
#ifndef __interrupt
#define __interrupt
#endif
#ifndef _loadds
#define _loadds
#endif
#ifndef __loadds
#define __loadds
#endif
#ifndef _saveregs
#define _saveregs
#endif
#ifndef __saveregs
#define __saveregs
#endif
#ifndef _export
#define _export
#endif
#ifndef __export
#define __export
#endif

#endif
#endif
