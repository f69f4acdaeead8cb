// The terminal front end: curses shows the machine's screen and brings in the
// keys and the mouse.
#include "terminal.h"
#include "machine.h"
#include "terminal_keys.h"
#include "terminal_screen.h"
#include "terminal_signals.h"
#include "terminal_type.h"

#include <curses.h>
#include <langinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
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
// memory is looked at no more often than this; when it waits, at once.
constexpr auto look_interval = std::chrono::milliseconds(20);

// One wait for input, before the machine looks again.
constexpr int wait_milliseconds = 20;

// How long curses waits for the rest of a sequence after Esc. Alt with a
// letter sends both bytes at once, far quicker than this; a lone Esc costs
// this much delay.
constexpr int escape_delay_milliseconds = 25;

// xterm's mouse reporting of every motion, which curses does not ask for:
// without it the pointer would follow the mouse only while a button is down.
constexpr std::string_view any_motion_on = "\033[?1003h";
constexpr std::string_view any_motion_off = "\033[?1003l";

// The terminal cannot be used: say why, and end before the program runs on
// without a screen.
[[noreturn]] void refuse(const std::string &why)
{
    std::fprintf(stderr, "%s: KS_PC=terminal: %s\n", program_invocation_short_name, why.c_str());
    std::exit(2);
}

// The PC's characters need a UTF-8 locale. Only the character type is set,
// so that the program's formatted numbers stay as it expects them.
void choose_utf8_locale()
{
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) == "UTF-8")
        return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        refuse("no UTF-8 locale to show the PC's characters in");
}

// The terminal speaks xterm's mouse protocol when its mouse key starts like
// xterm's reports.
bool xterm_mouse()
{
    return terminal_capability("kmous").starts_with("\033[");
}

// Bytes curses knows nothing of, written at once.
void write_to_terminal(FILE *terminal, std::string_view bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), terminal);
    std::fflush(terminal);
}

// Copy the whole of file from onto descriptor to.
void copy_file_to(int from, int to)
{
    if (lseek(from, 0, SEEK_SET) != 0)
        return;
    char buffer[4096];
    ssize_t n;
    while ((n = read(from, buffer, sizeof buffer)) > 0)
        if (write(to, buffer, static_cast<size_t>(n)) != n)
            return;
}

// What endwin would send, written by a signal handler that cannot call it:
// normal colours, no mouse reports, the keypad and cursor as the shell had
// them, the cursor on the last line, and the shell's screen back.
std::string give_back_bytes(bool mouse_on)
{
    std::string bytes = terminal_capability("sgr0");
    if (mouse_on && xterm_mouse())
        bytes += std::string(any_motion_off) + "\033[?1002l\033[?1000l\033[?1006l";
    bytes += terminal_capability("rmkx");
    bytes += terminal_capability("cnorm");
    if (std::string cup = terminal_capability("cup"); !cup.empty())
        bytes += tiparm(cup.c_str(), LINES - 1, 0);
    bytes += terminal_capability("rmcup");
    return bytes;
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

private:
    void capture_output();
    void release_output();
    void take_terminal();
    void arm_signals();
    void start_mouse(Machine &machine);
    void mouse_motion(bool on);
    void read_input(Machine &machine);
    void apply(Machine &machine, const TerminalEvent &event);
    void show(Machine &machine, bool now);

    termios shell_modes_{};
    int terminal_fd_ = -1;      // the terminal, for curses and for giving it back
    FILE *terminal_ = nullptr;
    int captured_fd_ = -1;      // the program's standard output while curses draws

    TerminalScreen view_;
    InputTranslator translator_;
    std::optional<Frame> shown_;
    Clock::time_point last_look_{};
    bool active_ = false; // curses has the terminal
    bool ended_ = false;
    bool mouse_started_ = false;
    bool mouse_on_ = false;
};

// Signals are caught before curses starts: curses catches SIGINT and SIGTERM
// itself where nobody has, and ends the program with status 1.
TerminalFrontEnd::TerminalFrontEnd()
{
    if (!isatty(STDIN_FILENO))
        refuse("standard input is not a terminal");
    if (!isatty(STDOUT_FILENO))
        refuse("standard output is not a terminal");
    const char *term = std::getenv("TERM");
    if (term == nullptr || *term == '\0')
        refuse("TERM is not set");
    if (!terminal_type_known(term, STDOUT_FILENO))
        refuse(std::string("cannot use the terminal type \"") + term + "\"");
    choose_utf8_locale();
    tcgetattr(STDOUT_FILENO, &shell_modes_);
    terminal_fd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    terminal_ = terminal_fd_ < 0 ? nullptr : fdopen(terminal_fd_, "w");
    if (terminal_ == nullptr)
        refuse("cannot open the terminal for drawing");
    terminal_signals_catch();
    if (newterm(nullptr, terminal_, stdin) == nullptr) {
        terminal_signals_release();
        refuse(std::string("cannot use the terminal type \"") + term + "\"");
    }
    captured_fd_ = memfd_create("ks-pc-output", MFD_CLOEXEC);
    capture_output();
    take_terminal();
    view_.start();
    active_ = true;
    arm_signals();
}

