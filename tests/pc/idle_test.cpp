// When the machine takes the program for idle: a front end that counts its
// waits shows that polling with nothing changed sleeps, that a program
// working between polls never does, and that a held button sleeps too.
#include "machine.h"
#include "testing.h"

#include <conio.h>
#include <dos.h>
#include <gtest/gtest.h>

#include <chrono>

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
