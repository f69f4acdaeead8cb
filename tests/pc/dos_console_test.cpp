// DOS's console functions of interrupt 21h, the ANSI.SYS driver that its
// output goes through, and KS_PC_TRACE's naming of what is not emulated.
#include "ansi_sys.h"
#include "bios_data.h"
#include "dos_console.h"
#include "headless.h"
#include "run.h"
#include "testing.h"
#include "video_bios.h"

#include <dos.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each key word holds the scan code in its high byte and the character in its low byte. key_up has
// a zero character, which is how an extended key is read.
constexpr uint16_t key_a = 0x1E61, key_b = 0x3062, key_up = 0x4800, key_enter = 0x1C0D, key_backspace = 0x0E08,
                   key_esc = 0x011B;
// Bit 6 of FLAGS.
constexpr uint16_t zero_flag = 0x40;

// BX and CX get values that no console function should touch, so each call can be checked for
// leaving them unchanged.
REGS registers(uint16_t ax, uint16_t dx = 0)
{
    REGS r{};
    r.x.ax = ax;
    r.x.bx = 0x1111;
    r.x.cx = 0x2222;
    r.x.dx = dx;
    return r;
}

// The BIOS data area's cursor word, with the column in the low byte and the row in the high byte,
// so 0x0001 is row 0, column 1.
uint16_t cursor_word()
{
    return pc::machine().memory.read_word(pc::bda::cursor_position);
}

// The low byte of each cell is its character. The attribute is dropped.
std::string row_text(int row, int from, int count)
{
    std::string text;
    for (int col = from; col < from + count; col++)
        text += static_cast<char>(pc::test::cell(row, col) & 0xFF);
    return text;
}

struct Case {
    const char *name;
    std::vector<uint16_t> keys; // queued before the call
    REGS in;
    uint16_t ax;                // AX after the call
    int zero;                   // the zero flag after it: 0, 1, or -1 for unchanged
    std::function<void()> check;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class DosConsole : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { pc::test::reset(); }
};

TEST_P(DosConsole, GivesWhatDosGives)
{
    const Case &c = GetParam();
    for (uint16_t key : c.keys)
        pc::test::push_key(key);
    REGS r = c.in;
    // Each call starts with the flag opposite to the one expected, so a function that never sets
    // the flag cannot pass. With -1 the flag starts set and is not checked.
    r.x.flags = c.zero == 1 ? 0 : zero_flag;
    int86(0x21, &r, &r);
    EXPECT_EQ(r.x.ax, c.ax);
    // Only AX may change. BX, CX and DX must come back as given.
    EXPECT_EQ(r.x.bx, c.in.x.bx);
    EXPECT_EQ(r.x.cx, c.in.x.cx);
    EXPECT_EQ(r.x.dx, c.in.x.dx);
    EXPECT_EQ(r.x.cflag, 0) << "the console functions report nothing in the carry";
    if (c.zero >= 0) {
        EXPECT_EQ((r.x.flags & zero_flag) != 0, c.zero == 1);
    }
    if (c.check)
        c.check();
}

