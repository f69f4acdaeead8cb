#include "mouse.h"

namespace pc {

namespace {

constexpr uint16_t button_count = 2;
constexpr uint16_t virtual_width = 640;
constexpr uint16_t virtual_height = 200;

} // namespace

void MouseDriver::install(bool installed)
{
    state_ = MouseState{};
    state_.installed = installed;
    reset();
}

void MouseDriver::reset()
{
    state_.counter = -1;
    state_.x = virtual_width / 2;
    state_.y = virtual_height / 2;
    state_.pressed = 0;
    state_.press_fresh = false;
    state_.screen_mask = 0x77FF;
    state_.cursor_mask = 0x7700;
    state_.hardware_pointer = false;
}

uint16_t MouseDriver::read_buttons()
{
    uint16_t buttons = state_.held | state_.pressed;
    state_.pressed = 0;
    return buttons;
}

void MouseDriver::service(REGS &r)
{
    if (!installed())
        return;
    switch (r.x.ax) {
    case 0x00:
        reset();
        r.x.ax = 0xFFFF;
        r.x.bx = button_count;
        break;
    case 0x01:
        if (int16_t counter = read_once(state_.counter); counter < 0)
            state_.counter = static_cast<int16_t>(counter + 1);
        break;
    case 0x02:
        state_.counter--;
        break;
    case 0x03:
        r.x.bx = read_buttons();
        r.x.cx = state_.x;
        r.x.dx = state_.y;
        break;
    case 0x0A:
        state_.hardware_pointer = r.x.bx != 0;
        state_.screen_mask = r.x.cx;
        state_.cursor_mask = r.x.dx;
        break;
    default:
        break;
    }
}

void MouseDriver::move_to_cell(uint8_t row, uint8_t col)
{
    state_.x = static_cast<uint16_t>(col * cell_size);
    state_.y = static_cast<uint16_t>(row * cell_size);
}

void MouseDriver::press(uint8_t row, uint8_t col, uint16_t buttons)
{
    move_to_cell(row, col);
    state_.pressed = buttons;
    state_.press_fresh = true;
}

void MouseDriver::age_press()
{
    if (state_.press_fresh)
        state_.press_fresh = false;
    else
        state_.pressed = 0;
}

} // namespace pc
