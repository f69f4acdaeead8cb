#include "stdio/console_stream.h"
#include "dos_console.h"
#include "machine.h"

#include <cerrno>
#include <string>
#include <string_view>

namespace ksdos {

namespace {

constexpr char end_of_file = 0x1A; // Ctrl-Z

// What was typed and not yet read, and whether a Ctrl-Z ended it.
struct TypedLine {
    std::string rest;
    bool ended = false;
};

TypedLine *newest_input_line = nullptr;

// The machine starts at the first read or write of a console stream, and
// a machine that cannot start ends the program there; what the program
// writes while it ends (flushing its streams) goes nowhere, rather than
// starting the machine again.
bool starting = false;

pc::Machine *console_machine()
{
    if (starting)
        return nullptr;
    starting = true;
    pc::Machine &machine = pc::machine();
    starting = false;
    return &machine;
}

ssize_t write_console(void *, const char *buffer, size_t size)
{
    pc::Machine *machine = console_machine();
    if (machine == nullptr)
        return static_cast<ssize_t>(size);
    std::string_view text(buffer, size);
    for (size_t start = 0; start < text.size();) {
        size_t feed = text.find('\n', start);
        pc::console_write(*machine, text.substr(start, feed == std::string_view::npos ? feed : feed - start));
        if (feed == std::string_view::npos)
            break;
        pc::console_write(*machine, "\r\n");
        start = feed + 1;
    }
    return static_cast<ssize_t>(size);
}

// A line as DOS reads the console: up to 127 characters, echoed, and the
// line feed after the carriage return that Enter echoed.
void read_line(pc::Machine &machine, TypedLine &typed)
{
    std::string line = pc::console_read_line(machine, pc::dos_line_buffer - 1);
    pc::console_write(machine, "\n");
    size_t stop = line.find(end_of_file);
    if (stop != std::string::npos) {
        typed.rest = line.substr(0, stop);
        typed.ended = true;
    } else {
        typed.rest = line + '\n';
    }
}

ssize_t read_console(void *cookie, char *buffer, size_t size)
{
    auto *typed = static_cast<TypedLine *>(cookie);
    if (typed->rest.empty()) {
        if (typed->ended) {
            typed->ended = false;
            return 0;
        }
        pc::Machine *machine = console_machine();
        if (machine == nullptr)
            return 0;
        read_line(*machine, *typed);
        if (typed->rest.empty() && typed->ended) {
            typed->ended = false;
            return 0;
        }
    }
    size_t n = std::min(size, typed->rest.size());
    typed->rest.copy(buffer, n);
    typed->rest.erase(0, n);
    return static_cast<ssize_t>(n);
}

// fflush(stdin) drops what was typed and not yet read, as DOS's C
// libraries did: the C library gives back what it holds unread as a seek
// back from where it is. Nothing else moves on a console.
int seek_console(void *cookie, off64_t *offset, int whence)
{
    if (whence != SEEK_CUR || *offset >= 0) {
        errno = ESPIPE;
        return -1;
    }
    static_cast<TypedLine *>(cookie)->rest.clear();
    *offset = 0;
    return 0;
}

int close_console(void *cookie)
{
    if (cookie == newest_input_line)
        newest_input_line = nullptr;
    delete static_cast<TypedLine *>(cookie);
    return 0;
}

} // namespace

FILE *open_console_stream(ConsoleDirection direction)
{
    if (direction == ConsoleDirection::output) {
        FILE *stream = fopencookie(nullptr, "w", {nullptr, write_console, nullptr, nullptr});
        if (stream != nullptr)
            setvbuf(stream, nullptr, _IONBF, 0);
        return stream;
    }
    auto *typed = new TypedLine;
    FILE *stream = fopencookie(typed, "r", {read_console, nullptr, seek_console, close_console});
    if (stream == nullptr) {
        delete typed;
        return nullptr;
    }
    // Standard input stays open to the end and is never closed, as glibc
    // leaves it: its line is held here too, so that it is not lost memory.
    newest_input_line = typed;
    return stream;
}

} // namespace ksdos
