// The window benchmarks' cases on kslib. This program's main module for the
// library: the globals are defined here.
#define KS_DEFINE_GLOBALS
#include "kslib_side.h"
#include "side_cases.h"

namespace scenes {

std::vector<Cell> kslib_screen_after(const Case &c, int steps)
{
    return screen_after<Kslib>(c, steps);
}

void register_kslib_benchmarks()
{
    register_side<Kslib>("kslib");
}

} // namespace scenes
