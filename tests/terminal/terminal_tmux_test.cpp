// The terminal front end in a real terminal: tmux runs keyshow, a small
// program of the library's, types at it and reads back what the pane shows.
#include "tmux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tmuxtest::Style;
using tmuxtest::Tmux;

// The shell line that starts keyshow: no core files from the crash cases,
// and sanitizers that leave crash signals to the program's own handling.
std::string keyshow_command(const std::string &settings = "")
{
    return "ulimit -c 0; ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0 KS_PC=terminal " + settings +
           " " KEYSHOW_PATH;
}

// A process that has ended: gone, or a zombie nobody has reaped yet.
bool ended(int pid)
{
    if (pid <= 0)
        return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    size_t close = line.rfind(')');
    return close != std::string::npos && line.compare(close, 3, ") Z") == 0;
}

int pid_on_screen(Tmux &tmux)
{
    const std::string label = "keyshow pid ";
    std::string screen = tmux.screen();
    size_t at = screen.find(label);
    return at == std::string::npos ? 0 : std::atoi(screen.c_str() + at + label.size());
}

// A line as `stty -g` prints the terminal's modes: at least 21 fields of hex
// digits separated by colons.
bool is_stty_line(const std::string &line)
{
    if (line.empty() || line.find_first_not_of("0123456789abcdef:") != std::string::npos)
        return false;
    size_t colons = std::count(line.begin(), line.end(), ':');
    return colons >= 20 && line.front() != ':' && line.back() != ':' && line.find("::") == std::string::npos;
}

// keyshow started from the shell in a fresh pane, its window up, or on a
// terminal too small for the screen what the pane shows instead.
class Keyshow {
public:
    explicit Keyshow(int cols = 80, int rows = 25, const std::string &settings = "", const std::string &shown = "ready")
        : tmux(cols, rows)
    {
        tmux.type("stty -g; " + keyshow_command(settings));
        tmux.keys({"Enter"});
        if (tmux.wait_for_text(shown))
            pid = pid_on_screen(tmux);
    }

    bool gone() { return tmux.wait_until([&] { return ended(pid); }, "keyshow to end"); }

    Tmux tmux;
    int pid = 0;
};

std::string row_text(Tmux &tmux, int row)
{
    auto rows = tmux.rows();
    return row < int(rows.size()) ? rows[row] : "";
}

::testing::AssertionResult row_starts_with(Tmux &tmux, int row, const std::string &start)
{
    std::string text = row_text(tmux, row);
    if (text.starts_with(start))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " is \"" << text << "\"";
}

// ---- The screen --------------------------------------------------------------

// Both video modes: the library finds its buffer from the mode and the
// terminal shows the same one, in colour or in the monochrome attributes.
TEST(TerminalScreen, ShowsTheWindowsInColourAndInMonochrome)
{
    const Style grey_on_black{7, 0};
    struct Case {
        const char *mode;
        Style text, frame, status, outside;
    } cases[] = {
        {"3", {11, 4}, {15, 4}, {0, 7}, grey_on_black},
        {"7", {7, 0, true}, {7, 0, true}, {7, 0, false, false, true}, grey_on_black},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("mode ") + c.mode);
        Keyshow keyshow(80, 25, std::string("KS_PC_MODE=") + c.mode);
        EXPECT_TRUE(row_starts_with(keyshow.tmux, 2, "     ╔══"));
        EXPECT_TRUE(row_starts_with(keyshow.tmux, 3, "     ║ keyshow pid "));
        EXPECT_TRUE(row_starts_with(keyshow.tmux, 18, "     │ status line  "));

        struct Probe {
            const char *what;
            int row, col;
            const char *text;
            Style expected;
        } probes[] = {
            {"window text", 3, 7, "k", c.text},
            {"window frame", 2, 5, "╔", c.frame},
            {"status line", 18, 7, "s", c.status},
            {"screen outside the windows", 0, 0, " ", c.outside},
        };
        for (const Probe &p : probes) {
            tmuxtest::Cell cell = keyshow.tmux.cell(p.row, p.col);
            EXPECT_EQ(cell.text, p.text) << p.what;
            EXPECT_EQ(cell.style, p.expected) << p.what << ": " << tmuxtest::describe(cell.style);
        }
    }
}

