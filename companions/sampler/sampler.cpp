// sampler: a guided tour of the kslib library.
//
// A menu of short demonstrations: colours, formatted text and scrolling,
// overlapping windows, the three shared windows that ks_init makes, and a
// menu inside a menu that plays notes on the speaker. Run with no arguments
// it uses the speaker; run with the arguments 1 2 3 4 it is silent. Any other
// arguments: it says so in the error window and goes on silent. Esc or the
// Exit item ends it; the screen and the hardware cursor are given back as they
// were found.
#define KS_DEFINE_GLOBALS
#include "kslib.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// ---- Colours -----------------------------------------------------------------------

enum : int16_t {
    MENU_TEXT = 0x3F,      // white on cyan
    MENU_BORDER = 0x3E,    // yellow on cyan
    ITEM_TEXT = 0x30,      // black on cyan
    ITEM_HIGHLIGHT = 0x1F, // white on blue
    ITEM_KEY = 0x34,       // red on cyan
    TITLE = 0x70,          // black on light grey
    SHOW_TEXT = 0x0F,      // white on black
    SHOW_BORDER = 0x0B,    // light cyan on black
    SHOW_NOTE = 0x0E,      // yellow on black
};

// ---- The speaker -----------------------------------------------------------------------

// A tone of hz for ms milliseconds, when the sound is on: the speaker sounds
// from sound() until nosound(), and delay() decides how long that is.
void tone(unsigned hz, unsigned ms)
{
    if (!sound_on)
        return;
    sound(hz);
    delay(ms);
    nosound();
}

void fanfare()
{
    tone(523, 90);
    tone(659, 90);
    tone(784, 160);
}

void farewell()
{
    tone(784, 90);
    tone(523, 160);
}

// ---- Small helpers ---------------------------------------------------------------------

[[noreturn]] void out_of_memory()
{
    std::fprintf(stderr, "sampler: out of memory\n");
    std::exit(EXIT_FAILURE);
}

// A new, hidden window: colours, wn_clear (which wipes the frame wn_make drew
// too), the margin, and last the frame.
WINDOW *framed_window(int16_t row, int16_t col, int16_t height, int16_t width, int16_t text_att,
                      int16_t border_att, int16_t margin, BORDER *border)
{
    WINDOW *wn = wn_make(row, col, height, width);
    if (!wn)
        out_of_memory();
    wn_wnclr(wn, text_att);
    wn_bclr(wn, border_att);
    wn_clear(wn);
    wn_margin(wn, margin);
    wn_mkbdr(wn, border);
    return wn;
}

// Put a title into the top border. The window keeps pointers to the record
// and its text, so both live as long as the program. The library has no call
// for the title's colour: it goes into the colour record directly.
void give_title(WINDOW *wn, WN_TITLE *title, const char *text)
{
    title->col = 2;
    title->text = text;
    wn->title = title;
    wn->clr->ttl_att = TITLE;
    wn_bdr(wn);
}

// Blank a window, frame it again, and put its text cursor at the start.
void wipe(WINDOW *wn)
{
    wn_clear(wn);
    wn_bdr(wn);
    wn_csr(wn, 0, wn->margin);
}

// One line in the shared message window.
void say(const char *text)
{
    wipe(wnd_message);
    wn_printf(wnd_message, "%s", text);
}

// Wait for a key or a mouse button, with the pointer shown meanwhile. Item
// actions run with the pointer hidden and the cursor off, and leave them so.
void wait_for_key()
{
    cur_off();
    if (mouse_exist)
        m_flaginc();
    ks_key();
    if (mouse_exist)
        m_flagdec();
}

// The window in which each demonstration shows itself, made once and wiped
// for each use: the library has no call that releases a window.
WINDOW *stage;
WN_TITLE stage_title;

WINDOW *open_stage(const char *title)
{
    if (!stage)
        stage = framed_window(3, 16, 14, 60, SHOW_TEXT, SHOW_BORDER, 2, &bdr_dln);
    wn_wnclr(stage, SHOW_TEXT);
    give_title(stage, &stage_title, title);
    wipe(stage);
    wn_dsply(stage);
    tone(880, 30);
    return stage;
}

// How to use the first menu, said whenever it has the keyboard again.
int16_t back_to_menu()
{
    say("Arrows, a hot key, Enter or a click choose; Esc or Exit ends the sampler.");
    return 1; // stay in the menu
}

int16_t close_stage()
{
    wn_hide(stage);
    return back_to_menu();
}

// ---- Colours ---------------------------------------------------------------------------

