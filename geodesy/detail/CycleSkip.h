// SPDX-License-Identifier: MIT
// Internal to the library: lets a capped fixed-point iteration leave a cycle early
// without changing its result.
//
// An iteration x' = g(x) on doubles is a pure function of its estimate. On hostile
// input (an arc of 1e15 m, a point a few millimetres from the centre of the earth) its
// rounded estimates can fall into a cycle whose steps all stay above the tolerance, and
// a cap of 1e8 corrections then costs seconds. Once an estimate repeats, every later one
// is known: the count of corrections may jump ahead by whole periods to just below the
// cap, where the estimate is the same. The iteration ends with exactly the value it
// would have reached by running to the cap. Cycles are found by Brent's method: the
// estimate is saved at the counts 8, 16, 32, ... and compared with each later one (an
// iteration that ends within its first few corrections, the common case, does no more
// than count them; a cycle is found a few corrections later, with the same result).
//
// Floating point: the skip is exact only while each estimate is a binary64 value that
// depends on the one before it alone: no extended precision carried from step to step
// (SSE2 arithmetic, as on x86-64, keeps none) and no -ffast-math.
#pragma once

#include <cmath>
#include <cstdint>

namespace geoconv {

class CycleSkip {
public:
    // The first count whose estimate is saved: before it Advance returns n and changes
    // nothing, so an iteration may leave it uncalled until then.
    static constexpr std::int32_t kFirstSave = 8;

    // x is the estimate after n corrections (n >= 1), cap the iteration's cap. Returns the
    // count to go on from: n itself, or, when x repeats the saved estimate, the largest
    // count not above cap that differs from n by whole periods (its estimate is x too).
    std::int32_t Advance(double x, std::int32_t n, std::int32_t cap)
    {
        if (m_savedCount > 0 && n > m_savedCount && x == m_saved && std::signbit(x) == std::signbit(m_saved)) {
            const std::int32_t period = n - m_savedCount;
            return n + (cap - n) / period * period;
        }
        if (n >= m_nextSave) {
            m_saved = x;
            m_savedCount = n;
            m_nextSave = n <= kLastDoubling ? 2 * n : cap;
        }
        return n;
    }

private:
    static constexpr std::int32_t kLastDoubling = 0x3fffffff;

    double m_saved = 0;
    std::int32_t m_savedCount = 0;  // 0: nothing saved yet
    std::int32_t m_nextSave = kFirstSave;
};

}  // namespace geoconv
