// How a PC attribute looks on a display with a given number of colours: the
// rule every view of the screen follows.
#pragma once

#include <cstdint>

namespace pc {

// What the display can show: sixteen colours, eight (bright foregrounds as
// bold), or none.
enum class Palette : uint8_t { sixteen, eight, none };

// The palette of a display that has `colours` colours.
Palette palette_for(int colours);

struct CellLook {
    int8_t foreground = -1, background = -1; // PC colours 0 to 15; -1 the display's own
    bool bold = false, underline = false, reverse = false;
    bool invisible = false; // the character is not shown, only its background
    bool operator==(const CellLook &) const = default;
};

// How a cell with this attribute looks. Bit 7 is a bright background, as on
// a VGA with blinking switched off: a display shows that better than blinking
// text, and an eight-colour one shows the plain background. The monochrome
// mode, and a display without colours, follow the MDA, in light grey on
// black (or the display's own colours where it has none): 00h and its bright and blinking forms invisible, 70h reverse,
// foreground 1 on black underlined, bit 3 bold.
CellLook look_for_attribute(uint8_t attribute, bool monochrome, Palette palette);

} // namespace pc
