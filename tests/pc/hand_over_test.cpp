// Handing the machine on: a program that spawnl starts runs on its parent's
// machine, and nothing else is ever taken for one.
#include "key_script.h"
#include "run.h"
#include "settings.h"
#include "shared_state.h"
#include "testing.h"

#include <dos.h>
#include <process.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using kstest::lines_of;

// The BIOS code of one key of a script, as the program records it.
std::string code(const char *key)
{
    // Eight chars hold the four hex digits and the terminator, the same %04X form the program
    // records.
    char text[8];
    std::snprintf(text, sizeof text, "%04X", pc::parse_key_script(key).at(0).key);
    return text;
}

uint16_t read_key()
{
    // The registers start zeroed, so AH is 0 and interrupt 16h waits for a key and returns it in
    // AX.
    REGS r{};
    int86(0x16, &r, &r);
    return r.x.ax;
}

// ---- A child of this test process, on the test's machine -------------------------

class HandOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from a fresh machine with no machine settings, so cells, cursor, mouse
        // and input left by another test do not carry over.
        pc::test::reset();
        kstest::clear_machine_settings();
        // Children inherit the environment, so every spawned program appends to this test's
        // record.
        setenv("KS_RECORD", record.c_str(), 1);
    }
    void TearDown() override
    {
        // Cleared so that later tests in this process and their children neither write here nor
        // get the KS_PC_KEYS that one test sets.
        unsetenv("KS_RECORD");
        unsetenv("KS_PC_KEYS");
    }
    std::vector<std::string> recorded() const { return lines_of(kstest::read_file(record)); }

    kstest::TempDir dir;
    // dir is declared first and so constructed first; this initializer needs its path.
    std::string record = dir / "record.txt";
};

TEST_F(HandOver, ChildDrawsOnTheParentsScreenAndMovesItsCursor)
{
    // Argument zero "child" starts each recorded line; after the child exits, its cell and cursor
    // are read back from the test's own machine.
    EXPECT_EQ(spawnl(P_WAIT, HAND_OVER, "child", "shared", "draw:3,4,1E41", "cursor:5,6", nullptr), 0);
    EXPECT_EQ(pc::test::cell(3, 4), 0x1E41);
    EXPECT_EQ(pc::test::cursor().row, 5);
    EXPECT_EQ(pc::test::cursor().col, 6);
    EXPECT_EQ(recorded(), std::vector<std::string>{"child shared 1"});
}

TEST_F(HandOver, ChildFindsTheScreenAndTheMouseAsTheParentLeftThem)
{
    pc::test::set_cell(7, 8, 0x4F58);
    // The child reports 160 80 for row 10, column 20: eight mouse units to a text cell, column 20
    // * 8 and row 10 * 8.
    pc::test::put_pointer(10, 20);
    pc::test::hold_buttons(1);
    int16_t counter = pc::test::pointer_counter();

    EXPECT_EQ(spawnl(P_WAIT, HAND_OVER, "child", "look:7,8", "mouse", "hide", nullptr), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"child cell 4F58", "child mouse 1 160 80"}));
    // Hiding lowers the pointer counter by one, and the change stays on the shared machine after
    // the child ends.
    EXPECT_EQ(pc::test::pointer_counter(), counter - 1) << "the child hid the parent's pointer";
}

TEST_F(HandOver, ChildReadsTheInputFromWhereTheParentStopped)
{
    // Five keys on one queue: the test takes a, the child b and c, and the test then gets d and e,
    // so the child did not read ahead.
    pc::test::push_script("a b c d e");
    EXPECT_EQ(read_key(), pc::parse_key_script("a")[0].key);
    EXPECT_EQ(spawnl(P_WAIT, HAND_OVER, "child", "key", "key", nullptr), 0);
    EXPECT_EQ(read_key(), pc::parse_key_script("d")[0].key);
    EXPECT_EQ(read_key(), pc::parse_key_script("e")[0].key);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"child key " + code("b"), "child key " + code("c")}));
}

TEST_F(HandOver, ChildThatRunsOutOfInputEndsTheParentToo)
{
    pc::test::push_script("a");
    // The child's second read finds the script empty; that ends the parent too, as InputExhausted
    // thrown out of spawnl.
    EXPECT_THROW(spawnl(P_WAIT, HAND_OVER, "child", "key", "key", nullptr), pc::test::InputExhausted);
    EXPECT_EQ(recorded(), std::vector<std::string>{"child key " + code("a")});
}

TEST_F(HandOver, ChildWithAnotherKeyScriptIsRefused)
{
    // A child with a key script of its own exits with status 2 before its first step, so nothing
    // is recorded.
    setenv("KS_PC_KEYS", "x", 1);
    EXPECT_EQ(spawnl(P_WAIT, HAND_OVER, "child", "shared", nullptr), 2);
    EXPECT_EQ(recorded(), std::vector<std::string>{});
}

// ---- Whole runs, the parent started from the environment -------------------------

