// KS_PC_TRACE=1: what the machine does not emulate, named once on standard
// error, so that a porter sees what a program asks for that is missing.
#pragma once

#include <string>

namespace pc {

// "int 10h function 4Fh is not emulated", once per interrupt and function
// (and subfunction, where one is given: "function 10h/07h"); function -1
// names the whole interrupt.
void trace_unknown(int interrupt, int function, int subfunction = -1);

// Any other note of something the machine does in place of what was asked,
// once per text.
void trace_note(const std::string &text);

} // namespace pc
