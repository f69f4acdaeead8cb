#include "terminal/terminfo.h"

#include <curses.h>
#include <term.h>

namespace pc {

namespace {

// A numeric or boolean capability of the terminal curses runs on.
int number_capability(const char *name)
{
    int value = tigetnum(name);
    return value < 0 ? 0 : value;
}

bool flag_capability(const char *name)
{
    return tigetflag(name) > 0;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the delay that text starts with: "$<", milliseconds (a
// fraction allowed), "*" (per line affected) and "/" (mandatory) in any
// order, and ">"; 0 when text does not start with one.
size_t padding_length(std::string_view text)
{
    if (!text.starts_with("$<"))
        return 0;
    size_t i = 2, digits = 0;
    for (; i < text.size() && is_digit(text[i]); i++)
        digits++;
    if (i < text.size() && text[i] == '.')
        for (i++; i < text.size() && is_digit(text[i]); i++)
            digits++;
    while (i < text.size() && (text[i] == '*' || text[i] == '/'))
        i++;
    if (digits == 0 || i >= text.size() || text[i] != '>')
        return 0;
    return i + 1;
}

} // namespace

// Asked before newterm, which leaves memory behind when it fails. The
// description read here is let go again: curses reads it for itself.
bool terminal_type_known(const char *term, int fd)
{
    int error = 0;
    if (setupterm(term, fd, &error) != OK)
        return false;
    del_curterm(cur_term);
    return true;
}

// The screen is drawn cell by cell at addressed places, over a terminal
// cleared first: a terminal that cannot place its cursor (a dumb terminal,
// an emacs buffer) or clear its screen would show it as a scroll of text.
std::string terminal_type_shortcomings(const char *term, int fd)
{
    int error = 0;
    if (setupterm(term, fd, &error) != OK)
        return "is not in the terminfo database";
    std::string missing;
    if (flag_capability("hc"))
        missing = "is a hard-copy terminal";
    else if (terminal_capability("cup").empty())
        missing = "cannot place its cursor";
    else if (terminal_capability("clear").empty())
        missing = "cannot clear its screen";
    del_curterm(cur_term);
    return missing;
}

std::string terminal_capability(const char *name)
{
    const char *value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char *>(-1))
        return {};
    return without_padding(value);
}

// The delays were for real terminals of old, which needed time after slow
// operations (a clear, a cursor move) and were given it as padding
// characters at their line speed. A terminal emulator needs none, and the
// screen is written as plain bytes, which would show a delay as text.
std::string without_padding(std::string_view capability)
{
    std::string out;
    for (size_t i = 0; i < capability.size();) {
        if (size_t delay = padding_length(capability.substr(i))) {
            i += delay;
            continue;
        }
        out += capability[i++];
    }
    return out;
}

TerminalStrings load_terminal_strings()
{
    TerminalStrings s;
    s.cup = terminal_capability("cup");
    s.hpa = terminal_capability("hpa");
    s.vpa = terminal_capability("vpa");
    s.cuf = terminal_capability("cuf");
    s.cub = terminal_capability("cub");
    s.cuu = terminal_capability("cuu");
    s.cud = terminal_capability("cud");
    s.cuf1 = terminal_capability("cuf1");
    s.cub1 = terminal_capability("cub1");
    s.cr = terminal_capability("cr");
    s.clear = terminal_capability("clear");
    s.sgr0 = terminal_capability("sgr0");
    s.setaf = terminal_capability("setaf");
    s.setab = terminal_capability("setab");
    s.bold = terminal_capability("bold");
    s.smul = terminal_capability("smul");
    s.rev = terminal_capability("rev");
    s.civis = terminal_capability("civis");
    s.cnorm = terminal_capability("cnorm");
    s.cvvis = terminal_capability("cvvis");
    // Sync takes 1 to hold the terminal's output and 2 to let it show.
    if (std::string sync = terminal_capability("Sync"); !sync.empty()) {
        s.sync_begin = expand(sync, 1);
        s.sync_end = expand(sync, 2);
    }
    s.colours = number_capability("colors");
    s.auto_margins = flag_capability("am");
    s.newline_glitch = flag_capability("xenl");
    return s;
}

std::string expand(const std::string &capability, int first, int second)
{
    if (capability.empty())
        return {};
    const char *result = tiparm(capability.c_str(), first, second);
    return result ? without_padding(result) : "";
}

} // namespace pc
