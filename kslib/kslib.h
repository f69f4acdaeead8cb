/* kslib: overlapping text-mode windows and menus for the PC text screen.
 *
 * Every record, call and global of the library. The main module of a program
 * defines KS_DEFINE_GLOBALS before including this header, once, and so gets
 * the definitions of the shared globals with their initial values; every
 * other module only sees their declarations. */
#ifndef KSLIB_H
#define KSLIB_H

#include <stddef.h>
#include <stdint.h>
#include <dos.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef KS_DEFINE_GLOBALS
#define KS_GLOBAL(declaration, ...) declaration = __VA_ARGS__
#else
#define KS_GLOBAL(declaration, ...) extern declaration
#endif

/* ---- Records ------------------------------------------------------------ */

/* A frame's characters, each in the low byte of its word. */
typedef struct border {
    int16_t top_left;
    int16_t top_right;
    int16_t bottom_left;
    int16_t bottom_right;
    int16_t horizontal;
    int16_t vertical;
    int16_t spare1;
    int16_t spare2;
} BORDER;

/* A title drawn into the top border from window column col. */
typedef struct wn_title {
    int16_t spare1;
    int16_t spare2;
    int16_t col;
    const char *text;
    int16_t spare3;
    int16_t spare4;
    int16_t spare5;
} WN_TITLE;

/* A window's colours: attributes in the low byte of each word. */
typedef struct wn_color {
    int16_t bdr_att;
    int16_t ttl_att;
    int16_t aux_att;
    int16_t txt_att;
    int16_t old_att;
    int16_t spare1;
    int16_t spare2;
} WN_COLOR;

/* A window's text cursor, in interior positions. */
typedef struct wn_cursor {
    int16_t row;
    int16_t col;
    int16_t spare1;
    int16_t spare2;
} WN_CURSOR;

/* A framed rectangle of screen cells with its own save buffer. */
typedef struct window {
    int16_t spare1;
    int16_t shown;
    int16_t was_hidden;
    uint16_t *save;
    WN_TITLE *title;
    int16_t row;
    int16_t col;
    int16_t margin;
    int16_t width;
    int16_t height;
    int16_t line;
    int16_t spare2;
    WN_CURSOR *csr;
    BORDER *bdr;
    WN_COLOR *clr;
    struct window *next;
    struct window *prev;
    int16_t spare3;
    int16_t spare4;
    int16_t spare5;
    int16_t spare6;
    int16_t spare7;
    int16_t spare8;
} WINDOW;

struct menu;

/* An item's action: given its menu and its own number; 0 leaves the menu loop. */
typedef int16_t (*MENU_FUNC)(struct menu *menu, int16_t item);

/* One choice of a menu, drawn at (row, col) of the menu's window. */
typedef struct item {
    int16_t row;
    int16_t col;
    int16_t att;
    int16_t hl_att;
    const char *text;
    signed char key;
    int16_t key_att;
    struct item *next;
    int16_t spare1;
    int16_t spare2;
    int16_t spare3;
    MENU_FUNC func;
} ITEM;

/* A list of items drawn in one window. */
typedef struct menu {
    ITEM *items;
    WINDOW *wn;
    int16_t count;
} MENU;

/* The hardware cursor as cur_save keeps it. */
typedef struct ks_cursor_save {
    int16_t row;
    int16_t col;
    int16_t start;
    int16_t end;
} KS_CURSOR;

/* ---- Screen and cursor services ----------------------------------------- */

int16_t mk_att(int16_t background, int16_t foreground);
int16_t getmode(void);
int16_t cur_start(void);
int16_t cur_stop(void);
void cur_off(void);
void cur_on(void);
void cur_save(void);
void cur_restore(void);
int16_t gotorc(int16_t row, int16_t col, int16_t page);

/* ---- Mouse driver and input --------------------------------------------- */

uint16_t m_reset(void);
void m_flaginc(void);
void m_flagdec(void);
int16_t m_btnpos(void);
int16_t m_ghpos(void);
int16_t m_gvpos(void);
void m_txtscur(uint16_t screen_mask, uint16_t cursor_mask);
int16_t ks_key(void);

/* ---- Windows ------------------------------------------------------------ */

