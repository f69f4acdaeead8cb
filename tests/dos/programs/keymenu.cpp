//
//  KEYMENU.CPP  --  a menu read with bioskey, in C++
//
#include <bios.h>
#include <conio.h>
#include <iostream.h>

const char *items[] = { "Open", "Save", "Print", "Quit" };
const int count = 4;

void draw(int current)
{
    for (int i = 0; i < count; i++) {
        gotoxy(10, 5 + i);
        textattr(i == current ? 0x70 : 0x07);
        cprintf(" %-10s ", items[i]);
    }
}

int main()
{
    int current = 0;
    clrscr();
    for (;;) {
        draw(current);
        int key = bioskey(0);
        int scan = key >> 8;
        if ((key & 0xFF) == 13)
            break;
        if (scan == 0x48 && current > 0)
            current--;
        if (scan == 0x50 && current < count - 1)
            current++;
    }
    textattr(0x07);
    gotoxy(1, 12);
    cout << "You chose " << items[current] << endl;
    return current;
}
