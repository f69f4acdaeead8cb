// Seed rand() from the machine's clock.
#include "machine.h"

#include <stdlib.h>

namespace {

// The BIOS's count of timer ticks since midnight, a double word.
constexpr uint32_t tick_count = 0x46C;

} // namespace

// The tick count is the machine's own time: it follows the real clock in a
// terminal and the machine's reproducible clock when headless, so that a
// headless run draws the same numbers every time.
extern "C" void randomize(void)
{
    const pc::Memory &memory = pc::machine().memory;
    uint32_t ticks = memory.read_word(tick_count) | uint32_t{memory.read_word(tick_count + 2)} << 16;
    srand(ticks);
}
