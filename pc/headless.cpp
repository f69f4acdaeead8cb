#include "headless.h"
#include "machine.h"
#include "standard_streams.h"

namespace pc {

void HeadlessFrontEnd::wait_for_input(Machine &machine)
{
    machine.end_for_want_of_input();
}

// A user who ran the program with its output in a pipe would otherwise see
// it end at once, silently, with status 124.
void HeadlessFrontEnd::input_exhausted()
{
    if (unasked_because_.empty())
        return;
    report("%s, so the machine ran headless, and with no KS_PC_KEYS the program waited for input that cannot "
           "come (status 124)",
           unasked_because_.c_str());
}

} // namespace pc