WINDOW *wn_make(int16_t row, int16_t col, int16_t height, int16_t width);
WINDOW *wn_addend(WINDOW *wn);
int16_t wn_check(WINDOW **wn);
void wn_bdr(WINDOW *wn);
void wn_mkbdr(WINDOW *wn, BORDER *bdr);

uint16_t *wn_addr(WINDOW *wn, int16_t row, int16_t col);
void wn_char(WINDOW *wn, int16_t row, int16_t col, int16_t att, int16_t ch);
uint16_t wn_getch(WINDOW *wn, int16_t row, int16_t col);
void wn_swap(WINDOW *wn);
void wn_dsply(WINDOW *wn);
void wn_hide(WINDOW *wn);

void wn_bclr(WINDOW *wn, int16_t att);
void wn_wnclr(WINDOW *wn, int16_t att);
void wn_clear(WINDOW *wn);
void wn_margin(WINDOW *wn, int16_t margin);

void wn_csr(WINDOW *wn, int16_t row, int16_t col);
void wn_pchar(WINDOW *wn, int16_t ch);
void wn_printf(WINDOW *wn, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
void wn_scroll(WINDOW *wn, int16_t direction);

/* ---- Menus -------------------------------------------------------------- */

MENU *make_mnu(WINDOW *wn);
ITEM *make_item(int16_t row, int16_t col, int16_t att, int16_t hl_att, const char *text, MENU_FUNC func,
                int16_t key, int16_t key_att, MENU *menu);
void insert_item(MENU *menu, ITEM *item);
ITEM *mnu_dsply(MENU *menu);
ITEM *item_dsply(MENU *menu);
void inactive_dsply(MENU *menu, int16_t n);
void active_dsply(MENU *menu, int16_t n);
void mnu_proc(MENU *menu, int16_t n);
int16_t mouse_choice(MENU *menu);

/* ---- Start-up ----------------------------------------------------------- */

void ks_init(void);

/* ---- Globals ------------------------------------------------------------ */

/* The screen. */
KS_GLOBAL(uint16_t _v_start, 0xB800);
KS_GLOBAL(FARPTR vid_ptr, MK_FP(0xB800, 0));
KS_GLOBAL(int16_t G_ROWS, 0);
KS_GLOBAL(int16_t G_COLS, 0);
KS_GLOBAL(int16_t NUM_COLS, 80);
KS_GLOBAL(int16_t NUM_ROWS, 25);
KS_GLOBAL(int16_t CUR_FORE, 7);
KS_GLOBAL(int16_t CUR_BACK, 0);
KS_GLOBAL(int16_t CUR_ATT, 7);
KS_GLOBAL(KS_CURSOR ks_cursor, {0, 0, 0, 0});

/* The window list, oldest first, and the border sets. */
KS_GLOBAL(WINDOW *listhead, 0);
KS_GLOBAL(WINDOW *listtail, 0);
KS_GLOBAL(BORDER bdr_ln, {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0, 0});
KS_GLOBAL(BORDER bdr_dln, {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0, 0});
KS_GLOBAL(BORDER bdr_sln, {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0, 0});
KS_GLOBAL(BORDER bdr_12n, {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3, 0, 0});
KS_GLOBAL(BORDER bdr_21n, {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA, 0, 0});
KS_GLOBAL(BORDER bdr_110ln, {0xC2, 0xC2, 0xC0, 0xD9, 0xC4, 0xB3, 0, 0});
KS_GLOBAL(BORDER bdr_220ln, {0xCB, 0xCB, 0xC8, 0xBC, 0xCD, 0xBA, 0, 0});

/* Settings and the shared windows. */
KS_GLOBAL(int16_t mouse_exist, 0);
KS_GLOBAL(WINDOW *wnd_message, 0);
KS_GLOBAL(WINDOW *wnd_hlp, 0);
KS_GLOBAL(WINDOW *wnd_err, 0);
KS_GLOBAL(int16_t esc_yes, 0);
KS_GLOBAL(int16_t insert_mode, 0);
KS_GLOBAL(int16_t sound_on, 1);
KS_GLOBAL(int16_t auto_exit, 1);
KS_GLOBAL(int16_t in_sub_menu, 0);

/* The keyboard register blocks, defined by the library's ks_key module. */
extern union REGS inrg;
extern union REGS outrg;

#undef KS_GLOBAL

#ifdef __cplusplus
}
#endif

#endif
