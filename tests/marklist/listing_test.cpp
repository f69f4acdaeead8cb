// marklist on what the project builds: showcase and the library file list
// exactly the library's modules.
#include "run.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// A marklist listing: its names as a set, the count of numbered lines and the closing "<N> strings
// were found." line.
struct Listing {
    std::set<std::string> names;
    int entries = 0;
    std::string count_line;
};

// Read "\n1.  name" entries and the closing count from marklist's output.
Listing read_listing(const std::string &out)
{
    Listing listing;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // Blank lines separate entries and come before the count line, so they are skipped.
        if (line.empty())
            continue;
        if (line.front() == '<') {
            listing.count_line = line;
            continue;
        }
        size_t dot = line.find(".  ");
        EXPECT_NE(dot, std::string::npos) << line;
        // Each entry's number must be one more than the last, starting from 1; the name follows
        // the dot and two spaces.
        EXPECT_EQ(line.substr(0, dot), std::to_string(++listing.entries));
        listing.names.insert(line.substr(dot + 3));
    }
    return listing;
}

TEST(LibraryListing, ShowcaseAndTheLibraryFileHoldTheSame46Modules)
{
    kstest::Outcome program = kstest::run(MARKLIST_PATH, {SHOWCASE});
    kstest::Outcome library = kstest::run(MARKLIST_PATH, {KSLIB_ARCHIVE});
    ASSERT_EQ(program.status, 0) << program.err;
    ASSERT_EQ(library.status, 0) << library.err;
    Listing in_program = read_listing(program.out);
    Listing in_library = read_listing(library.out);
    EXPECT_EQ(in_program.entries, 46);
    EXPECT_EQ(in_program.count_line, "<46> strings were found.");
    EXPECT_EQ(in_library.entries, 46);
    // The set has 46 names and there are 46 entries, so no module is listed twice; the output
    // starts with a blank line before entry 1.
    EXPECT_EQ(in_program.names, in_library.names);
    EXPECT_EQ(in_program.names.size(), 46u);
    EXPECT_TRUE(in_program.names.count("cur_restore.cpp"));
    EXPECT_FALSE(in_program.names.count("showcase.cpp"));
    EXPECT_EQ(program.out.substr(0, 4), "\n1. ");
}

} // namespace
