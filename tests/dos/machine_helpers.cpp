#include "machine_helpers.h"
#include "settings.h"
#include "testing.h"

namespace dostest {

void reset_machine(const MachineOptions &options)
{
    pc::test::Options o;
    o.start_time = pc::parse_start_time(options.start_time);
    o.trace = options.trace;
    o.video_mode = static_cast<uint8_t>(options.video_mode);
    o.mouse_installed = options.mouse_installed;
    pc::test::reset(o);
}

uint16_t cell(int row, int col)
{
    return pc::test::cell(row, col);
}

void set_cell(int row, int col, uint16_t value)
{
    pc::test::set_cell(row, col, value);
}

int cursor_row()
{
    return pc::test::cursor().row;
}

int cursor_col()
{
    return pc::test::cursor().col;
}

void push_script(const std::string &script)
{
    pc::test::push_script(script);
}

void push_move(int row, int col, uint16_t buttons)
{
    pc::machine().input.push_back(
        pc::InputEvent::move(static_cast<uint8_t>(row), static_cast<uint8_t>(col), buttons));
}

unsigned speaker_frequency()
{
    return pc::machine().speaker.state().frequency;
}

uint32_t tick_count()
{
    return pc::machine().clock.tick_count();
}

uint8_t memory_byte(uint32_t address)
{
    return pc::machine().memory.read_byte(address);
}

void set_memory_byte(uint32_t address, uint8_t value)
{
    pc::machine().memory.write_byte(address, value);
}

bool window_attached(uint16_t segment)
{
    return pc::window_attached(segment);
}

bool runs_out_of_input(const std::function<void()> &body)
{
    try {
        body();
    } catch (const pc::test::InputExhausted &) {
        return true;
    }
    return false;
}

} // namespace dostest
