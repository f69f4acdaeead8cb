// The web view's parts that need no network: the door, the page's messages
// and the frame updates.
#include "web/door.h"
#include "web/frame_encoding.h"
#include "web/page_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pc::web {
namespace {

const std::string key = "0123456789abcdef0123456789abcdef";

struct DoorCase {
    const char *name;
    Request request;
    DoorAnswer answer;
};

const std::string good = "/?key=" + key, socket_path = "/socket?key=" + key;
const std::string wrong = "/?key=0123456789abcdef0123456789abcdee", shorter = "/?key=0123456789abcdef";
const std::string other = "/etc/passwd?key=" + key;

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

void PrintTo(const DoorCase &c, std::ostream *out)
{
    *out << c.request.method << " " << c.request.target << ", Host \"" << c.request.host << "\"";
}

class DoorTest : public testing::TestWithParam<DoorCase> {};

TEST_P(DoorTest, AnswersAsExpected)
{
    EXPECT_EQ(door_answer(GetParam().request, key, "127.0.0.1"), GetParam().answer);
}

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

TEST(DoorKeyTest, FreshKeysAre128BitsOfHexAndDiffer)
{
    std::string a = make_key(), b = make_key();
    EXPECT_EQ(a.size(), key_length);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

TEST(DoorKeyTest, QueryParameterIsFoundAmongOthers)
{
    EXPECT_EQ(query_parameter("/?a=1&key=xyz&b=2", "key"), "xyz");
    EXPECT_EQ(query_parameter("/?monkey=xyz", "key"), "");
    EXPECT_EQ(query_parameter("/key=xyz", "key"), "");
}

struct InputCase {
    const char *message;
    std::optional<PageInput> input;
};

const InputCase input_cases[] = {
    {"key Enter", PageInput{PageInput::Kind::key, 0x1C0D, 0, 0, 0}},
    {"key Down", PageInput{PageInput::Kind::key, 0x5000, 0, 0, 0}},
    {"key Alt-x", PageInput{PageInput::Kind::key, 0x2D00, 0, 0, 0}},
    {"key F12", PageInput{PageInput::Kind::key, 0x8600, 0, 0, 0}},
    {"key a", PageInput{PageInput::Kind::key, 0x1E61, 0, 0, 0}},
    {"ctrl c", PageInput{PageInput::Kind::key, 0x2E03, 0, 0, 0}},
    {"mouse 24 79 7", PageInput{PageInput::Kind::mouse, 0, 24, 79, 7}},
    {"mouse 0 0 0", PageInput{PageInput::Kind::mouse, 0, 0, 0, 0}},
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

TEST(PageInputTest, OverlongMessageIsRefused)
{
    EXPECT_FALSE(parse_page_input("key " + std::string(largest_page_message, 'a')));
}

uint16_t u16_at(const std::string &bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

TEST(FrameEncoderTest, FirstUpdateCarriesTheWholeScreenAndCursor)
{
    WebScreen screen;
    screen.cells.fill(0x0720);
    screen.cursor_row = 3;
    screen.cursor_end = 7;
    FrameEncoder encoder;
    std::string update = encoder.update(screen);
    ASSERT_EQ(update.size(), 5u + 4 + 2 * 2000);
    EXPECT_EQ(update[0], update_tag);
    EXPECT_EQ(update[1], 3);
    EXPECT_EQ(update[4], 7);
    EXPECT_EQ(u16_at(update, 5), 0);
    EXPECT_EQ(u16_at(update, 7), 2000);
    EXPECT_EQ(u16_at(update, 9), 0x0720);
}

TEST(FrameEncoderTest, SameScreenSendsNothingAndResetSendsAllAgain)
{
    WebScreen screen;
    FrameEncoder encoder;
    encoder.update(screen);
    EXPECT_TRUE(encoder.update(screen).empty());
    encoder.reset();
    EXPECT_EQ(encoder.update(screen).size(), 5u + 4 + 2 * 2000);
}

TEST(FrameEncoderTest, ChangesCloseTogetherShareARunFarApartDoNot)
{
    WebScreen screen;
    FrameEncoder encoder;
    encoder.update(screen);
    screen.cells[10] = 0x1E41;
    screen.cells[13] = 0x1E42; // two unchanged cells between: one run
    screen.cells[100] = 0x1E43;
    std::string update = encoder.update(screen);
    ASSERT_EQ(update.size(), 5u + (4 + 4 * 2) + (4 + 2));
    EXPECT_EQ(u16_at(update, 5), 10);
    EXPECT_EQ(u16_at(update, 7), 4);
    EXPECT_EQ(u16_at(update, 9), 0x1E41);
    EXPECT_EQ(u16_at(update, 15), 0x1E42);
    EXPECT_EQ(u16_at(update, 17), 100);
    EXPECT_EQ(u16_at(update, 19), 1);
    EXPECT_EQ(u16_at(update, 21), 0x1E43);
}

TEST(FrameEncoderTest, CursorMoveAloneIsAnUpdateWithoutCells)
{
    WebScreen screen;
    FrameEncoder encoder;
    encoder.update(screen);
    screen.cursor_col = 5;
    std::string update = encoder.update(screen);
    ASSERT_EQ(update.size(), 5u);
    EXPECT_EQ(update[2], 5);
}

TEST(FrameEncoderTest, SetupCarriesFontAndPalette)
{
    std::string setup = setup_message();
    ASSERT_EQ(setup.size(), 1u + 256 * 16 + 16 * 3);
    EXPECT_EQ(setup[0], setup_tag);
    EXPECT_EQ(static_cast<uint8_t>(setup[1 + 256 * 16 + 3 * 15]), 0xFF); // white
}

} // namespace
} // namespace pc::web
