// The window list, frames and titles, cell access under overlap, showing and
// hiding, colours, clearing and margins.
#include "fixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using kstest::cell;
using kstest::saved;

// Adds nothing to LibraryTest. Each test below starts with an empty window list, as the first
// window made becoming both head and tail shows.
class Windows : public kstest::LibraryTest {};

// ---- The window list ------------------------------------------------------

TEST_F(Windows, ListKeepsCreationOrderOldestFirst)
{
    // With the list empty, the first window is both head and tail and has no neighbours.
    WINDOW *first = wn_make(0, 0, 3, 3);
    EXPECT_EQ(listhead, first);
    EXPECT_EQ(listtail, first);
    EXPECT_EQ(first->next, nullptr);
    EXPECT_EQ(first->prev, nullptr);

    // A later window is appended at the tail. The head stays the oldest window, and the two are
    // linked both ways.
    WINDOW *second = wn_make(5, 5, 3, 3);
    EXPECT_EQ(listhead, first);
    EXPECT_EQ(listtail, second);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->prev, first);
    EXPECT_EQ(second->next, nullptr);
}

TEST_F(Windows, CheckAcceptsListedWindowsAndTurnsNullIntoTheNewest)
{
    // With no windows listed, a null pointer cannot be replaced. The check returns 0 and leaves
    // the pointer null.
    WINDOW *none = nullptr;
    EXPECT_EQ(wn_check(&none), 0);
    EXPECT_EQ(none, nullptr);

    WINDOW *a = wn_make(0, 0, 3, 3);
    WINDOW *b = wn_make(0, 0, 3, 3);
    WINDOW *null_window = nullptr;
    // Once windows exist, null is rewritten to listtail, the newest window, and the check returns
    // 1.
    EXPECT_EQ(wn_check(&null_window), 1);
    EXPECT_EQ(null_window, b);
    // A listed window is accepted and its pointer is left unchanged. `a` was made first, so it
    // equals listhead.
    EXPECT_EQ(wn_check(&a), 1);
    EXPECT_EQ(a, listhead);

    // A zeroed WINDOW that is not in the list is refused. Being in the list decides, not the
    // record's contents, and the pointer is not rewritten.
    WINDOW stranger{};
    WINDOW *unlisted = &stranger;
    EXPECT_EQ(wn_check(&unlisted), 0);
    EXPECT_EQ(unlisted, &stranger);
}

TEST_F(Windows, NewWindowIsHiddenFramedInItsSaveBufferWithDefaults)
{
    // The dump taken before wn_make shows that making a window only fills its save buffer.
    std::string before = pc::test::dump();
    WINDOW *wn = wn_make(2, 3, 4, 6);
    EXPECT_EQ(pc::test::dump(), before) << "making a window draws nothing on the screen";

    EXPECT_EQ(wn->shown, 0);
    EXPECT_EQ(wn->row, 2);
    EXPECT_EQ(wn->col, 3);
    EXPECT_EQ(wn->height, 4);
    EXPECT_EQ(wn->width, 6);
    EXPECT_EQ(wn->margin, 1);
    EXPECT_EQ(wn->line, 0);
    EXPECT_EQ(wn->csr->row, 0);
    EXPECT_EQ(wn->csr->col, 0);
    EXPECT_EQ(wn->title, nullptr);
    // By default a window uses the bdr_ln border set, and all five attributes are 0x0F.
    EXPECT_EQ(wn->bdr, &bdr_ln);
    for (int16_t att : {wn->clr->bdr_att, wn->clr->ttl_att, wn->clr->aux_att, wn->clr->txt_att, wn->clr->old_att})
        EXPECT_EQ(att, 0x0F);

    // The save buffer is row-major, height by width cells, and already holds the frame in
    // attribute 0x0F. The four corners each have their own code, the top and bottom edges share
    // one, and the sides share another.
    EXPECT_EQ(saved(wn, 0, 0), cell(0x0F, 0xDA));
    EXPECT_EQ(saved(wn, 0, 5), cell(0x0F, 0xBF));
    EXPECT_EQ(saved(wn, 3, 0), cell(0x0F, 0xC0));
    EXPECT_EQ(saved(wn, 3, 5), cell(0x0F, 0xD9));
    for (int c = 1; c <= 4; c++) {
        EXPECT_EQ(saved(wn, 0, c), cell(0x0F, 0xC4));
        EXPECT_EQ(saved(wn, 3, c), cell(0x0F, 0xC4));
    }
    for (int r = 1; r <= 2; r++) {
        EXPECT_EQ(saved(wn, r, 0), cell(0x0F, 0xB3));
        EXPECT_EQ(saved(wn, r, 5), cell(0x0F, 0xB3));
    }
}

