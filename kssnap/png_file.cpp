/*
 * Writes and reads Picture through libpng's simplified png_image interface; the picture's packed
 * RGB triples are the buffer both ways, and the size is always image_width by image_height.
 */
#include "png_file.h"

#include <png.h>

namespace kssnap {

namespace {

png_image rgb_image()
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image_width;
    image.height = image_height;
    image.format = PNG_FORMAT_RGB;
    return image;
}

} // namespace

void write_png(const std::string &path, const Picture &picture)
{
    static_assert(sizeof(Rgb) == 3, "pixels are packed RGB triples");
    png_image image = rgb_image();
    // A row stride of 0 means rows packed at three bytes a pixel.
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr))
        throw PngError(path + ": " + image.message);
}

Picture read_png(const std::string &path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw PngError(path + ": " + image.message);
    // The size is checked before the pixels are read, so the fixed-size buffer cannot be overrun;
    // the image started by begin_read is freed before throwing.
    if (image.width != image_width || image.height != image_height) {
        png_image_free(&image);
        throw PngError(path + ": not " + std::to_string(image_width) + "x" + std::to_string(image_height));
    }
    // Set after the header is read, so libpng converts from the file's own format into RGB.
    image.format = PNG_FORMAT_RGB;
    Picture picture;
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr))
        throw PngError(path + ": " + image.message);
    return picture;
}

} // namespace kssnap
