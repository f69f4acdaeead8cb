#include "trace.h"
#include "machine.h"
#include "standard_streams.h"

#include <cstdio>
#include <set>

namespace pc {

namespace {

// The notes given so far, so that each is given once.
std::set<std::string> &given()
{
    static std::set<std::string> notes;
    return notes;
}

} // namespace

void trace_note(const std::string &text)
{
    if (!machine().settings().trace || !given().insert(text).second)
        return;
    report("KS_PC_TRACE: %s", text.c_str());
}

void trace_unknown(int interrupt, int function, int subfunction)
{
    char text[64];
    if (subfunction < 0)
        std::snprintf(text, sizeof text, "int %02Xh function %02Xh is not emulated", interrupt, function);
    else
        std::snprintf(text, sizeof text, "int %02Xh function %02Xh/%02Xh is not emulated", interrupt, function,
                      subfunction);
    trace_note(text);
}

} // namespace pc
