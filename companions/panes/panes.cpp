// panes: a guided tour of the kslib window system.
//
// Overlapping framed windows in every border set, shown and hidden in
// different orders, and text printed and scrolled in windows that newer
// windows partly cover. A guide window at the bottom explains each step; a
// key or a mouse click goes on to the next, Esc ends the tour. The program
// leaves its last screen behind and gives back the hardware cursor as it
// found it.
#define KS_DEFINE_GLOBALS
#include "kslib.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>

namespace {

// ---- Colours ---------------------------------------------------------------------

enum : int16_t {
    DESKTOP = 0x19,       // light blue on blue, for the shaded desktop
    DESKTOP_TITLE = 0x1F, // white on blue
    GUIDE_TEXT = 0x70,    // black on light grey
    GUIDE_BORDER = 0x71,  // blue on light grey
    GUIDE_PROMPT = 0x74,  // red on light grey
    GUIDE_TITLE = 0x1F,   // white on blue
    TITLE = 0x70,         // black on light grey, for the titles of the other windows
};

// ---- Making windows ----------------------------------------------------------------

[[noreturn]] void out_of_memory()
{
    std::fprintf(stderr, "panes: out of memory\n");
    std::exit(EXIT_FAILURE);
}

// A new, hidden window, prepared in the order kslib wants: colours first,
// then wn_clear (which also wipes the frame that wn_make drew), the margin,
// and last the frame in the chosen border set.
WINDOW *framed_window(int16_t row, int16_t col, int16_t height, int16_t width, int16_t text_att,
                      int16_t border_att, BORDER *border)
{
    WINDOW *wn = wn_make(row, col, height, width);
    if (!wn)
        out_of_memory();
    wn_wnclr(wn, text_att);
    wn_bclr(wn, border_att);
    wn_clear(wn);
    wn_margin(wn, 1);
    wn_mkbdr(wn, border);
    return wn;
}

// Put a title into a window's top border. The window keeps a pointer to the
// record and the record one to the text, so both must outlive the window:
// here they are static. The library has no call for the title's colour; it
// is stored into the window's colour record directly.
void give_title(WINDOW *wn, WN_TITLE *title, const char *text, int16_t att)
{
    title->col = 2;
    title->text = text;
    wn->title = title;
    wn->clr->ttl_att = att;
    wn_bdr(wn);
}

// ---- The guide -----------------------------------------------------------------------

// The guide window on rows 19 to 23 holds two lines of explanation and a
// prompt; its title counts the steps.
WINDOW *guide;
WN_TITLE guide_title;
char guide_heading[24];

void make_guide()
{
    guide = framed_window(19, 0, 5, 80, GUIDE_TEXT, GUIDE_BORDER, &bdr_dln);
    wn_margin(guide, 2);
    give_title(guide, &guide_title, guide_heading, GUIDE_TITLE);
    wn_dsply(guide);
}

// Show the explanation of a step: clear the guide, redraw its frame with the
// new step count, print the text from the first line and the prompt on the
// third.
void explain(int step, int steps, const char *text)
{
    std::snprintf(guide_heading, sizeof guide_heading, " Step %d of %d ", step, steps);
    wn_clear(guide);
    wn_bdr(guide);
    wn_wnclr(guide, GUIDE_TEXT);
    wn_csr(guide, 0, guide->margin);
    wn_printf(guide, "%s", text);
    wn_wnclr(guide, GUIDE_PROMPT);
    wn_csr(guide, 2, guide->margin);
    if (step < steps)
        wn_printf(guide, "A key or a mouse click goes on.  Esc ends panes.");
    else
        wn_printf(guide, "A key or a mouse click ends panes; the screen stays as it is.");
    cur_off(); // wn_csr moved the hardware cursor; the tour does not use it
}

// Wait for a key or a mouse button, with the mouse pointer shown meanwhile.
// Returns 0 when the key was Esc.
int go_on()
{
    if (mouse_exist)
        m_flaginc();
    int16_t code = ks_key();
    if (mouse_exist)
        m_flagdec();
    return code != 27;
}

// ---- The desktop ---------------------------------------------------------------------

WINDOW *desktop;
WN_TITLE desktop_title;

// A full-width window on rows 0 to 18 with a frame of blanks, its inside
// filled with a shade character cell by cell through wn_char, which takes
// window positions and finds where each cell lives.
void show_desktop()
{
    desktop = framed_window(0, 0, 19, 80, DESKTOP, DESKTOP, &bdr_sln);
    for (int16_t row = 1; row < desktop->height - 1; row++)
        for (int16_t col = 1; col < desktop->width - 1; col++)
            wn_char(desktop, row, col, DESKTOP, 0xB1);
    give_title(desktop, &desktop_title, " panes: the kslib window system ", DESKTOP_TITLE);
    wn_dsply(desktop);
}

// ---- Every border set ----------------------------------------------------------------

struct FrameSample {
    BORDER *border;
    const char *name;
    const char *look;
    int16_t text_att;
    int16_t border_att;
};

const FrameSample samples[] = {
    {&bdr_ln, " bdr_ln ", "single lines", 0x2F, 0x2E},
    {&bdr_dln, " bdr_dln ", "double lines", 0x4F, 0x4E},
    {&bdr_12n, " bdr_12n ", "double across", 0x30, 0x3F},
    {&bdr_21n, " bdr_21n ", "double down", 0x5F, 0x5E},
    {&bdr_110ln, " bdr_110ln ", "tees on top", 0x6F, 0x6E},
    {&bdr_220ln, " bdr_220ln ", "double tees on top", 0x70, 0x71},
    {&bdr_sln, " bdr_sln ", "a frame of blanks", 0x0E, 0x30},
};
constexpr int sample_count = static_cast<int>(std::size(samples));

WINDOW *sample_windows[sample_count];
WN_TITLE sample_titles[sample_count];
int samples_shown = 0;

// The next border set in a window of its own, 6 by 24, each one two rows
// lower and nine columns further right than the one before, so that every
// newer window covers part of the older ones.
void show_next_frame()
{
    int i = samples_shown++;
    const FrameSample &s = samples[i];
    WINDOW *wn = framed_window(static_cast<int16_t>(1 + 2 * i), static_cast<int16_t>(2 + 9 * i), 6, 24, s.text_att,
                               s.border_att, s.border);
    give_title(wn, &sample_titles[i], s.name, TITLE);
    wn_printf(wn, "%s\nwindow %d of %d", s.look, i + 1, sample_count);
    wn_dsply(wn);
    sample_windows[i] = wn;
}

// Hide some of the sample windows, in the order given, with a pause between
// them so that the eye can follow.
void hide_samples(std::initializer_list<int> order)
{
    for (int i : order) {
        delay(300);
        wn_hide(sample_windows[i]);
    }
}

void hide_middle_sample()
{
    wn_hide(sample_windows[3]);
}

void show_middle_sample()
{
    wn_dsply(sample_windows[3]);
}

// Clear and print into bdr_12n, which four newer windows cover in part.
void print_into_covered_sample()
{
    WINDOW *wn = sample_windows[2];
    wn_clear(wn);
    wn_bdr(wn);
    wn_csr(wn, 0, 1);
    wn_printf(wn, "Printed while four\nnewer windows lay\nover this one. Not\none letter is lost.");
}

void hide_newer_samples()
{
    hide_samples({6, 4, 3, 5});
}

void hide_older_samples()
{
    hide_samples({0, 2, 1});
}

// ---- Text in a covered window ----------------------------------------------------------

WINDOW *report, *notes, *pane;
WN_TITLE report_title, notes_title, pane_title;
int report_lines = 0;

void print_report_lines(int count, unsigned pause)
{
    for (int i = 0; i < count; i++) {
        if (pause)
            delay(pause);
        wn_printf(report, "%sReport line %d, by wn_printf.", report_lines ? "\n" : "", report_lines + 1);
        report_lines++;
    }
}

// A report window and two smaller windows made after it, which therefore lie
// above it wherever they overlap.
void show_report_and_covers()
{
    report = framed_window(1, 3, 14, 48, 0x1F, 0x1E, &bdr_dln);
    wn_margin(report, 2);
    give_title(report, &report_title, " Report ", TITLE);
    print_report_lines(6, 0);
    wn_dsply(report);

    notes = framed_window(3, 36, 7, 30, 0x3F, 0x3E, &bdr_ln);
    give_title(notes, &notes_title, " Notes ", TITLE);
    wn_printf(notes, "Made after the report,\nso it lies above it.");
    wn_dsply(notes);

    pane = framed_window(9, 10, 8, 22, 0x5F, 0x5E, &bdr_21n);
    give_title(pane, &pane_title, " Pane ", TITLE);
    wn_printf(pane, "Above the report\ntoo.");
    wn_dsply(pane);
}

void scroll_report()
{
    print_report_lines(14, 120);
}

void hide_notes()
{
    wn_hide(notes);
}

// Any direction other than 200 scrolls down: a blank line comes in at the top.
void scroll_report_down()
{
    for (int i = 0; i < 3; i++) {
        delay(200);
        wn_scroll(report, 0);
    }
}

void hide_report()
{
    wn_hide(report);
}

void show_report()
{
    wn_dsply(report);
}

// ---- The fast way of scrolling ------------------------------------------------------------

WINDOW *ticker;
WN_TITLE ticker_title;

// The newest window of all, shown: nothing can cover it, so its scrolling is
// one BIOS call that moves its own cells on the screen.
void run_ticker()
{
    ticker = framed_window(5, 54, 8, 24, 0x0A, 0x02, &bdr_12n);
    give_title(ticker, &ticker_title, " Ticker ", TITLE);
    wn_dsply(ticker);
    for (int i = 1; i <= 12; i++) {
        delay(120);
        wn_printf(ticker, "%sTick %d: BIOS scroll", i > 1 ? "\n" : "", i);
    }
}

void do_nothing() {}

// ---- The tour --------------------------------------------------------------------------

struct Step {
    void (*action)();
    const char *explanation; // two lines of at most 74 characters
};

const Step steps[] = {
    {show_desktop, "panes tours the kslib window system. This desktop is one window whose\n"
                   "inside is filled cell by cell with wn_char."},
    {show_next_frame, "bdr_ln, every new window's border: wn_make, wn_wnclr and wn_bclr for the\n"
                      "colours, wn_clear, wn_mkbdr for the frame, wn_dsply to show it."},
    {show_next_frame, "bdr_dln. A newer window lies above the older ones; the cells it covers\n"
                      "wait in its save buffer until it is hidden."},
    {show_next_frame, "bdr_12n: double lines across, single lines down."},
    {show_next_frame, "bdr_21n: single lines across, double lines down."},
    {show_next_frame, "bdr_110ln: single lines with tees for top corners, for a window that\n"
                      "hangs from a line above it."},
    {show_next_frame, "bdr_220ln: the same in double lines."},
    {show_next_frame, "bdr_sln: a frame of blanks in the border colour, a window without lines."},
    {hide_middle_sample, "wn_hide on bdr_21n, in the middle of the pile: what it covered comes back,\n"
                         "the older windows below it and the newer ones above it alike."},
    {show_middle_sample, "wn_dsply shows it again, back under the newer windows: windows stack in\n"
                         "the order they were made, whatever the order they are shown in."},
    {print_into_covered_sample, "wn_clear and wn_printf on bdr_12n, mostly covered: each cell goes to the\n"
                                "screen where it shows, elsewhere into the save buffer above it."},
    {hide_newer_samples, "The newer windows hidden in the order bdr_sln, bdr_110ln, bdr_21n,\n"
                         "bdr_220ln: the text printed under them was there all along."},
    {hide_older_samples, "The rest hidden in yet another order, bdr_ln, bdr_12n, bdr_dln: the\n"
                         "desktop comes back cell for cell."},
    {show_report_and_covers, "A report window, then Notes and Pane made after it, so they lie above it.\n"
                             "Each window keeps its own colours, margin and text cursor."},
    {scroll_report, "More lines into the report: on its last line a line feed scrolls it. Newer\n"
                    "windows exist, so wn_scroll moves its text cell by cell, under them too."},
    {hide_notes, "Notes hidden: the report beneath them has scrolled with the rest."},
    {scroll_report_down, "wn_scroll with a direction other than 200 moves the text down; blank\n"
                         "lines come in at the top, under Pane as well."},
    {hide_report, "wn_hide on the report while Pane stays shown: the desktop is back where\n"
                  "only the report lay, and Pane keeps its place above."},
    {show_report, "wn_dsply brings the report back, text and all, beneath Pane."},
    {run_ticker, "A ticker, the newest window: shown, with nothing newer to cover it, it\n"
                 "scrolls with one BIOS call (interrupt 10h, function 6)."},
    {do_nothing, "That is the window system. panes leaves this screen behind when it ends,\n"
                 "for the program that started it to show."},
};

} // namespace

int main()
{
    ks_init();
    if (mouse_exist)
        m_flagdec(); // ks_init showed the pointer; it shows only while we wait
    cur_save();
    cur_off();
    make_guide();

    constexpr int step_count = static_cast<int>(std::size(steps));
    for (int i = 0; i < step_count; i++) {
        steps[i].action();
        explain(i + 1, step_count, steps[i].explanation);
        if (!go_on())
            break;
    }

    cur_restore();
    return 0;
}
