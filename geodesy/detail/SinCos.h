// Internal to the library: the sine and cosine of an angle together, and the turn of a
// known sine and cosine by a small angle.
//
// Method: SinCos takes the sine and cosine of the nearest multiple of 1/128 radian from
// a table (filled once by the standard sin and cos) and turns them by the rest, at most
// 1/256 radian, with the Taylor series of the rest's sine and cosine, at a fraction of
// the standard functions' cost. Angles beyond the table (|x| > 1023/128) and NaN go to
// the standard functions.
//
// Accuracy, measured against the long double sinl and cosl over 2e7 random angles in
// |x| < 7.98: at most 1.2e-16 absolute (half a unit in the last place of 1), i.e. within
// one unit in the last place of max(|value|, 1/8); tests/test_sincos.cpp bounds it by
// four such units against the standard functions, and one Turn or TurnTwice of an
// exact pair by the same four; a pair turned again and again gathers the rounding of
// each turn (eight turns stay within 8 units of 1 in that test).
//
// Floating point: IEEE 754 binary64 with round to nearest, and no -ffast-math: the
// table index comes from adding and subtracting 1.5 * 2^52, which any reassociation
// or other rounding mode breaks; no contraction into fused multiply-adds (the library
// is built with -ffp-contract=off), so the results are the same to the bit wherever
// the C library's sin and cos are.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace geoconv {

// Turns (s, c) = (sin x, cos x) into the sine and cosine of x + d, |d| <= kMaxTurn
// (TurnTwice: x + 2d, |d| <= kMaxTurn / 2):
// sin d = d - d^3/3! + d^5/5! - d^7/7!, cos d - 1 = -d^2/2! + d^4/4! - d^6/6!. The terms
// left out below kShortTurn (after d^3/3! and d^2/2!) and below kMediumTurn (d^7/7! and
// d^6/6!) are under the last bit.
constexpr double kMaxTurn = 0.02;      // radians
constexpr double kMediumTurn = 0.0052; // radians
constexpr double kShortTurn = 1e-4;    // radians

namespace detail {

constexpr double k2 = 1.0 / 2, k3 = 1.0 / 6, k4 = 1.0 / 24, k5 = 1.0 / 120, k6 = 1.0 / 720, k7 = 1.0 / 5040;

// sin d and cos d - 1 for |d| < kMediumTurn.
inline void MediumSeries(double d, double& sinD, double& cosDm1)
{
    const double d2 = d * d;
    sinD = d - (d * d2) * (k3 - d2 * k5);
    cosDm1 = -d2 * (k2 - d2 * k4);
}

inline void TurnBy(double& s, double& c, double sinD, double cosDm1)
{
    const double sNext = s + (s * cosDm1 + c * sinD);
    c = c + (c * cosDm1 - s * sinD);
    s = sNext;
}

}  // namespace detail

inline void Turn(double& s, double& c, double d)
{
    using namespace detail;
    const double ad = std::fabs(d);
    double sinD = 0, cosDm1 = 0;
    if (ad < kShortTurn) {
        const double d2 = d * d;
        sinD = d - (d * d2) * k3;
        cosDm1 = -d2 * k2;
    } else if (ad < kMediumTurn) {
        MediumSeries(d, sinD, cosDm1);
    } else {
        const double d2 = d * d;
        sinD = d - (d * d2) * (k3 - d2 * (k5 - d2 * k7));
        cosDm1 = -d2 * (k2 - d2 * (k4 - d2 * k6));
    }
    TurnBy(s, c, sinD, cosDm1);
}

// Turns (s, c) by 2 d, the same series in d with the factors of 2 taken into them:
// sin 2d = 2d - 4/3 d^3 + 4/15 d^5 - 8/315 d^7, cos 2d - 1 = -2 d^2 + 2/3 d^4 - 4/45 d^6.
inline void TurnTwice(double& s, double& c, double d)
{
    using namespace detail;
    constexpr double t3 = 4.0 / 3, t5 = 4.0 / 15, t7 = 8.0 / 315;
    constexpr double t2 = 2.0, t4 = 2.0 / 3, t6 = 4.0 / 45;
    const double ad = std::fabs(d);
    const double d2 = d * d;
    const double twoD = d + d;
    double sinD = 0, cosDm1 = 0;
    if (ad < kShortTurn / 2) {
        sinD = twoD - (d * d2) * t3;
        cosDm1 = -d2 * t2;
    } else if (ad < kMediumTurn / 2) {
        sinD = twoD - (d * d2) * (t3 - d2 * t5);
        cosDm1 = -d2 * (t2 - d2 * t4);
    } else {
        sinD = twoD - (d * d2) * (t3 - d2 * (t5 - d2 * t7));
        cosDm1 = -d2 * (t2 - d2 * (t4 - d2 * t6));
    }
    TurnBy(s, c, sinD, cosDm1);
}

namespace detail {

constexpr int kSinCosSteps = 128;                        // table entries per radian
constexpr int kSinCosEntries = 8 * kSinCosSteps;         // |x| up to 8 radians
constexpr double kRoundingShift = 6755399441055744.0;    // 1.5 * 2^52: adding it rounds to a whole number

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

// Filled when the library is loaded, before any caller can use it; never changed.
inline const SinCosTable kSinCosTable{};

}  // namespace detail

inline void SinCos(double x, double& s, double& c)
{
    using namespace detail;
    constexpr double limit = static_cast<double>(kSinCosEntries - 1) / kSinCosSteps;
    const double ax = std::fabs(x);
    if (!(ax <= limit)) {                                  // also NaN
        s = std::sin(x);
        c = std::cos(x);
        return;
    }
    // j = ax * 128 rounded to the nearest whole number, read off the low bits of the sum
    // with 1.5 * 2^52; the rest d = ax - j / 128 is exact and at most 1/256.
    const double scaled = ax * kSinCosSteps;
    const double shifted = scaled + kRoundingShift;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &shifted, sizeof bits);
    const auto j = static_cast<std::size_t>(bits & 0xffffu);
    const double d = (scaled - (shifted - kRoundingShift)) * (1.0 / kSinCosSteps);
    double sj = kSinCosTable.sine[j];
    double cj = kSinCosTable.cosine[j];
    double sinD = 0, cosDm1 = 0;
    MediumSeries(d, sinD, cosDm1);
    TurnBy(sj, cj, sinD, cosDm1);
    s = std::signbit(x) ? -sj : sj;
    c = cj;
}

}  // namespace geoconv
