// Fuzz target: the messages the web page sends. A message that means input
// must give a key that a key name or Ctrl with a letter types, the mouse on
// a cell of the screen with buttons among the three, or pasted keys that
// characters type; and that input, written back as the page would send it,
// must read the same.

#include "check.h"
#include "display/utf8.h"
#include "key_script.h"
#include "keys.h"
#include "video_bios.h"
#include "web/page_input.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using pc::web::PageInput;

// "ctrl LETTER" for the key Ctrl with a letter types, when key is one.
std::optional<std::string> ctrl_message(uint16_t key)
{
    int code = key & 0xFF;
    if (code < 1 || code > 26)
        return std::nullopt;
    char letter = static_cast<char>('a' + code - 1);
    if ((key & 0xFF00) != (*pc::key_for_character(letter) & 0xFF00))
        return std::nullopt;
    return std::string("ctrl ") + letter;
}

std::string message_for_key(uint16_t key)
{
    if (std::optional<std::string> token = fuzz::token_for_key(key))
        return "key " + *token;
    if (std::optional<std::string> ctrl = ctrl_message(key))
        return *ctrl;
    fuzz::fail("a key that no message types");
}

// The character that types a pasted key: a line feed for Enter, a tab for
// Tab, a blank for Space, any other the one character that is its token.
std::string character_for_key(uint16_t key)
{
    if (key == *pc::key_for_name("Enter"))
        return "\n";
    if (key == *pc::key_for_name("Tab"))
        return "\t";
    if (key == *pc::key_for_name("Space"))
        return " ";
    std::optional<std::string> token = fuzz::token_for_key(key);
    std::string_view rest = token ? std::string_view(*token) : std::string_view();
    if (!pc::take_utf8_character(rest) || !rest.empty())
        fuzz::fail("a pasted key that no character types");
    return *token;
}

std::string message_for_paste(const PageInput &input)
{
    if (input.pasted.empty())
        fuzz::fail("a paste of nothing");
    std::string message = "paste ";
    for (uint16_t key : input.pasted)
        message += character_for_key(key);
    return message;
}

std::string message_for_mouse(const PageInput &input)
{
    if (input.row >= pc::screen_rows || input.col >= pc::screen_cols)
        fuzz::fail("the mouse off the screen");
    if (input.buttons > 7)
        fuzz::fail("buttons beyond left, right and middle");
    return "mouse " + std::to_string(input.row) + ' ' + std::to_string(input.col) + ' ' +
           std::to_string(input.buttons);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view message(reinterpret_cast<const char *>(data), size);
    std::optional<PageInput> input = pc::web::parse_page_input(message);
    if (!input)
        return 0;
    if (message.size() > pc::web::largest_page_message)
        fuzz::fail("a message longer than the page sends was read");
    std::string written = input->kind == PageInput::Kind::key     ? message_for_key(input->key)
                          : input->kind == PageInput::Kind::mouse ? message_for_mouse(*input)
                                                                   : message_for_paste(*input);
    if (pc::web::parse_page_input(written) != input)
        fuzz::fail("the input written back as a message reads differently");
    return 0;
}
