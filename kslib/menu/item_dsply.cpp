#include "../ks_private.h"

KS_MODULE("item_dsply.cpp");

// Draw every item in its normal colours, in list order, so that where items
// overlap the later one covers the earlier. Returns the null that ends the list.
ITEM *item_dsply(MENU *menu)
{
    ITEM *item = menu->items;
    for (int16_t n = 1; item; item = item->next, n++)
        inactive_dsply(menu, n);
    return item;
}
