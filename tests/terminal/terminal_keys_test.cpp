// The translation of curses input into BIOS key codes and mouse events, fed
// by hand: no terminal is needed.
#include "keys.h"
#include "display/cp437.h"
#include "terminal/input_translator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::CursesInput;
using pc::TerminalEvent;

// These wrap the CursesInput factories: ch is for a character the terminal delivered, and key is
// for a curses key code such as KEY_UP.
CursesInput ch(wint_t c) { return CursesInput::character(c); }
CursesInput key(wint_t k) { return CursesInput::key(k); }
CursesInput mouse(int row, int col, mmask_t state) { return CursesInput::mouse_event(row, col, state); }
// A keystroke's 16-bit code holds the scan code in the high byte and the character in the low
// byte. For example, 0x1E61 is scan code 1Eh with 'a' (61h), and 0x4800 is Up, which has no
// character.
TerminalEvent bios(uint16_t code) { return TerminalEvent::keystroke(code); }

// Failure output only: each event is printed with its kind, key in hex, cell and buttons, so a
// mismatch shows more than an unequal vector.
std::string describe(const std::vector<TerminalEvent> &events)
{
    std::string out;
    for (const TerminalEvent &e : events) {
        char text[64];
        // The 64-byte buffer suffices because every field is a bounded number. snprintf truncates
        // rather than overruns if that ever changes.
        std::snprintf(text, sizeof text, "{kind %d key %04X at %d,%d buttons %d} ", int(e.kind), e.key, e.row,
                      e.col, e.buttons);
        out += text;
    }
    return out;
}

// ---- Keys ----------------------------------------------------------------------

struct KeyCase {
    // Passed to SCOPED_TRACE, so a failure names its case.
    const char *what;
    // The whole vector goes to one translate call, so it forms a single look. That is what lets
    // Esc followed by a letter in it read as Alt.
    std::vector<CursesInput> input;
    std::vector<TerminalEvent> expected;
};

// Each case starts a fresh translator. For Alt, Esc then 'x' gives 0x2D00, x's scan code with no
// character. Esc then 'Q' gives 0x1000, so case doesn't matter. Esc,'1',Esc,Esc,Esc,Up gives six
// events because nothing after those Escs is a letter. Input with no PC equivalent yields no
// event, so the last dropping case leaves only 'z' (0x2C7A).
const std::vector<KeyCase> key_cases = {
    {"printable characters carry the US keyboard's scan code",
     {ch('a'), ch('A'), ch('1'), ch(' '), ch('~')},
     {bios(0x1E61), bios(0x1E41), bios(0x0231), bios(0x3920), bios(0x297E)}},
    {"carriage return, line feed and the keypad's Enter are Enter",
     {ch('\r'), ch('\n'), key(KEY_ENTER)},
     {bios(0x1C0D), bios(0x1C0D), bios(0x1C0D)}},
    {"Tab and Shift-Tab", {ch('\t'), key(KEY_BTAB)}, {bios(0x0F09), bios(0x0F00)}},
    {"Delete, Ctrl-H and the curses backspace key are Backspace",
     {ch(127), ch(8), key(KEY_BACKSPACE)},
     {bios(0x0E08), bios(0x0E08), bios(0x0E08)}},
    {"Ctrl with a letter is the letter's scan code and the control character",
     {ch(1), ch(26)},
     {bios(0x1E01), bios(0x2C1A)}},
    {"cursor keys have scan codes and no character",
     {key(KEY_UP), key(KEY_DOWN), key(KEY_LEFT), key(KEY_RIGHT)},
     {bios(0x4800), bios(0x5000), bios(0x4B00), bios(0x4D00)}},
    {"editing keys",
     {key(KEY_HOME), key(KEY_END), key(KEY_PPAGE), key(KEY_NPAGE), key(KEY_IC), key(KEY_DC)},
     {bios(0x4700), bios(0x4F00), bios(0x4900), bios(0x5100), bios(0x5200), bios(0x5300)}},
    {"keypad corners and VT220 Find and Select are Home, PgUp, End and PgDn",
     {key(KEY_A1), key(KEY_A3), key(KEY_C1), key(KEY_C3), key(KEY_FIND), key(KEY_SELECT)},
     {bios(0x4700), bios(0x4900), bios(0x4F00), bios(0x5100), bios(0x4700), bios(0x4F00)}},
    {"function keys, F11 and F12 from the extended keyboard",
     {key(KEY_F(1)), key(KEY_F(10)), key(KEY_F(11)), key(KEY_F(12))},
     {bios(0x3B00), bios(0x4400), bios(0x8500), bios(0x8600)}},
    {"Esc alone at the end of a look", {ch(27)}, {bios(0x011B)}},
    {"Esc with a letter in the same look is Alt with that letter, either case",
     {ch(27), ch('x'), ch(27), ch('Q')},
     {bios(0x2D00), bios(0x1000)}},
    {"Esc before a digit, another Esc or a key code stays Esc",
     {ch(27), ch('1'), ch(27), ch(27), ch(27), key(KEY_UP)},
     {bios(0x011B), bios(0x0231), bios(0x011B), bios(0x011B), bios(0x011B), bios(0x4800)}},
    {"characters of code page 437 beyond ASCII are their code with no scan code",
     {ch(L'é'), ch(L'░'), ch(L'╔'), ch(L'☺'), ch(L'\u00A0'), ch(L'ß')},
     {bios(0x0082), bios(0x00B0), bios(0x00C9), bios(0x0001), bios(0x00FF), bios(0x00E1)}},
    {"characters and keys the PC has not are dropped",
     {ch(L'€'), ch(L'中'), ch(28), key(KEY_F(13)), key(KEY_SR), ch('z')},
     {bios(0x2C7A)}},
    {"a resize is reported for a redraw", {key(KEY_RESIZE)}, {TerminalEvent::resize()}},
};

