// Random sequences of window operations on overlapping windows, each step
// checked against a simple model: every window's own contents and the screen
// beneath, composed in stacking order. Positions off the screen hold nothing:
// a window's cell that would show there is lost, and reads as a blank.
//
// KS_MODEL_SEED and KS_MODEL_SEQUENCES choose another seed and length.
#include "fixture.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kstest::cell;

// The model's screen size; it must match the simulated screen that screen_cells returns, because
// mismatch compares rows * cols cells.
constexpr int rows = 25;
constexpr int cols = 80;
constexpr int steps_per_sequence = 30;
// Bounds random-layout sequences only; fixed layouts never make more windows than they have
// places.
constexpr size_t max_windows = 7;

// frame picks an index from 0 to 6, so this table must keep seven entries.
BORDER *const border_sets[] = {&bdr_ln, &bdr_dln, &bdr_sln, &bdr_12n, &bdr_21n, &bdr_110ln, &bdr_220ln};

// One window as the model sees it: its own cells and its text state.
struct ModelWindow {
    // row and col may be negative or reach past the screen in off-screen layouts; own holds height
    // * width cells, row by row, as the window itself should hold them.
    WINDOW *real = nullptr;
    int row = 0, col = 0, height = 0, width = 0, margin = 1;
    bool shown = false;
    // line and csr_col mirror the library's text cursor, csr_col counting from the window's left
    // edge minus one, so text lands in window column csr_col + 1; txt_att starts as the attribute
    // of a new window's blanks.
    int line = 0, csr_col = 0, txt_att = 0x0F;
    std::vector<uint16_t> own;

    // Window-relative and unchecked: r must lie in 0..height-1 and c in 0..width-1.
    uint16_t &at(int r, int c) { return own[r * width + c]; }
    uint16_t at(int r, int c) const { return own[r * width + c]; }
    bool covers(int y, int x) const { return y >= row && y < row + height && x >= col && x < col + width; }
    // True only when every cell of the window lies on the screen.
    bool on_screen() const { return row >= 0 && col >= 0 && row + height <= rows && col + width <= cols; }
};

// Used both for cells that are lost off the screen and for any read of a position off the screen.
constexpr uint16_t off_screen_cell = 0x0720;

bool on_screen(int y, int x)
{
    return y >= 0 && y < rows && x >= 0 && x < cols;
}

// Windows are kept in creation order, and a higher index stacks above a lower one; beneath_ is the
// screen as filled before the first window.
class Model {
public:
    explicit Model(std::vector<uint16_t> beneath) : beneath_(std::move(beneath)) {}

    std::vector<ModelWindow> windows;

    // The cell at a screen position with only the windows below `below` counted.
    uint16_t composed(int y, int x, size_t below) const
    {
        // Walks from index below - 1 down to 0, so the newest shown window covering the position
        // wins; below = 0 skips the loop and gives the bare screen.
        for (size_t i = below; i-- > 0;)
            if (windows[i].shown && windows[i].covers(y, x))
                return windows[i].at(y - windows[i].row, x - windows[i].col);
        return on_screen(y, x) ? beneath_[y * cols + x] : off_screen_cell;
    }

    // A shown window's cells off the screen that no newer shown window covers
    // have nowhere to live: they are lost.
    void lose_cells_off_screen()
    {
        for (size_t k = 0; k < windows.size(); k++)
            lose_cells_off_screen(k);
    }

    void lose_cells_off_screen(size_t k)
    {
        ModelWindow &w = windows[k];
        // A hidden window is skipped by the loop condition and keeps all its cells.
        for (int r = 0; w.shown && r < w.height; r++)
            for (int c = 0; c < w.width; c++)
                if (!on_screen(w.row + r, w.col + c) && !covered_above(w.row + r, w.col + c, k))
                    w.at(r, c) = off_screen_cell;
    }

    std::vector<uint16_t> screen() const
    {
        std::vector<uint16_t> cells(rows * cols);
        for (int y = 0; y < rows; y++)
            for (int x = 0; x < cols; x++)
                cells[y * cols + x] = composed(y, x, windows.size());
        return cells;
    }

private:
    // Only windows newer than k count, since only they stack above window k.
    bool covered_above(int y, int x, size_t k) const
    {
        for (size_t i = k + 1; i < windows.size(); i++)
            if (windows[i].shown && windows[i].covers(y, x))
                return true;
        return false;
    }