TEST(TerminalScreen, HardwareCursorFollowsTheBios)
{
    Keyshow keyshow;
    const std::string cursor = "#{cursor_flag} #{cursor_x},#{cursor_y}";
    EXPECT_TRUE(keyshow.tmux.wait_for_format(cursor, "1 10,22"));
    keyshow.tmux.type("h");
    EXPECT_TRUE(keyshow.tmux.wait_for_format("#{cursor_flag}", "0")) << "the library's cursor-off";
    keyshow.tmux.type("v");
    EXPECT_TRUE(keyshow.tmux.wait_for_format(cursor, "1 10,22"));
}

// A terminal smaller than the PC's screen shows what size it needs, in as
// few words as its width takes, while the program goes on and takes keys;
// when it grows, the whole screen appears.
TEST(TerminalScreen, SmallTerminalShowsANoticeAndAResizeRedraws)
{
    Keyshow keyshow(40, 10, "", "needs 80x25, this is 40x10");
    Tmux &tmux = keyshow.tmux;
    EXPECT_EQ(tmux.screen().find("keyshow pid"), std::string::npos);
    tmux.type("a");
    tmux.resize(80, 25);
    EXPECT_TRUE(tmux.wait_for_text("#1 key 97"));
    EXPECT_TRUE(row_starts_with(tmux, 2, "     ╔══"));
    EXPECT_TRUE(row_starts_with(tmux, 18, "     │ status line  "));
    keyshow.pid = pid_on_screen(tmux);
    tmux.type("q");
    EXPECT_TRUE(keyshow.gone());
}

// ---- Input -------------------------------------------------------------------

TEST(TerminalInput, KeysReachTheProgramAsItsInputCodes)
{
    struct Case {
        std::string send;
        bool literal;
        int code; // ks_key's: the character, or the scan code negated
    } cases[] = {
        {"a", true, 97},        {"Z", true, 90},       {"Enter", false, 13},   {"Escape", false, 27},
        {"Tab", false, 9},      {"BTab", false, -15},  {"BSpace", false, 8},   {"C-a", false, 1},
        {"Up", false, -72},     {"Down", false, -80},  {"Left", false, -75},   {"Right", false, -77},
        {"Home", false, -71},   {"End", false, -79},   {"PPage", false, -73},  {"NPage", false, -81},
        {"IC", false, -82},     {"DC", false, -83},    {"F1", false, -59},     {"F10", false, -68},
        {"F11", false, -133},   {"F12", false, -134},  {"M-x", false, -45},    {"M-a", false, -30},
        {"é", true, 130},       {"░", true, 176},      {"£", true, 156},
    };
    Keyshow keyshow;
    int n = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.send);
        if (c.literal)
            keyshow.tmux.type(c.send);
        else
            keyshow.tmux.keys({c.send});
        EXPECT_TRUE(keyshow.tmux.wait_for_text("#" + std::to_string(n++) + " key " + std::to_string(c.code)));
    }
}

// xterm mouse reports in the normal encoding: ESC [ M, then the button, the
// column and the row, each plus 32 (cells counted from 1).
std::vector<unsigned char> mouse_report(int button, int row, int col)
{
    return {0x1B, '[', 'M', static_cast<unsigned char>(32 + button), static_cast<unsigned char>(33 + col),
            static_cast<unsigned char>(33 + row)};
}

// Motion adds 32 to the button code; 3 is no button.
constexpr int left_button = 0, right_button = 2, released = 3, left_button_dragged = 32 + 0, moved = 32 + 3;

