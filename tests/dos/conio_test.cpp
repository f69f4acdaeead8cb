// conio.h against what the PC's C compilers' libraries do: output at the
// BIOS cursor inside the text window, in the text attribute, wrapping and
// scrolling the window; the screen's cells to and from memory; keyboard
// input with and without echo.
#include "conio/text_window.h"
#include "testing.h"

#include <conio.h>
#include <dos.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each test starts from a reset machine and a forgotten text window, so conio takes its window and
// normal attribute afresh on its first call, as NormalAttributeIsTheCursorCellsWhenConioBegins
// relies on.
class Conio : public testing::Test {
protected:
    void SetUp() override
    {
        pc::test::reset();
        ksdos::forget_text_window();
        // _wscroll is a global that outlives a test; WithoutWscrollTheLastLineIsWrittenOver sets
        // it to 0, so every test puts it back to 1.
        _wscroll = 1;
    }
};

// Reads `count` cells of one screen row from column `from` and keeps each cell's low byte, the
// character, without its attribute. Row and column count from 0, while conio counts from 1:
// window(11, 6, ...) begins at row 5, column 10 here.
std::string row_text(int row, int from, int count)
{
    std::string text;
    for (int col = from; col < from + count; col++)
        text += static_cast<char>(pc::test::cell(row, col) & 0xFF);
    return text;
}

// The screen filled with a character in attribute 07h, row by row 'A' + row.
void fill_screen()
{
    // Row 0 holds 'A', row 5 'F', row 6 'G', row 8 'I' and row 9 'J', so a moved or cleared line
    // shows by its letter; the attribute is the high byte, the character the low.
    for (int r = 0; r < 25; r++)
        for (int c = 0; c < 80; c++)
            pc::test::set_cell(r, c, static_cast<uint16_t>(0x0700 | ('A' + r)));
}

// gotoxy(3, 2) is screen row 1, column 2; the cell 0x1E78 is attribute 1Eh over 'x' (78h), and the
// cursor moves on one column.
TEST_F(Conio, PutchWritesInTheTextAttributeAtTheCursor)
{
    textattr(0x1E);
    gotoxy(3, 2);
    EXPECT_EQ(putch('x'), 'x');
    EXPECT_EQ(pc::test::cell(1, 2), 0x1E78);
    EXPECT_EQ(wherex(), 4);
    EXPECT_EQ(wherey(), 2);
}

TEST_F(Conio, ControlCharactersActAsTheConsoleDoes)
{
    struct Case {
        const char *what;
        const char *text;
        int x, y;          // where the cursor ends, in the window
        std::string row_2; // the window's second line afterwards
    } cases[] = {
        {"line feed only: the column stays", "ab\ncd", 5, 2, "  cd  "},
        {"carriage return to the window's left edge", "abc\rX", 2, 1, "      "},
        {"backspace moves back without rubbing out", "ab\b\bX", 2, 1, "      "},
        {"backspace stops at the window's left edge", "\b\bX", 2, 1, "      "},
        {"bell writes nothing", "a\ab", 3, 1, "      "},
        {"wrap at the window's right edge", "abcdefghij", 5, 2, "ghij  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh screen and window, since SetUp runs once for the whole loop.
        pc::test::reset();
        ksdos::forget_text_window();
        window(11, 6, 16, 9); // 6 wide, 4 high
        cputs(c.text);
        EXPECT_EQ(wherex(), c.x);
        EXPECT_EQ(wherey(), c.y);
        EXPECT_EQ(row_text(6, 10, 6), c.row_2);
        // Columns 9 and 16 of the window's first row border it on the left and right; output must
        // never reach them.
        EXPECT_EQ(row_text(5, 9, 1), " ") << "nothing left of the window";
        EXPECT_EQ(row_text(5, 16, 1), " ") << "nothing right of it";
    }
}

// "\r" and "\b" only move the cursor, so the next character overwrites 'a' and then 'X' in place.
TEST_F(Conio, CarriageReturnAndBackspaceLeaveTheCharactersInPlace)
{
    window(11, 6, 16, 9);
    cputs("abc\rX");
    EXPECT_EQ(row_text(5, 10, 3), "Xbc");
    cputs("\bY");
    EXPECT_EQ(row_text(5, 10, 3), "Ybc");
}

TEST_F(Conio, TheBottomOfTheWindowScrollsTheWindowOnly)
{
    fill_screen();
    window(11, 6, 16, 9);
    textattr(0x2F);
    gotoxy(1, 4);
    cputs("last\r\nnew");
    EXPECT_EQ(row_text(7, 10, 6), "lastII") << "moved up a line";
    EXPECT_EQ(row_text(8, 10, 6), "new   ");
    EXPECT_EQ(pc::test::cell(8, 15), 0x2F20) << "the new line blank in the text attribute";
    EXPECT_EQ(row_text(8, 9, 1), "I") << "left of the window untouched";
    EXPECT_EQ(row_text(9, 10, 1), "J") << "below it untouched";
    EXPECT_EQ(row_text(4, 10, 1), "E") << "above it untouched";
    EXPECT_EQ(wherey(), 4);
}

// With _wscroll at 0, the line feed on the window's last line does not scroll, so "two" overwrites
// "one" on row 1 and row 0 stays blank.
TEST_F(Conio, WithoutWscrollTheLastLineIsWrittenOver)
{
    window(1, 1, 80, 2);
    gotoxy(1, 2);
    _wscroll = 0;
    cputs("one\r\ntwo");
    EXPECT_EQ(row_text(1, 0, 3), "two");
    EXPECT_EQ(row_text(0, 0, 3), "   ");
}

TEST_F(Conio, GotoxyCountsInTheWindowAndIgnoresPlacesOutsideIt)
{
    window(11, 6, 30, 10);
    gotoxy(5, 3);
    EXPECT_EQ(pc::test::cursor().row, 7);
    EXPECT_EQ(pc::test::cursor().col, 14);
    for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {21, 1}, {1, 6}}) {
        gotoxy(x, y);
        EXPECT_EQ(wherex(), 5) << x << "," << y;
        EXPECT_EQ(wherey(), 3);
    }
}

