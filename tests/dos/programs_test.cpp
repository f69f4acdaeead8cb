// Programs written here in the style of the period's books and magazines
// (K&R C, void main, far pointers in declarations, C++ with iostream.h),
// each built with the package by the one command a porter types, in C and
// where it is C++ too, and run where the run time can run it already.
//
// A program that needs a part of the run time still to come (dos.h's far
// pointers and services, bios.h) is only compiled,
// once that part is there: until then the test says which part it waits
// for, and once the program compiles, the part must come off the list.
#include "dumped_screen.h"
#include "one_command.h"
#include "run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace {

using dostest::Language;

// Check a built program by running it; empty for one that is only built.
using Check = std::function<void(const std::string &program)>;

struct Program {
    const char *name;
    const char *source;
    std::vector<Language> languages;
    std::vector<std::string> needs; // parts of the run time it needs that may be still to come
    Check check;
};

// stdout of a program: the host's, as a program's output meant for a pipe.
kstest::Outcome run_for_output(const std::string &program, const std::vector<std::string> &args = {},
                               const std::string &dir = "")
{
    return kstest::run(program, args, {{"KS_PC", "headless"}, {"KS_PC_STDIO", "host"}}, dir);
}

void check_wordsort(const std::string &program)
{
    kstest::Outcome out = run_for_output(program);
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, " 1 APPLE    elppa\n"
                       " 2 APRICOT  tocirpa\n"
                       " 3 BANANA   ananab\n"
                       " 4 CHERRY   yrrehc\n"
                       " 5 KIWI     iwik\n"
                       " 6 LIME     emil\n"
                       " 7 MANGO    ognam\n"
                       " 8 ZEBRA    arbez\n"
                       "longest 7, shortest 100, in hex fffffffc\n");
}

void set_time(const std::string &path, time_t when)
{
    timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0) << path;
}

void make_file(const std::string &path, size_t size, mode_t mode = 0644)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
    close(fd);
}

time_t march_15_1991_at_13_45()
{
    struct tm when = {};
    when.tm_year = 91;
    when.tm_mon = 2;
    when.tm_mday = 15;
    when.tm_hour = 13;
    when.tm_min = 45;
    when.tm_isdst = -1;
    return mktime(&when);
}

void check_dirlist(const std::string &program)
{
    kstest::TempDir dir;
    std::string run = dir / "run";
    ASSERT_EQ(mkdir(run.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((run + "/sub").c_str(), 0755), 0);
    make_file(run + "/GAME.C", 1234);
    make_file(run + "/README", 3, 0444);
    make_file(run + "/LongFileName.txt", 10);
    for (const char *name : {"/GAME.C", "/README", "/LongFileName.txt", "/sub", "", "/.."})
        set_time(run + name, march_15_1991_at_13_45());
    // void main: the program ends with whatever status was left in the
    // register, as on the PC.
    kstest::Outcome out = run_for_output(program, {}, run);
    EXPECT_EQ(out.out, " Directory of C:*.*\n"
                       "\n"
                       ".            ---d-   <DIR>   03-15-91  13:45\n"
                       "..           ---d-   <DIR>   03-15-91  13:45\n"
                       "GAME.C       ----a     1234 03-15-91  13:45\n"
                       "README       r---a        3 03-15-91  13:45\n"
                       "sub          ---d-   <DIR>   03-15-91  13:45\n"
                       "        5 file(s)     1237 bytes\n");
    kstest::Outcome c_files = run_for_output(program, {"*.c"}, run);
    EXPECT_NE(c_files.out.find("GAME.C"), std::string::npos) << c_files.out;
    EXPECT_NE(c_files.out.find("1 file(s)"), std::string::npos) << c_files.out;
}

// The program's own delay counts instead of the run time's waiting, so the
// tones it sounds through it last no time on the machine's clock.
void check_ownbeep(const std::string &program)
{
    kstest::TempDir dir;
    kstest::Outcome out = kstest::run(program, {},
                                      {{"KS_PC", "headless"},
                                       {"KS_PC_KEYS", "x"},
                                       {"KS_PC_DUMP", dir / "screen"},
                                       {"KS_PC_SOUND", dir / "tones"}});
    EXPECT_LT(out.status, 124) << "it ended, neither for want of input nor by a signal; " << out.err;
    kstest::DumpedScreen screen{pc::parse_screen_dump(kstest::read_file(dir / "screen"))};
    EXPECT_EQ(screen.text(0, 0, 9), "delays: 2");
    EXPECT_EQ(screen.text(2, 0, 4), "done");
    EXPECT_EQ(kstest::read_file(dir / "tones"), "880 0\n880 0\n");
}

void check_memcheck(const std::string &program)
{
    kstest::Outcome out = run_for_output(program);
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, "taken: yes\n"
                       "blocks right: 4 of 4, table clear\n"
                       "overlap!\n"
                       "all back: yes, near heap ok\n");
}

