/*
 * Turns a key script into input events. parse_key_script cuts the text into tokens at blanks.
 * parse_token tries each token in a fixed order: a key name, one character, Alt- or Ctrl- with a
 * letter, Ctrl-Break, a text: word, then a click on a cell. It appends that token's events, or
 * throws ScriptError with the token shown escaped. key_for_typed_character is also used on its
 * own: it gives printable ASCII its US keyboard key, and any other code page 437 character its
 * code with scan code 0.
 */
#include "key_script.h"
#include "keys.h"
#include "display/cp437.h"
#include "display/utf8.h"
#include "display/screen.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace pc {

namespace {

std::optional<int> parse_number(std::string_view text)
{
    int value = 0;
    // A match must use the whole text, so "3x" and an empty string give nothing; from_chars also
    // refuses a leading plus sign.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The token as it can be shown in a message: control characters and bytes
// that are not text escaped, so a message never moves the user's cursor.
std::string shown(std::string_view token)
{
    std::string out;
    for (unsigned char c : token) {
        if (c < 32 || c == 127) {
            char escaped[5];
            // Four characters and the zero byte fill the five: byte 1Bh becomes \x1b. Bytes from
            // 80h up are copied unchanged.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

[[noreturn]] void unknown(std::string_view token)
{
    throw ScriptError("unknown input \"" + shown(token) + "\"");
}

// "ROW,COL" of a screen cell.
InputEvent parse_press(std::string_view token, std::string_view where, uint16_t buttons)
{
    auto comma = where.find(',');
    // With "click:3,10", where is "3,10" and gives row 3 and column 10. Without a comma, both are
    // empty and the error below is thrown.
    auto row = comma == std::string_view::npos ? std::nullopt : parse_number(where.substr(0, comma));
    auto col = comma == std::string_view::npos ? std::nullopt : parse_number(where.substr(comma + 1));
    if (!row || !col)
        throw ScriptError("\"" + shown(token) + "\" is not a press on a cell: expected ROW,COL after the colon");
    // Checked against the screen before narrowing to uint8_t, so 300 is an error and never wraps
    // to 44.
    if (*row < 0 || *row >= screen_rows || *col < 0 || *col >= screen_cols)
        throw ScriptError("\"" + shown(token) + "\" is outside the screen: rows are 0 to " +
                          std::to_string(screen_rows - 1) + ", columns 0 to " + std::to_string(screen_cols - 1));
    return InputEvent::press(static_cast<uint8_t>(*row), static_cast<uint8_t>(*col), buttons);
}

bool starts_with(std::string_view token, std::string_view prefix, std::string_view *rest)
{
    if (!token.starts_with(prefix))
        return false;
    *rest = token.substr(prefix.size());
    return true;
}

} // namespace

std::optional<uint16_t> key_for_typed_character(char32_t cp)
{
    if (cp >= 32 && cp < 127)
        return key_for_character(static_cast<char>(cp));
    // Control characters and DEL (0 to 31, 127) fall through to nothing here, as does a character
    // code page 437 lacks.
    auto code = cp >= 128 ? cp437_for_glyph(cp) : std::nullopt;
    if (!code)
        return std::nullopt;
    return key_code(0, *code);
}

namespace {

// The key that types one character, or an error naming the token.
uint16_t key_for_script_character(char32_t cp, std::string_view token)
{
    if (auto key = key_for_typed_character(cp))
        return *key;
    char name[16];
    // "U+" and up to eight hex digits always fit in 16 bytes.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    throw ScriptError("\"" + shown(token) + "\": the character " + name + " is not one code page 437 can type");
}

// Every character of text as keys; false when text is not UTF-8.
bool append_characters(std::string_view text, std::string_view token, std::vector<InputEvent> &events)
{
    while (!text.empty()) {
        auto cp = take_utf8_character(text);
        if (!cp)
            return false;
        events.push_back(InputEvent::keystroke(key_for_script_character(*cp, token)));
    }
    return true;
}

// The number of characters in text, counting a byte that is not UTF-8 as one.
size_t characters(std::string_view text)
{
    size_t count = 0;
    for (; !text.empty(); count++)
        text.remove_prefix(next_utf8_char(text).length);
    return count;
}

// Append the events of one token; throws ScriptError saying what is wrong.
void parse_token(std::string_view token, std::vector<InputEvent> &events)
{
    std::string_view rest;
    if (auto key = key_for_name(token)) {
        events.push_back(InputEvent::keystroke(*key));
    } else if (characters(token) == 1) {
        if (!append_characters(token, token, events))
            unknown(token);
    } else if (starts_with(token, "Alt-", &rest)) {
        // One byte after the prefix, so "Alt-é", two bytes of UTF-8, is refused.
        auto key = rest.size() == 1 ? key_for_alt_letter(rest[0]) : std::nullopt;
        if (!key)
            throw ScriptError("\"" + shown(token) + "\": Alt- takes one letter, A to Z");
        events.push_back(InputEvent::keystroke(*key));
    } else if (token == "Ctrl-Break") {
        events.push_back(InputEvent::user_break_key());
    } else if (starts_with(token, "Ctrl-", &rest)) {
        auto key = rest.size() == 1 ? key_for_ctrl_letter(rest[0]) : std::nullopt;
        if (!key)
            throw ScriptError("\"" + shown(token) + "\": Ctrl- takes one letter, A to Z, or Break");
        events.push_back(InputEvent::keystroke(*key));
    } else if (starts_with(token, "text:", &rest)) {
        // A bare "text:" is unknown input, not zero keys.
        if (rest.empty() || !append_characters(rest, token, events))
            unknown(token);
    } else if (starts_with(token, "click:", &rest)) {
        // Buttons are a bit mask: 1 left, 2 right, 3 both pressed together.
        events.push_back(parse_press(token, rest, 1));
    } else if (starts_with(token, "rclick:", &rest)) {
        events.push_back(parse_press(token, rest, 2));
    } else if (starts_with(token, "bclick:", &rest)) {
        events.push_back(parse_press(token, rest, 3));
    } else {
        unknown(token);
    }
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::vector<InputEvent> parse_key_script(std::string_view script)
{
    std::vector<InputEvent> events;
    size_t pos = 0;
    while (pos < script.size()) {
        // Runs of blanks at either end or between tokens give no empty tokens, and an empty or
        // all-blank script gives no events.
        if (is_blank(script[pos])) {
            pos++;
            continue;
        }
        size_t end = pos;
        while (end < script.size() && !is_blank(script[end]))
            end++;
        std::string_view token = script.substr(pos, end - pos);
        parse_token(token, events);
        pos = end;
    }
    return events;
}

} // namespace pc