// The four windows have a left of 0, a right of 81, a bottom of 26, and a left past the right;
// each is refused, so the earlier window(5, 5, 10, 10) still holds.
TEST_F(Conio, WindowOffTheScreenOrWithCrossedCornersIsIgnored)
{
    window(5, 5, 10, 10);
    for (auto [l, t, r, b] : {std::array{0, 1, 10, 10}, {1, 1, 81, 10}, {1, 1, 10, 26}, {10, 1, 5, 10}}) {
        window(l, t, r, b);
        text_info info;
        gettextinfo(&info);
        EXPECT_EQ(info.winleft, 5);
        EXPECT_EQ(info.winbottom, 10);
    }
}

TEST_F(Conio, ClearingCallsKeepToTheWindow)
{
    fill_screen();
    window(11, 6, 16, 9);
    textattr(0x4F);
    gotoxy(3, 2);
    clreol();
    EXPECT_EQ(row_text(6, 9, 8), "GGG    G");
    EXPECT_EQ(pc::test::cell(6, 12), 0x4F20);
    EXPECT_EQ(wherex(), 3) << "the cursor stays";

    gotoxy(1, 1);
    delline();
    EXPECT_EQ(row_text(5, 10, 3), "GG ") << "the lines below move up";
    EXPECT_EQ(row_text(8, 10, 1), " ") << "a blank line comes in at the window's bottom";
    EXPECT_EQ(row_text(9, 10, 1), "J");

    insline();
    EXPECT_EQ(row_text(5, 10, 1), " ");
    EXPECT_EQ(row_text(6, 10, 3), "GG ");

    clrscr();
    EXPECT_EQ(row_text(5, 9, 8), "F      F");
    EXPECT_EQ(row_text(8, 10, 6), "      ");
    EXPECT_EQ(pc::test::cell(8, 15), 0x4F20);
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
}

