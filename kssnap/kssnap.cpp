// kssnap: turn a screen dump into a PNG picture of a VGA text screen.
//
//   kssnap DUMP PNG
//
// The glyphs come from the package's font, or from the PSF font that
// KS_PC_FONT names, with the glyphs it lacks from the package's.
#include "png_file.h"
#include "screen_dump.h"
#include "snapshot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// How kssnap ends: a picture written, a dump or picture it could not read
// or write, or a wrong call or font (a bad setting).
constexpr int done_status = 0, failed_status = 1, usage_status = 2;

bool read_text(const char *path, std::string &text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kssnap DUMP PNG\n");
        return usage_status;
    }
    pc::Font font;
    const char *named = std::getenv("KS_PC_FONT");
    try {
        font = pc::screen_font(named ? named : "");
    } catch (const pc::FontError &e) {
        std::fprintf(stderr, "kssnap: no font to draw with: %s (KS_PC_FONT names a PSF font to use)\n", e.what());
        return usage_status;
    }
    std::string dump;
    if (!read_text(argv[1], dump)) {
        std::fprintf(stderr, "kssnap: cannot read %s\n", argv[1]);
        return failed_status;
    }
    try {
        kssnap::write_png(argv[2], kssnap::snapshot(pc::parse_screen_dump(dump), font));
    } catch (const pc::ScreenDumpError &e) {
        std::fprintf(stderr, "kssnap: %s: %s\n", argv[1], e.what());
        return failed_status;
    } catch (const kssnap::PngError &e) {
        std::fprintf(stderr, "kssnap: %s\n", e.what());
        return failed_status;
    }
    return done_status;
}
