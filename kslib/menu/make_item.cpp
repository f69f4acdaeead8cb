#include "../ks_private.h"

#include <cstdlib>

KS_MODULE("make_item.cpp");

// A new item appended to menu, keeping the caller's text without copying it;
// only the low 8 bits of key are kept. Null, and the menu unchanged, when
// memory runs out.
ITEM *make_item(int16_t row, int16_t col, int16_t att, int16_t hl_att, const char *text, MENU_FUNC func,
                int16_t key, int16_t key_att, MENU *menu)
{
    ITEM *item = static_cast<ITEM *>(std::calloc(1, sizeof(ITEM)));
    if (!item)
        return NULL;
    item->row = row;
    item->col = col;
    item->att = att;
    item->hl_att = hl_att;
    item->text = text;
    item->func = func;
    item->key = static_cast<signed char>(key);
    item->key_att = key_att;
    item->next = NULL;
    item->spare1 = item->spare2 = item->spare3 = 0;
    insert_item(menu, item);
    return item;
}
