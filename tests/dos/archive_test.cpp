// The shape of the run time's archives, as the linker sees them: one
// public call to an object file, so that a program's own delay or beep
// links and wins; and no call from inside the machine or the run time to a
// public name that a program could take over: not the run time's own calls
// (the machine uses its pc:: and ksdos:: functions), nor curses' beep.
#include "run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

struct Symbols {
    std::map<std::string, std::set<std::string>> defined;    // object: its public C functions
    std::map<std::string, std::set<std::string>> referenced; // object: the C names it calls
};

// A C name: not a C++ one, which no C program can define.
bool is_c_name(const std::string &name)
{
    return !name.starts_with("_Z") && !name.starts_with("_GLOBAL_") && !name.starts_with("__");
}

// The public functions each object of the archive defines (type T) and the
// C names it refers to (type U), read from nm's "ARCHIVE:OBJECT:... TYPE NAME".
Symbols symbols_of(const std::string &archive)
{
    Symbols symbols;
    for (bool undefined : {false, true}) {
        kstest::Outcome nm = kstest::run(NM, {"-A", undefined ? "-u" : "--defined-only", archive});
        EXPECT_EQ(nm.status, 0) << nm.err;
        std::istringstream lines(nm.out);
        for (std::string line; std::getline(lines, line);) {
            size_t object_start = archive.size() + 1, object_end = line.find(':', object_start);
            std::istringstream rest(line.substr(object_end + 1));
            std::string first, type, name;
            rest >> first >> type >> name;
            if (name.empty()) { // an undefined symbol has no address
                name = type;
                type = first;
            }
            std::string object = line.substr(object_start, object_end - object_start);
            if (!is_c_name(name))
                continue;
            if (type == "T")
                symbols.defined[object].insert(name);
            else if (type == "U")
                symbols.referenced[object].insert(name);
        }
    }
    return symbols;
}

// The calls the run time's own headers declare: a line that starts with a
// result type and names the call before its parenthesis.
std::set<std::string> declared_calls(const std::string &header)
{
    static const std::regex declaration(R"(^(?:const\s+)?(?:unsigned\s+|struct\s+)?\w+[\s\*]+(\w+)\()");
    std::set<std::string> calls;
    std::istringstream lines(kstest::read_file(header));
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, declaration))
            calls.insert(match[1]);
    }
    return calls;
}

std::string names(const std::set<std::string> &set)
{
    std::string out;
    for (const std::string &name : set)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

// The machine's parts, named with commas between, read as one archive.
Symbols symbols_of_parts(const std::string &archives)
{
    Symbols all;
    std::istringstream list(archives);
    for (std::string archive; std::getline(list, archive, ',');) {
        Symbols part = symbols_of(archive);
        all.defined.merge(part.defined);
        all.referenced.merge(part.referenced);
    }
    return all;
}

class Archives : public testing::Test {
protected:
    Symbols ksdos = symbols_of(KSDOS_ARCHIVE);
    Symbols kspc = symbols_of_parts(KSPC_ARCHIVES);

    // The run time's public calls: every one of libksdos, and those of the
    // machine's run time that its headers declare.
    std::set<std::string> public_calls()
    {
        std::set<std::string> calls;
        for (const auto &[object, defined] : ksdos.defined)
            calls.insert(defined.begin(), defined.end());
        std::set<std::string> declared;
        for (const char *header : {"dos.h", "conio.h", "process.h"})
            for (const std::string &call : declared_calls(std::string(PC_INCLUDE_DIR "/") + header))
                declared.insert(call);
        for (const auto &[object, defined] : kspc.defined)
            for (const std::string &name : defined)
                if (declared.count(name))
                    calls.insert(name);
        return calls;
    }
};

TEST_F(Archives, ReadWhole)
{
    // The reading must find what is surely there, or the checks below would
    // pass on too little.
    EXPECT_EQ(ksdos.defined["itoa.cpp.o"], std::set<std::string>{"itoa"});
    EXPECT_TRUE(ksdos.referenced["itoa.cpp.o"].empty());
    EXPECT_TRUE(kspc.referenced["write_all.cpp.o"].count("write"));
    std::set<std::string> calls = public_calls();
    for (const char *call : {"int86", "peek", "pokeblock", "kbhit", "sound", "delay", "spawnl", "findfirst", "strupr"})
        EXPECT_TRUE(calls.count(call)) << call;
}

TEST_F(Archives, OnePublicCallToAnObjectFile)
{
    std::set<std::string> calls = public_calls();
    for (const auto &[object, defined] : ksdos.defined)
        EXPECT_LE(defined.size(), 1u) << "libksdos.a's " << object << " defines " << names(defined);
    for (const auto &[object, defined] : kspc.defined) {
        bool has_call = std::any_of(defined.begin(), defined.end(), [&](auto &name) { return calls.count(name); });
        if (has_call) {
            EXPECT_EQ(defined.size(), 1u) << "the machine's " << object << " defines " << names(defined);
        }
    }
}

TEST_F(Archives, NothingInsideCallsANameAProgramCouldTakeOver)
{
    std::set<std::string> taken_over = public_calls();
    taken_over.insert("beep"); // curses' bell, a name programs give their own
    for (Symbols *archive : {&ksdos, &kspc})
        for (const auto &[object, referenced] : archive->referenced) {
            std::set<std::string> calls;
            for (const std::string &name : referenced)
                if (taken_over.count(name))
                    calls.insert(name);
            EXPECT_TRUE(calls.empty()) << object << " calls " << names(calls);
        }
}

} // namespace