// The attribute byte holds the foreground in bits 0 to 3, the background in bits 4 to 6 and blink
// in bit 7. textcolor(YELLOW) on 97h keeps the background bits (10h) and replaces the rest: 10h |
// 0Eh = 1Eh. textbackground(LIGHTRED) uses only 12 & 7 = 4, giving 40h | 87h = C7h. highvideo and
// lowvideo set and clear bit 3.
TEST_F(Conio, TheAttributeCallsChangeTheirPartOfIt)
{
    struct Case {
        const char *what;
        int before;
        // Each case passes a lambda without captures, which converts to this plain function
        // pointer.
        void (*change)();
        int attribute;
    } cases[] = {
        {"textcolor keeps the background", 0x97, [] { textcolor(YELLOW); }, 0x1E},
        {"textcolor with BLINK", 0x17, [] { textcolor(RED + BLINK); }, 0x94},
        {"textbackground keeps the foreground and blink", 0x97, [] { textbackground(GREEN); }, 0xA7},
        {"textbackground takes colours 0 to 7", 0x97, [] { textbackground(LIGHTRED); }, 0xC7},
        {"highvideo", 0x97, [] { highvideo(); }, 0x9F},
        {"lowvideo", 0x9F, [] { lowvideo(); }, 0x97},
        {"normvideo: the attribute where conio began", 0x9F, [] { normvideo(); }, 0x07},
        {"textattr", 0x9F, [] { textattr(0x5A); }, 0x5A},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        textattr(c.before);
        c.change();
        text_info info;
        gettextinfo(&info);
        EXPECT_EQ(info.attribute, c.attribute);
    }
}

// The cell is written before any conio call, so conio's first use reads the attribute 31h from the
// cell under the cursor, at the top left after the reset, and makes it both the normal and the
// current attribute.
TEST_F(Conio, NormalAttributeIsTheCursorCellsWhenConioBegins)
{
    pc::test::set_cell(0, 0, 0x3120);
    text_info info;
    gettextinfo(&info);
    EXPECT_EQ(info.normattr, 0x31);
    EXPECT_EQ(info.attribute, 0x31);
}

// The window comes back in screen coordinates counted from 1, while curx and cury are counted
// within the window.
TEST_F(Conio, GettextinfoGivesTheWindowModeScreenAndCursor)
{
    window(3, 4, 50, 20);
    gotoxy(7, 2);
    text_info info;
    gettextinfo(&info);
    EXPECT_EQ(info.winleft, 3);
    EXPECT_EQ(info.wintop, 4);
    EXPECT_EQ(info.winright, 50);
    EXPECT_EQ(info.winbottom, 20);
    EXPECT_EQ(info.currmode, C80);
    EXPECT_EQ(info.screenwidth, 80);
    EXPECT_EQ(info.screenheight, 25);
    EXPECT_EQ(info.curx, 7);
    EXPECT_EQ(info.cury, 2);
}

// MONO selects BIOS mode 7, puts the window back to the full screen and the attribute to
// LIGHTGRAY, and clears the screen, as cell 0x0720 over the filled screen shows. LASTMODE returns
// to the mode before it, C80, which is mode 3.
TEST_F(Conio, TextmodeSetsTheModeAndResetsWindowAndAttribute)
{
    fill_screen();
    window(3, 4, 50, 20);
    textattr(0x1E);
    textmode(MONO);
    text_info info;
    gettextinfo(&info);
    EXPECT_EQ(info.currmode, MONO);
    EXPECT_EQ(pc::test::video_mode(), 7);
    EXPECT_EQ(info.winleft, 1);
    EXPECT_EQ(info.winbottom, 25);
    EXPECT_EQ(info.attribute, LIGHTGRAY);
    EXPECT_EQ(pc::test::cell(0, 0), 0x0720);

    textmode(LASTMODE);
    gettextinfo(&info);
    EXPECT_EQ(info.currmode, C80);
    EXPECT_EQ(pc::test::video_mode(), 3);

    textmode(C40);
    EXPECT_EQ(pc::test::video_mode(), 3) << "40 columns shown as 80";
    textmode(C4350);
    EXPECT_EQ(pc::test::video_mode(), 3);
    textmode(BW80);
    EXPECT_EQ(pc::test::video_mode(), 2);
}

// Start and end are the BIOS cursor's scan lines; setting bit 5 of the start (20h) hides the
// cursor.
TEST_F(Conio, SetcursortypeSetsTheBiosShape)
{
    struct Case {
        int type;
        int start, end;
    } cases[] = {{_NOCURSOR, 0x20, 0x00}, {_SOLIDCURSOR, 0, 7}, {_NORMALCURSOR, 6, 7}};
    for (const Case &c : cases) {
        _setcursortype(c.type);
        EXPECT_EQ(pc::test::cursor().start, c.start) << c.type;
        EXPECT_EQ(pc::test::cursor().end, c.end) << c.type;
    }
}