// ---- Frames and titles ----------------------------------------------------

// A border set whose characters tell the frame's pieces apart.
BORDER marked = {'1', '2', '3', '4', '-', '|', 0, 0};

// Builds each save-buffer row as a string of character bytes only, dropping the attribute, so
// frames can be compared as text. A zero character stays in the string as '\0'.
std::vector<std::string> saved_rows(const WINDOW *wn)
{
    std::vector<std::string> rows;
    for (int r = 0; r < wn->height; r++) {
        std::string row;
        for (int c = 0; c < wn->width; c++)
            row += static_cast<char>(saved(wn, r, c) & 0xFF);
        rows.push_back(row);
    }
    return rows;
}

// The cases show which piece wins when pieces share a cell. In 1x1 only '4' is left; in 1xN the
// bottom row's '3' and '4' replace the top row; in Nx1 the right column's '2' and '4' replace the
// left.
TEST_F(Windows, FramesOfSmallWindowsFollowTheDrawingOrder)
{
    struct Case {
        int16_t height, width;
        std::vector<std::string> rows;
    } cases[] = {
        {1, 1, {"4"}},
        {1, 2, {"34"}},
        {1, 5, {"3---4"}},
        {2, 1, {"2", "4"}},
        {2, 2, {"12", "34"}},
        {2, 5, {"1---2", "3---4"}},
        {4, 1, {"2", "|", "|", "4"}},
        {4, 2, {"12", "||", "||", "34"}},
        {3, 4, {"1--2", "|  |", "3--4"}},
    };
    for (const Case &c : cases) {
        // Windows from earlier cases stay listed but hidden, so they never touch this window's
        // buffer.
        WINDOW *wn = wn_make(0, 0, c.height, c.width);
        wn_mkbdr(wn, &marked);
        EXPECT_EQ(saved_rows(wn), c.rows) << c.height << "x" << c.width;
    }
}

// Title "AB" at column 3 fills columns 3 and 4 and also writes its zero terminator into column 5,
// all in ttl_att 0x79. Columns 0 and 9 are corners, so only the edge cells around the title are
// checked for 0x0F.
TEST_F(Windows, TitleTakesItsLengthPlusOneCellsInTheTitleAttribute)
{
    WINDOW *wn = wn_make(0, 0, 3, 10);
    wn->clr->ttl_att = 0x79;
    WN_TITLE title{};
    title.col = 3;
    title.text = "AB";
    wn->title = &title;
    wn_mkbdr(wn, &marked);

    EXPECT_EQ(saved(wn, 0, 3), cell(0x79, 'A'));
    EXPECT_EQ(saved(wn, 0, 4), cell(0x79, 'B'));
    EXPECT_EQ(saved(wn, 0, 5), cell(0x79, 0));
    for (int c : {1, 2, 6, 7, 8})
        EXPECT_EQ(saved(wn, 0, c), cell(0x0F, '-')) << "column " << c;
}

// An empty title still writes its terminator at its column. A title at column 0 replaces the
// top-left corner. A leading blank is written like any other character.
TEST_F(Windows, TitlesOverCornersAndEmptyTitles)
{
    struct Case {
        const char *what;
        int16_t col;
        const char *text;
        std::string top_row;
    } cases[] = {
        {"empty title writes one zero cell", 2, "", std::string("1-") + '\0' + "--2"},
        {"title over the corner", 0, "x", std::string("x") + '\0' + "---2"},
        {"leading blank", 1, " T", std::string("1 T") + '\0' + "-2"},
    };
    for (const Case &c : cases) {
        WINDOW *wn = wn_make(0, 0, 2, 6);
        WN_TITLE title{};
        title.col = c.col;
        title.text = c.text;
        wn->title = &title;
        wn_mkbdr(wn, &marked);
        EXPECT_EQ(saved_rows(wn)[0], c.top_row) << c.what;
        // Cleared before the local WN_TITLE goes out of scope, because the window stays in the
        // list after this iteration.
        wn->title = nullptr;
    }
}

