// The window calls of kslib against ncurses' panel and menu libraries, case
// by case; bench/window/run prints them as one table.
#include "cases.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    scenes::register_kslib_benchmarks();
    scenes::register_ncurses_benchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