TEST(TerminalKeys, TranslateToBiosCodes)
{
    for (const KeyCase &c : key_cases) {
        SCOPED_TRACE(c.what);
        // A new translator per case keeps a trailing Esc or held buttons from leaking into the
        // next case.
        pc::InputTranslator translator;
        // Returns the events in input order, possibly fewer than the inputs (dropped ones) or
        // more.
        auto events = translator.translate(c.input);
        EXPECT_EQ(events, c.expected) << describe(events);
    }
}

// Esc and its letter in different looks were typed apart: Esc, then the letter.
TEST(TerminalKeys, EscAndLetterInSeparateLooksAreTwoKeys)
{
    pc::InputTranslator translator;
    std::vector<CursesInput> escape{ch(27)}, letter{ch('x')};
    // With Esc as the last input of a look, Esc is emitted at once and not kept pending.
    EXPECT_EQ(translator.translate(escape), std::vector{bios(0x011B)});
    // So the next look's 'x' is plain x, 0x2D78, not Alt-x, 0x2D00.
    EXPECT_EQ(translator.translate(letter), std::vector{bios(0x2D78)});
}

// ---- Mouse ---------------------------------------------------------------------

struct MouseCase {
    const char *what;
    // One inner vector per translate call. A button pressed in one look stays held into later
    // ones.
    std::vector<std::vector<CursesInput>> looks;
    std::vector<TerminalEvent> expected; // all looks' events in order
    // held() after the last look: the bitmask of buttons still down, left 1, right 2, middle 4.
    uint16_t held_after;
    // nullopt means the terminal shows no screen. In the centred case, ScreenOrigin{7,20} is
    // subtracted from each report, so (12,30) lands on cell (5,10).
    std::optional<pc::ScreenOrigin> screen = pc::ScreenOrigin{}; // where the terminal shows the screen
};

// The pointer on a cell with the buttons down, as the machine's queue takes it.
TerminalEvent at(uint8_t row, uint8_t col, uint16_t buttons) { return TerminalEvent::mouse(row, col, buttons); }