TEST(TerminalInput, MouseButtonsHoldUntilReleasedAndThePointerFollows)
{
    Keyshow keyshow;
    Tmux &tmux = keyshow.tmux;
    EXPECT_EQ(tmux.format("#{mouse_any_flag}"), "1") << "every motion is reported";

    // The pointer inverts the colours of its cell: yellow on blue becomes blue
    // on brown.
    const Style pointer{4, 3}, window_text{11, 4};
    auto pointer_at = [&](int row, int col) {
        return tmux.wait_until([&] { return tmux.cell(row, col).style == pointer; },
                               "the pointer at " + std::to_string(row) + "," + std::to_string(col));
    };

    tmux.bytes(mouse_report(left_button, 5, 10));
    EXPECT_TRUE(tmux.wait_for_text("#1 button 301 at 5,10"));
    tmux.bytes(mouse_report(left_button_dragged, 6, 12));
    EXPECT_TRUE(pointer_at(6, 12));
    EXPECT_EQ(tmux.screen().find("#1 released"), std::string::npos) << "the button is still down";
    tmux.bytes(mouse_report(released, 6, 12));
    EXPECT_TRUE(tmux.wait_for_text("#1 released"));

    // Press and release in one go: the program still sees the press.
    std::vector<unsigned char> click = mouse_report(right_button, 7, 20);
    std::vector<unsigned char> release = mouse_report(released, 7, 20);
    click.insert(click.end(), release.begin(), release.end());
    tmux.bytes(click);
    EXPECT_TRUE(tmux.wait_for_text("#2 button 302 at 7,20"));
    EXPECT_TRUE(tmux.wait_for_text("#2 released"));

    // Moving with no button down: the pointer follows, and the cell it left
    // is as it was.
    tmux.bytes(mouse_report(moved, 9, 30));
    EXPECT_TRUE(pointer_at(9, 30));
    EXPECT_EQ(tmux.cell(7, 20).style, window_text) << tmuxtest::describe(tmux.cell(7, 20).style);
}

// In a larger terminal the screen is centred, and everything that counts in
// cells counts from its top left corner: the hardware cursor, the pointer and
// a click.
TEST(TerminalScreen, CentredScreenPlacesTheCursorAndTakesClicksOnItsCells)
{
    const int top = 7, left = 20;
    Keyshow keyshow(120, 40);
    Tmux &tmux = keyshow.tmux;
    EXPECT_TRUE(row_starts_with(tmux, top + 2, std::string(left, ' ') + "     ╔══"));
    EXPECT_TRUE(tmux.wait_for_format("#{cursor_flag} #{cursor_x},#{cursor_y}",
                                     "1 " + std::to_string(left + 10) + "," + std::to_string(top + 22)));

    tmux.bytes(mouse_report(left_button, top + 5, left + 10));
    EXPECT_TRUE(tmux.wait_for_text("#1 button 301 at 5,10"));
    tmux.bytes(mouse_report(released, top + 5, left + 10));
    EXPECT_TRUE(tmux.wait_for_text("#1 released"));

    const Style pointer{4, 3};
    tmux.bytes(mouse_report(moved, top + 9, left + 30));
    EXPECT_TRUE(tmux.wait_until([&] { return tmux.cell(top + 9, left + 30).style == pointer; },
                                "the pointer on the screen's cell 9,30"));
}

// ---- Other programs and the end ----------------------------------------------

