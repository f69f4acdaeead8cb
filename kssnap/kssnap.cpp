// kssnap: turn a screen dump into a PNG picture of a VGA text screen, or a
// recording (KS_PC_RECORD) into an animated GIF of it or an asciicast.
//
//   kssnap DUMP PNG
//   kssnap [--from SECONDS] [--to SECONDS] [--speed FACTOR] RECORDING GIF|CAST
//
// The output's name ends in .gif for an animation, in .cast for an
// asciicast. The glyphs come from the
// package's font, or from the PSF font that KS_PC_FONT names, with the
// glyphs it lacks from the package's.
#include "animation.h"
#include "cast_file.h"
#include "gif_file.h"
#include "png_file.h"
#include "recording.h"
#include "screen_dump.h"
#include "snapshot.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// How kssnap ends: a picture written, a dump or picture it could not read
// or write, or a wrong call or font (a bad setting).
constexpr int done_status = 0, failed_status = 1, usage_status = 2;

const char *const usage_text = "usage: kssnap DUMP PNG\n"
                               "       kssnap [--from SECONDS] [--to SECONDS] [--speed FACTOR] RECORDING GIF|CAST\n";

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

// A number of seconds or a factor, not negative and finite.
std::optional<double> non_negative(std::string_view text)
{
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0)
        return std::nullopt;
    return value;
}

struct Call {
    kssnap::PlayOptions play;
    bool play_given = false;
    const char *input = nullptr, *output = nullptr;
};

// The arguments, or a message saying what is wrong with them.
std::optional<Call> parse_call(int argc, char **argv, std::string &wrong)
{
    Call call;
    std::vector<const char *> files;
    for (int i = 1; i < argc; i++) {
        std::string_view arg = argv[i];
        bool option = arg == "--from" || arg == "--to" || arg == "--speed";
        if (!option) {
            files.push_back(argv[i]);
            continue;
        }
        std::optional<double> value = i + 1 < argc ? non_negative(argv[i + 1]) : std::nullopt;
        if (!value || (arg == "--speed" && *value == 0)) {
            wrong = std::string(arg) + (arg == "--speed" ? " needs a factor above 0" : " needs a number of seconds");
            return std::nullopt;
        }
        i++;
        call.play_given = true;
        auto micros = static_cast<int64_t>(std::llround(*value * 1e6));
        if (arg == "--from")
            call.play.from = micros;
        else if (arg == "--to")
            call.play.to = micros;
        else
            call.play.speed = *value;
    }
    if (files.size() != 2)
        return std::nullopt;
    call.input = files[0];
    call.output = files[1];
    if (call.play.to && *call.play.to <= call.play.from) {
        wrong = "--to must come after --from";
        return std::nullopt;
    }
    return call;
}

bool ends_with(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

int picture(const Call &call, const std::string &dump, const pc::Font &font)
{
    try {
        kssnap::write_png(call.output, kssnap::snapshot(pc::parse_screen_dump(dump), font));
    } catch (const pc::ScreenDumpError &e) {
        std::fprintf(stderr, "kssnap: %s: %s\n", call.input, e.what());
        return failed_status;
    } catch (const kssnap::PngError &e) {
        std::fprintf(stderr, "kssnap: %s\n", e.what());
        return failed_status;
    }
    return done_status;
}

bool write_text(const char *path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

int animation(const Call &call, const std::string &text, const pc::Font &font, bool cast)
{
    std::vector<kssnap::TimedScreen> screens;
    try {
        screens = kssnap::play(pc::parse_recording(text), call.play);
    } catch (const pc::RecordingError &e) {
        std::fprintf(stderr, "kssnap: %s: %s\n", call.input, e.what());
        return failed_status;
    }
    if (screens.empty()) {
        std::fprintf(stderr, "kssnap: %s: no screen in the time asked for\n", call.input);
        return failed_status;
    }
    try {
        if (!cast) {
            kssnap::write_gif(call.output, kssnap::with_blinking_cursor(screens), font);
        } else if (!write_text(call.output, kssnap::asciicast(screens))) {
            std::fprintf(stderr, "kssnap: cannot write %s\n", call.output);
            return failed_status;
        }
    } catch (const kssnap::GifError &e) {
        std::fprintf(stderr, "kssnap: %s\n", e.what());
        return failed_status;
    } catch (const kssnap::CastError &e) {
        std::fprintf(stderr, "kssnap: %s\n", e.what());
        return failed_status;
    }
    return done_status;
}

} // namespace

int main(int argc, char **argv)
{
    std::string wrong;
    std::optional<Call> call = parse_call(argc, argv, wrong);
    if (!call) {
        if (!wrong.empty())
            std::fprintf(stderr, "kssnap: %s\n", wrong.c_str());
        std::fputs(usage_text, stderr);
        return usage_status;
    }
    bool cast = ends_with(call->output, ".cast");
    bool animated = cast || ends_with(call->output, ".gif");
    if (call->play_given && !animated) {
        std::fprintf(stderr, "kssnap: --from, --to and --speed are for a recording made into a .gif or .cast\n");
        std::fputs(usage_text, stderr);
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
    std::string text;
    if (!read_text(call->input, text)) {
        std::fprintf(stderr, "kssnap: cannot read %s\n", call->input);
        return failed_status;
    }
    return animated ? animation(*call, text, font, cast) : picture(*call, text, font);
}
