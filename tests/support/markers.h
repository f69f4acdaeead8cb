// Module identification strings as a lister finds them in a file.
#pragma once

#include <string>
#include <vector>

namespace kstest {

// Runs of printable bytes ended by a zero byte or a line feed that begin "@KS".
std::vector<std::string> module_markers(const std::string &data);

} // namespace kstest
