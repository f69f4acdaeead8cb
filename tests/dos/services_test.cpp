// The BIOS and DOS services a DOS-era program calls, as dos.h and bios.h
// reach them: registers and flags in, registers, flags and memory out, as
// the PC gives them.
#include "registers.h"
#include "machine_helpers.h"

#include <bios.h>
#include <conio.h>
#include <dos.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string>

namespace {

// The carry and zero bits of the FLAGS word, bits 0 and 6, as the services return them in
// r.x.flags.
constexpr uint16_t carry = 0x0001, zero = 0x0040;

// 2026-12-13 (a Sunday) at 12:00:00: tick 786,520 of the day.
const char *const noon = "2026-12-13 12:00:00";
// At 1193180/65536 ticks a second, 43200 seconds since midnight come to 786520.02, so the whole
// tick is 786520.
constexpr uint32_t noon_ticks = 786520;

// The BIOS data area's shift flags.
constexpr uint32_t shift_flags = 0x417, shift_flags_2 = 0x418, keyboard_status_3 = 0x496;

// Resets the emulated machine with its clock at start; trace turns on the naming of unemulated
// services on stderr that the Trace tests read.
void machine_at(const char *start, bool trace = false)
{
    dostest::MachineOptions options;
    options.start_time = start;
    options.trace = trace;
    dostest::reset_machine(options);
}

using kstest::call;

// ---- Keyboard, interrupt 16h ---------------------------------------------------

struct KeyboardCase {
    const char *name;
    const char *script; // input before the call
    // The function number, shifted into AH with AL zero when the call is made.
    uint8_t ah;
    uint16_t ax;        // what comes back
    bool zero_flag;
};

const KeyboardCase keyboard_cases[] = {
    {"ReadGivesScanAndCharacter", "a", 0x00, 0x1E61, false},
    {"ReadGivesF12", "F12", 0x00, 0x8600, false},
    {"EnhancedReadIsTheSame", "Up", 0x10, 0x4800, false},
    {"WaitingKeyClearsTheZeroFlag", "b", 0x01, 0x3062, false},
    {"NoKeySetsTheZeroFlagAndLeavesAx", "", 0x01, 0x0100, true},
    {"EnhancedWaitingKey", "Esc", 0x11, 0x011B, false},
    {"EnhancedNoKey", "", 0x11, 0x1100, true},
    {"CtrlLetterIsItsControlCharacter", "Ctrl-C", 0x00, 0x2E03, false},
};

class Keyboard : public testing::TestWithParam<KeyboardCase> {};

TEST_P(Keyboard, ServiceAnswersAsTheBios)
{
    const KeyboardCase &c = GetParam();
    machine_at(noon);
    if (*c.script)
        dostest::push_script(c.script);
    // For function 01h with no key, AX goes in as 0x0100 and must come back as it went, which is
    // what the NoKey case expects.
    REGS r = call(0x16, static_cast<uint16_t>(c.ah << 8));
    EXPECT_EQ(r.x.ax, c.ax);
    EXPECT_EQ((r.x.flags & zero) != 0, c.zero_flag);
    EXPECT_EQ(r.x.flags & carry, 0);
}

INSTANTIATE_TEST_SUITE_P(Bios, Keyboard, testing::ValuesIn(keyboard_cases),
                         [](const testing::TestParamInfo<KeyboardCase> &info) { return info.param.name; });

// Function 01h only looks at the waiting key, so the read after it still gets the same one.
TEST(KeyboardState, AWaitingKeyStaysForTheRead)
{
    machine_at(noon);
    dostest::push_script("x");
    EXPECT_EQ(bioskey(1), 0x2D78);
    EXPECT_EQ(_bios_keybrd(_KEYBRD_READY), 0x2D78u);
    EXPECT_EQ(bioskey(0), 0x2D78);
    dostest::push_script("Down");
    EXPECT_EQ(_bios_keybrd(_NKEYBRD_READY), 0x5000u);
    EXPECT_EQ(_bios_keybrd(_NKEYBRD_READ), 0x5000u);
}

TEST(KeyboardState, ShiftFlagsComeFromTheBiosDataArea)
{
    machine_at(noon);
    // The bytes are written straight into the data area, so the service must read them from there
    // on every call.
    dostest::set_memory_byte(shift_flags, 0x23);       // right Shift, Alt, Num Lock
    dostest::set_memory_byte(shift_flags_2, 0x01);     // left Ctrl
    dostest::set_memory_byte(keyboard_status_3, 0x08); // right Alt
    REGS r = call(0x16, 0x0200);
    EXPECT_EQ(r.h.al, 0x23);
    EXPECT_EQ(r.h.ah, 0x02) << "function 02h leaves AH";
    r = call(0x16, 0x1200);
    EXPECT_EQ(r.h.al, 0x23);
    // Function 12h builds AH from the other two bytes: left Ctrl 0x01 and right Alt 0x08 give
    // 0x09.
    EXPECT_EQ(r.h.ah, 0x09);
    EXPECT_EQ(bioskey(2), 0x23);
    EXPECT_EQ(_bios_keybrd(_NKEYBRD_SHIFTSTATUS), 0x0923u) << "AX, as function 12h leaves it";
}

// ---- Timer, interrupt 1Ah, and the tick count at 0040:006Ch ---------------------

TEST(Timer, TickCountIsTheTimeSinceMidnight)
{
    machine_at(noon);
    REGS r = call(0x1A, 0x0000);
    // The count comes back split across two registers, high word in CX and low word in DX.
    EXPECT_EQ(uint32_t{r.x.cx} << 16 | r.x.dx, noon_ticks);
    EXPECT_EQ(r.h.al, 0) << "midnight has not passed";
    // The call before read noon_ticks and moved the count on by one; peek does not move it, since
    // biostime then finds the same noon_ticks + 1, and each read after it adds one more, up to +
    // 3.
    EXPECT_EQ(peek(0x40, 0x6C) | uint32_t{peek(0x40, 0x6E)} << 16, noon_ticks + 1)
        << "headless, a read that finds the count moves it on a tick";
    EXPECT_EQ(biostime(0, 0), static_cast<long>(noon_ticks + 1));
    long ticks = 0;
    _bios_timeofday(_TIME_GETCLOCK, &ticks);
    EXPECT_EQ(ticks, static_cast<long>(noon_ticks + 2));
    EXPECT_EQ(dostest::tick_count(), noon_ticks + 3);
}

TEST(Timer, SetTickCountMovesTheClock)
{
    machine_at(noon);
    call(0x1A, 0x0100, 0, 0x0001, 0x0000); // 65,536 ticks: 00:59:59.59
    REGS r = call(0x1A, 0x0000);
    // CX 0x0001 with DX 0 set the count to 0x00010000.
    EXPECT_EQ(uint32_t{r.x.cx} << 16 | r.x.dx, 0x10000u);
    struct time t;
    gettime(&t);
    EXPECT_EQ(t.ti_hour, 0);
    EXPECT_EQ(t.ti_min, 59);
    EXPECT_EQ(t.ti_sec, 59);
    // biostime with 1 sets the count from its second argument, here 0.
    biostime(1, 0);
    EXPECT_EQ(biostime(0, 0), 0) << "midnight";
}

TEST(Timer, MidnightFlagIsSetOnceAndClearedByTheRead)
{
    machine_at("2026-12-13 23:59:59");
    // Two seconds from 23:59:59 cross midnight, leaving about one second, some 18 ticks, into the
    // new day.
    delay(2000);
    REGS r = call(0x1A, 0x0000);
    EXPECT_EQ(r.h.al, 1);
    EXPECT_LT(uint32_t{r.x.cx} << 16 | r.x.dx, 40u);
    // The flag was handed to the first read only, so a second read finds it clear.
    EXPECT_EQ(call(0x1A, 0x0000).h.al, 0);
    struct date d;
    getdate(&d);
    EXPECT_EQ(d.da_day, 14);
}

TEST(Timer, RealTimeClockGivesBcd)
{
    machine_at("1999-07-04 09:41:27");
    // Each register holds two decimal digits, one per nibble: 09:41:27 comes back as 0x09, 0x41
    // and 0x27.
    REGS r = call(0x1A, 0x0200);
    EXPECT_EQ(r.h.ch, 0x09);
    EXPECT_EQ(r.h.cl, 0x41);
    EXPECT_EQ(r.h.dh, 0x27);
    EXPECT_EQ(r.x.flags & carry, 0);
    // Function 04h gives the date in the same form: CH the century 0x19, CL the year 0x99, DH
    // month 0x07, DL day 0x04.
    r = call(0x1A, 0x0400);
    EXPECT_EQ(r.h.ch, 0x19);
    EXPECT_EQ(r.h.cl, 0x99);
    EXPECT_EQ(r.h.dh, 0x07);
    EXPECT_EQ(r.h.dl, 0x04);
}

TEST(Timer, HeadlessTimeMovesByDelaysAndInput)
{
    machine_at(noon);
    delay(1000);
    // 1000 ms at 18.2 ticks a second is 18.2 ticks, of which 18 whole ones have passed.
    EXPECT_EQ(biostime(0, 0), static_cast<long>(noon_ticks + 18)) << "18.2 ticks a second";
    dostest::push_script("a");
    bioskey(0);
    // 400 ms is 7.28 ticks, so 7, and the read adds 1: 18 + 7 + 1 = 26.
    EXPECT_EQ(biostime(0, 0), static_cast<long>(noon_ticks + 26)) << "400 ms for the key, a tick for the read";
}

// ---- DOS, interrupt 21h ---------------------------------------------------------

struct DosCase {
    const char *name;
    uint16_t ax;
    uint16_t out_ax, out_cx, out_dx, out_bx;
    bool carry_flag;
};

// Worked through the first three rows: Date's DX 0x0C0D is December 13 with AL 0 for the Sunday;
// Time's CX 0x0C00 is 12:00; Version's AX 0x0005 is major 5, minor 0.
const DosCase dos_cases[] = {
    // Date: CX year, DH month, DL day, AL day of the week (0 Sunday).
    {"Date", 0x2A00, 0x2A00, 2026, 0x0C0D, 0x1234, false},
    // Time: CH hour, CL minute, DH second, DL hundredths.
    {"Time", 0x2C00, 0x2C00, 0x0C00, 0x0000, 0x1234, false},
    // Version: AL major, AH minor, BH OEM.
    {"Version", 0x3000, 0x0005, 0x0000, 0x5678, 0xFF00, false},
    // A function DOS lacks here changes nothing and sets the carry flag.
    {"UnknownFunction", 0x7300, 0x7300, 0x1111, 0x5678, 0x1234, true},
};

class Dos : public testing::TestWithParam<DosCase> {};

TEST_P(Dos, ServiceAnswersAsDos)
{
    const DosCase &c = GetParam();
    machine_at(noon);
    // BX, CX and DX are filled with known values, so a register a function leaves alone shows up
    // unchanged in the table, as BX 0x1234 does for Date.
    REGS r{};
    r.x.ax = c.ax;
    r.x.bx = 0x1234;
    r.x.cx = 0x1111;
    r.x.dx = 0x5678;
    intdos(&r, &r);
    EXPECT_EQ(r.x.ax, c.out_ax);
    EXPECT_EQ(r.x.bx, c.out_bx);
    EXPECT_EQ(r.x.cx, c.out_cx);
    EXPECT_EQ(r.x.dx, c.out_dx);
    EXPECT_EQ((r.x.flags & carry) != 0, c.carry_flag);
    // The carry must agree in both places, the flags word and cflag.
    EXPECT_EQ(r.x.cflag != 0, c.carry_flag);
}

INSTANTIATE_TEST_SUITE_P(Services, Dos, testing::ValuesIn(dos_cases),
                         [](const testing::TestParamInfo<DosCase> &info) { return info.param.name; });

TEST(DosCalls, GettimeAndGetdateFillTheirRecords)
{
    machine_at("1991-02-28 17:05:09");
    struct time t;
    struct date d;
    gettime(&t);
    getdate(&d);
    EXPECT_EQ(t.ti_hour, 17);
    EXPECT_EQ(t.ti_min, 5);
    EXPECT_EQ(t.ti_sec, 9);
    EXPECT_EQ(d.da_year, 1991);
    EXPECT_EQ(d.da_mon, 2);
    EXPECT_EQ(d.da_day, 28);
}

struct DosClockCase {
    const char *start; // the clock's start, as KS_PC_TIME gives it
    unsigned wait_ms;  // delay() before the reads: headless, the clock moves by it
    unsigned hour, minute, second, hsecond;
    unsigned year, month, day, dayofweek; // 0 for Sunday
};

// The 1500 ms row ends at 12:00:01.50; the last row crosses both midnight and the year, landing on
// January 1 2000, a Saturday (6).
const DosClockCase dos_clock_cases[] = {
    {"1991-02-28 17:05:09", 0, 17, 5, 9, 0, 1991, 2, 28, 4},
    {"2000-02-29 00:00:00", 0, 0, 0, 0, 0, 2000, 2, 29, 2},
    {"1980-01-01 23:59:58", 0, 23, 59, 58, 0, 1980, 1, 1, 2},
    {"2026-12-13 12:00:00", 0, 12, 0, 0, 0, 2026, 12, 13, 0},
    {"2099-12-31 08:30:45", 0, 8, 30, 45, 0, 2099, 12, 31, 4},
    {"2026-12-13 12:00:00", 1500, 12, 0, 1, 50, 2026, 12, 13, 0},
    {"1999-12-31 23:59:59", 2000, 0, 0, 1, 0, 2000, 1, 1, 6},
};

// Names a case in gtest's failure messages by its start and wait.
void PrintTo(const DosClockCase &c, std::ostream *out)
{
    *out << c.start << " and " << c.wait_ms << " ms";
}

class DosClock : public testing::TestWithParam<DosClockCase> {};

TEST_P(DosClock, DosGettimeAndGetdateReadTheMachinesClock)
{
    const DosClockCase &c = GetParam();
    machine_at(c.start);
    if (c.wait_ms)
        delay(c.wait_ms);
    struct dostime_t t;
    struct dosdate_t d;
    _dos_gettime(&t);
    _dos_getdate(&d);
    EXPECT_EQ(t.hour, c.hour);
    EXPECT_EQ(t.minute, c.minute);
    EXPECT_EQ(t.second, c.second);
    EXPECT_EQ(t.hsecond, c.hsecond);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(d.dayofweek, c.dayofweek);
}

INSTANTIATE_TEST_SUITE_P(Dos, DosClock, testing::ValuesIn(dos_clock_cases),
                         [](const testing::TestParamInfo<DosClockCase> &info) {
                             // Only the digits of the start are kept, since test names may not
                             // hold blanks, dashes or colons: "1991-02-28 17:05:09" becomes
                             // At19910228170509.
                             std::string name = info.param.start;
                             std::erase_if(name, [](char ch) { return !isdigit(static_cast<unsigned char>(ch)); });
                             // Two rows share a start, so the wait is appended, as in
                             // At20261213120000After1500Ms.
                             if (info.param.wait_ms)
                                 name += "After" + std::to_string(info.param.wait_ms) + "Ms";
                             return "At" + name;
                         });

TEST(DosCalls, EndOfProgramExitsWithAl)
{
    // Function 4Ch ends the process, so it runs in a child process through EXPECT_EXIT, and AL 07
    // must become the exit code.
    EXPECT_EXIT(
        {
            machine_at(noon);
            REGS r{};
            r.x.ax = 0x4C07;
            intdos(&r, &r);
        },
        testing::ExitedWithCode(7), "");
}

int vector_calls = 0;
void counting_handler()
{
    vector_calls++;
}

TEST(DosCalls, VectorsSetAndGotThroughPseudoSegments)
{
    machine_at(noon);
    ksdos_handler machine_tick_handler = getvect(0x1C);
    REGS r{};
    SREGS s{};
    r.x.ax = 0x251C;
    // FP_SEG and FP_OFF split the function's address into a pseudo segment and offset, passed in
    // DS:DX as function 25h takes them.
    s.ds = static_cast<unsigned short>(FP_SEG((void *)counting_handler));
    r.x.dx = static_cast<unsigned short>(FP_OFF((void *)counting_handler));
    intdosx(&r, &r, &s);
    EXPECT_EQ(static_cast<ksdos_handler>(getvect(0x1C)), counting_handler);
    ksdos_handler set = getvect(0x1C);
    // Function 35h hands the vector back in ES:BX, which is cleared first so the values seen must
    // come from the call.
    r.x.ax = 0x351C;
    s = SREGS{};
    intdosx(&r, &r, &s);
    EXPECT_EQ(s.es, FP_SEG((void *)counting_handler));
    EXPECT_EQ(r.x.bx, FP_OFF((void *)counting_handler));
    EXPECT_EQ(set, counting_handler);
    // Puts the machine's own tick handler back on the vector.
    setvect(0x1C, machine_tick_handler);
}

TEST(DosCalls, PseudoRegistersRaiseAnInterrupt)
{
    machine_at(noon);
    // The pseudo-registers load the values geninterrupt uses and hold what it leaves: function 30h
    // gives version 5.0, as in the Version row.
    _AH = 0x30;
    geninterrupt(0x21);
    EXPECT_EQ(_AL, 5);
    EXPECT_EQ(_AH, 0);
    // Function 2Ch at noon leaves 12 in CH.
    _AX = 0x2C00;
    geninterrupt(0x21);
    EXPECT_EQ(_CH, 12);
    SREGS s;
    segread(&s);
    // The test expects segread to give DS equal to SS, at or above E000h.
    EXPECT_EQ(s.ds, s.ss);
    EXPECT_GE(s.ds, 0xE000);
}

TEST(DosCalls, PeekbAndPokebReachOneByte)
{
    machine_at(noon);
    // In text memory at B800h each cell is a character byte at the even offset and an attribute
    // byte at the odd, so offset 1 is the top-left cell's attribute, the high byte of cell(0, 0).
    pokeb(0xB800, 1, 0x4E);
    EXPECT_EQ(dostest::cell(0, 0) >> 8, 0x4E);
    // Mode 3 is the video mode byte at 0040:0049 on a default machine.
    EXPECT_EQ(peekb(0x40, 0x49), 3) << "the video mode";
}

// ---- Equipment and memory, interrupts 11h and 12h ---------------------------------

TEST(Equipment, ListAndMemorySize)
{
    machine_at(noon);
    EXPECT_EQ(biosequip(), 0x0025) << "a diskette drive, a mouse, 80x25 colour";
    EXPECT_EQ(_bios_equiplist(), 0x0025u);
    EXPECT_EQ(biosmemory(), 640);
    EXPECT_EQ(_bios_memsize(), 640u);
    dostest::MachineOptions mono;
    mono.video_mode = 7;
    mono.mouse_installed = false;
    dostest::reset_machine(mono);
    // A machine with video mode 7 and no mouse must report a different equipment word, 0x0031.
    EXPECT_EQ(biosequip(), 0x0031);
}

// ---- Mouse, interrupt 33h -----------------------------------------------------------

struct MouseCase {
    const char *name;
    uint16_t ax, bx, cx, dx; // a call after a reset
    uint16_t out_cx, out_dx; // function 03h's position afterwards
};

const MouseCase mouse_placing_cases[] = {
    {"PlacedOnItsCell", 0x04, 0, 100, 50, 96, 48},
    {"PlacedOffTheScreenStopsAtTheEdge", 0x04, 0, 900, 900, 632, 192},
    {"HorizontalLimitsTakeThePointerIn", 0x07, 0, 200, 100, 200, 96},
    {"LimitsGivenEitherWayRound", 0x08, 0, 40, 16, 320, 40},
};

class MousePlacing : public testing::TestWithParam<MouseCase> {};

TEST_P(MousePlacing, PointerGoesWhereTheDriverLetsIt)
{
    const MouseCase &c = GetParam();
    machine_at(noon);
    // Every case starts from a driver reset, so its position and limits begin the same.
    call(0x33, 0x00);
    call(0x33, c.ax, c.bx, c.cx, c.dx);
    REGS r = call(0x33, 0x03);
    EXPECT_EQ(r.x.cx, c.out_cx);
    EXPECT_EQ(r.x.dx, c.out_dx);
}

INSTANTIATE_TEST_SUITE_P(Driver, MousePlacing, testing::ValuesIn(mouse_placing_cases),
                         [](const testing::TestParamInfo<MouseCase> &info) { return info.param.name; });

TEST(Mouse, ResetReportsTheDriverAndTwoButtons)
{
    machine_at(noon);
    REGS r = call(0x33, 0x00);
    EXPECT_EQ(r.x.ax, 0xFFFF);
    EXPECT_EQ(r.x.bx, 2);
}

TEST(Mouse, PressesAndReleasesAreCountedWhereTheyHappened)
{
    machine_at(noon);
    call(0x33, 0x00);
    // The clicks are given row first: the last, at row 7 and column 1, shows as x 8 and y 56, and
    // the right click at 2,3 as x 24 and y 16.
    dostest::push_script("click:5,10 rclick:2,3 click:7,1");
    // Three passes, one for each scripted click.
    for (int i = 0; i < 3; i++) {
        kbhit();
        call(0x33, 0x03);
    }
    // BX picks the button: 0 the left for presses with 05h, 1 the right for releases with 06h.
    REGS r = call(0x33, 0x05, 0);
    EXPECT_EQ(r.x.bx, 2) << "two presses of the left button";
    EXPECT_EQ(r.x.cx, 8);
    EXPECT_EQ(r.x.dx, 56) << "the last at row 7";
    EXPECT_EQ(call(0x33, 0x05, 0).x.bx, 0) << "the count starts again";
    r = call(0x33, 0x06, 1);
    EXPECT_EQ(r.x.bx, 1) << "one release of the right";
    EXPECT_EQ(r.x.cx, 24);
    EXPECT_EQ(r.x.dx, 16);
}

TEST(Mouse, MotionCountersCountMickeys)
{
    machine_at(noon);
    call(0x33, 0x00);
    call(0x33, 0x04, 0, 0, 0);
    // A first read empties the counters, so the next one holds only the scripted move.
    call(0x33, 0x0B);
    dostest::push_move(2, 4, 0);
    REGS r = call(0x33, 0x0B);
    EXPECT_EQ(r.x.cx, 32) << "8 mickeys to 8 pixels across";
    EXPECT_EQ(r.x.dx, 32) << "16 to 8 down";
    EXPECT_EQ(call(0x33, 0x0B).x.cx, 0) << "read, the counters start again";
    // Function 0Fh sets the ratio from CX and DX, so the same kind of move then counts
    // differently.
    call(0x33, 0x0F, 0, 16, 0);
    dostest::push_move(2, 5, 0);
    r = call(0x33, 0x0B);
    EXPECT_EQ(r.x.cx, 16) << "a new ratio across";
    EXPECT_EQ(r.x.dx, 0);
}

// A program that never tests the keyboard sees a click at its button
// reads, and ends headless when its input is used up, as one polling the
// keyboard does.
TEST(Mouse, AProgramPollingTheButtonsAloneSeesAClickAndIdles)
{
    machine_at(noon);
    call(0x33, 0x00);
    dostest::push_script("click:3,4");
    int seen = 0;
    // Headless, the loop ends when the scripted input is used up instead of running all 1000
    // passes; the click at 3,4 reads as x 32 and y 24.
    EXPECT_TRUE(dostest::runs_out_of_input([&] {
        for (int i = 0; i < 1000; i++) {
            REGS r = call(0x33, 0x03);
            if (r.x.bx == 1) {
                seen++;
                EXPECT_EQ(r.x.cx, 32);
                EXPECT_EQ(r.x.dx, 24);
            }
        }
    }));
    EXPECT_EQ(seen, 1);
}

TEST(Mouse, UnknownFunctionChangesNothing)
{
    machine_at(noon);
    call(0x33, 0x00);
    // Function 25h is not one the driver knows, so all four registers come back as they went in.
    REGS r = call(0x33, 0x0025, 1, 2, 3);
    EXPECT_EQ(r.x.ax, 0x25);
    EXPECT_EQ(r.x.bx, 1);
    EXPECT_EQ(r.x.cx, 2);
    EXPECT_EQ(r.x.dx, 3);
}

// ---- Ports ----------------------------------------------------------------------------

TEST(Ports, SpeakerSoundsTheTimersTone)
{
    machine_at(noon);
    // 0xB6 on port 43h sets up timer channel 2 for a divisor written low byte then high; 1193180 /
    // 1193 gives 1000 Hz.
    outportb(0x43, 0xB6);
    outportb(0x42, 1193 & 0xFF);
    outportb(0x42, 1193 >> 8);
    EXPECT_EQ(dostest::speaker_frequency(), 0u) << "silent until the gate opens";
    // Bits 0 and 1 of port 61h gate the timer to the speaker; setting both sounds it, clearing
    // both stops it.
    outportb(0x61, static_cast<unsigned char>(inportb(0x61) | 3));
    EXPECT_EQ(dostest::speaker_frequency(), 1000u);
    outportb(0x61, static_cast<unsigned char>(inportb(0x61) & ~3));
    EXPECT_EQ(dostest::speaker_frequency(), 0u);
}

TEST(Ports, StatusPortsToggleTheRetraceBits)
{
    machine_at(noon);
    // For the colour and the mono status ports alike, bits 0 and 3 (0x09) must each be seen both
    // set and clear within eight reads.
    for (unsigned port : {0x3DAu, 0x3BAu}) {
        unsigned seen_on = 0, seen_off = 0;
        for (int i = 0; i < 8; i++) {
            unsigned value = inportb(port);
            seen_on |= value;
            seen_off |= ~value;
        }
        EXPECT_EQ(seen_on & 0x09, 0x09u) << std::hex << port;
        EXPECT_EQ(seen_off & 0x09, 0x09u) << std::hex << port;
    }
}

TEST(Ports, CrtControllerMovesAndShapesTheCursor)
{
    machine_at(noon);
    // Registers 0Eh and 0Fh hold the cursor's cell index, high byte then low: 81 is 1 × 80 + 1,
    // row 1, column 1.
    outportb(0x3D4, 0x0E);
    outportb(0x3D5, 0x00);
    outportb(0x3D4, 0x0F);
    outportb(0x3D5, 81);
    EXPECT_EQ(dostest::cursor_row(), 1);
    EXPECT_EQ(dostest::cursor_col(), 1);
    outport(0x3D4, 0x200A); // register 0Ah: start line 20h, the cursor off
    EXPECT_EQ(peek(0x40, 0x60) >> 8, 0x20);
    outportb(0x3D4, 0x0F);
    // The index is set again, so the read of 3D5h gives register 0Fh back.
    EXPECT_EQ(inportb(0x3D5), 81);
}

TEST(Ports, UnknownPortReadsFF)
{
    machine_at(noon);
    EXPECT_EQ(inportb(0x2F8), 0xFF);
    // The write to the unknown port is made too, with nothing to check after it.
    outportb(0x2F8, 1);
}

// ---- DOS's commands through system() ------------------------------------------------

struct SystemCase {
    const char *name;
    const char *command;
    bool clears;   // DOS's CLS, on the machine's console
    int result;    // what system gives back
};

// The host's results are wait statuses, the exit code shifted left 8 bits, so exit 3 gives 768.
// Only the word cls alone, in any case and with blanks around it, is taken as DOS's CLS.
const SystemCase system_cases[] = {
    {"Cls", "cls", true, 0},
    {"ClsInCapitals", "CLS", true, 0},
    {"ClsInMixedCaseWithBlanksAround", " \tcLs \t", true, 0},
    {"OtherCommandGoesToTheHost", "exit 3", false, 3 << 8},
    {"ClsWithMoreIsTheHostsCommand", "cls 2>/dev/null; exit 5", false, 5 << 8},
    {"ClsInsideAWordIsTheHostsCommand", "xcls 2>/dev/null; exit 6", false, 6 << 8},
};

void PrintTo(const SystemCase &c, std::ostream *out)
{
    *out << '"' << c.command << '"';
}

class System : public testing::TestWithParam<SystemCase> {};

TEST_P(System, ClsClearsTheConsoleAndTheRestGoesToTheHost)
{
    const SystemCase &c = GetParam();
    machine_at(noon);
    // Every cell is filled with something other than a blank, so a clear shows as 0x0720, a blank
    // in attribute 07h.
    for (int row = 0; row < 25; row++)
        for (int col = 0; col < 80; col++)
            dostest::set_cell(row, col, 0x1E78);
    // Int 10h function 02h places the cursor from DX, row 5 in DH and column 7 in DL, so a clear
    // must send it home.
    call(0x10, 0x0200, 0, 0, 0x0507);
    EXPECT_EQ(system(c.command), c.result);
    EXPECT_EQ(dostest::cell(0, 0), c.clears ? 0x0720 : 0x1E78);
    EXPECT_EQ(dostest::cell(24, 79), c.clears ? 0x0720 : 0x1E78);
    EXPECT_EQ(dostest::cell(12, 40), c.clears ? 0x0720 : 0x1E78);
    EXPECT_EQ(dostest::cursor_row(), c.clears ? 0 : 5);
    EXPECT_EQ(dostest::cursor_col(), c.clears ? 0 : 7);
}

INSTANTIATE_TEST_SUITE_P(Dos, System, testing::ValuesIn(system_cases),
                         [](const testing::TestParamInfo<SystemCase> &info) { return info.param.name; });

TEST(SystemCls, ClearsInTheColoursTheConsoleWasGiven)
{
    machine_at(noon);
    // Each character goes out through DOS's function 02h in DL, so the console reads the escape
    // sequence and takes on its colours.
    for (char c : std::string("\x1b[33;44mhi"))
        call(0x21, 0x0200, 0, 0, static_cast<uint8_t>(c));
    EXPECT_EQ(std::system("cls"), 0);
    EXPECT_EQ(dostest::cell(0, 0), 0x1620) << "brown on blue, the attribute ANSI.SYS erases in";
    EXPECT_EQ(dostest::cell(24, 79), 0x1620);
}

// ---- Tracing what the machine lacks ----------------------------------------------------

TEST(Trace, EachMissingServiceIsNamedOnce)
{
    machine_at(noon, true);
    testing::internal::CaptureStderr();
    // Each service is called twice, so the trace must name it just once.
    call(0x16, 0x0500);
    call(0x16, 0x0500);
    call(0x14, 0x0000);
    REGS r{};
    r.x.ax = 0x7300;
    intdos(&r, &r);
    inportb(0x2F8);
    inportb(0x2F8);
    std::string err = testing::internal::GetCapturedStderr();
    // find and rfind meet only when the message is there at most once; the next line checks that
    // it is there at all.
    EXPECT_EQ(err.find("int 16h function 05h is not emulated"), err.rfind("int 16h function 05h is not emulated"));
    EXPECT_NE(err.find("KS_PC_TRACE: int 16h function 05h is not emulated\n"), std::string::npos) << err;
    EXPECT_NE(err.find("KS_PC_TRACE: int 14h is not emulated\n"), std::string::npos) << err;
    EXPECT_NE(err.find("KS_PC_TRACE: int 21h function 73h is not emulated\n"), std::string::npos) << err;
    EXPECT_NE(err.find("KS_PC_TRACE: port 02F8h is not emulated\n"), std::string::npos) << err;
}

TEST(Trace, SilentWithoutTheSetting)
{
    // Without trace the same unemulated call must write nothing.
    machine_at(noon);
    testing::internal::CaptureStderr();
    call(0x16, 0x0500);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// ---- The program's handlers: the timer tick and the user's break ----------------------

int ticks_seen = 0;
void count_tick()
{
    ticks_seen++;
}

TEST(Handlers, TickHandlerIsCalledAtEachTickAndHeldByDisable)
{
    machine_at(noon);
    // The counter is a global that persists across tests in one process, so it is reset first.
    ticks_seen = 0;
    ksdos_handler machine_tick = getvect(0x1C);
    setvect(0x1C, count_tick);
    delay(1000);
    EXPECT_EQ(ticks_seen, 18);
    // While disabled, the ticks of the second delay are held, and enable delivers all 18 at once.
    disable();
    delay(1000);
    EXPECT_EQ(ticks_seen, 18) << "held";
    enable();
    EXPECT_EQ(ticks_seen, 36) << "taken when released";
    setvect(0x1C, machine_tick);
    delay(1000);
    EXPECT_EQ(ticks_seen, 36) << "the machine's again";
    // The vector is called directly, to show the machine's handler can be chained to.
    getvect(0x1C)(); // the machine's own, callable for chaining
}

int breaks_seen = 0;
void count_break()
{
    breaks_seen++;
}

TEST(Handlers, BreakHandlerIsCalledWhenTheUserBreaks)
{
    machine_at(noon);
    breaks_seen = 0;
    ksdos_handler dos_break = getvect(0x23);
    setvect(0x23, count_break);
    dostest::push_script("Ctrl-Break a");
    // The Ctrl-Break goes to the handler and is no key, so the read returns the following a.
    EXPECT_EQ(bioskey(0), 0x1E61) << "the break is no key";
    EXPECT_EQ(breaks_seen, 1);
    setvect(0x23, dos_break);
}

TEST(Handlers, WithoutAHandlerTheBreakEndsTheProgram)
{
    // With no handler set, the break ends the process with status 130, so it runs in a child
    // process through EXPECT_EXIT.
    EXPECT_EXIT(
        {
            machine_at(noon);
            dostest::push_script("Ctrl-Break a");
            bioskey(0);
        },
        testing::ExitedWithCode(130), "");
}

} // namespace
