#include "key_script.h"
#include "keys.h"

#include <charconv>
#include <optional>

namespace pc {

namespace {

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;

std::optional<int> parse_number(std::string_view text, int limit)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value >= limit)
        return std::nullopt;
    return value;
}

// "ROW,COL" of a screen cell.
std::optional<InputEvent> parse_press(std::string_view where, uint16_t buttons)
{
    auto comma = where.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    auto row = parse_number(where.substr(0, comma), screen_rows);
    auto col = parse_number(where.substr(comma + 1), screen_cols);
    if (!row || !col)
        return std::nullopt;
    return InputEvent::press(static_cast<uint8_t>(*row), static_cast<uint8_t>(*col), buttons);
}

bool starts_with(std::string_view token, std::string_view prefix, std::string_view *rest)
{
    if (!token.starts_with(prefix))
        return false;
    *rest = token.substr(prefix.size());
    return true;
}

// Append the events of one token; false when the token means nothing.
bool parse_token(std::string_view token, std::vector<InputEvent> &events)
{
    std::string_view rest;
    if (auto key = key_for_name(token)) {
        events.push_back(InputEvent::keystroke(*key));
    } else if (token.size() == 1) {
        auto key = key_for_character(token[0]);
        if (!key)
            return false;
        events.push_back(InputEvent::keystroke(*key));
    } else if (starts_with(token, "Alt-", &rest)) {
        auto key = rest.size() == 1 ? key_for_alt_letter(rest[0]) : std::nullopt;
        if (!key)
            return false;
        events.push_back(InputEvent::keystroke(*key));
    } else if (starts_with(token, "text:", &rest)) {
        if (rest.empty())
            return false;
        for (char c : rest) {
            auto key = key_for_character(c);
            if (!key)
                return false;
            events.push_back(InputEvent::keystroke(*key));
        }
    } else {
        std::optional<InputEvent> press;
        if (starts_with(token, "click:", &rest))
            press = parse_press(rest, 1);
        else if (starts_with(token, "rclick:", &rest))
            press = parse_press(rest, 2);
        else if (starts_with(token, "bclick:", &rest))
            press = parse_press(rest, 3);
        if (!press)
            return false;
        events.push_back(*press);
    }
    return true;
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
        if (is_blank(script[pos])) {
            pos++;
            continue;
        }
        size_t end = pos;
        while (end < script.size() && !is_blank(script[end]))
            end++;
        std::string_view token = script.substr(pos, end - pos);
        if (!parse_token(token, events))
            throw ScriptError("unknown input \"" + std::string(token) + "\"");
        pos = end;
    }
    return events;
}

} // namespace pc