// With bdr_sln every frame cell is a blank in the attribute set by wn_bclr. Cell (1,1) is the only
// interior cell, so it is skipped.
TEST_F(Windows, BlankBorderSetDrawsBlanksInTheBorderAttribute)
{
    WINDOW *wn = wn_make(0, 0, 3, 3);
    wn_bclr(wn, 0x4E);
    wn_mkbdr(wn, &bdr_sln);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            if (r != 1 || c != 1) {
                EXPECT_EQ(saved(wn, r, c), cell(0x4E, ' '));
            }
}

// A null window means the newest one. Its frame is redrawn from its bdr, while the older window
// keeps its first frame even though its bdr was changed too. The first call, made with no windows
// at all, must do nothing.
TEST_F(Windows, FrameOfTheNewestWindowWhenGivenNull)
{
    wn_bdr(nullptr); // no window at all: nothing happens
    WINDOW *older = wn_make(0, 0, 3, 3);
    WINDOW *newest = wn_make(0, 0, 3, 3);
    newest->bdr = &marked;
    older->bdr = &marked;
    wn_bdr(nullptr);
    EXPECT_EQ(saved(newest, 0, 0), cell(0x0F, '1'));
    EXPECT_EQ(saved(older, 0, 0), cell(0x0F, 0xDA));
}

// The shown window's new frame reaches the screen at once. The hidden window's frame changes only
// in its buffer, and screen (10,10) keeps its blank.
TEST_F(Windows, ChangingTheBorderOfAShownWindowShowsAtOnce)
{
    WINDOW *shown = wn_make(0, 0, 3, 3);
    WINDOW *hidden = wn_make(10, 10, 3, 3);
    wn_dsply(shown);
    wn_mkbdr(shown, &bdr_dln);
    wn_mkbdr(hidden, &bdr_dln);
    EXPECT_EQ(pc::test::cell(0, 0), cell(0x0F, 0xC9));
    EXPECT_EQ(pc::test::cell(10, 10), cell(0x07, ' '));
    EXPECT_EQ(saved(hidden, 0, 0), cell(0x0F, 0xC9));
}

// ---- Cell access, showing and hiding --------------------------------------

// Two overlapping windows A (older) and B (newer) over a screen of s cells.
// X is screen (5, 8), inside both.
class Overlap : public kstest::LibraryTest {
protected:
    static constexpr uint16_t s = cell(0x07, 's');
    static constexpr uint16_t a = cell(0x1A, 'a');
    static constexpr uint16_t a2 = cell(0x1A, 'A');
    static constexpr uint16_t b = cell(0x2B, 'b');
    // X lies at A's (3,6) and at B's (1,2).
    static constexpr int x_row = 5, x_col = 8;

    void SetUp() override
    {
        LibraryTest::SetUp();
        pc::test::fill_screen(s);
        // B is made after A, so B is above A wherever they overlap, whatever order they are shown
        // in.
        A = wn_make(2, 2, 5, 10);  // rows 2-6, columns 2-11
        B = wn_make(4, 6, 5, 10);  // rows 4-8, columns 6-15
        // Filled while hidden, so these writes land only in the save buffers.
        fill(A, a);
        fill(B, b);
    }

    static void fill(WINDOW *wn, uint16_t value)
    {
        for (int16_t r = 0; r < wn->height; r++)
            for (int16_t c = 0; c < wn->width; c++)
                wn_char(wn, r, c, value >> 8, value & 0xFF);
    }

    // Reads a window's buffer cell at X. For a shown window that cell holds what lies below it;
    // for a hidden window it holds the window's own content.
    static uint16_t at_x(const WINDOW *wn) { return saved(wn, x_row - wn->row, x_col - wn->col); }
    static uint16_t screen_x() { return pc::test::cell(x_row, x_col); }

    WINDOW *A = nullptr;
    WINDOW *B = nullptr;
};

