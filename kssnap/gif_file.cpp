/*
 * Writes timed screens as a looping animated GIF. Each screen is drawn by snapshot, mapped to
 * palette indexes and compared with the frame drawn before, so that only the changed rectangle is
 * encoded. GifWriter wraps a giflib handle, and its calls must come in order: start once, then
 * frame any number of times, then finish. If an exception ends the writing before finish, the
 * destructor still closes the handle.
 */
#include "gif_file.h"
#include "snapshot.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kssnap {

namespace {

using Indexed = std::vector<GifPixelType>;

// Sixteen entries, which the screen descriptor's colour resolution of 4 bits matches.
constexpr int palette_size = 16;
constexpr int64_t longest_delay = 65535; // hundredths of a second, GIF's largest

// The picture's pixels as indexes into the palette, which holds every
// colour snapshot draws with.
Indexed indexed(const Picture &picture)
{
    Indexed pixels(picture.pixels.size());
    for (size_t i = 0; i < pixels.size(); i++) {
        Rgb rgb = picture.pixels[i];
        int index = 0;
        // A colour found nowhere in the palette ends the search at the last index, 15.
        while (index < palette_size - 1 && pc_colour(index) != rgb)
            index++;
        pixels[i] = static_cast<GifPixelType>(index);
    }
    return pixels;
}

// The smallest rectangle that holds every pixel that differs.
struct Rectangle {
    int left = 0, top = 0, width = 0, height = 0;
};

Rectangle changed_between(const Indexed &before, const Indexed &after)
{
    // Starting the bounds inverted lets the first differing pixel set all four.
    int left = image_width, right = -1, top = image_height, bottom = -1;
    for (int y = 0; y < image_height; y++)
        for (int x = 0; x < image_width; x++)
            if (before[y * image_width + x] != after[y * image_width + x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) // nothing changed: one pixel, redrawn as it was
        return {0, 0, 1, 1};
    // Differences only at x 10 to 12 on row 5 give {10, 5, 3, 1}.
    return {left, top, right - left + 1, bottom - top + 1};
}

int64_t centiseconds(int64_t micros)
{
    // Rounds to nearest, halves away from zero: 15'000 gives 2 and 25'000 gives 3.
    return static_cast<int64_t>(std::llround(static_cast<double>(micros) / 10'000));
}

class GifWriter {
public:
    explicit GifWriter(const std::string &path) : path_(path)
    {
        // Opened here rather than by giflib, which would make the file
        // readable by its owner alone: a picture is made with the mode the
        // user's umask gives, as any other file.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            throw GifError("cannot write " + path + ": " + std::strerror(errno));
        int error = 0;
        gif_ = EGifOpenFileHandle(fd, &error);
        if (!gif_) {
            // giflib has not taken the descriptor, so it is closed here.
            close(fd);
            throw GifError("cannot write " + path + ": " + GifErrorString(error));
        }
        // true selects GIF89a, which the graphics control and application extensions need.
        EGifSetGifVersion(gif_, true);
    }

    ~GifWriter()
    {
        if (gif_)
            EGifCloseFile(gif_, nullptr);
    }

    GifWriter(const GifWriter &) = delete;
    GifWriter &operator=(const GifWriter &) = delete;

    void start()
    {
        std::array<GifColorType, palette_size> colours{};
        for (int i = 0; i < palette_size; i++) {
            Rgb rgb = pc_colour(i);
            colours[i] = {rgb.r, rgb.g, rgb.b};
        }
        ColorMapObject *map = GifMakeMapObject(palette_size, colours.data());
        if (!map)
            throw GifError("out of memory");
        int put = EGifPutScreenDesc(gif_, image_width, image_height, 4, 0, map);
        // The map is freed before the result is checked, so it is not leaked when check throws.
        GifFreeMapObject(map);
        check(put);
        // Loop for ever: the application extension that browsers follow.
        static const unsigned char looping[] = {1, 0, 0};
        check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
        check(EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0"));
        // Sub-block 1 with a loop count of 0, held in the two bytes after it.
        check(EGifPutExtensionBlock(gif_, sizeof looping, looping));
        check(EGifPutExtensionTrailer(gif_));
    }

    void frame(const Indexed &pixels, const Rectangle &area, int delay)
    {
        GraphicsControlBlock control{};
        // Each frame is left in place, so a later frame that covers only a rectangle draws over
        // the whole picture built so far.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = delay;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        size_t length = EGifGCBToExtension(&control, extension);
        check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
        // Not interlaced and with no local map, so the global palette applies.
        check(EGifPutImageDesc(gif_, area.left, area.top, area.width, area.height, false, nullptr));
        for (int y = area.top; y < area.top + area.height; y++)
            check(EGifPutLine(gif_, const_cast<GifPixelType *>(&pixels[y * image_width + area.left]), area.width));
    }

    void finish()
    {
        int error = 0;
        int closed = EGifCloseFile(gif_, &error);
        // Cleared whatever the result, so the destructor does not close the handle a second time.
        gif_ = nullptr;
        if (closed != GIF_OK)
            throw GifError("cannot write " + path_ + ": " + GifErrorString(error));
    }

private:
    void check(int result)
    {
        if (result != GIF_OK)
            throw GifError("cannot write " + path_ + ": " + GifErrorString(gif_->Error));
    }

    std::string path_;
    GifFileType *gif_ = nullptr;
};

} // namespace

void write_gif(const std::string &path, const std::vector<TimedScreen> &screens, const pc::Font &font)
{
    GifWriter gif(path);
    gif.start();
    Indexed shown;
    for (const TimedScreen &timed : screens) {
        // The delay is the difference of the rounded ends, so rounding does not add up over
        // frames: spans 0–15'000 and 15'000–25'000 give 2 and 1.
        int64_t delay = centiseconds(timed.end) - centiseconds(timed.start);
        if (delay <= 0)
            continue;
        Indexed pixels = indexed(snapshot(timed.screen, font));
        // The first frame covers the whole image, as nothing is drawn before it.
        Rectangle area = shown.empty() ? Rectangle{0, 0, image_width, image_height} : changed_between(shown, pixels);
        // A frame shows for at most 65535 hundredths; a screen shown longer
        // goes on in frames that change nothing.
        for (; delay > 0; delay -= longest_delay) {
            // 700 seconds, 70'000 hundredths, go out as 65'535 and then 4'465.
            gif.frame(pixels, area, static_cast<int>(std::min(delay, longest_delay)));
            area = Rectangle{0, 0, 1, 1};
        }
        // A screen skipped for rounding to no time does not become shown, so the next rectangle is
        // measured against what the GIF really shows.
        shown = std::move(pixels);
    }
    gif.finish();
}

} // namespace kssnap
