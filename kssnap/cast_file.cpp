/*
 * Builds an asciicast from timed screens. A terminal writer, given the cast terminal's terminfo
 * strings, turns each screen into the text that takes a terminal from the screen before to it.
 * Each non-empty text becomes one event line at that screen's start.
 */
#include "cast_file.h"
#include "terminal/terminfo.h"
#include "terminal/writer.h"

#include <clocale>
#include <cstdio>
#include <curses.h>
#include <term.h>

namespace kssnap {

namespace {

// The strings of the cast's terminal type, from the terminfo database; the
// description is let go again once they are taken.
pc::TerminalStrings cast_terminal_strings()
{
    int error = 0;
    if (setupterm(const_cast<char *>(cast_terminal), -1, &error) != OK)
        throw CastError(std::string("the terminal type ") + cast_terminal + " is not in the terminfo database");
    pc::TerminalStrings strings = pc::load_terminal_strings();
    // cur_term is cleared so it does not point at the freed description.
    del_curterm(cur_term);
    cur_term = nullptr;
    return strings;
}

std::string seconds(int64_t micros)
{
    char text[32];
    // Whole seconds and six digits of microseconds: 1'500'000 gives "1.500000".
    std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(micros / 1'000'000),
                  static_cast<long long>(micros % 1'000'000));
    return text;
}

} // namespace

std::string json_string(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// The writer picks its glyphs by the locale: a UTF-8 one, as asciinema's
// files are.
std::string asciicast(const std::vector<TimedScreen> &screens)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    pc::ScreenWriter writer(cast_terminal_strings(), "kssnap");
    writer.resize(pc::screen_rows, pc::screen_cols);
    std::string cast = std::string("{\"version\": 2, \"width\": ") + std::to_string(pc::screen_cols) +
                       ", \"height\": " + std::to_string(pc::screen_rows) + ", \"env\": {\"TERM\": \"" +
                       cast_terminal + "\"}}\n";
    // A screen that needs no output adds no line, so the terminal keeps showing what the last
    // event drew until the next event's time.
    for (const TimedScreen &shown : screens)
        if (std::string text = writer.update(shown.screen); !text.empty())
            cast += "[" + seconds(shown.start) + ", \"o\", " + json_string(text) + "]\n";
    return cast;
}

} // namespace kssnap
