// showcase: the demonstration program of the kslib window and menu library.
//
// A welcome screen, a main menu of information pages, a launcher of the
// companion demonstration programs, and on exit the screen and the cursor
// given back as they were found.
#define KS_DEFINE_GLOBALS
#include "kslib.h"

#include <process.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// ---- Colours -------------------------------------------------------------------

enum : int16_t {
    // Each value is an attribute byte named foreground on background. background_of reads bits 4
    // to 6 as the background, so 0x1E >> 4 & 7 gives 1 and 0x4F >> 4 & 7 gives 4. That is why the
    // names sharing a background share a high digit.
    YELLOW_ON_BLUE = 0x1E,
    WHITE_ON_BLUE = 0x1F,
    CYAN_ON_BLUE = 0x13,
    LIGHT_CYAN_ON_BLUE = 0x1B,
    GREY_ON_CYAN = 0x38,
    YELLOW_ON_CYAN = 0x3E,
    BLUE_ON_CYAN = 0x31,
    RED_ON_CYAN = 0x34,
    BLUE_ON_RED = 0x41,
    GREY_ON_RED = 0x47,
    MAGENTA_ON_RED = 0x4D,
    YELLOW_ON_RED = 0x4E,
    WHITE_ON_RED = 0x4F,
    RED_ON_GREY = 0x74,
    BLUE_ON_GREY = 0x79,
};

// ---- Printing in pieces ---------------------------------------------------------

// A run of text in one attribute.
struct Piece {
    // Zero has a meaning only inside show_page, which reads it as the page's body attribute.
    // print_pieces hands it to wn_wnclr unchanged.
    int16_t att;
    const char *text;
};

// Each piece sets the window's text attribute before it prints, so the window keeps the last
// piece's attribute afterwards. Text goes through "%s", so a percent sign in a piece prints as
// itself.
void print_pieces(WINDOW *wn, std::initializer_list<Piece> pieces)
{
    for (const Piece &piece : pieces) {
        wn_wnclr(wn, piece.att);
        wn_printf(wn, "%s", piece.text);
    }
}

// ---- Memory ---------------------------------------------------------------------

// The screen cannot be built without its windows and menus.
[[noreturn]] void out_of_memory()
{
    // The process ends here without going back to main, so the cur_restore and window hiding at
    // main's end do not run.
    std::fprintf(stderr, "showcase: out of memory\n");
    std::exit(EXIT_FAILURE);
}

// ---- Windows made once and used again ---------------------------------------------
//
// The library has no call to release a window, so each page, the submenu and
// the full-screen window of the general demonstration are made on first use
// and afterwards put back in the state a new window has, then prepared in the
// same steps. Every opening looks as a fresh window would.

// A window at (row, col) of height x width with the state of a new window:
// made on the first call, set back to it on later calls.
WINDOW *fresh_window(WINDOW *&slot, int16_t row, int16_t col, int16_t height, int16_t width)
{
    // slot is a pointer the caller keeps in a static, which starts null. A null slot means first
    // use, so the window is made.
    if (!slot) {
        slot = wn_make(row, col, height, width);
        if (!slot)
            out_of_memory();
        // A window just made already has the state the branch below rebuilds, so it goes back
        // untouched.
        return slot;
    }
    // Only the place is set again, never height or width, so a reused window keeps its first size.
    // Every caller passes the same size each time for its own slot, and only the position varies,
    // as it does for windows placed below a menu item.
    slot->row = row;
    slot->col = col;
    slot->title = nullptr;
    slot->line = 0;
    // The cursor goes back to the top-left corner, so printing starts on the first line as in a
    // new window.
    slot->csr->row = 0;
    slot->csr->col = 0;
    // The margin, border and attributes set here are set again by prepare and wn_mkbdr in every
    // caller that follows this call.
    slot->margin = 1;
    slot->bdr = &bdr_ln;
    slot->clr->bdr_att = slot->clr->ttl_att = slot->clr->aux_att = slot->clr->txt_att = slot->clr->old_att =
        mk_att(0, 15);
    wn_bdr(slot);
    return slot;
}

