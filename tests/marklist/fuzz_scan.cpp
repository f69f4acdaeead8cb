// Fuzz target: the fast scan must find exactly what the byte-by-byte scan
// finds, whatever the bytes and wherever the pieces are cut.
//
// The first byte of an input tells how many of the bytes after it give the
// lengths of the pieces, which are used in turn; the rest is the file.

#include "reference_scan.h"
#include "scan.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct found_markers {
    std::vector<std::string> texts;
    long long last_number = 0;
    bool numbered_in_order = true;
};

void collect(void *context, long long number, const char *text)
{
    auto *found = static_cast<found_markers *>(context);
    if (number != found->last_number + 1)
        found->numbered_in_order = false;
    found->last_number = number;
    found->texts.push_back(text);
}

// A piece length from one byte: 0 stands for the program's 2048, any other
// value for itself, so that the pieces can be cut right around the longest run.
std::size_t piece_length(std::uint8_t byte)
{
    return byte == 0 ? 2048 : byte;
}

// Stop the run with a report the fuzzer records.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "marklist scans disagree: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::size_t cuts = std::size_t(data[0] % 8) + 1;
    if (size < 1 + cuts)
        return 0;
    std::vector<std::size_t> pieces;
    for (std::size_t k = 0; k < cuts; k++)
        pieces.push_back(piece_length(data[1 + k]));
    const std::uint8_t *file = data + 1 + cuts;
    std::size_t file_size = size - 1 - cuts;

    found_markers expected;
    reference_scan reference;
    reference_scan_piece(reference, file, file_size,
                         [&](long long number, const char *text) { collect(&expected, number, text); });

    for (scan_kernel kernel : {scan_kernel::sse2, scan_kernel::avx2}) {
        if (!scan_kernel_available(kernel))
            continue;
        found_markers found;
        marker_scan scan;
        marker_scan_start(&scan, collect, &found);
        scan.kernel = kernel;
        // Each piece is copied to a buffer of its own length, so that the
        // address sanitizer sees any read past the end of a piece.
        for (std::size_t pos = 0, k = 0; pos < file_size; k = (k + 1) % pieces.size()) {
            std::size_t length = std::min(pieces[k], file_size - pos);
            std::vector<unsigned char> piece(file + pos, file + pos + length);
            marker_scan_piece(&scan, piece.data(), length);
            pos += length;
        }
        if (found.texts != expected.texts)
            fail("different markers");
        if (!found.numbered_in_order || scan.count != reference.count)
            fail("different numbers or count");
    }
    return 0;
}
