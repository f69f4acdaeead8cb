// Fuzz target: key scripts (KS_PC_KEYS and the tests' scripts). A script
// that reads must give keys a token can name and presses on the screen, and
// those events written back as a script must read the same. A script that
// does not read must be refused with a message that holds no control
// character, so that showing it never moves the user's cursor.

#include "check.h"
#include "key_script.h"
#include "video_bios.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The token a script names a press of the mouse with.
std::string token_for_press(const pc::InputEvent &press)
{
    if (press.row >= pc::screen_rows || press.col >= pc::screen_cols)
        fuzz::fail("a press off the screen");
    const char *kind = press.buttons == 1   ? "click:"
                       : press.buttons == 2 ? "rclick:"
                       : press.buttons == 3 ? "bclick:"
                                            : nullptr;
    if (!kind)
        fuzz::fail("a press of buttons no script names");
    return kind + std::to_string(press.row) + ',' + std::to_string(press.col);
}

std::string token_for_event(const pc::InputEvent &event)
{
    switch (event.kind) {
    case pc::InputEvent::Kind::key:
        if (std::optional<std::string> token = fuzz::token_for_key(event.key))
            return *token;
        fuzz::fail("a key that no token types");
    case pc::InputEvent::Kind::mouse_press:
        return token_for_press(event);
    case pc::InputEvent::Kind::user_break:
        return "Ctrl-Break";
    case pc::InputEvent::Kind::mouse_move:
        break;
    }
    fuzz::fail("a move of the mouse, which scripts do not make");
}

void check_message(std::string_view message)
{
    for (unsigned char c : message)
        if (c < 32 || c == 127)
            fuzz::fail("a control character in the message for a bad script");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view script(reinterpret_cast<const char *>(data), size);
    std::vector<pc::InputEvent> events;
    try {
        events = pc::parse_key_script(script);
    } catch (const pc::ScriptError &e) {
        check_message(e.what());
        return 0;
    }
    // Every event takes at least one byte of the script.
    if (events.size() > size)
        fuzz::fail("more events than the script has bytes");
    std::string written;
    for (const pc::InputEvent &event : events)
        written += token_for_event(event) + ' ';
    if (pc::parse_key_script(written) != events)
        fuzz::fail("the events written back as a script read differently");
    return 0;
}
