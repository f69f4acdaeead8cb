// Random numbers from the kernel: the machine's token and the web view's key.
#pragma once

#include <cstddef>

namespace pc {

// Fill `to` with `bytes` random bytes. A call cut short by a signal is made
// again; any other failure throws std::system_error, for there is no weaker
// source to fall back on that would still keep a key secret.
void random_bytes(void *to, size_t bytes);

} // namespace pc
