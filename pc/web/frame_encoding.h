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
// but the last). The page keeps a place in the screen's 80x25 cells, row by
// row, at cell 0 when an update begins.
//
//   0 skip N:            the place moves N cells on
//   1 attribute run N A: N cells from the place take attribute A (one byte)
//                        and keep their characters; the place moves past them
//   2 cells N C... A...: N cells from the place take the N characters that
//                        follow, then the N attributes after those
//   3 cursor:            count 1: the cursor is hidden; count 2: row, column,
//                        first and last scan line of the 16 (a byte each),
//                        as Screen::shown_cursor gives them: the page draws
//                        them and has no rule of its own
//
// Changes a few cells apart go in one operation. Where only attributes
// changed (a highlight that moves) they go as runs, so a highlight move is
// two or three runs; where characters changed (a window) the cells go whole.
// The cursor comes only when it changed. The pointer of the mouse driver is
// drawn into the cells.
//
// Every binary message is compressed (MessageCompressor), in one deflate
// stream per viewer, so that a message finds the messages before it in its
// history: a highlight that moves back, or a window that closes over what
// was there, costs a few bytes a row.
//
// Text messages: "ended" (the program has ended; the page keeps the last
// screen), "watching" (this viewer only watches), "pasted" (the text
// pasted so far has been typed), "tone HZ" (the speaker sounds HZ from now
// on; 0: it falls silent).
#pragma once

#include "display/font.h"
#include "display/screen.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pc::web {

inline constexpr uint8_t setup_tag = 0;
inline constexpr uint8_t update_tag = 1;

enum class Operation : uint8_t { skip, attribute_run, cells, cursor };

// The setup message: the font, palette and code page the page draws with.
std::string setup_message(const Font &font);

class FrameEncoder {
public:
    // The next update carries the whole screen (a new viewer).
    void reset() { last_.reset(); }

    // The update from the last screen sent to this one (a view's capture,
    // with the pointer drawn in); empty when nothing it shows changed.
    std::string update(const Screen &screen);

private:
    std::optional<Screen> last_;
};

} // namespace pc::web
