// What tests use to drive the machine and look inside it.
#pragma once

#include "machine.h"
#include "video_bios.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc::test {

struct Options {
    uint8_t video_mode = colour_mode;
    bool mouse_installed = true;
    // Polls this close together with nothing changed find the program idle.
    // Generous, so that a test's polls count as idle however busy the
    // machine running the tests is.
    std::chrono::microseconds work_between_polls = std::chrono::seconds(1);
    // The local date and time the clock starts at (as KS_PC_TIME gives it).
    std::optional<int64_t> start_time = std::nullopt;
    bool trace = false; // KS_PC_TRACE
};

// Waiting for input when none is queued throws this instead of ending the program.
struct InputExhausted : std::exception {
    const char *what() const noexcept override { return "the program waits for input and none will come"; }
};

// A fresh headless machine, as after power-on.
Machine &reset(const Options &options = {});

// Cells of the screen (display page 0 of the current mode's video buffer).
uint16_t cell(int row, int col);
void set_cell(int row, int col, uint16_t cell);
void fill_screen(uint16_t cell);
std::vector<uint16_t> screen_cells(); // row by row, screen_rows x screen_cols

BiosCursor cursor();
uint8_t video_mode();
std::string dump();

// One software interrupt as the program raised it.
struct InterruptCall {
    int number;
    REGS in;
};

// The interrupt calls made through int86 since the reset or the last clear:
// the newest, a bounded number of them.
std::vector<InterruptCall> calls();
std::vector<InterruptCall> calls_of(int number);
void clear_calls();

// Everything a test changes by hand counts as a change in the machine, so
// the program's next poll is not idle.

// Input: keys as BIOS codes, scripts as for KS_PC_KEYS, presses on a cell.
void push_key(uint16_t key);
void push_script(std::string_view script);
void push_press(int row, int col, uint16_t buttons);

// The mouse: where the pointer is, buttons held down until released, the
// driver's visibility counter and text pointer masks.
void put_pointer(int row, int col);
void hold_buttons(uint16_t buttons);
int16_t pointer_counter();
uint16_t pointer_screen_mask();
uint16_t pointer_cursor_mask();

} // namespace pc::test
