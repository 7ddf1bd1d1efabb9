// Internal to the library: the sine and cosine of an angle together, and the turn of a
// known sine and cosine by a small angle.
//
// SinCos takes the sine and cosine of the nearest multiple of 1/64 radian from a table
// (filled once by the standard sin and cos) and turns them by the rest, at most 1/128
// radian, with the Taylor series of the rest's sine and cosine. The result is within a
// unit in the last place or so of the standard functions, at a fraction of their cost.
// Angles beyond the table (and NaN) go to the standard functions.
#pragma once

#include <cmath>

namespace geoconv {

// Turns (s, c) = (sin x, cos x) into the sine and cosine of x + d, |d| <= kMaxTurn:
// sin d = d - d^3/3! + d^5/5! - d^7/7!, cos d - 1 = -d^2/2! + d^4/4! - d^6/6!; below
// kShortTurn the terms after d^3/3! and d^2/2! are under the last bit.
constexpr double kMaxTurn = 0.02;      // radians
constexpr double kShortTurn = 1e-4;    // radians

inline void Turn(double& s, double& c, double d)
{
    constexpr double k3 = 1.0 / 6, k5 = 1.0 / 120, k7 = 1.0 / 5040;
    constexpr double k2 = 1.0 / 2, k4 = 1.0 / 24, k6 = 1.0 / 720;
    const double d2 = d * d;
    double sinD = 0, cosDm1 = 0;
    if (std::fabs(d) < kShortTurn) {
        sinD = d - d * d2 * k3;
        cosDm1 = -d2 * k2;
    } else {
        sinD = d - d * d2 * (k3 - d2 * (k5 - d2 * k7));
        cosDm1 = -d2 * (k2 - d2 * (k4 - d2 * k6));
    }
    const double sNext = s + (s * cosDm1 + c * sinD);
    c = c + (c * cosDm1 - s * sinD);
    s = sNext;
}

namespace detail {

constexpr int kSinCosSteps = 64;                         // table entries per radian
constexpr int kSinCosEntries = 4 * 4 * kSinCosSteps;     // |x| up to 16 radians (> 4 pi)

struct SinCosTable {
    double sine[kSinCosEntries + 1];
    double cosine[kSinCosEntries + 1];

    SinCosTable()
    {
        for (int j = 0; j <= kSinCosEntries; ++j) {
            const double x = static_cast<double>(j) / kSinCosSteps;
            sine[j] = std::sin(x);
            cosine[j] = std::cos(x);
        }
    }
};

inline const SinCosTable& SinCosTableOnce()
{
    static const SinCosTable table;
    return table;
}

}  // namespace detail

inline void SinCos(double x, double& s, double& c)
{
    constexpr double limit = static_cast<double>(detail::kSinCosEntries - 1) / detail::kSinCosSteps;
    const double ax = std::fabs(x);
    if (!(ax <= limit)) {                                  // also NaN
        s = std::sin(x);
        c = std::cos(x);
        return;
    }
    const detail::SinCosTable& table = detail::SinCosTableOnce();
    const int j = static_cast<int>(ax * detail::kSinCosSteps + 0.5);
    const double d = ax - static_cast<double>(j) * (1.0 / detail::kSinCosSteps);   // exact, |d| <= 1/128
    double sj = table.sine[j];
    double cj = table.cosine[j];
    Turn(sj, cj, d);
    s = std::signbit(x) ? -sj : sj;
    c = cj;
}

}  // namespace geoconv
