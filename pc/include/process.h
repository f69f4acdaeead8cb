/* Starting another program and waiting for it. */
#ifndef PC_PROCESS_H
#define PC_PROCESS_H

#ifdef __cplusplus
extern "C" {
#endif

#define P_WAIT 0

/* Run the program file path (exactly that name, relative to the current
 * directory, never searched for along the path and never given to a shell)
 * with the argument list arg0, ..., ending with a null pointer, and the current
 * environment. A program built on this machine runs on this program's machine
 * (see on_parent_machine); any other program just runs. In P_WAIT mode, wait for it and return its exit status; return
 * -1 when it cannot be started. */
int spawnl(int mode, const char *path, const char *arg0, ...);

/* Nonzero when this program was started by spawnl from a program on this
 * machine and runs on that program's machine: the same screen, cursor, mouse
 * and input, left as that program left them. Zero on a machine of its own. */
int on_parent_machine(void);

#ifdef __cplusplus
}
#endif

#endif
