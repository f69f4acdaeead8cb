#include "display/cell_look.h"

namespace pc {

namespace {

// The monochrome adapter's reading of an attribute: light grey on black
// where the display has colours, its own colours where it has none.
CellLook monochrome_look(uint8_t attribute, Palette palette)
{
    CellLook look;
    if (palette != Palette::none) {
        look.foreground = 7;
        look.background = 0;
    }
    switch (attribute & 0x77) {
    case 0x00:
        look.invisible = true;
        return look;
    case 0x70:
        look.reverse = true;
        break;
    case 0x01:
        look.underline = true;
        break;
    default:
        break;
    }
    look.bold = attribute & 0x08;
    return look;
}

} // namespace

Palette palette_for(int colours)
{
    if (colours >= 16)
        return Palette::sixteen;
    if (colours >= 8)
        return Palette::eight;
    return Palette::none;
}

CellLook look_for_attribute(uint8_t attribute, bool monochrome, Palette palette)
{
    if (monochrome || palette == Palette::none)
        return monochrome_look(attribute, palette);
    CellLook look;
    look.foreground = static_cast<int8_t>(attribute & 0x0F);
    look.background = static_cast<int8_t>(attribute >> 4);
    if (palette == Palette::eight) {
        look.bold = look.foreground & 8;
        look.foreground &= 7;
        look.background &= 7;
    }
    return look;
}

} // namespace pc
