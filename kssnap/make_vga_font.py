#!/usr/bin/env python3
"""Write vga_font.h, the 8x16 glyphs of code page 437, from a PC console font.

    kssnap/make_vga_font.py /usr/share/consolefonts/default8x16.psf.gz > kssnap/vga_font.h

The font is default8x16.psf.gz of Debian's console-data package (Linux Console
Tools data, GNU GPL version 2). It is a PSF1 font with a Unicode table; each
code page 437 character is looked up through that table, so the glyph order of
the font does not matter. Code 0 takes the blank's glyph, as the screen shows it.
"""
import gzip
import struct
import sys

CP437 = (" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
         + "".join(chr(c) for c in range(32, 127))
         + "⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
         + "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
         + "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0")
assert len(CP437) == 256

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE512, PSF1_MODEHASTAB = 1, 2


def read_psf1(path):
    """The glyphs of an 8-pixel-wide PSF1 font and its Unicode table as {character: glyph}."""
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    if data[:2] != PSF1_MAGIC:
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    count = 512 if mode & PSF1_MODE512 else 256
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
    if not mode & PSF1_MODEHASTAB:
        sys.exit(f"{path}: the font has no Unicode table")
    table, glyph, unicode = data[4 + count * height:], 0, {}
    for (value,) in struct.iter_unpack("<H", table):
        if value == 0xFFFF:
            glyph += 1
        elif value != 0xFFFE:
            unicode.setdefault(chr(value), glyph)
    return height, glyphs, unicode


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_vga_font.py FONT.psf.gz")
    height, glyphs, unicode = read_psf1(sys.argv[1])
    if height != 16:
        sys.exit(f"{sys.argv[1]}: glyphs are {height} lines high, not 16")
    missing = [c for c in CP437[1:] if c not in unicode]
    if missing:
        sys.exit(f"{sys.argv[1]}: no glyph for {''.join(missing)}")
    print("// The 8x16 glyphs of code page 437, one byte per scan line, the leftmost")
    print("// pixel in the high bit. Made by make_vga_font.py from default8x16.psf.gz of")
    print("// Debian's console-data package (Linux Console Tools data, GNU GPL version 2).")
    print("#pragma once\n\n#include <array>\n#include <cstdint>\n")
    print("namespace kssnap {\n")
    print("inline constexpr std::array<std::array<uint8_t, 16>, 256> vga_font{{")
    for code, char in enumerate(CP437):
        rows = glyphs[unicode[" " if code == 0 else char]]
        print("    {" + ", ".join(f"0x{b:02X}" for b in rows) + f"}}, // {code:02X}h")
    print("}};\n\n} // namespace kssnap")


main()
