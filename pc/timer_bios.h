// The BIOS time-of-day service, interrupt 1Ah.
#pragma once

#include <dos.h>

namespace pc {

class Machine;

// Function 00h: the tick count since midnight in CX:DX, and in AL whether
// midnight has passed since the last read (cleared by reading). 01h: set
// the tick count from CX:DX. 02h and 04h, the AT's real-time clock: the
// time (CH hours, CL minutes, DH seconds, DL no daylight saving) and the
// date (CH century, CL year, DH month, DL day), in binary-coded decimal,
// carry clear. Any other function changes nothing.
//
// Reading the clock is a poll: headless, each read moves the machine's own
// clock on to the next tick, so that a program waiting on it goes on.
void timer_bios(Machine &machine, REGS &r);

} // namespace pc
