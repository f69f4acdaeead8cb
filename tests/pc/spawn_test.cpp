// Starting another program and waiting for it.
#include "run.h"
#include "testing.h"

#include <process.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs in a directory of its own holding copies of the stand-in program.
class Spawn : public ::testing::Test {
protected:
    void SetUp() override
    {
        pc::test::reset();
        old_dir = fs::current_path();
        fs::copy_file(RECORDER, dir / "stand-in.exe");
        fs::current_path(dir.path());
        setenv("KS_RECORD", record.c_str(), 1);
    }
    void TearDown() override
    {
        // This runs before the TempDir member is destroyed, so the process is no longer inside the
        // directory when it is removed.
        fs::current_path(old_dir);
        // All three variables are cleared so that no status or signal carries over to a later test
        // in the same process.
        for (const char *name : {"KS_RECORD", "KS_RECORD_STATUS", "KS_RECORD_SIGNAL"})
            unsetenv(name);
    }

    std::string recorded() const { return kstest::read_file(record); }

    kstest::TempDir dir;
    // This is built from dir, which is declared and initialised first.
    std::string record = dir / "record.txt";
    fs::path old_dir;
};

TEST_F(Spawn, RunsTheFileWithItsArgumentsAsGivenAndReturnsItsStatus)
{
    setenv("KS_RECORD_STATUS", "7", 1);
    // Shell metacharacters, a variable, a glob and an empty argument all come back verbatim, one
    // per line, and argv[0] is recorded too. P_WAIT returns the child's status, here 7.
    EXPECT_EQ(spawnl(P_WAIT, "stand-in.exe", "sampler", "1", "; echo hi", "$HOME", "*", "", nullptr), 7);
    EXPECT_EQ(recorded(), "sampler\n1\n; echo hi\n$HOME\n*\n\n--\n")
        << "no shell sees the arguments, and the environment is passed on";
    setenv("KS_RECORD_STATUS", "0", 1);
    // A name with a "./" prefix runs as well.
    EXPECT_EQ(spawnl(P_WAIT, "./stand-in.exe", "again", nullptr), 0);
}

TEST_F(Spawn, ProgramsNotBuiltOnTheMachineRunAsBefore)
{
    // owner_all adds the execute bit that the kernel needs before it follows the shebang.
    std::ofstream(dir / "script.exe") << "#!/bin/sh\nexit 3\n";
    fs::permissions(dir / "script.exe", fs::perms::owner_all);
    fs::copy_file("/bin/true", dir / "yes.exe");
    EXPECT_EQ(spawnl(P_WAIT, "script.exe", "script", nullptr), 3) << "a script with a shebang";
    EXPECT_EQ(spawnl(P_WAIT, "yes.exe", "yes", nullptr), 0) << "a system program under another name";
}

TEST_F(Spawn, ProgramKilledBySignalReports128PlusItsNumber)
{
    setenv("KS_RECORD_SIGNAL", "15", 1);
    EXPECT_EQ(spawnl(P_WAIT, "stand-in.exe", "x", nullptr), 128 + 15);
}

TEST_F(Spawn, WhatCannotBeStartedGivesMinusOne)
{
    std::ofstream(dir / "text.exe") << "echo this is no program\n";
    fs::permissions(dir / "text.exe", fs::perms::owner_all);
    std::ofstream(dir / "plain.exe") << "data";
    fs::create_directory(dir / "folder.exe");
    // This is the real recorder with its execute bit removed. If it ran, it would leave a record.
    fs::copy_file(RECORDER, dir / "locked.exe");
    fs::permissions(dir / "locked.exe", fs::perms::owner_read | fs::perms::owner_write);

    struct Case {
        const char *what, *path;
    } cases[] = {
        {"missing", "missing.exe"},
        {"found only along the search path", "true"},
        {"not executable", "locked.exe"},
        {"not a program (no shell runs it)", "text.exe"},
        {"plain data", "plain.exe"},
        {"a directory", "folder.exe"},
        {"an empty name", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(spawnl(P_WAIT, c.path, "x", nullptr), -1) << c.what;
    // Any mode other than P_WAIT is refused, even for a file that would run.
    EXPECT_EQ(spawnl(1, "stand-in.exe", "x", nullptr), -1) << "only the waiting mode";
    EXPECT_EQ(recorded(), "") << "nothing ran";
}

} // namespace
