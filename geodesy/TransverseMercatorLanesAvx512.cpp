// SPDX-License-Identifier: MIT
// The transverse Mercator kernel over arrays for AVX-512 (F and
// DQ), compiled for it by the build with no contraction into fused multiply-adds; called
// only on processors that have it.
#if defined(GEOCONV_BATCH_AVX512)
#define GEOCONV_LANE_TARGET 3
#include "geodesy/detail/TransverseMercatorArray.h"
#include "geodesy/detail/TransverseMercatorConstants.h"

namespace {

geoconv::lanes_avx512::SinCosTables TableOf()
{
    const geoconv::tmerc::SinCosTablePointers t = geoconv::tmerc::Table();
    return {t.sine, t.cosine};
}

}  // namespace

void geoconv::tmerc::ForwardAvx512(const TransverseMercatorConstants& k, double* phi, double* lambda, std::size_t n)
{
    lanes_avx512::TransverseMercatorArray<true>(k, TableOf(), phi, lambda, n);
}

void geoconv::tmerc::InverseAvx512(const TransverseMercatorConstants& k, double* x, double* y, std::size_t n)
{
    lanes_avx512::TransverseMercatorArray<false>(k, TableOf(), x, y, n);
}
#endif
