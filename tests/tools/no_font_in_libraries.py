#!/usr/bin/env python3
"""Check that no library or program holds the console font, which is a data
file of its own under the GNU GPL version 2: nm lists no table of glyphs
among the data of any file, and none holds the glyphs' bytes.

    no_font_in_libraries.py FONT.psf NM FILE...

FONT.psf is the package's font (PSF1: a 4-byte header, then 256 glyphs of
16 bytes in code page 437 order); NM the nm to run.
"""
import re
import subprocess
import sys

# nm's letters for symbols in data: initialised, read-only, uninitialised,
# small and unique global objects.
DATA_TYPES = set("bBdDgGrRsSuvV")

# The fewest bytes a table of glyphs takes: 256 glyphs of 8 lines.
SMALLEST_TABLE = 256 * 8


def font_symbols(nm, path):
    """Tables in data whose names speak of a font or its glyphs."""
    listing = subprocess.run([nm, "-C", "-S", "--defined-only", path], capture_output=True, text=True,
                             check=True).stdout
    found = []
    for line in listing.splitlines():
        fields = line.split(maxsplit=3)
        if (len(fields) == 4 and fields[2] in DATA_TYPES and int(fields[1], 16) >= SMALLEST_TABLE
                and re.search(r"font|glyph", fields[3], re.I)):
            found.append(fields[3])
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: no_font_in_libraries.py FONT.psf NM FILE...")
    font, nm, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
    glyphs = open(font, "rb").read()[4:4 + 256 * 16]
    # The letters A to D, in any table of the glyphs in code page order.
    letters = glyphs[16 * ord("A"):16 * ord("E")]
    failed = 0
    for path in paths:
        contents = open(path, "rb").read()
        failures = [f"nm lists the table {name}" for name in font_symbols(nm, path)]
        if glyphs in contents or letters in contents:
            failures.append("it holds the font's glyphs")
        for failure in failures:
            print(f"{path}: {failure}", file=sys.stderr)
        failed += bool(failures)
    print(f"{len(paths) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


main()
