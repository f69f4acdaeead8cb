// Far pointers into the machine's memory and back: the memory file mapped
// again at fixed addresses, so that a pointer a program builds from a
// segment and an offset (or from a 32-bit literal such as 0xB8000000) reads
// and writes the machine's memory; and pseudo segments that stand for the
// program's own memory, so that a service given a segment and an offset
// (DS:DX) finds the program's buffer.
#pragma once

#include "memory.h"

#include <cstddef>
#include <cstdint>

namespace pc {

// The segment registers a service may take an address from, beside REGS.
struct SegmentRegisters {
    uint16_t es = 0, cs = 0, ss = 0, ds = 0;
};

// Where the memory file is mapped once more: all of it at linear_view_address,
// and each text video segment at the address its 32-bit literal names, so that
// (char *)0xB8000000 is B800:0000 and FP_SEG/FP_OFF of a pointer into a
// window read back its segment and offset exactly.
inline constexpr uintptr_t linear_view_address = 0x10000000;
inline constexpr uintptr_t colour_window_address = 0xB8000000;
inline constexpr uintptr_t mono_window_address = 0xB0000000;

// Pseudo segments: each stands for one 64 KiB stretch of the program's own
// memory (its address with the low 16 bits cleared). They lie in E000h-E0FFh,
// the upper memory of ROMs and expanded memory frames that a text-mode
// program does not read through its own pointers.
inline constexpr uint16_t first_pseudo_segment = 0xE000;
inline constexpr size_t pseudo_segment_count = 256;

// Set aside the fixed addresses (inaccessible until the machine's memory is
// mapped there) and catch the first touch of one: it starts the machine,
// whose memory then appears there, and the touch goes on. The DOS run time
// asks for this when the program loads; a program without it has no views.
// Views that cannot be placed (the address is taken, or lies where the
// address sanitizer keeps its shadow) are left out.
void reserve_fixed_views();

// Map the machine's memory file fd at every view set aside, in place of
// whatever was there. Each machine made does it, so the views always show
// the machine that runs.
void attach_fixed_views(int fd);

// Whether the linear view, and a segment's window, are in place.
bool linear_view_attached();
bool window_attached(uint16_t segment);

// The pointer MK_FP gives: back into the program's memory for a pseudo
// segment, else into the linear view, the address wrapping at 1 MiB (its
// first touch starts the machine).
void *far_pointer(uint16_t segment, uint16_t offset);

// The segment and offset of a pointer, as FP_SEG and FP_OFF give them: in
// a window or the text video segments of the linear view, B000h or B800h
// and the offset in it; a normalised pair (offset 0 to 15) elsewhere in the
// linear view; a pseudo segment and the low 16 bits elsewhere.
FarAddress far_address_of(const volatile void *pointer);

// A pseudo segment in use, and the program's address it stands for.
bool is_pseudo_segment(uint16_t segment);
void *pseudo_segment_base(uint16_t segment);

// Bytes at segment:offset as a service reads and writes them: through the
// machine's memory (and its record of changes), or in the program's own
// memory for a pseudo segment.
void read_far(const Memory &memory, FarAddress at, void *to, size_t bytes);
void write_far(Memory &memory, FarAddress at, const void *from, size_t bytes);

} // namespace pc
