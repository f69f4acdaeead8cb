/* Far pointers as a C program writes them, for far_pointers_test.cpp. */
#include <dos.h>

/* A static pointer made with MK_FP, as period programs start them. */
long far *ksdos_test_ticks = (long far *)MK_FP(0x40, 0x6C);

void c_write_with_mk_fp(unsigned seg, unsigned off, char c, char attribute)
{
    char far *v = MK_FP(seg, off);
    v[0] = c;
    v[1] = attribute;
}

void c_write_constant_b800(char c)
{
    char far *v = MK_FP(0xB800, 0);
    v[0] = c;
}

void c_write_literal_b800(unsigned off, char c)
{
    char far *v = (char far *)0xB8000000L;
    v[off] = c;
}

void c_write_literal_b000(unsigned off, char c)
{
    char far *v = (char far *)0xB0000000L;
    v[off] = c;
}

void c_split(const void far *p, unsigned *seg, unsigned *off)
{
    *seg = FP_SEG(p);
    *off = FP_OFF(p);
}

long c_ticks(void)
{
    return *ksdos_test_ticks;
}