// Colours, cleared, margin: how every window of the program is prepared
// before its frame is drawn.
void prepare(WINDOW *wn, int16_t text_att, int16_t border_att, int16_t margin)
{
    // Every window here goes through fresh_window, then this, then wn_mkbdr, so the border is
    // drawn in border_att.
    wn_wnclr(wn, text_att);
    wn_bclr(wn, border_att);
    wn_clear(wn);
    wn_margin(wn, margin);
}

// ---- The titled full-screen window ---------------------------------------------------

const char title_text[] = " Kestova Software  *  kslib Window and Menu Library  *  Version 5.1 ";
// sizeof counts the terminating null, hence the minus one. With the title at column 4, 74
// characters reach column 77 at most, short of column 79, the top-right corner of an 80-column
// frame.
static_assert(sizeof title_text - 1 <= 74, "the title must leave the frame's top-right corner");

// Make (or make again) the full-screen window of rows 0 to 23 with its title,
// hidden; row 24 stays as it is.
WINDOW *titled_screen_window(WINDOW *&slot)
{
    // A height of 24 at row 0 covers rows 0 to 23 only.
    WINDOW *wn = fresh_window(slot, 0, 0, 24, 80);
    prepare(wn, YELLOW_ON_BLUE, WHITE_ON_BLUE, 1);
    // The title and its text are made once, on the first call, and kept for the program's life.
    // The welcome window and the general demonstration's backdrop both point at the same title.
    static WN_TITLE *title = nullptr;
    static char *text = nullptr;
    if (!title) {
        title = static_cast<WN_TITLE *>(std::calloc(1, sizeof(WN_TITLE)));
        // 100 zeroed bytes hold the title text and its terminating null, which the static_assert
        // keeps within 75 bytes.
        text = static_cast<char *>(std::calloc(100, 1));
        if (!title || !text)
            out_of_memory();
        std::strcpy(text, title_text);
        title->text = text;
        title->col = 4;
    }
    // Set after prepare because fresh_window clears both the title and the title attribute when a
    // window is reused.
    wn->title = title;
    wn->clr->ttl_att = BLUE_ON_GREY;
    wn_mkbdr(wn, &bdr_ln);
    return wn;
}

// ---- Action conventions ----------------------------------------------------------------

// Item number n of a menu.
ITEM *item_of(MENU *menu, int16_t n)
{
    // Items are counted from 1, as mnu_proc's starting item and an action's n are, so n of 1
    // returns the head without a step. The walk has no null check, so n must not exceed the number
    // of items.
    ITEM *item = menu->items;
    for (int16_t i = 1; i < n; i++)
        item = item->next;
    return item;
}

// The background colour of a menu's window, from its border attribute.
int16_t background_of(MENU *menu)
{
    // For the main menu's YELLOW_ON_CYAN (0x3E) this gives 3, and for the demo window's
    // YELLOW_ON_RED (0x4E) it gives 4.
    return static_cast<int16_t>(menu->wn->clr->bdr_att >> 4 & 0x07);
}

// An action marks its menu as busy with single lines in blue while it works...
void begin_work(MENU *menu)
{
    // Only the border changes. mk_att keeps the menu's own background, so the window's colour
    // stays. Every action that opens a window or runs a program calls begin_work and end_work
    // itself, in a pair.
    wn_bclr(menu->wn, mk_att(background_of(menu), 1));
    wn_mkbdr(menu->wn, &bdr_ln);
}

// ...and gives it back its double lines in yellow when it is done.
void end_work(MENU *menu)
{
    wn_bclr(menu->wn, mk_att(background_of(menu), 14));
    wn_mkbdr(menu->wn, &bdr_dln);
}

