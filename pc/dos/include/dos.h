/* dos.h of the DOS run time: the machine's registers, interrupts, memory,
 * ports and time, as the PC's C compilers gave them. It builds on the run
 * time's own dos.h (union REGS, int86, peek, poke, sound, nosound, delay). */
#ifndef KSDOS_DOS_H
#define KSDOS_DOS_H

#include "ksdos_keywords.h"

#include_next <dos.h>

/* glibc's time.h declares a getdate of its own under _GNU_SOURCE, which
 * g++ defines: it comes first, and getdate below means DOS's. */
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The segment registers, for the calls that take an address from them. */
struct SREGS {
    unsigned short es, cs, ss, ds;
};

/* int86 with the segment registers: those in *segs go in and come back. */
int int86x(int intno, union REGS *in, union REGS *out, struct SREGS *segs);
/* Interrupt 21h, DOS's services. */
int intdos(union REGS *in, union REGS *out);
int intdosx(union REGS *in, union REGS *out, struct SREGS *segs);
/* The segment registers as the program has them: the pseudo segment of its
 * data (see FP_SEG) in DS, SS and ES. */
void segread(struct SREGS *segs);

/* The pseudo-registers: _AX ... _DI, their byte halves _AH ... _DL, _FLAGS
 * and the segment registers, usable as variables; geninterrupt raises an
 * interrupt with them and leaves in them what comes back. */
struct ksdos_registers {
    union REGS r;
    struct SREGS s;
};
extern struct ksdos_registers ksdos_pseudo_registers;
void geninterrupt(int intno);
#define _AX (ksdos_pseudo_registers.r.x.ax)
#define _BX (ksdos_pseudo_registers.r.x.bx)
#define _CX (ksdos_pseudo_registers.r.x.cx)
#define _DX (ksdos_pseudo_registers.r.x.dx)
#define _SI (ksdos_pseudo_registers.r.x.si)
#define _DI (ksdos_pseudo_registers.r.x.di)
#define _FLAGS (ksdos_pseudo_registers.r.x.flags)
#define _AL (ksdos_pseudo_registers.r.h.al)
#define _AH (ksdos_pseudo_registers.r.h.ah)
#define _BL (ksdos_pseudo_registers.r.h.bl)
#define _BH (ksdos_pseudo_registers.r.h.bh)
#define _CL (ksdos_pseudo_registers.r.h.cl)
#define _CH (ksdos_pseudo_registers.r.h.ch)
#define _DL (ksdos_pseudo_registers.r.h.dl)
#define _DH (ksdos_pseudo_registers.r.h.dh)
#define _ES (ksdos_pseudo_registers.s.es)
#define _CS (ksdos_pseudo_registers.s.cs)
#define _SS (ksdos_pseudo_registers.s.ss)
#define _DS (ksdos_pseudo_registers.s.ds)

/* Far pointers into the machine's memory. MK_FP(seg, off) reads and writes
 * the machine's byte at seg:off (the address wrapping at 1 MiB); so does a
 * 32-bit literal for the text video segments, (char far *)0xB8000000L and
 * 0xB0000000L, where the system lets their addresses be had (not under the
 * address sanitizer). FP_SEG and FP_OFF give a segment and offset that name
 * the same byte: B000h or B800h and the offset in it for the text video
 * segments, a pair with an offset of 0 to 15 elsewhere in the machine, and
 * a pseudo segment (E000h to E0FFh) for the program's own memory, which
 * the services taking DS:DX or ES:BX turn back into the pointer. */
void *ksdos_mk_fp(unsigned seg, unsigned off);
unsigned ksdos_fp_seg(const volatile void *pointer);
unsigned ksdos_fp_off(const volatile void *pointer);
#define KSDOS_LINEAR_VIEW 0x10000000UL
#define KSDOS_LINEAR(seg, off) \
    (KSDOS_LINEAR_VIEW + (((((unsigned long)(unsigned short)(seg)) << 4) + (unsigned short)(off)) & 0xFFFFFUL))
#undef MK_FP
#undef FP_SEG
#undef FP_OFF
#define FP_SEG(fp) ksdos_fp_seg(fp)
#define FP_OFF(fp) ksdos_fp_off(fp)

