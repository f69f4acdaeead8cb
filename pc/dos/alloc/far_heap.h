// The far heap's count of what its blocks hold, for farcoreleft and
// coreleft. The blocks themselves are the host's heap.
#pragma once

#include <cstddef>

namespace ksdos {

// What a program of the PC had left for its data on a machine of 640 KiB.
inline constexpr unsigned long far_memory = 512ul * 1024;

// A block was taken from the heap, and one given back (either may be null).
void far_block_taken(void *block);
void far_block_given_back(void *block);

// far_memory less what the blocks taken and not given back hold, at least 0.
unsigned long far_memory_left();

} // namespace ksdos
