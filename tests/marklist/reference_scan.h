// The marker scan done the plain way, one byte after the other, as the
// algorithm states it. The fast scan must find exactly what this one finds.
#pragma once

#include <cstddef>
#include <cstring>

struct reference_scan {
    char run[256];          // the current run and, when it is tested, its terminating zero
    int run_length = 0;     // characters in the run; 256 stands for any longer run
    long long count = 0;    // markers found so far
};

// Examine one piece of the file, calling found(number, text) for each marker.
template <class Found>
void reference_scan_piece(reference_scan &scan, const unsigned char *piece, std::size_t length,
                          Found &&found)
{
    for (std::size_t i = 0; i < length; i++) {
        unsigned char byte = piece[i];
        if (byte >= 32 && byte <= 126) {
            // A run longer than 255 characters has no room for its zero in
            // the buffer: it is counted on but no longer stored, and never tested.
            if (scan.run_length < 255)
                scan.run[scan.run_length] = char(byte);
            if (scan.run_length < 256)
                scan.run_length++;
            continue;
        }
        if (scan.run_length >= 3 && scan.run_length <= 255 && (byte == 0 || byte == '\n')) {
            scan.run[scan.run_length] = '\0';
            if (std::strncmp(scan.run, "@KS", 3) == 0) {
                for (int k = 4; k < scan.run_length; k++)
                    if (scan.run[k] == ' ')
                        scan.run[k] = '\0';
                scan.count++;
                found(scan.count, scan.run + 3);
            }
        }
        scan.run_length = 0;
    }
}