// Where an action's window goes: its top border just below item n, its left
// border in the column of the item's first character.
void place_below(MENU *menu, int16_t n, int16_t *row, int16_t *col)
{
    // The window lands one row below and one column right of the item's place inside the menu's
    // window. For an item at row 3, column 4 of a window at (4, 2), this gives row 8 and column 7.
    ITEM *item = item_of(menu, n);
    *row = static_cast<int16_t>(menu->wn->row + item->row + 1);
    *col = static_cast<int16_t>(menu->wn->col + item->col + 1);
}

// This is the action of both Exit items. It returns 0 and does nothing, where every other action
// does its work and returns 1.
int16_t bye_bye(MENU *, int16_t)
{
    return 0;
}

// ---- Information pages ---------------------------------------------------------------

struct Paragraph {
    // pieces are printed one after another, then prompt, then show_page waits for a key.
    std::initializer_list<Piece> pieces;
    const char *prompt;
};

struct Page {
    // Height is fixed for each page, which is why each page action keeps a slot of its own.
    int16_t height;
    int16_t margin;
    const char *heading;
    int16_t body_att;
    int16_t prompt_att;
    // An initializer_list's array lives only until the end of the full-expression that builds the
    // Page. A Page is therefore usable only inside that expression, as in each call to show_page
    // below.
    std::initializer_list<Paragraph> paragraphs;
};

// Show a page below item n: heading, then each paragraph with its prompt and
// a wait for any key or mouse button. The window scrolls like a paper roll.
int16_t show_page(MENU *menu, int16_t n, const Page &page, WINDOW *&slot)
{
    begin_work(menu);
    int16_t row, col;
    place_below(menu, n, &row, &col);
    // All pages are 63 columns wide; only their height and margin differ.
    WINDOW *wn = fresh_window(slot, row, col, page.height, 63);
    prepare(wn, YELLOW_ON_RED, WHITE_ON_RED, page.margin);
    wn_mkbdr(wn, &bdr_12n);
    // Shown before anything is printed, unlike the welcome window, so each paragraph appears as it
    // is printed.
    wn_dsply(wn);

    // The heading takes the YELLOW_ON_RED text attribute left by prepare, not body_att, which is
    // WHITE_ON_RED for future and kslib51.
    wn_printf(wn, "%s", page.heading);
    for (const Paragraph &paragraph : page.paragraphs) {
        wn_wnclr(wn, page.body_att);
        for (const Piece &piece : paragraph.pieces) {
            // An att of 0, as body() gives, falls back to the page's body attribute, so only
            // highlighted runs need an attribute of their own.
            wn_wnclr(wn, piece.att ? piece.att : page.body_att);
            wn_printf(wn, "%s", piece.text);
        }
        wn_wnclr(wn, page.prompt_att);
        wn_printf(wn, "%s", paragraph.prompt);
        // The value ks_key returns is not used; any key moves on to the next paragraph, and after
        // the last one the page closes.
        ks_key();
    }

    // The window stays in slot for the next time the item is chosen, and the menu gets its border
    // back.
    wn_hide(wn);
    end_work(menu);
    return 1;
}

// A piece in the page's body attribute.
constexpr Piece body(const char *text)
{
    // show_page is the only reader that maps 0 to the body attribute, so body pieces belong only
    // in pages.
    return {0, text};
}

// The number in each name counts the blanks before the words. The _gap form ends with one more
// line feed, which leaves a blank line before the next paragraph.
const char prompt_14[] = "\n              Press a key to continue\n";
const char prompt_14_gap[] = "\n              Press a key to continue\n\n";
const char prompt_15[] = "\n               Press a key to continue\n";
const char prompt_17[] = "\n                 Press a key to continue\n";

