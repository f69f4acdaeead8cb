// The machine shown in a browser: the program serves one page and its
// WebSocket, through which the screen goes out and keys and the mouse come in.
#pragma once

#include "front_end.h"

#include <memory>

namespace pc {

// Listen where the settings say and print the page's address, with its key,
// on standard error. An address that cannot be bound, or a view that cannot
// be set up for want of descriptors, ends the program here with a message
// and status 2.
std::unique_ptr<FrontEnd> make_web_front_end(const Settings &settings);

} // namespace pc
