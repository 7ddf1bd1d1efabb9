// Internal to the library: the constants of the transverse Mercator kernel
// (geodesy/detail/TransverseMercatorKernel.h), plain data derived once from an ellipsoid
// by CProjectionTransverseMercator, and the array entries of each instruction set.
// Lengths in metres, angles in radians.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>

namespace geoconv {

constexpr int kKruegerOrder = 6;                        // terms of the series, powers of n
constexpr int kConformalNewtonSteps = 3;                // tan phi from the conformal tangent
constexpr double kPolarConformalTangent = 70;           // above it, the start near the poles
constexpr double kTransverseMercatorHalfPi = 1.5707963267948966;   // pi / 2

struct TransverseMercatorConstants {
    double A;                          // rectifying radius a / (1 + n) (1 + n^2/4 + n^4/64 + n^6/256)
    double e;                          // eccentricity
    double e2m;                        // 1 - e^2
    double polarFactor;                // exp(e atanh e): tan phi / tau' at the poles
    double alpha[kKruegerOrder];       // forward series, alpha_1 .. alpha_6
    double beta[kKruegerOrder];        // inverse series, beta_1 .. beta_6
};

namespace tmerc {

// (exported for the tests and benchmarks of each set)
// In place over n points: (phi, lambda) -> (x, y), or (x, y) -> (phi, lambda); each set's
// lanes give the bits of the width-1 kernel. The sine table is the library's.
GEOCONV_API void ForwardScalar(const TransverseMercatorConstants& k, double* phi, double* lambda, std::size_t n);
GEOCONV_API void InverseScalar(const TransverseMercatorConstants& k, double* x, double* y, std::size_t n);
#if defined(__x86_64__) || defined(_M_X64)
GEOCONV_API void ForwardSse2(const TransverseMercatorConstants& k, double* phi, double* lambda, std::size_t n);
GEOCONV_API void InverseSse2(const TransverseMercatorConstants& k, double* x, double* y, std::size_t n);
GEOCONV_API void ForwardAvx2(const TransverseMercatorConstants& k, double* phi, double* lambda, std::size_t n);
GEOCONV_API void InverseAvx2(const TransverseMercatorConstants& k, double* x, double* y, std::size_t n);
GEOCONV_API void ForwardAvx512(const TransverseMercatorConstants& k, double* phi, double* lambda, std::size_t n);
GEOCONV_API void InverseAvx512(const TransverseMercatorConstants& k, double* x, double* y, std::size_t n);
#endif

// The library's sine table (geodesy/detail/SinCos.h), for the units of each set.
struct SinCosTablePointers {
    const double* sine;
    const double* cosine;
};
SinCosTablePointers Table();

// The instruction sets: 0 width 1, 1 SSE2, 2 AVX2, 3 AVX-512 (F and DQ).
GEOCONV_API bool SetAvailable(int set);
GEOCONV_API int BestSet();
// The constants of an ellipsoid with semi-major axis a and flattening f.
GEOCONV_API TransverseMercatorConstants ConstantsOf(double a, double f);

}  // namespace tmerc
}  // namespace geoconv