    // Never changed after construction: what lies beneath each window is always derived from it
    // and the windows' own cells.
    std::vector<uint16_t> beneath_;
};

// ---- The model's view of each operation ---------------------------------------

void model_frame(ModelWindow &w, const BORDER &b, int att, const WN_TITLE *title, int ttl_att)
{
    // Corners first, then the sides on rows 1 to bottom - 1 and the top and bottom edges on
    // columns 1 to right - 1.
    int bottom = w.height - 1, right = w.width - 1;
    w.at(0, 0) = cell(att, b.top_left);
    w.at(0, right) = cell(att, b.top_right);
    for (int r = 1; r < bottom; r++)
        w.at(r, 0) = w.at(r, right) = cell(att, b.vertical);
    w.at(bottom, 0) = cell(att, b.bottom_left);
    w.at(bottom, right) = cell(att, b.bottom_right);
    for (int c = 1; c < right; c++)
        w.at(0, c) = w.at(bottom, c) = cell(att, b.horizontal);
    // The title is copied for strlen + 1 cells, so its terminating NUL is written as a cell too;
    // frame picks title->col so that col + length stays at most width - 1.
    if (title)
        for (size_t j = 0; j <= std::strlen(title->text); j++)
            w.at(0, title->col + static_cast<int>(j)) = cell(ttl_att, title->text[j]);
}

void model_blank_row(ModelWindow &w, int row, int from, int to)
{
    // Inclusive at both ends, in the window's current text attribute.
    for (int c = from; c <= to; c++)
        w.at(row, c) = cell(w.txt_att, ' ');
}

void model_scroll(ModelWindow &w, bool up, bool newest)
{
    // The newest shown window taller than three rows scrolls rows 1 to h - 2 across columns m to
    // wd - 2m, the rectangle the BIOS is given; for width 30 and margin 2 that is columns 2 to 26.
    // Every other case moves cells one by one with the column ranges further down.
    int h = w.height, wd = w.width, m = w.margin;
    if (newest && w.shown && h > 3) {
        int left = m, right = wd - 2 * m;
        if (up) {
            // Row r takes row r + 1 for r from 1 to h - 3, then the freed bottom text row is
            // blanked.
            for (int r = 1; r < h - 2; r++)
                for (int c = left; c <= right; c++)
                    w.at(r, c) = w.at(r + 1, c);
            model_blank_row(w, h - 2, left, right);
        } else {
            for (int r = h - 2; r > 1; r--)
                for (int c = left; c <= right; c++)
                    w.at(r, c) = w.at(r - 1, c);
            model_blank_row(w, 1, left, right);
        }
        return;
    }
    // Cell by cell, up moves rows 2 to h - 2 over columns m to wd - m - 2 and blanks columns 1 to
    // wd - 2 of row h - 2; down moves rows h - 3 to 1 over columns 1 to wd - 2 and blanks row 1.
    // With h = 3 no row moves and row 1 is only blanked.
    if (up) {
        for (int r = 2; r <= h - 2; r++)
            for (int c = m; c <= wd - m - 2; c++)
                w.at(r - 1, c) = w.at(r, c);
        model_blank_row(w, h - 2, 1, wd - 2);
    } else {
        for (int r = h - 3; r >= 1; r--)
            for (int c = 1; c <= wd - 2; c++)
                w.at(r + 1, c) = w.at(r, c);
        model_blank_row(w, 1, 1, wd - 2);
    }
}

bool model_in_text_area(const ModelWindow &w, int col)
{
    // Text lines run from 0 to height - 3 and text columns from margin to width - margin - 3; for
    // width 12 and margin 1 that is columns 1 to 8.
    return w.line >= 0 && w.line <= w.height - 3 && col >= w.margin && col <= w.width - w.margin - 3;
}

