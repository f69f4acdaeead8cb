// Micro-benchmarks of the scan alone, on data held in memory and copied piece
// by piece into one 2048-byte buffer, as the program's reads do: the fast
// scan with each kernel, and the plain byte-by-byte loop.

#include "bench_data.h"
#include "reference_scan.h"
#include "scan.h"

#include <benchmark/benchmark.h>

namespace {

const std::size_t data_size = 8 * 1024 * 1024;
const std::size_t piece_size = 2048;

// The one buffer every piece is copied into, which thus stays in the cache.
unsigned char piece[piece_size];

// Copy the piece at pos into the buffer; returns its length.
std::size_t copy_piece(const std::string &bytes, std::size_t pos)
{
    std::size_t length = std::min(piece_size, bytes.size() - pos);
    std::memcpy(piece, bytes.data() + pos, length);
    return length;
}

const std::string &bench_bytes(bench_kind kind)
{
    static std::string made[5];
    std::string &bytes = made[int(kind)];
    if (bytes.empty())
        bytes = make_bench_bytes(kind, data_size);
    return bytes;
}

void ignore_marker(void *, long long, const char *text)
{
    benchmark::DoNotOptimize(text);
}

void fast_scan(benchmark::State &state, bench_kind kind, scan_kernel kernel)
{
    if (!scan_kernel_available(kernel)) {
        state.SkipWithError("kernel not available on this processor");
        return;
    }
    const std::string &bytes = bench_bytes(kind);
    for (auto _ : state) {
        marker_scan scan;
        marker_scan_start(&scan, ignore_marker, nullptr);
        scan.kernel = kernel;
        for (std::size_t pos = 0; pos < bytes.size(); pos += piece_size)
            marker_scan_piece(&scan, piece, copy_piece(bytes, pos));
        benchmark::DoNotOptimize(scan.count);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// The copying alone, which every scan here includes.
void copy_only(benchmark::State &state, bench_kind kind)
{
    const std::string &bytes = bench_bytes(kind);
    for (auto _ : state) {
        for (std::size_t pos = 0; pos < bytes.size(); pos += piece_size) {
            copy_piece(bytes, pos);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// Finding every '@' with memchr, as marklist_read_limit does.
void memchr_only(benchmark::State &state, bench_kind kind)
{
    const std::string &bytes = bench_bytes(kind);
    for (auto _ : state) {
        long long at_signs = 0;
        for (std::size_t pos = 0; pos < bytes.size(); pos += piece_size) {
            const unsigned char *p = piece, *end = piece + copy_piece(bytes, pos);
            while ((p = (const unsigned char *)std::memchr(p, '@', std::size_t(end - p)))) {
                at_signs++;
                p++;
            }
        }
        benchmark::DoNotOptimize(at_signs);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void plain_loop(benchmark::State &state, bench_kind kind)
{
    const std::string &bytes = bench_bytes(kind);
    for (auto _ : state) {
        reference_scan scan;
        for (std::size_t pos = 0; pos < bytes.size(); pos += piece_size)
            reference_scan_piece(scan, piece, copy_piece(bytes, pos),
                                 [](long long, const char *text) { benchmark::DoNotOptimize(text); });
        benchmark::DoNotOptimize(scan.count);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// Register every scan on every kind of data.
int register_benchmarks()
{
    static const struct { const char *name; bench_kind kind; } kinds[] = {
        {"mixed", bench_kind::mixed}, {"zeros", bench_kind::zeros}, {"text", bench_kind::text},
        {"dense", bench_kind::dense}, {"random", bench_kind::random},
    };
    for (const auto &k : kinds) {
        std::string name = k.name;
        benchmark::RegisterBenchmark(("sse2/" + name).c_str(), fast_scan, k.kind, scan_kernel::sse2);
        benchmark::RegisterBenchmark(("avx2/" + name).c_str(), fast_scan, k.kind, scan_kernel::avx2);
        benchmark::RegisterBenchmark(("plain/" + name).c_str(), plain_loop, k.kind);
        benchmark::RegisterBenchmark(("copy/" + name).c_str(), copy_only, k.kind);
        benchmark::RegisterBenchmark(("memchr/" + name).c_str(), memchr_only, k.kind);
    }
    return 0;
}

const int registered = register_benchmarks();

} // namespace

BENCHMARK_MAIN();
