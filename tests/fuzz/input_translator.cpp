// Fuzz target: the terminal's input translator, fed what curses reads in
// looks of any size, one translator for the whole input as in a session,
// with the terminal resized between looks. Every key it gives must be one a
// key name, a character or Ctrl with a letter types, and no ASCII character
// that has a key may be lost; the mouse must point at the screen cell under
// it, counted from where the screen sits, or the nearest cell when it is in
// the margins, and at nothing while the terminal is too small for the
// screen; buttons only among the three; and after a look the buttons held
// must be those last pressed and not released since the screen was last
// placed, as its last change of the buttons said.
//
// The input is records, each a kind byte (taken modulo 5) and its fields,
// little-endian; a record cut short by the end of the input is dropped.
//   0  a character: 3 bytes of code
//   1  a key code: 2 bytes
//   2  a mouse event: 2 bytes of row, 2 of column (both signed), 4 of button state
//   3  the end of one look
//   4  the end of one look, and the terminal resized: 2 bytes of rows, 2 of columns

#include "check.h"
#include "keys.h"
#include "terminal/input_translator.h"
#include "terminal/screen_place.h"
#include "video_bios.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using pc::CursesInput;
using pc::TerminalEvent;

// Reads the records of the input in turn.
class Records {
public:
    Records(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    bool at_end() const { return pos_ >= size_; }
    std::uint8_t kind() { return data_[pos_++] % 5; }
    bool has(std::size_t bytes) const { return size_ - pos_ >= bytes; }

    // The next `bytes` bytes as a little-endian number.
    std::uint32_t number(std::size_t bytes)
    {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; i++)
            value |= std::uint32_t{data_[pos_++]} << (8 * i);
        return value;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_, pos_ = 0;
};

bool is_ctrl_letter(uint16_t key)
{
    int code = key & 0xFF;
    return code >= 1 && code <= 26 &&
           (key & 0xFF00) == (*pc::key_for_character(static_cast<char>('a' + code - 1)) & 0xFF00);
}

using Cell = std::pair<int, int>;

// The cell of the screen that a mouse event at the terminal's row and column
// points at: counted from the screen's origin, the nearest cell when it is
// in the margins.
Cell cell_under(const MEVENT &mouse, pc::ScreenOrigin origin)
{
    return {std::clamp(mouse.y - origin.top, 0, pc::screen_rows - 1),
            std::clamp(mouse.x - origin.left, 0, pc::screen_cols - 1)};
}

// The cells that the look's mouse events point at.
std::vector<Cell> cells_pointed_at(std::span<const CursesInput> look, pc::ScreenOrigin origin)
{
    std::vector<Cell> cells;
    for (const CursesInput &in : look)
        if (in.kind == CursesInput::Kind::mouse)
            cells.push_back(cell_under(in.mouse, origin));
    return cells;
}

void check_key(const TerminalEvent &event)
{
    if (!fuzz::token_for_key(event.key) && !is_ctrl_letter(event.key))
        fuzz::fail("a key that no key of the PC types");
}

// The mouse: on a cell some mouse event of the look points at, with
// buttons among the three.
void check_pointer(const TerminalEvent &event, const std::optional<std::vector<Cell>> &cells)
{
    if (!cells)
        fuzz::fail("the mouse pointing while the terminal is too small for the screen");
    if (std::find(cells->begin(), cells->end(), Cell{event.row, event.col}) == cells->end())
        fuzz::fail("the mouse on a cell that no mouse event points at");
    if (event.buttons > 7)
        fuzz::fail("buttons held beyond left, right and middle");
}

// The PC buttons (left, right, middle) as curses reports them pressed and released.
struct Button {
    uint16_t pc;
    mmask_t pressed, released;
};
constexpr Button buttons[] = {
    {1, BUTTON1_PRESSED, BUTTON1_RELEASED},
    {2, BUTTON3_PRESSED, BUTTON3_RELEASED},
    {4, BUTTON2_PRESSED, BUTTON2_RELEASED},
};

// Button state as curses reports it: one event never says that a button was
// both pressed and released, which it reports as a click.
mmask_t as_curses_reports(mmask_t state)
{
    for (const Button &b : buttons)
        if ((state & b.pressed) && (state & b.released))
            state &= ~b.released;
    return state;
}

// The buttons down after the mouse events of a look: those whose last
// report was a press. No mouse event counts while the screen is not shown.
uint16_t held_after(std::span<const CursesInput> look, uint16_t held, bool shown)
{
    if (!shown)
        return held;
    for (const CursesInput &in : look) {
        if (in.kind != CursesInput::Kind::mouse)
            continue;
        for (const Button &b : buttons) {
            if (in.mouse.bstate & b.pressed)
                held |= b.pc;
            else if (in.mouse.bstate & b.released)
                held &= static_cast<uint16_t>(~b.pc);
        }
    }
    return held;
}

bool is_character(const CursesInput &in, wint_t low, wint_t high)
{
    return in.kind == CursesInput::Kind::character && in.code >= low && in.code <= high;
}

// The keys that the ASCII characters of a look type at the least: one for
// each control character that has a key (Ctrl with a letter, Esc) and each
// printable one or Delete, Esc and a letter after it being one, Alt with
// the letter. None of them may be lost.
size_t ascii_keys(std::span<const CursesInput> look)
{
    size_t keys = 0;
    for (size_t i = 0; i < look.size(); i++) {
        if (!is_character(look[i], 1, 27) && !is_character(look[i], 32, 127))
            continue;
        keys++;
        if (look[i].code == 27 && i + 1 < look.size() &&
            (is_character(look[i + 1], 'a', 'z') || is_character(look[i + 1], 'A', 'Z')))
            i++;
    }
    return keys;
}

// Translate one look, with the screen at origin, and check what comes out.
void translate_look(pc::InputTranslator &translator, std::span<const CursesInput> look,
                    std::optional<pc::ScreenOrigin> origin)
{
    uint16_t held = held_after(look, translator.held(), origin.has_value());
    std::optional<std::vector<Cell>> cells;
    if (origin)
        cells = cells_pointed_at(look, *origin);
    std::vector<TerminalEvent> events = translator.translate(look);
    // A mouse event makes at most a press, a release and a triple click's
    // three presses and releases; anything else one key at most.
    if (events.size() > 8 * look.size())
        fuzz::fail("more events than a look can make");
    const TerminalEvent *last_mouse = nullptr;
    size_t keys = 0;
    for (const TerminalEvent &event : events) {
        if (event.kind == TerminalEvent::Kind::key) {
            check_key(event);
            keys++;
        } else if (event.kind != TerminalEvent::Kind::resize) {
            check_pointer(event, cells);
        }
        if (event.kind == TerminalEvent::Kind::mouse)
            last_mouse = &event;
    }
    if (keys < ascii_keys(look))
        fuzz::fail("a character typed that gave no key");
    if (translator.held() != held)
        fuzz::fail("the buttons held are not those last pressed and not released since");
    if (last_mouse && last_mouse->buttons != held)
        fuzz::fail("the last change of the buttons reported is not the buttons held");
}

// The bytes of each kind of record after its kind byte.
constexpr std::size_t field_bytes[5] = {3, 2, 8, 0, 4};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    pc::InputTranslator translator;
    // A new translator counts the mouse from the terminal's top left cell.
    std::optional<pc::ScreenOrigin> origin = pc::ScreenOrigin{};
    std::vector<CursesInput> look;
    Records records(data, size);
    while (!records.at_end()) {
        std::uint8_t kind = records.kind();
        if (!records.has(field_bytes[kind]))
            break;
        if (kind == 0) {
            look.push_back(CursesInput::character(records.number(3)));
        } else if (kind == 1) {
            look.push_back(CursesInput::key(records.number(2)));
        } else if (kind == 2) {
            auto row = static_cast<int16_t>(records.number(2));
            auto col = static_cast<int16_t>(records.number(2));
            look.push_back(CursesInput::mouse_event(row, col, as_curses_reports(records.number(4))));
        } else {
            translate_look(translator, look, origin);
            look.clear();
        }
        if (kind == 4) {
            int rows = static_cast<int>(records.number(2));
            origin = pc::screen_origin(rows, static_cast<int>(records.number(2)));
            uint16_t held = translator.held();
            std::optional<TerminalEvent> let_go = translator.place_screen(origin);
            if (!origin && translator.held() != 0)
                fuzz::fail("buttons held while the terminal is too small for the screen");
            if (let_go.has_value() != (!origin && held != 0) || (let_go && let_go->buttons != 0))
                fuzz::fail("held buttons not let go, or let go of none, as the screen went");
        }
    }
    translate_look(translator, look, origin);
    return 0;
}
