// formkit.exe as a user sees it: input scripts on a headless machine, checked
// through screen dumps: the fields' cells, the error window and the cursor.
#include "dumped_screen.h"
#include "run.h"
#include "start_screen.h"
#include "screen_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// ---- Where things are on the screen ------------------------------------------------------

// The form's fields: screen row, first column and width.
struct FieldPlace {
    // One row per field, because every field is a single line, and the width is counted in cells
    // starting at col.
    int row, col, width;
};
// Customer runs from column 29 to 52, so a 24-character string fills it. Quantity takes only three
// cells, which is why the number cases expect at most three digits.
constexpr FieldPlace customer{6, 29, 24}, town{8, 29, 24}, quantity{10, 29, 3}, delivery{12, 29, 10};
// The button covers columns 36 to 43. A press at column 38 or 40 is therefore on the button, and a
// press at 35 is on the field above it.
constexpr int button_row = 14, button_col = 36, button_width = 8;

// The error window and the message window share these rows. Row 22 holds either the error's second
// line or the key hints, and error() uses this to tell which window is showing.
constexpr int error_text_row = 21, error_text_col = 6; // first line inside wnd_err
constexpr int hint_row = 22;                           // the line inside wnd_message

// These attributes are compared whole, byte for byte. A field counts as current only if every one
// of its cells carries current_att.
constexpr uint8_t field_att = 0x30, current_att = 0x71;

// A screen read back from a dump.
struct Screen : kstest::DumpedScreen {
    // What a field shows, without the blanks that fill it up.
    std::string field(const FieldPlace &f) const
    {
        // Reads the field's full width, trailing blanks included.
        std::string s = text(f.row, f.col, f.width);
        // For "Ada" padded to 24 cells, the last non-blank is at index 2, so substr(0, 3) gives
        // "Ada". For an all-blank field, find_last_not_of returns npos, npos + 1 wraps to 0, and
        // the result is "".
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }

    // Tells whether every cell of the field carries attribute a. A single cell that differs makes
    // it false.
    bool field_in(const FieldPlace &f, uint8_t a) const
    {
        // Covers the columns col to col + width - 1, which is 29 to 52 for Customer.
        for (int c = f.col; c < f.col + f.width; c++)
            if (att(f.row, c) != a)
                return false;
        return true;
    }

    // The error window's first line, or "" while it is not shown (the key
    // hints of the message window show on its rows instead).
    std::string error() const
    {
        // While the message window is up, its hint line starts with "Tab, Shift-Tab, arrows or
        // mouse: move". Finding "Tab," in columns 3 to 6 therefore means no error is on screen.
        if (text(hint_row, 3, 4) == "Tab,")
            return "";
        // Reads 70 cells of the error window's first line, then trims trailing blanks the same way
        // field() does.
        std::string s = text(error_text_row, error_text_col, 70);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }

    // Tests only bit 0x10 of the cursor's start line. The summary screen is expected to set it,
    // and every editing state is expected to clear it.
    bool cursor_hidden() const { return image.cursor.start & 0x10; }
};

// Keeps the raw dump alongside the parsed screen, so the ending tests can compare the dump text
// exactly against the screen the program started on.
struct Result {
    kstest::Outcome outcome;
    std::string dump;
    Screen screen;
};

// Every test gets its own temporary directory. A table that calls run many times reuses the same
// dump path for each call.
class FormKit : public ::testing::Test {
protected:
    // Run formkit headless with an input script; the screen is dumped when it
    // ends or when the script runs out (status 124).
    Result run(const std::string &keys, std::map<std::string, std::string> env = {})
    {
        // std::map::insert leaves existing keys alone, so any setting the caller passed in env
        // takes precedence over these defaults.
        env.insert({"KS_PC", "headless"});
        env.insert({"KS_PC_KEYS", keys});
        env.insert({"KS_PC_DUMP", dump_path});
        // Deletes the previous dump first, so a dump left by an earlier run in the same table
        // cannot be read as this run's.
        std::filesystem::remove(dump_path);
        Result r;
        // Runs the program and records its outcome, whose status and err fields the tests check.
        // The screen is parsed from the dump file, not from the program's output.
        r.outcome = kstest::run(FORMKIT, {"formkit"}, env);
        r.dump = kstest::read_file(dump_path);
        r.screen.image = pc::parse_screen_dump(r.dump);
        return r;
    }

