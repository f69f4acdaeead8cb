// What each side's source file does with the cases: register them as
// benchmarks and give the screen after some iterations.
#pragma once

#include "cases.h"

#include <benchmark/benchmark.h>

namespace scenes {

template <class S>
void run_case(benchmark::State &state, const Case &c)
{
    S side;
    Scene<S> scene(side, c);
    for (auto _ : state)
        scene.step();
}

template <class S>
void register_side(const char *side_name)
{
    for (const Case &c : all_cases())
        benchmark::RegisterBenchmark((std::string(side_name) + "/" + c.name).c_str(),
                                     [c](benchmark::State &state) { run_case<S>(state, c); });
}

template <class S>
std::vector<Cell> screen_after(const Case &c, int steps)
{
    S side;
    Scene<S> scene(side, c);
    for (int i = 0; i < steps; i++)
        scene.step();
    side.compose();
    std::vector<Cell> cells;
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < cols; x++)
            cells.push_back(S::cell(y, x));
    return cells;
}

} // namespace scenes
