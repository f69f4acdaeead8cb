// The marker scan: the result of examining every byte in turn, found by
// looking only at the bytes that can start or end a marker.
//
// Almost every byte of a file is neither an '@' nor the end of a run that
// begins with one, so the scan looks for '@' bytes a vector at a time, keeps
// only those that start a run and are followed by "KS", and then looks for
// the end of that run, again a vector at a time. Everything else is skipped.

#include "scan.h"

#include <cstdint>
#include <cstring>

#include <immintrin.h>

// A marker's run, with its terminating zero, fits the 256-byte run buffer.
static constexpr std::size_t longest_marker = sizeof(marker_scan::run) - 1;

/* ---------- Bytes ---------- */

// Whether a byte belongs in a run: the printable characters of ASCII.
static inline bool is_printable(unsigned char byte)
{
    return byte >= 32 && byte <= 126;
}

// Whether a byte ends a run in the way that has the run tested as a marker.
static inline bool ends_marker(unsigned char byte)
{
    return byte == 0 || byte == '\n';
}

// Whether the first characters of a run agree with the marker's three.
// The three are compared one by one so that the program never holds them as
// a string of its own, which the scan would list when run on the program.
static bool begins_like_marker(const char *run, std::size_t length)
{
    return (length < 1 || run[0] == '@') && (length < 2 || run[1] == 'K') &&
           (length < 3 || run[2] == 'S');
}

/* ---------- Vector searches ---------- */

// A mask of the bytes of v that are not printable.
static inline unsigned unprintable_mask16(__m128i v)
{
    // Adding 1 moves 127 past the top to -128, so that in a signed compare
    // every byte that is not printable, and only those, lies below 33.
    __m128i shifted = _mm_add_epi8(v, _mm_set1_epi8(1));
    return unsigned(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(33), shifted)));
}

// Index of the first byte in [from, limit) that is not printable, or limit.
static std::size_t find_unprintable(const unsigned char *p, std::size_t from, std::size_t limit)
{
    std::size_t i = from;
    for (; i + 16 <= limit; i += 16) {
        unsigned mask = unprintable_mask16(_mm_loadu_si128((const __m128i *)(p + i)));
        if (mask)
            return i + __builtin_ctz(mask);
    }
    if (i == limit)
        return limit;
    if (limit - from >= 16) {
        // Look at the last 16 bytes once more, ignoring those already seen.
        std::size_t last = limit - 16;
        unsigned mask = unprintable_mask16(_mm_loadu_si128((const __m128i *)(p + last)));
        mask >>= i - last;
        return mask ? i + __builtin_ctz(mask) : limit;
    }
    for (; i < limit; i++)
        if (!is_printable(p[i]))
            return i;
    return limit;
}

// Index of the first '@' in [from, n), a stretch shorter than one vector, or n.
static std::size_t find_at_sign_bytewise(const unsigned char *p, std::size_t from, std::size_t n)
{
    for (std::size_t i = from; i < n; i++)
        if (p[i] == '@')
            return i;
    return n;
}

// Index of the first '@' in [from, n), 16 bytes at a time, or n.
static std::size_t find_at_sign_sse2(const unsigned char *p, std::size_t from, std::size_t n)
{
    if (n - from < 16)
        return find_at_sign_bytewise(p, from, n);
    const __m128i at = _mm_set1_epi8('@');
    std::size_t i = from;
    // Four vectors at a time: one test for 64 bytes that hold no '@'.
    for (; i + 64 <= n; i += 64) {
        __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(p + i)), at);
        __m128i b = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(p + i + 16)), at);
        __m128i c = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(p + i + 32)), at);
        __m128i d = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(p + i + 48)), at);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)))) {
            std::uint64_t mask = std::uint64_t(unsigned(_mm_movemask_epi8(a))) |
                                 std::uint64_t(unsigned(_mm_movemask_epi8(b))) << 16 |
                                 std::uint64_t(unsigned(_mm_movemask_epi8(c))) << 32 |
                                 std::uint64_t(unsigned(_mm_movemask_epi8(d))) << 48;
            return i + __builtin_ctzll(mask);
        }
    }
    for (; i + 16 <= n; i += 16) {
        __m128i v = _mm_loadu_si128((const __m128i *)(p + i));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, at)));
        if (mask)
            return i + __builtin_ctz(mask);
    }
    if (i == n)
        return n;
    // The last 16 bytes once more, ignoring those already seen.
    std::size_t last = n - 16;
    __m128i v = _mm_loadu_si128((const __m128i *)(p + last));
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, at))) >> (i - last);
    return mask ? i + __builtin_ctz(mask) : n;
}

// Index of the first '@' in [from, n), 32 bytes at a time, or n.
__attribute__((target("avx2")))
static std::size_t find_at_sign_avx2(const unsigned char *p, std::size_t from, std::size_t n)
{
    if (n - from < 32)
        return find_at_sign_sse2(p, from, n);
    const __m256i at = _mm256_set1_epi8('@');
    std::size_t i = from;
    // Two vectors at a time: one test for 64 bytes that hold no '@'.
    for (; i + 64 <= n; i += 64) {
        __m256i a = _mm256_cmpeq_epi8(_mm256_loadu_si256((const __m256i *)(p + i)), at);
        __m256i b = _mm256_cmpeq_epi8(_mm256_loadu_si256((const __m256i *)(p + i + 32)), at);
        if (!_mm256_testz_si256(_mm256_or_si256(a, b), _mm256_or_si256(a, b))) {
            std::uint64_t mask = std::uint64_t(unsigned(_mm256_movemask_epi8(a))) |
                                 std::uint64_t(unsigned(_mm256_movemask_epi8(b))) << 32;
            return i + __builtin_ctzll(mask);
        }
    }
    if (i + 32 <= n) {
        __m256i v = _mm256_loadu_si256((const __m256i *)(p + i));
        unsigned mask = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, at)));
        if (mask)
            return i + __builtin_ctz(mask);
        i += 32;
    }
    if (i == n)
        return n;
    // The last 32 bytes once more, ignoring those already seen.
    std::size_t last = n - 32;
    __m256i v = _mm256_loadu_si256((const __m256i *)(p + last));
    unsigned mask = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, at))) >> (i - last);
    return mask ? i + __builtin_ctz(mask) : n;
}