// AH is the function and AL the result. 01h gives the character, or 0 for an extended key and its
// scan code at the next call. 02h, and 06h when writing, give DL back in AL, with a tab given as a
// blank. 06h with DL FFh sets ZF when no key waits. 0Bh gives FFh when a key waits. 0Ch with AL
// 0Bh, a function it does not take, gives 0.
const Case cases[] = {
    {"ReadWithEchoWritesTheCharacter", {key_a}, registers(0x0100), 0x0161, -1,
     [] {
         // The echo is drawn in light grey (07h) at row 0, column 0 and moves the cursor to column
         // 1.
         EXPECT_EQ(pc::test::cell(0, 0), 0x0761);
         EXPECT_EQ(cursor_word(), 0x0001);
     }},
    {"ReadWithEchoGivesAnExtendedKeyAsZero", {key_up}, registers(0x0100), 0x0100, -1,
     [] {
         REGS again = registers(0x0100);
         int86(0x21, &again, &again);
         EXPECT_EQ(again.h.al, 0x48) << "its scan code at the next call";
     }},
    {"WriteDl", {}, registers(0x0200, 'Z'), 0x025A, -1,
     [] { EXPECT_EQ(pc::test::cell(0, 0) & 0xFF, 'Z'); }},
    {"WriteATabAsBlanksToTheNextEighthColumn", {}, registers(0x0200, '\t'), 0x0220, -1,
     [] { EXPECT_EQ(cursor_word(), 0x0008); }},
    {"DirectInputWithNothingWaitingSetsTheZeroFlag", {}, registers(0x0600, 0x00FF), 0x0600, 1, {}},
    {"DirectInputTakesAWaitingKeyWithoutEcho", {key_b}, registers(0x0600, 0x00FF), 0x0662, 0,
     [] { EXPECT_EQ(pc::test::cell(0, 0), 0x0720); }},
    {"DirectOutputWritesDl", {}, registers(0x0600, 'Q'), 0x0651, -1,
     [] { EXPECT_EQ(pc::test::cell(0, 0) & 0xFF, 'Q'); }},
    {"ReadWithoutEchoUnfiltered", {key_a}, registers(0x0700), 0x0761, -1,
     [] { EXPECT_EQ(cursor_word(), 0); }},
    {"ReadWithoutEcho", {key_esc}, registers(0x0800), 0x081B, -1, [] { EXPECT_EQ(cursor_word(), 0); }},
    {"InputStatusWithAKey", {key_a}, registers(0x0B00), 0x0BFF, -1, {}},
    {"InputStatusWithNone", {}, registers(0x0B00), 0x0B00, -1, {}},
    {"FlushThenAFunctionItDoesNotTakeGivesZero", {}, registers(0x0C0B), 0x0C00, -1, {}},
};

