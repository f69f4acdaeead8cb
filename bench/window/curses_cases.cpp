// The window benchmarks' cases on ncurses' panels and menus.
#include "curses_side.h"
#include "side_cases.h"

namespace scenes {

std::vector<Cell> ncurses_screen_after(const Case &c, int steps)
{
    return screen_after<Ncurses>(c, steps);
}

void register_ncurses_benchmarks()
{
    register_side<Ncurses>("ncurses");
}

} // namespace scenes
