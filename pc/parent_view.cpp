// The front end of a program whose machine the program that started it shows
// in a web page: that program sends the screen from the shared memory and
// queues the page's input, which wakes this one.
#include "front_end.h"
#include "machine.h"

#include <chrono>
#include <thread>

namespace pc {

namespace {

class ParentViewFrontEnd final : public FrontEnd {
public:
    // What the user did is new to the program, which must look before the
    // machine may take it for idle again.
    void wait_for_input(Machine &machine) override
    {
        machine.input.sleep_until_queued();
        machine.note_change();
    }

    // The time passes in earnest: the page shows what the program draws meanwhile.
    void pause(Machine &, unsigned milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

} // namespace

// Only the parent brings input; the machine ends a program whose parent is
// gone, which would otherwise sleep for ever.
std::unique_ptr<FrontEnd> make_parent_view_front_end()
{
    return std::make_unique<ParentViewFrontEnd>();
}

} // namespace pc
