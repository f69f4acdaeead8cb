// The terminal front end: curses brings in the keys and the mouse, the
// screen writer shows the machine's screen.
#include "terminal/terminal.h"
#include "screen_capture.h"
#include "machine.h"
#include "standard_streams.h"
#include "start_up.h"
#include "terminal/hand_over.h"
#include "terminal/input_translator.h"
#include "terminal/output_capture.h"
#include "terminal/signals.h"
#include "terminal/terminfo.h"
#include "terminal/writer.h"
#include "write_all.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

// A program that draws and looks at the input in a loop would otherwise have
// its screen compared thousands of times a second: while it runs, video
// memory is looked at no more often than a display shows frames; when it
// waits, at once.
constexpr auto look_interval = std::chrono::microseconds(1'000'000 / 60);

// A wait while another program has the terminal, which cannot happen while
// this one is blocked waiting for it: a guard against spinning.
constexpr int inactive_wait_milliseconds = 20;

// How long curses waits for the rest of a sequence after Esc. Alt with a
// letter sends both bytes at once, far quicker than this; a lone Esc costs
// this much delay.
constexpr int escape_delay_milliseconds = 25;

// The terminal cannot be used: say why, and end before the program runs on
// without a screen.
[[noreturn]] void refuse_terminal(const std::string &why)
{
    refuse("KS_PC=terminal: " + why);
}

// The PC's characters need a UTF-8 locale. Only the character type is set,
// so that the program's formatted numbers stay as it expects them.
void choose_utf8_locale()
{
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) == "UTF-8")
        return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        refuse_terminal("no UTF-8 locale to show the PC's characters in");
}

// The terminal must be one the screen can be drawn on.
void check_terminal_type()
{
    const char *term = std::getenv("TERM");
    if (term == nullptr || *term == '\0')
        refuse_terminal("TERM is not set");
    if (!terminal_type_known(term, STDOUT_FILENO))
        refuse_terminal(std::string("cannot use the terminal type \"") + term + "\"");
    if (std::string missing = terminal_type_shortcomings(term, STDOUT_FILENO); !missing.empty())
        refuse_terminal(std::string("the terminal type \"") + term + "\" " + missing +
               "; run without a screen instead: KS_PC=headless, with the input in KS_PC_KEYS and the "
               "screen written to KS_PC_DUMP");
}

class TerminalFrontEnd final : public FrontEnd {
public:
    TerminalFrontEnd();

    // A machine replaced while the program runs gives its terminal back too.
    ~TerminalFrontEnd() override { shutdown(); }

    void pump(Machine &machine) override;
    void wait_for_input(Machine &machine) override;
    void beep() override;
    void pause(Machine &machine, unsigned milliseconds) override;
    void suspend() override;
    void resume() override;
    void shutdown() override;
    void keep_last_screen(const Screen &screen) override;

private:
    void take_terminal();
    void arm_signals();
    void start_mouse(Machine &machine);
    void mouse_motion(bool on);
    void leave_screen();
    void read_input(Machine &machine);
    void apply(Machine &machine, const TerminalEvent &event);
    void place_screen(Machine *machine);
    void show(Machine &machine, bool now);

    termios shell_modes_{};
    termios program_modes_{};
    int terminal_fd_ = -1;      // the terminal, for curses and the writer
    FILE *terminal_ = nullptr;
    FILE *keyboard_ = nullptr; // the terminal, for curses to read
    std::optional<OutputCapture> output_;
    std::optional<ScreenWriter> writer_;
    InputTranslator translator_;
    Clock::time_point last_look_{};
    bool active_ = false; // the program has the terminal
    bool ended_ = false;
    bool mouse_started_ = false;
    bool mouse_on_ = false;
    std::string bell_; // the terminal's bell, or its visible bell where it has none
    std::string last_screen_; // written on the shell's screen when the program ends
};

