// The web view's parts that need no network: the door, the page's messages
// and the frame updates.
#include "web/door.h"
#include "web/frame_encoding.h"
#include "web/message_compressor.h"
#include "web/page.h"
#include "web/page_input.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace pc::web {
namespace {

// 32 lowercase hex digits, the form DoorKeyTest checks for in fresh keys; every door case below is
// judged against it.
const std::string key = "0123456789abcdef0123456789abcdef";

struct DoorCase {
    const char *name;
    Request request;
    DoorAnswer answer;
};

// wrong differs from the key only in its last digit and shorter is its first half, so neither a
// near match nor a prefix gets through.
const std::string good = "/?key=" + key, socket_path = "/socket?key=" + key;
const std::string wrong = "/?key=0123456789abcdef0123456789abcdee", shorter = "/?key=0123456789abcdef";
// A path the door does not serve, carrying the right key.
const std::string other = "/etc/passwd?key=" + key;

// By the cases that vary them, a Request's third string acts as the Origin and the bool as an
// upgrade. The order of checks shows: a bad Host is refused even on an unserved path, the key is
// checked before the path, and a socket needs the key, an upgrade and an Origin naming the same
// host.
const DoorCase door_cases[] = {
    {"PageWithKey", {"GET", good, "", "127.0.0.1:80", false}, DoorAnswer::page},
    {"PageWithoutKey", {"GET", "/", "", "127.0.0.1:80", false}, DoorAnswer::forbidden},
    {"PageWithWrongKey", {"GET", wrong, "", "127.0.0.1:80", false}, DoorAnswer::forbidden},
    {"PageWithShortKey", {"GET", shorter, "", "127.0.0.1:80", false}, DoorAnswer::forbidden},
    {"OtherPathWithKey", {"GET", other, "", "127.0.0.1:80", false}, DoorAnswer::not_found},
    {"OtherPathWithoutKey", {"GET", "/etc/passwd", "", "127.0.0.1:80", false}, DoorAnswer::forbidden},
    {"PostWithKey", {"POST", good, "", "127.0.0.1:80", false}, DoorAnswer::bad_method},
    {"SocketFromOwnPage", {"GET", socket_path, "http://127.0.0.1:80", "127.0.0.1:80", true}, DoorAnswer::socket},
    {"SocketFromForeignOrigin", {"GET", socket_path, "http://evil.example", "127.0.0.1:80", true},
     DoorAnswer::forbidden},
    {"SocketWithoutOrigin", {"GET", socket_path, "", "127.0.0.1:80", true}, DoorAnswer::forbidden},
    {"SocketWithoutKey", {"GET", "/socket", "http://127.0.0.1:80", "127.0.0.1:80", true}, DoorAnswer::forbidden},
    {"SocketPathWithoutUpgrade", {"GET", socket_path, "", "127.0.0.1:80", false}, DoorAnswer::not_found},
    {"PageAskedAsSocket", {"GET", good, "http://127.0.0.1:80", "127.0.0.1:80", true}, DoorAnswer::not_found},
    {"PageForLocalhost", {"GET", good, "", "localhost:80", false}, DoorAnswer::page},
    {"PageThroughAnotherPort", {"GET", good, "", "127.0.0.1:8022", false}, DoorAnswer::page},
    {"PageForARebindingName", {"GET", good, "", "rebind.example:80", false}, DoorAnswer::forbidden},
    {"PageWithoutHost", {"GET", good, "", "", false}, DoorAnswer::forbidden},
    {"OtherPathForARebindingName", {"GET", other, "", "rebind.example", false}, DoorAnswer::forbidden},
    {"SocketFromARebindingPage", {"GET", socket_path, "http://rebind.example:80", "rebind.example:80", true},
     DoorAnswer::forbidden},
};

// GoogleTest prints a failing parameter with this; the Origin and the upgrade flag are left out.
void PrintTo(const DoorCase &c, std::ostream *out)
{
    *out << c.request.method << " " << c.request.target << ", Host \"" << c.request.host << "\"";
}

class DoorTest : public testing::TestWithParam<DoorCase> {};

TEST_P(DoorTest, AnswersAsExpected)
{
    EXPECT_EQ(door_answer(GetParam().request, key, "127.0.0.1"), GetParam().answer);
}

// Each case's name becomes its test name, so names must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Requests, DoorTest, testing::ValuesIn(door_cases),
                         [](const auto &info) { return std::string(info.param.name); });

