#include "../ks_private.h"

KS_MODULE("active_dsply.cpp");

// Draw item number n highlighted: the whole text in hl_att, hot key included.
void active_dsply(MENU *menu, int16_t n)
{
    ITEM *item = ks_item_at(menu, n);
    if (!item)
        return;
    WINDOW *wn = menu->wn;
    wn_csr(wn, static_cast<int16_t>(item->row - 1), item->col);
    wn_wnclr(wn, item->hl_att);
    wn_printf(wn, "%s", item->text);
}
