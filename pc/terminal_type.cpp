#include "terminal_type.h"

#include <curses.h>
#include <term.h>

namespace pc {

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

std::string terminal_capability(const char *name)
{
    const char *value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char *>(-1))
        return {};
    return value;
}

} // namespace pc
