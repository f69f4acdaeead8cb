// The machine without a screen: input comes from a script or a test.
#pragma once

#include "front_end.h"

#include <string>

namespace pc {

class HeadlessFrontEnd : public FrontEnd {
public:
    // unasked_because: why the machine runs headless when nobody asked it
    // to, said when the program ends for want of input; empty for none.
    explicit HeadlessFrontEnd(std::string unasked_because = "") : unasked_because_(std::move(unasked_because)) {}

    // No more input will ever come: the program ends.
    void wait_for_input(Machine &machine) override;

    void input_exhausted() override;

private:
    std::string unasked_because_;
};

} // namespace pc