// Showing a window swaps its buffer with the screen. After A is shown, the screen has a and A's
// buffer has s. After B is shown, B's buffer has a.
TEST_F(Overlap, ShownInListOrder)
{
    wn_dsply(A);
    EXPECT_EQ(screen_x(), a);
    EXPECT_EQ(at_x(A), s);
    wn_dsply(B);
    EXPECT_EQ(screen_x(), b);
    EXPECT_EQ(at_x(B), a);

    // A's cell at X lies under B, so the write goes into B's buffer and not to the screen.
    // wn_getch finds it there.
    wn_char(A, x_row - A->row, x_col - A->col, a2 >> 8, a2 & 0xFF);
    EXPECT_EQ(at_x(B), a2);
    EXPECT_EQ(wn_getch(A, x_row - A->row, x_col - A->col), a2);
    EXPECT_EQ(screen_x(), b);

    // Hiding B swaps back: the screen gets a2 from B's buffer, and B's buffer gets b again.
    wn_hide(B);
    EXPECT_EQ(screen_x(), a2);
    EXPECT_EQ(at_x(B), b);
    wn_hide(A);
    EXPECT_EQ(screen_x(), s);
    EXPECT_EQ(at_x(A), a2);
}

// A is shown after B but slips beneath it. At X, A's cell goes into B's buffer and the screen's s
// goes into A's buffer. Where B does not cover A, A goes straight to the screen.
TEST_F(Overlap, ShownOutOfOrderTheOlderStaysBelow)
{
    wn_dsply(B);
    EXPECT_EQ(screen_x(), b);
    EXPECT_EQ(at_x(B), s);
    wn_dsply(A);
    EXPECT_EQ(screen_x(), b);
    EXPECT_EQ(at_x(B), a);
    EXPECT_EQ(at_x(A), s);
    EXPECT_EQ(pc::test::cell(2, 2), a) << "where B does not cover A, A shows at once";
}

// Hiding A first moves A's below-cell s into B's buffer and gives A back its a. In both orders the
// screen ends as it began, and each buffer ends with its own content.
TEST_F(Overlap, HiddenInEitherOrderTheScreenEndsAsItBegan)
{
    std::string before = pc::test::dump();
    for (bool hide_older_first : {true, false}) {
        SCOPED_TRACE(hide_older_first ? "A first" : "B first");
        wn_dsply(B);
        wn_dsply(A);
        if (hide_older_first) {
            wn_hide(A);
            EXPECT_EQ(at_x(B), s);
            EXPECT_EQ(at_x(A), a);
            EXPECT_EQ(screen_x(), b);
            wn_hide(B);
        } else {
            wn_hide(B);
            EXPECT_EQ(screen_x(), a);
            wn_hide(A);
        }
        EXPECT_EQ(pc::test::dump(), before);
        EXPECT_EQ(at_x(A), a);
        EXPECT_EQ(at_x(B), b);
    }
}

// A repeated show must not swap again, which would put the old screen back. Fifty cells are A's
// whole 5x10 buffer. was_hidden stays 0 after hiding a window that was never shown and becomes 1
// after a real hide.
TEST_F(Overlap, ShowingAShownWindowOrHidingAHiddenOneChangesNothing)
{
    wn_hide(A);
    EXPECT_EQ(A->was_hidden, 0);
    wn_dsply(A);
    std::string shown = pc::test::dump();
    std::vector<uint16_t> save(A->save, A->save + 50);
    wn_dsply(A);
    EXPECT_EQ(pc::test::dump(), shown);
    EXPECT_EQ(std::vector<uint16_t>(A->save, A->save + 50), save);
    wn_hide(A);
    EXPECT_EQ(A->was_hidden, 1);
    EXPECT_EQ(A->shown, 0);
}

// A hidden newer window is skipped. Writes to B stay in its buffer, and A's cell at X goes to the
// screen. Showing B then puts 'z' at B's top-left, screen (4,6).
TEST_F(Overlap, HiddenWindowsCoverNothingAndTakeWritesInTheirBuffer)
{
    wn_dsply(A);
    std::string screen = pc::test::dump();
    wn_char(B, 0, 0, 0x70, 'z');
    EXPECT_EQ(pc::test::dump(), screen) << "writing to a hidden window leaves the screen alone";

    // B is newer but hidden: A's cell at X goes to the screen.
    wn_char(A, x_row - A->row, x_col - A->col, a2 >> 8, a2 & 0xFF);
    EXPECT_EQ(screen_x(), a2);

    wn_dsply(B);
    EXPECT_EQ(pc::test::cell(4, 6), cell(0x70, 'z'));
}

