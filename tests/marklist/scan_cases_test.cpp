// The scan on small files built for each case: where a marker starts, how it
// ends, what of it is listed, and runs too long to be markers.

#include "scan_helpers.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

// A marker as a library module carries it, and the text listed for it.
const std::string marker = "@KS wn_make.c  (c) Copyright 2026 Kestova Software, All Rights Reserved";
const std::string listed = " wn_make.c";

// The pieces the program reads, and cuts that put boundaries everywhere,
// among them right at the end of the longest run that fits the run buffer.
const std::size_t piece_lengths[] = {2048, 1, 2, 3, 7, 64, 255, 256, 257, 2047};

struct scan_case {
    const char *name;
    std::string bytes;
    marker_list expected;
};

const scan_case scan_cases[] = {
    {"empty_file", "", {}},
    {"text_without_markers", "hello\nworld\0just text\n"s, {}},
    {"marker_at_start_of_file", marker + "\0"s, {listed}},
    {"marker_after_zero_byte", "abc\0"s + marker + "\0"s, {listed}},
    {"marker_after_line_feed", "abc\n"s + marker + "\0"s, {listed}},
    {"marker_after_tab", "abc\t"s + marker + "\0"s, {listed}},
    {"marker_after_byte_above_126", "abc\xff"s + marker + "\0"s, {listed}},
    {"marker_after_printable_byte_not_found", "x"s + marker + "\0"s, {}},
    {"marker_after_at_sign_not_found", "@"s + marker + "\0"s, {}},
    {"lower_case_marker_not_found", "@ks wn_make.c  (C)\0"s, {}},
    {"mixed_case_marker_not_found", "@Ks wn_make.c\0@kS wn_make.c\0"s, {}},
    {"marker_ended_by_line_feed", marker + "\n"s, {listed}},
    {"marker_ended_by_cr_lf_not_found", marker + "\r\n"s, {}},
    {"marker_ended_by_tab_not_found", marker + "\t\0"s, {}},
    {"marker_ended_by_byte_above_126_not_found", marker + "\x80\0"s, {}},
    {"byte_above_126_inside_run_ends_it", "@KS wn_\xe9make.c\0"s, {}},
    {"delete_byte_inside_run_ends_it", "@KS wn_\x7fmake.c\0"s, {}},
    {"byte_above_126_then_marker_in_same_line", "\x80@KS a\x80@KS b\0"s, {" b"}},
    {"marker_characters_and_zero_give_empty_entry", "@KS\0"s, {""}},
    {"marker_characters_and_line_feed_give_empty_entry", "@KS\n"s, {""}},
    {"two_characters_never_tested", "@K\0@\0"s, {}},
    {"fourth_character_not_blank", "@KSabc def\0"s, {"abc"}},
    {"fourth_character_not_blank_and_no_blank", "@KSxyz\0"s, {"xyz"}},
    {"fourth_and_fifth_characters_blank", "@KS  name\0"s, {" "}},
    {"only_blanks_after_marker_characters", "@KS    \0"s, {" "}},
    {"text_ends_at_first_blank_after_name", "@KS a b c\0"s, {" a"}},
    {"marker_at_end_without_ending_not_counted", "\0"s + marker, {}},
    {"marker_characters_at_end_not_counted", "abc\0@KS"s, {}},
    {"markers_numbered_in_file_order",
     marker + "\0junk\0"s + "@KS wn_dsply.c (C)\n"s + "@KS mnu_proc.c  (C)\0"s,
     {listed, " wn_dsply.c", " mnu_proc.c"}},
    {"markers_back_to_back", marker + "\0"s + marker + "\0"s + marker + "\n"s,
     {listed, listed, listed}},
    {"run_of_255_characters_is_a_marker", "@KS x" + std::string(250, 'y') + "\0"s,
     {" x" + std::string(250, 'y')}},
    {"run_of_256_characters_is_dropped", "@KS x" + std::string(251, 'y') + "\0"s, {}},
    {"run_of_10000_characters_is_dropped", "@KS x" + std::string(9995, 'y') + "\0"s, {}},
    {"marker_after_dropped_long_run_is_found",
     std::string(10000, 'a') + "\0"s + "@KS " + std::string(300, 'b') + "\n"s + marker + "\0"s,
     {listed}},
    {"at_signs_inside_long_run_do_not_start_runs",
     std::string(300, 'a') + marker + "\0"s + std::string(3000, '@') + "KS x\0"s, {}},
};

// Show a case by its name in test output.
void PrintTo(const scan_case &c, std::ostream *out)
{
    *out << c.name;
}

class ScanCase : public testing::TestWithParam<scan_case> {};

TEST_P(ScanCase, ReferenceScanFindsExpectedMarkers)
{
    EXPECT_EQ(reference_markers(GetParam().bytes), GetParam().expected);
}

TEST_P(ScanCase, FastScanFindsExpectedMarkersWhereverPiecesAreCut)
{
    for (scan_kernel kernel : available_kernels()) {
        for (std::size_t piece : piece_lengths) {
            SCOPED_TRACE(std::string(kernel_name(kernel)) + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(fast_markers(GetParam().bytes, piece, kernel), GetParam().expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edge, ScanCase, testing::ValuesIn(scan_cases),
                         [](const testing::TestParamInfo<scan_case> &info) {
                             return std::string(info.param.name);
                         });

/* ---------- A marker across the boundary of two 2048-byte pieces ---------- */

// The boundary falls before marker byte `offset` (the terminating zero included).
std::string marker_across_boundary(std::size_t offset, char before)
{
    std::string bytes(2048 - offset - 1, 'x');
    bytes += before;
    return bytes + marker + "\0trailing text\n"s;
}

class MarkerAcrossBoundary : public testing::TestWithParam<std::size_t> {};

TEST_P(MarkerAcrossBoundary, FoundOnce)
{
    std::string bytes = marker_across_boundary(GetParam(), '\0');
    for (scan_kernel kernel : available_kernels()) {
        SCOPED_TRACE(kernel_name(kernel));
        EXPECT_EQ(fast_markers(bytes, 2048, kernel), marker_list{listed});
    }
}

TEST_P(MarkerAcrossBoundary, NotFoundAfterPrintableByte)
{
    std::string bytes = marker_across_boundary(GetParam(), 'x');
    for (scan_kernel kernel : available_kernels()) {
        SCOPED_TRACE(kernel_name(kernel));
        EXPECT_EQ(fast_markers(bytes, 2048, kernel), marker_list{});
    }
}

// Every place of the boundary from before the marker's first byte to before
// the byte after its terminating zero.
INSTANTIATE_TEST_SUITE_P(EveryOffset, MarkerAcrossBoundary,
                         testing::Range(std::size_t(0), marker.size() + 2),
                         [](const testing::TestParamInfo<std::size_t> &info) {
                             return "BeforeMarkerByte" + std::to_string(info.param);
                         });

/* ---------- Counts past 16 bits ---------- */

TEST(ScanCount, MoreThan32767MarkersCountedWithoutWrapping)
{
    std::string bytes;
    for (int i = 0; i < 40000; i++)
        bytes += "@KS m\0"s;
    for (scan_kernel kernel : available_kernels()) {
        SCOPED_TRACE(kernel_name(kernel));
        marker_list found = fast_markers(bytes, 2048, kernel);
        ASSERT_EQ(found.size(), 40000u);
        EXPECT_EQ(found.back(), " m");
    }
}

} // namespace
