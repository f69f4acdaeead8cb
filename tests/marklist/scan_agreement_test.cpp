// The fast scan against the byte-by-byte scan on many random files of every
// kind, cut into pieces at random places. The files come from a fixed seed;
// MARKLIST_TEST_SEED chooses another.

#include "scan_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace {

const std::uint64_t default_seed = 0x6d61726b6c697374;    // "marklist"
const int files_per_kind = 300;

std::uint64_t test_seed()
{
    const char *chosen = std::getenv("MARKLIST_TEST_SEED");
    return chosen ? std::strtoull(chosen, nullptr, 0) : default_seed;
}

using generator = std::mt19937_64;

// A whole number from lo to hi, both included.
std::size_t pick(generator &random, std::size_t lo, std::size_t hi)
{
    return std::uniform_int_distribution<std::size_t>(lo, hi)(random);
}

// A marker as a module carries it, sometimes spoiled so that it is not one.
std::string random_marker(generator &random)
{
    static const char *const names[] = {"wn_make.c", "cur_restore.c", "mnu_proc.c", "ks_key.c", ""};
    std::string text = "@KS ";
    text += names[pick(random, 0, 4)];
    text += pick(random, 0, 1) ? "  " : " ";
    text += "(c) Copyright 2026 Kestova Soft";
    switch (pick(random, 0, 7)) {
    case 0: text[pick(random, 0, 2)] ^= 0x20; break;           // a lower-case marker character
    case 1: text[pick(random, 0, text.size() - 1)] = char(0x80 | pick(random, 0, 127)); break;
    case 2: text += std::string(pick(random, 150, 260), 'y'); break;  // near the longest run
    default: break;
    }
    return text;
}

// The byte that follows a marker: mostly one that ends it as a marker.
char random_ending(generator &random)
{
    static const char endings[] = {'\0', '\0', '\n', '\n', '\r', '\t', 'x', char(0xff)};
    return endings[pick(random, 0, sizeof endings - 1)];
}

/* ---------- Kinds of file ---------- */

std::string random_bytes(generator &random, std::size_t size)
{
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(random());
    return bytes;
}

std::string zero_bytes(generator &, std::size_t size)
{
    return std::string(size, '\0');
}

// Lines of words, some ended by carriage return and line feed, some markers among them.
std::string text_lines(generator &random, std::size_t size)
{
    std::string bytes;
    while (bytes.size() < size) {
        std::size_t words = pick(random, 0, 12);
        for (std::size_t w = 0; w < words; w++) {
            if (pick(random, 0, 30) == 0)
                bytes += random_marker(random);
            else
                bytes += std::string(pick(random, 1, 9), char('a' + pick(random, 0, 25)));
            bytes += pick(random, 0, 10) ? ' ' : '\t';
        }
        bytes += pick(random, 0, 5) ? "\n" : "\r\n";
    }
    return bytes;
}

// Zero-ended strings as a program's constant data holds them, with markers.
std::string string_table(generator &random, std::size_t size)
{
    std::string bytes;
    while (bytes.size() < size) {
        if (pick(random, 0, 8) == 0) {
            bytes += random_marker(random);
        } else {
            std::size_t length = pick(random, 0, 40);
            for (std::size_t i = 0; i < length; i++)
                bytes += char(pick(random, 32, 126));
        }
        bytes += pick(random, 0, 10) ? '\0' : random_ending(random);
    }
    return bytes;
}

// Markers and only markers, most of them real.
std::string dense_markers(generator &random, std::size_t size)
{
    std::string bytes;
    while (bytes.size() < size) {
        bytes += random_marker(random);
        bytes += random_ending(random);
    }
    return bytes;
}

// Bytes from the few that decide the scan's path, so that every turn is taken.
std::string near_misses(generator &random, std::size_t size)
{
    static const char alphabet[] = {'@', '@', 'K', 'S', 'K', 'S', ' ', ' ', 'x', '\0',
                                    '\n', '\r', char(31), char(127), char(128), char(126)};
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = alphabet[pick(random, 0, sizeof alphabet - 1)];
    return bytes;
}

// Runs of printable bytes around the longest that fits the run buffer.
std::string long_runs(generator &random, std::size_t size)
{
    std::string bytes;
    while (bytes.size() < size) {
        std::string run = pick(random, 0, 3) ? "@KS " : "abc ";
        run += std::string(pick(random, 245, 262) - run.size(), char(pick(random, 33, 126)));
        if (pick(random, 0, 4) == 0)
            run += std::string(pick(random, 0, 3000), 'z');
        bytes += run;
        bytes += random_ending(random);
    }
    return bytes;
}

// Stretches of every other kind, one after the other.
std::string mixed(generator &random, std::size_t size);

struct file_kind {
    const char *name;
    std::string (*make)(generator &, std::size_t);
    bool holds_markers;     // whether its files are sure to hold some markers
};

const file_kind file_kinds[] = {
    {"random_bytes", random_bytes, false},  {"zeros", zero_bytes, false},
    {"text", text_lines, true},             {"string_table", string_table, true},
    {"dense_markers", dense_markers, true}, {"near_misses", near_misses, true},
    {"long_runs", long_runs, true},         {"mixed", mixed, true},
};

std::string mixed(generator &random, std::size_t size)
{
    std::string bytes;
    while (bytes.size() < size) {
        const file_kind &kind = file_kinds[pick(random, 0, std::size(file_kinds) - 2)];
        bytes += kind.make(random, pick(random, 1, 3000));
    }
    return bytes;
}

// Piece lengths for one file: random, tiny, or the program's own.
std::vector<std::size_t> random_pieces(generator &random)
{
    std::vector<std::size_t> pieces(pick(random, 1, 64));
    std::size_t longest = std::vector<std::size_t>{2, 16, 300, 4096}[pick(random, 0, 3)];
    for (std::size_t &piece : pieces)
        piece = pick(random, 1, longest);
    if (pick(random, 0, 4) == 0)
        pieces.assign(1, 2048);
    return pieces;
}

// Show a kind of file by its name in test output.
void PrintTo(const file_kind &kind, std::ostream *out)
{
    *out << kind.name;
}

class ScanAgreement : public testing::TestWithParam<file_kind> {};

TEST_P(ScanAgreement, FastScanFindsWhatByteByByteScanFinds)
{
    std::uint64_t seed = test_seed();
    generator random(seed ^ std::hash<std::string>{}(GetParam().name));
    std::size_t markers = 0;
    for (int file = 0; file < files_per_kind; file++) {
        std::string bytes = GetParam().make(random, pick(random, 0, 12000));
        std::vector<std::size_t> pieces = random_pieces(random);
        marker_list expected = reference_markers(bytes);
        markers += expected.size();
        for (scan_kernel kernel : available_kernels()) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", file " + std::to_string(file) + ", " +
                         kernel_name(kernel));
            ASSERT_EQ(fast_markers(bytes, pieces, kernel), expected);
        }
    }
    // Files that hold no markers at all would prove little about the markers.
    if (GetParam().holds_markers) {
        EXPECT_GT(markers, std::size_t(files_per_kind));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ScanAgreement, testing::ValuesIn(file_kinds),
                         [](const testing::TestParamInfo<file_kind> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
