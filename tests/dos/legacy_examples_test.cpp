// examples/legacy/check, the harness that CI runs against the installed
// package: here against the build tree. Every example builds and leaves
// its screen; and the harness fails where it must: a screen that differs,
// an exit status that differs, a source it was not told of.
#include "run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

kstest::Outcome check(const std::string &work, const std::string &examples = LEGACY_DIR)
{
    kstest::RunOptions options;
    options.time_limit = 100;
    // The address sanitizer keeps the literal address of the monochrome
    // buffer, which mono.c writes through.
#ifdef __SANITIZE_ADDRESS__
    const char *skipped = "mono.c";
#else
    const char *skipped = "";
#endif
    return kstest::run(LEGACY_DIR "/check", {work, examples},
                       {{"PKG_CONFIG_PATH", KSDOS_PKG_CONFIG_PATH}, {"KSDOS_CHECK_SKIP", skipped}}, "", options);
}

// A copy of the examples that a test may spoil.
class SpoiltExamples : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(examples);
        fs::copy(LEGACY_DIR "/hiscore.c", examples + "/hiscore.c");
        fs::copy(LEGACY_DIR "/hiscore.screen", examples + "/hiscore.screen");
        std::ofstream(examples + "/examples.list")
            << "# source languages status settings keys\n"
               "hiscore.c c 0 - text:ada Backspace text:da Enter Space\n";
    }

    kstest::TempDir dir;
    std::string examples = dir / "examples";
    std::string work = dir / "work";
};

TEST(LegacyExamples, EveryExampleShowsWhatItShould)
{
    kstest::TempDir work;
    kstest::Outcome checked = check(work.path());
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_NE(checked.out.find("hiscore.c built with c++ shows what it should"), std::string::npos) << checked.out;
}

TEST_F(SpoiltExamples, TheCopyPasses)
{
    kstest::Outcome checked = check(work, examples);
    EXPECT_EQ(checked.status, 0) << checked.err;
}

TEST_F(SpoiltExamples, AnotherScreenFails)
{
    std::string screen = kstest::read_file(examples + "/hiscore.screen");
    screen.replace(screen.find("ADDA"), 4, "ADAA");
    std::ofstream(examples + "/hiscore.screen") << screen;
    kstest::Outcome checked = check(work, examples);
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.err.find("hiscore.c built with cc leaves another screen than hiscore.screen"),
              std::string::npos)
        << checked.err;
    EXPECT_NE(checked.err.find("ADAA"), std::string::npos) << "the difference is shown: " << checked.err;
}

TEST_F(SpoiltExamples, AnotherStatusFails)
{
    std::ofstream(examples + "/examples.list") << "hiscore.c c 0 - text:ada\n";
    kstest::Outcome checked = check(work, examples);
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.err.find("hiscore.c built with cc ended with status 124, not 0"), std::string::npos)
        << checked.err;
}

TEST_F(SpoiltExamples, ASourceNotListedFails)
{
    fs::copy(examples + "/hiscore.c", examples + "/stray.c");
    kstest::Outcome checked = check(work, examples);
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.err.find("stray.c is not in examples.list"), std::string::npos) << checked.err;
}

TEST_F(SpoiltExamples, ASourceThatDoesNotBuildFails)
{
    std::ofstream(examples + "/hiscore.c", std::ios::app) << "this is no C\n";
    kstest::Outcome checked = check(work, examples);
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.err.find("hiscore.c does not build with cc"), std::string::npos) << checked.err;
}

} // namespace
