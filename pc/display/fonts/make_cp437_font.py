#!/usr/bin/env python3
"""Write cp437-8x16.psf, the 8x16 glyphs of code page 437, from a PC console font.

    pc/display/fonts/make_cp437_font.py default8x16.psf.gz > pc/display/fonts/cp437-8x16.psf

The source is default8x16.psf.gz of Debian's console-data package (Linux
Console Tools data, GNU GPL version 2): a PSF1 font with a Unicode table. Each
code page 437 character is looked up through that table, so the glyph order
of the source does not matter. The result is a PSF1 font of 256 glyphs in code
page 437 order, each with its Unicode character in the font's table (code 0,
which the screen shows blank, takes the blank's glyph and has none).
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
PSF1_SEPARATOR, PSF1_SEQUENCE = 0xFFFF, 0xFFFE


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
    table, glyph, unicode, in_sequence = data[4 + count * height:], 0, {}, False
    for (value,) in struct.iter_unpack("<H", table):
        if value == PSF1_SEPARATOR:
            glyph, in_sequence = glyph + 1, False
        elif value == PSF1_SEQUENCE:
            in_sequence = True
        elif not in_sequence:
            unicode.setdefault(chr(value), glyph)
    return height, glyphs, unicode


def psf1_font(glyphs):
    """A PSF1 font of 256 8x16 glyphs in code page 437 order, with its Unicode table."""
    out = bytearray(PSF1_MAGIC + bytes([PSF1_MODEHASTAB, 16]))
    for rows in glyphs:
        out += rows
    for code, char in enumerate(CP437):
        if code != 0:
            out += struct.pack("<H", ord(char))
        out += struct.pack("<H", PSF1_SEPARATOR)
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_cp437_font.py FONT.psf.gz > cp437-8x16.psf")
    height, glyphs, unicode = read_psf1(sys.argv[1])
    if height != 16:
        sys.exit(f"{sys.argv[1]}: glyphs are {height} lines high, not 16")
    missing = [c for c in CP437[1:] if c not in unicode]
    if missing:
        sys.exit(f"{sys.argv[1]}: no glyph for {''.join(missing)}")
    sys.stdout.buffer.write(psf1_font(glyphs[unicode[" " if code == 0 else char]] for code, char in enumerate(CP437)))


main()