// lose_cells is called before each scroll, so that text the line wrote off
// the screen is gone before the next line moves up.
void model_print(ModelWindow &w, const std::string &text, bool newest, const std::function<void()> &lose_cells)
{
    for (char ch : text) {
        // A tab always advances at least once, writing a blank only inside the text area, and
        // stops at a multiple of 4 or once margin + csr_col reaches width - margin. For width 12,
        // margin 1 and column 9: nothing is written, the column becomes 10, and 1 + 10 = 11 stops
        // it.
        if (ch == '\t') {
            do {
                if (model_in_text_area(w, w.csr_col))
                    w.at(w.line + 1, w.csr_col + 1) = cell(w.txt_att, ' ');
                w.csr_col++;
            } while (w.csr_col % 4 != 0 && w.margin + w.csr_col < w.width - w.margin);
        } else if (ch == '\n') {
            // A line feed on the last text line scrolls instead of advancing; in every case the
            // column returns to the margin.
            if (w.line == w.height - 3) {
                lose_cells();
                model_scroll(w, true, newest);
            }
            else
                w.line++;
            w.csr_col = w.margin;
        } else {
            // A column before the margin, as a new window's is, is raised to it first, so the
            // first character lands at window column margin + 1.
            if (w.csr_col < w.margin)
                w.csr_col = w.margin;
            // Characters past the right margin are dropped without moving the cursor, until a line
            // feed; for width 10 and margin 1 only columns 2 to 7 take text.
            if (w.csr_col + 1 < w.width - w.margin - 1) {
                w.at(w.line + 1, w.csr_col + 1) = cell(w.txt_att, ch);
                w.csr_col++;
            }
        }
    }
}

// ---- Driving the library and the model together -------------------------------

// Where a window of a fixed layout lies: row, column, height, width.
struct Place {
    int row, col, height, width;
};

// How a sequence makes its windows: at random spots on the screen, at random
// spots that may reach off it, or the windows of a fixed layout, in order.
struct Layout {
    // With places given, the first windows are made at them in order; only when places is empty
    // does off_screen matter, letting random windows reach off the screen.
    bool off_screen = false;
    std::vector<Place> places;
};

class Sequence {
public:
    // Each sequence has its own generator, so a seed alone replays its operations.
    Sequence(uint32_t seed, std::vector<uint16_t> beneath, Layout layout = {})
        : random_(seed), model_(std::move(beneath)), layout_(std::move(layout))
    {
    }

    // One random operation on the library and the model; what it was.
    std::string step()
    {
        std::string done = any_step();
        // Run after every operation, so that cells a change leaves off the screen and uncovered,
        // for example by hiding a newer window, are gone before the comparison.
        model_.lose_cells_off_screen();
        return done;
    }

private:
    std::string any_step()
    {
        // Windows are made until there is at least one and every place of the layout is used, so
        // any_window is never asked to pick from an empty list.
        if (model_.windows.empty() || model_.windows.size() < layout_.places.size())
            return make();
        // Out of ten: show two, print two, and one each for make-or-show, hide, write, clear,
        // frame and scroll; fixed layouts never make more windows, so case 0 shows there.
        switch (pick(0, 9)) {
        case 0:
            return layout_.places.empty() && model_.windows.size() < max_windows ? make() : show();
        case 1:
        case 2:
            return show();
        case 3:
            return hide();
        case 4:
            return write();
        case 5:
            return clear();
        case 6:
            return frame();
        case 7:
        case 8:
            return print();
        default:
            return scroll();
        }
    }

public:
    // The first difference between the library and the model, or "".
    std::string mismatch() const
    {
        // The whole screen is compared first; then a hidden window's save buffer must hold its own
        // cells, while a shown window must read back its own cells through wn_getch and hold in
        // its save buffer what lies beneath it.
        std::vector<uint16_t> expected = model_.screen();
        std::vector<uint16_t> actual = pc::test::screen_cells();
        for (int i = 0; i < rows * cols; i++)
            if (expected[i] != actual[i])
                return describe("screen", i / cols, i % cols, expected[i], actual[i]);
        for (size_t k = 0; k < model_.windows.size(); k++) {
            const ModelWindow &w = model_.windows[k];
            for (int r = 0; r < w.height; r++) {
                for (int c = 0; c < w.width; c++) {
                    std::string where = "window " + std::to_string(k);
                    if (!w.shown && w.real->save[r * w.width + c] != w.at(r, c))
                        return describe(where + " hidden", r, c, w.at(r, c), w.real->save[r * w.width + c]);
                    if (!w.shown)
                        continue;
                    uint16_t got = wn_getch(w.real, static_cast<int16_t>(r), static_cast<int16_t>(c));
                    if (got != w.at(r, c))
                        return describe(where + " read", r, c, w.at(r, c), got);
                    // What lies beneath window k is the composition of the screen and the shown
                    // windows older than k only.
                    uint16_t beneath = model_.composed(w.row + r, w.col + c, k);
                    if (w.real->save[r * w.width + c] != beneath)
                        return describe(where + " beneath", r, c, beneath, w.real->save[r * w.width + c]);
                }
            }
        }
        return "";
    }

private:
    static std::string describe(const std::string &where, int r, int c, uint16_t expected, uint16_t actual)
    {
        std::ostringstream out;
        // Row and column print in decimal; std::hex is set after them, so both cell values print
        // in hexadecimal.
        out << where << " at " << r << "," << c << ": expected " << std::hex << expected << ", got " << actual;
        return out.str();
    }

