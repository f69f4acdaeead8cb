// The guide against the header: every call has a section of its own, and every
// record and global is described. A call added to kslib.h without a word in
// the guide fails here, and so does a setting of the machine that the guide
// or a manual page leaves out.
#include "run.h"

#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kstest::lines_of;

bool is_name_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The identifier that ends just before position end of line.
std::string name_before(const std::string &line, size_t end)
{
    size_t begin = end;
    while (begin > 0 && is_name_char(line[begin - 1]))
        begin--;
    return line.substr(begin, end - begin);
}

// Names of the calls declared in the header: a prototype starts a line with
// its result type, and its name stands before the first parenthesis.
std::set<std::string> header_calls(const std::string &header)
{
    std::set<std::string> calls;
    for (const std::string &line : lines_of(header)) {
        if (line.empty() || !std::isalpha(static_cast<unsigned char>(line[0])) || line.starts_with("typedef") ||
            line.starts_with("extern") || line.starts_with("struct") || line.starts_with("KS_GLOBAL"))
            continue;
        size_t paren = line.find('(');
        if (paren != std::string::npos)
            calls.insert(name_before(line, paren));
    }
    return calls;
}

// Records (typedef struct ... NAME;) and globals (KS_GLOBAL and extern).
std::set<std::string> header_records_and_globals(const std::string &header)
{
    std::set<std::string> names{"MENU_FUNC"};
    for (const std::string &line : lines_of(header)) {
        if (line.starts_with("} ") && line.ends_with(";"))
            names.insert(line.substr(2, line.size() - 3));
        else if (line.starts_with("KS_GLOBAL("))
            names.insert(name_before(line, line.find(',')));
        else if (line.starts_with("extern union REGS "))
            names.insert(name_before(line, line.find(';')));
    }
    return names;
}

// Words set in bold at the start of a manual page's .B and .BR lines.
std::set<std::string> bold_words(const std::string &page)
{
    std::set<std::string> words;
    for (const std::string &line : lines_of(page)) {
        size_t start = line.starts_with(".B ") ? 3 : line.starts_with(".BR ") ? 4 : 0;
        if (start == 0)
            continue;
        size_t end = start;
        while (end < line.size() && is_name_char(line[end]))
            end++;
        words.insert(line.substr(start, end - start));
    }
    return words;
}

// The machine's settings: every "KS_PC..." string in the sources of pc/, but
// the variable through which a program hands its machine to one it starts.
std::set<std::string> machine_settings()
{
    const std::regex quoted_name("\"(KS_PC(?:_[A-Z]+)*)\"");
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(PC_SOURCES)) {
        if (!entry.is_regular_file())
            continue;
        std::string text = kstest::read_file(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), quoted_name), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    names.erase("KS_PC_MACHINE");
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

TEST_F(GuideTest, GuideAndManualPagesNameEverySetting)
{
    std::set<std::string> settings = machine_settings();
    // The pattern must find the settings, or the check would pass on too little.
    for (const char *name : {"KS_PC", "KS_PC_WEB", "KS_PC_KEYS", "KS_PC_SOUND"})
        EXPECT_TRUE(settings.count(name)) << name << " not found in pc/";
    std::set<std::string> in_showcase_1 = bold_words(kstest::read_file(SHOWCASE_1));
    std::set<std::string> in_kslib_3 = bold_words(kstest::read_file(KSLIB_3));
    for (const std::string &name : settings) {
        EXPECT_NE(guide.find("| `" + name + "` |"), std::string::npos) << name << " is not in the guide's table";
        EXPECT_TRUE(in_showcase_1.count(name)) << name << " is not in showcase.1";
        EXPECT_TRUE(in_kslib_3.count(name)) << name << " is not in kslib.3";
    }
}

TEST_F(GuideTest, ManualPageNamesEveryCall)
{
    std::string page = kstest::read_file(KSLIB_3);
    std::set<std::string> named = bold_words(page);
    for (const std::string &call : header_calls(header))
        EXPECT_TRUE(named.count(call)) << call << " is not named in kslib.3";
}

} // namespace
