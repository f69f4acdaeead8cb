// The machine's keyboard, mouse driver and input scripts.
#include "key_script.h"
#include "keys.h"
#include "machine.h"
#include "testing.h"

#include <conio.h>
#include <dos.h>
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using pc::InputEvent;

// Separate in and out blocks show only what the mouse driver returns. Unused inputs are zero.
// Callers read BX as the buttons and CX, DX as the pointer's column and row times 8: a pointer at
// row 5, column 10 reads CX 80, DX 40.
REGS mouse_call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0)
{
    REGS in{}, out{};
    in.x.ax = ax;
    in.x.bx = bx;
    in.x.cx = cx;
    in.x.dx = dx;
    int86(0x33, &in, &out);
    return out;
}

// Function 0 of interrupt 16h waits for a key and returns it in AX: scan code in the high byte,
// character in the low. Here, a wait with no input left throws InputExhausted instead of blocking.
uint16_t bios_read_key()
{
    REGS in{}, out{};
    in.h.ah = 0;
    int86(0x16, &in, &out);
    return out.x.ax;
}

// ---- Keys and scripts ----------------------------------------------------------

TEST(Keys, PrintableCharactersCarryTheirKeysScanCode)
{
    // The high byte is the key's scan code and the low byte is the character, so 'a' and 'A' share
    // scan 1Eh and differ only in 61h and 41h.
    struct Case {
        char c;
        uint16_t key;
    } cases[] = {{'a', 0x1E61}, {'A', 0x1E41}, {'1', 0x0231}, {'!', 0x0221}, {' ', 0x3920},
                 {'~', 0x297E}, {'x', 0x2D78}, {'?', 0x353F}, {'\\', 0x2B5C}, {'0', 0x0B30}};
    for (const Case &c : cases)
        EXPECT_EQ(pc::key_for_character(c.c), c.key) << c.c;
    // A character no key types gives a result that reads as false.
    EXPECT_FALSE(pc::key_for_character('\n'));
    EXPECT_FALSE(pc::key_for_character('\x7F'));
}

TEST(KeyScript, TokensBecomeKeysAndPresses)
{
    // The cases show several rules. Alt- letters give the same key whatever the letter's case,
    // with character byte 0. Spaces and tabs only separate tokens. text: types each character.
    // click, rclick and bclick press buttons 1, 2 and 3 at ROW,COL. An empty script gives no
    // events.
    struct Case {
        const char *script;
        std::vector<InputEvent> events;
    } cases[] = {
        {"Enter Esc Backspace Tab Space",
         {InputEvent::keystroke(0x1C0D), InputEvent::keystroke(0x011B), InputEvent::keystroke(0x0E08),
          InputEvent::keystroke(0x0F09), InputEvent::keystroke(0x3920)}},
        {"Up Down Left Right Home End PgUp PgDn Ins Del",
         {InputEvent::keystroke(0x4800), InputEvent::keystroke(0x5000), InputEvent::keystroke(0x4B00),
          InputEvent::keystroke(0x4D00), InputEvent::keystroke(0x4700), InputEvent::keystroke(0x4F00),
          InputEvent::keystroke(0x4900), InputEvent::keystroke(0x5100), InputEvent::keystroke(0x5200),
          InputEvent::keystroke(0x5300)}},
        {"F1 F10 F11 F12",
         {InputEvent::keystroke(0x3B00), InputEvent::keystroke(0x4400), InputEvent::keystroke(0x8500),
          InputEvent::keystroke(0x8600)}},
        {"Tab Shift-Tab", {InputEvent::keystroke(0x0F09), InputEvent::keystroke(0x0F00)}},
        {"Alt-x Alt-X", {InputEvent::keystroke(0x2D00), InputEvent::keystroke(0x2D00)}},
        {"  x \t X  ", {InputEvent::keystroke(0x2D78), InputEvent::keystroke(0x2D58)}},
        {"text:Hi!", {InputEvent::keystroke(0x2348), InputEvent::keystroke(0x1769), InputEvent::keystroke(0x0221)}},
        {"click:3,4 rclick:0,79 bclick:24,0",
         {InputEvent::press(3, 4, 1), InputEvent::press(0, 79, 2), InputEvent::press(24, 0, 3)}},
        {"", {}},
    };
    // The whole vector is compared, so both the number and the order of events must match.
    for (const Case &c : cases)
        EXPECT_EQ(pc::parse_key_script(c.script), c.events) << c.script;
}

