#include "../ks_private.h"

KS_MODULE("insert_item.cpp");

// Append an item at the tail of a menu's list; its number is the new count.
void insert_item(MENU *menu, ITEM *item)
{
    if (!menu->items) {
        menu->items = item;
    } else {
        ITEM *tail = menu->items;
        while (tail->next)
            tail = tail->next;
        tail->next = item;
    }
    menu->count++;
}
