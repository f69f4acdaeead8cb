/*
 * Reads a PSF1 or PSF2 console font, gzip-compressed or not, and turns it into the 256 glyphs of
 * code page 437. read_font_file reads the whole file under a size cap. parse_font then inflates
 * gzip data and parses the PSF header and Unicode table into PsfGlyphs, whose views point into the
 * given bytes or into its own inflated copy. It picks each CP437 character's glyph through the
 * table or by position. screen_font fills whatever a chosen font lacks from the package's font,
 * found beside the program or in the install folder.
 */
#include "display/font.h"
#include "display/cp437.h"
#include "display/utf8.h"

#include <boost/beast/zlib/inflate_stream.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace pc {

namespace {

// Far more than any console font (a PSF2 font of 512 glyphs of 32x32 takes
// 64 KiB): anything larger is refused rather than read to its end (/dev/zero).
constexpr size_t largest_font_file = 1 << 20;

constexpr uint8_t psf1_magic[] = {0x36, 0x04};
constexpr uint8_t psf1_mode512 = 0x01, psf1_has_table = 0x02, psf1_has_sequences = 0x04;
constexpr uint16_t psf1_end_of_glyph = 0xFFFF, psf1_sequence = 0xFFFE;

constexpr uint8_t psf2_magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint32_t psf2_has_table = 0x01;
constexpr uint8_t psf2_end_of_glyph = 0xFF, psf2_sequence = 0xFE;

constexpr uint8_t gzip_magic[] = {0x1F, 0x8B};

// The glyphs of a font file and, for fonts that have one, the glyph that
// shows each Unicode character.
struct PsfGlyphs {
    int width = 0, height = 0;
    size_t count = 0, bytes_per_glyph = 0;
    std::string_view data; // count glyphs of bytes_per_glyph bytes, rows padded to whole bytes
    // Empty when the font has no table, which makes parse_font take glyphs in code page order; a
    // table that maps nothing gives no character a glyph.
    std::optional<std::unordered_map<char32_t, size_t>> unicode;
};

bool starts_with(std::string_view bytes, const uint8_t *magic, size_t size)
{
    return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
}

uint32_t u16_at(std::string_view bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

uint32_t u32_at(std::string_view bytes, size_t at)
{
    // The two little-endian halves are joined with the one at `at` as the low half.
    return u16_at(bytes, at) | u16_at(bytes, at + 2) << 16;
}

// A PSF1 table: for each glyph its characters as little-endian u16, then
// FFFFh; FFFEh starts sequences of combining characters, which a cell
// cannot show and are passed over.
std::unordered_map<char32_t, size_t> psf1_table(std::string_view table, size_t count)
{
    std::unordered_map<char32_t, size_t> unicode;
    size_t glyph = 0;
    bool in_sequence = false;
    // The loop stops before a lone trailing byte and after the last glyph's entry. A code point
    // listed under two glyphs keeps the first, because emplace never replaces an existing key.
    for (size_t at = 0; at + 1 < table.size() && glyph < count; at += 2) {
        uint32_t value = u16_at(table, at);
        if (value == psf1_end_of_glyph) {
            glyph++;
            in_sequence = false;
        } else if (value == psf1_sequence) {
            in_sequence = true;
        } else if (!in_sequence) {
            unicode.emplace(value, glyph);
        }
    }
    return unicode;
}

// A PSF2 table: for each glyph its characters in UTF-8, then FFh; FEh
// starts sequences, passed over as in PSF1.
std::unordered_map<char32_t, size_t> psf2_table(std::string_view table, size_t count)
{
    std::unordered_map<char32_t, size_t> unicode;
    size_t glyph = 0;
    bool in_sequence = false;
    while (!table.empty() && glyph < count) {
        auto byte = static_cast<uint8_t>(table[0]);
        // These two bytes are checked before decoding because neither can occur in UTF-8; the bool
        // adds 1 to glyph only at the end of a glyph.
        if (byte == psf2_end_of_glyph || byte == psf2_sequence) {
            glyph += byte == psf2_end_of_glyph;
            in_sequence = byte == psf2_sequence;
            table.remove_prefix(1);
            continue;
        }
        Utf8Char c = next_utf8_char(table);
        if (!c.valid)
            throw FontError("its Unicode table holds a character that is not UTF-8");
        if (!in_sequence)
            unicode.emplace(c.code_point, glyph);
        table.remove_prefix(c.length);
    }
    return unicode;
}

PsfGlyphs psf1_glyphs(std::string_view bytes)
{
    if (bytes.size() < 4)
        throw FontError("its PSF1 header is cut short");
    uint8_t mode = static_cast<uint8_t>(bytes[2]);
    PsfGlyphs font;
    font.width = 8;
    font.height = static_cast<uint8_t>(bytes[3]);
    // The mode bit picks 512 glyphs, else 256. Width is always 8, so each row is one byte and a
    // glyph is height bytes.
    font.count = mode & psf1_mode512 ? 512 : 256;
    font.bytes_per_glyph = static_cast<size_t>(font.height);
    // The subtraction cannot wrap, because the size was checked to be at least 4.
    if (bytes.size() - 4 < font.count * font.bytes_per_glyph)
        throw FontError("its glyphs are cut short");
    font.data = bytes.substr(4, font.count * font.bytes_per_glyph);
    // Either flag means a table follows the glyphs.
    if (mode & (psf1_has_table | psf1_has_sequences))
        font.unicode = psf1_table(bytes.substr(4 + font.data.size()), font.count);
    return font;
}

PsfGlyphs psf2_glyphs(std::string_view bytes)
{
    constexpr size_t header_size = 32;
    if (bytes.size() < header_size)
        throw FontError("its PSF2 header is cut short");
    uint32_t header = u32_at(bytes, 8), flags = u32_at(bytes, 12), count = u32_at(bytes, 16),
             glyph_bytes = u32_at(bytes, 20), height = u32_at(bytes, 24), width = u32_at(bytes, 28);
    // glyph_bytes must be exactly height rows of whole bytes, for example 16 for 8x16. With width
    // and height nonzero it is never zero, which the division below relies on. Keeping header
    // within the bytes stops that subtraction from wrapping.
    if (header < header_size || header > bytes.size() || count == 0 || width == 0 || height == 0 ||
        width > 256 || height > 256 || glyph_bytes != height * ((width + 7) / 8))
        throw FontError("its PSF2 header is malformed");
    PsfGlyphs font;
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    font.count = count;
    font.bytes_per_glyph = glyph_bytes;
    // Dividing instead of multiplying count by glyph_bytes keeps the 32-bit product from
    // overflowing.
    if ((bytes.size() - header) / glyph_bytes < count)
        throw FontError("its glyphs are cut short");
    font.data = bytes.substr(header, size_t{count} * glyph_bytes);
    if (flags & psf2_has_table)
        font.unicode = psf2_table(bytes.substr(header + font.data.size()), font.count);
    return font;
}

// Where a field of a gzip header that ends in a zero byte, starting at
// `at`, ends: past the end of bytes when it does not.
size_t after_zero_ended_field(std::string_view bytes, size_t at)
{
    size_t zero = at < bytes.size() ? bytes.find('\0', at) : std::string_view::npos;
    // A missing terminator gives size + 1, which gunzip's final check turns into an error.
    return zero == std::string_view::npos ? bytes.size() + 1 : zero + 1;
}

// The bytes that a gzip member holds (RFC 1952): its header, whose optional
// fields are passed over, then raw deflate data.
std::string gunzip(std::string_view bytes)
{
    constexpr uint8_t text = 0x01, header_crc = 0x02, extra = 0x04, name = 0x08, comment = 0x10;
    // Needs the fixed ten-byte header and compression method 8, deflate.
    if (bytes.size() < 10 || bytes[2] != 8)
        throw FontError("its gzip header is malformed");
    auto flags = static_cast<uint8_t>(bytes[3]);
    size_t at = 10;
    if (flags & extra)
        at = at + 2 <= bytes.size() ? at + 2 + u16_at(bytes, at) : bytes.size() + 1;
    for (uint8_t field : {name, comment})
        if (flags & field)
            at = after_zero_ended_field(bytes, at);
    // A header CRC is skipped, not checked.
    if (flags & header_crc)
        at += 2;
    // Any field that runs past the end, or any flag bit outside the five known, refuses the file.
    if (at > bytes.size() || flags & ~(text | header_crc | extra | name | comment))
        throw FontError("its gzip header is malformed");

    // The buffer is one byte more than any allowed font, so output that fills it is told apart in
    // the error message from corrupt data.
    std::string out(largest_font_file + 1, '\0');
    boost::beast::zlib::z_params stream;
    stream.next_in = bytes.data() + at;
    stream.avail_in = bytes.size() - at;
    stream.next_out = out.data();
    stream.avail_out = out.size();
    boost::beast::zlib::inflate_stream inflater;
    boost::system::error_code error;
    inflater.write(stream, boost::beast::zlib::Flush::finish, error);
    // Anything but a finished stream fails, including running out of output space; bytes after the
    // deflate data are left unread.
    if (error != boost::beast::zlib::error::end_of_stream)
        throw FontError(stream.total_out > largest_font_file ? "it is larger than any font"
                                                             : "its compressed data are malformed");
    out.resize(stream.total_out);
    return out;
}

PsfGlyphs psf_glyphs(std::string_view bytes)
{
    // Only the leading magic bytes decide the format; anything else is refused.
    if (starts_with(bytes, psf1_magic, sizeof psf1_magic))
        return psf1_glyphs(bytes);
    if (starts_with(bytes, psf2_magic, sizeof psf2_magic))
        return psf2_glyphs(bytes);
    throw FontError("it is not a PSF font");
}

Glyph glyph_at(const PsfGlyphs &font, size_t index)
{
    Glyph glyph{};
    // Copies glyph.size() bytes. That equals bytes_per_glyph only because parse_font has already
    // refused any size but 8x16, and index must be below count.
    std::memcpy(glyph.data(), font.data.data() + index * font.bytes_per_glyph, glyph.size());
    return glyph;
}

// The whole of a regular file; a larger one than any font is refused.
std::string read_whole_file(const std::string &path)
{
    auto fail = [&](const std::string &why) { return FontError("\"" + path + "\" " + why); };
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; fstat then refuses anything
    // that is not a regular file.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw fail(std::string("cannot be read: ") + std::strerror(errno));
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        throw fail("is not a file");
    }
    // Reading into one byte more than the cap lets a file of exactly the cap pass, while any
    // longer one is caught without being read to its end.
    std::string bytes(largest_font_file + 1, '\0');
    size_t size = 0;
    while (size < bytes.size()) {
        ssize_t n = read(fd, bytes.data() + size, bytes.size() - size);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int error = errno;
            close(fd);
            throw fail(std::string("cannot be read: ") + std::strerror(error));
        }
        if (n == 0)
            break;
        size += static_cast<size_t>(n);
    }
    close(fd);
    if (size > largest_font_file)
        throw fail("is larger than any font");
    bytes.resize(size);
    return bytes;
}

