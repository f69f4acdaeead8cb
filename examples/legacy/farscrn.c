/*
 *  FARSCRN.C  --  a title screen written straight into the colour text
 *                 buffer at B800:0000 through a far pointer
 */
#include <dos.h>
#include <bios.h>
#include <string.h>

#define COLS 80

/* main sets this before any drawing, and every helper writes through it. */
unsigned char far *screen;

void put_text(int row, int col, const char *text, unsigned char attr)
{
    /* Each cell is two bytes, the character and then its attribute, so row 10, column 34 is at
       byte (10*80+34)*2 = 1668. */
    unsigned char far *p = screen + (row * COLS + col) * 2;
    /* Nothing stops at the row's end, so a long text runs on into the next row. */
    while (*text) {
        *p++ = *text++;
        *p++ = attr;
    }
}

void fill(int top, int left, int bottom, int right, char c, unsigned char attr)
{
    int row, col;
    for (row = top; row <= bottom; row++)
        for (col = left; col <= right; col++) {
            screen[(row * COLS + col) * 2] = c;
            screen[(row * COLS + col) * 2 + 1] = attr;
        }
}

void box(int top, int left, int bottom, int right, unsigned char attr)
{
    int i;
    /* The inside is filled first. The frame loops then write only the character bytes, so the
       edges keep this fill attribute. */
    fill(top, left, bottom, right, ' ', attr);
    /* The edge loops skip the corner cells, which are set last. */
    for (i = left + 1; i < right; i++) {
        screen[(top * COLS + i) * 2] = (char)0xCD;
        screen[(bottom * COLS + i) * 2] = (char)0xCD;
    }
    for (i = top + 1; i < bottom; i++) {
        screen[(i * COLS + left) * 2] = (char)0xBA;
        screen[(i * COLS + right) * 2] = (char)0xBA;
    }
    screen[(top * COLS + left) * 2] = (char)0xC9;
    screen[(top * COLS + right) * 2] = (char)0xBB;
    screen[(bottom * COLS + left) * 2] = (char)0xC8;
    screen[(bottom * COLS + right) * 2] = (char)0xBC;
}

int main(void)
{
    const char *title = "STAR TRADER";
    int key;

    screen = (unsigned char far *) MK_FP(0xB800, 0);
    /* The whole 25-by-80 screen is filled before the box is drawn over part of it. */
    fill(0, 0, 24, 79, (char)0xB1, 0x01);
    box(8, 20, 16, 59, 0x1F);
    /* Centred on column 40: the 11-character title starts at 40 - 5 = 35. */
    put_text(10, 40 - (int)strlen(title) / 2, title, 0x1E);
    put_text(12, 27, "A game of the spaceways", 0x1B);
    put_text(14, 28, "Press a key to begin", 0x9F);
    key = bioskey(0);
    put_text(24, 0, "Key pressed: ", 0x07);
    /* The key's low byte, its ASCII code, goes in the cell just after the 13-character label. */
    screen[(24 * COLS + 13) * 2] = (char)(key & 0xFF);
    screen[(24 * COLS + 13) * 2 + 1] = 0x0E;
    return 0;
}