// Index of the first '@' in [from, n), or n, with the scan's kernel.
static inline std::size_t find_at_sign(const marker_scan *scan, const unsigned char *p,
                                       std::size_t from, std::size_t n)
{
    if (scan->kernel == scan_kernel::avx2)
        return find_at_sign_avx2(p, from, n);
    return find_at_sign_sse2(p, from, n);
}

/* ---------- Runs ---------- */

// Count a marker whose run is in the run buffer and hand its text on.
static void report_marker(marker_scan *scan, std::size_t length)
{
    char *run = scan->run;
    run[length] = '\0';
    // The text ends at the first blank from the fifth character on; the
    // blank after the marker characters belongs to it.
    if (length > 4) {
        void *blank = std::memchr(run + 4, ' ', length - 4);
        if (blank)
            *(char *)blank = '\0';
    }
    scan->count++;
    scan->found(scan->context, scan->count, run + 3);
}

// Keep the start of a run that may be a marker until the next piece.
static void hold_run(marker_scan *scan, const unsigned char *start, std::size_t length)
{
    std::memcpy(scan->run, start, length);
    scan->run_length = int(length);
    scan->pending = true;
}

// Go on with the run held from the previous pieces; returns where the search
// for the next marker resumes.
static std::size_t continue_run(marker_scan *scan, const unsigned char *p, std::size_t n)
{
    std::size_t held = std::size_t(scan->run_length);
    std::size_t room = longest_marker - held;
    // One byte past the room is enough to tell that the run is too long.
    std::size_t limit = n < room + 1 ? n : room + 1;
    std::size_t end = find_unprintable(p, 0, limit);
    if (end == limit && n > room) {
        // Too long to be a marker; its '@' bytes cannot start a run either.
        scan->pending = false;
        return limit;
    }
    std::memcpy(scan->run + held, p, end);
    std::size_t length = held + end;
    if (!begins_like_marker(scan->run, length)) {
        scan->pending = false;
        return end;
    }
    if (end == n) {
        scan->run_length = int(length);
        return n;
    }
    scan->pending = false;
    if (length >= 3 && ends_marker(p[end]))
        report_marker(scan, length);
    return end + 1;
}

// Whether the byte at position i of the piece starts a run.
static inline bool starts_run(const marker_scan *scan, const unsigned char *p, std::size_t i)
{
    return i == 0 ? !scan->in_run : !is_printable(p[i - 1]);
}

// Examine the '@' at start, which may begin a marker; returns where the
// search for the next marker resumes.
static std::size_t take_candidate(marker_scan *scan, const unsigned char *p, std::size_t start,
                                  std::size_t n)
{
    if (n - start < 3) {
        // The piece ends within the first three characters.
        if (starts_run(scan, p, start) && begins_like_marker((const char *)p + start, n - start))
            hold_run(scan, p + start, n - start);
        return n;
    }
    // "KS" is tested before the byte in front, as it almost never follows an
    // '@' and so the branch is almost never mispredicted.
    if (p[start + 1] != 'K' || p[start + 2] != 'S' || !starts_run(scan, p, start))
        return start + 1;
    std::size_t limit = n - start > longest_marker ? start + longest_marker + 1 : n;
    std::size_t end = find_unprintable(p, start + 3, limit);
    if (end < limit) {
        if (ends_marker(p[end])) {
            std::memcpy(scan->run, p + start, end - start);
            report_marker(scan, end - start);
        }
        return end + 1;
    }
    if (n - start <= longest_marker)
        hold_run(scan, p + start, n - start);
    // Otherwise the run is too long to be a marker: skip what was seen of it.
    return limit;
}

/* ---------- The scan ---------- */

bool scan_kernel_available(scan_kernel kernel)
{
    if (kernel == scan_kernel::avx2)
        return __builtin_cpu_supports("avx2");
    return true;
}

void marker_scan_start(marker_scan *scan, marker_found_fn found, void *context)
{
    scan->run_length = 0;
    scan->pending = false;
    scan->in_run = false;
    scan->count = 0;
    scan->kernel = scan_kernel_available(scan_kernel::avx2) ? scan_kernel::avx2 : scan_kernel::sse2;
    scan->found = found;
    scan->context = context;
}

void marker_scan_piece(marker_scan *scan, const unsigned char *piece, std::size_t length)
{
    if (length == 0)
        return;
    std::size_t pos = 0;
    if (scan->pending)
        pos = continue_run(scan, piece, length);
    while (pos < length) {
        std::size_t at = find_at_sign(scan, piece, pos, length);
        if (at == length)
            break;
        pos = take_candidate(scan, piece, at, length);
    }
    scan->in_run = is_printable(piece[length - 1]);
}