    // The screen when the script runs out, the program still waiting.
    Screen waiting(const std::string &keys)
    {
        Result r = run(keys);
        // Uses EXPECT rather than ASSERT, so a table keeps running after a bad case. The message
        // reports the keys and the program's error output.
        EXPECT_EQ(r.outcome.status, 124) << keys << "\n" << r.outcome.err;
        return r.screen;
    }

    // Run from the starting screen; returns it as it was loaded.
    Result run_from_start(const std::string &keys, std::map<std::string, std::string> env = {})
    {
        // The temporary ofstream is destroyed at the end of this statement, which closes the file
        // before the program is started and reads it.
        std::ofstream(start_path) << kstest::patterned_screen_dump();
        // insert does not replace a KS_PC_SCREEN that the caller already gave.
        env.insert({"KS_PC_SCREEN", start_path});
        return run(keys, env);
    }

    // dir is declared before the two paths, and members are initialised in declaration order. The
    // paths can therefore be built from dir.
    kstest::TempDir dir;
    std::string dump_path = dir / "screen.txt";
    std::string start_path = dir / "start.txt";
};

// pos is counted from the field's first column. Customer at pos 3 means the cursor sits at row 6,
// column 32.
void expect_cursor_at(const Screen &s, const FieldPlace &f, int pos)
{
    EXPECT_EQ(s.image.cursor.row, f.row);
    EXPECT_EQ(s.image.cursor.col, f.col + pos);
    EXPECT_FALSE(s.cursor_hidden());
}

// ---- The form as it opens -----------------------------------------------------------------

TEST_F(FormKit, OpensWithTheCursorInTheFirstFieldInInsertMode)
{
    // An empty script makes the run end at once in the waiting state, so this is the form exactly
    // as first drawn.
    Screen s = waiting("");
    EXPECT_EQ(s.text(customer.row, 13, 8), "Customer");
    EXPECT_EQ(s.text(delivery.row, 13, 13), "Delivery date");
    EXPECT_TRUE(s.field_in(customer, current_att));
    for (const FieldPlace &f : {town, quantity, delivery})
        EXPECT_TRUE(s.field_in(f, field_att)) << f.row;
    EXPECT_EQ(s.text(button_row, button_col, button_width), "  Done  ");
    // The range hint sits five columns after Quantity's first cell, at column 34, clear of its
    // three cells.
    EXPECT_EQ(s.text(quantity.row, quantity.col + 5, 8), "1 to 500");
    EXPECT_EQ(s.error(), "");
    expect_cursor_at(s, customer, 0);
    EXPECT_EQ(s.image.cursor.start, 6) << "insert mode: an underline";
    EXPECT_EQ(s.image.cursor.end, 7);
}

// ---- Editing a field ----------------------------------------------------------------------

struct EditCase {
    // One table row: a key script, the field it ends in, that field's trimmed text, and the cursor
    // position relative to the field's start.
    const char *name;
    const char *keys;
    FieldPlace field;
    const char *shows;
    int pos;          // where the edit cursor stands
    bool overwrite;   // a block cursor, else an underline
};

// Exactly Customer's width, so the field is full and no blank is left.
const char *const full = "text:ABCDEFGHIJKLMNOPQRSTUVWX";  // 24 characters fill Customer
// Types Ada into Customer and Tabs past an empty Town, which is optional, into Quantity. The
// trailing space lets more tokens be appended.
const std::string to_quantity = "text:Ada Tab Tab ";
// Quantity 12 is within 1 to 500, so the Tab is accepted and lands in Delivery date.
const std::string to_delivery = to_quantity + "text:12 Tab ";