void check_ledger(const std::string &program)
{
    kstest::Outcome out = run_for_output(program);
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, "Ledger\n"
                       "----------------------\n"
                       "Rent            451.20\n"
                       "Food             -8.29\n"
                       "Books            31.99\n"
                       "high 45120, low -829, code YTC\n"
                       "in hex b040, and back 45120\n");
}

void check_filecopy(const std::string &program)
{
    kstest::TempDir dir;
    make_file(dir / "from", 3000);
    kstest::Outcome out = run_for_output(program, {dir / "from", dir / "to"});
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, dir / "to" + ": 3000 bytes, 3000 read\n");
    kstest::Outcome missing = run_for_output(program, {dir / "none", dir / "to"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "cannot open " + dir / "none" + "\n");
}

// Run headless with a key script, and read the screen it leaves. void main
// ends with whatever status the register held: -1 checks only that the
// program ended by itself.
// A start_time fixes the machine's clock (KS_PC_TIME), for a program that
// draws random numbers seeded from it.
kstest::DumpedScreen run_with_keys(const std::string &program, const std::string &keys, int expected_status,
                                   const char *start_time = nullptr)
{
    kstest::TempDir dir;
    std::map<std::string, std::string> env{{"KS_PC", "headless"}, {"KS_PC_KEYS", keys}, {"KS_PC_DUMP", dir / "screen"}};
    if (start_time)
        env["KS_PC_TIME"] = start_time;
    kstest::Outcome out = kstest::run(program, {}, env);
    if (expected_status >= 0) {
        EXPECT_EQ(out.status, expected_status) << out.err;
    } else {
        EXPECT_LT(out.status, 124) << out.err;
    }
    return kstest::DumpedScreen{pc::parse_screen_dump(kstest::read_file(dir / "screen"))};
}

// The pop-up shows over the lines while the program waits for a key, and
// the lines come back whole after it.
void check_popup(const std::string &program)
{
    kstest::DumpedScreen waiting = run_with_keys(program, "", 124);
    EXPECT_EQ(waiting.text(9, 19, 17), "  Hello, world!  ");
    EXPECT_EQ(waiting.att(9, 21), 0x1F);
    EXPECT_EQ(waiting.text(9, 0, 19), "line 10: the quick ");
    EXPECT_EQ(waiting.text(23, 0, 8), "line 24:");

    kstest::DumpedScreen after = run_with_keys(program, "x", -1);
    EXPECT_EQ(after.text(9, 0, 52), "line 10: the quick brown fox jumps over the lazy dog");
    EXPECT_EQ(after.att(9, 21), 0x07);
    EXPECT_EQ(after.image.cursor.row, 24);
    EXPECT_EQ(after.image.cursor.col, 0);
}

