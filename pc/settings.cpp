/*
 * Reads each KS_PC_ environment variable into Settings and checks its value as it is read, so a
 * value that means nothing stops the program with a SettingsError naming the variable.
 * settings_from_environment calls one helper per setting. Files the machine reads, the starting
 * screen and the font, are read now. Files it writes are only checked for being writable and are
 * not created. The helpers share getenv through variable and build their messages with reject. The
 * parsers for the start time, web address and machine handle are public so tests can call them
 * directly.
 */
#include "settings.h"
#include "display/font.h"
#include "key_script.h"
#include "setting_files.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <arpa/inet.h>

namespace pc {

namespace {

std::string_view variable(const char *name)
{
    // A null from getenv becomes an empty view, so unset and empty are the same to every caller,
    // and both take the default.
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Builds messages such as: KS_PC_MODE must be 3 or 7, not "5". Being noreturn lets the callers end
// after it without a return.
[[noreturn]] void reject(const char *name, std::string_view value, const char *expected)
{
    throw SettingsError(std::string(name) + " must be " + expected + ", not \"" + std::string(value) + "\"");
}

// Unset, the machine runs in the terminal when it has one.
FrontEndKind front_end_setting(std::string &headless_because)
{
    std::string_view value = variable("KS_PC");
    if (value.empty()) {
        // Only the first failing check is recorded, and a non-empty reason is what selects
        // headless.
        if (!isatty(STDIN_FILENO))
            headless_because = "standard input is not a terminal";
        else if (!isatty(STDOUT_FILENO))
            headless_because = "standard output is not a terminal";
        return headless_because.empty() ? FrontEndKind::terminal : FrontEndKind::headless;
    }
    if (value == "terminal")
        return FrontEndKind::terminal;
    if (value == "headless")
        return FrontEndKind::headless;
    if (value == "web")
        return FrontEndKind::web;
    reject("KS_PC", value, "terminal, headless or web");
}

// KS_PC_WEB: where the web view listens.
void web_setting(Settings &settings)
{
    std::string_view value = variable("KS_PC_WEB");
    if (value.empty())
        return;
    std::optional<WebAddress> web = parse_web_address(value);
    if (!web)
        reject("KS_PC_WEB", value,
               "ADDRESS:PORT with a numeric address (IPv6 in brackets) and a port from 0 to 65535");
    settings.web_address = web->address;
    settings.web_port = web->port;
}

bool web_watch_setting()
{
    // Only "1" turns watching on; empty or "0" leaves it off.
    std::string_view value = variable("KS_PC_WEB_WATCH");
    if (value.empty() || value == "0")
        return false;
    if (value == "1")
        return true;
    reject("KS_PC_WEB_WATCH", value, "0 or 1");
}

uint8_t mode_setting()
{
    std::string_view value = variable("KS_PC_MODE");
    if (value.empty() || value == "3")
        return colour_mode;
    if (value == "7")
        return monochrome_mode;
    reject("KS_PC_MODE", value, "3 or 7");
}

bool mouse_setting()
{
    std::string_view value = variable("KS_PC_MOUSE");
    // The mouse driver is installed unless the value is exactly "0".
    if (value.empty() || value == "1")
        return true;
    if (value == "0")
        return false;
    reject("KS_PC_MOUSE", value, "0 or 1");
}

bool trace_setting()
{
    std::string_view value = variable("KS_PC_TRACE");
    if (value.empty() || value == "0")
        return false;
    if (value == "1")
        return true;
    reject("KS_PC_TRACE", value, "0 or 1");
}

std::vector<InputEvent> script_setting(bool mouse_installed)
{
    std::vector<InputEvent> events;
    try {
        events = parse_key_script(variable("KS_PC_KEYS"));
    } catch (const ScriptError &e) {
        // The script's own message is kept, prefixed with the variable's name.
        throw SettingsError(std::string("KS_PC_KEYS: ") + e.what());
    }
    // Without a driver nobody sees a mouse press.
    if (!mouse_installed)
        std::erase_if(events, [](const InputEvent &e) { return e.kind == InputEvent::Kind::mouse_press; });
    return events;
}

[[noreturn]] void unreadable_screen(const std::string &path, int error)
{
    throw SettingsError("KS_PC_SCREEN: cannot read \"" + path + "\": " + std::strerror(error));
}

[[noreturn]] void refuse_no_file(const char *name, const std::string &path, const char *what)
{
    throw SettingsError(std::string(name) + ": \"" + path + "\" is " + what + ", not a file");
}

// The whole of a screen dump, which has a fixed size: anything larger is
// refused at once rather than read until memory runs out (/dev/zero).
std::string read_screen_file(const std::string &path)
{
    SettingFile file = open_setting_file(path, O_RDONLY);
    if (file.not_file)
        refuse_no_file("KS_PC_SCREEN", path, file.not_file);
    if (file.fd < 0)
        unreadable_screen(path, file.error);
    int fd = file.fd;
    // One byte more than the largest dump, so a file even one byte too long fills the buffer and
    // is caught at the size check. The loop stops when the buffer is full and never reads the
    // rest.
    std::string text(largest_screen_dump + 1, '\0');
    size_t size = 0;
    while (size < text.size()) {
        ssize_t n = read(fd, text.data() + size, text.size() - size);
        // A read cut short by a signal is retried rather than treated as failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // errno is saved first because close may overwrite it.
            int error = errno;
            close(fd);
            unreadable_screen(path, error);
        }
        if (n == 0)
            break;
        size += static_cast<size_t>(n);
    }
    close(fd);
    if (size > largest_screen_dump)
        throw SettingsError("KS_PC_SCREEN: \"" + path + "\" is larger than a screen dump can be (" +
                            std::to_string(largest_screen_dump) + " bytes)");
    text.resize(size);
    return text;
}

std::optional<Screen> screen_setting()
{
    // Copied to a std::string because open needs a terminated path and the messages quote it.
    std::string path(variable("KS_PC_SCREEN"));
    if (path.empty())
        return std::nullopt;
    std::string text = read_screen_file(path);
    try {
        return parse_screen_dump(text);
    } catch (const ScreenDumpError &e) {
        throw SettingsError("KS_PC_SCREEN: \"" + path + "\" " + e.what());
    }
}

// A file the machine writes (the dump, the tone log, the recording) must be
// writable when the machine starts, rather than found not to be when it
// ends. The file is not made here: the tone log and the recording are made
// when the machine starts, the dump when it is written, so a program refused
// before then leaves none of them.
std::string output_file_setting(const char *name)
{
    std::string path(variable(name));
    if (path.empty())
        return path;
    struct stat status {};
    // When stat fails, for example because the file does not exist yet, the type check is skipped
    // and can_write_file judges the folder instead.
    if (stat(path.c_str(), &status) == 0)
        if (const char *what = not_a_file(status.st_mode))
            refuse_no_file(name, path, what);
    if (!can_write_file(path))
        throw SettingsError(std::string(name) + ": cannot write \"" + path + "\"");
    return path;
}

// Milliseconds from 0 (input takes no time) to a minute.
std::chrono::milliseconds input_step_setting()
{
    std::string_view value = variable("KS_PC_RECORD_STEP");
    if (value.empty())
        return input_event_step;
    unsigned milliseconds = 0;
    // The whole text must be consumed, so "50ms" or " 50" is refused. from_chars into an unsigned
    // also refuses a sign.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), milliseconds);
    if (error != std::errc{} || end != value.data() + value.size() || milliseconds > 60000)
        reject("KS_PC_RECORD_STEP", value, "milliseconds from 0 to 60000");
    return std::chrono::milliseconds(milliseconds);
}

std::optional<int64_t> time_setting()
{
    std::string_view value = variable("KS_PC_TIME");
    if (value.empty())
        return std::nullopt;
    std::optional<int64_t> start = parse_start_time(value);
    if (!start)
        reject("KS_PC_TIME", value, "a date and time from 1980 to 2099 as YYYY-MM-DD HH:MM:SS");
    return start;
}

// A font that the views which draw pixels use instead of the package's: it
// must be one they can draw with, found now rather than when a view opens.
std::string font_setting()
{
    std::string path(variable("KS_PC_FONT"));
    if (path.empty())
        return path;
    try {
        read_font_file(path);
    } catch (const FontError &e) {
        throw SettingsError(std::string("KS_PC_FONT: ") + e.what());
    }
    return path;
}

} // namespace

StandardIo standard_io_setting()
{
    std::string_view value = variable("KS_PC_STDIO");
    if (value.empty() || value == "console")
        return StandardIo::console;
    if (value == "host")
        return StandardIo::host;
    reject("KS_PC_STDIO", value, "console or host");
}

std::optional<int64_t> parse_start_time(std::string_view text)
{
    // YYYY-MM-DD HH:MM:SS: each number in its place, with its separator.
    constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size())
        return std::nullopt;
    for (size_t i = 0; i < shape.size(); i++) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        // A space in the shape also accepts 'T', giving the ISO form; any other place must hold a
        // digit or exactly its separator.
        bool fits = shape[i] == 'd' ? digit : shape[i] == ' ' ? text[i] == ' ' || text[i] == 'T' : text[i] == shape[i];
        if (!fits)
            return std::nullopt;
    }
    auto number = [&](size_t at, size_t length) {
        int value = 0;
        // The error from from_chars is not checked because the shape test already proved these
        // places are digits.
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // February is given 29 days here; the leap test below refuses the 29th in other years.
    static constexpr int month_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > month_days[month - 1] ||
        (month == 2 && day == 29 && !leap) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Days from 1970-01-01 to the date, by the civil calendar.
    int y = month <= 2 ? year - 1 : year;
    // For 1980-01-01: y is 1979 and the month term is (153*10+2)/5 = 306. That gives
    // 722335+494-19+4+306+0 = 723120.
    int era_day = 365 * y + y / 4 - y / 100 + y / 400 + (153 * ((month + 9) % 12) + 2) / 5 + day - 1;
    // 719468 is what the same formula gives for 1970-01-01, so 1980-01-01 becomes 723120-719468 =
    // 3652 days.
    int64_t days = era_day - 719468;
    // The arithmetic is done in int64_t, because microseconds since 1970 overflow 32 bits within
    // an hour.
    return ((days * 24 + hour) * 60 + minute) * int64_t{60'000'000} + second * int64_t{1'000'000};
}

