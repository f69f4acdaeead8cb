#include "../ks_private.h"

KS_MODULE("mnu_proc.cpp");

enum {
    KEY_ENTER = 13,
    KEY_ESC = 27,
    KEY_HOME = -71,
    KEY_UP = -72,
    KEY_LEFT = -75,
    KEY_RIGHT = -77,
    KEY_END = -79,
    KEY_DOWN = -80,
    LEFT_BUTTON = 301,
    BOTH_BUTTONS = 303,
};

// Move the highlight from item current to item next; returns next.
static int16_t move_highlight(MENU *menu, int16_t current, int16_t next)
{
    inactive_dsply(menu, current);
    active_dsply(menu, next);
    return next;
}

// Run item n's action with the mouse pointer hidden; its result.
static int16_t run_action(MENU *menu, int16_t n)
{
    if (mouse_exist)
        m_flagdec();
    int16_t result = ks_item_at(menu, n)->func(menu, n);
    if (mouse_exist)
        m_flaginc();
    return result;
}

// Hot keys: the highlight moves to every item whose key equals code, so with
// several equal keys it ends on the last of them.
static int16_t find_hot_key(MENU *menu, int16_t current, int16_t code)
{
    int16_t n = 1;
    for (ITEM *item = menu->items; item; item = item->next, n++)
        if (item->key == code)
            current = move_highlight(menu, current, n);
    return current;
}

// Run a menu from item n: cursor keys, Home, End and hot keys move the
// highlight, Enter or a mouse press on an item runs its action. Returns when an
// action returns 0, or on Esc while esc_yes allows it. The mouse pointer is
// shown while the loop waits and hidden again when it ends.
void mnu_proc(MENU *menu, int16_t n)
{
    int16_t current = n;
    mnu_dsply(menu);
    active_dsply(menu, current);
    if (mouse_exist)
        m_flaginc();

    int16_t code;
    do {
        cur_off();
        code = ks_key();
        switch (code) {
        case KEY_ENTER:
            if (run_action(menu, current) == 0)
                code = KEY_ESC;
            break;
        case KEY_ESC:
            if (!esc_yes)
                code = 0;
            break;
        case KEY_UP:
        case KEY_LEFT:
            current = move_highlight(menu, current, static_cast<int16_t>(current > 1 ? current - 1 : menu->count));
            break;
        case KEY_DOWN:
        case KEY_RIGHT:
            current = move_highlight(menu, current, static_cast<int16_t>(current < menu->count ? current + 1 : 1));
            break;
        case KEY_HOME:
            current = move_highlight(menu, current, 1);
            break;
        case KEY_END:
            current = move_highlight(menu, current, menu->count);
            break;
        default:
            if (code >= LEFT_BUTTON && code <= BOTH_BUTTONS) {
                // Button codes come only from a driver, so no test of mouse_exist.
                int16_t chosen = mouse_choice(menu);
                if (chosen != -1) {
                    m_flagdec();
                    current = move_highlight(menu, current, chosen);
                    int16_t result = ks_item_at(menu, current)->func(menu, current);
                    m_flaginc();
                    if (result == 0)
                        code = KEY_ESC;
                }
            } else {
                current = find_hot_key(menu, current, code);
            }
            break;
        }
    } while (code != KEY_ESC);

    if (mouse_exist)
        m_flagdec();
    cur_on();
}