// The folder that holds the running program.
std::string program_folder()
{
    std::vector<char> path(4096);
    // readlink adds no terminator, so the length it returns bounds the string.
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0)
        return "";
    std::string program(path.data(), static_cast<size_t>(n));
    // Drops the program's own name.
    return program.substr(0, program.rfind('/'));
}

bool file_exists(const std::string &path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

} // namespace

FontFile parse_font(std::string_view bytes)
{
    std::string unpacked;
    if (starts_with(bytes, gzip_magic, sizeof gzip_magic))
        bytes = unpacked = gunzip(bytes);
    PsfGlyphs psf = psf_glyphs(bytes);
    if (psf.width != glyph_width || psf.height != glyph_lines)
        throw FontError("its glyphs are " + std::to_string(psf.width) + "x" + std::to_string(psf.height) +
                        " pixels; the screen's cells take fonts of 8x16");
    FontFile file;
    for (int c = 0; c < 256; c++) {
        std::optional<size_t> index;
        // Without a table, character c takes glyph c. With one, c takes the glyph mapped to its
        // Unicode glyph, so code 0, shown as a blank, takes the space's glyph.
        if (!psf.unicode)
            index = static_cast<size_t>(c);
        else if (auto found = psf.unicode->find(glyph_for_cp437(static_cast<uint8_t>(c))); found != psf.unicode->end())
            index = found->second;
        // A table entry or position past the font's glyphs leaves the character without one.
        if (!index || *index >= psf.count)
            continue;
        file.font.glyphs[c] = glyph_at(psf, *index);
        file.has[c] = true;
    }
    return file;
}

