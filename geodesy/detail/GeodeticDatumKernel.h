// SPDX-License-Identifier: MIT
// Internal to the library: the geodetic datum routes (conversion records of types 3 to 6),
// differential corrections to B, L and H, over a lane type (geodesy/detail/Lanes.h). The
// point pipeline's datum stage takes them at width 1, the batch kernels at the width of
// their instruction set.
//
// Method: with the target's a, f, e2: W = sqrt(1 - e2 sin^2 B), N = a / W,
// M = (1 - e2) a / W^3; da, de2, df target minus source; eX, eY, eZ the rotations in
// radians, k the scale; B, L, H += dB, dL, dH with
// type 3, Molodensky:
//   dB = [ N / (2 W^2) (2 - e2 sin^2 B) de2 + e2 / W da ] sin B cos B / (M + H)
//        - (dX sin B cos L + dY sin B sin L - dZ cos B) / (M + H)
//   dL = (-dX sin L + dY cos L) / ((N + H) cos B)
//   dH = dX cos B cos L + dY cos B sin L + dZ sin B - W da + N / 2 sin^2 B de2
// type 4, the seven-parameter differential formula:
//   dB = (-dX sin B cos L - dY sin B sin L + dZ cos B) / (M + H) - eX sin L + eY cos L
//        - N / M e2 sin B cos B k
//        + [ e2 N / a sin B cos B da + M (2 - e2 sin^2 B) / (1 - f) sin B cos B df ] / (M + H)
//   dL = tan B cos L eX + tan B sin L eY - eZ + (-dX sin L + dY cos L) / ((N + H) cos B)
//   dH = dX cos B cos L + dY cos B sin L + dZ sin B - e2 N sin B cos B sin L eX
//        + e2 N sin B cos B cos L eY + W^2 N k - W da + M W^2 sin^2 B df / (1 - f)
// type 5, the seven-parameter differential formula to first order in the flattening:
//   dB = [ N / a e2 sin B cos B da + (N^2 / a^2 + 1) N sin B cos B de2 / 2
//          - (dX cos L + dY sin L) sin B + dZ cos B ] / (M + H)
//        + (1 + e2 cos 2B) (eY cos L - eX sin L) - e2 sin B cos B k
//   dL = (-dX sin L + dY cos L) / ((N + H) cos B) + (1 - e2) tan B (eX cos L + eY sin L) - eZ
//   dH = -a / N da + N sin^2 B de2 / 2 + (dX cos L + dY sin L) cos B + dZ sin B
//        - N e2 sin B cos B (eX sin L - eY cos L) + (a^2 / N + H) k
// type 6, with the source's meridian-arc coefficients A, Bc, C, D:
//   dB = (dX - Bc da + C eX + D k) / (A a),  dL = (dY + C eY + D k) / (A a cos B),
//   dH = (dZ - Bc da + C eZ + D k) / A.
// The derivations and the accuracy of each type are stated with the datum stage
// (projection/ProjectionDatum.cpp). The sines and cosines are those of
// geodesy/detail/LaneMath.h (within 1.4 ulp for the Earth's angles), made of lane
// operations, and tan B their quotient, so that every width gives the same bits.
//
// Domain: any double; at the poles the cos B divisors make dL meaningless. Any other type:
// no correction. Assumptions: binary64, round to nearest, no fusing or reassociation
// (-ffp-contract=off), each expression evaluated in the order written.
#pragma once

#include "geodesy/detail/KernelConstants.h"
#include "geodesy/detail/LaneMath.h"
#include "geodesy/detail/Lanes.h"

#include <cmath>
#include <cstdint>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// The record's types of the geodetic routes (CConversionParameter).
constexpr std::int32_t kMolodensky = 3;
constexpr std::int32_t kDifferential7 = 4;
constexpr std::int32_t kDifferential7FirstOrder = 5;
constexpr std::int32_t kArcWeighted = 6;

template <class P>
GEOCONV_LANE_INLINE void GeodeticDatumShift(const GeodeticDatumConstants& g, P& B, P& L, P& H)
{
    const double dX = g.dX;
    const double dY = g.dY;
    const double dZ = g.dZ;
    const double eX = g.eX;
    const double eY = g.eY;
    const double eZ = g.eZ;
    const double k = g.k;
    const double a = g.a;
    const double f = g.f;
    const double e2 = g.e2;
    const double da = g.da;
    const double de2 = g.de2;
    const double df = g.df;

    P sB, cB, sL, cL;
    SinCos(B, sB, cB);
    SinCos(L, sL, cL);
    const P s2B = sB * sB;
    const P W2 = 1 - e2 * s2B;
    const P W = Sqrt(W2);
    const P N = a / W;
    const P M = (1 - e2) * a / (W2 * W);

    P dB = Splat<P>(0.0);
    P dL = Splat<P>(0.0);
    P dH = Splat<P>(0.0);
    switch (g.type) {
    case kMolodensky:
        dB = ((N / (2 * W2)) * (2 - e2 * s2B) * de2 + (e2 / W) * da) * sB * cB / (M + H)
             - (dX * sB * cL + dY * sB * sL - dZ * cB) / (M + H);
        dL = (-dX * sL + dY * cL) / ((N + H) * cB);
        dH = dX * cB * cL + dY * cB * sL + dZ * sB - W * da + (N / 2) * s2B * de2;
        break;
    case kDifferential7: {
        const P tB = sB / cB;  // Tan(B), to the bit
        dB = (-dX * sB * cL - dY * sB * sL + dZ * cB) / (M + H) - eX * sL + eY * cL - (N / M) * e2 * sB * cB * k
             + ((e2 * N / a) * sB * cB * da + M * (2 - e2 * s2B) / (1 - f) * sB * cB * df) / (M + H);
        dL = tB * cL * eX + tB * sL * eY - eZ + (-dX * sL + dY * cL) / ((N + H) * cB);
        dH = dX * cB * cL + dY * cB * sL + dZ * sB - e2 * N * sB * cB * sL * eX + e2 * N * sB * cB * cL * eY
             + W2 * N * k - W * da + M * W2 * s2B * df / (1 - f);
        break;
    }
    case kDifferential7FirstOrder: {
        const P cos2B = Cos(2 * B);
        const P tB = sB / cB;
        dB = ((N / a) * e2 * sB * cB * da + ((N * N) / (a * a) + 1) * N * sB * cB * de2 / 2 - (dX * cL + dY * sL) * sB
              + dZ * cB)
                 / (M + H)
             + (1 + e2 * cos2B) * (eY * cL - eX * sL) - e2 * sB * cB * k;
        dL = (-dX * sL + dY * cL) / ((N + H) * cB) + (1 - e2) * tB * (eX * cL + eY * sL) - eZ;
        dH = -(a / N) * da + N * s2B * de2 / 2 + (dX * cL + dY * sL) * cB + dZ * sB
             - N * e2 * sB * cB * (eX * sL - eY * cL) + ((a * a) / N + H) * k;
        break;
    }
    case kArcWeighted: {
        const double A = g.arcA;
        const double Bc = g.arcB;
        const double C = g.arcC;
        const double D = g.arcD;
        dB = Splat<P>((dX - Bc * da + C * eX + D * k) / (A * a));
        dL = (dY + C * eY + D * k) / (A * a * cB);
        dH = Splat<P>((dZ - Bc * da + C * eZ + D * k) / A);
        break;
    }
    default: break;
    }
    B = B + dB;
    L = L + dL;
    H = H + dH;
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE
