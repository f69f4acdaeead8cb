/*
 * Emulates an interrupt 33h mouse driver whose whole state lives in a MouseState held by
 * reference. `service` dispatches on the function number in AX, reading and writing that state
 * through the REGS. `press`, `show_press`, `hold` and `move_to_cell` feed the user's actions in,
 * and `age_press` expires a click no program read. Positions are virtual pixels, clamped to the
 * limits and snapped to 8-pixel cells.
 */
#include "mouse.h"

#include <algorithm>
#include <utility>

namespace pc {

namespace {

// Reset reports two buttons, yet presses and releases are recorded for three, mask bits 0 to 2.
constexpr uint16_t button_count = 2;
constexpr uint16_t virtual_width = 640;
constexpr uint16_t virtual_height = 200;
constexpr int buttons_counted = 3;

// Motion per 8 virtual pixels after a reset: 1 mickey a pixel across, 2 down.
constexpr uint16_t default_mickeys_x = 8, default_mickeys_y = 16;

// A position in a text mode names the cell's top left pixel.
uint16_t to_cell(uint16_t position)
{
    // Snaps down to a cell boundary, for example 203 becomes 203 - 3 = 200.
    return static_cast<uint16_t>(position - position % MouseDriver::cell_size);
}

} // namespace

void MouseDriver::install(bool installed)
{
    // Installing wipes the whole state, held buttons included, before `reset` sets the driver's
    // defaults.
    state_ = MouseState{};
    state_.installed = installed;
    reset();
}

void MouseDriver::reset()
{
    // The pointer shows only while this counter is 0, so after a reset it starts hidden, one show
    // short.
    state_.counter = -1;
    state_.x = virtual_width / 2;
    state_.y = virtual_height / 2;
    state_.pressed = 0;
    state_.press_fresh = false;
    state_.screen_mask = 0x77FF;
    state_.cursor_mask = 0x7700;
    state_.hardware_pointer = false;
    state_.min_x = 0;
    state_.max_x = virtual_width - 1;
    state_.min_y = 0;
    state_.max_y = virtual_height - 1;
    state_.mickeys_x = 0;
    state_.mickeys_y = 0;
    state_.mickeys_per_8_x = default_mickeys_x;
    state_.mickeys_per_8_y = default_mickeys_y;
    for (ButtonRecord &button : state_.buttons)
        button = ButtonRecord{};
}

uint16_t MouseDriver::read_buttons()
{
    // A click set by `show_press` reads as down for this one call; clearing it leaves only held
    // buttons for the next call.
    uint16_t buttons = state_.held | state_.pressed;
    state_.pressed = 0;
    return buttons;
}

bool MouseDriver::is_status_poll(uint16_t function)
{
    return function == 0x03 || function == 0x05 || function == 0x06 || function == 0x0B;
}

// Functions 05h and 06h: the buttons now, and for the button in BX the
// presses (or releases) since the last call and where the last one was.
void MouseDriver::button_info(REGS &r, bool presses)
{
    uint16_t which = r.x.bx;
    // Unlike function 03h, this read leaves a pending click in place.
    r.x.ax = state_.held | state_.pressed;
    // A button number outside 0 to 2 gets zero counts and positions.
    if (which >= buttons_counted) {
        r.x.bx = r.x.cx = r.x.dx = 0;
        return;
    }
    ButtonRecord &button = state_.buttons[which];
    uint16_t &counted = presses ? button.presses : button.releases;
    r.x.bx = counted;
    r.x.cx = presses ? button.press_x : button.release_x;
    r.x.dx = presses ? button.press_y : button.release_y;
    // Reading a count restarts it, so each call reports only what happened since the last.
    counted = 0;
}

// Functions 07h and 08h: limits given either way round, the pointer kept
// within them.
void MouseDriver::set_limits(uint16_t a, uint16_t b, uint16_t &low, uint16_t &high)
{
    low = std::min(a, b);
    high = std::max(a, b);
    // Re-placing pulls the pointer inside the new limits: x = 320 with a maximum of 300 clamps to
    // 300, then snaps to 296.
    place(state_.x, state_.y);
}

void MouseDriver::place(uint16_t x, uint16_t y)
{
    state_.x = to_cell(std::clamp(x, state_.min_x, state_.max_x));
    state_.y = to_cell(std::clamp(y, state_.min_y, state_.max_y));
}

bool MouseDriver::service(REGS &r)
{
    // With no driver the call counts as handled but no register changes.
    if (!installed())
        return true;
    switch (r.x.ax) {
    case 0x00:
        reset();
        // AX = FFFFh tells the caller a driver is present.
        r.x.ax = 0xFFFF;
        r.x.bx = button_count;
        break;
    case 0x01:
        // The counter rises only while negative, so repeated shows never take it past 0.
        if (int16_t counter = read_once(state_.counter); counter < 0)
            state_.counter = static_cast<int16_t>(counter + 1);
        break;
    case 0x02:
        // Hides have no floor; each one needs its own show before the pointer appears.
        state_.counter--;
        break;
    case 0x03:
        r.x.bx = read_buttons();
        r.x.cx = state_.x;
        r.x.dx = state_.y;
        break;
    case 0x04:
        place(r.x.cx, r.x.dx);
        break;
    case 0x05:
    case 0x06:
        button_info(r, r.x.ax == 0x05);
        break;
    case 0x07:
        set_limits(r.x.cx, r.x.dx, state_.min_x, state_.max_x);
        break;
    case 0x08:
        set_limits(r.x.cx, r.x.dx, state_.min_y, state_.max_y);
        break;
    case 0x09:
        break;
    case 0x0A:
        state_.hardware_pointer = r.x.bx != 0;
        state_.screen_mask = r.x.cx;
        state_.cursor_mask = r.x.dx;
        break;
    case 0x0B:
        // Each counter is read and zeroed in one step, and negative motion reads as its
        // two's-complement word.
        r.x.cx = static_cast<uint16_t>(std::exchange(state_.mickeys_x, int16_t{0}));
        r.x.dx = static_cast<uint16_t>(std::exchange(state_.mickeys_y, int16_t{0}));
        break;
    case 0x0F:
        // A ratio of 0 would stop the pointer: the driver keeps the old one.
        if (r.x.cx != 0)
            state_.mickeys_per_8_x = r.x.cx;
        if (r.x.dx != 0)
            state_.mickeys_per_8_y = r.x.dx;
        break;
    default:
        // An unknown function leaves both state and registers unchanged.
        return false;
    }
    return true;
}

// The user moves the pointer: the motion counters count it in mickeys, and
// it stops at the limits.
void MouseDriver::move_to_cell(uint8_t row, uint8_t col)
{
    uint16_t old_x = state_.x, old_y = state_.y;
    place(static_cast<uint16_t>(col * cell_size), static_cast<uint16_t>(row * cell_size));
    // One cell right (8 pixels) at the default 8 mickeys per 8 pixels adds 8 mickeys; one cell
    // down at 16 adds 16. A move stopped by a limit counts only the distance actually moved.
    state_.mickeys_x = static_cast<int16_t>(state_.mickeys_x + (state_.x - old_x) * state_.mickeys_per_8_x / 8);
    state_.mickeys_y = static_cast<int16_t>(state_.mickeys_y + (state_.y - old_y) * state_.mickeys_per_8_y / 8);
}

void MouseDriver::count(uint16_t pressed, uint16_t released)
{
    for (int i = 0; i < buttons_counted; i++) {
        ButtonRecord &button = state_.buttons[i];
        if (pressed & (1 << i)) {
            button.presses++;
            button.press_x = state_.x;
            button.press_y = state_.y;
        }
        if (released & (1 << i)) {
            button.releases++;
            button.release_x = state_.x;
            button.release_y = state_.y;
        }
    }
}

void MouseDriver::hold(uint16_t buttons)
{
    uint16_t held = state_.held;
    // Only changes are counted: with button 0 held and buttons = 2, button 1 counts a press and
    // button 0 a release.
    count(buttons & ~held, held & ~buttons);
    state_.held = buttons;
}

void MouseDriver::press(uint8_t row, uint8_t col, uint16_t buttons)
{
    move_to_cell(row, col);
    // A click counts both its press and its release at the new cell. The second move inside
    // `show_press` lands on the same cell and adds no mickeys.
    count(buttons, buttons);
    show_press(row, col, buttons);
}

void MouseDriver::show_press(uint8_t row, uint8_t col, uint16_t buttons)
{
    move_to_cell(row, col);
    // The click replaces any earlier unread one rather than adding to it.
    state_.pressed = buttons;
    state_.press_fresh = true;
}

void MouseDriver::age_press()
{
    // A click survives the first look after it and is dropped at the second unless a status call
    // read it first.
    if (state_.press_fresh)
        state_.press_fresh = false;
    else
        state_.pressed = 0;
}

} // namespace pc
