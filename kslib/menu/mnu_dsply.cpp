#include "../ks_private.h"

KS_MODULE("mnu_dsply.cpp");

// Show the menu's window, if it is not shown, and draw every item in its
// normal colours.
ITEM *mnu_dsply(MENU *menu)
{
    wn_dsply(menu->wn);
    return item_dsply(menu);
}
