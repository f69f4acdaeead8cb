// The DOS headers compiled as a user compiles them, with cc and c++ in
// their default language versions and warnings as errors: each alone (and
// twice), after the host's own headers and before them, and all of them
// together, each followed by code that uses its names as a DOS program
// does. A name mapped to a function of the run time (random, gets, mkdir)
// must keep its DOS meaning whichever header came first.
#include "run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

enum class Language { c, cxx };
enum class Placement { alone, after_host, before_host };

struct Header {
    const char *name;
    bool cxx_only;
    const char *uses; // code at file scope that uses the header's names
};

// What a program of the period does with each header.
const Header headers[] = {
    {"ksdos_keywords.h", false, R"(
static void interrupt far (*old_tick)(void);
static char far *video;
static int huge *numbers;
static int pascal cdecl twice(int near *p) { return *p * 2; }
int use_header(void) { int n = 2; old_tick = 0; video = 0; numbers = 0;
    return twice(&n) + (video == 0) + (old_tick == 0) + (numbers == 0); }
)"},
    {"dos.h", false, R"(
void interrupt far handler(void) { delay(1); sound(440); nosound(); }
int use_header(void) { union REGS r; r.h.ah = 0x0F; int86(0x10, &r, &r);
    poke(0xB800, 0, 0x0741); return peek(0x40, 0x6C) + r.h.al; }
)"},
    {"conio.h", false, R"(
int use_header(void) { outp(0x61, inp(0x61) | 3); outportb(0x61, inportb(0x61) & ~3);
    outport(0x3D4, 0x0F); outpw(0x3D4, 0x0E); return kbhit() + inport(0x3D4) + (int)inpw(0x3D4); }
)"},
    {"bios.h", false, R"(
int use_header(void) { char far *p = 0; return p == 0; }
)"},
    {"process.h", false, R"(
int use_header(void) { return spawnl(P_WAIT, "prog", "prog", (char *)0); }
)"},
    {"dir.h", false, R"(
int use_header(void) { struct ffblk f; char cwd[MAXPATH];
    int done = findfirst("*.*", &f, FA_DIREC | FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH);
    while (!done) done = findnext(&f);
    return getdisk() + setdisk(2) + mkdir("d") + mkdir("e", 0755) + chdir("..") + rmdir("d")
        + (getcwd(cwd, MAXPATH) != 0) + f.ff_attrib + (int)f.ff_fsize + (int)f.ff_ftime
        + (int)f.ff_fdate + f.ff_name[0]; }
)"},
    {"alloc.h", false, R"(
int use_header(void) { char far *p = (char far *)farmalloc(10UL); char *q = (char *)malloc(4);
    p = (char far *)farrealloc(p, 20UL); farfree(p); free(q);
    p = (char far *)farcalloc(2UL, 3UL); farfree(p); return (int)(coreleft() + farcoreleft()); }
)"},
    {"mem.h", false, R"(
int use_header(void) { char b[8]; setmem(b, sizeof b, 'x'); movmem(b, b + 1, 4);
    memcpy(b, "ab", 2); return memcmp(b, "ab", 2); }
)"},
    {"io.h", false, R"(
int use_header(void) { int fd = open("x", O_RDONLY | O_BINARY); char c;
    long n = filelength(fd) + tell(fd);
    int r = eof(fd) + setmode(fd, O_TEXT) + chsize(fd, 0L) + (int)read(fd, &c, 1)
        + (int)lseek(fd, 0L, SEEK_SET) + access("x", 0);
    close(fd); return r + (int)n; }
)"},
    {"stdlib.h", false, R"(
int use_header(void) { char b[70]; int r; randomize(); r = random(10);
    itoa(-1, b, 16); ltoa(5L, b, 2); ultoa(5UL, b, 8);
    return r + system("cls") + max(1, 2) + min(3, 4) + (int)max(1, 2L) + atoi(b) + abs(-1); }
)"},
    {"string.h", false, R"(
int use_header(void) { char s[16] = "Turbo"; strupr(s); strlwr(s); strrev(s); strset(s, 'x');
    strnset(s, 'y', 2); _fstrcpy(s, "far");
    return stricmp(s, "FAR") + strcmpi(s, "a") + strnicmp(s, "b", 1) + strncmpi(s, "c", 1)
        + memicmp(s, "d", 1) + (int)strlen(s) + (int)_fstrlen(s); }
)"},
    {"stdio.h", false, R"(
int use_header(void) { char line[80]; if (gets(line) == 0) return 0;
    fputchar(fgetchar()); printf("%s", line); return unlink("x"); }
)"},
    {"iostream.h", true, R"(
int use_header() { int i = 0; cin >> i; cout << hex << i << dec << endl; cerr << "x" << flush;
    ostream &o = cout; o << ends; istream &in = cin; in >> ws; return i; }
)"},
    {"fstream.h", true, R"(
int use_header() { ofstream out("x"); out << 1 << endl; ifstream in("x"); int i = 0; in >> i;
    fstream both("x", ios::in | ios::out); return i; }
)"},
    {"iomanip.h", true, R"(
int use_header() { cout << setw(5) << setfill('0') << setprecision(2) << setiosflags(ios::fixed)
    << 3.14159 << resetiosflags(ios::fixed) << setbase(16) << 255 << endl; return 0; }
)"},
};