int16_t colours(MENU *, int16_t)
{
    WINDOW *wn = open_stage(" Colours ");
    wn_printf(wn, "mk_att(background, foreground) makes an attribute:\n\n");
    for (int16_t background = 0; background < 8; background++) {
        wn_wnclr(wn, SHOW_TEXT);
        wn_printf(wn, "bg %d ", background);
        for (int16_t foreground = 0; foreground < 16; foreground++) {
            wn_wnclr(wn, mk_att(background, foreground));
            wn_printf(wn, " %X ", foreground);
        }
        wn_printf(wn, "\n");
    }
    wn_wnclr(wn, SHOW_NOTE);
    wn_printf(wn, "\nForegrounds 8 to F are the bright forms of 0 to 7.");
    say("wn_wnclr sets the colour of what is printed next. Any key returns.");
    wait_for_key();
    return close_stage();
}

// ---- Text and scrolling ------------------------------------------------------------------

int16_t text_output(MENU *, int16_t)
{
    WINDOW *wn = open_stage(" Text and Scrolling ");
    wn_printf(wn, "wn_printf formats as printf does:\n");
    wn_printf(wn, "  %%d %d   %%5.1f %5.1f   %%X %X   %%c %c\n", 1990, 3.14159, 0xB800, 'K');
    wn_printf(wn, "  %%-8s |%-8s|   %%8s |%8s|\n", "left", "right");
    wn_printf(wn, "Tabs:\tone\ttwo\tthree\n");
    wn_printf(wn, "A line too long for the window is cut at its right margin, never wrapped.\n");
    say("Text goes where the window's text cursor is. A key prints more lines.");
    wait_for_key();
    for (int line = 1; line <= 16; line++) {
        delay(150);
        wn_printf(wn, "Line %2d: a line feed at the bottom scrolls up.\n", line);
    }
    say("The text scrolled up as lines came in; the top lines are gone. Any key.");
    wait_for_key();
    return close_stage();
}

// ---- Windows -------------------------------------------------------------------------------

WINDOW *trio[3];
WN_TITLE trio_titles[3];

void make_trio()
{
    struct {
        int16_t row, col, text_att, border_att;
        BORDER *border;
        const char *title;
    } const looks[] = {
        {5, 20, 0x4F, 0x4E, &bdr_ln, " A "},
        {7, 30, 0x2F, 0x2E, &bdr_dln, " B "},
        {9, 40, 0x5F, 0x5E, &bdr_12n, " C "},
    };
    for (int i = 0; i < 3; i++) {
        trio[i] = framed_window(looks[i].row, looks[i].col, 7, 24, looks[i].text_att, looks[i].border_att, 1,
                                looks[i].border);
        give_title(trio[i], &trio_titles[i], looks[i].title);
        wn_printf(trio[i], "Window %c, made\n%s.", 'A' + i, i == 0 ? "first" : i == 1 ? "second" : "third");
    }
}

int16_t windows(MENU *, int16_t)
{
    WINDOW *wn = open_stage(" Windows ");
    wn_printf(wn, "Each window keeps what it covers in its save buffer,\nso hiding it puts the screen back.");
    if (!trio[0])
        make_trio();
    for (WINDOW *w : trio) {
        delay(300);
        tone(440, 40);
        wn_dsply(w);
    }
    say("Newer windows lie above older ones. A key hides B, in the middle.");
    wait_for_key();
    wn_hide(trio[1]);
    say("A and C are whole again. A key shows B again: it goes back under C.");
    wait_for_key();
    wn_dsply(trio[1]);
    say("Windows stack in the order they were made. panes.exe shows much more.");
    wait_for_key();
    for (int i : {0, 2, 1}) {
        delay(200);
        wn_hide(trio[i]);
    }
    return close_stage();
}

// ---- The shared windows of ks_init -------------------------------------------------------------

int16_t shared_windows(MENU *, int16_t)
{
    say("wnd_message, made by ks_init: the line you are reading. A key: wnd_hlp.");
    wait_for_key();

    wipe(wnd_hlp);
    wn_dsply(wnd_hlp);
    wn_printf(wnd_hlp, "wnd_hlp: seven rows of black on grey for help texts, rows 17 to 23.\n"
                       "ks_init makes it, with wnd_message and wnd_err, and clears all three,\n"
                       "frames too: a program draws a frame with wn_bdr before showing one.\n"
                       "They are the oldest windows, so every other window lies above them.\n"
                       "A key shows wnd_err.");
    wait_for_key();

    wipe(wnd_err);
    wn_dsply(wnd_err);
    wn_printf(wnd_err, "wnd_err: red on cyan, for errors, here with a low tone.\nA key hides both.");
    tone(110, 300);
    wait_for_key();

    wn_hide(wnd_err);
    wn_hide(wnd_hlp);
    return close_stage();
}

// ---- A menu inside a menu ------------------------------------------------------------------------

struct Note {
    const char *text;
    char key;
    unsigned hz;
};

const Note notes[] = {
    {" c   262 Hz ", 'c', 262},
    {" d   294 Hz ", 'd', 294},
    {" e   330 Hz ", 'e', 330},
    {" g   392 Hz ", 'g', 392},
};

