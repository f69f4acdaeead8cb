// Running both scans over bytes held in memory, cut into pieces as a test chooses.
#pragma once

#include "reference_scan.h"
#include "scan.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// What a scan found: the texts of the markers, in order.
using marker_list = std::vector<std::string>;

// Collect the text of each marker into a marker_list.
inline void collect_marker(void *context, long long number, const char *text)
{
    auto *found = static_cast<marker_list *>(context);
    // The numbers must run 1, 2, 3, ... with nothing skipped.
    if (number != (long long)found->size() + 1)
        found->push_back("<out of order: " + std::to_string(number) + ">");
    found->push_back(text);
}

// The markers the fast scan finds, with the file cut into pieces of the given
// lengths, used in turn and over again, and the given kernel.
inline marker_list fast_markers(std::string_view bytes, const std::vector<std::size_t> &pieces,
                                scan_kernel kernel)
{
    marker_list found;
    marker_scan scan;
    marker_scan_start(&scan, collect_marker, &found);
    scan.kernel = kernel;
    std::size_t pos = 0;
    for (std::size_t k = 0; pos < bytes.size(); k = (k + 1) % pieces.size()) {
        std::size_t length = std::min(pieces[k], bytes.size() - pos);
        marker_scan_piece(&scan, (const unsigned char *)bytes.data() + pos, length);
        pos += length;
    }
    if (scan.count != (long long)found.size())
        found.push_back("<count " + std::to_string(scan.count) + ">");
    return found;
}

// The markers the fast scan finds in pieces of one length.
inline marker_list fast_markers(std::string_view bytes, std::size_t piece, scan_kernel kernel)
{
    return fast_markers(bytes, std::vector<std::size_t>{piece}, kernel);
}

// The markers the byte-by-byte scan finds.
inline marker_list reference_markers(std::string_view bytes)
{
    marker_list found;
    reference_scan scan;
    reference_scan_piece(scan, (const unsigned char *)bytes.data(), bytes.size(),
                         [&](long long number, const char *text) {
                             collect_marker(&found, number, text);
                         });
    return found;
}

// The kernels this processor can run.
inline std::vector<scan_kernel> available_kernels()
{
    std::vector<scan_kernel> kernels;
    for (scan_kernel kernel : {scan_kernel::sse2, scan_kernel::avx2})
        if (scan_kernel_available(kernel))
            kernels.push_back(kernel);
    return kernels;
}

// A kernel's name for test traces.
inline const char *kernel_name(scan_kernel kernel)
{
    return kernel == scan_kernel::avx2 ? "avx2" : "sse2";
}