struct HostCase {
    const char *name;
    const char *host;  // the request's Host header
    const char *bound; // the address the server listens on
    bool allowed;
};

const HostCase host_cases[] = {
    {"BoundAddress", "127.0.0.1", "127.0.0.1", true},
    {"BoundAddressAnyPort", "127.0.0.1:41227", "127.0.0.1", true},
    {"BoundAddressEmptyPort", "127.0.0.1:", "127.0.0.1", true},
    {"LocalhostForLoopback", "localhost:41227", "127.0.0.1", true},
    {"LocalhostInCapitals", "LocalHost:41227", "127.0.0.1", true},
    {"LocalhostForOtherLoopback", "localhost", "127.0.0.2", true},
    {"OtherLoopbackAddress", "127.0.0.2:41227", "127.0.0.1", false},
    {"RebindingName", "rebind.example:41227", "127.0.0.1", false},
    {"RebindingNameWithoutPort", "rebind.example", "127.0.0.1", false},
    {"LocalhostSubdomain", "a.localhost", "127.0.0.1", false},
    {"LocalhostWithTrailingDot", "localhost.", "127.0.0.1", false},
    {"LocalhostPrefixed", "xlocalhost", "127.0.0.1", false},
    {"AddressAsDecimalNumber", "2130706433", "127.0.0.1", false},
    {"AddressWithLeadingZero", "127.0.0.01", "127.0.0.1", false},
    {"AddressWithTrailingDot", "127.0.0.1.", "127.0.0.1", false},
    {"AddressThenName", "127.0.0.1.rebind.example", "127.0.0.1", false},
    {"PortThatIsNoNumber", "127.0.0.1:80x", "127.0.0.1", false},
    {"TwoPorts", "127.0.0.1:80:81", "127.0.0.1", false},
    {"Empty", "", "127.0.0.1", false},
    {"PortAlone", ":80", "127.0.0.1", false},
    {"V6Loopback", "[::1]:41227", "::1", true},
    {"V6LoopbackWrittenOut", "[0:0:0:0:0:0:0:1]", "::1", true},
    {"V6WithoutBrackets", "::1", "::1", false},
    {"V6UnclosedBracket", "[::1", "::1", false},
    {"V6PortWithoutColon", "[::1]80", "::1", false},
    {"V4InBrackets", "[127.0.0.1]", "127.0.0.1", false},
    {"LocalhostForV6Loopback", "localhost:80", "::1", true},
    {"V4ForV6Loopback", "127.0.0.1", "::1", false},
    {"LanAddress", "192.168.1.20:8080", "192.168.1.20", true},
    {"OtherLanAddress", "192.168.1.21:8080", "192.168.1.20", false},
    {"LocalhostForLanAddress", "localhost:8080", "192.168.1.20", false},
    {"NameForLanAddress", "myhost.lan:8080", "192.168.1.20", false},
    {"AnyV4ForEveryV4", "10.1.2.3:8080", "0.0.0.0", true},
    {"AnyV6ForEveryV4", "[fe80::1]:8080", "0.0.0.0", true},
    {"LocalhostForEveryV4", "localhost:8080", "0.0.0.0", true},
    {"NameForEveryV4", "myhost.lan:8080", "0.0.0.0", false},
    {"AnyV4ForEveryV6", "10.1.2.3", "::", true},
    {"AnyV6ForEveryV6", "[2001:db8::7]:8080", "::", true},
    {"NameForEveryV6", "rebind.example", "::", false},
    {"BadV6ForEveryV6", "[2001:db8::g]", "::", false},
};

void PrintTo(const HostCase &c, std::ostream *out)
{
    *out << "Host \"" << c.host << "\", bound to " << c.bound;
}