// Click tokens are written as row,column. For example, click:6,30 is one cell into Customer, so
// the x goes after the "A", giving "Axda" with the cursor at 2. Column 14 of row 8 is on Town's
// label, and the press enters Town.
const EditCase edit_cases[] = {
    {"typing fills from the left", "text:Ada", customer, "Ada", 3, false},
    {"insert pushes the rest right", "text:Ada Home B", customer, "BAda", 1, false},
    {"overwrite replaces under the cursor", "text:Ada Home Ins B", customer, "Bda", 1, true},
    {"overwrite at the end adds", "text:Ada Ins m", customer, "Adam", 4, true},
    {"Ins twice is insert again", "text:Ada Home Ins Ins B", customer, "BAda", 1, false},
    {"Backspace takes the character left of the cursor", "text:Adda Left Backspace", customer, "Ada", 2, false},
    {"Backspace at the start does nothing", "text:Ada Home Backspace", customer, "Ada", 0, false},
    {"Del takes the character under the cursor", "text:Adda Home Right Del", customer, "Ada", 1, false},
    {"Del at the end does nothing", "text:Ada Del", customer, "Ada", 3, false},
    {"Left stops at the first character", "text:Ab Left Left Left x", customer, "xAb", 1, false},
    {"Right stops after the last character", "text:Ab Home Right Right Right x", customer, "Abx", 3, false},
    {"End goes after the last character", "text:Ab Home End x", customer, "Abx", 3, false},
    {"a full field stands the cursor after it", full, customer, "ABCDEFGHIJKLMNOPQRSTUVWX", 24, false},
    {"a full field takes nothing more at its end", "text:ABCDEFGHIJKLMNOPQRSTUVWX Y", customer,
     "ABCDEFGHIJKLMNOPQRSTUVWX", 24, false},
    {"a full field takes nothing more in insert mode", "text:ABCDEFGHIJKLMNOPQRSTUVWX Home y", customer,
     "ABCDEFGHIJKLMNOPQRSTUVWX", 0, false},
    {"a full field is overwritten", "text:ABCDEFGHIJKLMNOPQRSTUVWX Home Ins y", customer,
     "yBCDEFGHIJKLMNOPQRSTUVWX", 1, true},
    {"overwrite adds nothing after a full field", "text:ABCDEFGHIJKLMNOPQRSTUVWX Ins y", customer,
     "ABCDEFGHIJKLMNOPQRSTUVWX", 24, true},
    {"a number takes digits only, as many as fit", "text:Ada Tab Tab text:1a2b3c4", quantity, "123", 3, false},
    {"a date takes digits and slashes", "text:Ada Tab Tab text:12 Tab text:1-2/3.4", delivery, "12/34", 5, false},
    {"the mode lasts from field to field", "text:Ada Ins Tab Tab text:12 Home 3", quantity, "32", 1, true},
    {"a press in a field puts the cursor there", "text:Ada click:6,30 x", customer, "Axda", 2, false},
    {"a press after the text puts it at the end", "text:Ada Home click:6,50 x", customer, "Adax", 4, false},
    {"a press on a label enters the field", "text:Ada click:8,14 text:Ely", town, "Ely", 3, false},
};

// Each case gets a fresh run. SCOPED_TRACE tags every failure with the case's name.
TEST_F(FormKit, EditingTable)
{
    for (const EditCase &c : edit_cases) {
        SCOPED_TRACE(c.name);
        Screen s = waiting(c.keys);
        EXPECT_EQ(s.field(c.field), c.shows);
        EXPECT_TRUE(s.field_in(c.field, current_att));
        expect_cursor_at(s, c.field, c.pos);
        EXPECT_EQ(s.image.cursor.start, c.overwrite ? 0 : 6);
        EXPECT_EQ(s.image.cursor.end, 7);
        // The mode indicator at row 16, column 56 is always nine cells wide, so "Insert" is padded
        // with three blanks.
        EXPECT_EQ(s.text(16, 56, 9), c.overwrite ? "Overwrite" : "Insert   ");
    }
}

TEST_F(FormKit, MonochromeCursorShapesFitItsTallerCell)
{
    Screen insert = run("text:Ada", {{"KS_PC_MODE", "7"}}).screen;
    EXPECT_EQ(insert.image.cursor.start, 11);
    EXPECT_EQ(insert.image.cursor.end, 12);
    EXPECT_EQ(insert.field(customer), "Ada");
    Screen overwrite = run("text:Ada Ins", {{"KS_PC_MODE", "7"}}).screen;
    EXPECT_EQ(overwrite.image.cursor.start, 0);
    EXPECT_EQ(overwrite.image.cursor.end, 12);
}

