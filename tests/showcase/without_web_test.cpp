// A program linked without the web view: showcase's own code on the
// machine's core and terminal front end alone.
#include "run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string symbols_of(const std::string &program)
{
    kstest::Outcome listed = kstest::run(NM, {"-C", "--defined-only", program});
    EXPECT_EQ(listed.status, 0) << listed.err;
    return listed.out;
}

TEST(WithoutWebView, RunsHeadlessAsShowcaseDoes)
{
    kstest::TempDir dir;
    std::string dumps[2];
    const char *programs[2] = {SHOWCASE, WITHOUT_WEB};
    for (int i = 0; i < 2; i++) {
        std::string dump = dir / ("screen" + std::to_string(i) + ".txt");
        kstest::Outcome outcome =
            kstest::run(programs[i], {}, {{"KS_PC_KEYS", "Down Down Enter"}, {"KS_PC_DUMP", dump}});
        EXPECT_EQ(outcome.status, 124) << programs[i] << ": " << outcome.err;
        dumps[i] = kstest::read_file(dump);
    }
    EXPECT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[1], dumps[0]);
}

TEST(WithoutWebView, RefusesKsPcWebSayingSo)
{
    kstest::Outcome outcome = kstest::run(WITHOUT_WEB, {}, {{"KS_PC", "web"}});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "showcase_without_web: KS_PC=web: this program was built without the web view\n");
}

// The server's code, the page and Boost's networking are all left out,
// where showcase holds them.
TEST(WithoutWebView, HoldsNoneOfTheServer)
{
    std::string with = symbols_of(SHOWCASE), without = symbols_of(WITHOUT_WEB);
    for (const char *part : {"pc::web::", "boost::asio::", "boost::beast::http::", "boost::beast::websocket::",
                             "make_web_front_end", "ks_pc_web_front_end"}) {
        EXPECT_NE(with.find(part), std::string::npos) << "showcase holds " << part;
        EXPECT_EQ(without.find(part), std::string::npos) << "without the web view, no " << part;
    }
    EXPECT_NE(without.find("ks_pc_terminal_front_end"), std::string::npos) << "the terminal front end is there";
}

} // namespace
