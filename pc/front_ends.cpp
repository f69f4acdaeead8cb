// Choosing the front end: the one place that knows every kind of them.
//
// The terminal and the web view are libraries of their own
// (libkspc_terminal.a, libkspc_web.a), and a program is linked with those it
// wants. The machine refers to their makers weakly: in a program linked
// without one, its maker is null here, and a setting that asks for it is
// refused. A weak reference takes no member out of a static archive, so a
// link that wants a front end asks for its anchor by name
// (-Wl,--undefined=ks_pc_terminal_front_end, ks_pc_web_front_end), as the
// CMake targets and the pkg-config files do.
#include "front_end.h"
#include "headless.h"
#include "start_up.h"

namespace pc {

std::unique_ptr<FrontEnd> make_terminal_front_end() __attribute__((weak));
std::unique_ptr<FrontEnd> make_web_front_end(const Settings &settings) __attribute__((weak));

// Told to run headless, or given a script to run on, the program needs no
// explanation when its input runs out.
std::unique_ptr<FrontEnd> make_front_end(const Settings &settings)
{
    if (settings.front_end == FrontEndKind::terminal) {
        if (!make_terminal_front_end)
            refuse("KS_PC=terminal: this program was built without the terminal front end; run it with "
                   "KS_PC=headless");
        return make_terminal_front_end();
    }
    if (settings.front_end == FrontEndKind::web) {
        if (!make_web_front_end)
            refuse("KS_PC=web: this program was built without the web view");
        return make_web_front_end(settings);
    }
    return std::make_unique<HeadlessFrontEnd>(settings.script.empty() ? settings.headless_because : "");
}

} // namespace pc
