// The tests' machine, for tests compiled as a DOS program is (with the DOS
// headers' keywords, which the machine's own headers do not take).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace dostest {

struct MachineOptions {
    const char *start_time = "2026-12-13 12:00:00"; // the local date and time the clock starts at
    bool trace = false;
    int video_mode = 3;
    bool mouse_installed = true;
};

// A fresh headless machine.
void reset_machine(const MachineOptions &options = {});

uint16_t cell(int row, int col);
void set_cell(int row, int col, uint16_t value);
int cursor_row();
int cursor_col();
void push_script(const std::string &script);
void push_move(int row, int col, uint16_t buttons);
unsigned speaker_frequency();
uint32_t tick_count();
uint8_t memory_byte(uint32_t address);
void set_memory_byte(uint32_t address, uint8_t value);
bool window_attached(uint16_t segment);

// Run body; true when it waited for input that will not come, which ends
// it there.
bool runs_out_of_input(const std::function<void()> &body);

} // namespace dostest
