// Where the BIOS keeps its state: the BIOS data area at segment 0040h.
#pragma once

#include <cstdint>

namespace pc::bda {

inline constexpr uint32_t equipment = 0x410;       // word: what int 11h reports
inline constexpr uint32_t memory_kib = 0x413;      // word: conventional memory in KiB, as int 12h reports
inline constexpr uint32_t shift_flags = 0x417;     // byte: shift, Ctrl, Alt and the lock keys
inline constexpr uint32_t shift_flags_2 = 0x418;   // byte: which of them is the left one, held locks
inline constexpr uint32_t video_mode = 0x449;      // byte: current video mode
inline constexpr uint32_t screen_columns = 0x44A;  // word: character columns
inline constexpr uint32_t page_size = 0x44C;       // word: bytes per display page
inline constexpr uint32_t page_start = 0x44E;      // word: offset of the active page
inline constexpr uint32_t cursor_position = 0x450; // 8 words: column low, row high, per page
inline constexpr uint32_t cursor_shape = 0x460;    // word: end line low, start line high
inline constexpr uint32_t active_page = 0x462;     // byte
inline constexpr uint32_t crtc_port = 0x463;       // word: 3D4h colour, 3B4h monochrome
inline constexpr uint32_t mode_select = 0x465;     // byte: the mode register as last set; bit 5 blink
inline constexpr uint32_t colour_select = 0x466;   // byte: the colour register as last set
inline constexpr uint32_t timer_ticks = 0x46C;     // double word: timer ticks since midnight
inline constexpr uint32_t midnight_flag = 0x470;   // byte: nonzero once midnight passed since the last read
inline constexpr uint32_t last_row = 0x484;        // byte: rows - 1
inline constexpr uint32_t char_height = 0x485;     // word: scan lines per character
inline constexpr uint32_t keyboard_status_3 = 0x496; // byte: bits 2 and 3, the right Ctrl and Alt held

inline constexpr uint32_t start = 0x400;
inline constexpr uint32_t size = 0x100;

inline constexpr int pages = 8;

} // namespace pc::bda
