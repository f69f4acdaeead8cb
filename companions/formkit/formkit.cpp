// formkit: the data-entry demonstration of the kslib library.
//
// An order form of four labelled fields in a window: a name, an optional
// town, a quantity from 1 to 500 and a delivery date. Tab, Shift-Tab, the Up
// and Down keys and the mouse move between the fields and the Done button;
// Home, End, Left, Right, Backspace, Del and Ins edit a field, Ins switching
// between insert mode (an underline cursor) and overwrite mode (a block
// cursor). Each field is checked when it is left: a bad value is reported in
// the library's shared error window and the cursor stays in the field. Done
// shows a summary of the order; Esc leaves at once.
//
// When it ends, every window it showed is hidden again, so the screen it
// started on comes back cell for cell, and the hardware cursor is put back
// as it was found. The exit status is 0 either way.
#define KS_DEFINE_GLOBALS
#include "kslib.h"

#include "field.h"

#include <conio.h>
#include <dos.h>

#include <cstdio>
#include <cstdlib>

namespace {

// ---- Input codes of ks_key ----------------------------------------------------------
//
// Characters come as their codes, extended keys as their scan codes negated,
// mouse buttons as 300 plus the buttons held down.

enum : int16_t {
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESC = 27,
    KEY_SPACE = 32,
    KEY_SHIFT_TAB = -15,
    KEY_UP = -72,
    KEY_DOWN = -80,
    KEY_INS = -82,
    FIRST_BUTTON_CODE = 301,
    LAST_BUTTON_CODE = 307,
};

// ---- Colours --------------------------------------------------------------------------

enum : int16_t {
    FORM_TEXT = 0x1F,      // white on blue: labels
    FORM_BORDER = 0x1E,    // yellow on blue
    FORM_HINT = 0x17,      // light grey on blue: ranges, formats, the mode
    FIELD = 0x30,          // black on cyan: a field or the button at rest
    CURRENT = 0x71,        // blue on light grey: the field or button being used
    SUMMARY_TEXT = 0x70,   // black on light grey
    SUMMARY_BORDER = 0x7F, // white on light grey
    TITLE = 0x1F,          // white on blue, on the summary's grey frame
    FORM_TITLE = 0x71,     // blue on light grey, on the form's blue frame
    ERROR_TITLE = 0x4F,    // white on red, on the error window's cyan frame
};

// ---- The form ---------------------------------------------------------------------------

// Window and interior columns of the form. The labels start at LABEL_COL, the
// fields at FIELD_COL; a field's hint follows it after one free cell, the cell
// where the cursor stands when the field is full.
constexpr int16_t FORM_ROW = 2, FORM_COL = 10, FORM_HEIGHT = 16, FORM_WIDTH = 60;
constexpr int16_t LABEL_COL = 2, FIELD_COL = 18;
constexpr int16_t BUTTON_ROW = 11, BUTTON_COL = 25, BUTTON_WIDTH = 8;
constexpr int16_t MODE_ROW = 13, MODE_COL = 45;

Field fields[] = {
    {.label = "Customer", .hint = "", .kind = FieldKind::text, .row = 3, .width = 24, .required = true},
    {.label = "Town", .hint = "optional", .kind = FieldKind::text, .row = 5, .width = 24},
    {.label = "Quantity", .hint = "1 to 500", .kind = FieldKind::number, .row = 7, .width = 3, .low = 1,
     .high = 500},
    {.label = "Delivery date", .hint = "DD/MM/YYYY", .kind = FieldKind::date, .row = 9, .width = 10},
};
constexpr int16_t FIELD_COUNT = sizeof fields / sizeof fields[0];

// The stops that Tab goes through: the fields, then the Done button.
constexpr int16_t DONE = FIELD_COUNT;
constexpr int16_t STOP_COUNT = FIELD_COUNT + 1;

struct Form {
    WINDOW *wn;
    int16_t current;  // the stop being used: a field's index or DONE
    bool insert;      // insert mode, else overwrite mode
};

// The library keeps a title as a record the program owns; the window points to it.
WN_TITLE form_title = {0, 0, 3, " Order Form ", 0, 0, 0};
WN_TITLE summary_title = {0, 0, 3, " Summary ", 0, 0, 0};
WN_TITLE error_title = {0, 0, 3, " Please check ", 0, 0, 0};

// ---- Small helpers ------------------------------------------------------------------------

[[noreturn]] void out_of_memory()
{
    std::fprintf(stderr, "formkit: out of memory\n");
    std::exit(EXIT_FAILURE);
}

// A window prepared the way the library's windows are: colours first, then
// cleared (which wipes the frame wn_make drew), the margin, and last the frame
// with its title. It is made hidden; the caller shows it.
WINDOW *make_window(int16_t row, int16_t col, int16_t height, int16_t width, int16_t text_att,
                    int16_t border_att, WN_TITLE *title, int16_t title_att)
{
    WINDOW *wn = wn_make(row, col, height, width);
    if (!wn)
        out_of_memory();
    wn_wnclr(wn, text_att);
    wn_bclr(wn, border_att);
    wn_clear(wn);
    wn_margin(wn, 2);
    wn->title = title;
    wn->clr->ttl_att = title_att; // the library has no call for the title's colour
    wn_mkbdr(wn, &bdr_dln);
    return wn;
}

// Print text at an interior position of a window in an attribute. wn_csr
// places the text cursor (and the hardware cursor); wn_wnclr sets the colour
// of what is printed from now on.
void print_at(WINDOW *wn, int16_t row, int16_t col, int16_t att, const char *text)
{
    wn_csr(wn, row, col);
    wn_wnclr(wn, att);
    wn_printf(wn, "%s", text);
}

// Set the hardware cursor's shape, its first and last scan line, through the
// video BIOS (interrupt 10h, function 01h). The library only saves, restores,
// hides and shows the cursor, so a program that wants a shape of its own
// makes the BIOS call itself.
void set_cursor_shape(uint8_t start, uint8_t end)
{
    union REGS regs;
    regs.h.ah = 0x01;
    regs.h.ch = start;
    regs.h.cl = end;
    int86(0x10, &regs, &regs);
}

// The insert cursor is the usual underline, the overwrite cursor a full
// block. A character cell has 8 scan lines in the colour modes and 14 in the
// monochrome mode 7, whose underline sits on lines 11 and 12.
void show_edit_cursor(bool insert)
{
    uint8_t bottom = getmode() == 7 ? 12 : 7;
    set_cursor_shape(insert ? static_cast<uint8_t>(bottom - 1) : 0, bottom);
}

// ks_key reports a mouse button for as long as it is held down. Waiting for
// the buttons to come up makes one press act once. kbhit lets the console
// take in what happens meanwhile, the release among it.
void wait_for_release()
{
    while (m_btnpos() != 0)
        kbhit();
}

// ---- Drawing the form ----------------------------------------------------------------------

void draw_field(Form &form, int16_t i)
{
    const Field &f = fields[i];
    wn_csr(form.wn, f.row, FIELD_COL);
    wn_wnclr(form.wn, i == form.current ? CURRENT : FIELD);
    wn_printf(form.wn, "%-*s", f.width, f.text);
}

void draw_button(Form &form)
{
    print_at(form.wn, BUTTON_ROW, BUTTON_COL, form.current == DONE ? CURRENT : FIELD, "  Done  ");
}

void draw_stop(Form &form, int16_t stop)
{
    if (stop == DONE)
        draw_button(form);
    else
        draw_field(form, stop);
}

void draw_mode(Form &form)
{
    print_at(form.wn, MODE_ROW, MODE_COL, FORM_HINT, form.insert ? "Insert   " : "Overwrite");
}

// Everything inside the frame: the lead line, labels, fields, hints, the
// button and the mode.
void draw_form(Form &form)
{
    print_at(form.wn, 1, LABEL_COL, FORM_TEXT, "Fill in the order; each field is checked on leaving.");
    for (int16_t i = 0; i < FIELD_COUNT; i++) {
        const Field &f = fields[i];
        print_at(form.wn, f.row, LABEL_COL, FORM_TEXT, f.label);
        draw_field(form, i);
        print_at(form.wn, f.row, static_cast<int16_t>(FIELD_COL + f.width + 2), FORM_HINT, f.hint);
    }
    draw_button(form);
    draw_mode(form);
}

// The hardware cursor goes to the edit position of the current field, in the
// shape of the mode; on the button it is off, the highlight shows the place.
void place_cursor(Form &form)
{
    if (form.current == DONE) {
        cur_off();
        return;
    }
    const Field &f = fields[form.current];
    wn_csr(form.wn, f.row, static_cast<int16_t>(FIELD_COL + f.pos));
    show_edit_cursor(form.insert);
}

// ---- Messages ------------------------------------------------------------------------------

// The key hints go into the library's shared message window (rows 21 to 23).
void show_key_hints()
{
    wn_mkbdr(wnd_message, &bdr_ln);
    print_at(wnd_message, 0, 0, mk_att(4, 15),
             "Tab, Shift-Tab, arrows or mouse: move   Ins: insert/overwrite   Esc: quit");
    wn_dsply(wnd_message);
}

// The shared error window (rows 20 to 23) gets a title of ours. ks_init made
// it after the message window, so it lies above it and covers it while shown.
void prepare_error_window()
{
    wnd_err->title = &error_title;
    wnd_err->clr->ttl_att = ERROR_TITLE;
}

// Report a bad value: the window is cleared, framed and written afresh, and
// shown if it is not shown yet.
void show_error(const char *message)
{
    wn_clear(wnd_err);
    wn_mkbdr(wnd_err, &bdr_ln);
    print_at(wnd_err, 0, 0, mk_att(3, 4), message);
    print_at(wnd_err, 1, 0, mk_att(3, 0), "Put it right and leave the field again, or press Esc to quit.");
    wn_dsply(wnd_err);
}

void hide_error()
{
    wn_hide(wnd_err);
}

// ---- Moving between stops -----------------------------------------------------------------

// Check the current field before the cursor leaves it. A bad value is
// reported and the cursor stays; a good one clears any earlier report.
bool may_leave(Form &form)
{
    if (form.current == DONE)
        return true;
    char message[128];
    if (!field_check(fields[form.current], message, sizeof message)) {
        show_error(message);
        return false;
    }
    hide_error();
    return true;
}

// Make another stop the current one, without checking anything.
void focus(Form &form, int16_t stop)
{
    int16_t old = form.current;
    form.current = stop;
    draw_stop(form, old);
    draw_stop(form, stop);
}

// Leave the current stop for another, if its value allows.
bool move_to(Form &form, int16_t stop)
{
    if (stop == form.current)
        return true;
    if (!may_leave(form))
        return false;
    focus(form, stop);
    return true;
}

// Done: every field is checked once more, since a field that was never
// entered was never left either. The first bad one gets the cursor.
bool all_fields_good(Form &form)
{
    char message[128];
    for (int16_t i = 0; i < FIELD_COUNT; i++) {
        if (!field_check(fields[i], message, sizeof message)) {
            focus(form, i);
            show_error(message);
            return false;
        }
    }
    hide_error();
    return true;
}

// ---- The mouse ------------------------------------------------------------------------------

// The stop under the screen cell (row, col): a field by its label or its
// cells, or the button; -1 for anywhere else.
int16_t stop_at(const Form &form, int16_t row, int16_t col)
{
    int16_t r = static_cast<int16_t>(row - form.wn->row - 1);
    int16_t c = static_cast<int16_t>(col - form.wn->col - 1);
    for (int16_t i = 0; i < FIELD_COUNT; i++)
        if (r == fields[i].row && c >= LABEL_COL && c <= FIELD_COL + fields[i].width)
            return i;
    if (r == BUTTON_ROW && c >= BUTTON_COL && c < BUTTON_COL + BUTTON_WIDTH)
        return DONE;
    return -1;
}

// A press: the pointer's position is in the driver's units, 8 to a cell.
// Returns true when it pressed Done and every field is good.
bool press(Form &form)
{
    int16_t row = static_cast<int16_t>(m_gvpos() / 8);
    int16_t col = static_cast<int16_t>(m_ghpos() / 8);
    wait_for_release();
    int16_t stop = stop_at(form, row, col);
    if (stop < 0 || !move_to(form, stop))
        return false;
    if (stop == DONE)
        return all_fields_good(form);
    // A press on a field's cells puts the edit cursor there, or after the text.
    Field &f = fields[stop];
    int16_t c = static_cast<int16_t>(col - form.wn->col - 1 - FIELD_COL);
    if (c >= 0)
        f.pos = c < f.length ? c : f.length;
    return false;
}

// ---- The form's loop --------------------------------------------------------------------------

// Run the form until Done with good values (true) or Esc (false).
bool run_form(Form &form)
{
    for (;;) {
        place_cursor(form);
        int16_t code = ks_key();
        int16_t next = static_cast<int16_t>((form.current + 1) % STOP_COUNT);
        int16_t previous = static_cast<int16_t>((form.current + STOP_COUNT - 1) % STOP_COUNT);
        if (code == KEY_ESC)
            return false;
        if (code >= FIRST_BUTTON_CODE && code <= LAST_BUTTON_CODE) {
            if (press(form))
                return true;
        } else if (code == KEY_TAB || code == KEY_DOWN) {
            move_to(form, next);
        } else if (code == KEY_SHIFT_TAB || code == KEY_UP) {
            move_to(form, previous);
        } else if (code == KEY_INS) {
            form.insert = !form.insert;
            draw_mode(form);
        } else if (form.current == DONE) {
            if ((code == KEY_ENTER || code == KEY_SPACE) && all_fields_good(form))
                return true;
        } else if (code == KEY_ENTER) {
            move_to(form, next);
        } else if (field_edit(fields[form.current], code, form.insert)) {
            draw_field(form, form.current);
        }
    }
}

// ---- The summary ----------------------------------------------------------------------------

void print_line(WINDOW *wn, int16_t row, const char *label, const char *value)
{
    print_at(wn, row, 2, SUMMARY_TEXT, label);
    print_at(wn, row, 17, SUMMARY_TEXT, value);
}

// The order as entered, over the form, until a key or a press.
WINDOW *show_summary()
{
    WINDOW *wn = make_window(5, 14, 10, 52, SUMMARY_TEXT, SUMMARY_BORDER, &summary_title, TITLE);
    const Field &customer = fields[0], &town = fields[1], &quantity = fields[2], &delivery = fields[3];
    char number[16], date[48];
    std::snprintf(number, sizeof number, "%ld", std::strtol(quantity.text, nullptr, 10));
    Date d;
    date_read(delivery.text, &d);
    std::snprintf(date, sizeof date, "%s %d %s %d", weekday_names[date_weekday(d)], d.day,
                  month_names[d.month - 1], d.year);

    print_at(wn, 0, 2, SUMMARY_TEXT, "The order as entered:");
    print_line(wn, 2, customer.label, customer.text);
    print_line(wn, 3, town.label, town.length > 0 ? town.text : "(none)");
    print_line(wn, 4, quantity.label, number);
    print_line(wn, 5, delivery.label, date);
    print_at(wn, 7, 2, SUMMARY_TEXT, "Press a key or click to finish.");
    wn_dsply(wn);
    cur_off();
    if (ks_key() >= FIRST_BUTTON_CODE)
        wait_for_release();
    return wn;
}

} // namespace

int main()
{
    // ks_init finds the video buffer and the mouse, shows the pointer and
    // makes the shared message, help and error windows, all hidden.
    ks_init();
    cur_save();

    Form form{nullptr, 0, true};
    form.wn = make_window(FORM_ROW, FORM_COL, FORM_HEIGHT, FORM_WIDTH, FORM_TEXT, FORM_BORDER, &form_title,
                          FORM_TITLE);
    draw_form(form);
    prepare_error_window();
    show_key_hints();
    wn_dsply(form.wn);

    WINDOW *summary = run_form(form) ? show_summary() : nullptr;

    // Hidden newest first, each window gives back the cells it covered.
    if (summary)
        wn_hide(summary);
    hide_error();
    wn_hide(form.wn);
    wn_hide(wnd_message);
    if (mouse_exist)
        m_flagdec(); // the pointer is left hidden, as the driver's reset leaves it
    cur_restore();
    return 0;
}
