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

    // Interrupt 33h: functions 00h (reset), 01h (show), 02h (hide), 03h
    // (buttons and position), 04h (place the pointer), 05h and 06h (presses
    // and releases counted), 07h and 08h (limits), 09h (the graphics
    // pointer, which a text mode does not show), 0Ah (text pointer), 0Bh
    // (motion counters) and 0Fh (motion per pixel). Without a driver nothing
    // answers. False for a function the driver does not have, which changes
    // nothing.
    bool service(REGS &r);

    // Functions that report what the user did: a program calling them in a
    // loop polls the mouse.
    static bool is_status_poll(uint16_t function);

    // A press from the user (a click, down and up): the pointer moves to the
    // cell, the buttons read as down for the next button-status call only,
    // and a press and a release are counted for each.
    void press(uint8_t row, uint8_t col, uint16_t buttons);

    // Buttons that went down and up again between two looks, already
    // counted as they changed: they read as down for the next status call.
    void show_press(uint8_t row, uint8_t col, uint16_t buttons);

    // A press that was not read before the next look at the input is over.
    void age_press();
    bool press_pending() const { return state_.pressed != 0; }

    // Buttons held down until changed again (each change counted as a press
    // or a release where the pointer is), and the pointer placed on a cell.
    void hold(uint16_t buttons);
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
    void button_info(REGS &r, bool presses);
    void set_limits(uint16_t a, uint16_t b, uint16_t &low, uint16_t &high);
    void place(uint16_t x, uint16_t y);
    void count(uint16_t pressed, uint16_t released);

    MouseState &state_;
};

} // namespace pc
