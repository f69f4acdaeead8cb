/*
 * Returns, in order, each run of printable ASCII bytes that begins "@KS" and is ended by a zero
 * byte or a line feed; a run ended any other way is dropped.
 */
#include "markers.h"

namespace kstest {

std::vector<std::string> module_markers(const std::string &data)
{
    std::vector<std::string> found;
    std::string run;
    for (unsigned char b : data) {
        if (b >= 32 && b <= 126) {
            run += static_cast<char>(b);
            continue;
        }
        if ((b == 0 || b == '\n') && run.size() >= 3 && run.compare(0, 3, "@KS") == 0)
            found.push_back(run);
        run.clear();
    }
    return found;
}

} // namespace kstest
