#include "one_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace dostest {

namespace {

std::vector<std::string> words(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

} // namespace

kstest::Outcome build_with_package(const std::string &source, Language language, const std::string &program)
{
    kstest::Outcome flags = kstest::run(PKG_CONFIG, {"--cflags", "--libs", "ksdos"},
                                        {{"PKG_CONFIG_PATH", KSDOS_PKG_CONFIG_PATH}});
    EXPECT_EQ(flags.status, 0) << flags.err;
    std::vector<std::string> args{source};
    for (const std::string &flag : words(flags.out))
        args.push_back(flag);
    args.insert(args.end(), {"-o", program});
    return kstest::run(language == Language::c ? C_COMPILER : CXX_COMPILER, args);
}

} // namespace dostest