// An item's action gets its menu and its own number.
int16_t play_note(MENU *, int16_t n)
{
    const Note &note = notes[n - 1];
    char line[128];
    // The message line holds 74 characters: a silent run says so in few words.
    std::snprintf(line, sizeof line, "Item %d: %u Hz%s. Esc or Back returns to the first menu.", n, note.hz,
                  sound_on ? "" : " (silent run)");
    say(line);
    tone(note.hz, 250);
    return 1; // stay in this menu
}

int16_t back(MENU *, int16_t)
{
    return 0; // leave this menu
}

MENU *notes_menu;

void make_notes_menu(WINDOW *wn)
{
    notes_menu = make_mnu(wn);
    if (!notes_menu)
        out_of_memory();
    int16_t row = 4;
    for (const Note &note : notes)
        make_item(row++, 2, ITEM_TEXT, ITEM_HIGHLIGHT, note.text, play_note, note.key, ITEM_KEY, notes_menu);
    make_item(row, 2, ITEM_TEXT, ITEM_HIGHLIGHT, " back        ", back, 'b', ITEM_KEY, notes_menu);
}

WINDOW *notes_window;
WN_TITLE notes_title;

int16_t menus(MENU *, int16_t)
{
    if (!notes_window) {
        notes_window = framed_window(4, 24, 11, 40, MENU_TEXT, MENU_BORDER, 1, &bdr_dln);
        give_title(notes_window, &notes_title, " Notes ");
        wn_printf(notes_window, "A menu run from an item of another.\nHot keys: c d e g b, lower case.");
        make_notes_menu(notes_window);
    }
    tone(880, 30);
    say("Arrows, a hot key, Enter or a click on a note; Esc or Back returns.");
    mnu_proc(notes_menu, 1);
    wn_hide(notes_window);
    return back_to_menu();
}

// ---- The first menu ------------------------------------------------------------------------------

int16_t leave(MENU *, int16_t)
{
    return 0;
}

struct Choice {
    const char *text;
    char key;
    MENU_FUNC action;
};

const Choice choices[] = {
    {" Colours            ", 'C', colours},
    {" Text and Scrolling ", 'T', text_output},
    {" Windows            ", 'W', windows},
    {" Shared Windows     ", 'S', shared_windows},
    {" Menus and Notes    ", 'M', menus},
    {" Exit               ", 'x', leave},
};

WN_TITLE sampler_title;

// The library has no call that releases a menu: like every window, menu and
// item, the first menu lives until the program ends, kept where it can be found.
MENU *first_menu;

// The first menu's window, with a heading, and its items two rows below it.
MENU *make_first_menu()
{
    WINDOW *wn = framed_window(1, 2, 10, 27, MENU_TEXT, MENU_BORDER, 1, &bdr_dln);
    give_title(wn, &sampler_title, sound_on ? " Sampler: sound " : " Sampler: silent ");
    wn_printf(wn, " The kslib library");
    MENU *menu = make_mnu(wn);
    if (!menu)
        out_of_memory();
    int16_t row = 3;
    for (const Choice &choice : choices)
        make_item(row++, 1, ITEM_TEXT, ITEM_HIGHLIGHT, choice.text, choice.action, choice.key, ITEM_KEY, menu);
    return menu;
}

// ---- The command line ---------------------------------------------------------------------------

// No arguments: sound. Exactly 1 2 3 4: silent.
enum class Arguments { sound, silent, unknown };

Arguments read_arguments(int argc, char **argv)
{
    if (argc == 1)
        return Arguments::sound;
    const char *silent[] = {"1", "2", "3", "4"};
    if (argc != 5)
        return Arguments::unknown;
    for (int i = 0; i < 4; i++)
        if (std::strcmp(argv[i + 1], silent[i]) != 0)
            return Arguments::unknown;
    return Arguments::silent;
}

// Say in the error window what the program accepts, and wait for a key.
void explain_arguments()
{
    wipe(wnd_err);
    wn_dsply(wnd_err);
    wn_printf(wnd_err, "sampler takes no arguments (a tour with sound) or 1 2 3 4 (silent).\n"
                       "It goes on without sound. Press a key or click.");
    wait_for_key();
    wn_hide(wnd_err);
}

} // namespace

int main(int argc, char **argv)
{
    ks_init();
    if (mouse_exist)
        m_flagdec(); // ks_init showed the pointer; the menu loop shows it when it waits
    cur_save();
    cur_off();

    // sound_on is the library's setting for programs that make sounds.
    Arguments arguments = read_arguments(argc, argv);
    sound_on = arguments == Arguments::sound;
    if (arguments == Arguments::unknown)
        explain_arguments();

    wn_bdr(wnd_message); // ks_init cleared the shared windows, frames and all
    wn_dsply(wnd_message);
    back_to_menu();
    first_menu = make_first_menu();
    fanfare();
    esc_yes = 1; // Esc leaves a menu
    mnu_proc(first_menu, 1);
    farewell();

    wn_hide(first_menu->wn);
    wn_hide(wnd_message);
    cur_restore();
    return 0;
}