INSTANTIATE_TEST_SUITE_P(Functions, DosConsole, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

class DosConsoleCalls : public testing::Test {
protected:
    void SetUp() override { pc::test::reset(); }
};

// Function 0Ch drops the keys typed ahead, then reads: with the only key
// dropped, the read waits for input that never comes.
TEST_F(DosConsoleCalls, FlushDropsTheKeysTypedAhead)
{
    pc::test::push_key(key_a);
    REGS r = registers(0x0C07);
    EXPECT_THROW(int86(0x21, &r, &r), pc::test::InputExhausted);
}

TEST_F(DosConsoleCalls, FlushKeepsTheKeyScriptsKeys)
{
    // The script's key must survive the flush, so 0C08h then reads the a and gives 0C61h.
    pc::Settings settings;
    settings.script = {pc::InputEvent::keystroke(key_a)};
    pc::Machine &machine = pc::install_machine(settings, std::make_unique<pc::HeadlessFrontEnd>());
    REGS r = registers(0x0C08);
    // dos_console_function returns whether it took the call. Its last argument is the memory the
    // call works on, empty here.
    EXPECT_TRUE(pc::dos_console_function(machine, r, {}));
    EXPECT_EQ(r.x.ax, 0x0C61);
}

TEST_F(DosConsoleCalls, UnknownFunctionSetsTheCarryAndChangesNothingElse)
{
    // AH 5Ah is no console function, so int 21h must set the carry and leave AX, BX and DX as
    // given.
    REGS in = registers(0x5A00, 0x3333);
    REGS out = in;
    int86(0x21, &out, &out);
    EXPECT_EQ(out.x.cflag, 1);
    EXPECT_EQ(out.x.ax, in.x.ax);
    EXPECT_EQ(out.x.bx, in.x.bx);
    EXPECT_EQ(out.x.dx, in.x.dx);
}

TEST_F(DosConsoleCalls, WriteStringStopsAtTheDollar)
{
    // The string is passed as the call's buffer. The two blanks checked after "Hi there" show that
    // nothing past the $ was written.
    uint8_t text[] = "Hi there$not this";
    REGS r = registers(0x0900);
    ASSERT_TRUE(pc::dos_console_function(pc::machine(), r, {text, sizeof text}));
    EXPECT_EQ(r.h.al, '$');
    EXPECT_EQ(row_text(0, 0, 10), "Hi there  ");
}

// Function 0Ah: byte 0 the most it takes with the carriage return, byte 1
// the count read, then the characters and the carriage return.
TEST_F(DosConsoleCalls, BufferedInputFillsTheBufferAsDosLaysItOut)
{
    struct Line {
        const char *what;
        std::vector<uint16_t> keys;
        // Byte 0 of the buffer. With 3, only two characters and the carriage return fit, so in
        // that case the b is dropped.
        uint8_t most;
        std::string read;
        std::string echoed;
    } lines[] = {
        {"a line", {key_a, key_b, key_enter}, 10, "ab", "ab"},
        {"backspace takes one back", {key_a, key_backspace, key_b, key_enter}, 10, "b", "b "},
        {"backspace at the start does nothing", {key_backspace, key_a, key_enter}, 10, "a", "a "},
        {"beyond the most rings and is dropped", {key_a, key_a, key_b, key_enter}, 3, "aa", "aa "},
        {"extended keys are passed over", {key_up, key_a, key_enter}, 10, "a", "a "},
        {"a control character echoes as ^ and its letter", {0x2004, key_enter}, 10, "\x04", "^D"},
    };
    for (const Line &line : lines) {
        SCOPED_TRACE(line.what);
        pc::test::reset();
        for (uint16_t key : line.keys)
            pc::test::push_key(key);
        // The EEh filling shows any byte written past the carriage return.
        std::vector<uint8_t> buffer(20, 0xEE);
        buffer[0] = line.most;
        REGS r = registers(0x0A00);
        ASSERT_TRUE(pc::dos_console_function(pc::machine(), r, {buffer.data(), buffer.size()}));
        EXPECT_EQ(buffer[0], line.most);
        EXPECT_EQ(buffer[1], line.read.size());
        EXPECT_EQ(std::string(buffer.begin() + 2, buffer.begin() + 2 + static_cast<long>(line.read.size())),
                  line.read);
        // The carriage return follows the characters but is not counted in byte 1.
        EXPECT_EQ(buffer[2 + line.read.size()], 0x0D);
        EXPECT_EQ(buffer[3 + line.read.size()], 0xEE) << "nothing written after the carriage return";
        // Only the first two columns are compared. A blank in the second column shows that a
        // backspace left nothing there. Ctrl-D (2004h) is stored as 04h but echoed as ^D.
        EXPECT_EQ(row_text(0, 0, 2), line.echoed.substr(0, 2));
        EXPECT_EQ(cursor_word() & 0xFF, 0) << "Enter echoes a carriage return";
    }
}

// ---- ANSI.SYS ---------------------------------------------------------------------

struct Sequence {
    const char *name;
    std::string before; // written first
    std::string text;
    int row, col;       // the cursor after it
    std::function<void()> check;
};

void PrintTo(const Sequence &s, std::ostream *out)
{
    *out << s.name;
}

class AnsiSys : public testing::TestWithParam<Sequence> {
protected:
    void SetUp() override { pc::test::reset(); }
};

TEST_P(AnsiSys, ActsAsTheDriverDoes)
{
    const Sequence &s = GetParam();
    // A screen that conio coloured: blanks in yellow on blue.
    pc::test::fill_screen(0x1E20);
    // `before` sets up the state. The cursor is checked only after `text`, counting from 0, while
    // the sequences count from 1.
    pc::console_write(pc::machine(), s.before);
    pc::console_write(pc::machine(), s.text);
    EXPECT_EQ(pc::test::cursor().row, s.row);
    EXPECT_EQ(pc::test::cursor().col, s.col);
    if (s.check)
        s.check();
}

// ANSI colours count red 1, green 2 and blue 4, the reverse of the PC's bits. So 31;42 gives 24h,
// and 33 with bold gives foreground 14. Rendition 5 sets bit 7, 7 gives 70h, and 8 makes the
// foreground equal the background, so 32;41 gives 44h.
const Sequence sequences[] = {
    {"CursorPositionCountsFromOne", "", "\x1b[5;10H", 4, 9, {}},
    {"CursorPositionWithF", "", "\x1b[3;4f", 2, 3, {}},
    {"CursorPositionEmptyIsHome", "\x1b[5;5H", "\x1b[H", 0, 0, {}},
    {"CursorPositionRowOnly", "", "\x1b[7H", 6, 0, {}},
    {"CursorPositionBeyondTheScreenStopsAtItsEdge", "", "\x1b[99;99H", 24, 79, {}},
    {"CursorUp", "\x1b[10;10H", "\x1b[3A", 6, 9, {}},
    {"CursorUpOneByDefault", "\x1b[10;10H", "\x1b[A", 8, 9, {}},
    {"CursorUpStopsAtTheTop", "\x1b[2;10H", "\x1b[9A", 0, 9, {}},
    {"CursorDownStopsAtTheBottom", "", "\x1b[99B", 24, 0, {}},
    {"CursorForward", "", "\x1b[12C", 0, 12, {}},
    {"CursorBackStopsAtTheLeft", "\x1b[1;5H", "\x1b[9D", 0, 0, {}},
    {"SaveAndRestore", "\x1b[4;6H\x1b[s\x1b[20;20H", "\x1b[u", 3, 5, {}},
    {"EraseDisplayClearsInTheAttributeAndHomes", "\x1b[44mxyz\x1b[10;10H", "\x1b[2J", 0, 0,
     [] {
         // The erase fills with the driver's attribute from 44m, grey on blue (17h), not with the
         // cell's 1Eh.
         EXPECT_EQ(pc::test::cell(0, 0), 0x1720);
         EXPECT_EQ(pc::test::cell(24, 79), 0x1720);
     }},
    {"EraseLineFromTheCursor", "abcdef\x1b[1;3H", "\x1b[K", 0, 2,
     [] {
         EXPECT_EQ(row_text(0, 0, 4), "ab  ");
     }},
    {"BrightYellowOnBlue", "", "\x1b[1;33;44mX", 0, 1, [] { EXPECT_EQ(pc::test::cell(0, 0), 0x1E58); }},
    {"ColoursCountRedGreenBlueAsAnsiDoes", "", "\x1b[31;42mX", 0, 1, [] { EXPECT_EQ(pc::test::cell(0, 0), 0x2458); }},
    {"Reverse", "", "\x1b[7mX", 0, 1, [] { EXPECT_EQ(pc::test::cell(0, 0), 0x7058); }},
    {"Blink", "", "\x1b[5;36mX", 0, 1, [] { EXPECT_EQ(pc::test::cell(0, 0), 0x8358); }},
    {"Hidden", "", "\x1b[8;32;41mX", 0, 1, [] { EXPECT_EQ(pc::test::cell(0, 0), 0x4458); }},
    {"ResetToNormal", "\x1b[1;31;44m", "\x1b[0mX", 0, 1, [] { EXPECT_EQ(pc::test::cell(0, 0), 0x0758); }},
    {"EmptyRenditionIsReset", "\x1b[1;31;44m", "\x1b[mX", 0, 1, [] { EXPECT_EQ(pc::test::cell(0, 0), 0x0758); }},
    {"TextWrapsAtTheRightEdge", "\x1b[1;80H", "XY", 1, 1, [] { EXPECT_EQ(pc::test::cell(1, 0) & 0xFF, 'Y'); }},
    {"WrapOffStaysInTheLastColumn", "\x1b[=7l\x1b[1;80H", "XY", 0, 79,
     [] { EXPECT_EQ(pc::test::cell(0, 79) & 0xFF, 'Y'); }},
    {"WrapOnAgain", "\x1b[=7l\x1b[?7h\x1b[1;80H", "XY", 1, 1, {}},
    {"LineFeedOnTheLastLineScrollsInTheDriversAttribute", "top\x1b[25;1H\x1b[46m", "\n", 24, 0,
     [] {
         // The new line takes the cyan background from 46m with the default grey foreground, 37h.
         EXPECT_EQ(pc::test::cell(24, 0), 0x3720);
         EXPECT_EQ(row_text(0, 0, 3), "   ") << "the top line scrolled off";
     }},
    {"CarriageReturnAndLineFeed", "abc", "\r\n", 1, 0, {}},
    {"BeforeAnyColoursTextKeepsTheCellsAttribute", "", "X", 0, 1,
     [] { EXPECT_EQ(pc::test::cell(0, 0), 0x1E58); }},
    {"BeforeAnyColoursALineFeedScrollsInTheCursorCellsAttribute", "\x1b[25;1H", "\n", 24, 0,
     [] { EXPECT_EQ(pc::test::cell(24, 79), 0x1E20); }},
    {"ColoursSetWriteOverTheCellsAttribute", "\x1b[0m", "X", 0, 1,
     [] { EXPECT_EQ(pc::test::cell(0, 0), 0x0758); }},
    {"BeforeAnyColoursErasingBlanksInGrey", "", "\x1b[2J", 0, 0,
     [] { EXPECT_EQ(pc::test::cell(0, 0), 0x0720); }},
    {"SetMode3ClearsTheScreen", "abc", "\x1b[=3h", 0, 0,
     [] { EXPECT_EQ(pc::test::cell(0, 0), 0x0720); }},
    {"AnUnknownSequenceIsDroppedWhole", "", "\x1b[6nX", 0, 1, [] { EXPECT_EQ(pc::test::cell(0, 0) & 0xFF, 'X'); }},
    {"ALoneEscapeShowsAsItsGlyph", "", "\x1bX", 0, 2,
     [] {
         // An escape followed by X is written as character 1Bh with X after it, leaving the cursor
         // at column 2.
         EXPECT_EQ(pc::test::cell(0, 0) & 0xFF, 0x1B);
         EXPECT_EQ(pc::test::cell(0, 1) & 0xFF, 'X');
     }},
    {"TabToTheNextEighthColumn", "ab", "\tc", 0, 9, {}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, AnsiSys, testing::ValuesIn(sequences),
                         [](const testing::TestParamInfo<Sequence> &info) { return std::string(info.param.name); });

TEST(AnsiSysMonochrome, UnderlineIsForegroundOne)
{
    // In monochrome, underline (4m) gives attribute 01h, the adapter's underline attribute from
    // the table above.
    pc::test::reset({.video_mode = 7});
    pc::console_write(pc::machine(), "\x1b[4mX");
    EXPECT_EQ(pc::test::cell(0, 0), 0x0158);
}

// ---- KS_PC_TRACE ------------------------------------------------------------------

// What the machine writes to standard error (descriptor 2) while f runs.
std::string standard_error_of(const std::function<void()> &f)
{
    // Descriptor 2 is saved with dup and pointed at a file in a temporary directory with dup2. The
    // file's own descriptor is then closed, since descriptor 2 now holds the file. After f runs,
    // descriptor 2 is restored before the file is read, so later output goes back to the real
    // standard error.
    kstest::TempDir dir;
    std::string path = dir / "err";
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int saved = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    close(file);
    f();
    dup2(saved, STDERR_FILENO);
    close(saved);
    return kstest::read_file(path);
}

void call(int number, uint16_t ax)
{
    // Only AX is set. The other registers are zero.
    REGS r{};
    r.x.ax = ax;
    int86(number, &r, &r);
}

TEST(Trace, NamesEachUnknownFunctionOnce)
{
    pc::test::reset({.trace = true});
    // The two 4F00h calls give one line. 1007h is named with both bytes as 10h/07h, interrupt 13h
    // by its number alone, and the known 0Eh not at all. Each line starts with the program's short
    // name as glibc gives it.
    std::string err = standard_error_of([] {
        call(0x10, 0x4F00);
        call(0x10, 0x4F00);
        call(0x10, 0x1007);
        call(0x21, 0x5A00);
        call(0x13, 0x0200);
        call(0x10, 0x0E41); // known: named nowhere
    });
    std::string program = program_invocation_short_name;
    EXPECT_EQ(err, program + ": KS_PC_TRACE: int 10h function 4Fh is not emulated\n" + program +
                       ": KS_PC_TRACE: int 10h function 10h/07h is not emulated\n" + program +
                       ": KS_PC_TRACE: int 21h function 5Ah is not emulated\n" + program +
                       ": KS_PC_TRACE: int 13h is not emulated\n");
}

TEST(Trace, IsQuietUnlessAsked)
{
    // Without trace in the reset settings, even an unknown function writes nothing.
    pc::test::reset();
    EXPECT_EQ(standard_error_of([] { call(0x10, 0x4E00); }), "");
}

} // namespace
