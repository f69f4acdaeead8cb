// A program built as a porter builds it, with the one command:
//     cc SOURCE $(pkg-config --cflags --libs ksdos) -o PROGRAM
// (c++ for C++), against the build tree's ksdos.pc.
#pragma once

#include "run.h"

#include <string>

namespace dostest {

enum class Language { c, cxx };

// Build source (a path) into program with the compiler of language.
kstest::Outcome build_with_package(const std::string &source, Language language, const std::string &program);

} // namespace dostest
