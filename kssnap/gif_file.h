// Animated pictures as GIF files, through giflib.
#pragma once

#include "animation.h"
#include "display/font.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kssnap {

struct GifError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Write the screens as an animated GIF that loops for ever: each drawn as
// snapshot draws it, in the sixteen colours of the PC's palette, shown from
// its start to its end rounded to the hundredths of a second that GIF
// counts (a screen that rounds to no time at all is left out; one longer
// than GIF's 655.35 seconds a frame goes on in frames that change nothing).
// After the first, each frame holds only the rectangle that changed. Throws GifError
// saying why it failed.
void write_gif(const std::string &path, const std::vector<TimedScreen> &screens, const pc::Font &font);

} // namespace kssnap
