// The speaker through the run time's sound, nosound and delay: the tones it
// records, the bell it rings and the time it lets pass.
#include "run.h"
#include "shared_state.h"
#include "testing.h"

#include <dos.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A front end that counts the bells and adds up the pauses it is asked for.
struct ListeningFrontEnd : pc::FrontEnd {
    // The counters live in the fixture through these pointers, because the machine owns the front
    // end once it is installed.
    int *bells;
    unsigned *paused;
    ListeningFrontEnd(int *b, unsigned *p) : bells(b), paused(p) {}
    // Throwing here means a step that waits for input ends the test instead of blocking it.
    void wait_for_input(pc::Machine &) override { throw pc::test::InputExhausted(); }
    void beep() override { ++*bells; }
    void pause(pc::Machine &, unsigned milliseconds) override { *paused += milliseconds; }
};

class Speaker : public ::testing::Test {
protected:
    void SetUp() override { start_machine(); }

    // This installs a new machine that logs tones to log_path. It is called again for each case so
    // that the clock, speaker and log start fresh. It does not reset bells or paused.
    void start_machine()
    {
        pc::Settings settings;
        settings.sound_path = log_path;
        pc::install_machine(settings, std::make_unique<ListeningFrontEnd>(&bells, &paused));
    }

    std::string log() const { return kstest::read_file(log_path); }

    kstest::TempDir dir;
    std::string log_path = dir / "tones";
    int bells = 0;
    unsigned paused = 0;
};

// One call of the run time: sound(value), nosound(), delay(value), or the
// program's end.
struct Step {
    // end calls the speaker's end_of_program directly, as the run time would when the program
    // finishes.
    enum { on, off, wait, end } call;
    unsigned value = 0;
};

// recorded is the expected log, one "frequency milliseconds" line per tone. bells is the expected
// number of beeps, one per recorded tone.
struct Sequence {
    const char *name;
    std::vector<Step> steps;
    std::string recorded;
    int bells;
};

void play(const std::vector<Step> &steps)
{
    for (const Step &step : steps) {
        switch (step.call) {
        case Step::on:
            sound(step.value);
            break;
        case Step::off:
            nosound();
            break;
        case Step::wait:
            delay(step.value);
            break;
        case Step::end:
            pc::machine().speaker.end_of_program();
            break;
        }
    }
}

// A tone lasts as long as the delays made while it sounds. For example, 262 then 330 with delays
// of 100 and 200 give two lines and two bells. sound(0) ends the 600 tone just as nosound does.
const Sequence sequences[] = {
    {"a tone ends at nosound", {{Step::on, 440}, {Step::wait, 250}, {Step::off}}, "440 250\n", 1},
    {"delays add up", {{Step::on, 880}, {Step::wait, 100}, {Step::wait, 50}, {Step::off}}, "880 150\n", 1},
    {"a tone without a delay lasts 0 ms", {{Step::on, 1000}, {Step::off}}, "1000 0\n", 1},
    {"another sound ends the tone before it",
     {{Step::on, 262}, {Step::wait, 100}, {Step::on, 330}, {Step::wait, 200}, {Step::off}},
     "262 100\n330 200\n", 2},
    {"the same frequency again is a new tone",
     {{Step::on, 500}, {Step::wait, 10}, {Step::on, 500}, {Step::wait, 20}, {Step::off}}, "500 10\n500 20\n", 2},
    {"the program's end ends the tone", {{Step::on, 440}, {Step::wait, 30}, {Step::end}}, "440 30\n", 1},
    {"silence records nothing", {{Step::wait, 100}, {Step::off}, {Step::off}, {Step::end}}, "", 0},
    {"delays between tones are not counted",
     {{Step::on, 200}, {Step::wait, 5}, {Step::off}, {Step::wait, 1000}, {Step::on, 300}, {Step::wait, 7}, {Step::off}},
     "200 5\n300 7\n", 2},
    {"sound(0) turns the speaker off", {{Step::on, 600}, {Step::wait, 40}, {Step::on, 0}, {Step::wait, 40}, {Step::off}},
     "600 40\n", 1},
    {"nosound twice records the tone once", {{Step::on, 700}, {Step::wait, 1}, {Step::off}, {Step::off}}, "700 1\n", 1},
};

TEST_F(Speaker, SequencesRecordTheirTonesAndRingOneBellPerTone)
{
    for (const Sequence &sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // bells is reset by hand, because start_machine leaves it alone.
        bells = 0;
        start_machine();
        play(sequence.steps);
        EXPECT_EQ(log(), sequence.recorded);
        EXPECT_EQ(bells, sequence.bells);
    }
}

TEST_F(Speaker, DelayAdvancesTheClockAndAsksTheFrontEndToPause)
{
    delay(120);
    delay(30);
    // The clock counts milliseconds: 120 + 30 = 150. The front end is asked to pause for the same
    // total.
    EXPECT_EQ(pc::machine().speaker.state().clock, 150u);
    EXPECT_EQ(paused, 150u);
}

TEST_F(Speaker, AFreshMachineEmptiesTheLog)
{
    // A log left by an earlier run is truncated when the machine is installed.
    std::ofstream(log_path) << "old 1\n";
    start_machine();
    EXPECT_EQ(log(), "");
    sound(100);
    nosound();
    EXPECT_EQ(log(), "100 0\n");
}

// The speaker's record lives in the machine's memory, which another program
// holding it may write over while a tone sounds: what the tone's end finds
// there is read once and gives a sane length.
TEST_F(Speaker, ARecordWrittenOverWhileAToneSoundsGivesASaneLength)
{
    // Each case follows the same sequence. delay(1000) moves the clock to 1000, sound(440) starts
    // at 1000, and delay(10) moves the clock to 1010. A start of 1105 lies past the clock and
    // gives 0 ms. A start of 0 gives 1010 ms. A frequency of 0 records nothing.
    struct Case {
        const char *what;
        void (*write_over)(pc::SpeakerState &);
        std::string recorded;
    } cases[] = {
        {"a start later than the clock has no length", [](pc::SpeakerState &s) { s.tone_start = s.clock + 95; },
         "440 0\n"},
        {"a start before the tone's counts from there", [](pc::SpeakerState &s) { s.tone_start = 0; }, "440 1010\n"},
        {"a frequency of 0 is silence", [](pc::SpeakerState &s) { s.frequency = 0; }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start_machine();
        delay(1000);
        sound(440);
        delay(10);
        // This writes the copy kept in the machine's memory, where another program could reach it.
        c.write_over(pc::shared_state(pc::machine().memory).speaker);
        nosound();
        EXPECT_EQ(log(), c.recorded);
    }
}

// After a plain reset there is no sound_path, yet the speaker's state still advances: the
// frequency is back to 0 and the clock is at 10.
TEST(SpeakerWithoutLog, TonesGoNowhereAndStillEnd)
{
    pc::test::reset();
    sound(440);
    delay(10);
    nosound();
    EXPECT_EQ(pc::machine().speaker.state().frequency, 0u);
    EXPECT_EQ(pc::machine().speaker.state().clock, 10u);
}

} // namespace
