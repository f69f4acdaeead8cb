// kssnap: what a VGA text screen shows for known cells, and the program as the
// documentation uses it.
#include "png_file.h"
#include "run.h"
#include "screen_dump.h"
#include "snapshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

using kssnap::Rgb;

// VGA palette colours as the picture stores them; each test compares a whole pixel against one of
// them.
constexpr Rgb black{0x00, 0x00, 0x00}, blue{0x00, 0x00, 0xAA}, red{0xAA, 0x00, 0x00},
    yellow{0xFF, 0xFF, 0x55}, white{0xFF, 0xFF, 0xFF}, light_blue{0x55, 0x55, 0xFF}, brown{0xAA, 0x55, 0x00},
    grey{0xAA, 0xAA, 0xAA};

// A screen of blanks in light grey on black with the cursor hidden.
pc::Screen blank_screen()
{
    pc::Screen screen;
    // Each cell is a 16-bit value with the character in the low byte and the attribute in the high
    // byte: 0x20 (a blank) in attribute 07h.
    screen.cells.fill(0x0720);
    // Bit 5 of the start hides the cursor, as the "bit 5 of the start hides it" cursor case
    // checks, so cursor lines never mix into the pixels other tests read.
    screen.cursor.start = 0x20;
    screen.cursor.end = 0;
    return screen;
}

// The package's font, which kssnap finds beside the programs of the build tree.
const pc::Font &package_font()
{
    // Read on the first call and kept for the rest of the process, so the many snapshots below do
    // not load the font again.
    static const pc::Font font = pc::screen_font("");
    return font;
}

Rgb pixel_in_cell(const kssnap::Picture &picture, int row, int col, int x, int line)
{
    return picture.at(col * kssnap::cell_width + x, row * kssnap::cell_height + line);
}

// A blank screen gives a 720 by 400 picture whose corners show the black background of attribute
// 07h.
TEST(SnapshotTest, PictureIsAVgaTextScreen)
{
    kssnap::Picture picture = kssnap::snapshot(blank_screen(), package_font());
    EXPECT_EQ(picture.pixels.size(), 720u * 400u);
    EXPECT_EQ(picture.at(0, 0), black);
    EXPECT_EQ(picture.at(719, 399), black);
}

// One cell value, a pixel inside that cell and the colour expected there; what is printed when the
// check fails.
struct PixelCase {
    const char *what;
    uint16_t cell;
    int x, line;
    Rgb expected;
};

// Glyph rows of the console font: 'A' line 7 is FEh, line 2 is 10h; the double
// corner C9h line 7 is 37h; the light shade B0h line 0 is 11h; C4h line 7 is FFh.
const PixelCase pixel_cases[] = {
    {"a letter's stroke in the foreground", 0x4F41, 0, 7, white},
    {"a letter's gap in the background", 0x4F41, 7, 7, red},
    {"a letter's apex", 0x4F41, 3, 2, white},
    {"beside a letter's apex", 0x4F41, 2, 2, red},
    {"a letter leaves the ninth column blank", 0x4F41, 8, 7, red},
    {"a frame corner's outer line", 0x1EC9, 2, 7, yellow},
    {"inside a frame corner's double line", 0x1EC9, 4, 7, blue},
    {"a frame corner's line goes on into the ninth column", 0x1EC9, 8, 7, yellow},
    {"above a frame corner is background", 0x1EC9, 8, 0, blue},
    {"a horizontal line fills the ninth column", 0x07C4, 8, 7, {0xAA, 0xAA, 0xAA}},
    {"a shade outside C0h-DFh leaves the ninth column blank", 0x07B0, 8, 0, black},
    {"a shade's own eighth column", 0x07B0, 7, 0, {0xAA, 0xAA, 0xAA}},
    {"a blinking cell shows the bright background", 0x9E20, 4, 8, light_blue},
    {"brown is the dark yellow", 0x0641, 0, 7, brown},
};

