// The mouse driver, reached through interrupt 33h.
#pragma once

#include <dos.h>

#include <cstdint>

namespace pc {

class MouseDriver {
public:
    // Text mode counts 8 virtual positions per character cell.
    static constexpr uint16_t cell_size = 8;

    explicit MouseDriver(bool installed = true) : installed_(installed) { reset(); }

    bool installed() const { return installed_; }

    // Interrupt 33h: functions 0 (reset), 1 (show), 2 (hide), 3 (buttons and
    // position) and 0Ah (text pointer). Without a driver nothing answers.
    void service(REGS &r);

    // A press from the user: the pointer moves to the cell and the buttons read
    // as down for the next button-status call only.
    void press(uint8_t row, uint8_t col, uint16_t buttons);

    // A press that was not read before the next look at the input is over.
    void age_press();
    bool press_pending() const { return pressed_ != 0; }

    // Buttons held down until changed again, and the pointer placed on a cell.
    void hold(uint16_t buttons) { held_ = buttons; }
    uint16_t held() const { return held_; }
    void move_to_cell(uint8_t row, uint8_t col);

    // What a front end needs to draw the pointer.
    int16_t visibility() const { return counter_; }
    bool pointer_visible() const { return installed_ && counter_ == 0; }
    int pointer_row() const { return y_ / cell_size; }
    int pointer_col() const { return x_ / cell_size; }
    uint16_t screen_mask() const { return screen_mask_; }
    uint16_t cursor_mask() const { return cursor_mask_; }
    bool hardware_pointer() const { return hardware_pointer_; }

private:
    void reset();
    uint16_t read_buttons();

    bool installed_;
    int16_t counter_ = -1;     // the pointer shows while this is 0
    uint16_t x_ = 0, y_ = 0;   // virtual coordinates
    uint16_t held_ = 0;
    uint16_t pressed_ = 0;
    bool press_fresh_ = false; // delivered since the last look at the input
    uint16_t screen_mask_ = 0x77FF;
    uint16_t cursor_mask_ = 0x7700;
    bool hardware_pointer_ = false;
};

} // namespace pc
