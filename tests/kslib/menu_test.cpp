// Menus: building, drawing, and the loop that runs them.
#include "fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using kstest::cell;

// ---- Actions that record how they were called ----------------------------------

struct ActionCall {
    // Each field is taken at the moment the action runs, so tests can check the pointer and cursor
    // state an action sees.
    MENU *menu;
    int16_t item;
    int16_t pointer_counter;
    int cursor_start;
};

// Shared with the free functions that serve as actions; SetUp clears the calls and puts
// action_result back to 1 for each test.
std::vector<ActionCall> action_calls;
int16_t action_result = 1;

int16_t record(MENU *menu, int16_t item)
{
    action_calls.push_back({menu, item, pc::test::pointer_counter(), pc::test::cursor().start});
    // A nonzero result keeps the loop running; leave returns 0, which ends mnu_proc.
    return action_result;
}

int16_t leave(MENU *menu, int16_t item)
{
    record(menu, item);
    return 0;
}

class Menus : public kstest::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        action_calls.clear();
        action_result = 1;
        // The window sits at screen (4, 2); with this setup an item in column 4 lands on screen
        // column 7.
        wn = wn_make(4, 2, 11, 32);
        wn_wnclr(wn, 0x38);
        wn_clear(wn);
        wn_margin(wn, 2);
        wn_mkbdr(wn, &bdr_dln);
        menu = make_mnu(wn);
    }
    void TearDown() override
    {
        // nested is set only by the nested-loop test. Menus are freed here; the windows go in
        // reset_library.
        for (MENU *m : {menu, nested})
            if (m)
                kstest::free_menu(m);
        LibraryTest::TearDown();
    }

    ITEM *add(int16_t row, const char *text, int16_t key, MENU_FUNC func = record)
    {
        // Every item is in column 4, normal colour 0x31, highlight 0x1B, hot key 0x34, so tests
        // can tell the three apart by attribute.
        return make_item(row, 4, 0x31, 0x1B, text, func, key, 0x34, menu);
    }

    // Three items on rows 3 to 5, the last one leaves the loop.
    void three_items()
    {
        add(3, " First ", 'F');
        add(4, " Second ", 'S');
        add(5, " Quit ", 'Q', leave);
    }

    // The attributes of the cells of the item on window row r, from its leading blank.
    static std::vector<int> attributes(int r, size_t length)
    {
        std::vector<int> atts;
        // Window row r is screen row 4 + r, and column 4 is screen column 7.
        for (uint16_t c : kstest::screen_row(4 + r, 2 + 4 + 1, static_cast<int>(length)))
            atts.push_back(c >> 8);
        return atts;
    }

    static bool highlighted(int r, size_t length)
    {
        // Highlighted means every cell, hot key included, is 0x1B.
        return attributes(r, length) == std::vector<int>(length, 0x1B);
    }

    WINDOW *wn = nullptr;
    MENU *menu = nullptr;
    MENU *nested = nullptr;
};

// ---- Building -------------------------------------------------------------------

TEST_F(Menus, ItemsAreAppendedAndNumberedInOrder)
{
    EXPECT_EQ(menu->items, nullptr);
    EXPECT_EQ(menu->count, 0);
    EXPECT_EQ(menu->wn, wn);
    ITEM *first = add(3, "a", 'a');
    EXPECT_EQ(menu->items, first);
    EXPECT_EQ(menu->count, 1);
    // 0x141 is kept as 0x41.
    ITEM *second = add(4, "b", 0x141); // only the low 8 bits of the key are kept
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(second->key, 0x41);
    EXPECT_EQ(menu->count, 2);
    EXPECT_EQ(second->spare1 | second->spare2 | second->spare3, 0);
}

// ---- Drawing --------------------------------------------------------------------

TEST_F(Menus, ItemsAreDrawnAtTheirScreenPlaceWithTheHotKeyOnItsFirstOccurrence)
{
    add(3, " Kestova Software ", 'K');
    add(4, " banana ", 'a');
    wn_dsply(wn);
    item_dsply(menu);
    // Window at (4, 2): item row 3, column 4 starts at screen row 7, column 7.
    EXPECT_EQ(kstest::screen_text(7, 7, 18), " Kestova Software ");
    std::vector<int> atts = attributes(3, 18);
    // 'K' is at index 1, just after the leading blank; in " banana " the first 'a' is at index 2.
    EXPECT_EQ(atts[1], 0x34);
    for (size_t i = 0; i < atts.size(); i++)
        if (i != 1) {
            EXPECT_EQ(atts[i], 0x31) << i;
        }
    std::vector<int> banana = attributes(4, 8);
    EXPECT_EQ(banana, (std::vector<int>{0x31, 0x31, 0x34, 0x31, 0x31, 0x31, 0x31, 0x31}));
    EXPECT_EQ(wn->clr->txt_att, 0x34) << "the window keeps the key colour";
}

