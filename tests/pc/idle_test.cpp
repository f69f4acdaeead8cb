// When the machine takes the program for idle: a front end that counts its
// waits shows that polling with nothing changed sleeps, that a program
// working between polls never does, whichever way it writes the memory,
// and that a held button sleeps too.
#include "machine.h"
#include "testing.h"

#include <conio.h>
#include <dos.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

// Counts the waits and brings no input; after `limit` waits it types a key,
// so that a program waiting for one goes on.
class CountingFrontEnd final : public pc::FrontEnd {
public:
    explicit CountingFrontEnd(int *waits) : waits_(waits) {}
    void wait_for_input(pc::Machine &machine) override
    {
        ++*waits_;
        machine.input.push_back(pc::InputEvent::keystroke(0x1C0D));
        machine.note_change();
    }

private:
    int *waits_;
};

class Idle : public ::testing::Test {
protected:
    // Polls within `gap` of each other with nothing changed are idle. The
    // tests that expect to sleep allow a whole second, so that a busy test
    // machine cannot make their polls look like work.
    void SetUp() override { start(std::chrono::seconds(1)); }

    void start(std::chrono::microseconds gap)
    {
        pc::Settings settings;
        settings.work_between_polls = gap;
        pc::install_machine(settings, std::make_unique<CountingFrontEnd>(&waits));
    }

    static uint16_t button_status()
    {
        REGS r{};
        r.x.ax = 3;
        int86(0x33, &r, &r);
        return r.x.bx;
    }

    // One step of work: a cell drawn through the run time, as the library draws.
    static void draw(int step) { poke(0xB800, 0, static_cast<uint16_t>(0x0730 + step % 10)); }

    int waits = 0;
};

TEST_F(Idle, PollingWithNothingChangedSleeps)
{
    EXPECT_EQ(kbhit(), 0) << "the first look";
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(kbhit(), 1) << "the second sleeps until the front end brings a key";
    EXPECT_EQ(waits, 1);
}

// Reading the buttons between key tests, as a menu's loop does, changes
// nothing: the loop sleeps.
TEST_F(Idle, AMenuLoopOfKeyTestsAndButtonReadsSleeps)
{
    for (int i = 0; i < 3 && waits == 0; i++) {
        kbhit();
        button_status();
    }
    EXPECT_EQ(waits, 1);
}

TEST_F(Idle, APollLoopWithWorkInBetweenNeverSleeps)
{
    for (int step = 0; step < 1000; step++) {
        draw(step);
        EXPECT_EQ(kbhit(), 0);
    }
    EXPECT_EQ(waits, 0);
}

// One way of writing the machine's memory, as one step of a program's work.
struct Writing {
    const char *name;
    void (*write)(int step);
    bool sleeps; // the step writes what is there already
};

std::ostream &operator<<(std::ostream &out, const Writing &w)
{
    return out << w.name;
}

constexpr uint16_t screen = 0xB800, back_page = 0xB900, elsewhere = 0x5000;

void text_block(uint16_t segment, int step)
{
    char text[16];
    uint16_t cells[16];
    int length = std::snprintf(text, sizeof text, "step %d", step);
    for (int i = 0; i < length; i++)
        cells[i] = static_cast<uint16_t>(0x1F00 | static_cast<uint8_t>(text[i]));
    pokeblock(segment, 0, cells, 2 * static_cast<size_t>(length));
}

void bios(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx)
{
    REGS r{};
    r.x.ax = ax;
    r.x.bx = bx;
    r.x.cx = cx;
    r.x.dx = dx;
    int86(0x10, &r, &r);
}

const Writing writings[] = {
    {"PokeOnTheScreen", [](int step) { poke(screen, 0, static_cast<uint16_t>(0x0730 + step % 10)); }, false},
    {"PokeElsewhere", [](int step) { poke(elsewhere, 0, static_cast<uint16_t>(step)); }, false},
    {"PokeblockOnTheScreen", [](int step) { text_block(screen, step); }, false},
    {"PokeblockInTheBackPage", [](int step) { text_block(back_page, step); }, false},
    {"PokeblockElsewhere", [](int step) { text_block(elsewhere, step); }, false},
    {"PokefillInTheBackPage", [](int step) { pokefill(back_page, 0, static_cast<uint16_t>(0x0700 + step), 80); },
     false},
    {"PokefillAcrossTheSegmentEnd",
     [](int step) { pokefill(elsewhere, 0xFFF0, static_cast<uint16_t>(0x0700 + step), 16); }, false},
    {"BiosScroll", [](int step) { bios(0x0601, static_cast<uint16_t>((step % 2 + 1) << 12), 0, 0x0A0A); }, false},
    {"BiosCursorMove", [](int step) { bios(0x0200, 0, 0, static_cast<uint16_t>(step % 80)); }, false},
    {"PokeOfWhatIsThere", [](int) { poke(screen, 0, 0x1F41); }, true},
    {"PokeblockOfWhatIsThere", [](int) { text_block(back_page, 7); }, true},
    {"PokefillOfWhatIsThere", [](int) { pokefill(back_page, 0, 0x1F20, 80); }, true},
    {"BiosCursorMoveToWhereItIs", [](int) { bios(0x0200, 0, 0, 0x0102); }, true},
};

class IdleWriting : public Idle, public ::testing::WithParamInterface<Writing> {};

// A program that writes between its key tests is working, wherever it
// writes and by whatever call; one that writes only what is there already
// (a menu loop redrawing its items) is waiting, and sleeps at its second
// test.
TEST_P(IdleWriting, WorkSleepsOnlyWhenItChangesNothing)
{
    int steps = GetParam().sleeps ? 3 : 1000;
    for (int step = 0; step < steps; step++) {
        GetParam().write(step);
        kbhit();
    }
    EXPECT_EQ(waits, GetParam().sleeps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Writes, IdleWriting, ::testing::ValuesIn(writings),
                         [](const ::testing::TestParamInfo<Writing> &info) { return std::string(info.param.name); });

// Work that changes nothing in the machine still takes time: a program
// that computes between its polls is not idle either.
TEST_F(Idle, AProgramThatComputesBetweenPollsNeverSleeps)
{
    start(pc::Settings{}.work_between_polls);
    for (int step = 0; step < 5; step++) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
        while (std::chrono::steady_clock::now() < until)
            ;
        EXPECT_EQ(kbhit(), 0);
    }
    EXPECT_EQ(waits, 0);
}

// A held button reads as down, and a program that only looks at it sleeps:
// only the user can change it.
TEST_F(Idle, AHeldButtonSleeps)
{
    pc::test::hold_buttons(1);
    kbhit();
    EXPECT_EQ(button_status(), 1);
    EXPECT_EQ(waits, 0);
    kbhit();
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(button_status(), 1) << "still down";
}

// A press the program has not read yet is no reason to sleep.
TEST_F(Idle, AnUnreadPressDoesNotSleep)
{
    pc::test::push_press(3, 4, 1);
    kbhit();
    kbhit();
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(button_status(), 1);
}

} // namespace