FontFile read_font_file(const std::string &path)
{
    std::string bytes = read_whole_file(path);
    try {
        return parse_font(bytes);
    } catch (const FontError &e) {
        // Only parse errors are wrapped here; read_whole_file's own errors already begin with the
        // path.
        throw FontError("\"" + path + "\" is not a font the screen can use: " + e.what());
    }
}

std::string default_font_path()
{
    const std::string file = "/kslib/fonts/cp437-8x16.psf";
    std::string folder = program_folder();
    if (!folder.empty()) {
        // folder is the program's own folder, and dropping its last part gives the prefix, so
        // /usr/bin/prog looks under /usr/share/kslib/fonts.
        std::string beside = folder.substr(0, folder.rfind('/')) + "/share" + file;
        if (file_exists(beside))
            return beside;
    }
    // Returned even when it does not exist, so that reading it reports the missing file.
    return KS_PC_INSTALLED_DATADIR + file;
}

Font screen_font(const std::string &named)
{
    if (named.empty())
        return read_font_file(default_font_path()).font;
    FontFile chosen = read_font_file(named);
    // A font with all 256 characters is used alone, and the package's font is never read.
    if (std::find(chosen.has.begin(), chosen.has.end(), false) == chosen.has.end())
        return chosen.font;
    // Read only when the chosen font lacks glyphs; if it cannot be read, its FontError propagates
    // even though the chosen file parsed.
    Font fallback = read_font_file(default_font_path()).font;
    for (int c = 0; c < 256; c++)
        if (!chosen.has[c])
            chosen.font.glyphs[c] = fallback.glyphs[c];
    return chosen.font;
}

} // namespace pc
