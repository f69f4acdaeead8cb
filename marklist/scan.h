// The scan that finds module identification strings in a file read piece by piece.
//
// A marker is a run of printable bytes (32 to 126) that begins with the three
// marker characters, holds 3 to 255 characters and is ended by a zero byte or a
// line feed. The scan keeps its state between pieces, so where the pieces are
// cut never changes what it finds.
#pragma once

#include <cstddef>

// Called for each marker in file order: its number from 1 and the text to list,
// which runs from the fourth character of the marker to the first blank found
// from the fifth character on.
using marker_found_fn = void (*)(void *context, long long number, const char *text);

// Which instructions look through a piece for the bytes that matter.
enum class scan_kernel {
    sse2,    // 16 bytes at a time; every x86-64 processor has it
    avx2,    // 32 bytes at a time, when the processor has it
};

struct marker_scan {
    // The run that may still be a marker, with room for its terminating zero.
    char run[256];
    int run_length;         // characters of the pending run held in run
    bool pending;           // a run that may be a marker goes on into the next piece
    bool in_run;            // the last byte of the previous piece was printable
    long long count;        // markers found so far
    scan_kernel kernel;
    marker_found_fn found;
    void *context;
};

// Whether this processor can run the given kernel.
bool scan_kernel_available(scan_kernel kernel);

// Prepare a scan for a new file, with the fastest kernel this processor has.
void marker_scan_start(marker_scan *scan, marker_found_fn found, void *context);

// Examine the next piece of the file.
void marker_scan_piece(marker_scan *scan, const unsigned char *piece, std::size_t length);