// Signals are caught before curses starts: curses catches SIGINT, SIGTERM
// and SIGTSTP itself where nobody has.
TerminalFrontEnd::TerminalFrontEnd()
{
    if (!isatty(STDIN_FILENO))
        refuse_terminal("standard input is not a terminal");
    if (!isatty(STDOUT_FILENO))
        refuse_terminal("standard output is not a terminal");
    check_terminal_type();
    choose_utf8_locale();
    tcgetattr(STDOUT_FILENO, &shell_modes_);
    terminal_fd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    terminal_ = terminal_fd_ < 0 ? nullptr : fdopen(terminal_fd_, "w");
    if (terminal_ == nullptr)
        refuse_terminal("cannot open the terminal for drawing");
    // Curses reads the terminal's descriptor itself: the program's stdin
    // may be another stream (a DOS program's is the machine's console).
    int keyboard_fd = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    keyboard_ = keyboard_fd < 0 ? nullptr : fdopen(keyboard_fd, "r");
    if (keyboard_ == nullptr)
        refuse_terminal("cannot open the terminal for reading");
    terminal_signals_catch();
    if (newterm(nullptr, terminal_, keyboard_) == nullptr) {
        terminal_signals_release();
        refuse_terminal(std::string("cannot use the terminal type \"") + std::getenv("TERM") + "\"");
    }
    output_.emplace(terminal_fd_);
    output_->capture();
    take_terminal();
    writer_.emplace(load_terminal_strings(), program_invocation_short_name);
    bell_ = terminal_capability("bel");
    if (bell_.empty())
        bell_ = terminal_capability("flash");
    place_screen(nullptr);
    active_ = true;
    arm_signals();
}

// cbreak, not raw: Ctrl-C and Ctrl-\ still raise their signals. Curses only
// reads: its own screen is never drawn, so it is marked as up to date, or
// the first read would paint it.
void TerminalFrontEnd::take_terminal()
{
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(escape_delay_milliseconds);
    curs_set(0);
    wnoutrefresh(stdscr);
    tcgetattr(terminal_fd_, &program_modes_);
}

// The hand-over bytes depend on the mouse and on the terminal's height, so
// they are made again whenever either changes.
void TerminalFrontEnd::arm_signals()
{
    HandOver hand_over;
    hand_over.fd = terminal_fd_;
    hand_over.give_back = give_back_bytes(mouse_on_, LINES);
    hand_over.take_back = take_back_bytes(mouse_on_);
    hand_over.shell_modes = shell_modes_;
    hand_over.program_modes = program_modes_;
    hand_over.replay = output_->file();
    terminal_signals_arm(hand_over);
}

// Mouse reports only when the machine has a mouse driver; without one the
// terminal keeps its own use of the mouse (selecting text).
void TerminalFrontEnd::start_mouse(Machine &machine)
{
    mouse_started_ = true;
    if (!machine.mouse.installed())
        return;
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    mouseinterval(0);
    mouse_on_ = true;
    mouse_motion(true);
    arm_signals();
}

// Switch the reports of motion without a button, where the mouse is in use.
void TerminalFrontEnd::mouse_motion(bool on)
{
    if (mouse_on_ && xterm_mouse())
        write_all(terminal_fd_, on ? any_motion_on : any_motion_off);
}

// Give the terminal to the shell or another program. Curses never drew, so
// it knows nothing of the colours and mouse reports to switch off.
void TerminalFrontEnd::leave_screen()
{
    terminal_signals_disarm();
    write_all(terminal_fd_, terminal_capability("sgr0"));
    mouse_motion(false);
    endwin();
    output_->release();
    active_ = false;
}

// Read everything the terminal has sent so far, without waiting, and hand
// it to the machine.
void TerminalFrontEnd::read_input(Machine &machine)
{
    std::vector<CursesInput> batch;
    wint_t code;
    for (int got; (got = wget_wch(stdscr, &code)) != ERR;) {
        if (got == KEY_CODE_YES && code == KEY_MOUSE) {
            MEVENT event;
            if (getmouse(&event) == OK)
                batch.push_back({CursesInput::Kind::mouse, code, event});
        } else {
            batch.push_back(got == KEY_CODE_YES ? CursesInput::key(code) : CursesInput::character(code));
        }
    }
    if (batch.empty())
        return;
    for (const TerminalEvent &event : translator_.translate(batch))
        apply(machine, event);
}

