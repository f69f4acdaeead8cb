// The mouse driver, reached through interrupt 33h.
#pragma once

#include "shared_state.h"

#include <dos.h>

#include <cstdint>

namespace pc {

class MouseDriver {
public:
    // Text mode counts 8 virtual positions per character cell.
    static constexpr uint16_t cell_size = 8;

    // The driver keeps its state in state, which may be shared with other
    // programs on the same machine.
    explicit MouseDriver(MouseState &state) : state_(state) {}

    // Load the driver (or leave it out) as when the machine starts.
    void install(bool installed);

    bool installed() const { return state_.installed != 0; }

    // Interrupt 33h: functions 0 (reset), 1 (show), 2 (hide), 3 (buttons and
    // position) and 0Ah (text pointer). Without a driver nothing answers.
    void service(REGS &r);

    // A press from the user: the pointer moves to the cell and the buttons read
    // as down for the next button-status call only.
    void press(uint8_t row, uint8_t col, uint16_t buttons);

    // A press that was not read before the next look at the input is over.
    void age_press();
    bool press_pending() const { return state_.pressed != 0; }

    // Buttons held down until changed again, and the pointer placed on a cell.
    void hold(uint16_t buttons) { state_.held = buttons; }
    uint16_t held() const { return state_.held; }
    void move_to_cell(uint8_t row, uint8_t col);

    // What a front end needs to draw the pointer.
    int16_t visibility() const { return state_.counter; }
    bool pointer_visible() const { return installed() && state_.counter == 0; }
    int pointer_row() const { return state_.y / cell_size; }
    int pointer_col() const { return state_.x / cell_size; }
    uint16_t screen_mask() const { return state_.screen_mask; }
    uint16_t cursor_mask() const { return state_.cursor_mask; }
    bool hardware_pointer() const { return state_.hardware_pointer != 0; }

private:
    void reset();
    uint16_t read_buttons();

    MouseState &state_;
};

} // namespace pc
