#include "../ks_private.h"

#include <cstdlib>

KS_MODULE("make_mnu.cpp");

// A new menu without items on a window that it uses but does not own; null
// when memory runs out.
MENU *make_mnu(WINDOW *wn)
{
    MENU *menu = static_cast<MENU *>(std::calloc(1, sizeof(MENU)));
    if (!menu)
        return NULL;
    menu->items = NULL;
    menu->wn = wn;
    menu->count = 0;
    return menu;
}
