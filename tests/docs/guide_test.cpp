// The guide against the header: every call has a section of its own, and every
// record and global is described. A call added to kslib.h without a word in
// the guide fails here.
#include "run.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

std::set<std::string> matches(const std::string &text, const std::regex &pattern)
{
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

// Names of the calls declared in the header: a prototype at the start of a line.
std::set<std::string> header_calls(const std::string &header)
{
    return matches(header, std::regex(R"(\n(?:[A-Za-z_][A-Za-z0-9_]* \*?)+?\*?([a-z_][a-z0-9_]*)\()"));
}

// Records (typedef struct ... NAME;) and globals (KS_GLOBAL and extern).
std::set<std::string> header_records_and_globals(const std::string &header)
{
    std::set<std::string> names = matches(header, std::regex(R"(\n\} ([A-Z_]+);)"));
    names.merge(matches(header, std::regex(R"(KS_GLOBAL\([A-Za-z_0-9]+ \*?([A-Za-z_0-9]+),)")));
    names.merge(matches(header, std::regex(R"(\nextern union REGS ([a-z]+);)")));
    names.insert("MENU_FUNC");
    return names;
}

class GuideTest : public testing::Test {
protected:
    std::string header = kstest::read_file(KSLIB_H);
    std::string guide = kstest::read_file(GUIDE_MD);
};

TEST_F(GuideTest, HeaderIsReadWhole)
{
    // The pattern must find every call, or the checks below would pass on too little.
    std::set<std::string> calls = header_calls(header);
    EXPECT_EQ(calls.size(), 46u);
    for (const char *name : {"mk_att", "wn_make", "wn_printf", "make_item", "mnu_proc", "mouse_choice", "ks_init"})
        EXPECT_TRUE(calls.count(name)) << name;
    std::set<std::string> others = header_records_and_globals(header);
    for (const char *name : {"WINDOW", "ITEM", "KS_CURSOR", "_v_start", "vid_ptr", "bdr_220ln", "in_sub_menu", "outrg"})
        EXPECT_TRUE(others.count(name)) << name;
}

TEST_F(GuideTest, EveryCallHasASection)
{
    for (const std::string &call : header_calls(header))
        EXPECT_NE(guide.find("\n### `" + call + "`"), std::string::npos) << call << " has no section in the guide";
}

TEST_F(GuideTest, EveryRecordAndGlobalIsDescribed)
{
    for (const std::string &name : header_records_and_globals(header))
        EXPECT_NE(guide.find("`" + name + "`"), std::string::npos) << name << " is not in the guide";
}

TEST_F(GuideTest, ManualPageNamesEveryCall)
{
    std::string page = kstest::read_file(KSLIB_3);
    std::set<std::string> named = matches(page, std::regex(R"(\n\.BR? ([a-z_0-9]+))"));
    for (const std::string &call : header_calls(header))
        EXPECT_TRUE(named.count(call)) << call << " is not named in kslib.3";
}

} // namespace