class HandOverRun : public ::testing::Test {
protected:
    kstest::Outcome run(const std::vector<std::string> &steps, std::map<std::string, std::string> env = {})
    {
        // env is a copy, so these two entries never change the caller's map; every run appends to
        // one record and dumps to one file.
        env["KS_RECORD"] = record;
        env["KS_PC_DUMP"] = dump;
        return kstest::run(HAND_OVER, steps, env);
    }
    std::vector<std::string> recorded() const { return lines_of(kstest::read_file(record)); }
    // Row row of the dump's characters.
    std::string dump_row(int row) const { return lines_of(kstest::read_file(dump)).at(row); }

    kstest::TempDir dir;
    std::string record = dir / "record.txt";
    std::string dump = dir / "screen.txt";
};

TEST_F(HandOverRun, OneKeyScriptDrivesParentAndChildInTurn)
{
    // Trace: the parent reads a, the child after -- reads b and c, spawn records status 0, and the
    // parent reads d.
    auto outcome = run({"key", "spawn", "key", "--", "key", "key"}, {{"KS_PC_KEYS", "a b c d"}});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(recorded(), (std::vector<std::string>{"hand_over key " + code("a"), "child key " + code("b"),
                                                    "child key " + code("c"), "hand_over spawn 0",
                                                    "hand_over key " + code("d")}));
}

TEST_F(HandOverRun, ScriptRunningOutInTheChildEndsTheWholeRunWith124)
{
    // The script holds one key, so the child's second key step exhausts it: the run ends with 124,
    // the parent's draw after spawn never happens, and the dump's row 1 shows the child's C at
    // column 1.
    auto outcome = run({"spawn", "draw:0,0,1E50", "--", "draw:1,1,4F43", "key", "key"}, {{"KS_PC_KEYS", "x"}});
    EXPECT_EQ(outcome.status, 124) << outcome.err;
    EXPECT_EQ(recorded(), std::vector<std::string>{"child key " + code("x")}) << "the parent went no further";
    EXPECT_EQ(dump_row(0), std::string(80, ' ')) << "the parent drew nothing after the child";
    EXPECT_EQ(dump_row(1).substr(0, 3), " C ") << "the dump shows the screen the child left";
}

