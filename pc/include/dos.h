/* The run time's view of the PC: the register-block software-interrupt call,
 * word access to memory at segment:offset, and the speaker. */
#ifndef PC_DOS_H
#define PC_DOS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The processor registers passed to and returned from an interrupt. The byte
 * view overlays the word view: al is the low byte of ax, ah its high byte. */
struct WORDREGS {
    uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};

struct BYTEREGS {
    uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};

union REGS {
    struct WORDREGS x;
    struct BYTEREGS h;
};

/* Raise software interrupt intno with the registers of *in; the registers that
 * come back are stored in *out (which may be in). Returns the AX that came back. */
int int86(int intno, union REGS *in, union REGS *out);

/* A far pointer: segment in the high word, offset in the low word. */
typedef uint32_t FARPTR;

#define MK_FP(seg, off) ((FARPTR)(((uint32_t)(uint16_t)(seg) << 16) | (uint16_t)(off)))
#define FP_SEG(fp) ((uint16_t)((FARPTR)(fp) >> 16))
#define FP_OFF(fp) ((uint16_t)(FARPTR)(fp))

/* Read and write the 16-bit word at segment:offset, low byte at the lower address. */
uint16_t peek(uint16_t segment, uint16_t offset);
void poke(uint16_t segment, uint16_t offset, uint16_t value);

/* The speaker: sound turns it on at frequency Hz (0 turns it off), nosound
 * turns it off; a tone sounds until one of them is called again. delay waits
 * that many milliseconds. */
void sound(unsigned frequency);
void nosound(void);
void delay(unsigned milliseconds);

/* Block moves between segment:offset and the program's own memory, and a fill
 * of a run of words: what a string instruction does, the offset wrapping
 * within the segment. */
void peekblock(uint16_t segment, uint16_t offset, void *to, size_t bytes);
void pokeblock(uint16_t segment, uint16_t offset, const void *from, size_t bytes);
void pokefill(uint16_t segment, uint16_t offset, uint16_t value, size_t words);

#ifdef __cplusplus
}
#endif

#endif
