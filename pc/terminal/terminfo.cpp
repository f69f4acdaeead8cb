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
    return value;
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
    return result ? result : "";
}

} // namespace pc
