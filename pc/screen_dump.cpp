/*
 * Reads and writes the dump. Its layout is one line of glyphs per row, an empty line, one line of
 * lowercase hex attributes per row, the cursor line, and a mode 7 line only for the monochrome
 * mode. parse_screen_dump splits the text into lines, checks their count, then fills a Screen in
 * that order. Every parser throws ScreenDumpError naming the line.
 */
#include "screen_dump.h"
#include "display/cp437.h"
#include "display/utf8.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace pc {

namespace {

// What a line of characters and one of attributes must hold.
std::string characters_wanted()
{
    return "expected " + std::to_string(screen_cols) + " characters of code page 437";
}

std::string attributes_wanted()
{
    return "expected " + std::to_string(screen_cols) + " attributes of two hex digits";
}

[[noreturn]] void bad_line(size_t number, const std::string &what)
{
    // Line numbers are indexes from zero, shown counted from one.
    throw ScreenDumpError("line " + std::to_string(number + 1) + ": " + what);
}

std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // A last line without a line feed fails; an empty text gives no lines, which the count
        // check rejects.
        if (end == std::string_view::npos)
            throw ScreenDumpError("the last line has no line feed");
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

void parse_characters(std::string_view line, size_t number, Screen &screen)
{
    int row = static_cast<int>(number);
    int col = 0;
    for (std::string_view rest = line; !rest.empty(); col++) {
        Utf8Char c = next_utf8_char(rest);
        // Checked per character, so a line that is too long fails at the first extra one; a line
        // that is too short fails after the loop.
        if (!c.valid || col >= screen_cols)
            bad_line(number, characters_wanted());
        auto code = cp437_for_glyph(c.code_point);
        if (!code)
            bad_line(number, "a character that code page 437 does not have");
        // The character pass assigns whole cells, so it must run before the attributes are ORed
        // in.
        screen.cells[row * screen_cols + col] = *code;
        rest.remove_prefix(c.length);
    }
    if (col != screen_cols)
        bad_line(number, characters_wanted());
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Only lowercase is accepted, as format_screen_dump writes them.
    return -1;
}

void parse_attributes(std::string_view line, size_t number, int row, Screen &screen)
{
    if (line.size() != 2 * screen_cols)
        bad_line(number, attributes_wanted());
    for (int col = 0; col < screen_cols; col++) {
        int high = hex_digit(line[2 * col]), low = hex_digit(line[2 * col + 1]);
        if (high < 0 || low < 0)
            bad_line(number, attributes_wanted());
        // Example: "1f" gives 1 and 15, so 0x1F00 joins the cell.
        screen.cells[row * screen_cols + col] |= static_cast<uint16_t>((high << 4 | low) << 8);
    }
}

void parse_cursor(std::string_view line, size_t number, Screen &screen)
{
    if (!line.starts_with("cursor "))
        bad_line(number, "expected \"cursor ROW COL START END\"");
    line.remove_prefix(7);
    int *fields[] = {&screen.cursor.row, &screen.cursor.col, &screen.cursor.start, &screen.cursor.end};
    for (size_t i = 0; i < 4; i++) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        bool last = i == 3;
        // The first three numbers each need one space after them and the last must end the line,
        // so extra spaces or text fail.
        bool separated = last ? end == line.data() + line.size() : end < line.data() + line.size() && *end == ' ';
        if (error != std::errc{} || value > 255 || !separated)
            bad_line(number, "expected \"cursor ROW COL START END\"");
        *fields[i] = static_cast<int>(value);
        // Skips the number and, for all but the last, its space.
        line.remove_prefix(static_cast<size_t>(end - line.data()) + (last ? 0 : 1));
    }
}

// The line after the cursor's, which a dump of the monochrome mode has.
void parse_mode(std::string_view line, size_t number, Screen &screen)
{
    // mode 3 is accepted too, though the format writes no mode line for colour screens.
    if (line == "mode 3")
        screen.mode = colour_mode;
    else if (line == "mode 7")
        screen.mode = monochrome_mode;
    else
        bad_line(number, "expected \"mode 3\" or \"mode 7\"");
}

} // namespace

Screen parse_screen_dump(std::string_view text)
{
    // Index of the cursor line: it follows the character rows, the empty line and the attribute
    // rows; the mode line, when present, follows it.
    constexpr size_t cursor_line = 2 * screen_rows + 1;
    std::vector<std::string_view> lines = split_lines(text);
    if (lines.size() != cursor_line + 1 && lines.size() != cursor_line + 2)
        throw ScreenDumpError("expected " + std::to_string(cursor_line + 1) + " lines, found " +
                              std::to_string(lines.size()));
    Screen screen;
    for (int row = 0; row < screen_rows; row++)
        parse_characters(lines[row], row, screen);
    if (!lines[screen_rows].empty())
        bad_line(screen_rows, "expected an empty line");
    for (int row = 0; row < screen_rows; row++)
        parse_attributes(lines[screen_rows + 1 + row], screen_rows + 1 + row, row, screen);
    parse_cursor(lines[cursor_line], cursor_line, screen);
    if (lines.size() > cursor_line + 1)
        parse_mode(lines[cursor_line + 1], cursor_line + 1, screen);
    return screen;
}

std::string format_screen_dump(const Screen &screen)
{
    std::string out;
    for (int row = 0; row < screen_rows; row++) {
        for (int col = 0; col < screen_cols; col++)
            append_utf8(out, glyph_for_cp437(static_cast<uint8_t>(screen.cell(row, col))));
        out += '\n';
    }
    out += '\n';
    for (int row = 0; row < screen_rows; row++) {
        for (int col = 0; col < screen_cols; col++) {
            char hex[3];
            // The high byte, at most 0xff, fits the two digits and the null of hex.
            std::snprintf(hex, sizeof hex, "%02x", screen.cell(row, col) >> 8);
            out += hex;
        }
        out += '\n';
    }
    const BiosCursor &cursor = screen.cursor;
    out += "cursor " + std::to_string(cursor.row) + ' ' + std::to_string(cursor.col) + ' ' +
           std::to_string(cursor.start) + ' ' + std::to_string(cursor.end) + '\n';
    // Colour screens end at the cursor line.
    if (screen.monochrome())
        out += "mode 7\n";
    return out;
}

} // namespace pc
