// The machine's screen on a terminal: each update is the few bytes that
// bring the terminal from what it shows to the new screen, written with the
// terminal's own strings.
#pragma once

#include "display/cell_look.h"
#include "display/screen.h"
#include "terminal/screen_place.h"
#include "terminal/terminfo.h"

#include <array>
#include <optional>
#include <string>

namespace pc {

// The terminal's colour number of PC colour n (0 to 15). The PC counts blue,
// green, red where terminals count red, green, blue; bright colours are 8 to 15.
int terminal_colour(int pc_colour);

class ScreenWriter {
public:
    // The glyphs are chosen for the locale in use when the writer is made;
    // program names the program in the notice of a terminal too small.
    explicit ScreenWriter(TerminalStrings strings, std::string program = "the program");

    // The terminal's size; the next update repaints all of it. The screen is
    // centred in a larger terminal; a smaller one shows a one-line notice of
    // the size needed instead, until it is resized to fit.
    void resize(int rows, int cols);

    // The next update repaints: what the terminal shows is not known (at the
    // start, after another program or the shell has had the terminal).
    void invalidate();

    // The bytes that bring the terminal from what it shows to screen: the
    // changed cells, a colour change where the colours change, the shortest
    // move between them, and the cursor. Empty when nothing changed.
    std::string update(const Screen &screen);

    // The screen as lines of text for the terminal's own screen, in its
    // colours, each ending in a line feed: a line's trailing blanks on black
    // are left out, and so are the lines after the last that shows anything.
    std::string lines(const Screen &screen);

private:
    // The terminal's cursors: the screen's shows as the nearest of them.
    enum class CursorLook : uint8_t { hidden, normal, block };

    struct Pen {
        int foreground = -1, background = -1; // the terminal's colours; -1 its default
        bool bold = false, underline = false, reverse = false;
        bool operator==(const Pen &) const = default;
    };

    Pen pen_for(uint16_t cell, bool monochrome) const;
    const std::string &cell_text(uint16_t cell, bool monochrome) const;
    std::string set_pen(const Pen &to);
    std::string horizontal_move(int from_col, int to_col) const;
    std::string move(int row, int col, const Screen &screen) const;
    std::string absolute_move(int row, int col) const;
    bool skipped(int row, int col) const;
    bool plain_blank(uint16_t cell, bool monochrome) const;
    void draw_cells(std::string &out, const Screen &screen, bool all);
    void put_cell(std::string &out, const Screen &screen, int row, int col);
    void place_cursor(std::string &out, const Screen &screen);
    std::string notice(int width) const;
    std::string show_notice();
    std::string synchronized(std::string out) const;

    TerminalStrings strings_;
    Palette palette_;
    std::array<std::string, 256> glyphs_;
    std::string program_;
    int rows_ = screen_rows, cols_ = screen_cols; // the terminal's size
    std::optional<ScreenOrigin> origin_ = ScreenOrigin{}; // none on a terminal too small

    std::optional<Screen> shown_;    // what the terminal shows, when known
    Pen pen_;                        // the terminal's colours now
    int row_ = -1, col_ = -1;        // the terminal's cursor in screen cells; -1 unknown
    std::optional<CursorLook> cursor_look_;
    bool notice_shown_ = false;
};

} // namespace pc