int16_t kestova(MENU *menu, int16_t n)
{
    // As a static, the slot starts null, so the first show_page call makes the window and later
    // calls reuse it.
    static WINDOW *wn;
    // Every paragraph but the last ends with prompt_14_gap. The last uses prompt_14, so no blank
    // line is added before the page closes.
    return show_page(menu, n, {15, 2, "                Kestova Software\n\n", YELLOW_ON_RED, YELLOW_ON_RED, {
        {{body("Kestova Software is the work of one programmer who\n"
               "writes tools for other programmers in the hours left\n"
               "over after the working day. The kslib library grew\n"
               "out of those tools: windows, menus and the small\n"
               "helpers that every text-mode program needs.\n"
               "The work goes on for as long as programmers find it\n"
               "useful and say what they would like to see next.\n")}, prompt_14_gap},
        {{body("Earlier Kestova releases were small utilities for\n"
               "programmers. The window library was first released\n"
               "on its own; the update that added the menus you are\n"
               "using now followed just one month later.\n"
               "More is planned for next year: forms for data entry,\n"
               "more help for the mouse and a longer reference.\n"
               "This demonstration shows where things stand today.\n")}, prompt_14_gap},
        {{body("Kestova releases are published on two bulletin\n"
               "boards, where each new version appears first, along\n"
               "with notes on what has changed. The public files\n"
               "may be copied from there and passed on to others,\n"
               "as long as they are passed on complete and\n"
               "unchanged. Look for the files whose names begin\n"
               "with KS on either board.\n")}, prompt_14_gap},
        {{body("To reach the maker, leave a message on either of the\n"
               "two bulletin boards, call the telephone number given\n"
               "in the documentation that comes with the library, or\n"
               "write to the post-office box listed there.\n"
               "Questions, reports of faults and ideas for new\n"
               "functions are all welcome, and every message gets\n"
               "an answer, usually within a week of its arrival.\n"
               "Thank you for taking the time to read this far.\n")}, prompt_14},
    }}, wn);
}

int16_t registration(MENU *menu, int16_t n)
{
    static WINDOW *wn;
    // Highlighted words are separate WHITE_ON_RED pieces in the middle of the body text. The text
    // runs on from piece to piece with no break, so the line feeds sit inside the strings.
    return show_page(menu, n, {15, 2, "               Library Registration\n", YELLOW_ON_RED, WHITE_ON_RED, {
        {{body("Registering is easy: the instructions are in the\n"
               "document that comes with the library, together with\n"
               "the form to fill in. Once registered, you receive\n"
               "a parcel of "), {WHITE_ON_RED, "six disks"}, body(" with everything you need:\n"
               "the release files of the library, the full source\n"
               "code of every module and the test programs that\n"
               "were used to check each function as it was written.\n")}, prompt_14_gap},
        {{body("The test programs are worth having on their own:\n"
               "each one exercises a function in isolation, so they\n"
               "show how every call is meant to be used and give you\n"
               "a quick way to check the library after any change\n"
               "you make to its sources. In short, registration\n"
               "brings you "), {WHITE_ON_RED, "six disks"}, body(" of files, with\n"),
          {WHITE_ON_RED, "all the source code"}, body(", "), {WHITE_ON_RED, "over 300 functions"},
          body(" and "), {WHITE_ON_RED, "the tests.\n"}}, prompt_14},
        {{body("You may try the library for as long as you need to\n"
               "decide whether it suits you; evaluation needs no\n"
               "registration. Using the library "), {WHITE_ON_RED, "in programs that you\n"
               "sell, or in any work done for profit, needs it.\n"}, body(
               "The public files may be passed on to others freely.\n"
               "The source code that you receive on registration\n"
               "may not be passed on, in whole or in part, but the\n"
               "programs that you build with it are yours, and may\n"
               "be given away or sold without any further fee to\n"
               "Kestova Software.\n")}, prompt_14},
        {{body("Please respect the work that has gone into kslib.\n"
               "It took many evenings and weekends to write, test\n"
               "and document, and registration is what keeps the\n"
               "work going.\n")}, prompt_14},
    }}, wn);
}