/* Bytes at segment:offset. */
unsigned char peekb(unsigned segment, unsigned offset);
void pokeb(unsigned segment, unsigned offset, unsigned char value);

/* The I/O ports: the speaker (42h, 43h, 61h), the display's status (3DAh,
 * 3BAh) and the CRT controller's cursor (3D4h/3D5h, 3B4h/3B5h); any other
 * reads FFh. inport and outport take a word, low byte at port. */
unsigned char inportb(unsigned port);
void outportb(unsigned port, unsigned char value);
int inport(unsigned port);
void outport(unsigned port, int value);

/* Hold the timer tick and the user's break until enable(). */
void disable(void);
void enable(void);

struct time {
    unsigned char ti_min, ti_hour, ti_hund, ti_sec;
};
struct date {
    int da_year;
    char da_day, da_mon;
};
void gettime(struct time *t);
void ksdos_getdate(struct date *d);
#define getdate(d) ksdos_getdate(d)

/* The same from DOS, as the other compilers named them: the time to the
 * hundredth of a second, and the date with its day of the week (0 for
 * Sunday). */
struct dostime_t {
    unsigned char hour, minute, second, hsecond;
};
struct dosdate_t {
    unsigned char day, month;
    unsigned int year;
    unsigned char dayofweek;
};
void _dos_gettime(struct dostime_t *t);
void _dos_getdate(struct dosdate_t *d);

/* Interrupt vectors: the timer tick (1Ch), called at each tick between the
 * program's calls into the machine, and the user's break (1Bh, 23h). What
 * getvect gives may be called, to chain to the machine's handler. */
typedef void (*ksdos_handler)();

#ifdef __cplusplus
}

/* In C++ a handler may be declared with (...) or with no parameters, and
 * what getvect gives converts to either. */
typedef void (*ksdos_variadic_handler)(...);
extern "C" void ksdos_set_handler(int number, ksdos_handler plain, ksdos_variadic_handler variadic);
extern "C" void ksdos_get_handler(int number, ksdos_handler *plain, ksdos_variadic_handler *variadic);

#ifndef KSDOS_RUN_TIME
struct ksdos_vector {
    ksdos_handler plain;
    ksdos_variadic_handler variadic;
    operator ksdos_handler() const { return plain ? plain : reinterpret_cast<ksdos_handler>(variadic); }
    operator ksdos_variadic_handler() const
    {
        return variadic ? variadic : reinterpret_cast<ksdos_variadic_handler>(plain);
    }
    void operator()() const
    {
        if (variadic)
            variadic();
        else if (plain)
            plain();
    }
};
inline ksdos_vector getvect(int number)
{
    ksdos_vector vector;
    ksdos_get_handler(number, &vector.plain, &vector.variadic);
    return vector;
}
inline void setvect(int number, ksdos_handler handler)
{
    ksdos_set_handler(number, handler, nullptr);
}
inline void setvect(int number, ksdos_variadic_handler handler)
{
    ksdos_set_handler(number, nullptr, handler);
}
inline void setvect(int number, ksdos_vector vector)
{
    ksdos_set_handler(number, vector.plain, vector.variadic);
}
#endif

/* MK_FP gives a pointer of whatever type it is given to, as the far
 * pointer of the PC's compilers converted. */
struct ksdos_far_pointer {
    void *address;
    template <class T>
    operator T *() const
    {
        return static_cast<T *>(address);
    }
};
#define MK_FP(seg, off) (ksdos_far_pointer{ksdos_mk_fp((seg), (off))})
#else
ksdos_handler getvect(int number);
void setvect(int number, ksdos_handler handler);

/* A constant where both are constants, so that it may start a static
 * pointer, as on the PC: long far *ticks = MK_FP(0x40, 0x6C); */
#define MK_FP(seg, off)                                                                                        \
    (__builtin_constant_p(seg) && __builtin_constant_p(off) ? (void *)KSDOS_LINEAR(seg, off)                     \
                                                            : ksdos_mk_fp((seg), (off)))
#endif

#endif