    // Inclusive at both ends.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    ModelWindow &any_window() { return model_.windows[pick(0, static_cast<int>(model_.windows.size()) - 1)]; }

    // Compares addresses, so w must be an element of model_.windows.
    bool is_newest(const ModelWindow &w) const { return &w == &model_.windows.back(); }

    std::string make()
    {
        ModelWindow w;
        if (model_.windows.size() < layout_.places.size()) {
            const Place &place = layout_.places[model_.windows.size()];
            w.row = place.row, w.col = place.col, w.height = place.height, w.width = place.width;
        } else {
            // Heights 3 to 12 and widths 3 to 30; on-screen placement keeps the whole window
            // inside, while off-screen placement leaves as little as one row or column on it, for
            // example rows -4 to 24 for a height of 5.
            w.height = pick(3, 12);
            w.width = pick(3, 30);
            w.row = layout_.off_screen ? pick(1 - w.height, rows - 1) : pick(0, rows - w.height);
            w.col = layout_.off_screen ? pick(1 - w.width, cols - 1) : pick(0, cols - w.width);
        }
        w.real = wn_make(static_cast<int16_t>(w.row), static_cast<int16_t>(w.col), static_cast<int16_t>(w.height),
                         static_cast<int16_t>(w.width));
        // A new window is hidden and expected to hold blanks in attribute 0x0F inside a
        // single-line frame in the same attribute.
        w.own.assign(static_cast<size_t>(w.height * w.width), cell(0x0F, ' '));
        model_frame(w, bdr_ln, 0x0F, nullptr, 0);
        // A margin of 2 is given to only half the windows at least 7 wide.
        if (w.width >= 7 && pick(0, 1)) {
            w.margin = 2;
            wn_margin(w.real, 2);
        }
        w.csr_col = w.margin - 1;
        // push_back can move the elements, so references to windows are taken afresh in each step.
        model_.windows.push_back(std::move(w));
        return "make";
    }

    std::string show()
    {
        // The window picked may already be shown; show and hide change nothing in the model beyond
        // the flag.
        ModelWindow &w = any_window();
        wn_dsply(w.real);
        w.shown = true;
        return "show";
    }

    std::string hide()
    {
        ModelWindow &w = any_window();
        wn_hide(w.real);
        w.shown = false;
        return "hide";
    }

    std::string write()
    {
        ModelWindow &w = any_window();
        int r = pick(0, w.height - 1), c = pick(0, w.width - 1);
        // Any 16-bit value at any cell, frame included: the high byte goes as the attribute and
        // the low byte as the character.
        uint16_t value = static_cast<uint16_t>(pick(0, 0xFFFF));
        wn_char(w.real, static_cast<int16_t>(r), static_cast<int16_t>(c), value >> 8, value & 0xFF);
        w.at(r, c) = value;
        return "write";
    }