// No cell of the newest shown window lies under another window, so wn_addr gives null for each of
// them.
TEST_F(Overlap, TheNewestShownWindowIsNeverCovered)
{
    wn_dsply(A);
    wn_dsply(B);
    for (int16_t r = 0; r < B->height; r++)
        for (int16_t c = 0; c < B->width; c++)
            EXPECT_EQ(wn_addr(B, r, c), nullptr);
}

// Programs reuse a window by moving it while it is hidden, as showcase does
// with its pages: shown again, it lies only at its new place, still below
// the newer window.
TEST_F(Overlap, AWindowMovedWhileHiddenLiesOnlyAtItsNewPlace)
{
    // Moved to rows 7-11, columns 10-19. Screen (8,12) lies in both A and B (rows 4-8, columns
    // 6-15), while (9,12) lies only in A.
    wn_dsply(A);
    wn_dsply(B);
    wn_hide(A);
    A->row = 7; // rows 7-11, columns 10-19: under B on rows 7 and 8
    A->col = 10;
    wn_dsply(A);

    // (2,2) was covered only by A before the move, so it gets back the s that A held.
    EXPECT_EQ(pc::test::cell(2, 2), s) << "A's old place is given back";
    EXPECT_EQ(screen_x(), b) << "B was never below A";
    EXPECT_EQ(pc::test::cell(8, 12), b);
    EXPECT_EQ(saved(B, 8 - B->row, 12 - B->col), a) << "A's cell under B is in B's buffer";
    EXPECT_EQ(pc::test::cell(9, 12), a);

    // A's (1,2) is screen (8,12), under B, so the write lands in B's buffer.
    wn_char(A, 8 - A->row, 12 - A->col, a2 >> 8, a2 & 0xFF);
    EXPECT_EQ(saved(B, 8 - B->row, 12 - B->col), a2);
    wn_hide(B);
    // A no longer covers X, so once B is hidden X shows the original s.
    EXPECT_EQ(pc::test::cell(8, 12), a2);
    EXPECT_EQ(screen_x(), s);
}

