// SPDX-License-Identifier: MIT
// Internal to the library: the transverse Mercator kernel over arrays, in the lanes of the
// instruction set of the unit that includes it (geodesy/TransverseMercatorLanes*.cpp).
// Whole blocks go through the pack; a block lane marked bad (an angle beyond the sine
// table) and the last points short of a block go through the width-1 kernel, which
// gives the bits the point call gives.
#pragma once

#include "geodesy/detail/TransverseMercatorKernel.h"

#include <cstddef>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

template <bool kForward, class P>
GEOCONV_LANE_INLINE void TransverseMercatorStep(const TransverseMercatorConstants& k, const SinCosTables& table, P& u,
                                                P& v, MaskOf<P>& bad)
{
    if constexpr (kForward)
        TransverseMercatorForward(k, table, u, v, bad);
    else
        TransverseMercatorInverse(k, table, u, v, bad);
}

template <bool kForward>
inline void TransverseMercatorArray(const TransverseMercatorConstants& k, const SinCosTables& table, double* u,
                                    double* v, std::size_t n)
{
    std::size_t i = 0;
#if GEOCONV_LANE_TARGET != 0
    using Traits = LaneTraits<Pack>;
    for (; i + kPackLanes <= n; i += kPackLanes) {
        double u0[kPackLanes], v0[kPackLanes];
        for (int j = 0; j < kPackLanes; ++j) {
            u0[j] = u[i + j];
            v0[j] = v[i + j];
        }
        Pack a = Traits::Load(u + i);
        Pack b = Traits::Load(v + i);
        PackMask bad = Traits::None();
        TransverseMercatorStep<kForward>(k, table, a, b, bad);
        Traits::Store(u + i, a);
        Traits::Store(v + i, b);
        const unsigned bits = LaneBits(bad);
        if (bits != 0)
            for (int j = 0; j < kPackLanes; ++j)
                if ((bits >> j) & 1u) {
                    bool unused = false;
                    u[i + j] = u0[j];
                    v[i + j] = v0[j];
                    TransverseMercatorStep<kForward>(k, table, u[i + j], v[i + j], unused);
                }
    }
#endif
    for (; i < n; ++i) {
        bool unused = false;  // one lane takes the standard sine beyond the table
        TransverseMercatorStep<kForward>(k, table, u[i], v[i], unused);
    }
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE
