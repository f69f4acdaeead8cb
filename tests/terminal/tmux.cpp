/*
 * Runs a private tmux server for terminal tests and reads its pane back. Every Tmux method builds
 * a tmux command line naming the server's own socket and config, runs it as a child process
 * through run() with a filtered environment and a time limit, and returns what it printed. The
 * constructor makes a temporary directory for the socket and config, starts a detached session
 * running sh and waits for its prompt; the destructor kills the server and deletes the directory.
 * Captures are split into rows or, with escapes, parsed into styled cells by parse_styled, and
 * wait_until polls any such reading until it holds or times out.
 */
#include "tmux.h"

#include "run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <spawn.h>
#include <thread>
#include <unistd.h>

// clean_environment copies the caller's environment from this array.
extern char **environ;

namespace tmuxtest {

namespace {

// Generous, for a loaded machine and sanitizer builds; a passing wait
// returns as soon as what it waits for is there.
constexpr auto wait_limit = std::chrono::seconds(15);
// Each poll runs at least one tmux client, so a wait that times out runs up to about 1500 of them.
constexpr auto poll_interval = std::chrono::milliseconds(10);
// A tmux command answers at once; one that takes this long is stuck, and is
// killed and fails the test.
constexpr unsigned command_limit_seconds = 30;

// The environment for tmux: none of the caller's own tmux, so that the
// server is ours, and none of the machine's settings, which the commands in
// the pane set themselves.
std::vector<std::string> clean_environment()
{
    // Filters by prefix: "TMUX" also drops TMUX_TMPDIR and similar, while "ENV=" matches only the
    // variable named exactly ENV, not ENVIRONMENT.
    std::vector<std::string> env;
    for (char **e = environ; *e; e++) {
        std::string_view entry(*e);
        if (entry.starts_with("TMUX") || entry.starts_with("KS_PC") || entry.starts_with("ENV="))
            continue;
        env.emplace_back(entry);
    }
    return env;
}

// Run argv, wait for it and return what it wrote to its standard output.
std::string run(const std::vector<std::string> &args)
{
    // Close-on-exec keeps both pipe ends out of the child; dup2 onto standard output makes a copy
    // without that flag, so only the child's stdout holds the write end.
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The first command forks the server, which must not hold on to the test
    // runner's output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // The pointers come from args' strings, which outlive the spawn; the const_cast only fits
    // posix_spawnp's char *const[] parameter.
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    // envp points into env_strings, so env_strings must stay alive until posix_spawnp has
    // returned.
    std::vector<std::string> env_strings = clean_environment();
    std::vector<char *> envp;
    for (std::string &e : env_strings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid;
    // posix_spawnp searches PATH for argv[0] and reports failure through its return value, not
    // errno.
    int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end at once so that reading can reach end of file once the
    // child's copies are closed; on a failed spawn the read end is closed too before throwing.
    close(out[1]);
    if (error != 0) {
        close(out[0]);
        throw std::runtime_error("cannot run " + args[0]);
    }
    // kstest::finish gets the child, the read end, the arguments for its messages and the
    // 30-second limit; only the captured standard output is kept.
    return kstest::finish(pid, out[0], -1, args, command_limit_seconds).out;
}

// A final newline adds no empty line, but inner blank lines stay: "a\n\nb\n" gives {"a", "", "b"},
// and "" gives no lines.
std::vector<std::string> split_lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Apply one SGR sequence's parameters to a style.
void apply_sgr(const std::vector<int> &params, Style &style)
{
    // Parameters apply left to right, so "0;1" resets and then sets bold. Bright colours 90–97 and
    // 100–107 map to 8–15, e.g. 91 gives fg 9; unknown parameters are ignored.
    for (size_t i = 0; i < params.size(); i++) {
        int p = params[i];
        if (p == 0)
            style = Style{};
        else if (p == 1)
            style.bold = true;
        else if (p == 4)
            style.underline = true;
        else if (p == 7)
            style.reverse = true;
        else if (p == 22)
            style.bold = false;
        else if (p == 24)
            style.underline = false;
        else if (p == 27)
            style.reverse = false;
        else if (p >= 30 && p <= 37)
            style.fg = p - 30;
        else if (p >= 90 && p <= 97)
            style.fg = p - 90 + 8;
        else if (p == 39)
            style.fg = -1;
        else if (p >= 40 && p <= 47)
            style.bg = p - 40;
        else if (p >= 100 && p <= 107)
            style.bg = p - 100 + 8;
        else if (p == 49)
            style.bg = -1;
        else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
            (p == 38 ? style.fg : style.bg) = params[i + 2];
            // Skips the 5 and the index so the index is not read again as a parameter; without
            // this, 38;5;1 would also set bold.
            i += 2;
        }
    }
}

// Classifies by the lead byte's top bits: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is 0xE, so 3; any
// other byte at or above 0x80 counts as 4.
size_t utf8_length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >> 5 == 0x6)
        return 2;
    if (lead >> 4 == 0xE)
        return 3;
    return 4;
}

} // namespace

// Text for failure messages: fg 1 with bold gives "fg 1 bg -1 bold".
std::string describe(const Style &s)
{
    return "fg " + std::to_string(s.fg) + " bg " + std::to_string(s.bg) + (s.bold ? " bold" : "") +
           (s.underline ? " underline" : "") + (s.reverse ? " reverse" : "");
}