int16_t future(MENU *menu, int16_t n)
{
    static WINDOW *wn;
    // The heading has no line feed; the first paragraph's two leading line feeds put the body
    // below it. The last prompt ends without a line feed, unlike the shared prompts.
    return show_page(menu, n, {14, 3, "                     The Future", WHITE_ON_RED, YELLOW_ON_RED, {
        {{body("\n\n"
               "What comes next for kslib depends on you. The\n"
               "functions that are asked for most often will be\n"
               "the first ones to be written, so if there is\n"
               "something you miss in the library, say so.\n"
               "Every suggestion is read, and many of the\n"
               "functions in this release began as one.\n")}, prompt_14},
        {{body("Enhancements planned for the coming releases:\n"
               "  - windows that can be moved and resized,\n"
               "  - forms for data entry with field checking,\n"
               "  - menus that drop down from a bar at the top,\n"
               "  - pop-up lists that scroll,\n"
               "  - more use of the mouse throughout,\n"
               "  - and sound, for programs that want to be\n"
               "    heard as well as seen.\n")}, prompt_14},
        {{body("The other Kestova releases will be upgraded too.\n"
               "Each upgrade carries a new version number in its\n"
               "file names and on its opening screen, so you can\n"
               "tell at a glance whether you have the newest one.\n"
               "Upgrades appear first on the two bulletin boards.\n"
               "Suggestions for any of the releases can be sent\n"
               "to the address given in the documentation, or\n"
               "left as a message on either bulletin board.\n"
               "Please say which release and version you are\n"
               "using when you write.\n")}, "\n               Press a key to continue"},
    }}, wn);
}

int16_t notes(MENU *menu, int16_t n)
{
    static WINDOW *wn;
    // Paragraphs after the first begin with a line feed that leaves a blank line. The last one
    // ends in a MAGENTA_ON_RED piece and takes a prompt without prompt_17's leading line feed,
    // because that piece already ends in a blank line.
    return show_page(menu, n, {12, 2, "                    Library Notes\n", YELLOW_ON_RED, WHITE_ON_RED, {
        {{body("The library comes with a reference guide that lists\n"
               "every function with its arguments, its result and a\n"
               "short example. There is no full manual yet, but the\n"
               "guide, together with the sources of the demonstration\n"
               "programs, is enough to start writing programs of your\n"
               "own with windows and menus.\n")}, prompt_17},
        {{body("\n"
               "Not every function of the library is used in these\n"
               "demonstrations; there are simply too many of them to\n"
               "show in one program. Registered users receive the\n"
               "test programs as well, which call every function at\n"
               "least once.\n")}, prompt_17},
        {{body("\n"
               "Each menu item has an action: a function that is\n"
               "given a pointer to its menu and the number of the\n"
               "item that was chosen. This demonstration uses the\n"
               "two to place its windows and submenus just below the\n"
               "item that opened them.\n")}, prompt_17},
        {{body("\n"
               "The menu pointer leads to the menu's window and to\n"
               "its items, and the item number finds the item in the\n"
               "list, so an action can work out where it is on the\n"
               "screen without any global variables.\n")}, prompt_17},
        {{body("\n"
               "A menu item can also start another program, as this\n"
               "demonstration does with its companion programs, and\n"
               "carry on when that program ends. A utility comes with\n"
               "the library that lists the library modules found in\n"
               "any file: marklist.\n")}, prompt_17},
        {{body("It reads any file, whether a library, an object file\n"
               "or a finished program, and lists the name of every\n"
               "kslib module it finds there. For example:\n"
               "\n"),
          {WHITE_ON_RED, "     marklist libkslib.a\n"
                         "     marklist showcase\n"}}, prompt_17},
        {{body("Its listing goes to the standard output, so it can\n"
               "be printed or kept in a file:\n"
               "\n"),
          {WHITE_ON_RED, "     marklist showcase | lpr\n"
                         "     marklist showcase > modules.txt\n"
                         "\n"},
          {MAGENTA_ON_RED, "                        Kestova Software, December 2026\n"
                           "\n"}}, "                 Press a key to continue\n"},
    }}, wn);
}

