// SPDX-License-Identifier: MIT
// Internal to the library: the sine and cosine of an angle together, and the turn of a
// known sine and cosine by a small angle, for the point pipeline: the width-1 lanes of
// the kernels of geodesy/detail/SinCosKernel.h, which the batch kernels share.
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

#include "geodesy/detail/SinCosKernel.h"

#include <cmath>
#include <cstdint>

#if GEOCONV_LANE_TARGET != 0
#error "the point pipeline's functions are compiled for the baseline only"
#endif

namespace geoconv {

// Turns (s, c) = (sin x, cos x) into the sine and cosine of x + d, |d| <= kMaxTurn
// (TurnTwice: x + 2d, |d| <= kMaxTurn / 2); the series of SinCosKernel.h.
constexpr double kMaxTurn = lanes_scalar::kMaxTurn;        // radians
constexpr double kMediumTurn = lanes_scalar::kMediumTurn;  // radians
constexpr double kShortTurn = lanes_scalar::kShortTurn;    // radians

inline void Turn(double& s, double& c, double d) { lanes_scalar::Turn(s, c, d, true); }

inline void TurnTwice(double& s, double& c, double d) { lanes_scalar::TurnTwice(s, c, d, true); }

namespace detail {

constexpr int kSinCosSteps = lanes_scalar::kSinCosSteps;      // table entries per radian
constexpr int kSinCosEntries = lanes_scalar::kSinCosEntries;  // |x| up to 8 radians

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

// The table as the kernels take it.
inline lanes_scalar::SinCosTables SinCosTables() { return {kSinCosTable.sine, kSinCosTable.cosine}; }

}  // namespace detail

// Beyond the table (|x| > 1023/128) and for NaN the standard functions.
inline void SinCos(double x, double& s, double& c)
{
    bool unused = false;
    lanes_scalar::SinCos(detail::SinCosTables(), x, s, c, unused);
}

}  // namespace geoconv
