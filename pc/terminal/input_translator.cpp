#include "terminal/input_translator.h"
#include "keys.h"
#include "display/cp437.h"
#include "display/screen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace pc {

namespace {

constexpr wint_t escape = 27;

struct CursesKey {
    wint_t code;
    std::string_view name;
};

// Curses key codes and the PC keys they stand for. The keypad's corner keys
// and the VT220 Find and Select keys are Home, PgUp, End and PgDn where a
// terminal sends them for the editing keys.
const std::array curses_keys{
    CursesKey{KEY_UP, "Up"},        CursesKey{KEY_DOWN, "Down"},    CursesKey{KEY_LEFT, "Left"},
    CursesKey{KEY_RIGHT, "Right"},  CursesKey{KEY_HOME, "Home"},    CursesKey{KEY_END, "End"},
    CursesKey{KEY_PPAGE, "PgUp"},   CursesKey{KEY_NPAGE, "PgDn"},   CursesKey{KEY_IC, "Ins"},
    CursesKey{KEY_DC, "Del"},       CursesKey{KEY_ENTER, "Enter"},  CursesKey{KEY_BACKSPACE, "Backspace"},
    CursesKey{KEY_A1, "Home"},      CursesKey{KEY_A3, "PgUp"},      CursesKey{KEY_C1, "End"},
    CursesKey{KEY_C3, "PgDn"},      CursesKey{KEY_FIND, "Home"},    CursesKey{KEY_SELECT, "End"},
    CursesKey{KEY_F(1), "F1"},      CursesKey{KEY_F(2), "F2"},      CursesKey{KEY_F(3), "F3"},
    CursesKey{KEY_F(4), "F4"},      CursesKey{KEY_F(5), "F5"},      CursesKey{KEY_F(6), "F6"},
    CursesKey{KEY_F(7), "F7"},      CursesKey{KEY_F(8), "F8"},      CursesKey{KEY_F(9), "F9"},
    CursesKey{KEY_F(10), "F10"},    CursesKey{KEY_F(11), "F11"},    CursesKey{KEY_F(12), "F12"},
};

// The PC key for a curses key code, if the PC has one.
std::optional<uint16_t> key_for_curses_key(wint_t code)
{
    if (code == KEY_BTAB)
        return key_for_name("Shift-Tab");
    for (const CursesKey &k : curses_keys)
        if (k.code == code)
            return key_for_name(k.name);
    return std::nullopt;
}

// A letter that Alt can go with.
bool is_ascii_letter(wint_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Control characters a terminal sends for the PC's named keys, and Ctrl with
// a letter, which the BIOS reports as the letter's scan code and the control
// character. Delete (127) is what most terminals send for Backspace.
std::optional<uint16_t> key_for_control(wint_t c)
{
    switch (c) {
    case '\r':
    case '\n':
        return key_for_name("Enter");
    case '\t':
        return key_for_name("Tab");
    case '\b':
    case 127:
        return key_for_name("Backspace");
    case escape:
        return key_for_name("Esc");
    default:
        break;
    }
    if (c >= 1 && c <= 26) {
        auto letter = key_for_character(static_cast<char>('a' + c - 1));
        return static_cast<uint16_t>((*letter & 0xFF00) | c);
    }
    return std::nullopt;
}

// A character typed: ASCII as the US keyboard types it, anything else that
// code page 437 has as that code with no scan code, as the BIOS reports
// characters typed with Alt and the numeric keypad.
std::optional<uint16_t> key_for_typed(wint_t c)
{
    if (c < 32 || c == 127)
        return key_for_control(c);
    if (c < 127)
        return key_for_character(static_cast<char>(c));
    if (auto code = cp437_for_glyph(static_cast<char32_t>(c)))
        return key_code(0, *code);
    return std::nullopt;
}

// The PC buttons (left, right, middle) and curses' button numbers for them.
struct Button {
    uint16_t pc;
    int curses;
};
constexpr std::array buttons{Button{1, 1}, Button{2, 3}, Button{4, 2}};

// The PC buttons whose curses button has the given event (one of curses'
// NCURSES_BUTTON_PRESSED, ..._RELEASED, ..._CLICKED and so on) in state.
uint16_t buttons_in(mmask_t state, long event)
{
    uint16_t found = 0;
    for (const Button &b : buttons)
        if (state & NCURSES_MOUSE_MASK(b.curses, event))
            found |= b.pc;
    return found;
}

// A terminal bigger than the PC's screen reports cells in the margins around
// it: they count as the nearest cell of the screen.
uint8_t clamp_to(int value, int size)
{
    return static_cast<uint8_t>(std::clamp(value, 0, size - 1));
}

} // namespace

// One mouse event: presses and releases change the buttons held, a click
// is a press and a release, and anything else moves the pointer with the
// buttons as they are.
void InputTranslator::translate_mouse(const MEVENT &event, std::vector<TerminalEvent> &events)
{
    if (!origin_)
        return;
    row_ = clamp_to(event.y - origin_->top, screen_rows);
    col_ = clamp_to(event.x - origin_->left, screen_cols);
    uint16_t pressed = buttons_in(event.bstate, NCURSES_BUTTON_PRESSED);
    uint16_t released = static_cast<uint16_t>(buttons_in(event.bstate, NCURSES_BUTTON_RELEASED) & held_);
    uint16_t clicked = buttons_in(event.bstate, NCURSES_BUTTON_CLICKED);
    uint16_t doubled = buttons_in(event.bstate, NCURSES_DOUBLE_CLICKED);
    uint16_t tripled = buttons_in(event.bstate, NCURSES_TRIPLE_CLICKED);

    if (pressed) {
        held_ |= pressed;
        report(events, held_);
    }
    if (released) {
        held_ &= static_cast<uint16_t>(~released);
        report(events, held_);
    }
    // A double click is two presses to a PC program, a triple click three.
    for (uint16_t b : {uint16_t(clicked | doubled | tripled), uint16_t(doubled | tripled), tripled}) {
        if (!b)
            continue;
        report(events, held_ | b);
        report(events, held_);
    }
    if (!pressed && !released && !(clicked | doubled | tripled))
        report(events, held_);
}

void InputTranslator::report(std::vector<TerminalEvent> &events, uint16_t buttons)
{
    events.push_back(TerminalEvent::mouse(row_, col_, buttons));
}

std::optional<TerminalEvent> InputTranslator::place_screen(std::optional<ScreenOrigin> origin)
{
    origin_ = origin;
    if (origin_ || !held_)
        return std::nullopt;
    held_ = 0;
    return TerminalEvent::mouse(row_, col_, 0);
}

std::vector<TerminalEvent> InputTranslator::translate(std::span<const CursesInput> batch)
{
    std::vector<TerminalEvent> events;
    for (size_t i = 0; i < batch.size(); i++) {
        const CursesInput &in = batch[i];
        std::optional<uint16_t> key;
        switch (in.kind) {
        case CursesInput::Kind::mouse:
            translate_mouse(in.mouse, events);
            break;
        case CursesInput::Kind::key:
            if (in.code == KEY_RESIZE)
                events.push_back(TerminalEvent::resize());
            else
                key = key_for_curses_key(in.code);
            break;
        case CursesInput::Kind::character:
            // Alt sends Esc before the letter; both arrive together, unlike
            // an Esc typed by itself and a letter typed after it.
            if (in.code == escape && i + 1 < batch.size() && batch[i + 1].kind == CursesInput::Kind::character &&
                is_ascii_letter(batch[i + 1].code)) {
                key = key_for_alt_letter(static_cast<char>(batch[++i].code));
            } else {
                key = key_for_typed(in.code);
            }
            break;
        }
        if (key)
            events.push_back(TerminalEvent::keystroke(*key));
    }
    return events;
}

} // namespace pc