// Each bad token is named, control characters escaped, with what is wrong.
TEST(KeyScript, AMalformedTokenIsNamedWithWhatIsWrong)
{
    // These are the tails shared by the error messages; each full message starts with the quoted
    // token.
    const std::string alt = "\": Alt- takes one letter, A to Z";
    const std::string not_a_cell = "\" is not a press on a cell: expected ROW,COL after the colon";
    const std::string outside = "\" is outside the screen: rows are 0 to 24, columns 0 to 79";
    struct Case {
        std::string token, message;
    } cases[] = {
        {"Foo", "unknown input \"Foo\""},
        {"enter", "unknown input \"enter\""},
        {"F13", "unknown input \"F13\""},
        {"Shift-tab", "unknown input \"Shift-tab\""},
        {"Shift-", "unknown input \"Shift-\""},
        {"text:", "unknown input \"text:\""},
        {"text:a\x80", "unknown input \"text:a\x80\""},
        {"\x80", "unknown input \"\x80\""},
        {"Ent\x1b[2Jer", "unknown input \"Ent\\x1b[2Jer\""},
        {"Alt-", "\"Alt-" + alt},
        {"Alt-1", "\"Alt-1" + alt},
        {"Alt-ab", "\"Alt-ab" + alt},
        {"click:", "\"click:" + not_a_cell},
        {"click:1", "\"click:1" + not_a_cell},
        {"click:1,2,3", "\"click:1,2,3" + not_a_cell},
        {"rclick:a,1", "\"rclick:a,1" + not_a_cell},
        {"click:25,0", "\"click:25,0" + outside},
        {"click:0,80", "\"click:0,80" + outside},
        {"bclick:-1,0", "\"bclick:-1,0" + outside},
        {"€", "\"€\": the character U+20AC is not one code page 437 can type"},
        {"text:a€", "\"text:a€\": the character U+20AC is not one code page 437 can type"},
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\": the character U+1F600 is not one code page 437 can type"},
        {"\xC1\x81", "unknown input \"\xC1\x81\""},
        {"text:\xE0\x81\x81", "unknown input \"text:\xE0\x81\x81\""},
    };
    for (const Case &c : cases) {
        try {
            // The bad token sits between two good ones, so the error must be raised for the token
            // itself, not for the script's first or last word.
            pc::parse_key_script("Enter " + c.token + " Esc");
            // This is reached only if no ScriptError was thrown.
            ADD_FAILURE() << "accepted " << c.token;
        } catch (const pc::ScriptError &e) {
            // The match is exact. A control byte such as ESC is written out as the text \x1b,
            // while bytes that are not valid UTF-8 (\x80, overlong C1 81 or E0 81 81) are quoted
            // raw and reported as unknown input rather than as a character.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Characters of code page 437 beyond ASCII are typed as their code alone.
TEST(KeyScript, CodePageCharactersAreTypedAsTheirCodes)
{
    // Code page 437 characters beyond ASCII get scan byte 0 and their code as character: é 82h, ░
    // B0h, £ 9Ch. This holds both as a bare token and inside text:.
    EXPECT_EQ(pc::parse_key_script("é text:░£"),
              (std::vector<pc::InputEvent>{pc::InputEvent::keystroke(0x0082), pc::InputEvent::keystroke(0x00B0),
                                           pc::InputEvent::keystroke(0x009C)}));
}

// ---- The BIOS keyboard and the key-waiting test --------------------------------------

class Input : public ::testing::Test {
protected:
    void SetUp() override { pc::test::reset(); }
};

TEST_F(Input, KeysComeOutInOrderWithScanAndCharacterCodes)
{
    // kbhit reports a queued key without taking it; only the BIOS read removes it, so both reads
    // see the keys in script order.
    pc::test::push_script("A Up");
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(bios_read_key(), 0x1E41);
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(bios_read_key(), 0x4800);
}

// A program that asks again with nothing done in between is idle, and with
// no input to come it ends; a read that must wait ends at once.
TEST_F(Input, WaitingWithNothingToComeEndsInsteadOfBlocking)
{
    // The first look never sleeps. The second, with nothing changed since, is idle, and with no
    // input left it throws. The BIOS read also throws because it would have to wait.
    EXPECT_EQ(kbhit(), 0) << "the first look after starting";
    EXPECT_THROW(kbhit(), pc::test::InputExhausted);
    EXPECT_THROW(bios_read_key(), pc::test::InputExhausted);
}

TEST_F(Input, APressAheadOfAKeyIsSeenByOneButtonStatusCall)
{
    // Function 0 resets the driver before the test reads its status.
    mouse_call(0);
    pc::test::push_script("click:5,10 x");
    // The key queued behind the press does not count: kbhit looks only at the front event.
    EXPECT_EQ(kbhit(), 0) << "a key waits only while the next event is a key";
    // The press at row 5, column 10 reads as button 1 at CX 10×8 = 80, DX 5×8 = 40.
    REGS status = mouse_call(3);
    EXPECT_EQ(status.x.bx, 1);
    EXPECT_EQ(status.x.cx, 80);
    EXPECT_EQ(status.x.dx, 40);
    // One status call consumes the press, so the next reads the button up. The pointer keeps the
    // press's position.
    EXPECT_EQ(mouse_call(3).x.bx, 0) << "then the button is up";
    EXPECT_EQ(mouse_call(3).x.cx, 80) << "and the pointer stays";
    // Once the press is read, the key is at the front again.
    EXPECT_EQ(kbhit(), 1);
}

TEST_F(Input, AnUnreadPressIsOverByTheNextLookButDoesNotEndTheProgramEarly)
{
    // This queues a right-button press at row 1, column 1 that the program never reads with a
    // status call.
    pc::test::push_press(1, 1, 2);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(kbhit(), 0) << "the press is still there to be read";
    // The unread press lapses at this third look. That is itself a change, so this look still does
    // not count as idle.
    EXPECT_EQ(kbhit(), 0) << "the press is over, a change the program may look at";
    // Only the look after that, with nothing new, is idle and ends the run.
    EXPECT_THROW(kbhit(), pc::test::InputExhausted);
}

// Held buttons read as down at every status call; a program that only
// looks while they are held is idle, for only the user can change them.
TEST_F(Input, HeldButtonsReadAsDownUntilTheProgramIdles)
{
    pc::test::hold_buttons(1);
    for (int i = 0; i < 3; i++) {
        // Each turn writes a cell before its next look. That write is the change that keeps this
        // look from counting as idle, even though the button is held.
        EXPECT_EQ(kbhit(), 0);
        EXPECT_EQ(mouse_call(3).x.bx, 1);
        pc::test::set_cell(0, 0, static_cast<uint16_t>(0x0741 + i)); // the program's work
    }
    // The last cell write of the loop is the change this look sees.
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(mouse_call(3).x.bx, 1);
    // Reading a held button changes nothing, so this look is idle and ends the run.
    EXPECT_THROW(kbhit(), pc::test::InputExhausted);
}

TEST_F(Input, BiosReadSkipsPressesAndMovesThePointer)
{
    pc::test::push_script("click:2,3 y");
    // The read passes over the click to reach the key for y. The click still moves the pointer to
    // column 3, which is CX 3×8 = 24.
    EXPECT_EQ(bios_read_key(), 0x1579);
    EXPECT_EQ(mouse_call(3).x.cx, 24);
}

// Moves from a view that shows the buttons as they are (the web page) come
// through the queue: a press and release within one look is still a press.
TEST_F(Input, MovesReachTheDriverAtTheNextLookAndAQuickClickIsAPress)
{
    mouse_call(0);
    struct Case {
        const char *what;
        std::vector<InputEvent> moves;
        // The first field is the buttons at the first status call after the look, which includes
        // any button pressed during it. The second is the buttons as they stand afterwards.
        uint16_t first_status, second_status; // buttons at two status calls after one look
    } cases[] = {
        {"held", {InputEvent::move(2, 3, 1)}, 1, 1},
        {"pressed and released", {InputEvent::move(2, 3, 1), InputEvent::move(2, 3, 0)}, 1, 0},
        {"right pressed, left held", {InputEvent::move(2, 3, 1), InputEvent::move(2, 3, 3), InputEvent::move(2, 3, 1)},
         3, 1},
        {"moved only", {InputEvent::move(2, 3, 0)}, 0, 0},
    };
    for (const Case &c : cases) {
        // This clears buttons left down by the previous case.
        pc::test::hold_buttons(0);
        for (const InputEvent &move : c.moves)
            pc::machine().input.push_back(move);
        // The moves are pushed straight into the queue, so the change is marked by hand, as the
        // front end does.
        pc::machine().note_change();
        // One look drains all queued moves. For instance, "right pressed, left held" (1, 3, 1)
        // reads 3 first, because both were down at some point, and then 1.
        EXPECT_EQ(kbhit(), 0) << c.what;
        REGS status = mouse_call(3);
        EXPECT_EQ(status.x.bx, c.first_status) << c.what;
        // Row 2, column 3 reads as CX 24, DX 16.
        EXPECT_EQ(status.x.cx, 24) << c.what;
        EXPECT_EQ(status.x.dx, 16) << c.what;
        EXPECT_EQ(mouse_call(3).x.bx, c.second_status) << c.what;
        EXPECT_TRUE(pc::machine().input.empty()) << c.what;
    }
}

// A double click that came in one look (curses' own, or a quick user) is
// two presses, seen at two looks; the moves after a press wait for the next.
TEST_F(Input, TwoClicksInOneLookAreTwoPressesAtTwoLooks)
{
    mouse_call(0);
    // Two clicks at row 2, column 3 (down, up, down, up), followed by a move to row 7, column 8.
    for (uint16_t buttons : {1, 0, 1, 0})
        pc::machine().input.push_back(InputEvent::move(2, 3, buttons));
    pc::machine().input.push_back(InputEvent::move(7, 8, 0));
    pc::machine().note_change();
    // Each look delivers one click. The status reads down once and then up, and the second click
    // waits for the next look.
    for (int look = 0; look < 2; look++) {
        EXPECT_EQ(kbhit(), 0) << "look " << look;
        EXPECT_EQ(mouse_call(3).x.bx, 1) << "look " << look;
        EXPECT_EQ(mouse_call(3).x.bx, 0) << "look " << look;
        EXPECT_EQ(mouse_call(3).x.cx, 24) << "look " << look;
    }
    // The third look delivers the move, so CX becomes 8×8 = 64.
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(mouse_call(3).x.cx, 64) << "the move after the clicks";
    EXPECT_TRUE(pc::machine().input.empty());
}

TEST_F(Input, AReleaseAtALaterLookIsNoPress)
{
    mouse_call(0);
    pc::machine().input.push_back(InputEvent::move(1, 1, 1));
    EXPECT_EQ(kbhit(), 0);
    // The press is seen at the first look.
    EXPECT_EQ(mouse_call(3).x.bx, 1);
    pc::machine().input.push_back(InputEvent::move(1, 1, 0));
    EXPECT_EQ(kbhit(), 0);
    // A release arriving at a later look only brings the button up; it does not count as a second
    // press.
    EXPECT_EQ(mouse_call(3).x.bx, 0) << "the program saw the button down already";
}

TEST_F(Input, BiosReadTakesMovesOnTheWayToAKey)
{
    mouse_call(0);
    pc::machine().input.push_back(InputEvent::move(4, 5, 1));
    pc::machine().input.push_back(InputEvent::move(4, 6, 0));
    pc::test::push_key(0x1579);
    // The BIOS read takes the moves queued ahead of the key. A press and release made while it
    // waited are not kept as a press.
    EXPECT_EQ(bios_read_key(), 0x1579);
    EXPECT_EQ(mouse_call(3).x.bx, 0) << "no press while the program waited for a key";
    // The pointer ends where the last move left it: column 6, which is CX 6×8 = 48.
    EXPECT_EQ(mouse_call(3).x.cx, 48);
}

// ---- The queue shared by two processes -----------------------------------------------

// The machine's memory is a shared mapping, so a forked process reads the
// same queue as a program started on the machine does.
TEST_F(Input, AReaderInAnotherProcessSleepsUntilAnEventIsQueued)
{
    pc::InputQueue &queue = pc::machine().input;
    // After fork, both processes see the same queue through the shared mapping.
    pid_t reader = fork();
    ASSERT_GE(reader, 0);
    // The child reads three keys and sleeps until each one is queued. A wrong key exits with 100
    // plus its index, so the parent can tell which one failed. _exit skips gtest's teardown in the
    // child.
    if (reader == 0) {
        int keys = 0;
        for (; keys < 3; keys++) {
            queue.sleep_until_queued();
            if (queue.front().key != 0x1E61 + keys)
                _exit(100 + keys);
            queue.pop_front();
        }
        _exit(keys);
    }
    // Before each push, the parent waits up to 5000 × 1 ms for the reader to be asleep. This way
    // every key must wake a sleeping reader rather than arrive before it sleeps.
    for (uint16_t key = 0x1E61; key < 0x1E64; key++) {
        for (int i = 0; i < 5000 && !queue.reader_asleep(); i++)
            usleep(1000);
        ASSERT_TRUE(queue.reader_asleep()) << "the reader sleeps, having seen everything";
        queue.push_back(InputEvent::keystroke(key));
    }
    int status = 0;
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    EXPECT_TRUE(WIFEXITED(status));
    // Exit status 3 means all three keys arrived in order.
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_FALSE(queue.reader_asleep());
    // The pops made in the child are visible here, which shows the queue's state is shared.
    EXPECT_TRUE(queue.empty());
}

// The queue's places live in the machine's memory, which another program
// holding it may write over at any time: a script position or ring counter
// written by hand is read once and taken for the nearest sane value, never
// one beyond the script or the ring, whose counters read as full at most.
TEST(InputWrittenOver, PlacesWrittenOverReadAsSaneOnes)
{
    // b is the second key of the script "a b c"; x is the key pushed into the ring after it.
    constexpr uint16_t b = 0x3062, x = 0x2D78;
    // In each case, write_over corrupts the state after setup. The case then gives the expected
    // size, the front key and the size after one pop.
    struct Case {
        const char *what;
        void (*write_over)(pc::InputState &);
        size_t size;
        uint16_t front;
        size_t size_after_pop;
    } cases[] = {
        {"a script position within the script", [](pc::InputState &s) { s.script_next = 1; }, 3, b, 2},
        {"a script position at its end", [](pc::InputState &s) { s.script_next = 3; }, 1, x, 0},
        {"a script position far beyond its end", [](pc::InputState &s) { s.script_next = 0xFFFFFFFF; }, 1, x, 0},
        {"a ring tail far ahead of its head",
         [](pc::InputState &s) {
             // With the script position at its end, only the ring's corrupted counters are in
             // play.
             s.script_next = 3;
             // A tail 5000 ahead of the head is more than the ring holds, so the size reads as
             // capacity and the front is still x.
             s.tail = s.head + 5000;
         },
         pc::InputState::capacity, x, pc::InputState::capacity},
        {"a ring head ahead of its tail",
         [](pc::InputState &s) {
             s.script_next = 3;
             s.head = s.tail + 1;
         },
         pc::InputState::capacity, 0, pc::InputState::capacity},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Static storage starts zeroed, and every case builds its queue over this same state.
        static pc::InputState state;
        pc::InputQueue queue(state, pc::parse_key_script("a b c"));
        queue.start();
        queue.push_back(InputEvent::keystroke(x));
        // The corruption comes after the push, so the queue must cope with its counters changing
        // underneath it.
        c.write_over(state);
        // For example, script_next = 1 leaves b and c of the script plus x in the ring, so the
        // size is 3, the front is b, and one pop leaves 2.
        EXPECT_EQ(queue.size(), c.size);
        EXPECT_EQ(queue.front().key, c.front);
        queue.pop_front();
        EXPECT_EQ(queue.size(), c.size_after_pop) << "a ring written over reads as full, not beyond";
    }
}

TEST_F(Input, AFullQueueLosesNewEventsAndKeepsTheOldest)
{
    pc::InputQueue &queue = pc::machine().input;
    // The pushes go five past capacity, and those five newest keys are dropped.
    for (uint32_t i = 0; i < pc::InputState::capacity + 5; i++)
        queue.push_back(InputEvent::keystroke(static_cast<uint16_t>(i)));
    EXPECT_EQ(queue.size(), pc::InputState::capacity);
    // The oldest key, 0, is still at the front.
    EXPECT_EQ(queue.front().key, 0);
    queue.pop_front();
    // One pop makes room, so this key is accepted and is the last one drained.
    queue.push_back(InputEvent::keystroke(0xFFFF));
    uint16_t last = 0;
    while (!queue.empty()) {
        last = queue.front().key;
        queue.pop_front();
    }
    EXPECT_EQ(last, 0xFFFF);
}

// ---- The mouse driver ----------------------------------------------------------------

TEST_F(Input, ResetAnswersWhenADriverIsInstalledAndNothingOtherwise)
{
    REGS out = mouse_call(0);
    // With a driver installed, a reset answers AX FFFFh and BX 2.
    EXPECT_EQ(out.x.ax, 0xFFFF);
    EXPECT_EQ(out.x.bx, 2);

    pc::test::reset({.mouse_installed = false});
    // Without a driver, interrupt 33h leaves the registers as given, so BX comes back as 1234h.
    out = mouse_call(0, 0x1234);
    EXPECT_EQ(out.x.ax, 0);
    EXPECT_EQ(out.x.bx, 0x1234);
    pc::test::hold_buttons(1);
    EXPECT_EQ(mouse_call(3, 0x55).x.bx, 0x55) << "no driver answers a status call";
}

TEST_F(Input, PointerCounterShowsAtZeroAndNeverRisesAboveIt)
{
    mouse_call(0);
    // After a reset the counter is −1, which hides the pointer. Function 1 raises it only up to 0,
    // and each function 2 lowers it by one.
    EXPECT_EQ(pc::test::pointer_counter(), -1);
    mouse_call(1);
    EXPECT_EQ(pc::test::pointer_counter(), 0);
    mouse_call(1);
    EXPECT_EQ(pc::test::pointer_counter(), 0);
    mouse_call(2);
    mouse_call(2);
    EXPECT_EQ(pc::test::pointer_counter(), -2);
    mouse_call(1);
    EXPECT_EQ(pc::test::pointer_counter(), -1);
    mouse_call(0);
    EXPECT_EQ(pc::test::pointer_counter(), -1) << "a reset hides the pointer";
}

TEST_F(Input, ButtonBitsAndVirtualPositions)
{
    // This puts the pointer on the bottom-right cell.
    pc::test::put_pointer(24, 79);
    // Button masks 1 to 7 cover every combination of the three button bits. The position is in
    // virtual units: 79×8 = 632 and 24×8 = 192.
    for (uint16_t buttons = 1; buttons <= 7; buttons++) {
        pc::test::hold_buttons(buttons);
        REGS out = mouse_call(3);
        EXPECT_EQ(out.x.bx, buttons);
        EXPECT_EQ(out.x.cx, 79 * 8);
        EXPECT_EQ(out.x.dx, 24 * 8);
    }
}

TEST_F(Input, TextPointerMasksAreKeptForTheFrontEnd)
{
    // Function 0Ah with BX 0 stores CX as the screen mask and DX as the cursor mask.
    mouse_call(0x0A, 0, 0x1234, 0x5678);
    EXPECT_EQ(pc::test::pointer_screen_mask(), 0x1234);
    EXPECT_EQ(pc::test::pointer_cursor_mask(), 0x5678);
}

} // namespace
