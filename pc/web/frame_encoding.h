// What goes over the socket to the page. Binary messages carry the screen,
// their first byte says which:
//
//   0 setup, once per viewer: the font, 256 glyphs of 16 scan lines (one
//     byte each, the leftmost pixel in the high bit); the palette, 16 colours
//     of R G B; and the Unicode code point of each code page 437 character,
//     256 little-endian u16 (code 0 a blank), for the page's text.
//   1 update: the changes since the last update, as operations up to the
//     end of the message.
//
// An operation is one byte, the kind in its top three bits and a count of 1
// to 31 in the low five; a count of 0 means the count follows as an unsigned
// LEB128 number (seven bits a byte, the lowest first, the top bit set on all
// but the last). The page keeps two places in the screen's 2000 cells, row
// by row, both at cell 0 when an update begins: one for attributes, one for
// characters.
//
//   0 attribute skip N:  the attribute place moves N cells on
//   1 attribute run N A: N cells from the attribute place take attribute A
//                        (one byte), and the place moves past them
//   2 character skip N:  the character place moves N cells on
//   3 characters N C...: N cells from the character place take the N
//                        characters that follow, and the place moves past them
//   4 cursor:            count 1: the cursor is hidden; count 2: row, column,
//                        first and last scan line of the 16 (a byte each)
//
// An update changes only what changed: a highlight that moves is two or three
// attribute runs, a window is runs and characters, row by row. The socket
// compresses each message (permessage-deflate, with the history of the
// messages before), so a screen that comes back, a window closing over
// what was there, costs a few bytes a row. The cursor comes only when it
// changed. The pointer of the mouse driver is drawn into the cells.
//
// Text messages: "ended" (the program has ended; the page keeps the last
// screen), "watching" (this viewer only watches), "pasted" (the text
// pasted so far has been typed), "tone HZ" (the speaker sounds HZ from now
// on; 0: it falls silent).
#pragma once

#include "display/frame.h"
#include "memory.h"
#include "mouse.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pc::web {

inline constexpr uint8_t setup_tag = 0;
inline constexpr uint8_t update_tag = 1;

enum class Operation : uint8_t { attribute_skip, attribute_run, character_skip, characters, cursor };

// The screen as the page draws it: cells with the mouse pointer drawn in,
// and the scan lines of the cursor's cell it covers, if any.
struct WebScreen {
    std::array<uint16_t, 25 * 80> cells{};
    uint8_t cursor_row = 0, cursor_col = 0;
    std::optional<ScanLines> cursor;
    bool operator==(const WebScreen &) const = default;
};

WebScreen capture_web_screen(const Memory &memory, const MouseDriver &mouse);

// The setup message: the font, palette and code page the page draws with.
std::string setup_message();

class FrameEncoder {
public:
    // The next update carries the whole screen (a new viewer).
    void reset() { last_.reset(); }

    // The update from the last screen sent to this one; empty when nothing changed.
    std::string update(const WebScreen &screen);

private:
    std::optional<WebScreen> last_;
};

} // namespace pc::web
