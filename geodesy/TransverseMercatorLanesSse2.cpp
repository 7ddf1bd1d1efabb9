// SPDX-License-Identifier: MIT
// The transverse Mercator kernel over arrays for SSE2, the baseline of x86-64.
#if defined(__SSE2__)
#define GEOCONV_LANE_TARGET 1
#include "geodesy/detail/TransverseMercatorArray.h"
#include "geodesy/detail/TransverseMercatorConstants.h"

namespace {

geoconv::lanes_sse2::SinCosTables TableOf()
{
    const geoconv::tmerc::SinCosTablePointers t = geoconv::tmerc::Table();
    return {t.sine, t.cosine};
}

}  // namespace

void geoconv::tmerc::ForwardSse2(const TransverseMercatorConstants& k, double* phi, double* lambda, std::size_t n)
{
    lanes_sse2::TransverseMercatorArray<true>(k, TableOf(), phi, lambda, n);
}

void geoconv::tmerc::InverseSse2(const TransverseMercatorConstants& k, double* x, double* y, std::size_t n)
{
    lanes_sse2::TransverseMercatorArray<false>(k, TableOf(), x, y, n);
}
#endif
