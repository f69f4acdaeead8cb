// Both sides of every window benchmark case do the same visible work: after
// the case's scene and some of its iterations, the screen kslib composed and
// the one ncurses composed agree cell for cell, characters and colours.
#include "cases.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>

// ncurses keeps some of what newterm allocates until the program ends, by
// design; under the leak checker of the sanitizer builds that is no fault of ours.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

namespace scenes {

// A case by its name in the benchmark table, in test lists and failures.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

} // namespace scenes

namespace {

using scenes::Case;
using scenes::Cell;

std::string first_difference(const std::vector<Cell> &kslib, const std::vector<Cell> &ncurses)
{
    for (size_t i = 0; i < kslib.size(); i++) {
        if (kslib[i] == ncurses[i])
            continue;
        std::ostringstream out;
        out << "at " << i / scenes::cols << "," << i % scenes::cols << ": kslib " << kslib[i].ch << " in "
            << kslib[i].fg << "/" << kslib[i].bg << ", ncurses " << ncurses[i].ch << " in " << ncurses[i].fg << "/"
            << ncurses[i].bg;
        return out.str();
    }
    return "";
}

class SameScreen : public ::testing::TestWithParam<Case> {};

// An odd and an even number of iterations: half-way through a show and hide,
// or a highlight moved down and not yet back, must agree too.
TEST_P(SameScreen, AfterTheSceneAndItsIterations)
{
    for (int steps : {0, 1, 2, 17}) {
        std::vector<Cell> kslib = scenes::kslib_screen_after(GetParam(), steps);
        std::vector<Cell> ncurses = scenes::ncurses_screen_after(GetParam(), steps);
        ASSERT_EQ(kslib.size(), ncurses.size());
        EXPECT_EQ(first_difference(kslib, ncurses), "") << steps << " iterations";
    }
}

std::string case_name(const ::testing::TestParamInfo<Case> &info)
{
    std::string name;
    for (char ch : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(WindowBenchmarks, SameScreen, ::testing::ValuesIn(scenes::all_cases()), case_name);

} // namespace
