// Pictures to and from PNG files, through libpng.
#pragma once

#include "snapshot.h"

#include <stdexcept>
#include <string>

namespace kssnap {

struct PngError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Write the picture as an 8-bit RGB PNG. Throws PngError saying why it failed.
void write_png(const std::string &path, const Picture &picture);

// Read a PNG of image_width x image_height pixels as RGB. Throws PngError when
// the file cannot be read or has another size.
Picture read_png(const std::string &path);

} // namespace kssnap
