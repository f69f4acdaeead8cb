// dir.h: the search for files with DOS patterns and attributes, over a
// directory built by the test; the drives; mkdir with one argument.
#include "run.h"

#include <gtest/gtest.h>

#include <dir.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace {

// Creates or truncates the file with the given permissions and writes the text. A failed ASSERT
// here returns only from this helper, not from the test. Mode 0444 is what makes ro.dat show as
// FA_RDONLY.
void make_file(const std::string &path, const std::string &text, mode_t mode = 0644)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
}

// Every name a search finds, in order.
std::vector<std::string> found(const std::string &pattern, int attrib)
{
    std::vector<std::string> names;
    ffblk block;
    // findfirst and findnext give 0 for each name found, so the loop ends at their first nonzero
    // result.
    for (int done = findfirst(pattern.c_str(), &block, attrib); done == 0; done = findnext(&block))
        names.push_back(block.ff_name);
    return names;
}

using Names = std::vector<std::string>;

// A directory with DOS names in both cases, names DOS could not have, a
// read-only file and a subdirectory; the current directory while a test
// runs.
class Search : public testing::Test {
protected:
    // A plain "*.*" search passes over LongFileName.txt (name longer than eight), toolong.text
    // (extension longer than three), a.b.c (two dots) and .hidden, and it passes over sub unless
    // FA_DIREC is asked for.
    void SetUp() override
    {
        make_file(dir / "GAME.C", "main(");
        make_file(dir / "util.c", "");
        make_file(dir / "longname.c", "");
        make_file(dir / "readme", "read me first");
        make_file(dir / "notes.txt", "");
        make_file(dir / "ro.dat", "x", 0444);
        make_file(dir / "LongFileName.txt", "");
        make_file(dir / "toolong.text", "");
        make_file(dir / "a.b.c", "");
        make_file(dir / ".hidden", "");
        ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
        make_file(dir / "sub/inner.c", "");
        // The working directory belongs to the whole process, so SetUp keeps the old one, and
        // TearDown returns to it before the temporary directory goes.
        ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    void TearDown() override { EXPECT_EQ(chdir(old_cwd), 0); }

    kstest::TempDir dir;
    char old_cwd[4096];
};

// name becomes the test's name; names is every name the search should find, in order.
struct PatternCase {
    const char *name;
    const char *pattern;
    int attrib;
    Names names;
};

// Lets gtest print a case by its pattern and attributes in failure messages, instead of its raw
// bytes.
void PrintTo(const PatternCase &c, std::ostream *out)
{
    *out << '"' << c.pattern << "\" with attributes " << c.attrib;
}

class Patterns : public Search, public testing::WithParamInterface<PatternCase> {};

TEST_P(Patterns, FindWhatDosFinds)
{
    // errno is cleared first, so ENOENT afterwards can only come from the search's end.
    errno = 0;
    EXPECT_EQ(found(GetParam().pattern, GetParam().attrib), GetParam().names);
    EXPECT_EQ(errno, ENOENT); // the search ends as DOS's does
}

// Names come in the order of their bytes: capitals before small letters.
const PatternCase pattern_cases[] = {
    {"StarDotStarFindsEveryPlainFile", "*.*", 0, {"GAME.C", "longname.c", "notes.txt", "readme", "ro.dat", "util.c"}},
    {"DirectoriesOnlyWhenAskedFor", "*.*", FA_DIREC,
     {".", "..", "GAME.C", "longname.c", "notes.txt", "readme", "ro.dat", "sub", "util.c"}},
    {"ExtensionInCapitals", "*.C", 0, {"GAME.C", "longname.c", "util.c"}},
    {"ExtensionInSmallLetters", "*.c", 0, {"GAME.C", "longname.c", "util.c"}},
    {"StarAloneIsNoExtension", "*", 0, {"readme"}},
    {"StarAloneWithDirectories", "*", FA_DIREC, {".", "..", "readme", "sub"}},
    {"QuestionMarksFillTheName", "READ??", 0, {"readme"}},
    {"QuestionMarkStandsForOne", "R?.*", 0, {"ro.dat"}},
    {"StarEndsThePart", "r*x.*", 0, {"readme", "ro.dat"}},
    {"ExtensionCutToThree", "notes.txtx", 0, {"notes.txt"}},
    {"NameCutToEight", "longnameXYZ.c", 0, {"longname.c"}},
    {"OtherAttributesFindPlainFilesToo", "*.*", FA_RDONLY | FA_ARCH | FA_HIDDEN | FA_SYSTEM,
     {"GAME.C", "longname.c", "notes.txt", "readme", "ro.dat", "util.c"}},
    {"VolumeLabelAloneFindsNothing", "*.*", FA_LABEL, {}},
    {"NoMatch", "nothing.*", 0, {}},
    {"InASubdirectory", "sub/*.*", 0, {"inner.c"}},
    {"BackslashSeparates", "sub\\*.C", 0, {"inner.c"}},
    {"DriveC", "C:*.C", 0, {"GAME.C", "longname.c", "util.c"}},
    {"DriveCSmall", "c:sub\\*.*", 0, {"inner.c"}},
    {"OtherDrive", "A:*.*", 0, {}},
    {"MissingDirectory", "nodir/*.*", 0, {}},
    {"EmptyName", "sub/", 0, {}},
    {"ExactName", "util.c", 0, {"util.c"}},
};

// Each test takes its name from the case's name, so the names must be unique identifiers. In
// "r*x.*", the star ends the name part and the 'x' after it is passed over, which is why both
// readme and ro.dat match.
INSTANTIATE_TEST_SUITE_P(Names, Patterns, testing::ValuesIn(pattern_cases),
                         [](const testing::TestParamInfo<PatternCase> &info) { return info.param.name; });

TEST_F(Search, AttributesSizeAndName)
{
    ffblk block;
    ASSERT_EQ(findfirst("GAME.C", &block, 0), 0);
    // The size is 5, the bytes of "main("; a directory reports 0.
    EXPECT_EQ(block.ff_attrib, FA_ARCH);
    EXPECT_EQ(block.ff_fsize, 5);
    EXPECT_STREQ(block.ff_name, "GAME.C");
    ASSERT_EQ(findfirst("ro.dat", &block, 0), 0);
    EXPECT_EQ(block.ff_attrib, FA_ARCH | FA_RDONLY);
    ASSERT_EQ(findfirst("sub", &block, FA_DIREC), 0);
    EXPECT_EQ(block.ff_attrib, FA_DIREC);
    EXPECT_EQ(block.ff_fsize, 0);
}

// The time of the last change, packed as DOS packs it, in local time.
TEST_F(Search, TimeAndDateOfTheLastChange)
{
    // This is 15 March 1991, 13:45:31: tm_year counts from 1900 and tm_mon from 0, and tm_isdst of
    // -1 lets mktime decide on daylight saving.
    struct tm when = {};
    when.tm_year = 91;
    when.tm_mon = 2;
    when.tm_mday = 15;
    when.tm_hour = 13;
    when.tm_min = 45;
    when.tm_sec = 31;
    when.tm_isdst = -1;
    // Access and change time are both set to that moment.
    timeval times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
    ASSERT_EQ(utimes("notes.txt", times), 0);
    ffblk block;
    ASSERT_EQ(findfirst("notes.txt", &block, 0), 0);
    // The date packs year − 1980 = 11 from bit 9, month 3 from bit 5, and day 15; the time packs
    // hour 13 from bit 11, minute 45 from bit 5, and 31 / 2 = 15 two-second units.
    EXPECT_EQ(block.ff_fdate, (11u << 9) | (3u << 5) | 15u);
    EXPECT_EQ(block.ff_ftime, (13u << 11) | (45u << 5) | 15u);

    // Before 1980, DOS has no date: the first day it has.
    timeval old[2] = {{0, 0}, {0, 0}};
    // Time 0 falls before 1980 in any time zone, so the date is 1 January 1980, month 1 and day 1,
    // with a time of 0.
    ASSERT_EQ(utimes("notes.txt", old), 0);
    ASSERT_EQ(findfirst("notes.txt", &block, 0), 0);
    EXPECT_EQ(block.ff_fdate, (1u << 5) | 1u);
    EXPECT_EQ(block.ff_ftime, 0u);
}

// Where a search stands is in the block: a copy searches on from there.
TEST_F(Search, ACopiedBlockSearchesOn)
{
    // "*.C" finds GAME.C, longname.c and util.c in that order; the copy moves on by itself while
    // first stays at GAME.C. Once the search is done, each further findnext gives -1.
    ffblk first;
    ASSERT_EQ(findfirst("*.C", &first, 0), 0);
    ffblk copy = first;
    ASSERT_EQ(findnext(&copy), 0);
    EXPECT_STREQ(copy.ff_name, "longname.c");
    ASSERT_EQ(findnext(&first), 0);
    EXPECT_STREQ(first.ff_name, "longname.c");
    ASSERT_EQ(findnext(&first), 0);
    EXPECT_STREQ(first.ff_name, "util.c");
    EXPECT_EQ(findnext(&first), -1);
    EXPECT_EQ(findnext(&first), -1);
}

// The directory is held as it was named when the search began.
TEST_F(Search, ChangingDirectoryKeepsTheSearch)
{
    ffblk block;
    ASSERT_EQ(findfirst("*.C", &block, 0), 0);
    // After the change into sub, findnext still gives the next name from the directory where the
    // search began.
    ASSERT_EQ(chdir("sub"), 0);
    ASSERT_EQ(findnext(&block), 0);
    EXPECT_STREQ(block.ff_name, "longname.c");
}

TEST_F(Search, ABlockNoSearchFilledFindsNothing)
{
    // A block zeroed and never given to findfirst makes findnext fail with ENOENT.
    ffblk block = {};
    errno = 0;
    EXPECT_EQ(findnext(&block), -1);
    EXPECT_EQ(errno, ENOENT);
}

// Drive numbers count A as 0, so getdisk gives 2 for C. setdisk gives 3 whether it is asked for C
// or A, and the current drive stays C.
TEST(Drives, CIsTheOnlyDrive)
{
    EXPECT_EQ(getdisk(), 2);
    EXPECT_EQ(setdisk(2), 3);
    EXPECT_EQ(setdisk(0), 3);
    EXPECT_EQ(getdisk(), 2);
}

// The one-argument call is the DOS form; the two-argument call keeps the host's mode, 0700 here.
// Making an existing directory again fails with EEXIST.
TEST(Mkdir, OneArgumentAsDosAndTwoAsTheHost)
{
    kstest::TempDir dir;
    EXPECT_EQ(mkdir((dir / "dos").c_str()), 0);
    EXPECT_EQ(mkdir((dir / "host").c_str(), 0700), 0);
    struct stat made;
    ASSERT_EQ(stat((dir / "dos").c_str(), &made), 0);
    EXPECT_TRUE(S_ISDIR(made.st_mode));
    ASSERT_EQ(stat((dir / "host").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    errno = 0;
    EXPECT_EQ(mkdir((dir / "dos").c_str()), -1);
    EXPECT_EQ(errno, EEXIST);
}

} // namespace