TEST_F(HandOverRun, DumpIsWrittenOnceWhenTheFirstProgramEnds)
{
    // dump-size runs in the parent after the child ended and finds no file (-1); the one dump,
    // written as the parent ends, holds the child's C on row 1 and the parent's P on row 2.
    auto outcome = run({"spawn", "dump-size", "draw:2,0,1E50", "--", "draw:1,0,4F43"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The dump's file is made only when the dump is written.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"hand_over spawn 0", "hand_over dump-size -1"}))
        << "the child wrote no dump when it ended";
    EXPECT_EQ(dump_row(1).substr(0, 1), "C");
    EXPECT_EQ(dump_row(2).substr(0, 1), "P");
}

// The parent lists what it was started with before its machine opens
// anything; the child must hold that and the machine's memory file alone.
TEST_F(HandOverRun, ChildInheritsNoDescriptorButTheMachinesMemory)
{
    // The first descriptors step runs before draw, the parent's first use of the machine;
    // KS_PC_SOUND names a file the parent's machine may write, which the child must not hold.
    auto outcome = run({"descriptors", "draw:0,0,1E41", "spawn", "--", "descriptors"},
                       {{"KS_PC_SOUND", dir / "tones.txt"}});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::string> lines = recorded();
    ASSERT_EQ(lines.size(), 3u);
    // What remains is the parent's list with its leading space, so the child's line must be
    // "machine" followed by exactly that.
    std::string inherited = lines[0].substr(std::string("hand_over descriptors").size());
    EXPECT_EQ(lines[1], "child descriptors machine" + inherited);
    EXPECT_EQ(lines[2], "hand_over spawn 0");
}

TEST_F(HandOverRun, ChildDoesNotLoadTheStartScreenAgain)
{
    // The start screen is made by filling this process's machine and dumping it, in the form
    // KS_PC_SCREEN reads.
    pc::test::reset();
    pc::test::fill_screen(0x2E2A);
    std::string screen = dir / "start.txt";
    std::FILE *out = std::fopen(screen.c_str(), "w");
    std::fputs(pc::test::dump().c_str(), out);
    std::fclose(out);

    auto outcome = run({"draw:0,0,1E41", "spawn", "--", "look:0,0", "look:5,5"}, {{"KS_PC_SCREEN", screen}});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The child sees the parent's A at 0,0 and the start screen's 2E2A at 5,5; loading the start
    // screen again in the child would have put 2E2A back at 0,0.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"child cell 1E41", "child cell 2E2A", "hand_over spawn 0"}));
}

// ---- What is not a machine -------------------------------------------------------

// A descriptor this process keeps open across exec, and what it holds.
struct Foreign {
    // -1 marks a case with no descriptor to hand over.
    int fd = -1;
    std::string contents() const
    {
        // pread reads from offset 0 without moving the descriptor's offset; on a pipe it fails, so
        // a pipe's contents read as empty and its data are checked by a plain read at the end.
        std::string bytes(1 << 20, '\0');
        ssize_t n = pread(fd, bytes.data(), bytes.size(), 0);
        bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return bytes;
    }
};

Foreign memory_file(size_t size, bool sealed, bool marked, uint64_t token)
{
    // Created without MFD_CLOEXEC, so the descriptor survives into the program that run starts.
    Foreign f{memfd_create("foreign", MFD_ALLOW_SEALING)};
    if (ftruncate(f.fd, static_cast<off_t>(size)) != 0)
        ADD_FAILURE() << "ftruncate";
    if (marked) {
        pc::MachineHeader header{};
        // Marked files carry a machine header with the signature and the given token at the
        // address where the machine keeps its shared state; each case departs from a real
        // machine's memory in one point.
        std::memcpy(header.mark, pc::MachineHeader::signature, sizeof header.mark);
        header.token = token;
        if (pwrite(f.fd, &header, sizeof header, pc::shared_state_address) != sizeof header)
            ADD_FAILURE() << "pwrite";
    }
    if (sealed)
        fcntl(f.fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW);
    return f;
}

TEST_F(HandOverRun, AnythingButAMarkedMachineMemoryIsLeftAloneForAFreshMachine)
{
    constexpr uint64_t token = 0x0123456789ABCDEF;
    std::string plain = dir / "plain.bin";
    std::FILE *out = std::fopen(plain.c_str(), "w");
    std::fputs("plain data", out);
    std::fclose(out);
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    ASSERT_EQ(write(pipe_fds[1], "piped", 5), 5);

    struct Case {
        const char *what;
        Foreign handed;
        std::string variable; // empty: the descriptor and the right token
    } cases[] = {
        {"a plain file", {open(plain.c_str(), O_RDWR)}, ""},
        {"a pipe", {pipe_fds[0]}, ""},
        {"a memory file of the wrong size", memory_file(4096, true, true, token), ""},
        {"a memory file without the mark", memory_file(pc::memory_size, true, false, token), ""},
        {"a memory file that is not sealed", memory_file(pc::memory_size, false, true, token), ""},
        {"a marked memory file and the wrong token", memory_file(pc::memory_size, true, true, token + 1), ""},
        {"a descriptor that is not open", {-1}, "977:0123456789abcdef"},
        {"no token", {-1}, "3"},
        {"a short token", {-1}, "3:0123"},
        {"no descriptor", {-1}, ":0123456789abcdef"},
    };
    for (Case &c : cases) {
        std::string before = c.handed.fd >= 0 ? c.handed.contents() : "";
        // substr(14) drops the 14 characters of "KS_PC_MACHINE=" to leave the value, in the same
        // descriptor:token form as the hand-made cases.
        std::string variable =
            c.variable.empty() ? pc::machine_handle_variable({c.handed.fd, token}).substr(14) : c.variable;
        // Removed so that the record holds only this case's line.
        std::remove(record.c_str());

        auto outcome = run({"shared", "draw:0,0,1E41"}, {{"KS_PC_MACHINE", variable}});
        EXPECT_EQ(outcome.status, 0) << c.what << ": " << outcome.err;
        EXPECT_EQ(recorded(), std::vector<std::string>{"hand_over shared 0"}) << c.what;
        // shared 0 and an A on row 0 of the dump show the program ignored the handle and drew on a
        // fresh machine.
        EXPECT_EQ(dump_row(0).substr(0, 1), "A") << c.what << ": the program ran on a machine of its own";
        if (c.handed.fd >= 0) {
            EXPECT_EQ(c.handed.contents(), before) << c.what << " is untouched";
            // The descriptor must still be open in this process.
            EXPECT_NE(fcntl(c.handed.fd, F_GETFD), -1) << c.what;
        }
    }
    char piped[8] = {};
    // All five bytes still being there shows that no case read from the pipe.
    EXPECT_EQ(read(pipe_fds[0], piped, sizeof piped), 5);
    EXPECT_STREQ(piped, "piped") << "nothing was read from the pipe";
    // The pipe's read end is skipped here because it is closed below with the write end.
    for (Case &c : cases)
        if (c.handed.fd >= 0 && c.handed.fd != pipe_fds[0])
            close(c.handed.fd);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
}

TEST_F(HandOverRun, TheMachineItselfIsTakenWhenHandedOnByHand)
{
    pc::Machine &machine = pc::test::reset();
    pc::MachineHandle handle = machine.handle();
    // The machine's descriptor is close-on-exec; clearing that lets the started program inherit
    // it, and the flag is restored once the run is over.
    fcntl(handle.fd, F_SETFD, 0);
    auto outcome = run({"shared", "draw:0,0,1E41"}, {{"KS_PC_MACHINE", pc::machine_handle_variable(handle).substr(14)}});
    fcntl(handle.fd, F_SETFD, FD_CLOEXEC);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // shared 1 and the A in this process's own cell 0,0 show the program ran on the test's
    // machine.
    EXPECT_EQ(recorded(), std::vector<std::string>{"hand_over shared 1"});
    EXPECT_EQ(pc::test::cell(0, 0), 0x1E41);
}

} // namespace
