#include "mouse.h"

namespace pc {

namespace {

constexpr uint16_t button_count = 2;
constexpr uint16_t virtual_width = 640;
constexpr uint16_t virtual_height = 200;

} // namespace

void MouseDriver::reset()
{
    counter_ = -1;
    x_ = virtual_width / 2;
    y_ = virtual_height / 2;
    pressed_ = 0;
    press_fresh_ = false;
    screen_mask_ = 0x77FF;
    cursor_mask_ = 0x7700;
    hardware_pointer_ = false;
}

uint16_t MouseDriver::read_buttons()
{
    uint16_t buttons = held_ | pressed_;
    pressed_ = 0;
    return buttons;
}

void MouseDriver::service(REGS &r)
{
    if (!installed_)
        return;
    switch (r.x.ax) {
    case 0x00:
        reset();
        r.x.ax = 0xFFFF;
        r.x.bx = button_count;
        break;
    case 0x01:
        if (counter_ < 0)
            counter_++;
        break;
    case 0x02:
        counter_--;
        break;
    case 0x03:
        r.x.bx = read_buttons();
        r.x.cx = x_;
        r.x.dx = y_;
        break;
    case 0x0A:
        hardware_pointer_ = r.x.bx != 0;
        screen_mask_ = r.x.cx;
        cursor_mask_ = r.x.dx;
        break;
    default:
        break;
    }
}

void MouseDriver::move_to_cell(uint8_t row, uint8_t col)
{
    x_ = static_cast<uint16_t>(col * cell_size);
    y_ = static_cast<uint16_t>(row * cell_size);
}

void MouseDriver::press(uint8_t row, uint8_t col, uint16_t buttons)
{
    move_to_cell(row, col);
    pressed_ = buttons;
    press_fresh_ = true;
}

void MouseDriver::age_press()
{
    if (press_fresh_)
        press_fresh_ = false;
    else
        pressed_ = 0;
}

} // namespace pc