// The host's headers that DOS programs include beside the DOS ones, and
// those that declare a DOS name with another meaning (random, mkdir, gets,
// sleep, getdate, gettext). In C the host's stdio.h, stdlib.h and string.h
// are named by their full paths, which the DOS wrappers otherwise stand in
// for.
std::string host_headers(Language language)
{
    std::string text;
    for (const char *name : {"stdio.h", "stdlib.h", "string.h"})
        text += std::string("#include <") + HOST_INCLUDE_DIR + "/" + name + ">\n";
    for (const char *name : {"time.h", "unistd.h", "sys/stat.h", "sys/types.h", "fcntl.h", "ctype.h", "math.h",
                             "errno.h", "signal.h", "dirent.h", "libintl.h", "malloc.h"})
        text += std::string("#include <") + name + ">\n";
    if (language == Language::cxx)
        for (const char *name : {"cstdlib", "cstdio", "cstring", "iostream", "fstream", "iomanip", "algorithm",
                                 "string", "vector", "random", "limits", "cmath"})
            text += std::string("#include <") + name + ">\n";
    return text;
}

struct Case {
    std::string name;
    Language language;
    std::string source;
    bool refused = false; // the compiler must refuse it, saying why
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

std::string camel(std::string header)
{
    std::string name;
    bool upper = true;
    for (char c : header) {
        if (c == '.' || c == '_') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (Language language : {Language::c, Language::cxx}) {
        const char *suffix = language == Language::c ? "InC" : "InCxx";
        for (const Header &header : headers) {
            std::string include = std::string("#include <") + header.name + ">\n";
            if (header.cxx_only && language == Language::c) {
                all.push_back({camel(header.name) + "RefusedInC", language, include + header.uses, true});
                continue;
            }
            all.push_back({camel(header.name) + "AloneTwice" + suffix, language, include + include + header.uses});
            all.push_back({camel(header.name) + "AfterTheHosts" + suffix, language,
                           host_headers(language) + include + header.uses});
            all.push_back({camel(header.name) + "BeforeTheHosts" + suffix, language,
                           include + host_headers(language) + header.uses});
        }
        // Every header in one program, in their order and in the reverse
        // order, each header's uses in a namespace of its own in C++.
        std::string forward, backward, uses;
        int n = 0;
        for (const Header &header : headers) {
            if (header.cxx_only && language == Language::c)
                continue;
            std::string include = std::string("#include <") + header.name + ">\n";
            forward += include;
            backward = include + backward;
            // Each header's names get a number of their own for the time of its uses.
            std::string renamed, restored;
            for (const char *name : {"use_header", "old_tick", "video", "numbers", "twice", "handler"}) {
                renamed += std::string("#define ") + name + " " + name + "_" + std::to_string(n) + "\n";
                restored += std::string("#undef ") + name + "\n";
            }
            n++;
            uses += renamed + header.uses + restored;
        }
        all.push_back({std::string("AllTogether") + suffix, language, forward + uses});
        all.push_back({std::string("AllTogetherBackwards") + suffix, language, backward + uses});
    }
    return all;
}

class Headers : public testing::TestWithParam<Case> {};

TEST_P(Headers, CompileWithoutAWarning)
{
    const Case &c = GetParam();
    kstest::TempDir dir;
    std::string source = dir / (c.language == Language::c ? "program.c" : "program.cpp");
    std::ofstream(source) << c.source;
    std::vector<std::string> args{"-fsyntax-only", "-Wall", "-Wextra", "-Werror", "-I" KSDOS_INCLUDE_DIR,
                                  "-I" PC_INCLUDE_DIR, source};
    kstest::Outcome compiled = kstest::run(c.language == Language::c ? C_COMPILER : CXX_COMPILER, args);
    if (c.refused) {
        EXPECT_NE(compiled.status, 0);
        EXPECT_NE(compiled.err.find("is C++: build the program with c++"), std::string::npos) << compiled.err;
    } else {
        EXPECT_EQ(compiled.status, 0) << compiled.err << "\n---- the program:\n" << c.source;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, Headers, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

// A header added to the directory gets a row in the table above, with the
// uses that show it at work.
TEST(HeaderTable, NamesEveryHeaderOfTheDirectory)
{
    for (const auto &entry : std::filesystem::directory_iterator(KSDOS_INCLUDE_DIR)) {
        std::string name = entry.path().filename();
        EXPECT_TRUE(std::any_of(std::begin(headers), std::end(headers),
                                [&](const Header &header) { return name == header.name; }))
            << name << " has no row in the table of headers";
    }
}

} // namespace
