#include "headless.h"
#include "machine.h"

namespace pc {

void HeadlessFrontEnd::wait_for_input(Machine &machine)
{
    machine.end_for_want_of_input();
}

} // namespace pc