int16_t kslib51(MENU *menu, int16_t n)
{
    static WINDOW *wn;
    // Height 11 and margin 3, with the body in WHITE_ON_RED and the prompts in YELLOW_ON_RED, as
    // in future.
    return show_page(menu, n, {11, 3, "     Kestova Library Updates for version 5.1", WHITE_ON_RED, YELLOW_ON_RED, {
        {{body("\n\n"
               "This release is version 5.1 of the library. It\n"
               "follows version 5.0 by only one month, much\n"
               "sooner than was planned, because the menus were\n"
               "ready earlier than expected.\n")}, prompt_14},
        {{body("Version 5.1 adds the first part of the menu\n"
               "system and support for the mouse. ks_init now\n"
               "looks for a mouse driver and, when it finds one,\n"
               "turns the mouse pointer on. By default the\n"
               "pointer is a block that shows the character\n"
               "under it in reverse video.\n")}, prompt_14},
        {{body("Programs that do not want the pointer can turn\n"
               "it off with m_flagdec right after ks_init, as\n"
               "these demonstrations do. Menus can be used by\n"
               "pointing and clicking, and wherever a key is\n"
               "asked for, a mouse button may be pressed\n"
               "instead.\n")}, prompt_15},
        {{body("The next update is planned for the spring of\n"
               "next year. It will bring the rest of the menu\n"
               "system, forms for data entry and more help for\n"
               "the mouse. Watch the bulletin boards for news\n"
               "of its release.\n")}, prompt_15},
    }}, wn);
}

// ---- The demo launcher ------------------------------------------------------------------

// A companion program that cannot be started ends showcase on the spot, with
// the message where the cursor is and the screen as it is.
void check_spawned(int status)
{
    // spawnl returns -1 when the program cannot be started. Any other value, the companion's own
    // exit status included, lets showcase carry on.
    if (status == -1) {
        std::printf("\n\nSpawn failed\n");
        std::exit(-1);
    }
}

// The general demonstration runs over an empty full-screen window that keeps
// what lay beneath, to put it back afterwards.
int16_t run_general(MENU *menu, bool with_sound)
{
    // One backdrop serves both General items and is kept between runs.
    static WINDOW *backdrop;
    begin_work(menu);
    // The cursor is shown for the companion's run and hidden again by cur_off once the backdrop is
    // gone.
    cur_on();
    // Reset on every run, so the companion always starts on an empty titled window.
    WINDOW *wn = titled_screen_window(backdrop);
    wn_dsply(wn);
    // The two calls differ only in their arguments: with sound, sampler gets none; without, it
    // gets "1" to "4". P_WAIT makes showcase wait until sampler ends.
    if (with_sound)
        check_spawned(spawnl(P_WAIT, "sampler.exe", "sampler", nullptr));
    else
        check_spawned(spawnl(P_WAIT, "sampler.exe", "sampler", "1", "2", "3", "4", nullptr));
    end_work(menu);
    // Hiding the backdrop puts back what it covered, including the demo submenu, as it was before
    // the run.
    wn_hide(wn);
    cur_off();
    return 1;
}

// n is unused: the general demonstration covers the screen and places nothing below the item.
int16_t general(MENU *menu, int16_t)
{
    return run_general(menu, true);
}

int16_t general_no(MENU *menu, int16_t)
{
    return run_general(menu, false);
}

// The other companions draw straight over the screen and leave it as they end.
int16_t run_companion(MENU *menu, const char *file, const char *name)
{
    // Unlike run_general, no backdrop is saved and the cursor stays off, so whatever the companion
    // leaves on screen stays there.
    begin_work(menu);
    check_spawned(spawnl(P_WAIT, file, name, nullptr));
    end_work(menu);
    return 1;
}

int16_t window(MENU *menu, int16_t)
{
    return run_companion(menu, "panes.exe", "panes");
}

int16_t data_entry(MENU *menu, int16_t)
{
    return run_companion(menu, "formkit.exe", "formkit");
}

// row is the item's row inside the menu's window, and action is called with the menu and the
// item's number. key is the item's selecting character; the demo submenu uses both 'w' and 'W',
// for different items.
struct ItemSpec {
    int16_t row;
    const char *text;
    char key;
    MENU_FUNC action;
};

