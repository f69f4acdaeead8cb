// The program as a user runs it: its arguments, what it writes on standard
// output and standard error, and its exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace std::string_literals;

namespace {

namespace fs = std::filesystem;

struct run_result {
    int status;
    std::string out;
    std::string err;
};

std::string read_file(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void write_file(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Run marklist with the given arguments, its output streams caught in files in dir.
run_result run_marklist(const fs::path &dir, const std::vector<std::string> &args)
{
    fs::path out = dir / "stdout", err = dir / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<char *> argv{const_cast<char *>(MARKLIST_PATH)};
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid;
    int spawned = posix_spawn(&pid, MARKLIST_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-1, "", "spawn failed"};
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    int status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    return {status, read_file(out), read_file(err)};
}

// A folder of fixtures for one test, removed afterwards.
class CommandLine : public testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "marklist-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir = name;
        write_file(dir / "empty", "");
        write_file(dir / "module.obj",
                   "\x80\x01\0@KS wn_make.c  (c) Copyright 2026\0junk\n@KS ks_key.c (C)\n@KS"s);
        fs::create_directory(dir / "folder");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Stand the fixture folder's path in for "{dir}" in an argument or message.
    std::string in_dir(std::string text) const
    {
        for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
            text.replace(at, 5, dir.string());
        return text;
    }

    fs::path dir;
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
        run_result result = run_marklist(dir, args);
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
    run_result result = run_marklist(dir, {(dir / "many").string()});
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// The program carries no marker of its own, so it must not list itself.
TEST_F(CommandLine, OwnProgramHoldsNoMarker)
{
    run_result result = run_marklist(dir, {MARKLIST_PATH});
    EXPECT_EQ(result.out, no_markers);
    EXPECT_EQ(result.status, 0);
}

} // namespace
