// What the system will not give the machine when it starts (its memory,
// random numbers) ends the program with a message and status 2, never an
// abort or a loop. first_use is linked so that the calls can be made to fail.
#include "run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Refusal {
    const char *name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    int status;
    std::string message;
};

std::ostream &operator<<(std::ostream &out, const Refusal &r)
{
    return out << r.name;
}

const Refusal refusals[] = {
    {"NoMemoryFile", {}, {{"FAIL_CALL", "memfd_create"}}, 2,
     "first_use: cannot create the machine's memory: Too many open files\n"},
    {"NoAddressSpaceForTheMemory", {"cramped"}, {}, 2,
     "first_use: cannot map the machine's memory: Cannot allocate memory\n"},
    {"NoRandomNumbersForTheToken", {}, {{"FAIL_CALL", "getrandom"}}, 2,
     "first_use: cannot get random numbers: Function not implemented\n"},
    {"NoRandomNumbersForTheWebKey", {}, {{"FAIL_CALL", "getrandom"}, {"KS_PC", "web"}}, 2,
     "first_use: cannot get random numbers: Function not implemented\n"},
    {"RandomNumbersCutShortBySignalsAreAskedAgain", {}, {{"FAIL_CALL", "getrandom-eintr"}}, 0, ""},
};

class StartupFailure : public ::testing::TestWithParam<Refusal> {};

TEST_P(StartupFailure, EndsCleanly)
{
    const Refusal &r = GetParam();
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's shadow memory takes more address space than any limit leaves.
    if (!r.args.empty())
        GTEST_SKIP() << "an address space limit under AddressSanitizer";
#endif
    std::map<std::string, std::string> env = r.env;
    env.emplace("KS_PC", "headless");
    kstest::Outcome out = kstest::run(FIRST_USE, r.args, env);
    EXPECT_EQ(out.status, r.status);
    EXPECT_EQ(out.err, r.message);
    EXPECT_EQ(out.out, "");
}

INSTANTIATE_TEST_SUITE_P(Calls, StartupFailure, ::testing::ValuesIn(refusals),
                         [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

} // namespace
