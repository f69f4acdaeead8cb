// The screen as the machine holds it, taken out for the views and the dump,
// and put back from a dump: the one place where video memory meets the
// screen record.
#pragma once

#include "display/screen.h"
#include "memory.h"
#include "mouse.h"

#include <string>

namespace pc {

// The active page of the current mode's video buffer, the cursor of page 0
// and the mode (7, or 3 for any colour mode): what the dump writes.
Screen capture_screen(const Memory &memory);

// The same with the mouse driver's pointer drawn into its cell where the
// driver shows it: what the views show. Video memory itself is never touched.
Screen capture_screen(const Memory &memory, const MouseDriver &mouse);

// The screen as a dump writes it (format_screen_dump).
std::string screen_dump(const Memory &memory);

// Put a screen into the video buffer of the current mode and the BIOS
// cursor. The machine keeps its own mode: the screen's tells a view how to
// show it.
void load_screen(Memory &memory, const Screen &screen);

} // namespace pc
