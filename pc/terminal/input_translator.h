// Terminal input as curses reads it, turned into BIOS key codes and mouse events.
#pragma once

#include "terminal/screen_place.h"

#include <curses.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pc {

// One read from curses: a character (wget_wch answered OK), a key code
// (KEY_CODE_YES), or the mouse event that getmouse gave for KEY_MOUSE.
struct CursesInput {
    enum class Kind : uint8_t { character, key, mouse };

    Kind kind = Kind::character;
    wint_t code = 0;
    MEVENT mouse{};

    static CursesInput character(wint_t c) { return {Kind::character, c, {}}; }
    static CursesInput key(wint_t k) { return {Kind::key, k, {}}; }
    static CursesInput mouse_event(int row, int col, mmask_t state)
    {
        MEVENT event{};
        event.y = row;
        event.x = col;
        event.bstate = state;
        return {Kind::mouse, KEY_MOUSE, event};
    }
};

// What the machine is to do with it.
struct TerminalEvent {
    enum class Kind : uint8_t {
        key,    // queue the BIOS key code
        mouse,  // queue the pointer on the cell with the buttons that are down now
        resize, // the terminal changed size
    };

    Kind kind = Kind::key;
    uint16_t key = 0;
    uint8_t row = 0, col = 0;
    uint16_t buttons = 0; // bit 0 left, bit 1 right, bit 2 middle

    static TerminalEvent keystroke(uint16_t key) { return {Kind::key, key, 0, 0, 0}; }
    static TerminalEvent mouse(uint8_t row, uint8_t col, uint16_t buttons) { return {Kind::mouse, 0, row, col, buttons}; }
    static TerminalEvent resize() { return {Kind::resize, 0, 0, 0, 0}; }
    bool operator==(const TerminalEvent &) const = default;
};

// Turns what curses read into events, remembering which buttons are down.
class InputTranslator {
public:
    // Everything curses had ready at one look, oldest first. Esc followed in
    // the same look by a letter is Alt with that letter. The mouse is told
    // as the web page tells it, the pointer's cell and the buttons down
    // after each report, and curses' own clicks as a press and a release
    // each: the machine makes presses of them.
    std::vector<TerminalEvent> translate(std::span<const CursesInput> batch);

    uint16_t held() const { return held_; }

    // Where the terminal shows the PC's screen, which the mouse's cells count
    // from; none while the terminal is too small to show it, and then mouse
    // reports are dropped and no button counts as held: the event that lets
    // go of the buttons held, where some were.
    std::optional<TerminalEvent> place_screen(std::optional<ScreenOrigin> origin);

private:
    void translate_mouse(const MEVENT &event, std::vector<TerminalEvent> &events);
    void report(std::vector<TerminalEvent> &events, uint16_t buttons);

    std::optional<ScreenOrigin> origin_ = ScreenOrigin{};
    uint16_t held_ = 0;
    uint8_t row_ = 0, col_ = 0; // the cell of the last report
};

} // namespace pc
