// What shows the machine to a user and brings the user's input to it.
#pragma once

#include "display/screen.h"
#include "settings.h"

#include <memory>

namespace pc {

class Machine;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // The program looks at the input: bring in what the user did and show the
    // screen as it is now.
    virtual void pump(Machine &) {}

    // The program waits and no input is queued: wait for some. A front end
    // that can never get more input ends the program here.
    virtual void wait_for_input(Machine &machine) = 0;

    // A tone starts on the speaker, and the speaker is turned off (it may
    // have been silent already).
    virtual void beep() {}
    virtual void silence() {}

    // The program lets time pass on purpose (the run time's delay). A front
    // end that shows the machine in real time shows the screen and sleeps;
    // without one the time passes at once.
    virtual void pause(Machine &, unsigned /*milliseconds*/) {}

    // No input will ever come and the program is about to end with status
    // 124: say why where the user would not know. A test's front end throws
    // instead, and the program goes on.
    virtual void input_exhausted() {}

    // Another program is about to use the terminal, and has ended.
    virtual void suspend() {}
    virtual void resume() {}

    // A program started on this machine runs until child_ended (a pidfd)
    // is readable. A front end that shows the machine while that program
    // has no view of its own goes on showing it, and brings it the input;
    // others return at once.
    virtual void serve_child(Machine &, int /*child_ended*/) {}

    // The program ends: give back whatever was taken (the terminal).
    virtual void shutdown() {}

    // The program is about to end, and what it leaves on the screen is to
    // stay readable where the front end can keep it (a terminal: in its own
    // screen, after the machine's is gone), as a PC's screen kept it.
    virtual void keep_last_screen(const Screen &) {}
};

// The front end that settings ask for: the terminal, the web view, or none.
// One that the program was linked without is refused, with status 2.
std::unique_ptr<FrontEnd> make_front_end(const Settings &settings);

// The front end of a program on a machine that the program which started it
// shows (its web view): input comes from the machine's queue, which that
// program fills, and the program sleeps until some comes.
std::unique_ptr<FrontEnd> make_parent_view_front_end();

} // namespace pc
