#include "terminal/hand_over.h"
#include "terminal/terminfo.h"

namespace pc {

namespace {

// Mouse reports of presses, of motion with a button down, and in the
// extended form where the mouse key says the terminal sends that form.
std::string mouse_reports(bool on)
{
    const char switch_to = on ? 'h' : 'l';
    std::string bytes = std::string("\033[?1000") + switch_to + "\033[?1002" + switch_to;
    if (terminal_capability("kmous") == "\033[<")
        bytes += std::string("\033[?1006") + switch_to;
    return bytes;
}

} // namespace

bool xterm_mouse()
{
    return terminal_capability("kmous").starts_with("\033[");
}

std::string give_back_bytes(bool mouse_on, int lines)
{
    std::string bytes = terminal_capability("sgr0");
    if (mouse_on && xterm_mouse())
        bytes += any_motion_off + mouse_reports(false);
    bytes += terminal_capability("rmkx");
    bytes += terminal_capability("cnorm");
    bytes += expand(terminal_capability("cup"), lines - 1, 0);
    bytes += terminal_capability("rmcup");
    return bytes;
}

std::string take_back_bytes(bool mouse_on)
{
    std::string bytes = terminal_capability("smcup");
    bytes += terminal_capability("smkx");
    if (mouse_on && xterm_mouse())
        bytes += mouse_reports(true) + any_motion_on;
    bytes += terminal_capability("civis");
    return bytes;
}

} // namespace pc