    std::string clear()
    {
        ModelWindow &w = any_window();
        w.txt_att = pick(0, 0xFF);
        wn_wnclr(w.real, static_cast<int16_t>(w.txt_att));
        wn_clear(w.real);
        // The model expects the whole window, frame included, to become blanks in the new text
        // attribute.
        std::fill(w.own.begin(), w.own.end(), cell(w.txt_att, ' '));
        return "clear";
    }

    std::string frame()
    {
        ModelWindow &w = any_window();
        BORDER *set = border_sets[pick(0, 6)];
        int att = pick(0, 0xFF);
        wn_bclr(w.real, static_cast<int16_t>(att));
        // The title is cleared first so that a title from an earlier frame is never drawn again.
        w.real->title = nullptr;
        if (pick(0, 1)) {
            // Deques keep their elements in place as more are added, so the title and text
            // pointers the window holds stay valid for the whole sequence.
            WN_TITLE &title = titles_.emplace_back();
            // The text is 0 to width - 2 characters, and its column leaves room for the text and
            // its NUL inside the width.
            std::string &text = title_texts_.emplace_back(static_cast<size_t>(pick(0, w.width - 2)), 'T');
            title.text = text.c_str();
            title.col = static_cast<int16_t>(pick(0, w.width - 1 - static_cast<int>(text.size())));
            w.real->title = &title;
            w.real->clr->ttl_att = static_cast<int16_t>(pick(0, 0xFF));
        }
        wn_mkbdr(w.real, set);
        model_frame(w, *set, att, w.real->title, w.real->clr->ttl_att);
        return "frame";
    }

    // The BIOS scrolls the screen's rectangle, which for a window off the
    // screen is not the window's: callers keep such windows off that way.
    bool scrolls_off_screen(const ModelWindow &w) const
    {
        // This is the BIOS scroll case of model_scroll for a window not wholly on the screen;
        // print and scroll do a write instead.
        return is_newest(w) && w.shown && w.height > 3 && !w.on_screen();
    }

    std::string print()
    {
        ModelWindow &w = any_window();
        if (scrolls_off_screen(w))
            return write();
        if (pick(0, 1)) {
            // Half the time the cursor is first set to a random text line and a column from 0 to
            // width - 2.
            w.line = pick(0, w.height - 3);
            w.csr_col = pick(0, w.width - 2);
            wn_csr(w.real, static_cast<int16_t>(w.line), static_cast<int16_t>(w.csr_col));
        }
        std::string text;
        // sizeof counts the NUL, so indices 0 to sizeof - 2 give letters, digits, tab and line
        // feed but never the NUL.
        static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789\t\n";
        for (int n = pick(1, 40); n > 0; n--)
            text += alphabet[pick(0, sizeof alphabet - 2)];
        wn_printf(w.real, "%s", text.c_str());
        size_t k = static_cast<size_t>(&w - model_.windows.data());
        // The window's index is passed so that a scroll drops lost cells of this window only, as
        // it stands at that moment.
        model_print(w, text, is_newest(w), [this, k] { model_.lose_cells_off_screen(k); });
        return "print";
    }

    std::string scroll()
    {
        ModelWindow &w = any_window();
        if (scrolls_off_screen(w))
            return write();
        bool up = pick(0, 1);
        // 200 asks for an upward scroll and 0 for a downward one.
        wn_scroll(w.real, up ? 200 : 0);
        model_scroll(w, up, is_newest(w));
        return up ? "scroll up" : "scroll down";
    }

    std::mt19937 random_;
    Model model_;
    std::deque<WN_TITLE> titles_;
    std::deque<std::string> title_texts_;
    Layout layout_;
};