TEST_F(Menus, CaseMattersAndAMissingKeyIsDrawnAfterTheText)
{
    // Hot keys match case: 'x' is found in "Exit", but 'X' is not in the text.
    add(3, " Exit to DOS     ", 'x');
    add(4, " Exit to DOS     ", 'X');
    mnu_dsply(menu);
    EXPECT_EQ(attributes(3, 18)[2], 0x34) << "the lower-case x of Exit";
    std::vector<int> upper = attributes(4, 18);
    EXPECT_EQ(std::vector<int>(upper.begin(), upper.begin() + 17), std::vector<int>(17, 0x31));
    // The unmatched 'X' is drawn in the key colour in the cell after the 17 characters of text.
    EXPECT_EQ(upper[17], 0x34);
    EXPECT_EQ(kstest::screen_text(8, 7, 18), " Exit to DOS     X");
}

TEST_F(Menus, HighlightedItemIsWhollyInTheHighlightColour)
{
    add(3, " Kestova Software ", 'K');
    mnu_dsply(menu);
    active_dsply(menu, 1);
    EXPECT_TRUE(highlighted(3, 18));
    EXPECT_EQ(wn->clr->txt_att, 0x1B);
    mnu_dsply(menu);
    EXPECT_FALSE(highlighted(3, 18)) << "drawing the menu again draws every item normal";
}

TEST_F(Menus, PercentSignsPrintAsThemselves)
{
    // The item text is not used as a format string.
    add(3, " 100%s done ", 'd');
    mnu_dsply(menu);
    EXPECT_EQ(kstest::screen_text(7, 7, 12), " 100%s done ");
}

TEST_F(Menus, EmptyMenuDrawsNothingButItsWindow)
{
    std::string before = pc::test::dump();
    EXPECT_EQ(item_dsply(menu), nullptr);
    EXPECT_EQ(pc::test::dump(), before);
    EXPECT_EQ(mnu_dsply(menu), nullptr);
    EXPECT_EQ(wn->shown, 1);
}

TEST_F(Menus, LaterItemsCoverEarlierOnesWhereTheyOverlap)
{
    // "bb" at column 6 lands on screen columns 9 and 10, over the second and third 'a'.
    add(3, " aaaaaa ", 'a');
    make_item(3, 6, 0x31, 0x1B, "bb", record, 'b', 0x34, menu);
    mnu_dsply(menu);
    EXPECT_EQ(kstest::screen_text(7, 7, 8), " abbaaa ");
}

// ---- The loop -------------------------------------------------------------------

TEST_F(Menus, ArrowsWrapAtBothEndsAndHomeEndJump)
{
    add(3, " First ", 'F');
    add(4, " Second ", 'S');
    add(5, " Third ", 'T');
    esc_yes = 1;
    struct Case {
        const char *keys;
        int16_t expected;
    } cases[] = {
        {"Down", 2}, {"Down Down Down", 1}, {"Up", 3}, {"Right Right", 3}, {"Left", 3},
        {"End", 3}, {"Down Home", 1}, {"Up Up Up Up", 3},
    };
    for (const Case &c : cases) {
        action_calls.clear();
        pc::test::push_script(c.keys);
        pc::test::push_script("Enter Esc");
        mnu_proc(menu, 1);
        ASSERT_EQ(action_calls.size(), 1u) << c.keys;
        EXPECT_EQ(action_calls[0].item, c.expected) << c.keys;
        EXPECT_EQ(action_calls[0].menu, menu);
    }
}

// Spoils its own item's first cell on the screen on odd calls; on even calls
// notes whether the item looks highlighted again.
std::vector<bool> looked_highlighted;
int spoil_calls = 0;