// Items of one colour scheme, in order, all in column 4.
void add_items(MENU *menu, std::initializer_list<ItemSpec> items, int16_t att, int16_t hl_att, int16_t key_att)
{
    // make_item gets the row, column 4, the three attributes and the menu. A null result ends the
    // program.
    for (const ItemSpec &item : items)
        if (!make_item(item.row, 4, att, hl_att, item.text, item.action, item.key, key_att, menu))
            out_of_memory();
}

int16_t demos(MENU *menu, int16_t n)
{
    // The window and the submenu are both statics, made on first use and kept for every later
    // opening.
    static WINDOW *wn;
    static MENU *submenu;
    begin_work(menu);
    int16_t row, col;
    place_below(menu, n, &row, &col);
    // 9 rows by 32 columns, placed at the chosen item. On later openings fresh_window moves the
    // same window, so the submenu made on it below stays tied to it.
    fresh_window(wn, row, col, 9, 32);
    prepare(wn, WHITE_ON_RED, YELLOW_ON_RED, 4);
    wn_mkbdr(wn, &bdr_dln);
    wn_dsply(wn);
    wn_printf(wn, "    Demo Programs\n");
    // The menu and its five items are made only once. Later openings reuse them on the moved
    // window.
    if (!submenu) {
        submenu = make_mnu(wn);
        if (!submenu)
            out_of_memory();
        add_items(submenu, {
            {3, " General ( w/sound)", 'w', general},
            {4, " General (no sound)", 'n', general_no},
            {5, " Window System     ", 'W', window},
            {6, " Data Entry System ", 'D', data_entry},
            {7, " Exit              ", 'x', bye_bye},
        }, GREY_ON_RED, RED_ON_GREY, YELLOW_ON_RED);
    }
    // The submenu's actions run nested inside this call, so the main menu's border shows it as
    // busy the whole time the submenu is in use.
    mnu_proc(submenu, 1);
    end_work(menu);
    wn_hide(wn);
    return 1;
}

// ---- The welcome screen -------------------------------------------------------------------

const char right_column[] = "                                     "; // 37 blanks

// One line of the right-hand column, below the top.
void right_line(WINDOW *wn, const char *text)
{
    // The 37 blanks carry the cursor past the left column, so the text starts in the right-hand
    // half of the line.
    print_pieces(wn, {{CYAN_ON_BLUE, right_column}, {CYAN_ON_BLUE, text}});
}

// The left-hand hint, 37 characters in white, for the last seven lines.
void hint(WINDOW *wn, const char *phrase)
{
    wn_wnclr(wn, WHITE_ON_BLUE);
    // %-33s pads the phrase with blanks to 33 characters, or prints it whole if longer. With the
    // four leading blanks, each hint fills the 37 columns that right_column covers.
    wn_printf(wn, "    %-33s", phrase);
}

