#include "../ks_private.h"

#include <cstring>

KS_MODULE("m_choice.cpp");

// The number of the item under the mouse pointer, or -1. The first item on the
// pointer's row decides: its hit range runs from one column left of its first
// character through its last.
int16_t mouse_choice(MENU *menu)
{
    int16_t row = static_cast<int16_t>(m_gvpos() / 8);
    int16_t col = static_cast<int16_t>(m_ghpos() / 8);
    const WINDOW *wn = menu->wn;
    int16_t n = 1;
    for (const ITEM *item = menu->items; item; item = item->next, n++) {
        if (wn->row + item->row != row)
            continue;
        int start = wn->col + item->col;
        int end = start + static_cast<int>(std::strlen(item->text));
        return col >= start && col <= end ? n : -1;
    }
    return -1;
}