std::optional<WebAddress> parse_web_address(std::string_view text)
{
    // inet_pton stops at a zero byte, which would pass the text before it
    // off as the address.
    size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string address(text.substr(0, colon));
    std::string_view port = text.substr(colon + 1);
    unsigned char bytes[sizeof(in6_addr)];
    // The size must exceed 2 so that "[]" is not taken as IPv6. An unbracketed IPv6 address is
    // tried as IPv4 and fails.
    bool v6 = address.size() > 2 && address.front() == '[' && address.back() == ']';
    if (v6)
        address = address.substr(1, address.size() - 2);
    bool numeric = inet_pton(v6 ? AF_INET6 : AF_INET, address.c_str(), bytes) == 1;
    unsigned number = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (!numeric || port.empty() || error != std::errc{} || end != port.data() + port.size() || number > 65535)
        return std::nullopt;
    return WebAddress{address, static_cast<uint16_t>(number)};
}

bool can_write_file(const std::string &path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) == 0)
        return !S_ISDIR(status.st_mode) && access(path.c_str(), W_OK) == 0;
    // For "out.txt" the folder is ".", and for "/tmp/out.txt" it is "/tmp/". Creating an entry
    // needs both write and search permission on the folder.
    std::string folder = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/') + 1);
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::optional<MachineHandle> machine_handle_from_environment()
{
    std::string_view value = variable("KS_PC_MACHINE");
    // The first colon splits the descriptor from the token, so a token holding a colon fails the
    // full-consumption check.
    auto colon = value.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view fd = value.substr(0, colon), token = value.substr(colon + 1);
    MachineHandle handle;
    auto [fd_end, fd_error] = std::from_chars(fd.data(), fd.data() + fd.size(), handle.fd);
    // The token must be exactly 16 hexadecimal digits, the width that machine_handle_variable
    // writes.
    auto [token_end, token_error] = std::from_chars(token.data(), token.data() + token.size(), handle.token, 16);
    // Any malformed part gives no handle rather than an error, unlike the other settings.
    if (fd.empty() || fd_error != std::errc{} || fd_end != fd.data() + fd.size() || handle.fd < 0 ||
        token.size() != 16 || token_error != std::errc{} || token_end != token.data() + token.size())
        return std::nullopt;
    return handle;
}