// Walks the list to the item's 1-based position. The cell checked is its leading blank, which
// shows the highlight attribute when the item is drawn highlighted.
int16_t spoil_then_look(MENU *menu, int16_t item)
{
    ITEM *it = menu->items;
    for (int16_t i = 1; i < item; i++)
        it = it->next;
    int16_t row = static_cast<int16_t>(it->row), col = static_cast<int16_t>(it->col + 1);
    if (spoil_calls++ % 2 == 0)
        wn_char(menu->wn, row, col, 0x07, '#');
    else
        looked_highlighted.push_back(wn_getch(menu->wn, row, col) == cell(it->hl_att, ' '));
    return 1;
}

TEST_F(Menus, HomeAndEndRedrawEvenWhereTheHighlightIs)
{
    add(3, " First ", 'F', spoil_then_look);
    add(4, " Second ", 'S');
    add(5, " Third ", 'T', spoil_then_look);
    esc_yes = 1;
    looked_highlighted.clear();
    spoil_calls = 0;
    // The calls alternate: Enter spoils item 1, Home (already on 1) must redraw, and Enter looks.
    // Enter spoils item 3, End (already on 3) must redraw, and Enter looks. Both looks are true
    // only if Home and End redraw without moving.
    pc::test::push_script("Enter Home Enter End Enter End Enter Esc");
    mnu_proc(menu, 1);
    EXPECT_EQ(looked_highlighted, (std::vector<bool>{true, true}));
}

TEST_F(Menus, OneItemMenuRedrawsThatItemOnEveryMove)
{
    add(3, " Only ", 'O', leave);
    // With one item, Down and Up both wrap to it, so it must stay highlighted.
    pc::test::push_script("Down Up");
    pc::test::push_script("Enter");
    mnu_proc(menu, 1);
    EXPECT_TRUE(highlighted(3, 6));
    ASSERT_EQ(action_calls.size(), 1u);
    EXPECT_EQ(action_calls[0].item, 1);
}

TEST_F(Menus, HotKeysMoveTheHighlightOnlyAndTheLastEqualKeyWins)
{
    add(3, " one ", 'w');
    add(4, " two ", 'W');
    add(5, " three ", 'w');
    add(6, " quit ", 'q', leave);
    // 'w' matches items 1 and 3, and the last wins, giving 3. 'W' gives 2. Each key only moves the
    // highlight, so Enter runs it; q then Enter leaves through Quit.
    pc::test::push_script("w Enter W Enter q Enter");
    mnu_proc(menu, 1);
    ASSERT_EQ(action_calls.size(), 3u);
    EXPECT_EQ(action_calls[0].item, 3);
    EXPECT_EQ(action_calls[1].item, 2);
    EXPECT_EQ(action_calls[2].item, 4);
}

TEST_F(Menus, EscLeavesOnlyWhileAllowed)
{
    three_items();
    pc::test::push_script("Esc Enter");
    // esc_yes is still 0 from the reset. Starting on Quit, Esc is ignored and Enter runs leave.
    mnu_proc(menu, 3);
    EXPECT_EQ(action_calls.size(), 1u) << "Esc was ignored, Enter on Quit left";

    esc_yes = 1;
    action_calls.clear();
    pc::test::push_script("Esc");
    mnu_proc(menu, 1);
    EXPECT_TRUE(action_calls.empty());
}

TEST_F(Menus, ActionsRunWithTheCursorOffAndTheLoopKeepsTheirItemCurrent)
{
    three_items();
    ks_init();
    m_flagdec();
    int16_t counter_before = pc::test::pointer_counter();
    // Down moves to 2; Enter runs it twice, and it stays current because it returns 1; Down moves
    // to Quit, and Enter ends the loop: three calls.
    pc::test::push_script("Down Enter Enter Down Enter");
    mnu_proc(menu, 1);
    ASSERT_EQ(action_calls.size(), 3u);
    EXPECT_EQ(action_calls[0].item, 2);
    EXPECT_EQ(action_calls[1].item, 2) << "a nonzero result keeps the item current";
    for (const ActionCall &call : action_calls) {
        // Bit 0x10 of the cursor's start value is set for every action and clear once the loop
        // returns.
        EXPECT_EQ(call.cursor_start & 0x10, 0x10);
        EXPECT_EQ(call.pointer_counter, counter_before) << "the pointer is hidden while an action runs";
    }
    EXPECT_EQ(pc::test::pointer_counter(), counter_before);
    EXPECT_EQ(pc::test::cursor().start & 0x10, 0) << "the cursor is on again after the loop";
    EXPECT_TRUE(highlighted(5, 6)) << "the menu stays, with its last item highlighted";
}

