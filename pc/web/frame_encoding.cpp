#include "web/frame_encoding.h"
#include "display/cp437.h"
#include "display/vga_font.h"
#include "display/vga_palette.h"
#include "video_bios.h"

#include <vector>

namespace pc::web {

namespace {

constexpr int cell_count = 25 * 80;

// A count up to this fits in the operation's byte.
constexpr int largest_inline_count = 31;

// Unchanged characters between two changed ones are sent along when that is
// no longer than a skip and a new operation.
constexpr int largest_gap_joined = 2;

struct Op {
    Operation kind;
    int count;
    uint8_t attribute = 0; // of a run
    int first = 0;         // the first cell of characters
};

uint8_t attribute_of(uint16_t cell)
{
    return static_cast<uint8_t>(cell >> 8);
}

uint8_t character_of(uint16_t cell)
{
    return static_cast<uint8_t>(cell & 0xFF);
}

bool all_have_attribute(const WebScreen &screen, int from, int to, uint8_t attribute)
{
    for (int i = from; i < to; i++)
        if (attribute_of(screen.cells[i]) != attribute)
            return false;
    return true;
}

// Runs of the attributes that changed. A run goes on over unchanged cells
// of its own attribute, which costs nothing, rather than skip them.
std::vector<Op> attribute_plane(const std::optional<WebScreen> &last, const WebScreen &screen)
{
    std::vector<Op> ops;
    int place = 0;
    for (int i = 0; i < cell_count; i++) {
        uint8_t attribute = attribute_of(screen.cells[i]);
        if (last && attribute_of(last->cells[i]) == attribute)
            continue;
        bool run_goes_on = !ops.empty() && ops.back().kind == Operation::attribute_run &&
                           ops.back().attribute == attribute;
        if (i > place) {
            if (run_goes_on && all_have_attribute(screen, place, i, attribute)) {
                ops.back().count += i - place;
            } else {
                ops.push_back({Operation::attribute_skip, i - place});
                run_goes_on = false;
            }
        }
        if (run_goes_on)
            ops.back().count++;
        else
            ops.push_back({Operation::attribute_run, 1, attribute});
        place = i + 1;
    }
    return ops;
}

// Runs of the characters that changed, joined over short gaps.
std::vector<Op> character_plane(const std::optional<WebScreen> &last, const WebScreen &screen)
{
    std::vector<Op> ops;
    int place = 0;
    for (int i = 0; i < cell_count; i++) {
        if (last && character_of(last->cells[i]) == character_of(screen.cells[i]))
            continue;
        bool run_goes_on = !ops.empty() && ops.back().kind == Operation::characters;
        if (i > place) {
            if (run_goes_on && i - place <= largest_gap_joined) {
                ops.back().count += i - place;
            } else {
                ops.push_back({Operation::character_skip, i - place});
                run_goes_on = false;
            }
        }
        if (run_goes_on)
            ops.back().count++;
        else
            ops.push_back({Operation::characters, 1, 0, i});
        place = i + 1;
    }
    return ops;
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

void append_plane(std::string &out, const std::vector<Op> &ops, const WebScreen &screen)
{
    for (const Op &op : ops) {
        append_operation(out, op.kind, op.count);
        if (op.kind == Operation::attribute_run)
            out += static_cast<char>(op.attribute);
        if (op.kind == Operation::characters)
            for (int i = op.first; i < op.first + op.count; i++)
                out += static_cast<char>(character_of(screen.cells[i]));
    }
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
    append_plane(out, attribute_plane(last_, screen), screen);
    append_plane(out, character_plane(last_, screen), screen);
    last_ = screen;
    return out;
}

} // namespace pc::web