// What the program writes to its standard output would land in the middle
// of the drawn screen and vanish with it: while curses draws, it is kept in a
// file and written out on the terminal when the terminal is given back.
void TerminalFrontEnd::capture_output()
{
    if (captured_fd_ < 0)
        return;
    std::fflush(stdout);
    dup2(captured_fd_, STDOUT_FILENO);
}

// Standard output is the terminal again: for another program, or at the end,
// when what was kept is written out.
void TerminalFrontEnd::release_output()
{
    if (captured_fd_ < 0)
        return;
    std::fflush(stdout);
    dup2(terminal_fd_, STDOUT_FILENO);
}

// cbreak, not raw: Ctrl-C and Ctrl-\ still raise their signals.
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
}

// The give-back bytes depend on the mouse and on the terminal's height, so
// they are made again whenever either changes.
void TerminalFrontEnd::arm_signals()
{
    terminal_signals_arm(terminal_fd_, give_back_bytes(mouse_on_), shell_modes_, captured_fd_);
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
        write_to_terminal(terminal_, on ? any_motion_on : any_motion_off);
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

// Keys and clicks wait in the machine's input queue for the program; held
// buttons and the pointer's place are the mouse driver's state at once.
void TerminalFrontEnd::apply(Machine &machine, const TerminalEvent &event)
{
    switch (event.kind) {
    case TerminalEvent::Kind::key:
        machine.input.push_back(InputEvent::keystroke(event.key));
        break;
    case TerminalEvent::Kind::move:
        machine.mouse.move_to_cell(event.row, event.col);
        break;
    case TerminalEvent::Kind::hold:
        machine.mouse.move_to_cell(event.row, event.col);
        machine.mouse.hold(event.buttons);
        break;
    case TerminalEvent::Kind::click:
        machine.input.push_back(InputEvent::press(event.row, event.col, event.buttons));
        break;
    case TerminalEvent::Kind::resize:
        view_.invalidate();
        shown_.reset();
        arm_signals();
        break;
    }
}

// Draw the machine's screen when it differs from what the terminal shows.
void TerminalFrontEnd::show(Machine &machine, bool now)
{
    Clock::time_point time = Clock::now();
    if (!now && shown_ && time - last_look_ < look_interval)
        return;
    last_look_ = time;
    Frame frame = capture_frame(machine.memory, machine.mouse);
    if (shown_ && *shown_ == frame)
        return;
    view_.draw(frame);
    shown_ = frame;
}

// The program looks at its input: bring in what the user did and show the
// screen, at most as often as the look interval allows.
void TerminalFrontEnd::pump(Machine &machine)
{
    if (!active_)
        return;
    if (!mouse_started_)
        start_mouse(machine);
    read_input(machine);
    show(machine, false);
}

// Show the screen, then wait a little for input and bring it in. A terminal
// that hangs up, when its SIGHUP is ignored, can never bring
// input again: the program ends as a headless one does at the end of its
// script, rather than spinning on a terminal that always reads as ready.
void TerminalFrontEnd::wait_for_input(Machine &machine)
{
    if (!active_) {
        poll(nullptr, 0, wait_milliseconds);
        return;
    }
    show(machine, true);
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    bool hung_up = poll(&terminal, 1, wait_milliseconds) > 0 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL));
    pump(machine);
    if (hung_up && machine.input.empty())
        machine.end_for_want_of_input();
}

// A tone rings the terminal's bell, the nearest thing a terminal has to a
// speaker.
void TerminalFrontEnd::beep()
{
    if (active_)
        ::beep();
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
    terminal_signals_disarm();
    mouse_motion(false);
    def_prog_mode();
    endwin();
    release_output();
    active_ = false;
}

// Curses restores its modes and repaints what it last showed; the next look
// draws whatever the other program changed in the shared video memory.
void TerminalFrontEnd::resume()
{
    if (active_ || ended_)
        return;
    capture_output();
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    active_ = true;
    mouse_motion(true);
    shown_.reset();
    arm_signals();
}

// The program ends: give the terminal back, once, however often asked.
void TerminalFrontEnd::shutdown()
{
    if (ended_)
        return;
    ended_ = true;
    terminal_signals_disarm();
    if (active_) {
        mouse_motion(false);
        endwin();
        release_output();
        copy_file_to(captured_fd_, STDOUT_FILENO);
        active_ = false;
    }
    terminal_signals_release();
}

} // namespace

std::unique_ptr<FrontEnd> make_terminal_front_end()
{
    return std::make_unique<TerminalFrontEnd>();
}

} // namespace pc