TEST(TerminalHandOver, SpawnedProgramGetsTheTerminalAndTheScreenComesBack)
{
    Keyshow keyshow;
    Tmux &tmux = keyshow.tmux;
    tmux.type("s");
    EXPECT_TRUE(tmux.wait_for_text("child runs"));
    EXPECT_EQ(tmux.format("#{alternate_on} #{mouse_any_flag} #{keypad_cursor_flag}"), "0 0 0");
    EXPECT_EQ(tmux.screen().find("keyshow pid"), std::string::npos);
    tmux.type("typed to the child");
    EXPECT_TRUE(tmux.wait_for_text("typed to the child")) << "the child's terminal echoes";
    tmux.keys({"Enter"});
    EXPECT_TRUE(tmux.wait_for_text("#1 back from child, status 0"));
    EXPECT_EQ(tmux.format("#{alternate_on} #{mouse_any_flag} #{keypad_cursor_flag}"), "1 1 1");
    EXPECT_NE(tmux.screen().find("keyshow pid"), std::string::npos) << "the whole screen is back";
    tmux.type("b");
    EXPECT_TRUE(tmux.wait_for_text("#2 key 98"));
}

// What the program writes to its standard output does not break into the
// drawn screen; the user reads it on the terminal once the program has ended.
TEST(TerminalHandOver, StandardOutputAppearsWhenTheTerminalIsGivenBack)
{
    Keyshow keyshow;
    Tmux &tmux = keyshow.tmux;
    tmux.type("p");
    ASSERT_TRUE(tmux.wait_for_text("#1 key 112"));
    EXPECT_EQ(tmux.screen().find("written to standard output"), std::string::npos);
    tmux.type("x");
    ASSERT_TRUE(keyshow.gone());
    EXPECT_TRUE(tmux.wait_for_text("written to standard output 1\n"));
    EXPECT_EQ(tmux.format("#{alternate_on}"), "0");
}

// With SIGHUP ignored, a terminal that goes away still ends the program,
// which can never get input again, rather than leaving it spinning.
TEST(TerminalHandOver, TerminalThatHangsUpEndsTheProgramEvenWithHangupIgnored)
{
    Tmux tmux(80, 25);
    std::string status_file = tmux.file("status");
    // A shell of its own, without job control, which lives on to write the status.
    tmux.type("sh -c \"trap '' HUP; " + keyshow_command() + "; echo \\$? >" + status_file + "\"");
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for_text("ready"));
    int pid = pid_on_screen(tmux);
    ASSERT_GT(pid, 0);
    tmux.command({"kill-server"});
    bool ends = tmux.wait_until([&] { return ended(pid); }, "keyshow to end");
    if (!ends)
        kill(pid, SIGKILL);
    std::string status;
    EXPECT_TRUE(tmux.wait_until([&] { return bool(std::getline(std::ifstream(status_file), status)); },
                                "the shell to write keyshow's status"));
    EXPECT_EQ(status, "124") << "ended as a headless machine does when its input runs out";
}

// The process ids that hand_over's "pid" steps recorded, in order.
std::vector<int> recorded_pids(const std::string &record)
{
    std::vector<int> pids;
    std::ifstream in(record);
    for (std::string name, step; in >> name >> step;) {
        int pid = 0;
        in >> pid;
        if (step == "pid")
            pids.push_back(pid);
    }
    return pids;
}