// cprintf gives the count of characters written, 5 for "42-ok". cputs gives the last character it
// wrote, and 0 when it writes none.
TEST_F(Conio, CprintfAndCputsGiveWhatTheCompilersGave)
{
    EXPECT_EQ(cprintf("%d-%s", 42, "ok"), 5);
    EXPECT_EQ(row_text(0, 0, 5), "42-ok");
    EXPECT_EQ(cputs("xyz"), 'z');
    EXPECT_EQ(cputs(""), 0);
}

// Columns 4 to 6 and rows 3 to 4 make 3 × 2 cells of 2 bytes each, the character and then the
// attribute: 12 bytes. Cell (2, 3) from 0 is (4, 3) from 1, so bytes 0 and 1 are 'X' and 1Eh. Byte
// 6 begins the second row, after 3 cells of the first. The last three calls are refused for a left
// of 0, a right of 81, and crossed corners.
TEST_F(Conio, GettextAndPuttextCopyCellsRowByRow)
{
    fill_screen();
    pc::test::set_cell(2, 3, 0x1E58);
    std::vector<unsigned char> cells(2 * 3 * 2, 0);
    ASSERT_EQ(gettext(4, 3, 6, 4, cells.data()), 1);
    EXPECT_EQ(cells[0], 'X');
    EXPECT_EQ(cells[1], 0x1E);
    EXPECT_EQ(cells[2], 'C');
    EXPECT_EQ(cells[6], 'D') << "the second row follows the first";

    ASSERT_EQ(puttext(71, 24, 73, 25, cells.data()), 1);
    EXPECT_EQ(pc::test::cell(23, 70), 0x1E58);
    EXPECT_EQ(row_text(24, 70, 3), "DDD");

    EXPECT_EQ(gettext(0, 1, 3, 1, cells.data()), 0);
    EXPECT_EQ(puttext(79, 1, 81, 1, cells.data()), 0);
    EXPECT_EQ(puttext(5, 5, 4, 5, cells.data()), 0) << "crossed corners";
}

// Row 0 reads "0123456789". Copying columns 1 to 6 right to column 3 has to proceed from the right
// end, or "0101..." would repeat; copying columns 3 to 8 left to column 1 proceeds from the left
// and leaves "45" behind in columns 7 and 8.
TEST_F(Conio, MovetextCopiesOverlappingRectangles)
{
    for (int c = 0; c < 10; c++)
        pc::test::set_cell(0, c, static_cast<uint16_t>(0x0700 | ('0' + c)));
    ASSERT_EQ(movetext(1, 1, 6, 1, 3, 1), 1);
    EXPECT_EQ(row_text(0, 0, 10), "01012345" "89");
    ASSERT_EQ(movetext(3, 1, 8, 1, 1, 1), 1);
    EXPECT_EQ(row_text(0, 0, 10), "01234545" "89");
    EXPECT_EQ(movetext(1, 1, 6, 1, 76, 1), 0) << "the destination leaves the screen";
}

// An extended key comes back in two calls: 0 first, then its scan code, 48h for Up.
TEST_F(Conio, GetchGivesExtendedKeysAsZeroThenTheScanCode)
{
    pc::test::push_script("Up a");
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 0x48);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(wherex(), 1) << "no echo";
}

TEST_F(Conio, GetcheEchoes)
{
    pc::test::push_script("q");
    EXPECT_EQ(getche(), 'q');
    EXPECT_EQ(row_text(0, 0, 1), "q");
    EXPECT_EQ(wherex(), 2);
}

