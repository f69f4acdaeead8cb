#include "ks_private.h"

KS_MODULE("ks_init.cpp");

// Make one of the shared windows: coloured, cleared (which also wipes the
// frame drawn by wn_make) and given its margin, still hidden. A window that
// cannot be made stays null and is not touched.
static WINDOW *make_shared_window(int16_t row, int16_t height, int16_t text_att, int16_t border_att,
                                  int16_t margin)
{
    WINDOW *wn = wn_make(row, 0, height, 80);
    if (!wn)
        return NULL;
    wn_wnclr(wn, text_att);
    wn_bclr(wn, border_att);
    wn_clear(wn);
    wn_margin(wn, margin);
    return wn;
}

// Prepare the library: the video buffer's segment from the video mode, the
// mouse driver found and its pointer shown, and the three shared windows
// (message, help, error) made as the three oldest windows. Writes nothing on
// the screen.
void ks_init(void)
{
    if (getmode() == 7)
        _v_start = 0xB000;

    if (m_reset() != 0) {
        mouse_exist = 1;
        m_txtscur(0x77FF, 0x7700);
        m_flaginc();
    }

    wnd_message = make_shared_window(21, 3, mk_att(4, 15), mk_att(4, 14), 2);
    wnd_hlp = make_shared_window(17, 7, mk_att(7, 0), mk_att(7, 0), 5);
    wnd_err = make_shared_window(20, 4, mk_att(3, 4), mk_att(3, 14), 5);
}
