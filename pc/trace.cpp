/*
 * Turns unemulated interrupt requests into trace notes, which the machine reports once per
 * distinct text.
 */
#include "trace.h"
#include "machine.h"

#include <cstdio>

namespace pc {

void trace_note(const std::string &text)
{
    machine().trace_once(text);
}

void trace_unknown(int interrupt, int function, int subfunction)
{
    char text[64];
    // A negative function or subfunction picks the shorter text: trace_unknown(0x1A, 3) gives "int
    // 1Ah function 03h is not emulated".
    if (function < 0)
        std::snprintf(text, sizeof text, "int %02Xh is not emulated", interrupt);
    else if (subfunction < 0)
        std::snprintf(text, sizeof text, "int %02Xh function %02Xh is not emulated", interrupt, function);
    else
        std::snprintf(text, sizeof text, "int %02Xh function %02Xh/%02Xh is not emulated", interrupt, function,
                      subfunction);
    trace_note(text);
}

} // namespace pc
