// The screen as the machine holds it, taken out for the views and the dump,
// and put back from a dump: the one place where video memory meets the
// display's records.
#pragma once

#include "display/frame.h"
#include "memory.h"
#include "mouse.h"
#include "screen_dump.h"

#include <string>

namespace pc {

// The active page of the video buffer, the cursor of page 0 and the pointer
// where the driver shows it. Video memory itself is never touched.
Frame capture_frame(const Memory &memory, const MouseDriver &mouse);

// The active page, the cursor of page 0 and the mode (7, or 3 for any colour
// mode), as a dump holds them.
ScreenImage capture_screen_image(const Memory &memory);

// The screen as a dump writes it (format_screen_dump).
std::string screen_dump(const Memory &memory);

// Put a screen image into the video buffer of the current mode and the BIOS
// cursor. The machine keeps its own mode: the image's tells a view how to show it.
void load_screen(Memory &memory, const ScreenImage &image);

} // namespace pc
