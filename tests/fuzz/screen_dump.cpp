// Fuzz target: screen dumps (KS_PC_SCREEN). A dump that reads must give no
// cell the character 0 (a blank reads as 32). Put on the screen of a machine
// in its mode and written out again, it must be the same text up to the
// cursor line (whose numbers may have been written with leading zeros, and
// a mode line may follow), must fit the size a screen file may have, and
// must read back to the same screen.

#include "check.h"
#include "screen_capture.h"
#include "screen_dump.h"
#include "video_bios.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The dump's characters and attributes: its lines before the cursor's.
std::string_view cells_of(std::string_view dump)
{
    size_t end = 0;
    for (int line = 0; line < 2 * pc::screen_rows + 1; line++)
        end = dump.find('\n', end) + 1;
    return dump.substr(0, end);
}

pc::Memory booted(uint8_t mode)
{
    pc::Memory memory;
    pc::boot_video(memory, mode);
    return memory;
}

// The dump that a machine in the image's mode writes of the image.
std::string written_back(const pc::Screen &image)
{
    static pc::Memory colour = booted(3), monochrome = booted(7);
    pc::Memory &memory = image.mode == 7 ? monochrome : colour;
    pc::load_screen(memory, image);
    return pc::screen_dump(memory);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char *>(data), size);
    pc::Screen image;
    try {
        image = pc::parse_screen_dump(text);
    } catch (const pc::ScreenDumpError &) {
        return 0;
    }
    for (uint16_t cell : image.cells)
        if ((cell & 0xFF) == 0)
            fuzz::fail("a cell read as character 0");
    std::string dump = written_back(image);
    if (dump.size() > pc::largest_screen_dump)
        fuzz::fail("a dump larger than a screen file may be");
    if (cells_of(dump) != cells_of(text))
        fuzz::fail("the cells written back differ from the dump read");
    if (pc::parse_screen_dump(dump) != image)
        fuzz::fail("the dump written back reads as a different screen");
    return 0;
}
