#include "../ks_private.h"

#include <cstring>

KS_MODULE("inactive_dsply.cpp");

// Where the hot key is drawn: over its first occurrence in the text (an exact
// byte comparison, so case matters), or just after the text when it has none.
static int16_t hot_key_position(const ITEM *item)
{
    const char *found = std::strchr(item->text, item->key);
    if (!found || item->key == '\0')
        return static_cast<int16_t>(std::strlen(item->text));
    return static_cast<int16_t>(found - item->text);
}

// Draw item number n in its normal colours, its hot key over it in key_att.
// The window keeps key_att as its text attribute afterwards.
void inactive_dsply(MENU *menu, int16_t n)
{
    ITEM *item = ks_item_at(menu, n);
    if (!item)
        return;
    WINDOW *wn = menu->wn;
    int16_t line = static_cast<int16_t>(item->row - 1);
    wn_csr(wn, line, item->col);
    wn_wnclr(wn, item->att);
    wn_printf(wn, "%s", item->text);
    wn_csr(wn, line, static_cast<int16_t>(item->col + hot_key_position(item)));
    wn_wnclr(wn, item->key_att);
    wn_pchar(wn, item->key);
}
