// What the library's modules share and programs do not see.
#pragma once

#include "kslib.h"

// The ownership notice that every module's identification string ends with.
#define KS_NOTICE "(c) Copyright 2026 Kestova Software, All Rights Reserved"

// The module identification string: "@KS", the module's source file name and
// the notice. Nothing reads it; it is kept through compiling and linking so
// that a program shows which library modules it holds.
#define KS_MODULE(file) [[gnu::used]] static const char ks_module_id[] = "@KS " file "  " KS_NOTICE

// Item number n of a menu, counting from 1: the first item for n of 1 or
// less, null past the last.
inline ITEM *ks_item_at(MENU *menu, int16_t n)
{
    ITEM *item = menu->items;
    for (int16_t i = 1; i < n && item; i++)
        item = item->next;
    return item;
}
