#include "testing.h"
#include "headless.h"
#include "key_script.h"
#include "screen_capture.h"
#include "video_bios.h"

#include <deque>

// The linker sends every call of int86 in a test's program here (the
// kspc_testing target's --wrap=int86), and the real one is the run time's.
extern "C" int __real_int86(int intno, REGS *in, REGS *out);
extern "C" int __wrap_int86(int intno, REGS *in, REGS *out);

namespace pc::test {

namespace {

// Enough for any test to see what a screenful of drawing asked of the BIOS,
// small enough that a long busy wait cannot eat the memory.
constexpr size_t call_log_capacity = 1 << 16;

std::deque<InterruptCall> &call_log()
{
    static std::deque<InterruptCall> log;
    return log;
}

void log_call(int number, REGS in)
{
    in.x.cflag = 0; // as the machine takes the registers
    std::deque<InterruptCall> &log = call_log();
    if (log.size() == call_log_capacity)
        log.pop_front();
    log.push_back({number, in});
}

// Headless, but a used-up input throws rather than ending the test.
class TestFrontEnd final : public HeadlessFrontEnd {
public:
    void input_exhausted() override { throw InputExhausted(); }
};

} // namespace

Machine &reset(const Options &options)
{
    Settings settings;
    settings.video_mode = options.video_mode;
    settings.mouse_installed = options.mouse_installed;
    settings.work_between_polls = options.work_between_polls;
    settings.start_time = options.start_time;
    settings.trace = options.trace;
    Machine &m = install_machine(settings, std::make_unique<TestFrontEnd>());
    clear_calls();
    return m;
}

uint16_t cell(int row, int col)
{
    return machine().memory.read_word(screen_cell_address(machine().memory, row, col));
}

void set_cell(int row, int col, uint16_t value)
{
    machine().note_change();
    machine().memory.write_word(screen_cell_address(machine().memory, row, col), value);
}

void fill_screen(uint16_t value)
{
    for (int row = 0; row < screen_rows; row++)
        for (int col = 0; col < screen_cols; col++)
            set_cell(row, col, value);
}

std::vector<uint16_t> screen_cells()
{
    Screen screen = capture_screen(machine().memory);
    return {screen.cells.begin(), screen.cells.end()};
}

BiosCursor cursor()
{
    return bios_cursor(machine().memory);
}

uint8_t video_mode()
{
    return machine().video_mode();
}

std::string dump()
{
    return screen_dump(machine().memory);
}

std::vector<InterruptCall> calls()
{
    return {call_log().begin(), call_log().end()};
}

std::vector<InterruptCall> calls_of(int number)
{
    std::vector<InterruptCall> found;
    for (const InterruptCall &call : call_log())
        if (call.number == number)
            found.push_back(call);
    return found;
}

void clear_calls()
{
    call_log().clear();
}

void push_key(uint16_t key)
{
    machine().note_change();
    machine().input.push_back(InputEvent::keystroke(key));
}

void push_script(std::string_view script)
{
    machine().note_change();
    for (const InputEvent &event : parse_key_script(script))
        machine().input.push_back(event);
}

void push_press(int row, int col, uint16_t buttons)
{
    machine().note_change();
    machine().input.push_back(InputEvent::press(static_cast<uint8_t>(row), static_cast<uint8_t>(col), buttons));
}

void put_pointer(int row, int col)
{
    machine().note_change();
    machine().mouse.move_to_cell(static_cast<uint8_t>(row), static_cast<uint8_t>(col));
}

void hold_buttons(uint16_t buttons)
{
    machine().note_change();
    machine().mouse.hold(buttons);
}

int16_t pointer_counter()
{
    return machine().mouse.visibility();
}

uint16_t pointer_screen_mask()
{
    return machine().mouse.screen_mask();
}

uint16_t pointer_cursor_mask()
{
    return machine().mouse.cursor_mask();
}

} // namespace pc::test

extern "C" int __wrap_int86(int intno, REGS *in, REGS *out)
{
    pc::test::log_call(intno, *in);
    return __real_int86(intno, in, out);
}