// A program started on its parent's machine has the terminal when the parent
// is killed: it gives the terminal back as the shell had it, though the shell
// may have taken it already, and ends rather than staying beside the shell.
TEST(TerminalHandOver, StartedProgramGivesTheTerminalBackAndEndsWhenItsParentIsKilled)
{
    Tmux tmux(80, 25);
    std::string record = tmux.file("record");
    tmux.type("stty -g; KS_PC=terminal KS_RECORD=" + record + " " HAND_OVER " pid spawn -- pid key");
    tmux.keys({"Enter"});
    std::vector<int> pids;
    ASSERT_TRUE(tmux.wait_until([&] { return (pids = recorded_pids(record)).size() == 2; }, "both programs to start"));
    int parent = pids[0], child = pids[1];
    // The child's screen, with every mouse report: it waits for a key.
    ASSERT_TRUE(tmux.wait_for_format("#{alternate_on} #{mouse_any_flag}", "1 1"));

    kill(parent, SIGKILL);
    bool ends = tmux.wait_until([&] { return ended(child); }, "the started program to end");
    if (!ends)
        kill(child, SIGKILL);
    EXPECT_TRUE(tmux.wait_for_format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag} "
                                     "#{mouse_any_flag} #{mouse_standard_flag}",
                                     "0 1 0 0 0 0"));
    tmux.type("stty -g; echo checked");
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for_text("\nchecked\n"));
    std::vector<std::string> modes;
    std::istringstream lines(tmux.screen());
    for (std::string line; std::getline(lines, line);)
        if (is_stty_line(line))
            modes.push_back(line);
    ASSERT_EQ(modes.size(), 2u) << tmux.screen();
    EXPECT_EQ(modes[0], modes[1]) << "the line modes before and after";
    tmux.type("echo typed back");
    tmux.keys({"Enter"});
    EXPECT_TRUE(tmux.wait_for_text("echo typed back\ntyped back\n")) << "the shell echoes and runs a typed line";
}

// The shell has reported the job stopped and waits for a command: typed any
// sooner, the keys may be swept away as the shell takes its line modes back.
bool stopped_at_prompt(Tmux &tmux)
{
    return tmux.wait_until(
        [&] {
            std::string s = tmux.screen();
            while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
                s.pop_back();
            return s.find("Stopped") != std::string::npos && s.ends_with("\n$");
        },
        "the shell to report the job stopped and prompt");
}

// Ctrl-Z gives the shell its terminal as it was; fg gives the program its
// screen, keypad and every mouse report back.
TEST(TerminalHandOver, CtrlZGivesTheTerminalBackAndFgRestoresEverything)
{
    Keyshow keyshow;
    Tmux &tmux = keyshow.tmux;
    const std::string modes = "#{alternate_on} #{mouse_any_flag} #{keypad_cursor_flag}";
    ASSERT_EQ(tmux.format(modes), "1 1 1");
    tmux.keys({"C-z"});
    EXPECT_TRUE(tmux.wait_for_format(modes, "0 0 0"));
    ASSERT_TRUE(stopped_at_prompt(tmux));
    tmux.type("fg");
    tmux.keys({"Enter"});
    EXPECT_TRUE(tmux.wait_for_format(modes, "1 1 1"));
    EXPECT_TRUE(tmux.wait_for_text("keyshow pid")) << "the whole screen is drawn again";
    tmux.type("a");
    EXPECT_TRUE(tmux.wait_for_text("#1 key 97"));
    tmux.type("q");
    EXPECT_TRUE(keyshow.gone());
}

// Ctrl-Z while a started program has the terminal stops both; fg gives the
// terminal to the started program alone, and the parent takes it only when
// that program ends.
TEST(TerminalHandOver, CtrlZWhileAChildRunsLeavesTheTerminalToTheChild)
{
    Keyshow keyshow;
    Tmux &tmux = keyshow.tmux;
    const std::string modes = "#{alternate_on} #{mouse_any_flag} #{keypad_cursor_flag}";
    tmux.type("s");
    ASSERT_TRUE(tmux.wait_for_text("child runs"));
    tmux.keys({"C-z"});
    ASSERT_TRUE(stopped_at_prompt(tmux));
    tmux.type("fg");
    tmux.keys({"Enter"});
    tmux.type("after fg");
    EXPECT_TRUE(tmux.wait_for_text("after fg")) << "the child's terminal echoes";
    EXPECT_EQ(tmux.format(modes), "0 0 0") << "the parent left the terminal alone";
    tmux.keys({"Enter"});
    EXPECT_TRUE(tmux.wait_for_text("#1 back from child, status 0"));
    EXPECT_TRUE(tmux.wait_for_format(modes, "1 1 1"));
    tmux.type("b");
    EXPECT_TRUE(tmux.wait_for_text("#2 key 98"));
}