// ---- Checking a field when it is left -----------------------------------------------------------

struct CheckCase {
    // A check is triggered by leaving the field. Each case's keys therefore end with the Tab that
    // leaves it.
    const char *name;
    std::string keys;  // ends by leaving the field with Tab
    FieldPlace field;
    const char *error; // "" for a good value
    int pos = 0;       // where the cursor stays after a bad value
};

// pos is the length of the rejected text. For example, "31/04/1991" is 10 characters and
// "0/5/1991" is 8. Cases that leave the field empty keep the default of 0.
const CheckCase check_cases[] = {
    {"a required text left empty", "Tab", customer, "Customer: this field may not be left empty."},
    {"a required text of blanks", "Space Space Tab", customer, "Customer: this field may not be left empty.", 2},
    {"an optional text left empty", "text:Ada Tab Tab", town, ""},
    {"a number left empty", to_quantity + "Tab", quantity, "Quantity: type a whole number from 1 to 500."},
    {"a number below its range", to_quantity + "0 Tab", quantity,
     "Quantity: 0 is out of range; type a whole number from 1 to 500.", 1},
    {"a number above its range", to_quantity + "text:501 Tab", quantity,
     "Quantity: 501 is out of range; type a whole number from 1 to 500.", 3},
    {"the lowest number", to_quantity + "1 Tab", quantity, ""},
    {"the highest number", to_quantity + "text:500 Tab", quantity, ""},
    {"31 April", to_delivery + "text:31/04/1991 Tab", delivery,
     "Delivery date: there is no 31 April 1991; that month has 30 days.", 10},
    {"30 April", to_delivery + "text:30/04/1991 Tab", delivery, ""},
    {"29 February of a common year", to_delivery + "text:29/02/1991 Tab", delivery,
     "Delivery date: there is no 29 February 1991; that month has 28 days.", 10},
    {"29 February of a leap year", to_delivery + "text:29/2/1992 Tab", delivery, ""},
    {"29 February 1900, no leap year", to_delivery + "text:29/02/1900 Tab", delivery,
     "Delivery date: there is no 29 February 1900; that month has 28 days.", 10},
    {"29 February 2000, a leap year", to_delivery + "text:29/02/2000 Tab", delivery, ""},
    {"day 0", to_delivery + "text:0/5/1991 Tab", delivery,
     "Delivery date: there is no 0 May 1991; that month has 31 days.", 8},
    {"month 13", to_delivery + "text:1/13/1991 Tab", delivery,
     "Delivery date: there is no month 13; months run from 1 to 12.", 9},
    {"a year before 1900", to_delivery + "text:31/12/1899 Tab", delivery,
     "Delivery date: the year must lie between 1900 and 2099.", 10},
    {"a year after 2099", to_delivery + "text:1/1/2100 Tab", delivery,
     "Delivery date: the year must lie between 1900 and 2099.", 8},
    {"the last day of 2099", to_delivery + "text:31/12/2099 Tab", delivery, ""},
    {"a two-digit year", to_delivery + "text:1/2/91 Tab", delivery,
     "Delivery date: type the date as DD/MM/YYYY, for example 25/12/1991.", 6},
    {"a date without slashes", to_delivery + "text:25121991 Tab", delivery,
     "Delivery date: type the date as DD/MM/YYYY, for example 25/12/1991.", 8},
    {"a date left empty", to_delivery + "Tab", delivery,
     "Delivery date: type the date as DD/MM/YYYY, for example 25/12/1991."},
};

TEST_F(FormKit, CheckTable)
{
    for (const CheckCase &c : check_cases) {
        SCOPED_TRACE(c.name);
        Screen s = waiting(c.keys);
        EXPECT_EQ(s.error(), c.error);
        // *c.error is non-zero for any non-empty message, so empty strings mark good values.
        if (*c.error) {
            // The cursor went back to the end of the bad value.
            EXPECT_TRUE(s.field_in(c.field, current_att));
            expect_cursor_at(s, c.field, c.pos);
            // The second line of the error window sits on the hint row, so its text also confirms
            // that the error window covers the hints.
            EXPECT_EQ(s.text(error_text_row + 1, error_text_col, 38), "Put it right and leave the field again");
        } else {
            EXPECT_TRUE(s.field_in(c.field, field_att)) << "the field was left";
        }
    }
}

