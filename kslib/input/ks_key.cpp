#include "../ks_private.h"

#include <conio.h>

KS_MODULE("ks_key.cpp");

union REGS inrg, outrg;

// Wait for a key or a mouse button and return one code for it: the character
// code (1 to 255), an extended key's scan code negated, or 300 plus the
// buttons down. A waiting key comes before a button. The wait is a busy loop;
// the key-waiting test is where the machine may idle.
int16_t ks_key(void)
{
    for (;;) {
        if (kbhit()) {
            inrg.h.ah = 0;
            int86(0x16, &inrg, &outrg);
            if (outrg.h.al != 0)
                return outrg.h.al;
            return static_cast<int16_t>(-outrg.h.ah);
        }
        if (mouse_exist) {
            int16_t buttons = m_btnpos();
            if (buttons != 0)
                return static_cast<int16_t>(300 + buttons);
        }
    }
}