// A program that polls for a key with nothing waiting is idle: headless,
// it ends when its input is used up, however it polls.
TEST_F(Conio, PollingWithNothingWaitingEndsWhenTheInputIsUsedUp)
{
    // There are three ways to poll, each as a function that is true when a key waits.
    struct Case {
        const char *what;
        bool (*key_waits)();
    } cases[] = {
        {"kbhit", [] { return kbhit() != 0; }},
        {"DOS's input status, 21h/0Bh",
         [] {
             // With AH = 0Bh, INT 21h returns a nonzero AL when a character waits.
             REGS r{};
             r.h.ah = 0x0B;
             int86(0x21, &r, &r);
             return r.h.al != 0;
         }},
        {"DOS's direct input, 21h/06h",
         [] {
             // With AH = 06h and DL = FFh, INT 21h reads a character if there is one; a set zero
             // flag (bit 40h of the flags) means none was waiting.
             REGS r{};
             r.h.ah = 0x06;
             r.h.dl = 0xFF;
             int86(0x21, &r, &r);
             return (r.x.flags & 0x40) == 0;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pc::test::reset();
        ksdos::forget_text_window();
        // The one scripted key is read first, so the polling then finds nothing, and only the
        // InputExhausted exception can end the loop.
        pc::test::push_script("a");
        EXPECT_EQ(getch(), 'a');
        EXPECT_THROW(
            {
                while (!c.key_waits())
                    ;
            },
            pc::test::InputExhausted);
    }
}

// Only one character can be given back: a second ungetch fails with EOF. kbhit counts the
// given-back character as waiting.
TEST_F(Conio, UngetchGivesOneCharacterBack)
{
    EXPECT_EQ(ungetch('z'), 'z');
    EXPECT_EQ(ungetch('y'), EOF) << "one at a time";
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'z');
}

// cgets: str[0] the most it takes with the Enter, str[1] the count read,
// the characters from str[2] on and a zero byte.
TEST_F(Conio, CgetsLaysTheBufferOutAsTheCompilersDid)
{
    // With most at 4, three characters fit and the last place is kept for the Enter, so "abcdef"
    // gives "abc".
    struct Case {
        const char *what;
        const char *keys;
        unsigned char most;
        std::string read;
    } cases[] = {
        {"a line", "text:abc Enter", 10, "abc"},
        {"backspace takes one back", "text:abc Backspace text:d Enter", 10, "abd"},
        {"no more than str[0] - 1", "text:abcdef Enter", 4, "abc"},
        {"extended keys are passed over", "Left text:a Enter", 10, "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pc::test::reset();
        ksdos::forget_text_window();
        pc::test::push_script(c.keys);
        // The '#' fill shows that cgets writes the zero byte after the characters, since
        // std::string(text) stops there.
        char buffer[16];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        buffer[0] = static_cast<char>(c.most);
        char *text = cgets(buffer);
        EXPECT_EQ(text, buffer + 2);
        EXPECT_EQ(static_cast<unsigned char>(buffer[0]), c.most);
        EXPECT_EQ(static_cast<size_t>(buffer[1]), c.read.size());
        EXPECT_EQ(std::string(text), c.read);
        // The echo shows the characters read followed by one blank cell, so a character rubbed out
        // by Backspace leaves nothing on the screen.
        EXPECT_EQ(row_text(0, 0, static_cast<int>(c.read.size()) + 1), c.read + " ") << "echoed";
        EXPECT_EQ(wherex(), 1) << "Enter goes back to the left edge";
    }
}

TEST_F(Conio, CscanfReadsFieldsWithEcho)
{
    pc::test::push_script("text:12 Space text:ab Enter");
    int n = 0;
    char word[8] = "";
    // The Enter that ends "ab" is given back rather than used, so the next getch reads '\r'.
    EXPECT_EQ(cscanf("%d %7s", &n, word), 2);
    EXPECT_EQ(n, 12);
    EXPECT_STREQ(word, "ab");
    EXPECT_EQ(row_text(0, 0, 5), "12 ab");
    EXPECT_EQ(getch(), '\r');
}

TEST_F(Conio, CscanfGivesBackTheCharacterThatEndsTheLastField)
{
    pc::test::push_script("text:42 Enter");
    int n = 0;
    EXPECT_EQ(cscanf("%d", &n), 1);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(row_text(0, 0, 2), "42");
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), '\r');
}

// The ten-character prompt is followed by blank cells, because the typed characters are not
// echoed; only the first eight of "secretpassword" are kept.
TEST_F(Conio, GetpassReadsEightCharactersWithoutEcho)
{
    pc::test::push_script("text:secretpassword Enter");
    char *password = getpass("Password: ");
    EXPECT_STREQ(password, "secretpa");
    EXPECT_EQ(row_text(0, 0, 12), "Password:   ");
    EXPECT_EQ(wherey(), 2) << "Enter moves to the next line";
    EXPECT_EQ(wherex(), 1);
}

TEST_F(Conio, GetpassBackspaceTakesOneBack)
{
    pc::test::push_script("text:ab Backspace text:c Enter");
    EXPECT_STREQ(getpass(""), "ac");
}

} // namespace