// A press on a row selects the item whose range holds the column: from one
// column left of its first character through its last.
TEST_F(Menus, MousePressSelectsAndRunsTheItemUnderThePointer)
{
    three_items();
    ks_init();
    // " Second " lies on screen row 8, characters in columns 7 to 14.
    struct Case {
        const char *what;
        int row, col;
        int16_t chosen; // 0: nothing runs
    } cases[] = {
        {"on the text", 8, 10, 2},
        {"one column left of the first character", 8, 6, 2},
        {"the last character", 8, 14, 2},
        {"one column right of the last", 8, 15, 0},
        {"off every item", 2, 10, 0},
        {"on the frame", 8, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        action_calls.clear();
        pc::test::push_press(c.row, c.col, 1);
        // End Enter ends each run through Quit, so a press that chose nothing leaves just that one
        // call.
        pc::test::push_script("End Enter");
        mnu_proc(menu, 1);
        if (c.chosen == 0) {
            ASSERT_EQ(action_calls.size(), 1u);
            EXPECT_EQ(action_calls[0].item, 3);
        } else {
            ASSERT_EQ(action_calls.size(), 2u);
            EXPECT_EQ(action_calls[0].item, c.chosen);
            // An action started by a press sees the pointer counter at -1.
            EXPECT_EQ(action_calls[0].pointer_counter, -1) << "hidden during the action";
        }
    }
    // The last press was at (2, 10), which is on no item's row range.
    EXPECT_EQ(mouse_choice(menu), -1) << "the last press, off every item";
}

TEST_F(Menus, EachButtonPressOnAnItemRunsIt)
{
    three_items();
    ks_init();
    // Row 7 is item 1 and row 9 is Quit. Buttons 2 and 3 each run item 1; the start item 2 is
    // never run because no key or press chooses it.
    pc::test::push_press(7, 8, 2);
    pc::test::push_press(7, 8, 3);
    pc::test::push_press(9, 8, 1);
    mnu_proc(menu, 2);
    ASSERT_EQ(action_calls.size(), 3u);
    EXPECT_EQ(action_calls[0].item, 1);
    EXPECT_EQ(action_calls[1].item, 1);
    EXPECT_EQ(action_calls[2].item, 3);
}

TEST_F(Menus, MiddleButtonSelectsNothing)
{
    three_items();
    ks_init();
    // Button value 4 alone, the middle button, neither runs nor selects, so End Enter runs only
    // Quit.
    pc::test::push_press(7, 8, 4);
    pc::test::push_script("End Enter");
    mnu_proc(menu, 1);
    ASSERT_EQ(action_calls.size(), 1u);
    EXPECT_EQ(action_calls[0].item, 3);
}

MENU *nested_menu;

// Runs the inner menu's whole loop inside the outer loop's action, nesting the pointer handling.
int16_t run_nested(MENU *, int16_t)
{
    mnu_proc(nested_menu, 1);
    return 1;
}

TEST_F(Menus, NestedLoopsLeaveThePointerCounterAsTheyFoundIt)
{
    add(3, " Sub ", 'S', run_nested);
    add(4, " Quit ", 'Q', leave);
    WINDOW *inner = wn_make(10, 10, 5, 20);
    // Kept in the fixture as well, so TearDown frees the inner menu.
    nested = nested_menu = make_mnu(inner);
    make_item(1, 2, 0x47, 0x74, " Back ", leave, 'B', 0x4E, nested);
    ks_init();
    m_flagdec();
    int16_t before = pc::test::pointer_counter();
    // Enter runs Sub, whose inner Enter runs Back and leaves. Down then Enter runs Quit, giving
    // two recorded calls; run_nested itself records none.
    pc::test::push_script("Enter Enter Down Enter");
    mnu_proc(menu, 1);
    EXPECT_EQ(action_calls.size(), 2u);
    EXPECT_EQ(pc::test::pointer_counter(), before);
}

TEST_F(Menus, WithoutADriverTheLoopMakesNoMouseCall)
{
    pc::test::reset({.mouse_installed = false});
    ks_init();
    // Clears the calls made by ks_init, so only the loop's calls are checked.
    pc::test::clear_calls();
    three_items();
    pc::test::push_script("Down Enter End Enter");
    mnu_proc(menu, 1);
    EXPECT_TRUE(pc::test::calls_of(0x33).empty());
}

} // namespace
