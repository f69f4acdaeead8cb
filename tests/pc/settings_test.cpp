// The machine's settings from the environment.
#include "settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace {

// Every variable the settings read. Environment unsets all of them, so a value left in the shell
// that runs the tests, or by an earlier case, cannot reach a case; a variable the settings newly
// read belongs here too, or the outer environment may leak into these tests.
const char *const variables[] = {"KS_PC", "KS_PC_WEB", "KS_PC_WEB_WATCH", "KS_PC_MODE", "KS_PC_DUMP", "KS_PC_MOUSE", "KS_PC_KEYS", "KS_PC_SCREEN", "KS_PC_SOUND", "KS_PC_FONT", "KS_PC_TRACE", "KS_PC_STDIO", "KS_PC_TIME", "KS_PC_RECORD", "KS_PC_RECORD_STEP"};

// Sets the machine's variables for one case, and clears them afterwards.
class Environment {
public:
    explicit Environment(const std::map<std::string, std::string> &values)
    {
        // A case names only some variables; clearing first leaves the rest unset, so they show
        // their defaults rather than whatever was set before.
        clear();
        for (const auto &[name, value] : values)
            setenv(name.c_str(), value.c_str(), 1);
    }
    ~Environment() { clear(); }

private:
    // Static because both the constructor and the destructor need it before or after any values
    // are held.
    static void clear()
    {
        for (const char *name : variables)
            unsetenv(name);
    }
};

TEST(Settings, ValuesThatMeanSomething)
{
    {
        // Only KS_PC is given, so every other field shows its default: mode 3, a mouse, console
        // standard I/O, no start time, empty paths and a 400 ms input step.
        Environment env(std::map<std::string, std::string>{{"KS_PC", "headless"}});
        pc::Settings s = pc::settings_from_environment();
        EXPECT_EQ(s.front_end, pc::FrontEndKind::headless);
        EXPECT_EQ(s.video_mode, 3);
        EXPECT_TRUE(s.dump_path.empty());
        EXPECT_TRUE(s.mouse_installed);
        EXPECT_TRUE(s.script.empty());
        EXPECT_TRUE(s.sound_path.empty());
        EXPECT_FALSE(s.web_watch);
        EXPECT_TRUE(s.font_path.empty());
        EXPECT_FALSE(s.trace);
        EXPECT_EQ(s.standard_io, pc::StandardIo::console);
        EXPECT_FALSE(s.start_time);
        EXPECT_TRUE(s.record_path.empty());
        EXPECT_EQ(s.input_step, std::chrono::milliseconds(400));
    }
    {
        // Every variable is given a value other than its default. The script has three inputs, but
        // KS_PC_MOUSE is 0, so the click is dropped and two remain.
        Environment env(std::map<std::string, std::string>{{"KS_PC", "terminal"}, {"KS_PC_MODE", "7"}, {"KS_PC_DUMP", "/tmp/x"},
                         {"KS_PC_MOUSE", "0"}, {"KS_PC_KEYS", "a click:1,1 b"},
                         {"KS_PC_SOUND", "/dev/null"}, {"KS_PC_WEB_WATCH", "1"}, {"KS_PC_FONT", SPLEEN_FONT},
                         {"KS_PC_TRACE", "1"}, {"KS_PC_STDIO", "host"}, {"KS_PC_TIME", "1990-01-02T03:04:05"},
                         {"KS_PC_RECORD", "/dev/null"}, {"KS_PC_RECORD_STEP", "0"}});
        pc::Settings s = pc::settings_from_environment();
        EXPECT_EQ(s.front_end, pc::FrontEndKind::terminal);
        EXPECT_EQ(s.video_mode, 7);
        EXPECT_EQ(s.dump_path, "/tmp/x");
        EXPECT_FALSE(s.mouse_installed);
        EXPECT_EQ(s.script.size(), 2u) << "without a driver the script's presses are skipped";
        EXPECT_EQ(s.sound_path, "/dev/null");
        EXPECT_TRUE(s.web_watch);
        EXPECT_EQ(s.font_path, SPLEEN_FONT);
        EXPECT_TRUE(s.trace);
        EXPECT_EQ(s.standard_io, pc::StandardIo::host);
        // The time is accepted with a T between date and time, and is kept in microseconds:
        // 1990-01-02 03:04:05 is 631152000 s for 1990 plus 86400 for one day plus 11045 for
        // 03:04:05, giving 631249445 s, times 1,000,000.
        EXPECT_EQ(s.start_time, int64_t{631249445} * 1'000'000) << "1990-01-02 03:04:05 as though it were UTC";
        EXPECT_EQ(s.record_path, "/dev/null");
        // Zero is the bottom of the allowed 0 to 60000 milliseconds, so it is taken as it stands.
        EXPECT_EQ(s.input_step, std::chrono::milliseconds(0));
    }
}