// Every way of leaving a field checks it, and a bad value keeps the cursor.
TEST_F(FormKit, EveryWayOutOfABadFieldIsRefused)
{
    // The clicks target Customer (6,35), Delivery date (12,30) and the button (14,38). So the list
    // covers every key and every kind of press that would move away from Quantity.
    const char *ways[] = {"Tab",          "Shift-Tab",   "Up",           "Down",
                          "Enter",        "click:6,35",  "click:12,30",  "click:14,38"};
    // "0" is below the range, so each way out should meet the same out-of-range message.
    const std::string bad_quantity = to_quantity + "0 ";
    for (const char *way : ways) {
        SCOPED_TRACE(way);
        Screen s = waiting(bad_quantity + way);
        EXPECT_EQ(s.error(), "Quantity: 0 is out of range; type a whole number from 1 to 500.");
        EXPECT_EQ(s.field(quantity), "0");
        EXPECT_TRUE(s.field_in(quantity, current_att));
        for (const FieldPlace &f : {customer, town, delivery})
            EXPECT_TRUE(s.field_in(f, field_att));
        // After the refused move, the cursor stands right after the single "0".
        expect_cursor_at(s, quantity, 1);
    }
}

// Where each way out leads from a good value.
TEST_F(FormKit, MovingBetweenStops)
{
    // The last case walks Town, Quantity (5), Delivery date and the button. One more Tab then
    // wraps around to Customer.
    struct Case {
        const char *keys;
        FieldPlace field;
    } cases[] = {
        {"text:Ada Tab", town},           {"text:Ada Down", town},          {"text:Ada Enter", town},
        {"text:Ada Tab Shift-Tab", customer}, {"text:Ada Tab Up", customer}, {"text:Ada click:12,35", delivery},
        {"text:Ada Shift-Tab Shift-Tab", delivery}, // past the button, round to the last field
        {"text:Ada Tab Tab 5 Tab text:1/1/2000 Tab Tab", customer}, // round from the button to the first
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        Screen s = waiting(c.keys);
        EXPECT_TRUE(s.field_in(c.field, current_att));
        // The fields in these cases are either good or optional, so no error is expected after any
        // move.
        EXPECT_EQ(s.error(), "");
    }
}

TEST_F(FormKit, ALaterGoodValueClearsTheMessage)
{
    // Backspace removes the bad "0" and 5 replaces it. The second Tab is accepted and moves on to
    // Delivery date.
    Screen s = waiting(to_quantity + "0 Tab Backspace 5 Tab");
    EXPECT_EQ(s.error(), "");
    // The hint line is back, which means the error window has closed.
    EXPECT_EQ(s.text(hint_row, 3, 37), "Tab, Shift-Tab, arrows or mouse: move");
    EXPECT_TRUE(s.field_in(delivery, current_att));
}

TEST_F(FormKit, APressOutsideTheStopsChecksNothing)
{
    // These presses fall outside every field and the button. (0,0) is the corner, (10,60) is past
    // Quantity and its hint, and (13,40) is between Delivery date and the button. None of them
    // leaves Quantity, so "0" is never checked.
    Screen s = waiting(to_quantity + "0 click:0,0 click:10,60 click:13,40");
    EXPECT_EQ(s.error(), "");
    expect_cursor_at(s, quantity, 1);
}

// ---- Done and the summary --------------------------------------------------------------------

const std::string good_order = "text:Ada Tab text:Ely Tab text:007 Tab text:25/4/1991 Tab";