// The two-column welcome text, printed while the window is still hidden. The
// last three line feeds scroll the window, which is why it starts on row 4.
void print_welcome(WINDOW *wn)
{
    // Column 21 applies to the heading only; every later line starts after a line feed.
    wn_csr(wn, 4, 21);
    print_pieces(wn, {{YELLOW_ON_BLUE, "Kestova Menu System Version 1.0\n"}, {CYAN_ON_BLUE, "\n"}});
    print_pieces(wn, {{CYAN_ON_BLUE, right_column}, {CYAN_ON_BLUE, "Welcome to the "},
                      {WHITE_ON_BLUE, "Kestova Menu System"}, {CYAN_ON_BLUE, ".\n"}});
    right_line(wn, "This is version 1.0 of the menus, part\n");
    right_line(wn, "of the kslib window library. It shows\n");
    right_line(wn, "the menus at work and starts three\n");
    // The second line feed leaves a blank line between the right column's two paragraphs.
    right_line(wn, "companion demonstration programs.\n\n");
    right_line(wn, "Not every feature of the library is\n");
    right_line(wn, "shown here, but the sources of these\n");
    right_line(wn, "demonstrations and the reference guide\n");
    right_line(wn, "are enough to begin writing your own\n");
    right_line(wn, "programs with the library's windows\n");

    // From here each line is a 37-column hint on the left followed by right-hand text. The
    // sentence ending "windows" above goes on with "and menus." after the first hint.
    hint(wn, "With a mouse driver installed,");
    print_pieces(wn, {{CYAN_ON_BLUE, "and menus. "}, {WHITE_ON_BLUE, "Registered users receive\n"}});
    hint(wn, "the mouse can choose the menu");
    print_pieces(wn, {{WHITE_ON_BLUE, "the release files on "}, {YELLOW_ON_BLUE, "six disks"}, {WHITE_ON_BLUE, ",\n"}});
    hint(wn, "items: point at an item and");
    print_pieces(wn, {{YELLOW_ON_BLUE, "the full source code"}, {WHITE_ON_BLUE, " of every module,\n"}});
    hint(wn, "press either button. Wherever");
    print_pieces(wn, {{YELLOW_ON_BLUE, "over 300 functions"}, {WHITE_ON_BLUE, " in all, and the\n"}});
    hint(wn, "a key is asked for, a mouse");
    print_pieces(wn, {{WHITE_ON_BLUE, "test programs."}, {CYAN_ON_BLUE, " Thank you for\n"}});
    hint(wn, "button may be pressed");
    print_pieces(wn, {{CYAN_ON_BLUE, "considering registration.\n"}});
    hint(wn, "instead.");
    print_pieces(wn, {{CYAN_ON_BLUE, "With best wishes from "}, {YELLOW_ON_BLUE, "Kestova Software\n"}});
}

// ---- The main menu ---------------------------------------------------------------------------

MENU *build_main_menu()
{
    static WINDOW *wn;
    // Only one call is ever made, so fresh_window always makes the window here.
    fresh_window(wn, 4, 2, 11, 32);
    prepare(wn, GREY_ON_CYAN, YELLOW_ON_CYAN, 2);
    wn_mkbdr(wn, &bdr_dln);
    // A static initialised by a call runs make_mnu once, after fresh_window has made wn.
    static MENU *menu = make_mnu(wn);
    if (!menu)
        out_of_memory();
    // Printed before the items, which sit on rows 3 to 9 of the window, below this title.
    wn_printf(wn, "        Main Menu\n");
    add_items(menu, {
        {3, " Kestova Software ", 'K', kestova},
        {4, " Demo Programs    ", 'D', demos},
        {5, " Registration    ", 'R', registration},
        {6, " Future Updates  ", 'F', future},
        {7, " Library Notes   ", 'L', notes},
        {8, " Kslib 5.1 Update", 'i', kslib51},
        {9, " Exit to DOS     ", 'x', bye_bye},
    }, BLUE_ON_CYAN, LIGHT_CYAN_ON_BLUE, RED_ON_CYAN);
    return menu;
}

} // namespace

int main()
{
    // ks_init comes before every other library call and before mouse_exist is read.
    ks_init();
    if (mouse_exist)
        m_flagdec();
    // cur_save here and cur_restore at the end bracket the run. The exits in out_of_memory and
    // check_spawned leave before the restore.
    cur_save();

    // The welcome window has a slot of its own, distinct from the general demonstration's
    // backdrop, although both share one title.
    static WINDOW *welcome_slot;
    WINDOW *welcome = titled_screen_window(welcome_slot);
    // Printed while the window is still hidden, so the text appears all at once when it is shown
    // below.
    print_welcome(welcome);
    MENU *menu = build_main_menu();

    wn_dsply(welcome);
    // The whole program runs inside this call, with each action nested in it; the code below runs
    // once it returns.
    mnu_proc(menu, 1);

    // The menu's window is hidden before the welcome window beneath it, the reverse of their
    // stacking, and then the cursor is given back.
    wn_hide(menu->wn);
    wn_hide(welcome);
    cur_restore();
    return 0;
}