class HostTest : public testing::TestWithParam<HostCase> {};

TEST_P(HostTest, NamesTheServerOrNot)
{
    EXPECT_EQ(host_names_server(GetParam().host, GetParam().bound), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostTest, testing::ValuesIn(host_cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(HostWithNulTest, NulInsideAnAddressIsNoAddress)
{
    EXPECT_FALSE(host_names_server(std::string_view("127.0.0.1\0.evil", 15), "127.0.0.1"));
}

// Two keys made one after the other must differ, and only lowercase hex digits may appear.
TEST(DoorKeyTest, FreshKeysAre128BitsOfHexAndDiffer)
{
    std::string a = make_key(), b = make_key();
    EXPECT_EQ(a.size(), key_length);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

// Matches a whole parameter name after '?': "monkey" does not yield key, and "/key=xyz" has no
// query. A missing parameter comes back as an empty string.
TEST(DoorKeyTest, QueryParameterIsFoundAmongOthers)
{
    EXPECT_EQ(query_parameter("/?a=1&key=xyz&b=2", "key"), "xyz");
    EXPECT_EQ(query_parameter("/?monkey=xyz", "key"), "");
    EXPECT_EQ(query_parameter("/key=xyz", "key"), "");
}

// A message as the page sends it and the PageInput it must parse to; nullopt means the message is
// refused.
struct InputCase {
    const char *message;
    std::optional<PageInput> input;
};

// Mouse values are bounded: 24, 79 and 7 are accepted, while 25, 80, 8, negatives and a wrong
// count are refused. A paste needs at least one character, so a lone space passes but nothing does
// not. It takes tab and newline but refuses a carriage return, a cut-off UTF-8 sequence and the
// euro sign, turning each character into one 16-bit value. Unknown key names and a ctrl of a digit
// are refused.
const InputCase input_cases[] = {
    {"key Enter", PageInput{PageInput::Kind::key, 0x1C0D, 0, 0, 0, {}}},
    {"key Down", PageInput{PageInput::Kind::key, 0x5000, 0, 0, 0, {}}},
    {"key Alt-x", PageInput{PageInput::Kind::key, 0x2D00, 0, 0, 0, {}}},
    {"key F12", PageInput{PageInput::Kind::key, 0x8600, 0, 0, 0, {}}},
    {"key a", PageInput{PageInput::Kind::key, 0x1E61, 0, 0, 0, {}}},
    {"ctrl c", PageInput{PageInput::Kind::key, 0x2E03, 0, 0, 0, {}}},
    {"mouse 24 79 7", PageInput{PageInput::Kind::mouse, 0, 24, 79, 7, {}}},
    {"mouse 0 0 0", PageInput{PageInput::Kind::mouse, 0, 0, 0, 0, {}}},
    {"paste Ada", PageInput{PageInput::Kind::paste, 0, 0, 0, 0, {0x1E41, 0x2064, 0x1E61}}},
    {"paste a\tb\nc", PageInput{PageInput::Kind::paste, 0, 0, 0, 0, {0x1E61, 0x0F09, 0x3062, 0x1C0D, 0x2E63}}},
    {"paste \xC3\xA9\xE2\x96\x91", PageInput{PageInput::Kind::paste, 0, 0, 0, 0, {0x0082, 0x00B0}}},
    {"paste  ", PageInput{PageInput::Kind::paste, 0, 0, 0, 0, {0x3920}}},
    {"paste ", std::nullopt},
    {"paste \xE2\x82\xAC", std::nullopt},
    {"paste a\rb", std::nullopt},
    {"paste \xC3", std::nullopt},
    {"key text:ab", std::nullopt},
    {"key click:1,1", std::nullopt},
    {"key Nonsense", std::nullopt},
    {"key ", std::nullopt},
    {"ctrl 1", std::nullopt},
    {"mouse 25 0 0", std::nullopt},
    {"mouse 0 80 0", std::nullopt},
    {"mouse 0 0 8", std::nullopt},
    {"mouse -1 0 0", std::nullopt},
    {"mouse 1 2", std::nullopt},
    {"mouse 1 2 3 4", std::nullopt},
    {"hello", std::nullopt},
    {"", std::nullopt},
};

TEST(PageInputTest, MessagesAndWhatTheyMean)
{
    for (const InputCase &c : input_cases)
        EXPECT_EQ(parse_page_input(c.message), c.input) << c.message;
}

// The message is 4 bytes longer than largest_page_message, so the limit counts the whole message.
TEST(PageInputTest, OverlongMessageIsRefused)
{
    EXPECT_FALSE(parse_page_input("key " + std::string(largest_page_message, 'a')));
}

// Little-endian: the byte at `at` is the low half, so the bytes 3A 26 give 0x263A.
uint16_t u16_at(const std::string &bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// ---- updates, decoded as the page decodes them ----

struct Decoded {
    // Each cell keeps its attribute in the high byte and its character in the low byte, as the
    // Screen builders below lay them out.
    std::array<uint16_t, screen_cells> cells{};
    // cursor_told is cleared by each decode, so it says whether the last update carried a cursor
    // operation.
    bool cursor_told = false, cursor_shown = false;
    int cursor_row = 0, cursor_col = 0, first_line = 0, last_line = 0;
};

// Apply one update to what the page holds; false when it is malformed.
bool decode(const std::string &update, Decoded &page)
{
    if (update.empty() || update[0] != update_tag)
        return false;
    size_t at = 1;
    // Reads the next byte into out; false at the end of the update, which makes the update
    // malformed.
    auto byte = [&](unsigned &out) {
        if (at >= update.size())
            return false;
        out = static_cast<uint8_t>(update[at++]);
        return true;
    };
    int place = 0;
    page.cursor_told = false;
    while (at < update.size()) {
        unsigned op = 0, b = 0;
        // The top three bits give the operation and the low five a count, 1–31 in the op byte
        // itself. A 0 means a varint follows, 7 bits per byte, low first, high bit for more: 2000
        // is 0xD0 0x0F, i.e. 80 + 15 * 128. The cursor op never has a varint.
        byte(op);
        auto kind = static_cast<Operation>(op >> 5);
        unsigned count = op & 0x1F;
        if (count == 0 && kind != Operation::cursor)
            for (int shift = 0;; shift += 7) {
                if (!byte(b))
                    return false;
                count |= (b & 0x7F) << shift;
                if (!(b & 0x80))
                    break;
            }
        switch (kind) {
        // Moves past unchanged cells without touching them.
        case Operation::skip:
            place += static_cast<int>(count);
            break;
        // One attribute byte covers count cells and keeps their characters; at() throws past the
        // last cell instead of writing outside the array.
        case Operation::attribute_run:
            if (!byte(b))
                return false;
            for (unsigned i = 0; i < count; i++, place++)
                page.cells.at(place) = static_cast<uint16_t>(b << 8 | (page.cells.at(place) & 0xFF));
            break;
        // All count characters come first, then all count attributes: cells 0x1E41 and 0x1E42
        // arrive as 41 42 1E 1E.
        case Operation::cells:
            if (at + 2 * count > update.size())
                return false;
            for (unsigned i = 0; i < count; i++, place++)
                page.cells.at(place) = static_cast<uint16_t>(static_cast<uint8_t>(update[at + count + i]) << 8 |
                                                             static_cast<uint8_t>(update[at + i]));
            at += 2 * count;
            break;
        // A count of 2 means a shown cursor followed by four bytes: row, column, first and last
        // line. Any other count hides it and leaves all four fields 0.
        case Operation::cursor: {
            page.cursor_told = true;
            page.cursor_shown = count == 2;
            unsigned row = 0, col = 0, first = 0, last = 0;
            if (count == 2 && !(byte(row) && byte(col) && byte(first) && byte(last)))
                return false;
            page.cursor_row = row, page.cursor_col = col, page.first_line = first, page.last_line = last;
            break;
        }
        // Operation kinds not handled above make the update malformed.
        default:
            return false;
        }
    }
    return true;
}

// Blanks, and the colour mode's underline cursor on row 3: scan lines 14
// and 15 of the cell.
Screen blank_screen()
{
    Screen screen;
    screen.cells.fill(0x0720);
    screen.cursor = {3, 0, 6, 7};
    return screen;
}

// A menu of items of 18 cells at column 25 from row 6, the first highlighted.
Screen menu_screen(int highlighted)
{
    // Items sit on rows 6–8 at columns 25–42, e.g. item 1's first cell is (6 + 1) * 80 + 25 = 585.
    // The highlighted item is 0x4F throughout; the others use 0x1E on cell 1 and 0x17 elsewhere,
    // giving runs of 1, 1 and 16 cells.
    Screen screen = blank_screen();
    const char *items[] = {" Welcome          ", " Demo Programs    ", " Exit to DOS      "};
    for (int item = 0; item < 3; item++)
        for (int i = 0; i < 18; i++) {
            uint8_t attribute = item == highlighted ? 0x4F : i == 1 ? 0x1E : 0x17;
            screen.cells[(6 + item) * 80 + 25 + i] = static_cast<uint16_t>(attribute << 8 | static_cast<uint8_t>(items[item][i]));
        }
    return screen;
}

// A window of text over the screen, rows 4 to 20, columns 10 to 69.
Screen window_screen(Screen under)
{
    // The border is '#' and the inside cycles through the 27-character text by (row * 7 + col) %
    // 27, so neighbouring rows differ. For row 5, column 11, that is 46 % 27 = 19, an 'i'.
    for (int row = 4; row <= 20; row++)
        for (int col = 10; col <= 69; col++) {
            bool frame = row == 4 || row == 20 || col == 10 || col == 69;
            char c = frame ? '#' : "Lorem ipsum dolor sit amet "[(row * 7 + col) % 27];
            under.cells[row * 80 + col] = static_cast<uint16_t>((frame ? 0x1F : 0x70) << 8 | static_cast<uint8_t>(c));
        }
    return under;
}

struct ChangeCase {
    const char *name;
    Screen before, after;
};

void PrintTo(const ChangeCase &c, std::ostream *out)
{
    *out << c.name;
}

// Positions are row * 80 + column; 1999 is the last cell.
Screen with_cells(Screen screen, std::initializer_list<std::pair<int, uint16_t>> cells)
{
    for (auto [at, cell] : cells)
        screen.cells[at] = cell;
    return screen;
}

// Neighbouring characters always differ because steps of 11 never land on the same value mod 256,
// so an update of this screen contains no run of equal cells.
Screen every_cell_different()
{
    Screen screen;
    for (int i = 0; i < screen_cells; i++)
        screen.cells[i] = static_cast<uint16_t>((i * 37 % 256) << 8 | (i * 11 % 256));
    return screen;
}

Screen cursor_moved(Screen screen, int row, int col)
{
    screen.cursor.row = row;
    screen.cursor.col = col;
    return screen;
}

Screen cursor_shaped(Screen screen, int start, int end)
{
    screen.cursor.start = start;
    screen.cursor.end = end;
    return screen;
}

Screen cursor_hidden(Screen screen)
{
    return cursor_shaped(screen, 0x20, 7);
}

Screen monochrome(Screen screen)
{
    screen.mode = 7;
    return screen;
}

// The cases are built during static initialisation, before any test runs.
const ChangeCase change_cases[] = {
    {"HighlightMovesDown", menu_screen(0), menu_screen(1)},
    {"HighlightMovesUp", menu_screen(1), menu_screen(0)},
    {"WindowOpens", menu_screen(0), window_screen(menu_screen(0))},
    {"WindowCloses", window_screen(menu_screen(0)), menu_screen(0)},
    {"FirstAndLastCells", blank_screen(), with_cells(blank_screen(), {{0, 0x1E41}, {1999, 0x4F42}})},
    {"AttributeAloneAndCharacterAlone", blank_screen(), with_cells(blank_screen(), {{100, 0x1720}, {300, 0x0741}})},
    {"ChangesCloseTogetherAndFarApart", blank_screen(),
     with_cells(blank_screen(), {{10, 0x1E41}, {13, 0x1E42}, {100, 0x1E43}, {1000, 0x0744}})},
    {"EveryCellDiffers", blank_screen(), every_cell_different()},
    {"CursorMovesAlone", blank_screen(), cursor_moved(blank_screen(), 10, 79)},
    {"CursorHides", blank_screen(), cursor_hidden(blank_screen())},
    {"CursorTurnsToABlock", blank_screen(), cursor_shaped(blank_screen(), 0, 7)},
    {"HiddenCursorMovesUnseen", cursor_hidden(blank_screen()), cursor_moved(cursor_hidden(blank_screen()), 10, 79)},
    {"ModeChangesUnseen", blank_screen(), monochrome(blank_screen())},
};

class UpdateTest : public testing::TestWithParam<ChangeCase> {};

// The page that held the screen before holds the screen after.
TEST_P(UpdateTest, TakesThePageFromOneScreenToTheNext)
{
    // A fresh encoder's first update sends the whole screen, which gives the page its starting
    // state.
    FrameEncoder encoder;
    Decoded page;
    ASSERT_TRUE(decode(encoder.update(GetParam().before), page));
    ASSERT_EQ(page.cells, GetParam().before.cells);
    std::string update = encoder.update(GetParam().after);
    std::optional<ShownCursor> before = GetParam().before.shown_cursor(), after = GetParam().after.shown_cursor();
    // Cells are compared directly and the cursor only as shown_cursor reports it, so changes to
    // anything else must produce an empty update.
    bool unchanged = GetParam().before.cells == GetParam().after.cells && before == after;
    ASSERT_EQ(update.empty(), unchanged) << "an update only when something shown changed";
    // The first decode set cursor_told; clearing it makes an empty update leave it false.
    page.cursor_told = false;
    if (!unchanged) {
        ASSERT_TRUE(decode(update, page));
    }
    EXPECT_EQ(page.cells, GetParam().after.cells);
    EXPECT_EQ(page.cursor_told, before != after) << "the cursor comes when what it shows changed, only then";
    EXPECT_EQ(page.cursor_shown, after.has_value());
    if (after) {
        EXPECT_EQ(page.cursor_row, after->row);
        EXPECT_EQ(page.cursor_col, after->col);
        EXPECT_EQ(page.first_line, after->lines.first);
        EXPECT_EQ(page.last_line, after->lines.last);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, UpdateTest, testing::ValuesIn(change_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Skipping 6 * 80 + 25 = 505 cells needs a two-byte varint, hence 3 bytes; the runs of 1, 1 and 16
// take 2 each. The 62-cell skip to the next item exceeds 31, so it takes 2 bytes, and the 18-cell
// highlight run takes 2.
TEST(FrameEncoderTest, AHighlightMoveIsAFewAttributeRuns)
{
    FrameEncoder encoder;
    encoder.update(menu_screen(0));
    std::string update = encoder.update(menu_screen(1));
    // The tag; a skip to the first item and its three runs (the hot key in
    // its own colour); a skip to the second and its run of the highlight.
    EXPECT_EQ(update.size(), 1u + (3 + 2 + 2 + 2) + (2 + 2));
    std::string back = encoder.update(menu_screen(0));
    // Moving back changes the same cells with runs of the same lengths, so it costs the same.
    EXPECT_EQ(back.size(), update.size());
}

// reset forgets the last screen, so the next update is a full one, byte for byte like the first.
TEST(FrameEncoderTest, SameScreenSendsNothingAndResetSendsAllAgain)
{
    Screen screen = blank_screen();
    FrameEncoder encoder;
    std::string first = encoder.update(screen);
    EXPECT_TRUE(encoder.update(screen).empty());
    encoder.reset();
    EXPECT_EQ(encoder.update(screen), first);
}

TEST(FrameEncoderTest, FirstUpdateIsTheCursorOneRunAndAllCharacters)
{
    Screen screen = blank_screen();
    FrameEncoder encoder;
    std::string update = encoder.update(screen);
    // tag, cursor (5), the cells of all 2000 (3 + 2 * 2000)
    EXPECT_EQ(update.size(), 1u + 5 + 3 + 2 * 2000);
}

// The page inflates each message with the history of those before: a
// window that closes finds the cells it uncovers in the first screen.
TEST(MessageCompressorTest, AScreenThatComesBackCostsLittle)
{
    // Text that does not compress by itself under the window.
    Screen under = menu_screen(0);
    // A linear congruential sequence fills every cell with letters that share one attribute, text
    // that does not compress much on its own.
    uint32_t seed = 1;
    for (uint16_t &cell : under.cells) {
        seed = seed * 1103515245 + 12345;
        cell = static_cast<uint16_t>(0x1700 | ('a' + (seed >> 16) % 26));
    }
    FrameEncoder encoder;
    MessageCompressor compressor;
    // The setup message is compressed first, as the page receives it first, so it is part of the
    // history too.
    compressor.compress(setup_message(Font{}));
    compressor.compress(encoder.update(under));
    compressor.compress(encoder.update(window_screen(under)));
    std::string closing_update = encoder.update(under);
    std::string closing = compressor.compress(closing_update);
    EXPECT_LT(closing.size(), closing_update.size() / 8) << "what the window covered is in the history";

    // A compressor with no history must spend more than twice as much on the same update.
    MessageCompressor fresh;
    EXPECT_GT(fresh.compress(closing_update).size(), 2 * closing.size()) << "without the history it costs more";
}

TEST(MessageCompressorTest, MessagesLeaveOffTheSyncMarker)
{
    MessageCompressor compressor;
    std::string message = compressor.compress("hello");
    // The four bytes are left off each message, yet the message itself is never empty.
    EXPECT_FALSE(message.ends_with(std::string("\x00\x00\xFF\xFF", 4)));
    EXPECT_FALSE(message.empty());
}

TEST(PageTitleTest, NamesTheProgramEscapedForHtml)
{
    EXPECT_NE(page_for_program("showcase").find("<title>showcase</title>"), std::string::npos);
    // Each of < > & " ' is replaced by its entity.
    EXPECT_NE(page_for_program("a<b>&\"c'").find("<title>a&lt;b&gt;&amp;&quot;c&#39;</title>"), std::string::npos);
}

TEST(FrameEncoderTest, SetupCarriesFontAndPalette)
{
    Font font;
    font.glyphs['A'] = {0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00, 0x81};
    font.glyphs[0xFF].fill(0x5A);
    std::string setup = setup_message(font);
    // The layout is the tag, 16 bytes for each of the 256 glyphs, 16 palette colours of 3 bytes,
    // then 256 two-byte code points, so 1 + 4096 + 48 + 512 bytes.
    ASSERT_EQ(setup.size(), 1u + 256 * 16 + 16 * 3 + 256 * 2);
    EXPECT_EQ(setup[0], setup_tag);
    EXPECT_EQ(setup.substr(1 + 16 * 'A', 16), std::string(font.glyphs['A'].begin(), font.glyphs['A'].end()))
        << "the font's glyph for A, in code page order";
    EXPECT_EQ(setup.substr(1 + 16 * 0xFF, 16), std::string(16, '\x5A')) << "the last glyph";
    EXPECT_EQ(setup.substr(1 + 16 * 'B', 16), std::string(16, '\0')) << "a blank glyph stays blank";
    // The first byte of palette entry 15, at 1 + 4096 + 45.
    EXPECT_EQ(static_cast<uint8_t>(setup[1 + 256 * 16 + 3 * 15]), 0xFF); // white
    // The code point table starts at 1 + 4096 + 48 = 4145; entry c sits at 4145 + 2 * c,
    // little-endian.
    size_t code_page = 1 + 256 * 16 + 16 * 3;
    EXPECT_EQ(u16_at(setup, code_page + 2 * 0x01), 0x263A) << "a smiling face";
    EXPECT_EQ(u16_at(setup, code_page + 2 * 'A'), 'A');
    EXPECT_EQ(u16_at(setup, code_page + 2 * 0xB0), 0x2591) << "a light shade";
}

} // namespace
} // namespace pc::web
