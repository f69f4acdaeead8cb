/* The console's test whether a key is waiting. */
#ifndef PC_CONIO_H
#define PC_CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero when a key is waiting to be read through the BIOS keyboard service. */
int kbhit(void);

#ifdef __cplusplus
}
#endif

#endif