// Moving or resizing a shown window by its fields is outside what showing
// and hiding can keep right, but once hidden the window covers nothing,
// wherever it was.
TEST_F(Windows, AWindowChangedByItsFieldsWhileShownCoversNothingOnceHidden)
{
    struct Change {
        const char *name;
        void (*apply)(WINDOW *wn);
    };
    const Change changes[] = {
        {"moved", [](WINDOW *wn) { wn->row = 15, wn->col = 40; }},
        {"moved down one row", [](WINDOW *wn) { wn->row = 3; }},
        {"made shorter", [](WINDOW *wn) { wn->height = 2; }},
        {"made narrower", [](WINDOW *wn) { wn->width = 3; }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        // Screen and library are reset for each case, so earlier cases leave nothing behind.
        pc::test::reset();
        kstest::reset_library();
        // `below` sits at (0,0), so its cell (5,8) is screen (5,8). `newest` sits far from the
        // others.
        WINDOW *below = wn_make(0, 0, 12, 20);
        WINDOW *changed = wn_make(2, 2, 5, 10); // rows 2-6, columns 2-11
        WINDOW *newest = wn_make(20, 60, 3, 10);
        for (WINDOW *wn : {below, changed, newest})
            wn_dsply(wn);
        change.apply(changed);
        wn_hide(changed);

        // Screen (5, 8) lay under the window before it was changed.
        wn_char(below, 5, 8, 0x70, 'z');
        EXPECT_EQ(pc::test::cell(5, 8), cell(0x70, 'z'));
        EXPECT_EQ(wn_getch(below, 5, 8), cell(0x70, 'z'));
    }
}

// More shown windows over the same rows than the library keeps track of for
// a row: every cell still lives where it belongs, before and after enough of
// them are hidden again. Window i covers rows 5-7, columns i to i + 19, and
// holds cells of its own attribute.
TEST_F(Windows, ManyShownWindowsOverTheSameRows)
{
    // Window i spans columns i to i+19, so up to twenty windows overlap on a column. Their
    // attributes, 0x10 to 0x37, are distinct, so any cell landing in the wrong window shows up.
    constexpr uint16_t beneath = cell(0x07, '.');
    constexpr int count = 40, top = 5, height = 3, width = 20;
    pc::test::fill_screen(beneath);
    std::vector<WINDOW *> windows;
    for (int i = 0; i < count; i++)
        windows.push_back(wn_make(top, static_cast<int16_t>(i), height, width));
    auto own = [](int i, char ch) { return cell(0x10 + i, ch); };
    auto write_all = [&](int i, char ch) {
        for (int16_t r = 0; r < height; r++)
            for (int16_t c = 0; c < width; c++)
                wn_char(windows[i], r, c, own(i, ch) >> 8, ch);
    };
    // The screen with the shown windows of `shown`, each showing ch.
    auto expect_screen = [&](const std::vector<bool> &shown, char ch, const char *when) {
        // The window with the highest index covering a cell wins, because it was made latest,
        // whatever order the windows were shown in. The rows just above and below the band are
        // checked to stay untouched.
        for (int y = top - 1; y <= top + height; y++)
            for (int x = 0; x < 80; x++) {
                uint16_t expected = beneath;
                for (int i = 0; i < count; i++)
                    if (shown[i] && y >= top && y < top + height && x >= i && x < i + width)
                        expected = own(i, ch);
                ASSERT_EQ(pc::test::cell(y, x), expected) << when << ", screen " << y << "," << x;
            }
    };
    std::vector<bool> shown(count, false);
    for (int i = 0; i < count; i++)
        write_all(i, 'a');
    // Odd windows are shown first, then even ones, so showing runs out of list order.
    for (int odd_first : {1, 0})
        for (int i = odd_first; i < count; i += 2) {
            wn_dsply(windows[i]);
            shown[i] = true;
        }
    expect_screen(shown, 'a', "all shown, the odd ones first");

    // Writing to every shown window must route each cell either to the screen or into the buffer
    // of the window above it.
    for (int i = 0; i < count; i++)
        write_all(i, 'b');
    expect_screen(shown, 'b', "all written again");
    // wn_getch reads each window's own cell wherever that cell currently lives.
    for (int i = 0; i < count; i++)
        for (int16_t c = 0; c < width; c++)
            ASSERT_EQ(wn_getch(windows[i], 1, c), own(i, 'b')) << "window " << i << ", column " << c;

    // Even windows are hidden from the newest down.
    for (int i = count - 2; i >= 0; i -= 2) {
        wn_hide(windows[i]);
        shown[i] = false;
    }
    expect_screen(shown, 'b', "the even ones hidden");
    for (int i = 1; i < count; i += 2)
        write_all(i, 'c');
    expect_screen(shown, 'c', "the odd ones written again");

    for (int i = 1; i < count; i += 2)
        wn_hide(windows[i]);
    // With nothing shown, ch does not matter: every checked cell expects `beneath`.
    expect_screen(std::vector<bool>(count, false), ' ', "all hidden");
    // (2,19) is each window's bottom-right cell. It holds 'c' for odd windows and 'b' for even
    // ones, their last writes.
    for (int i = 0; i < count; i++)
        ASSERT_EQ(saved(windows[i], 2, 19), own(i, i % 2 ? 'c' : 'b')) << "window " << i;
}

// A program may take its newest windows out of the list again and give them
// back to the heap, as the window benchmarks do; shown ones too, as the
// tests' own fixture does. The windows left lie only under windows still
// listed, whether or not a window has been made since.
TEST_F(Windows, WindowsTakenOutOfTheListByTheProgramLeaveNothingBehind)
{
    for (bool make_another : {false, true}) {
        SCOPED_TRACE(make_another ? "a window made afterwards" : "nothing made afterwards");
        pc::test::reset();
        kstest::reset_library();
        WINDOW *kept = wn_make(5, 0, 3, 80);
        WINDOW *hidden = wn_make(20, 0, 3, 10);
        // taken[0] covers the same rows 5-7 as `kept`, across the full width.
        WINDOW *taken[] = {wn_make(5, 0, 3, 80), wn_make(15, 0, 3, 10)};
        wn_dsply(kept);
        wn_dsply(taken[0]);
        wn_dsply(taken[1]);

        // Cutting the list after `hidden` drops the two newest windows. They are then freed while
        // still shown, without being hidden first.
        listtail = hidden;
        hidden->next = nullptr;
        for (WINDOW *wn : taken) {
            std::free(wn->save);
            std::free(wn->csr);
            std::free(wn->clr);
            std::free(wn);
        }
        if (make_another)
            wn_make(15, 0, 3, 10);

        // kept's cell (1,5) is screen (6,5), which taken[0] covered. The write must still reach
        // the screen.
        wn_char(kept, 1, 5, 0x70, 'z');
        EXPECT_EQ(pc::test::cell(6, 5), cell(0x70, 'z'));
        EXPECT_EQ(wn_getch(kept, 1, 5), cell(0x70, 'z'));
    }
}

// In mode 7 with _v_start 0xB000, the frame's top-left cell at (1,2) lands at offset 2*(1*80+2) =
// 164 of segment 0xB000. The same word in 0xB800 stays 0.
TEST_F(Windows, MonochromeBufferUsesTheSameOffsetsAtB000)
{
    pc::test::reset({.video_mode = 7});
    _v_start = 0xB000;
    WINDOW *wn = wn_make(1, 2, 3, 4);
    wn_dsply(wn);
    EXPECT_EQ(peek(0xB000, 2 * (1 * 80 + 2)), cell(0x0F, 0xDA));
    EXPECT_EQ(pc::test::cell(1, 2), cell(0x0F, 0xDA));
    EXPECT_EQ(peek(0xB800, 2 * (1 * 80 + 2)), 0) << "the colour buffer is not touched";
}

// ---- Positions outside the window or the screen ----------------------------

std::vector<uint16_t> video_segment_words()
{
    // Reads all 32768 words of segment 0xB800 so that writes outside the 80x25 area are caught.
    std::vector<uint16_t> words;
    for (uint32_t offset = 0; offset < 0x10000; offset += 2)
        words.push_back(peek(0xB800, static_cast<uint16_t>(offset)));
    return words;
}

// For a 3x4 window, rows past the last, negative positions and far-off positions are dropped, and
// wn_getch reads them as 0x0720. The buffer's 12 cells must stay as they were.
TEST_F(Windows, PositionsOutsideTheSaveBufferAreDroppedAndReadBlank)
{
    WINDOW *wn = wn_make(0, 0, 3, 4);
    std::vector<uint16_t> save(wn->save, wn->save + 12);
    for (auto [r, c] : {std::pair{3, 0}, {-1, 0}, {0, -1}, {100, 100}}) {
        wn_char(wn, static_cast<int16_t>(r), static_cast<int16_t>(c), 0x70, 'X');
        EXPECT_EQ(wn_getch(wn, static_cast<int16_t>(r), static_cast<int16_t>(c)), 0x0720) << r << "," << c;
    }
    EXPECT_EQ(std::vector<uint16_t>(wn->save, wn->save + 12), save);
    // Past the right edge of a row is the next row of the buffer.
    wn_char(wn, 0, 4, 0x70, 'Y');
    EXPECT_EQ(saved(wn, 1, 0), cell(0x70, 'Y'));
}

TEST_F(Windows, AWindowPartlyOffTheScreenWritesOnlyOnTheScreen)
{
    // Only rows 22-24 and columns 75-79 of this window are on the 25x80 screen.
    WINDOW *wn = wn_make(22, 75, 6, 10); // rows 22-27, columns 75-84
    std::vector<uint16_t> before = video_segment_words();
    // Show, clear and hide together must leave the whole segment exactly as before.
    wn_dsply(wn);
    wn_clear(wn);
    wn_hide(wn);
    EXPECT_EQ(video_segment_words(), before);

    // Once shown again, only the on-screen corner changes. Cells past column 79 do not wrap into
    // the next row, and nothing past word 2000 changes.
    wn_dsply(wn);
    std::vector<uint16_t> shown = video_segment_words();
    for (int r = 0; r < 25; r++)
        for (int c = 0; c < 80; c++)
            if (!(r >= 22 && c >= 75)) {
                EXPECT_EQ(shown[r * 80 + c], before[r * 80 + c]) << r << "," << c;
            }
    for (size_t i = 25 * 80; i < shown.size(); i++)
        ASSERT_EQ(shown[i], before[i]) << "word " << i << " beyond the screen";
}

TEST_F(Windows, LargeSaveBufferIsSizedWithoutWrapping)
{
    // 2 x 200 x 200 bytes do not fit in 16 bits.
    WINDOW *wn = wn_make(0, 0, 200, 200);
    ASSERT_NE(wn, nullptr);
    wn_char(wn, 199, 199, 0x70, 'z');
    EXPECT_EQ(wn_getch(wn, 199, 199), cell(0x70, 'z'));
    EXPECT_EQ(saved(wn, 199, 0), cell(0x0F, 0xC0));
}

// ---- Colours, clearing and margins -----------------------------------------

TEST_F(Windows, ClearingWipesFrameAndTitleUntilTheFrameIsDrawnAgain)
{
    WINDOW *wn = wn_make(0, 0, 3, 5);
    wn_wnclr(wn, 0x4F);
    // Clearing fills all 15 cells, frame included, with blanks in the text attribute. wn_bdr then
    // redraws only the frame, in bdr_att 0x0F.
    wn_clear(wn);
    for (int i = 0; i < 15; i++)
        EXPECT_EQ(wn->save[i], cell(0x4F, ' '));
    wn_bdr(wn);
    EXPECT_EQ(saved(wn, 0, 0), cell(0x0F, 0xDA));
    EXPECT_EQ(saved(wn, 1, 1), cell(0x4F, ' '));
}

TEST_F(Windows, BorderColourShowsOnlyAtTheNextFrameDrawing)
{
    WINDOW *wn = wn_make(0, 0, 3, 5);
    wn_dsply(wn);
    std::string screen = pc::test::dump();
    // wn_bclr only stores the attribute; the screen stays the same until wn_bdr draws the frame.
    wn_bclr(wn, 0x3E);
    EXPECT_EQ(pc::test::dump(), screen);
    wn_bdr(wn);
    EXPECT_EQ(pc::test::cell(0, 0), cell(0x3E, 0xDA));
}

TEST_F(Windows, TextColourKeepsThePreviousOne)
{
    WINDOW *wn = wn_make(0, 0, 3, 5);
    // Each wn_wnclr moves the current txt_att into old_att before setting the new one.
    wn_wnclr(wn, 0x12);
    wn_wnclr(wn, 0x34);
    EXPECT_EQ(wn->clr->txt_att, 0x34);
    EXPECT_EQ(wn->clr->old_att, 0x12);
}

TEST_F(Windows, MarginSetsTheCursorColumnOneBefore)
{
    WINDOW *wn = wn_make(0, 0, 5, 20);
    // Margin 3 puts the cursor at column 2 of row 0. The next wn_pchar lands at buffer row 1,
    // column 4.
    wn_margin(wn, 3);
    EXPECT_EQ(wn->margin, 3);
    EXPECT_EQ(wn->csr->col, 2);
    wn_pchar(wn, 'x');
    EXPECT_EQ(saved(wn, 1, 4), cell(0x0F, 'x'));
}

TEST_F(Windows, ClearActsOnTheNewestWindowWhenGivenNull)
{
    // As with wn_bdr, a null window means the newest one, and with no windows nothing happens.
    wn_clear(nullptr); // no window at all: nothing happens
    WINDOW *older = wn_make(0, 0, 3, 3);
    WINDOW *newest = wn_make(0, 0, 3, 3);
    wn_wnclr(older, 0x11);
    wn_wnclr(newest, 0x22);
    wn_clear(nullptr);
    EXPECT_EQ(saved(newest, 0, 0), cell(0x22, ' '));
    EXPECT_EQ(saved(older, 0, 0), cell(0x0F, 0xDA));
}

TEST_F(Windows, ClearingAHiddenWindowShowsOnlyWhenItIsShown)
{
    WINDOW *wn = wn_make(3, 3, 3, 3);
    std::string screen = pc::test::dump();
    wn_wnclr(wn, 0x5F);
    // Clearing a hidden window changes only its buffer. Showing it puts the 0x5F blank at (4,4),
    // the centre of the interior.
    wn_clear(wn);
    EXPECT_EQ(pc::test::dump(), screen);
    wn_dsply(wn);
    EXPECT_EQ(pc::test::cell(4, 4), cell(0x5F, ' '));
}

} // namespace