// good_order ends with a Tab that leaves Delivery date and moves onto the button. Each of the
// three choices then presses it.
TEST_F(FormKit, DoneShowsTheOrderAndAKeyEndsTheProgram)
{
    for (const char *choose : {"Enter", "Space", "click:14,40"}) {
        SCOPED_TRACE(choose);
        Screen s = waiting(good_order + " " + choose);
        EXPECT_EQ(s.text(6, 17, 21), "The order as entered:");
        EXPECT_EQ(s.text(8, 17, 19), "Customer       Ada ");
        EXPECT_EQ(s.text(9, 17, 18), "Town           Ely");
        // "007" is shown as "7", which means the summary displays the number's value, not the text
        // that was typed.
        EXPECT_EQ(s.text(10, 17, 17), "Quantity       7 ");
        EXPECT_EQ(s.text(11, 17, 37), "Delivery date  Thursday 25 April 1991");
        EXPECT_EQ(s.att(11, 17), 0x70);
        EXPECT_TRUE(s.cursor_hidden());
    }
    // On the summary, any key or any press ends the program with status 0.
    EXPECT_EQ(run(good_order + " Enter x").outcome.status, 0);
    EXPECT_EQ(run(good_order + " Enter click:0,0").outcome.status, 0);
}

TEST_F(FormKit, TheSummarySaysWhenNoTownWasGiven)
{
    // Town is skipped with a bare Tab, so the summary shows "(none)" in its place.
    Screen s = waiting("text:Ada Tab Tab text:1 Tab text:1/1/1900 Tab Enter");
    EXPECT_EQ(s.text(9, 17, 21), "Town           (none)");
    EXPECT_EQ(s.text(11, 17, 36), "Delivery date  Monday 1 January 1900");
}

// Done checks the fields that were never left, and sends the cursor to the first bad one.
TEST_F(FormKit, DoneSendsTheCursorToTheFirstBadField)
{
    // Each case presses Done while some field holds a bad or empty value. The expected field is
    // the first of them in form order.
    struct Case {
        const char *keys;
        FieldPlace field;
        const char *error;
    } cases[] = {
        {"text:Ada click:14,38", quantity, "Quantity: type a whole number from 1 to 500."},
        {"text:Ada Tab Tab text:12 click:14,38", delivery,
         "Delivery date: type the date as DD/MM/YYYY, for example 25/12/1991."},
        {"Shift-Tab Enter", customer, "Customer: this field may not be left empty."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        Screen s = waiting(c.keys);
        EXPECT_EQ(s.error(), c.error);
        EXPECT_TRUE(s.field_in(c.field, current_att));
        // The button must not stay current once the cursor has been sent to a field. Only the
        // cursor's row is compared here.
        EXPECT_EQ(s.att(button_row, button_col), field_att);
        EXPECT_EQ(s.image.cursor.row, c.field.row);
    }
}

// ---- Ending ----------------------------------------------------------------------------------

// Whichever way it ends, formkit hides its windows, so the screen it started on
// comes back cell for cell, and the cursor as it was found.
TEST_F(FormKit, EndingGivesBackTheScreenAndTheCursor)
{
    // One run for each state the program can end from. Each dump must equal the start screen byte
    // for byte, cursor lines included.
    const char *endings[] = {
        "Esc",
        "text:Ada Ins Tab Esc",        // in overwrite mode
        "Tab Esc",                     // with the error window shown
        "text:Ada Tab Tab Tab Tab Esc", // on the button, the cursor off
        "text:Ada Tab Tab text:9 Tab text:1/1/2000 Tab Enter Enter", // after the summary
    };
    // This is the same pattern that run_from_start writes to start_path.
    std::string start = kstest::patterned_screen_dump();
    for (const char *keys : endings) {
        SCOPED_TRACE(keys);
        Result r = run_from_start(keys);
        EXPECT_EQ(r.outcome.status, 0) << r.outcome.err;
        // The dump must equal the start screen byte for byte, with no leftover cell or attribute
        // from formkit's windows.
        EXPECT_EQ(r.dump, start);
    }
}

TEST_F(FormKit, EndingInMonochromeGivesBackTheScreenToo)
{
    Result r = run_from_start("text:Ada Ins Tab Esc", {{"KS_PC_MODE", "7"}});
    EXPECT_EQ(r.outcome.status, 0) << r.outcome.err;
    // The cells must come back identical. The dump only gains the "mode 7" line that records the
    // mode.
    EXPECT_EQ(r.dump, kstest::patterned_screen_dump() + "mode 7\n") << "the same screen, dumped in mode 7";
}

} // namespace