// Keys and the mouse wait in the machine's input queue for the program,
// which takes the mouse's moves and presses from it as it does the web
// view's.
void TerminalFrontEnd::apply(Machine &machine, const TerminalEvent &event)
{
    // What the user did is new to the program, which must look before the
    // machine may take it for idle again.
    machine.note_change();
    switch (event.kind) {
    case TerminalEvent::Kind::key:
        machine.input.push_back(InputEvent::keystroke(event.key));
        break;
    case TerminalEvent::Kind::mouse:
        machine.input.push_back(InputEvent::move(event.row, event.col, event.buttons));
        break;
    case TerminalEvent::Kind::resize:
        // Curses has resized its own screen, which is never drawn.
        wnoutrefresh(stdscr);
        place_screen(&machine);
        arm_signals();
        break;
    }
}

// The writer centres the screen on the terminal, and the mouse's cells count
// from where it sits. A terminal too small for the screen shows a notice
// instead, where the mouse has nothing to point at: buttons held when it
// shrank are let go, so that no program waits for a release it cannot get.
void TerminalFrontEnd::place_screen(Machine *machine)
{
    writer_->resize(LINES, COLS);
    std::optional<ScreenOrigin> origin = screen_origin(LINES, COLS);
    std::optional<TerminalEvent> let_go = translator_.place_screen(origin);
    if (let_go && machine)
        apply(*machine, *let_go);
}

// Bring the terminal up to the machine's screen, in one write.
void TerminalFrontEnd::show(Machine &machine, bool now)
{
    Clock::time_point time = Clock::now();
    if (!now && time - last_look_ < look_interval)
        return;
    last_look_ = time;
    write_all(terminal_fd_, writer_->update(capture_screen(machine.memory, machine.mouse)));
}

// The program looks at its input: bring in what the user did and show the
// screen, at most as often as the look interval allows.
void TerminalFrontEnd::pump(Machine &machine)
{
    if (!active_)
        return;
    if (terminal_signals_taken_back())
        writer_->invalidate();
    if (!mouse_started_)
        start_mouse(machine);
    read_input(machine);
    show(machine, false);
}

// The program is idle: show the screen, then sleep until the terminal sends
// something, changes size (SIGWINCH) or the program goes on after a stop
// (SIGTSTP's handler); each of those ends the wait. A terminal that hangs
// up, when its SIGHUP is ignored, can never bring input again: the program
// ends as a headless one does at the end of its script, rather than
// spinning on a terminal that always reads as ready.
void TerminalFrontEnd::wait_for_input(Machine &machine)
{
    if (!active_) {
        poll(nullptr, 0, inactive_wait_milliseconds);
        return;
    }
    show(machine, true);
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    bool hung_up = poll(&terminal, 1, -1) > 0 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL));
    pump(machine);
    if (hung_up && machine.input.empty())
        machine.end_for_want_of_input();
}

// A tone rings the terminal's bell, the nearest thing a terminal has to a
// speaker. The bell is written here rather than rung through curses' beep():
// a program built on this machine may define a beep of its own, which would
// take that call over (and, ringing the speaker, call itself without end).
void TerminalFrontEnd::beep()
{
    if (active_)
        write_all(terminal_fd_, bell_);
}

// The user sees what the program drew before the pause, for the whole pause.
void TerminalFrontEnd::pause(Machine &machine, unsigned milliseconds)
{
    if (active_)
        show(machine, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Another program takes the terminal: give it back as the shell had it.
void TerminalFrontEnd::suspend()
{
    if (!active_)
        return;
    def_prog_mode();
    leave_screen();
}

// Curses restores its modes; the next look draws the whole screen, which
// the other program may have changed in the shared video memory.
void TerminalFrontEnd::resume()
{
    if (active_ || ended_)
        return;
    output_->capture();
    doupdate();
    active_ = true;
    mouse_motion(true);
    writer_->invalidate();
    arm_signals();
}

// The program ends: give the terminal back, once, however often asked.
void TerminalFrontEnd::shutdown()
{
    if (ended_)
        return;
    ended_ = true;
    if (active_) {
        leave_screen();
        write_all(terminal_fd_, last_screen_);
        output_->replay();
    }
    terminal_signals_release();
}

void TerminalFrontEnd::keep_last_screen(const Screen &screen)
{
    last_screen_ = writer_->lines(screen);
}

} // namespace

// What a link asks for by name to take this front end into a program
// (front_ends.cpp says why).
extern "C" const char ks_pc_terminal_front_end = 1;

std::unique_ptr<FrontEnd> make_terminal_front_end()
{
    return std::make_unique<TerminalFrontEnd>();
}

} // namespace pc