TEST(Settings, DefaultFrontEndIsHeadlessWithoutATerminal)
{
    // An empty map still unsets every variable, so KS_PC is absent and the default is chosen.
    Environment env(std::map<std::string, std::string>{});
    // The tests run with standard input and output redirected or not; the
    // default follows whether both are terminals.
    bool terminal = isatty(0) && isatty(1);
    EXPECT_EQ(pc::settings_from_environment().front_end,
              terminal ? pc::FrontEndKind::terminal : pc::FrontEndKind::headless);
}

// Each case sets one variable with all others cleared, so any refusal comes from that variable;
// the whole message is compared.
TEST(Settings, BadValuesAreRefusedWithTheVariableNamed)
{
    struct Case {
        // "03" is refused although it reads as 3, and 2023-02-29 is refused because 2023 is not a
        // leap year. The screen, tone log, recording and font files are opened or read while the
        // settings are read, so a bad path fails here. KS_PC_WEB is checked even when KS_PC does
        // not choose the web front end.
        const char *name, *value, *message;
    } cases[] = {
        {"KS_PC", "tty", "KS_PC must be terminal, headless or web, not \"tty\""},
        {"KS_PC_MODE", "9", "KS_PC_MODE must be 3 or 7, not \"9\""},
        {"KS_PC_MODE", "03", "KS_PC_MODE must be 3 or 7, not \"03\""},
        {"KS_PC_MOUSE", "yes", "KS_PC_MOUSE must be 0 or 1, not \"yes\""},
        {"KS_PC_WEB_WATCH", "yes", "KS_PC_WEB_WATCH must be 0 or 1, not \"yes\""},
        {"KS_PC_WEB_WATCH", "2", "KS_PC_WEB_WATCH must be 0 or 1, not \"2\""},
        {"KS_PC_TRACE", "yes", "KS_PC_TRACE must be 0 or 1, not \"yes\""},
        {"KS_PC_STDIO", "pipe", "KS_PC_STDIO must be console or host, not \"pipe\""},
        {"KS_PC_KEYS", "Enter Ent", "KS_PC_KEYS: unknown input \"Ent\""},
        {"KS_PC_TRACE", "yes", "KS_PC_TRACE must be 0 or 1, not \"yes\""},
        {"KS_PC_TIME", "1979-12-31 23:59:59",
         "KS_PC_TIME must be a date and time from 1980 to 2099 as YYYY-MM-DD HH:MM:SS, not \"1979-12-31 23:59:59\""},
        {"KS_PC_TIME", "2023-02-29 12:00:00",
         "KS_PC_TIME must be a date and time from 1980 to 2099 as YYYY-MM-DD HH:MM:SS, not \"2023-02-29 12:00:00\""},
        {"KS_PC_TIME", "2024-1-01 12:00:00",
         "KS_PC_TIME must be a date and time from 1980 to 2099 as YYYY-MM-DD HH:MM:SS, not \"2024-1-01 12:00:00\""},
        {"KS_PC_SCREEN", "/nonexistent/screen.txt",
         "KS_PC_SCREEN: cannot read \"/nonexistent/screen.txt\": No such file or directory"},
        {"KS_PC_SCREEN", "/", "KS_PC_SCREEN: cannot read \"/\": Is a directory"},
        {"KS_PC_SCREEN", "/proc/self/mem", "KS_PC_SCREEN: cannot read \"/proc/self/mem\": Input/output error"},
        {"KS_PC_SCREEN", "/dev/zero", "KS_PC_SCREEN: \"/dev/zero\" is larger than a screen dump can be (10081 bytes)"},
        {"KS_PC_SCREEN", "/dev/null", "KS_PC_SCREEN: \"/dev/null\" expected 52 lines, found 0"},
        {"KS_PC_SOUND", "/nonexistent/tones.txt", "KS_PC_SOUND: cannot write \"/nonexistent/tones.txt\""},
        {"KS_PC_RECORD", "/nonexistent/run.rec", "KS_PC_RECORD: cannot write \"/nonexistent/run.rec\""},
        {"KS_PC_RECORD", "/", "KS_PC_RECORD: cannot write \"/\""},
        {"KS_PC_RECORD_STEP", "60001", "KS_PC_RECORD_STEP must be milliseconds from 0 to 60000, not \"60001\""},
        {"KS_PC_RECORD_STEP", "-1", "KS_PC_RECORD_STEP must be milliseconds from 0 to 60000, not \"-1\""},
        {"KS_PC_RECORD_STEP", "0.5", "KS_PC_RECORD_STEP must be milliseconds from 0 to 60000, not \"0.5\""},
        {"KS_PC_FONT", "/nonexistent/font.psf",
         "KS_PC_FONT: \"/nonexistent/font.psf\" cannot be read: No such file or directory"},
        {"KS_PC_FONT", "/", "KS_PC_FONT: \"/\" is not a file"},
        {"KS_PC_FONT", "/dev/zero", "KS_PC_FONT: \"/dev/zero\" is not a file"},
        {"KS_PC_FONT", NOT_A_FONT,
         "KS_PC_FONT: \"" NOT_A_FONT "\" is not a font the screen can use: it is not a PSF font"},
        {"KS_PC_WEB", "localhost:80", "KS_PC_WEB must be ADDRESS:PORT with a numeric address (IPv6 in brackets) and a port from 0 to 65535, not \"localhost:80\""},
        {"KS_PC_WEB", "127.0.0.1", "KS_PC_WEB must be ADDRESS:PORT with a numeric address (IPv6 in brackets) and a port from 0 to 65535, not \"127.0.0.1\""},
        {"KS_PC_WEB", "127.0.0.1:65536", "KS_PC_WEB must be ADDRESS:PORT with a numeric address (IPv6 in brackets) and a port from 0 to 65535, not \"127.0.0.1:65536\""},
        {"KS_PC_WEB", "::1:80", "KS_PC_WEB must be ADDRESS:PORT with a numeric address (IPv6 in brackets) and a port from 0 to 65535, not \"::1:80\""},
    };
    for (const Case &c : cases) {
        Environment env(std::map<std::string, std::string>{{c.name, c.value}});
        // If no exception is thrown, the case fails with the variable and its value named.
        try {
            pc::settings_from_environment();
            ADD_FAILURE() << c.name << "=" << c.value << " accepted";
        } catch (const pc::SettingsError &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace

// KS_PC is set to web so that the address is taken up, and each case checks both halves of the
// split.
TEST(Settings, WebAddressesThatMeanSomething)
{
    struct Case {
        // The address as stored, with the brackets around an IPv6 address taken off.
        const char *value, *address;
        uint16_t port;
    } cases[] = {
        {"", "127.0.0.1", 0},
        {"127.0.0.1:8080", "127.0.0.1", 8080},
        {"0.0.0.0:0", "0.0.0.0", 0},
        {"[::1]:65535", "::1", 65535},
    };
    for (const Case &c : cases) {
        Environment env(std::map<std::string, std::string>{{"KS_PC", "web"}, {"KS_PC_WEB", c.value}});
        pc::Settings s = pc::settings_from_environment();
        EXPECT_EQ(s.front_end, pc::FrontEndKind::web) << c.value;
        EXPECT_EQ(s.web_address, c.address) << c.value;
        EXPECT_EQ(s.web_port, c.port) << c.value;
    }
}

// An address is read whole: a zero byte in it does not end it early, so that
// the text before the zero is not taken for the address.
TEST(Settings, WebAddressHoldingAZeroByteIsRefused)
{
    using namespace std::string_view_literals;
    // The sv literals keep the zero byte in the view's length; read as a C string, each value
    // would end at the zero.
    struct Case {
        std::string_view with_zero, without;
    } cases[] = {
        {"127.0.0.1\0:80"sv, "127.0.0.1:80"sv},
        {"127.0.0.1\0junk:80"sv, "127.0.0.1:80"sv},
        {"[::1\0]:80"sv, "[::1]:80"sv},
        {"[::1\0junk]:80"sv, "[::1]:80"sv},
    };
    // Each text without its zero byte is accepted, so a refusal of the text with it can come only
    // from the zero byte.
    for (const Case &c : cases) {
        EXPECT_TRUE(pc::parse_web_address(c.without)) << c.without;
        // PrintToString over the whole std::string shows the zero byte in a failure message, where
        // streaming the view would not show it plainly.
        EXPECT_FALSE(pc::parse_web_address(c.with_zero)) << testing::PrintToString(std::string(c.with_zero));
    }
}
