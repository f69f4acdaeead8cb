#include "web/frame_encoding.h"
#include "display/cp437.h"
#include "display/vga_palette.h"

#include <vector>

namespace pc::web {

namespace {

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

std::vector<Segment> changed_segments(const std::optional<Screen> &last, const Screen &screen)
{
    std::vector<Segment> segments;
    for (int i = 0; i < screen_cells; i++) {
        if (last && last->cells[i] == screen.cells[i])
            continue;
        if (!segments.empty() && i - segments.back().end <= largest_gap_joined)
            segments.back().end = i + 1;
        else
            segments.push_back({i, i + 1});
    }
    return segments;
}

bool characters_changed(const std::optional<Screen> &last, const Screen &screen, Segment segment)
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
void append_attribute_runs(std::string &out, const Screen &screen, Segment segment)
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
void append_cells(std::string &out, const Screen &screen, Segment segment)
{
    append_operation(out, Operation::cells, segment.end - segment.first);
    for (int i = segment.first; i < segment.end; i++)
        out += static_cast<char>(character_of(screen.cells[i]));
    for (int i = segment.first; i < segment.end; i++)
        out += static_cast<char>(attribute_of(screen.cells[i]));
}

void append_cursor(std::string &out, const std::optional<ShownCursor> &cursor)
{
    if (!cursor) {
        append_operation(out, Operation::cursor, 1);
        return;
    }
    append_operation(out, Operation::cursor, 2);
    for (int b : {cursor->row, cursor->col, cursor->lines.first, cursor->lines.last})
        out += static_cast<char>(b);
}

void append_u16(std::string &out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

} // namespace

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

// A hidden cursor's place shows nothing, so moving it needs no update; nor
// does the mode, which the page does not show.
std::string FrameEncoder::update(const Screen &screen)
{
    std::optional<ShownCursor> cursor = screen.shown_cursor();
    bool cursor_changed = !last_ || last_->shown_cursor() != cursor;
    if (last_ && last_->cells == screen.cells && !cursor_changed)
        return {};
    std::string out(1, static_cast<char>(update_tag));
    if (cursor_changed)
        append_cursor(out, cursor);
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
