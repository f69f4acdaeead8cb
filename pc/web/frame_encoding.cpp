#include "web/frame_encoding.h"
#include "display/cp437.h"
#include "display/vga_palette.h"
#include "screen_capture.h"
#include "video_bios.h"

#include <vector>

namespace pc::web {

namespace {

constexpr int cell_count = 25 * 80;

// A count up to this fits in the operation's byte.
constexpr int largest_inline_count = 31;

// Unchanged cells between two changed ones are sent along when there are no
// more than this: cheaper than a skip and a new operation.
constexpr int largest_gap_joined = 2;

uint8_t attribute_of(uint16_t cell)
{
    return static_cast<uint8_t>(cell >> 8);
}

uint8_t character_of(uint16_t cell)
{
    return static_cast<uint8_t>(cell & 0xFF);
}

// Cells first to end (not included) that changed, or lie in short gaps between changes.
struct Segment {
    int first, end;
};

std::vector<Segment> changed_segments(const std::optional<WebScreen> &last, const WebScreen &screen)
{
    std::vector<Segment> segments;
    for (int i = 0; i < cell_count; i++) {
        if (last && last->cells[i] == screen.cells[i])
            continue;
        if (!segments.empty() && i - segments.back().end <= largest_gap_joined)
            segments.back().end = i + 1;
        else
            segments.push_back({i, i + 1});
    }
    return segments;
}

bool characters_changed(const std::optional<WebScreen> &last, const WebScreen &screen, Segment segment)
{
    for (int i = segment.first; i < segment.end; i++)
        if (!last || character_of(last->cells[i]) != character_of(screen.cells[i]))
            return true;
    return false;
}

void append_operation(std::string &out, Operation kind, int count)
{
    int inline_count = count <= largest_inline_count ? count : 0;
    out += static_cast<char>(static_cast<int>(kind) << 5 | inline_count);
    if (inline_count)
        return;
    auto rest = static_cast<unsigned>(count);
    while (rest >= 0x80) {
        out += static_cast<char>(0x80 | (rest & 0x7F));
        rest >>= 7;
    }
    out += static_cast<char>(rest);
}

// The segment's attributes as runs of one attribute each.
void append_attribute_runs(std::string &out, const WebScreen &screen, Segment segment)
{
    for (int i = segment.first; i < segment.end;) {
        uint8_t attribute = attribute_of(screen.cells[i]);
        int end = i + 1;
        while (end < segment.end && attribute_of(screen.cells[end]) == attribute)
            end++;
        append_operation(out, Operation::attribute_run, end - i);
        out += static_cast<char>(attribute);
        i = end;
    }
}

// The segment's cells whole: characters, then attributes.
void append_cells(std::string &out, const WebScreen &screen, Segment segment)
{
    append_operation(out, Operation::cells, segment.end - segment.first);
    for (int i = segment.first; i < segment.end; i++)
        out += static_cast<char>(character_of(screen.cells[i]));
    for (int i = segment.first; i < segment.end; i++)
        out += static_cast<char>(attribute_of(screen.cells[i]));
}

void append_cursor(std::string &out, const WebScreen &screen)
{
    if (!screen.cursor) {
        append_operation(out, Operation::cursor, 1);
        return;
    }
    append_operation(out, Operation::cursor, 2);
    for (int b : {int{screen.cursor_row}, int{screen.cursor_col}, screen.cursor->first, screen.cursor->last})
        out += static_cast<char>(b);
}

void append_u16(std::string &out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

} // namespace

WebScreen capture_web_screen(const Memory &memory, const MouseDriver &mouse)
{
    WebScreen screen;
    screen.cells = capture_frame(memory, mouse).cells;
    BiosCursor cursor = bios_cursor(memory);
    screen.cursor = vga_cursor_lines(cursor);
    // A hidden cursor's place shows nothing, so moving it needs no update.
    if (screen.cursor) {
        screen.cursor_row = static_cast<uint8_t>(cursor.row);
        screen.cursor_col = static_cast<uint8_t>(cursor.col);
    }
    return screen;
}

std::string setup_message(const Font &font)
{
    std::string out(1, static_cast<char>(setup_tag));
    for (const Glyph &glyph : font.glyphs)
        out.append(reinterpret_cast<const char *>(glyph.data()), glyph.size());
    for (const Rgb &colour : vga_palette) {
        out += static_cast<char>(colour.r);
        out += static_cast<char>(colour.g);
        out += static_cast<char>(colour.b);
    }
    for (int c = 0; c < 256; c++)
        append_u16(out, glyph_for_cp437(static_cast<uint8_t>(c)));
    return out;
}

std::string FrameEncoder::update(const WebScreen &screen)
{
    if (last_ && *last_ == screen)
        return {};
    std::string out(1, static_cast<char>(update_tag));
    if (!last_ || last_->cursor != screen.cursor || last_->cursor_row != screen.cursor_row ||
        last_->cursor_col != screen.cursor_col)
        append_cursor(out, screen);
    int place = 0;
    for (Segment segment : changed_segments(last_, screen)) {
        if (segment.first > place)
            append_operation(out, Operation::skip, segment.first - place);
        if (characters_changed(last_, screen, segment))
            append_cells(out, screen, segment);
        else
            append_attribute_runs(out, screen, segment);
        place = segment.end;
    }
    last_ = screen;
    return out;
}

} // namespace pc::web
