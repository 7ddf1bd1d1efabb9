// SPDX-License-Identifier: MIT
// The transverse Mercator kernel over arrays for AVX2, compiled for it
// (and without FMA) by the build; called only on processors that have it.
#if defined(GEOCONV_BATCH_AVX2)
#define GEOCONV_LANE_TARGET 2
#include "geodesy/detail/TransverseMercatorArray.h"
#include "geodesy/detail/TransverseMercatorConstants.h"

namespace {

geoconv::lanes_avx2::SinCosTables TableOf()
{
    const geoconv::tmerc::SinCosTablePointers t = geoconv::tmerc::Table();
    return {t.sine, t.cosine};
}

}  // namespace

void geoconv::tmerc::ForwardAvx2(const TransverseMercatorConstants& k, double* phi, double* lambda, std::size_t n)
{
    lanes_avx2::TransverseMercatorArray<true>(k, TableOf(), phi, lambda, n);
}

void geoconv::tmerc::InverseAvx2(const TransverseMercatorConstants& k, double* x, double* y, std::size_t n)
{
    lanes_avx2::TransverseMercatorArray<false>(k, TableOf(), x, y, n);
}
#endif