struct Ending {
    const char *name;
    const char *keys;   // typed at keyshow, or
    int signal_number;  // sent to it
    int status;         // what the shell sees
};

void PrintTo(const Ending &ending, std::ostream *out)
{
    *out << ending.name;
}

class TerminalGivenBack : public ::testing::TestWithParam<Ending> {};

// However the program ends, the shell gets its terminal back as it was: the
// normal screen, cursor, keypad and mouse, and the same line modes.
TEST_P(TerminalGivenBack, AfterTheProgramEnds)
{
    const Ending &ending = GetParam();
    Keyshow keyshow;
    Tmux &tmux = keyshow.tmux;
    ASSERT_GT(keyshow.pid, 0);
    if (ending.keys)
        tmux.keys({ending.keys});
    else
        kill(keyshow.pid, ending.signal_number);
    ASSERT_TRUE(keyshow.gone());

    tmux.type("echo status=$?; stty -g; echo checked");
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for_text("\nchecked\n"));
    std::string screen = tmux.screen();
    EXPECT_NE(screen.find("status=" + std::to_string(ending.status) + "\n"), std::string::npos) << screen;
    EXPECT_TRUE(tmux.wait_for_format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag} "
                                     "#{mouse_any_flag} #{mouse_standard_flag}",
                                     "0 1 0 0 0 0"));

    std::vector<std::string> modes;
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);)
        if (is_stty_line(line))
            modes.push_back(line);
    ASSERT_EQ(modes.size(), 2u) << screen;
    EXPECT_EQ(modes[0], modes[1]) << "the line modes before and after";

    tmux.type("echo typed back");
    tmux.keys({"Enter"});
    EXPECT_TRUE(tmux.wait_until(
        [&] {
            std::string s = tmux.screen();
            return s.find("$ echo typed back\ntyped back\n") != std::string::npos;
        },
        "the shell to echo a typed line and run it"));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TerminalGivenBack,
    ::testing::Values(Ending{"ReturnFromMain", "q", 0, 0}, Ending{"ExitCall", "x", 0, 3},
                      Ending{"Abort", "!", 0, 128 + SIGABRT}, Ending{"CtrlC", "C-c", 0, 128 + SIGINT},
                      Ending{"CtrlBackslash", "C-\\", 0, 128 + SIGQUIT},
                      Ending{"Sigterm", nullptr, SIGTERM, 128 + SIGTERM},
                      Ending{"Sighup", nullptr, SIGHUP, 128 + SIGHUP},
                      Ending{"Sigsegv", nullptr, SIGSEGV, 128 + SIGSEGV}),
    [](const ::testing::TestParamInfo<Ending> &info) { return std::string(info.param.name); });

// Where the terminal cannot be used, the program says why and ends with
// status 2, leaving the terminal alone.
TEST(TerminalRefused, WithAMessageAndStatusTwo)
{
    struct Case {
        const char *settings;
        const char *message;
    } cases[] = {
        {">/dev/null", "standard output is not a terminal"},
        {"</dev/null", "standard input is not a terminal"},
        {"TERM=no-such-terminal", "cannot use the terminal type \"no-such-terminal\""},
        {"TERM=", "TERM is not set"},
        {"TERM=dumb", "the terminal type \"dumb\" cannot place its cursor; run without a screen instead: "
                      "KS_PC=headless"},
    };
    Tmux tmux(200, 25);
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        std::string tag = "case" + std::to_string(++n);
        tmux.type(keyshow_command(c.settings) + "; echo " + tag + " status=$?");
        tmux.keys({"Enter"});
        EXPECT_TRUE(tmux.wait_for_text(tag + " status=2"));
        EXPECT_NE(tmux.screen().find(std::string("keyshow: KS_PC=terminal: ") + c.message), std::string::npos);
        EXPECT_EQ(tmux.format("#{alternate_on} #{cursor_flag}"), "0 1");
    }
}

} // namespace
