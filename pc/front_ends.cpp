// Choosing the front end: the one place that knows every kind of them.
#include "front_end.h"
#include "headless.h"
#include "terminal/terminal.h"
#include "web/web.h"

namespace pc {

// Told to run headless, or given a script to run on, the program needs no
// explanation when its input runs out.
std::unique_ptr<FrontEnd> make_front_end(const Settings &settings)
{
    if (settings.front_end == FrontEndKind::terminal)
        return make_terminal_front_end();
    if (settings.front_end == FrontEndKind::web)
        return make_web_front_end(settings);
    return std::make_unique<HeadlessFrontEnd>(settings.script.empty() ? settings.headless_because : "");
}

} // namespace pc
