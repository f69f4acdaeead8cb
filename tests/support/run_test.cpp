// The helper that runs programs under test: a program that would hang is
// stopped at its time limit, and the test fails with a message that names the
// program and the time.
#include "run.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace {

using Clock = std::chrono::steady_clock;

TEST(RunTimeLimit, ProgramThatNeverEndsIsKilledAndFailsTheTest)
{
    kstest::Outcome outcome;
    auto start = Clock::now();
    EXPECT_NONFATAL_FAILURE(outcome = kstest::run(STUCK, {}, {}, "", {.time_limit = 1}),
                            STUCK " did not end within 1 s and was killed; its standard error:\nwaiting for ever\n");
    EXPECT_GE(Clock::now() - start, std::chrono::seconds(1)) << "killed before its time";
    EXPECT_TRUE(outcome.timed_out);
    EXPECT_EQ(outcome.status, 128 + SIGKILL);
    EXPECT_EQ(outcome.out, "waiting\n") << "what it wrote before is kept";
}

// The program itself ends, but the outputs stay open, so that the test would
// wait on them for ever.
TEST(RunTimeLimit, ProgramWhoseChildHoldsItsOutputFailsTheTest)
{
    kstest::Outcome outcome;
    EXPECT_NONFATAL_FAILURE(outcome = kstest::run(STUCK, {"child"}, {}, "", {.time_limit = 1}),
                            STUCK " child ended, but a program it started still held its output after 1 s");
    EXPECT_TRUE(outcome.timed_out);
    EXPECT_EQ(outcome.status, 0);
}

} // namespace
