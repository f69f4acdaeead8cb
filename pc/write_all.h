// Writing a whole buffer to a descriptor: the one loop that the terminal,
// its signal handlers, the kept standard output and the setting files share.
#pragma once

#include <string_view>

namespace pc {

// Write all of bytes to fd, going on after a short write and after a signal
// that interrupted the call; false when the descriptor took none of the rest
// or failed. Only write(2) is called, so a signal handler may use it.
bool write_all(int fd, std::string_view bytes);

} // namespace pc
