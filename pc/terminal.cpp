#include "terminal.h"
#include "settings.h"

namespace pc {

std::unique_ptr<FrontEnd> make_terminal_front_end()
{
    throw SettingsError("KS_PC: the terminal front end is not available yet; use KS_PC=headless");
}

} // namespace pc
