// SPDX-License-Identifier: MIT
// The early exit from a cycling capped iteration gives exactly the estimate that running
// to the cap gives.
#include "geodesy/detail/CycleSkip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// x' = (a x + c) mod m on small integers held in doubles: a pure map that falls into a
// cycle after a tail; never "converges".
double Step(double x, double a, double c, double m) { return std::fmod(a * x + c, m); }

double RunToCap(double x, double a, double c, double m, std::int32_t cap, bool skip)
{
    geoconv::CycleSkip cycle;
    std::int32_t n = 0;
    while (n < cap) {
        x = Step(x, a, c, m);
        n = skip ? cycle.Advance(x, n + 1, cap) : n + 1;
    }
    return x;
}

}  // namespace

TEST(CycleSkip, GivesTheEstimateAtTheCap)
{
    // clang-format off
    struct Case { double x0, a, c, m; };
    const Case cases[] = {
        {5, 3, 1, 17},  {0, 1, 1, 1000}, {2, 2, 0, 1024}, {7, 5, 3, 9973}, {1, 1, 0, 10},
        {3, 7, 0, 65536},
    };
    // clang-format on
    const std::int32_t caps[] = {1, 2, 3, 17, 1000, 1048577, 2000003};
    for (const auto& k : cases) {
        for (std::int32_t cap : caps) {
            EXPECT_EQ(RunToCap(k.x0, k.a, k.c, k.m, cap, true), RunToCap(k.x0, k.a, k.c, k.m, cap, false))
                << k.x0 << " " << k.a << " " << k.c << " " << k.m << " cap " << cap;
        }
    }
}
