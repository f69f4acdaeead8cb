/*
 * Turns one text message from the page into a PageInput. The message's leading word picks a parser
 * for the rest. Anything that does not parse exactly, such as trailing text or a number out of
 * range, gives nothing rather than a partial input.
 */
#include "web/page_input.h"
#include "display/screen.h"
#include "display/utf8.h"
#include "key_script.h"
#include "keys.h"

#include <charconv>

namespace pc::web {

namespace {

std::optional<int> number_in(std::string_view text, int largest)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Example with largest 24: "12" gives 12, while "-1", "25", "7x" and "" all give nothing.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0 || value > largest)
        return std::nullopt;
    return value;
}

// One key-script token that names exactly one key.
std::optional<PageInput> key_input(std::string_view token)
{
    // A space would let the script parser read several tokens, so it is refused before parsing.
    if (token.empty() || token.find(' ') != std::string_view::npos)
        return std::nullopt;
    try {
        auto events = parse_key_script(token);
        if (events.size() != 1 || events[0].kind != InputEvent::Kind::key)
            return std::nullopt;
        return PageInput{PageInput::Kind::key, events[0].key, 0, 0, 0, {}};
    } catch (const ScriptError &) {
        return std::nullopt;
    }
}

// Ctrl with a letter types the letter's scan code and its place in the
// alphabet, as the BIOS reports it.
std::optional<PageInput> ctrl_input(std::string_view letter)
{
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z')
        return std::nullopt;
    uint16_t scan = *key_for_character(letter[0]) & 0xFF00;
    // The low byte is the letter's place in the alphabet: Ctrl-c gives 3 under the scan code of
    // 'c'.
    return PageInput{PageInput::Kind::key, static_cast<uint16_t>(scan | (letter[0] - 'a' + 1)), 0, 0, 0, {}};
}

std::optional<PageInput> mouse_input(std::string_view rest)
{
    // Example: "12 40 1" is row 12, column 40, left button down. A doubled space leaves an empty
    // number and is refused.
    size_t first = rest.find(' '), second = rest.find(' ', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos)
        return std::nullopt;
    auto row = number_in(rest.substr(0, first), screen_rows - 1);
    auto col = number_in(rest.substr(first + 1, second - first - 1), screen_cols - 1);
    auto buttons = number_in(rest.substr(second + 1), 7);
    if (!row || !col || !buttons)
        return std::nullopt;
    return PageInput{PageInput::Kind::mouse, 0, static_cast<uint8_t>(*row), static_cast<uint8_t>(*col),
                     static_cast<uint16_t>(*buttons), {}};
}

// Pasted text, every character one the machine can type.
std::optional<PageInput> paste_input(std::string_view text)
{
    PageInput input{PageInput::Kind::paste, 0, 0, 0, 0, {}};
    while (!text.empty()) {
        std::optional<char32_t> cp = take_utf8_character(text);
        if (!cp)
            return std::nullopt;
        // A character with no key refuses the whole paste, so no part of it is typed.
        std::optional<uint16_t> key = *cp == U'\n' ? key_for_name("Enter")
                                      : *cp == U'\t' ? key_for_name("Tab")
                                                      : key_for_typed_character(*cp);
        if (!key)
            return std::nullopt;
        input.pasted.push_back(*key);
    }
    // With nothing after "paste " there is no input at all.
    if (input.pasted.empty())
        return std::nullopt;
    return input;
}

} // namespace

std::optional<PageInput> parse_page_input(std::string_view message)
{
    // The size check comes first, so no parser reads a longer message. Each prefix includes its
    // space, so a bare "key" matches none of them.
    if (message.size() > largest_page_message)
        return std::nullopt;
    if (message.starts_with("key "))
        return key_input(message.substr(4));
    if (message.starts_with("ctrl "))
        return ctrl_input(message.substr(5));
    if (message.starts_with("mouse "))
        return mouse_input(message.substr(6));
    if (message.starts_with("paste "))
        return paste_input(message.substr(6));
    return std::nullopt;
}

} // namespace pc::web
