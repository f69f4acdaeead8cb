// Every object file of the library carries exactly one module identification
// string, naming its own source file.
#include "markers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The text every module marker must end with; its length is asserted before any archive is read,
// so a change that alters its size fails the test at once.
const std::string notice = "(c) Copyright 2026 Kestova Software, All Rights Reserved";

// One archive member: its name with any GNU terminating slash cut off, and its raw bytes.
struct Member {
    std::string name;
    std::string data;
};

// Strips only trailing spaces, which is how ar pads the 16-byte name field; for example "x.cpp.o/"
// followed by seven spaces becomes "x.cpp.o/".
std::string trim_right(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The object files of a static library in the common ar format, with GNU long names.
std::vector<Member> archive_members(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // The whole file is read into memory; if it cannot be opened the string is empty, the magic
    // check below fails and no member is returned.
    std::string archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(archive.substr(0, 8), "!<arch>\n");
    std::vector<Member> members;
    std::string long_names;
    // Every member header is 60 bytes, with the name in bytes 0 to 15 and the decimal size in
    // bytes 48 to 57; the loop ends once fewer than 60 bytes remain.
    for (size_t pos = 8; pos + 60 <= archive.size();) {
        std::string name = trim_right(archive.substr(pos, 16));
        size_t size = std::strtoul(archive.substr(pos + 48, 10).c_str(), nullptr, 10);
        std::string data = archive.substr(pos + 60, size);
        // Member data is padded to an even offset: a 13-byte member moves pos on by 60 + 13 + 1 =
        // 74.
        pos += 60 + size + (size & 1);
        // The symbol tables, 32-bit "/" and 64-bit "/SYM64/", are not object files.
        if (name == "/" || name == "/SYM64/")
            continue;
        // The GNU long-name table must come before the members that refer to it, so it is kept for
        // them.
        if (name == "//") {
            long_names = data;
            continue;
        }
        // A name such as "/123" is an offset into the long-name table; the name read there runs on
        // to its terminating slash, which the next line cuts.
        if (name.size() > 1 && name[0] == '/')
            name = long_names.substr(std::strtoul(name.c_str() + 1, nullptr, 10));
        // Names without a slash are kept whole.
        name = name.substr(0, name.find('/'));
        members.push_back({name, data});
    }
    return members;
}

// A member whose name does not end in ".cpp.o" stops the test. The marker expected is "@KS ", the
// source name, two spaces and the notice; for example "x.cpp.o" must carry "@KS x.cpp  " followed
// by the notice.
TEST(ModuleMarks, EveryObjectCarriesItsOwnMarkerOnce)
{
    ASSERT_EQ(notice.size(), 56u);
    std::vector<Member> members = archive_members(KSLIB_ARCHIVE);
    std::set<std::string> names;
    for (const Member &m : members) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(m.name.ends_with(".cpp.o"));
        std::string source = m.name.substr(0, m.name.size() - 2);
        std::vector<std::string> found = kstest::module_markers(m.data);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0], "@KS " + source + "  " + notice);
        names.insert(source);
    }
    // The set and the member list both having 46 entries means no two members share a source name.
    EXPECT_EQ(names.size(), 46u);
    EXPECT_EQ(members.size(), 46u);
}

} // namespace