// Sums: left 1, plus right gives 3, plus middle gives 7. Releasing left and right in one report
// leaves 4. In the centred case, (6,19) is above and left of the screen and clamps to (0,0) with
// left still held. (32,100) becomes (25,80), clamps to (24,79) and releases. With no screen, every
// report is dropped and nothing stays held.
const std::vector<MouseCase> mouse_cases = {
    {"a press holds the button until its release in a later look",
     {{mouse(5, 10, BUTTON1_PRESSED)}, {mouse(6, 11, BUTTON1_RELEASED)}},
     {at(5, 10, 1), at(6, 11, 0)},
     0},
    {"a press still held at the end of the look stays held",
     {{mouse(5, 10, BUTTON3_PRESSED)}},
     {at(5, 10, 2)},
     2},
    {"press and release in one look are both told, for the machine to make a press of",
     {{mouse(7, 20, BUTTON3_PRESSED), mouse(7, 20, BUTTON3_RELEASED)}},
     {at(7, 20, 2), at(7, 20, 0)},
     0},
    {"buttons add up while held: left 1, right 2, middle 4",
     {{mouse(1, 1, BUTTON1_PRESSED)}, {mouse(1, 2, BUTTON3_PRESSED)}, {mouse(1, 3, BUTTON2_PRESSED)},
      {mouse(1, 4, BUTTON1_RELEASED | BUTTON3_RELEASED)}},
     {at(1, 1, 1), at(1, 2, 3), at(1, 3, 7), at(1, 4, 4)},
     4},
    {"curses' own clicks: a press and release for a click, two for a double, three for a triple",
     {{mouse(2, 3, BUTTON1_CLICKED), mouse(2, 4, BUTTON3_DOUBLE_CLICKED), mouse(2, 5, BUTTON1_TRIPLE_CLICKED)}},
     {at(2, 3, 1), at(2, 3, 0), at(2, 4, 2), at(2, 4, 0), at(2, 4, 2), at(2, 4, 0), at(2, 5, 1), at(2, 5, 0),
      at(2, 5, 1), at(2, 5, 0), at(2, 5, 1), at(2, 5, 0)},
     0},
    {"motion, the wheel and a release of a button not held only move the pointer",
     {{mouse(3, 4, REPORT_MOUSE_POSITION), mouse(3, 5, BUTTON4_PRESSED), mouse(3, 6, BUTTON1_RELEASED)}},
     {at(3, 4, 0), at(3, 5, 0), at(3, 6, 0)},
     0},
    {"cells beyond the PC's screen count as its nearest cell",
     {{mouse(30, 100, REPORT_MOUSE_POSITION), mouse(-1, -1, REPORT_MOUSE_POSITION)}},
     {at(24, 79, 0), at(0, 0, 0)},
     0},
    {"on a centred screen cells count from its top left corner, the margins as its nearest cell",
     {{mouse(12, 30, BUTTON1_PRESSED), mouse(6, 19, REPORT_MOUSE_POSITION), mouse(32, 100, BUTTON1_RELEASED)}},
     {at(5, 10, 1), at(0, 0, 1), at(24, 79, 0)},
     0,
     pc::ScreenOrigin{7, 20}},
    {"a terminal too small for the screen shows none, and its mouse reports are dropped",
     {{mouse(5, 10, BUTTON1_PRESSED)}, {mouse(5, 10, BUTTON1_RELEASED), mouse(2, 3, BUTTON1_CLICKED)}},
     {},
     0,
     std::nullopt},
    {"keys and mouse events keep their order",
     {{ch('a'), mouse(4, 4, BUTTON1_CLICKED), ch('b')}},
     {bios(0x1E61), at(4, 4, 1), at(4, 4, 0), bios(0x3062)},
     0},
};

TEST(TerminalMouse, TranslateToDriverEvents)
{
    for (const MouseCase &c : mouse_cases) {
        SCOPED_TRACE(c.what);
        pc::InputTranslator translator;
        // Placed before any input, so no button is held and the event place_screen can return is
        // never produced here.
        translator.place_screen(c.screen);
        std::vector<TerminalEvent> events;
        for (const auto &look : c.looks) {
            // Looks are translated in turn on one translator, so the expected list spans all of
            // them.
            auto more = translator.translate(look);
            events.insert(events.end(), more.begin(), more.end());
        }
        EXPECT_EQ(events, c.expected) << describe(events);
        EXPECT_EQ(translator.held(), c.held_after);
    }
}

// A button held when the terminal shrinks below the screen is let go: its
// release, which the terminal may never report, is not waited for.
TEST(TerminalMouse, ScreenThatGoesAwayLetsHeldButtonsGo)
{
    pc::InputTranslator translator;
    translator.translate(std::vector{mouse(5, 10, BUTTON1_PRESSED)});
    ASSERT_EQ(translator.held(), 1);
    // Removing the screen while left is held returns one release at the last pointer cell and
    // clears the held mask. This is the only way the button gets let go if no release ever
    // arrives.
    EXPECT_EQ(translator.place_screen(std::nullopt), at(5, 10, 0)) << "the buttons let go where they were";
    EXPECT_EQ(translator.held(), 0);
    // Once nothing is held, removing the screen again, or restoring it, has no event to give.
    EXPECT_EQ(translator.place_screen(std::nullopt), std::nullopt) << "nothing more to let go";
    EXPECT_EQ(translator.place_screen(pc::ScreenOrigin{}), std::nullopt);
    EXPECT_EQ(translator.translate(std::vector{mouse(5, 10, BUTTON1_RELEASED)}), std::vector{at(5, 10, 0)})
        << "a release of a button no longer held only moves the pointer";
}

// ---- Glyphs --------------------------------------------------------------------

TEST(TerminalGlyphs, EveryCodeTypesBackAsItself)
{
    // Codes 1 to 255 round-trip, which means no two of them share a glyph.
    for (int c = 1; c < 256; c++)
        EXPECT_EQ(pc::cp437_for_glyph(pc::glyph_for_cp437(static_cast<unsigned char>(c))), c) << c;
    // Code 0 is drawn as a space, but a space reads back as 32, so 0 is left out of the loop
    // above.
    EXPECT_EQ(pc::glyph_for_cp437(0), U' ');
    EXPECT_EQ(pc::cp437_for_glyph(U' '), 32);
    EXPECT_EQ(pc::glyph_for_cp437(0xC9), U'╔');
    // A glyph outside code page 437 has no code, which is why the key translator drops '€'.
    EXPECT_FALSE(pc::cp437_for_glyph(U'€').has_value());
}

} // namespace
