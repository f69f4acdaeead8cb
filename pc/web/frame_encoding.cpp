#include "web/frame_encoding.h"
#include "display/frame.h"
#include "display/vga_font.h"
#include "display/vga_palette.h"
#include "video_bios.h"

namespace pc::web {

namespace {

constexpr int cell_count = 25 * 80;

// A run costs 4 bytes of header, two cells' worth: unchanged cells between
// two changes are sent along when there are at most two of them.
constexpr int largest_gap_joined = 2;

void append_u16(std::string &out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

bool changed(const std::optional<WebScreen> &last, const WebScreen &screen, int i)
{
    return !last || last->cells[i] != screen.cells[i];
}

// The end of the run that starts at first: the last changed cell before a
// gap of more than largest_gap_joined unchanged ones, plus one.
int run_end(const std::optional<WebScreen> &last, const WebScreen &screen, int first)
{
    int end = first + 1, gap = 0;
    for (int i = first + 1; i < cell_count && gap <= largest_gap_joined; i++) {
        if (changed(last, screen, i)) {
            end = i + 1;
            gap = 0;
        } else {
            gap++;
        }
    }
    return end;
}

} // namespace

WebScreen capture_web_screen(const Memory &memory, const MouseDriver &mouse)
{
    WebScreen screen;
    screen.cells = capture_frame(memory, mouse).cells;
    BiosCursor cursor = bios_cursor(memory);
    screen.cursor_row = static_cast<uint8_t>(cursor.row);
    screen.cursor_col = static_cast<uint8_t>(cursor.col);
    screen.cursor_start = static_cast<uint8_t>(cursor.start);
    screen.cursor_end = static_cast<uint8_t>(cursor.end);
    return screen;
}

std::string setup_message()
{
    std::string out(1, static_cast<char>(setup_tag));
    for (const auto &glyph : vga_font)
        out.append(reinterpret_cast<const char *>(glyph.data()), glyph.size());
    for (const Rgb &colour : vga_palette) {
        out += static_cast<char>(colour.r);
        out += static_cast<char>(colour.g);
        out += static_cast<char>(colour.b);
    }
    return out;
}

std::string FrameEncoder::update(const WebScreen &screen)
{
    if (last_ && *last_ == screen)
        return {};
    std::string out(1, static_cast<char>(update_tag));
    for (uint8_t b : {screen.cursor_row, screen.cursor_col, screen.cursor_start, screen.cursor_end})
        out += static_cast<char>(b);
    for (int i = 0; i < cell_count; i++) {
        if (!changed(last_, screen, i))
            continue;
        int end = run_end(last_, screen, i);
        append_u16(out, static_cast<unsigned>(i));
        append_u16(out, static_cast<unsigned>(end - i));
        for (; i < end; i++)
            append_u16(out, screen.cells[i]);
        i--;
    }
    last_ = screen;
    return out;
}

} // namespace pc::web
