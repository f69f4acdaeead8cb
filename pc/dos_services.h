// DOS's services, interrupt 21h, as far as a text-mode program of the time
// uses them: one table of the functions DOS has here.
#pragma once

#include "far_pointers.h"

#include <dos.h>

namespace pc {

class Machine;

// Interrupt 21h: the console functions (01h, 02h, 06h to 0Ch), 25h and 35h
// (set and get an interrupt vector: the program's handlers), 2Ah (date),
// 2Ch (time), 30h (version: DOS 5.0) and 4Ch (end the program with the
// status in AL). A function DOS lacks here changes no register and sets
// the carry flag, as DOS reports an error.
void dos_services(Machine &machine, REGS &r, SegmentRegisters &s);

// The console functions of DOS, which the console provides (the keyboard
// read with and without echo, the character and string output, the
// buffered line input, the input status and flush), each taking its
// function number in AH. A buffer the program passes in DS:DX is reached
// with read_far and write_far.
void dos_console(Machine &machine, REGS &r, SegmentRegisters &s);

} // namespace pc
