// A screen for programs under test to start from.
#pragma once

#include <string>

namespace kstest {

// A screen dump in which every character and attribute differs from its
// neighbours and the cursor is somewhere odd with a shape of its own, so that
// a program that must give the screen or the cursor back is really tested.
std::string patterned_screen_dump();

} // namespace kstest