// Each case draws a screen of its own, so a cell from one case never shows in the next.
TEST(SnapshotTest, KnownGlyphsAndColours)
{
    for (const PixelCase &c : pixel_cases) {
        pc::Screen screen = blank_screen();
        // Cells are stored row after row, 80 to a row: row 3, column 5 is index 245, the cell
        // pixel_in_cell reads.
        screen.cells[3 * 80 + 5] = c.cell;
        Rgb got = pixel_in_cell(kssnap::snapshot(screen, package_font()), 3, 5, c.x, c.line);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// The monochrome mode in light grey on black, whatever colours the attribute
// names. 'A' line 7 is FEh: column 0 is its stroke, column 7 the gap beside it;
// line 15 is blank in every letter, where the underline goes.
const PixelCase monochrome_cases[] = {
    {"normal text is light grey", 0x0741, 0, 7, grey},
    {"on black", 0x0741, 7, 7, black},
    {"intensity is white", 0x0F41, 0, 7, white},
    {"colours are not shown: yellow on blue is bright text", 0x1E41, 0, 7, white},
    {"and its background black", 0x1E41, 7, 7, black},
    {"reverse: black text", 0x7041, 0, 7, black},
    {"on light grey", 0x7041, 7, 7, grey},
    {"reverse with intensity: on white", 0x7841, 7, 7, white},
    {"foreground 1 is underlined", 0x0141, 4, 15, grey},
    {"the underline runs into the ninth column", 0x0141, 8, 15, grey},
    {"above the underline is background", 0x0141, 4, 14, black},
    {"an underlined letter is light grey", 0x0141, 0, 7, grey},
    {"a bright underline is white", 0x0941, 4, 15, white},
    {"blue without underline is normal text", 0x0241, 4, 15, black},
    {"00h hides the letter", 0x0041, 0, 7, black},
    {"88h hides it too", 0x8841, 0, 7, black},
    {"the blink bit is no bright background", 0x8741, 7, 7, black},
    {"nor does it change reverse", 0xF041, 7, 7, grey},
};

// The same one-cell check as the colour cases, with the screen in mode 7.
TEST(SnapshotTest, MonochromeModeInGreyWithUnderlineIntensityAndReverse)
{
    for (const PixelCase &c : monochrome_cases) {
        pc::Screen screen = blank_screen();
        // Mode 7 makes snapshot use the monochrome rules the cases expect: grey shades, underline,
        // intensity and reverse.
        screen.mode = 7;
        screen.cells[3 * 80 + 5] = c.cell;
        Rgb got = pixel_in_cell(kssnap::snapshot(screen, package_font()), 3, 5, c.x, c.line);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(SnapshotTest, ColourModeHasNoUnderline)
{
    pc::Screen screen = blank_screen();
    screen.cells[3 * 80 + 5] = 0x0141;
    kssnap::Picture picture = kssnap::snapshot(screen, package_font());
    EXPECT_EQ(pixel_in_cell(picture, 3, 5, 4, 15), black);
    EXPECT_EQ(pixel_in_cell(picture, 3, 5, 0, 7), blue);
}

// Cursor start and end values, and the first and last cell lines expected to be drawn; with -1 for
// both, the check "line <= -1" fails on every line.
struct CursorCase {
    const char *what;
    uint8_t start, end;
    int first_line, last_line; // -1: no cursor
};

// Start and end that fit an 8-line cell (6-7, 0-7) are expected stretched to the 16-line cell,
// while values past 7 (12-13, 14-15) are used as they are.
const CursorCase cursor_cases[] = {
    {"the colour mode's underline lands on the cell's last two lines", 6, 7, 14, 15},
    {"lines of a 16-line cell are taken as they are", 12, 13, 12, 13},
    {"the last two lines of a colour cell", 14, 15, 14, 15},
    {"a block of 8-line values covers the cell", 0, 7, 1, 15},
    {"bit 5 of the start hides it", 0x26, 7, -1, -1},
    {"a start after the end hides it", 15, 12, -1, -1},
};

TEST(SnapshotTest, CursorLinesInItsCellsForeground)
{
    for (const CursorCase &c : cursor_cases) {
        pc::Screen screen = blank_screen();
        // A blank in yellow on blue: any yellow pixel in this cell can only come from the cursor.
        screen.cells[10 * 80 + 20] = 0x1E20;
        screen.cursor.row = 10;
        screen.cursor.col = 20;
        screen.cursor.start = c.start;
        screen.cursor.end = c.end;
        kssnap::Picture picture = kssnap::snapshot(screen, package_font());
        for (int line = 0; line < kssnap::cell_height; line++) {
            bool drawn = line >= c.first_line && line <= c.last_line;
            // Column 0 and the ninth column 8 are both checked, so the cursor must fill the cell's
            // full width.
            for (int x : {0, 8})
                EXPECT_EQ(pixel_in_cell(picture, 10, 20, x, line), drawn ? yellow : blue)
                    << c.what << ", line " << line << ", column " << x;
        }
    }
}

// In mode 7 the cursor takes the colour the cell's text would have: bright text draws it white on
// black, reverse draws it black on light grey.
TEST(SnapshotTest, MonochromeCursorTakesItsCellsTextColour)
{
    struct Case {
        const char *what;
        uint16_t cell;
        Rgb cursor, background;
    } const cases[] = {
        {"bright text: a white cursor", 0x1E20, white, black},
        {"reverse: a black cursor on grey", 0x7020, black, grey},
    };
    for (const Case &c : cases) {
        pc::Screen screen = blank_screen();
        screen.mode = 7;
        screen.cells[10 * 80 + 20] = c.cell;
        screen.cursor.row = 10;
        screen.cursor.col = 20;
        screen.cursor.start = 11;
        screen.cursor.end = 12;
        kssnap::Picture picture = kssnap::snapshot(screen, package_font());
        EXPECT_EQ(pixel_in_cell(picture, 10, 20, 4, 11), c.cursor) << c.what;
        EXPECT_EQ(pixel_in_cell(picture, 10, 20, 4, 10), c.background) << c.what;
    }
}

// The monochrome display's cell has 14 lines: a cursor that starts below
// them shows nowhere, as in the terminal.
TEST(SnapshotTest, MonochromeCursorBelowItsCellIsNotDrawn)
{
    pc::Screen screen = blank_screen();
    screen.mode = 7;
    screen.cells[10 * 80 + 20] = 0x0720;
    screen.cursor = {10, 20, 14, 15};
    kssnap::Picture picture = kssnap::snapshot(screen, package_font());
    for (int line = 0; line < kssnap::cell_height; line++)
        EXPECT_EQ(pixel_in_cell(picture, 10, 20, 4, line), black) << "line " << line;
}

// Runs the real showcase to dump its screen, then kssnap on that dump, and compares the PNG with
// the committed documentation picture.
TEST(KssnapProgramTest, WelcomeScreenMatchesTheReadmePicture)
{
    kstest::TempDir dir;
    // KS_PC_DUMP names the file the screen is written to; the run is expected to end with status
    // 124 after writing it.
    kstest::Outcome shown = kstest::run(SHOWCASE, {}, {{"KS_PC_KEYS", " "}, {"KS_PC_DUMP", dir / "welcome.txt"}});
    ASSERT_EQ(shown.status, 124) << shown.err;
    kstest::Outcome snapped = kstest::run(KSSNAP, {dir / "welcome.txt", dir / "welcome.png"});
    ASSERT_EQ(snapped.status, 0) << snapped.err;

    kssnap::Picture made = kssnap::read_png(dir / "welcome.png");
    kssnap::Picture committed = kssnap::read_png(WELCOME_PNG);
    // Counts differing pixels instead of comparing the vectors, so a failure reports how far apart
    // the pictures are; made is indexed over its own size.
    int differing = 0;
    for (size_t i = 0; i < made.pixels.size(); i++)
        differing += made.pixels[i] != committed.pixels[i];
    EXPECT_EQ(differing, 0) << "run docs/screens.sh to make the pictures again";
}

// Counts positions where a and b differ, over a's length; b must hold at least as many pixels as
// a.
int differing_pixels(const kssnap::Picture &a, const kssnap::Picture &b)
{
    int differing = 0;
    for (size_t i = 0; i < a.pixels.size(); i++)
        differing += a.pixels[i] != b.pixels[i];
    return differing;
}

// With KS_PC_FONT naming Spleen's 8x16 console font, the letters are
// Spleen's, and what Spleen lacks comes from the package's font.
TEST(KssnapProgramTest, NamedFontDrawsTheScreen)
{
    kstest::TempDir dir;
    kstest::Outcome shown = kstest::run(SHOWCASE, {}, {{"KS_PC_KEYS", " "}, {"KS_PC_DUMP", dir / "welcome.txt"}});
    ASSERT_EQ(shown.status, 124) << shown.err;
    kstest::Outcome snapped =
        kstest::run(KSSNAP, {dir / "welcome.txt", dir / "welcome.png"}, {{"KS_PC_FONT", SPLEEN_FONT}});
    ASSERT_EQ(snapped.status, 0) << snapped.err;

    kssnap::Picture made = kssnap::read_png(dir / "welcome.png");
    // Parses the same dump in process, so the expected picture is drawn with the same screen and
    // the named font.
    pc::Screen screen = pc::parse_screen_dump(kstest::read_file(dir / "welcome.txt"));
    // The program's picture must match the in-process one exactly, and differ from the
    // package-font picture by more than 1000 pixels, which shows the named font was really used.
    EXPECT_EQ(differing_pixels(made, kssnap::snapshot(screen, pc::screen_font(SPLEEN_FONT))), 0);
    EXPECT_GT(differing_pixels(made, kssnap::read_png(WELCOME_PNG)), 1000) << "not the package's font";
}

TEST(KssnapProgramTest, MonochromeDumpIsDrawnInGrey)
{
    kstest::TempDir dir;
    // KS_PC_MODE 7 makes showcase dump a monochrome screen.
    kstest::Outcome shown = kstest::run(SHOWCASE, {}, {{"KS_PC_KEYS", " "}, {"KS_PC_MODE", "7"},
                                                        {"KS_PC_DUMP", dir / "welcome.txt"}});
    ASSERT_EQ(shown.status, 124) << shown.err;
    kstest::Outcome snapped = kstest::run(KSSNAP, {dir / "welcome.txt", dir / "welcome.png"});
    ASSERT_EQ(snapped.status, 0) << snapped.err;

    kssnap::Picture made = kssnap::read_png(dir / "welcome.png");
    // Counts black, light grey and white pixels in that order; any other colour fails at once.
    int counts[3] = {};
    for (Rgb pixel : made.pixels) {
        if (pixel == black)
            counts[0]++;
        else if (pixel == grey)
            counts[1]++;
        else if (pixel == white)
            counts[2]++;
        else
            FAIL() << "a colour that is not black, light grey or white";
    }
    // Black is not required; light grey and white must both appear, so normal and bright text are
    // both drawn.
    EXPECT_GT(counts[1], 0) << "light grey";
    EXPECT_GT(counts[2], 0) << "white";
}

// A failing run: the arguments, an optional dump file, the exit status expected and text that must
// appear on standard error; env defaults to empty for the cases that need no font.
struct BadUse {
    const char *what;
    std::vector<std::string> args;
    const char *dump; // written to the first argument when not null
    int status;
    const char *message;
    std::map<std::string, std::string> env = {};
};

TEST(KssnapProgramTest, BadUseSaysWhy)
{
    // Usage and font problems exit with 2, a dump that cannot be read or parsed with 1. The two
    // font cases also give a malformed dump, yet expect the font message, so the font is checked
    // before the dump's shape; the last one names the dump itself as the font.
    const BadUse cases[] = {
        {"no arguments", {}, nullptr, 2, "usage: kssnap DUMP PNG"},
        {"a dump that is not there", {"missing.txt", "out.png"}, nullptr, 1, "cannot read"},
        {"a dump of the wrong shape", {"short.txt", "out.png"}, "only a line\n", 1, "expected 52 lines"},
        {"a font that is not there", {"short.txt", "out.png"}, "only a line\n", 2,
         "kssnap: no font to draw with: \"missing.psf\" cannot be read: No such file or directory",
         {{"KS_PC_FONT", "missing.psf"}}},
        {"a font that is not a font", {"short.txt", "out.png"}, "only a line\n", 2,
         "\"short.txt\" is not a font the screen can use: it is not a PSF font", {{"KS_PC_FONT", "short.txt"}}},
    };
    for (const BadUse &c : cases) {
        kstest::TempDir dir;
        if (c.dump)
            std::ofstream(dir / c.args[0]) << c.dump;
        // Runs in the temporary folder that holds the written dump, passed with the relative names
        // in args.
        kstest::Outcome outcome = kstest::run(KSSNAP, c.args, c.env, dir.path());
        EXPECT_EQ(outcome.status, c.status) << c.what;
        // The message needs only appear inside standard error, so text around it does not fail the
        // case.
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.what << ": " << outcome.err;
    }
}

} // namespace