// Standard input and output are the machine's console: what the program
// prints lands at the cursor, what it reads is typed with echo; with
// KS_PC_STDIO=host they are the host's descriptors again.
void check_typein(const std::string &program)
{
    kstest::TempDir dir;
    kstest::Outcome console = kstest::run(program, {},
                                          {{"KS_PC", "headless"},
                                           {"KS_PC_KEYS", "text:abd Backspace text:c Enter"},
                                           {"KS_PC_DUMP", dir / "screen"}});
    EXPECT_EQ(console.status, 3) << console.err;
    EXPECT_EQ(console.out, "") << "nothing on the host's standard output";
    EXPECT_EQ(console.err, "") << "nor on its standard error";
    kstest::DumpedScreen screen{pc::parse_screen_dump(kstest::read_file(dir / "screen"))};
    EXPECT_EQ(screen.text(2, 4, 17), "Type a word: abc ");
    EXPECT_EQ(screen.text(3, 0, 15), "You typed [abc]");
    EXPECT_EQ(screen.att(3, 10), 0x0E);
    EXPECT_EQ(screen.att(3, 15), 0x07);
    EXPECT_EQ(screen.text(4, 0, 16), "a note on stderr");
    EXPECT_EQ(screen.text(5, 0, 3), "bye");
    EXPECT_EQ(screen.image.cursor.row, 6);

    kstest::Outcome host = run_for_output(program);
    EXPECT_EQ(host.status, 3) << host.err;
    EXPECT_EQ(host.out, "Type a word: You typed nothing\nbye\n");
    EXPECT_EQ(host.err, "a note on stderr\n");
}

// The snake moves a cell at each tick of the BIOS clock, turning at each
// key; the fruit is somewhere random. Its head and the three cells behind
// show in light green, and the game ends with its length in a red box.
void check_snake(const std::string &program)
{
    const char *start = "1991-03-15 13:45:00";
    kstest::DumpedScreen turned = run_with_keys(program, "Up Up Left Left Esc x", -1, start);
    EXPECT_EQ(turned.text(9, 36, 4), "OOOO")
        << "up twice from column 40 of line 12, then left twice and once more as Esc ends it";
    for (int col = 36; col < 40; col++)
        EXPECT_EQ(turned.att(9, col), 0x0A) << col;
    EXPECT_EQ(turned.text(10, 39, 1), " ") << "the tail's cell rubbed out";
    EXPECT_EQ(turned.text(11, 29, 14), " GAME OVER: 4 ");
    EXPECT_EQ(turned.att(11, 30), 0x4F);
    int fruits = 0;
    for (int row = 0; row < 25; row++)
        for (int col = 0; col < 80; col++)
            if (turned.text(row, col, 1) == "*") {
                fruits++;
                EXPECT_EQ(turned.att(row, col), 0x0C);
            }
    EXPECT_EQ(fruits, 1);

    // With no more keys the ticks drive it on, up into the top wall, and
    // the game waits for a key over its end.
    kstest::DumpedScreen wall = run_with_keys(program, "Up", 124, start);
    for (int row = 0; row < 3; row++)
        EXPECT_EQ(wall.text(row, 39, 1), "O") << row;
    EXPECT_EQ(wall.text(6, 39, 1), " ");
    EXPECT_EQ(wall.text(11, 29, 14), " GAME OVER: 4 ");
}

// The C++ streams are the console too.
void check_askname(const std::string &program)
{
    kstest::DumpedScreen screen = run_with_keys(program, "text:Ada Enter text:63 Enter", 0);
    EXPECT_EQ(screen.text(0, 0, 22), "What is your name? Ada");
    EXPECT_EQ(screen.text(1, 0, 16), "And your age? 63");
    EXPECT_EQ(screen.text(2, 0, 42), "Hello, Ada. In ten years you will be  73. ");
    EXPECT_EQ(screen.text(3, 0, 4), "done");
}

