// The terminal's strings as the front end writes them: delays written into a
// terminfo entry as padding never reach the terminal as text.
#include "terminal/hand_over.h"
#include "terminal/terminfo.h"

#include <curses.h>
#include <term.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TerminalPadding, DelaysAreDroppedAndOtherTextKept)
{
    struct Case {
        const char *what, *capability, *expected;
    } cases[] = {
        {"a delay at the end", "\033[H\033[J$<50>", "\033[H\033[J"},
        {"a delay in the middle", "\033[m\017$<2>\033[1m", "\033[m\017\033[1m"},
        {"a decimal delay", "\033M$<1.5>", "\033M"},
        {"a delay per line, mandatory", "\033[L$<2*/>", "\033[L"},
        {"a delay with the marks the other way round", "\033[L$<3/*>", "\033[L"},
        {"two delays", "$<5>\033[2J$<10>", "\033[2J"},
        {"a dollar sign alone", "costs $5", "costs $5"},
        {"no number", "$<>x", "$<>x"},
        {"no closing bracket", "x$<5", "x$<5"},
        {"not a number", "$<ab>", "$<ab>"},
        {"a parameter where the number goes", "$<%p1%d>", "$<%p1%d>"},
        {"nothing", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pc::without_padding(c.capability), c.expected) << c.what;
}

// Every string the front end writes, for one terminal type: the screen
// writer's, the bytes that hand the terminal over, and an expanded move.
std::vector<std::string> written_strings()
{
    pc::TerminalStrings s = pc::load_terminal_strings();
    return {s.cup,   s.hpa,   s.vpa,   s.cuf,   s.cub,   s.cuu,   s.cud,        s.cuf1,     s.cub1,
            s.cr,    s.clear, s.sgr0,  s.setaf, s.setab, s.bold,  s.smul,       s.rev,      s.civis,
            s.cnorm, s.cvvis, s.sync_begin, s.sync_end, pc::expand(s.cup, 2, 4),
            pc::give_back_bytes(true, 25), pc::take_back_bytes(true)};
}

// vt100 and vt102 pad nearly every string; the others are here to show that
// a terminal without padding keeps its strings whole.
TEST(TerminalPadding, NoStringOfTheFrontEndCarriesAPadding)
{
    struct Case {
        const char *term, *cup_2_4, *clear;
    } cases[] = {
        {"vt100", "\033[3;5H", "\033[H\033[J"},
        {"vt102", "\033[3;5H", "\033[H\033[J"},
        {"vt220", "\033[3;5H", "\033[H\033[J"},
        {"linux", "\033[3;5H", "\033[H\033[J"},
        {"xterm", "\033[3;5H", "\033[H\033[2J"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.term);
        int error = 0;
        ASSERT_EQ(setupterm(c.term, -1, &error), OK) << "no terminfo entry";
        for (const std::string &s : written_strings())
            EXPECT_EQ(s.find("$<"), std::string::npos) << s;
        pc::TerminalStrings strings = pc::load_terminal_strings();
        EXPECT_EQ(pc::expand(strings.cup, 2, 4), c.cup_2_4);
        EXPECT_EQ(strings.clear, c.clear);
        del_curterm(cur_term);
    }
}

} // namespace
