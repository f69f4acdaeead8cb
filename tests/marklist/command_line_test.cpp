// The program as a user runs it: its arguments, what it writes on standard
// output and standard error, and its exit status.

#include "run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

kstest::Outcome run_marklist(const std::vector<std::string> &args)
{
    return kstest::run(MARKLIST_PATH, args);
}

// A folder of fixtures for one test, removed afterwards.
class CommandLine : public testing::Test {
protected:
    void SetUp() override
    {
        write_file(dir / "empty", "");
        write_file(dir / "module.obj",
                   "\x80\x01\0@KS wn_make.c  (c) Copyright 2026\0junk\n@KS ks_key.c (C)\n@KS"s);
        fs::create_directory(dir / "folder");
    }

    // Stand the fixture folder's path in for "{dir}" in an argument or message.
    std::string in_dir(std::string text) const
    {
        for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
            text.replace(at, 5, dir.path());
        return text;
    }

    kstest::TempDir dir;
};

struct command_case {
    const char *name;
    std::vector<std::string> args;
    const char *expected_out;
    const char *expected_err;
    int expected_status;
};

const char usage[] = "Usage: marklist [filename]\n";
const char no_markers[] = "\n\n<0> strings were found.\n";

const command_case command_cases[] = {
    {"no_argument", {}, "", usage, 2},
    {"two_arguments", {"{dir}/module.obj", "{dir}/empty"}, "", usage, 2},
    {"three_arguments", {"{dir}/empty", "{dir}/empty", "{dir}/empty"}, "", usage, 2},
    {"missing_file", {"{dir}/missing"}, "", "marklist: is unable to open <{dir}/missing>\n", 2},
    {"directory_reads_as_empty", {"{dir}/folder"}, no_markers, "", 0},
    {"empty_file", {"{dir}/empty"}, no_markers, "", 0},
    {"file_with_markers",
     {"{dir}/module.obj"},
     "\n1.  wn_make.c\n2.  ks_key.c\n\n<2> strings were found.\n",
     "",
     0},
};

TEST_F(CommandLine, EachCaseGivesItsOutputMessagesAndStatus)
{
    for (const command_case &c : command_cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args;
        for (const std::string &arg : c.args)
            args.push_back(in_dir(arg));
        kstest::Outcome result = run_marklist(args);
        EXPECT_EQ(result.out, in_dir(c.expected_out));
        EXPECT_EQ(result.err, in_dir(c.expected_err));
        EXPECT_EQ(result.status, c.expected_status);
    }
}

TEST_F(CommandLine, MoreThan32767MarkersNumberedAndCountedWithoutWrapping)
{
    std::string bytes, expected;
    for (int i = 1; i <= 40000; i++) {
        std::string number = std::to_string(i);
        bytes.append("@KS m").append(number).append(" (C)\0"s);
        expected.append("\n").append(number).append(".  m").append(number);
    }
    expected += "\n\n<40000> strings were found.\n";
    write_file(dir / "many", bytes);
    kstest::Outcome result = run_marklist({dir / "many"});
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// A listing that could not be written is an error, on standard error and in
// the status: to a full disk, and to a standard output that is closed.
TEST_F(CommandLine, AListingThatCannotBeWrittenFails)
{
    struct Case {
        const char *redirection, *message;
    } cases[] = {
        {">/dev/full", "marklist: cannot write the listing: No space left on device\n"},
        {">&-", "marklist: cannot write the listing: Bad file descriptor\n"},
    };
    for (const Case &c : cases) {
        kstest::Outcome result = kstest::run(
            "/bin/sh", {"-c", std::string("exec \"$0\" \"$1\" ") + c.redirection, MARKLIST_PATH, dir / "module.obj"});
        EXPECT_EQ(result.err, c.message) << c.redirection;
        EXPECT_EQ(result.status, 1) << c.redirection;
    }
}

// The program carries no marker of its own, so it must not list itself.
TEST_F(CommandLine, OwnProgramHoldsNoMarker)
{
    kstest::Outcome result = run_marklist({MARKLIST_PATH});
    EXPECT_EQ(result.out, no_markers);
    EXPECT_EQ(result.status, 0);
}

} // namespace
