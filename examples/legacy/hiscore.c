/*
 *  HISCORE.C  --  the hall of fame of a game, drawn straight into video
 *                 memory through the BIOS and peek/poke
 *
 *  The player types a name for the new score; the table takes it in its
 *  place, in capitals, and waits for a key.
 */
#include <dos.h>
#include <conio.h>
#include <stdlib.h>
#include <string.h>

#define ENTRIES   8
#define NAMELEN   10
#define BOX_TOP   3
#define BOX_LEFT  20
#define BOX_RIGHT 59

struct entry {
    char name[NAMELEN + 1];
    long score;
};

struct entry table[ENTRIES + 1] = {
    { "ZAPHOD", 9120L }, { "TRILLIAN", 7740L }, { "FORD", 6300L }, { "ARTHUR", 5015L },
    { "MARVIN", 4200L }, { "SLARTI", 3110L }, { "EDDIE", 2250L }, { "AGRAJAG", 1000L }
};

unsigned vseg = 0xB800;

/* the video buffer of the mode the BIOS reports: 7 is monochrome */
void find_screen(void)
{
    union REGS r;
    r.h.ah = 0x0F;
    int86(0x10, &r, &r);
    if (r.h.al == 7)
        vseg = 0xB000;
}

void cls(int attr)
{
    union REGS r;
    r.x.ax = 0x0600;
    r.h.bh = attr;
    r.x.cx = 0x0000;
    r.x.dx = 0x184F;
    int86(0x10, &r, &r);
}

void cursor(int row, int col)
{
    union REGS r;
    r.h.ah = 0x02;
    r.h.bh = 0;
    r.h.dh = row;
    r.h.dl = col;
    int86(0x10, &r, &r);
}

void putcell(int row, int col, int ch, int attr)
{
    poke(vseg, (row * 80 + col) * 2, (attr << 8) | (ch & 0xFF));
}

void putstr(int row, int col, char *s, int attr)
{
    while (*s)
        putcell(row, col++, *s++, attr);
}

void box(int top, int left, int bottom, int right, int attr)
{
    int i;
    for (i = left + 1; i < right; i++) {
        putcell(top, i, 0xCD, attr);
        putcell(bottom, i, 0xCD, attr);
    }
    for (i = top + 1; i < bottom; i++) {
        putcell(i, left, 0xBA, attr);
        putcell(i, right, 0xBA, attr);
    }
    putcell(top, left, 0xC9, attr);
    putcell(top, right, 0xBB, attr);
    putcell(bottom, left, 0xC8, attr);
    putcell(bottom, right, 0xBC, attr);
}

/* the score right-aligned in 7 columns, as itoa gives its digits */
void putscore(int row, int col, long score, int attr)
{
    char digits[12];
    int len;
    ltoa(score, digits, 10);
    len = strlen(digits);
    putstr(row, col + 7 - len, digits, attr);
}

void draw_table(int mark)
{
    int i, attr;
    char place[4];
    box(BOX_TOP, BOX_LEFT, BOX_TOP + ENTRIES + 3, BOX_RIGHT, 0x1F);
    putstr(BOX_TOP, BOX_LEFT + 13, " HALL OF FAME ", 0x1E);
    for (i = 0; i < ENTRIES; i++) {
        attr = i == mark ? 0x4E : 0x17;
        putstr(BOX_TOP + 2 + i, BOX_LEFT + 2, "                                    ", attr);
        itoa(i + 1, place, 10);
        putstr(BOX_TOP + 2 + i, BOX_LEFT + 4 - strlen(place), place, attr);
        putstr(BOX_TOP + 2 + i, BOX_LEFT + 6, table[i].name, attr);
        putscore(BOX_TOP + 2 + i, BOX_LEFT + 28, table[i].score, attr);
    }
}

/* wait for a key and give its ASCII code, scan code in the high byte */
int getkey(void)
{
    union REGS r;
    while (!kbhit())
        ;
    r.h.ah = 0x00;
    int86(0x16, &r, &r);
    return r.x.ax;
}

void read_name(int row, int col, char *name)
{
    int len = 0, key;
    for (;;) {
        cursor(row, col + len);
        key = getkey() & 0xFF;
        if (key == '\r')
            break;
        if (key == '\b' && len > 0) {
            len--;
            putcell(row, col + len, '.', 0x70);
        } else if (key >= ' ' && len < NAMELEN) {
            name[len] = key;
            putcell(row, col + len, key, 0x70);
            len++;
        }
    }
    name[len] = '\0';
}

/* the new score goes in above the first that it beats */
int insert(char *name, long score)
{
    int i = ENTRIES;
    while (i > 0 && table[i - 1].score < score) {
        table[i] = table[i - 1];
        i--;
    }
    strcpy(table[i].name, name);
    table[i].score = score;
    return i;
}

int main(void)
{
    char name[NAMELEN + 1];
    long score = 4750L;
    char text[40];
    int place;

    find_screen();
    cls(0x17);
    draw_table(-1);
    strcpy(text, "NEW HIGH SCORE: ");
    ltoa(score, text + strlen(text), 10);
    putstr(16, 20, text, 0x1E);
    putstr(17, 20, "Your name: ..........", 0x17);
    for (place = 0; place < NAMELEN; place++)
        putcell(17, 31 + place, '.', 0x70);
    read_name(17, 31, name);
    place = insert(strupr(name), score);
    draw_table(place);
    putstr(16, 20, "                         ", 0x17);
    putstr(17, 20, "                         ", 0x17);
    putstr(16, 27, "Press any key to go on", 0x17);
    cursor(24, 0);
    getkey();
    return 0;
}
