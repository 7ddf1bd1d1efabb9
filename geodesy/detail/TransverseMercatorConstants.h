// SPDX-License-Identifier: MIT
// Internal to the library: the constants of the transverse Mercator kernel
// (geodesy/detail/TransverseMercatorKernel.h), plain data derived once from an ellipsoid
// by CProjectionTransverseMercator, and the array entries of each instruction set.
// Lengths in metres, angles in radians.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>

namespace geoconv {

constexpr int kKruegerOrder = 6;  // terms of the series, powers of n
// The series' millimetre reach (CProjectionTransverseMercator::kMillimetreEtaPrime and
// kMillimetreEasting, which say how it was measured): eta' on the conformal sphere, and
// the easting at scale 1 in metres.
constexpr double kMillimetreEtaPrime = 1.60;
constexpr double kMillimetreEasting = 12.2e6;
constexpr double kMillimetrePoleSlack = 1e-3;                     // metres beyond the pole's northing
constexpr double kTransverseMercatorHalfPi = 1.5707963267948966;  // pi / 2
constexpr double kTransverseMercatorPi = 3.141592653589793;       // pi

// The tables of the kernel's inverse tangent, inverse hyperbolic sine and exponential, in
// steps of 1 / kFunctionSteps (filled once by the C library's functions; never changed):
// atan[j] = atan(j / 128), j = 0 .. 128; asinh[j] = asinh(j / 128) and root[j] =
// sqrt(1 + (j / 128)^2), exp[j] = exp(j / 128) and expm1[j] = exp(j / 128) - 1, j = 0 .. 1024.
constexpr int kFunctionSteps = 128;
constexpr int kFunctionEntries = 8 * kFunctionSteps;  // arguments up to 8

struct TransverseMercatorTables {
    double atan[kFunctionSteps + 1];
    double asinh[kFunctionEntries + 1];
    double root[kFunctionEntries + 1];
    double exp[kFunctionEntries + 1];
    double expm1[kFunctionEntries + 1];
};

struct TransverseMercatorConstants {
    double a;                                // semi-major axis
    double A;                                // rectifying radius a / (1 + n) (1 + n^2/4 + n^4/64 + n^6/256)
    double e;                                // eccentricity
    double alpha[kKruegerOrder];             // forward series, alpha_1 .. alpha_6
    double beta[kKruegerOrder];              // inverse series, beta_1 .. beta_6
    double chiToPhi[kKruegerOrder];          // geographic from conformal latitude, c_1 .. c_6
    const TransverseMercatorTables* tables;  // the library's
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
// The millimetre reach of the series (CProjectionTransverseMercator::WithinMillimetre
// and WithinMillimetreInverse, which state it and how it was measured): forward from
// phi and lambda (radians), inverse from x and y at scale 1 (metres).
GEOCONV_API bool WithinMillimetre(const TransverseMercatorConstants& k, double phi, double lambda);
GEOCONV_API bool WithinMillimetreInverse(const TransverseMercatorConstants& k, double x, double y);

}  // namespace tmerc
}  // namespace geoconv