// tmux carries the style from one line into the next, so the whole capture
// is one stream of escapes and characters.
std::vector<std::vector<Cell>> parse_styled(std::string_view captured)
{
    // Starts with one row so that characters before the first newline have a row to go into.
    std::vector<std::vector<Cell>> rows(1);
    Style style;
    size_t i = 0;
    while (i < captured.size()) {
        char c = captured[i];
        if (c == '\n') {
            rows.emplace_back();
            i++;
        } else if (c == '\033' && i + 1 < captured.size() && captured[i + 1] == '[') {
            // Scans to the CSI final byte in '@'..'~'; when none is found, end is the capture's
            // size and the loop then stops.
            size_t end = i + 2;
            while (end < captured.size() && !(captured[end] >= '@' && captured[end] <= '~'))
                end++;
            // Only SGR sequences change the style; cursor moves and other CSI sequences are
            // dropped and draw no cells.
            if (end < captured.size() && captured[end] == 'm') {
                std::vector<int> params;
                std::string_view body = captured.substr(i + 2, end - i - 2);
                size_t start = 0;
                // Splits on ';' with an empty part read as 0: "" gives {0}, a reset; "1;4" gives
                // {1, 4}; "1;" gives {1, 0}, since start reaches body.size() and one more empty
                // part is read.
                do {
                    size_t semi = body.find(';', start);
                    std::string_view part = body.substr(start, semi == std::string_view::npos ? semi : semi - start);
                    params.push_back(part.empty() ? 0 : std::atoi(std::string(part).c_str()));
                    start = semi == std::string_view::npos ? body.size() + 1 : semi + 1;
                } while (start <= body.size());
                apply_sgr(params, style);
            }
            i = end + 1;
        } else if (c == '\033') {
            // Any escape not followed by '[' is taken as exactly two bytes long.
            i += 2; // a two-character escape such as a charset change
        } else {
            // Each character is stored with the style in force when it appears, so the style
            // carries across newlines.
            size_t length = utf8_length(static_cast<unsigned char>(c));
            rows.back().push_back({std::string(captured.substr(i, length)), style});
            i += length;
        }
    }
    // A capture ending in a newline leaves an empty last row, dropped here; an empty capture gives
    // no rows at all.
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

// mkdtemp rewrites the X's in place, so path then names the created directory that holds socket,
// config and file() files.
Tmux::Tmux(int cols, int rows)
{
    char path[] = "/tmp/kstmux.XXXXXX";
    if (!mkdtemp(path))
        throw std::runtime_error("mkdtemp failed");
    dir_ = path;
    socket_ = dir_ + "/socket";
    config_ = dir_ + "/tmux.conf";
    // The temporary stream is flushed and closed at the end of this statement, so the config
    // exists before the first command passes it with -f.
    std::ofstream(config_) << "set -g default-terminal tmux-256color\n"
                              "set -g status off\n";
    // PS1 is set to "$ " so that the wait below can find the prompt.
    command({"new-session", "-d", "-x", std::to_string(cols), "-y", std::to_string(rows),
             "env PS1='$ ' LANG=C.UTF-8 sh"});
    // A prompt that never comes records a failure, but construction still completes.
    wait_for_text("$");
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
Tmux::~Tmux()
{
    command({"kill-server"});
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string Tmux::command(const std::vector<std::string> &args)
{
    // -S confines each client to this server's socket, so tests never reach the user's own tmux
    // server.
    std::vector<std::string> argv{"tmux", "-S", socket_, "-f", config_};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv);
}

void Tmux::type(const std::string &text)
{
    // -l sends the text literally, so "Enter" is typed as five letters rather than as the key.
    command({"send-keys", "-l", text});
}

void Tmux::keys(std::initializer_list<std::string> names)
{
    std::vector<std::string> args{"send-keys"};
    args.insert(args.end(), names.begin(), names.end());
    command(args);
}

// -H takes each argument as one hex byte; "%02x" needs two digits and a NUL, e.g. 0x1b becomes
// "1b".
void Tmux::bytes(const std::vector<unsigned char> &raw)
{
    std::vector<std::string> args{"send-keys", "-H"};
    for (unsigned char b : raw) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        args.emplace_back(hex);
    }
    command(args);
}

void Tmux::resize(int cols, int rows)
{
    command({"resize-window", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

std::string Tmux::screen()
{
    // wait_for_text searches this text, so a string wrapped across rows is still found whole.
    return command({"capture-pane", "-p", "-J"});
}

std::vector<std::string> Tmux::rows()
{
    return split_lines(command({"capture-pane", "-p", "-N"}));
}

std::vector<std::vector<Cell>> Tmux::cells()
{
    return parse_styled(command({"capture-pane", "-p", "-e", "-N"}));
}

// Captures the whole pane for each call; out of range gives a default Cell, with empty text and
// the default style.
Cell Tmux::cell(int row, int col)
{
    auto all = cells();
    if (row < 0 || col < 0 || row >= int(all.size()) || col >= int(all[row].size()))
        return {};
    return all[row][col];
}

std::string Tmux::format(const std::string &format)
{
    // display-message -p prints the expanded format and a newline, which is stripped:
    // "#{cursor_x}" gives e.g. "4".
    std::string out = command({"display-message", "-p", format});
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

bool Tmux::wait_until(const std::function<bool()> &ok, const std::string &what)
{
    // ok() is checked before any sleep, so a condition that already holds returns at once;
    // ADD_FAILURE does not stop the test, and the caller gets false.
    auto deadline = std::chrono::steady_clock::now() + wait_limit;
    while (!ok()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "timed out waiting for " << what << "; the pane shows:\n" << screen();
            return false;
        }
        std::this_thread::sleep_for(poll_interval);
    }
    return true;
}

bool Tmux::wait_for_text(const std::string &text)
{
    return wait_until([&] { return screen().find(text) != std::string::npos; }, "\"" + text + "\"");
}

bool Tmux::wait_for_format(const std::string &format, const std::string &expected)
{
    // this-> is needed because the parameter named format hides the member function.
    return wait_until([&] { return this->format(format) == expected; }, format + " to be " + expected);
}

} // namespace tmuxtest