uint32_t setting(const char *name, uint32_t fallback)
{
    const char *value = std::getenv(name);
    // Unset or empty gives the fallback; any other text is read as decimal, so a value that is not
    // a number reads as 0.
    return value && *value ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

std::vector<uint16_t> random_screen(std::mt19937 &random)
{
    std::vector<uint16_t> cells(rows * cols);
    // Each cell takes the low 16 bits of one draw.
    for (uint16_t &c : cells)
        c = static_cast<uint16_t>(random());
    return cells;
}

// Runs the given number of random sequences; the first mismatch, or "".
std::string run_sequences(uint32_t seed, uint32_t sequences, const Layout &layout)
{
    // One generator gives every sequence its screen and its own seed, so the whole run follows
    // from the one seed.
    std::mt19937 seeds(seed);
    int mismatches = 0;
    std::string first;
    // The run stops after the first mismatch, so mismatches is only ever 0 or 1.
    for (uint32_t n = 0; n < sequences && mismatches == 0; n++) {
        // The simulated PC and the library both start fresh before the screen is filled, so
        // nothing from an earlier sequence remains.
        pc::test::reset();
        kstest::reset_library();
        std::vector<uint16_t> beneath = random_screen(seeds);
        for (int i = 0; i < rows * cols; i++)
            pc::test::set_cell(i / cols, i % cols, beneath[i]);
        Sequence sequence(seeds(), beneath, layout);
        std::string history;
        for (int step = 0; step < steps_per_sequence; step++) {
            // The history of operations so far goes into the failure message, for replaying with
            // the same seed.
            history += sequence.step() + " ";
            std::string difference = sequence.mismatch();
            if (!difference.empty()) {
                mismatches++;
                first = "sequence " + std::to_string(n) + " step " + std::to_string(step) + " (" + history +
                        "): " + difference;
                break;
            }
        }
    }
    // Left reset so that later tests start without these windows.
    kstest::reset_library();
    return first;
}

TEST(OverlapModel, RandomSequencesKeepEveryCellWhereItBelongs)
{
    uint32_t seed = setting("KS_MODEL_SEED", 20261212);
    EXPECT_EQ(run_sequences(seed, setting("KS_MODEL_SEQUENCES", 2000), {}), "") << "seed " << seed;
}

TEST(OverlapModel, WindowsReachingOffTheScreenLoseOnlyTheCellsThatShowThere)
{
    uint32_t seed = setting("KS_MODEL_SEED", 20261212);
    // Random windows that may reach off the screen, with no fixed places.
    EXPECT_EQ(run_sequences(seed, setting("KS_MODEL_SEQUENCES", 2000), {true, {}}), "") << "seed " << seed;
}

// Layouts that put the edges of the window calls' runs where random windows
// seldom do; random operations on them, with every window shown and hidden
// in turn, so that a newer window is sometimes hidden over an older one.
struct LayoutCase {
    const char *name;
    Layout layout;
};

// Each place is row, column, height and width; a later entry is a newer window and stacks above
// the earlier ones.
const LayoutCase layout_cases[] = {
    {"RowsEndWhereNewerWindowsBegin", {false, {{5, 0, 8, 80}, {3, 30, 5, 10}, {4, 50, 6, 12}, {9, 77, 4, 3}}}},
    {"EarlierNewerWindowInsideALaterOnesSpan", {false, {{5, 0, 8, 80}, {6, 30, 4, 10}, {4, 10, 10, 40}}}},
    {"WindowsSideBySideAndOneAcrossBoth", {false, {{0, 0, 12, 40}, {0, 40, 12, 40}, {6, 20, 10, 40}}}},
    {"WindowsOffEveryEdgeAndCoveredOffTheScreen",
     {false, {{-3, -5, 10, 30}, {20, 60, 10, 30}, {-2, 70, 8, 20}, {22, -4, 6, 16}, {-4, -6, 8, 12}, {23, 65, 5, 8}}}},
    {"FullScreenWindowsBelowSmallOnes", {false, {{0, 0, 25, 80}, {0, 0, 25, 80}, {10, 0, 4, 80}, {0, 40, 25, 3}}}},
    {"WindowsFarBelowTheScreenAcrossRow50", {false, {{44, 0, 12, 40}, {46, 20, 8, 40}, {20, 10, 40, 30}, {49, 5, 3, 50}}}},
};

TEST(OverlapModel, FixedLayoutsAtTheEdgesOfRowRuns)
{
    uint32_t seed = setting("KS_MODEL_SEED", 20261212);
    // Every layout runs 100 sequences from the same seed.
    for (const LayoutCase &c : layout_cases)
        EXPECT_EQ(run_sequences(seed, 100, c.layout), "") << c.name << ", seed " << seed;
}

} // namespace
