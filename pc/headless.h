// The machine without a screen: input comes from a script or a test.
#pragma once

#include "front_end.h"

namespace pc {

class HeadlessFrontEnd : public FrontEnd {
public:
    // No more input will ever come: the program ends.
    void wait_for_input(Machine &machine) override;
};

} // namespace pc