std::string machine_handle_variable(const MachineHandle &handle)
{
    char text[64];
    // The %016llx format pads the token to 16 digits, so fd 3 with token 0xab gives
    // KS_PC_MACHINE=3:00000000000000ab, which machine_handle_from_environment reads back.
    std::snprintf(text, sizeof text, "KS_PC_MACHINE=%d:%016llx", handle.fd,
                  static_cast<unsigned long long>(handle.token));
    return text;
}

Settings settings_from_environment(SettingsScope scope)
{
    Settings settings;
    // The settings are read in this order, so when several variables are wrong, the first one in
    // this order is the one reported.
    settings.front_end = front_end_setting(settings.headless_because);
    web_setting(settings);
    settings.web_watch = web_watch_setting();
    settings.video_mode = mode_setting();
    settings.mouse_installed = mouse_setting();
    settings.trace = trace_setting();
    settings.standard_io = standard_io_setting();
    // The script is read after the mouse setting because it drops mouse presses when no driver is
    // installed.
    settings.script = script_setting(settings.mouse_installed);
    settings.sound_path = output_file_setting("KS_PC_SOUND");
    settings.record_path = output_file_setting("KS_PC_RECORD");
    settings.input_step = input_step_setting();
    settings.font_path = font_setting();
    settings.start_time = time_setting();
    // For own_program the dump path stays empty and no starting screen is read, since both belong
    // to the run's first program.
    if (scope == SettingsScope::whole_run) {
        settings.dump_path = output_file_setting("KS_PC_DUMP");
        settings.screen = screen_setting();
    }
    return settings;
}

} // namespace pc