// conio.h alone reaches the ports: the speaker sounds the timer's tones,
// the status port's retrace bit comes and goes, and the CRT controller
// places the cursor.
void check_portbeep(const std::string &program)
{
    kstest::TempDir dir;
    kstest::Outcome out = kstest::run(
        program, {}, {{"KS_PC", "headless"}, {"KS_PC_DUMP", dir / "screen"}, {"KS_PC_SOUND", dir / "tones"}});
    EXPECT_LT(out.status, 124) << out.err;
    EXPECT_EQ(kstest::read_file(dir / "tones"), "1000 0\n500 0\n");
    kstest::DumpedScreen screen{pc::parse_screen_dump(kstest::read_file(dir / "screen"))};
    EXPECT_EQ(screen.text(0, 0, 20), "retrace on 1, off 1 ");
    EXPECT_EQ(screen.text(6, 0, 12), "here low E4 ");
}

const Language c = Language::c, cxx = Language::cxx;

const Program programs[] = {
    {"WordSort", "wordsort.c", {c}, {}, check_wordsort},
    {"DirList", "dirlist.c", {c}, {}, check_dirlist},
    {"OwnBeep", "ownbeep.c", {c}, {}, check_ownbeep},
    {"PortBeep", "portbeep.c", {c}, {}, check_portbeep},
    {"MemCheck", "memcheck.c", {c, cxx}, {}, check_memcheck},
    {"Ledger", "ledger.cpp", {cxx}, {}, check_ledger},
    {"FileCopy", "filecopy.cpp", {cxx}, {}, check_filecopy},
    {"Snake", "snake.c", {c}, {"conio"}, check_snake},
    {"Popup", "popup.c", {c}, {"conio"}, check_popup},
    {"TypeIn", "typein.c", {c, cxx}, {"conio"}, check_typein},
    {"AskName", "askname.cpp", {cxx}, {}, check_askname},
    {"Clock", "clock.c", {c}, {"dos"}, {}},
    {"KeyMenu", "keymenu.cpp", {cxx}, {"bios", "conio"}, {}},
};

struct Case {
    const Program *program;
    Language language;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.program->source << (c.language == Language::c ? " with cc" : " with c++");
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Program &program : programs)
        for (Language language : program.languages)
            all.push_back({&program, language});
    return all;
}

// The parts of the run time that are still to come.
std::vector<std::string> pending_parts()
{
    std::vector<std::string> parts;
    std::istringstream list(KSDOS_PENDING_PARTS);
    for (std::string part; std::getline(list, part, ',');)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// The one command: cc SOURCE $(pkg-config --cflags --libs ksdos) -o PROGRAM.
kstest::Outcome build(const Case &c, const std::string &program)
{
    return dostest::build_with_package(std::string(PROGRAMS_DIR "/") + c.program->source, c.language, program);
}

class Programs : public testing::TestWithParam<Case> {};

TEST_P(Programs, BuildWithTheOneCommandAndRun)
{
    const Case &c = GetParam();
    kstest::TempDir dir;
    std::string program = dir / "program";
    kstest::Outcome built = build(c, program);
    std::vector<std::string> waiting;
    for (const std::string &part : c.program->needs)
        for (const std::string &pending : pending_parts())
            if (part == pending)
                waiting.push_back(part);
    if (!waiting.empty()) {
        std::string parts;
        for (const std::string &part : waiting)
            parts += (parts.empty() ? "" : ", ") + part;
        ASSERT_NE(built.status, 0) << c.program->source << " builds now: take " << parts
                                   << " off KSDOS_PENDING_PARTS in tests/dos/CMakeLists.txt";
        GTEST_SKIP() << c.program->source << " waits for the run time's " << parts;
    }
    ASSERT_EQ(built.status, 0) << built.err;
    if (c.program->check)
        c.program->check(program);
}

INSTANTIATE_TEST_SUITE_P(Period, Programs, testing::ValuesIn(cases()), [](const testing::TestParamInfo<Case> &info) {
    return std::string(info.param.program->name) + (info.param.language == Language::c ? "InC" : "InCxx");
});

} // namespace
