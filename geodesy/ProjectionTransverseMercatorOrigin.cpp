// SPDX-License-Identifier: MIT
// The general transverse Mercator: the constants of geodesy/detail/TransverseMercatorOriginKernel.h
// and its width-1 calls.
#include <geoconv/geodesy/ProjectionTransverseMercatorOrigin.h>

#include <geoconv/geodesy/Ellipsoid.h>

#include "geodesy/detail/SinCos.h"
#include "geodesy/detail/TransverseMercatorOriginKernel.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
// The flattening up to which the series' short expansions of the conformal latitude hold
// to the last bit (TransverseMercatorKernel.h); the Earth's ellipsoids lie near 1/300.
constexpr double kMaxFlattening = 1.0 / 150;

// Fills the constants from the parameters. The series constants and the sine and cosine tables are
// set before the usability test, because the forward call that finds M0 reads them.
geoconv::TransverseMercatorOriginConstants ConstantsOf(const geoconv::MethodParameters& p, bool usable)
{
    geoconv::TransverseMercatorOriginConstants k{};
    k.tm = geoconv::tmerc::ConstantsOf(p.a, p.f);
    k.sine = geoconv::detail::kSinCosTable.sine;
    k.cosine = geoconv::detail::kSinCosTable.cosine;
    k.k0 = p.scaleFactor;
    k.FE = p.falseEasting;
    k.FN = p.falseNorthing;
    // The early return also keeps a refused latitude of origin out of the series.
    if (!usable) {  // NaN results everywhere
        const double nan = std::numeric_limits<double>::quiet_NaN();
        k.k0 = k.FE = k.FN = k.M0 = k.xPole = k.sinhEtaReach = nan;
        return k;
    }
    const geoconv::lanes_scalar::SinCosTables table{k.sine, k.cosine};
    bool unused = false;
    // One forward call on the central meridian (y = 0) turns the latitude of origin in x into its
    // northing at scale 1, in place, which becomes M0.
    double x = p.latitudeOfOrigin, y = 0;
    geoconv::lanes_scalar::TransverseMercatorForward(k.tm, table, x, y, unused);
    k.M0 = x;
    k.xPole = k.tm.A * kHalfPi + geoconv::kMillimetrePoleSlack;
    // sinh is increasing, so the bound eta' <= 1.60 is equivalent to sinh eta' <= about 2.376.
    k.sinhEtaReach = std::sinh(geoconv::kMillimetreEtaPrime);
    return k;
}

// A NaN fails the comparison and an infinity exceeds the largest double, so both give false.
bool Finite(double v) { return std::fabs(v) <= std::numeric_limits<double>::max(); }

}  // namespace

// The tests run in order and the first failure names the reason. The texts are string literals, so
// the caller frees nothing.
const char* CProjectionTransverseMercatorOrigin::RefusalOf(const geoconv::MethodParameters& p)
{
    if (!CEllipsoid::IsUsableShape(p.a, p.f))
        return "the ellipsoid has no usable shape: the semi-major axis must be positive and finite, the flattening "
               "at least 0 and below 1";
    // 1/298.257 (about 0.00335) passes the limit of about 0.00667; 1/100 is refused.
    if (p.f > kMaxFlattening) return "the flattening exceeds 1/150, beyond the reach of the series";
    // Negating the accepted range, here and for the latitude below, makes a NaN count as a
    // refusal.
    if (!(p.scaleFactor > 0 && Finite(p.scaleFactor)))
        return "the scale factor at the natural origin is not a positive finite number";
    if (!(std::fabs(p.latitudeOfOrigin) <= kHalfPi)) return "the latitude of natural origin lies beyond the poles";
    if (!Finite(p.centralMeridian)) return "the longitude of natural origin is not a finite number";
    if (!Finite(p.falseEasting) || !Finite(p.falseNorthing))
        return "the false easting or northing is not a finite number";
    return nullptr;
}

CProjectionTransverseMercatorOrigin::CProjectionTransverseMercatorOrigin(const geoconv::MethodParameters& parameters)
{
    const char* refusal = RefusalOf(parameters);
    // Constants are handed over even on refusal, with NaN in the scale, offsets and limits.
    Hold(ConstantsOf(parameters, refusal == nullptr), refusal);
}

int CProjectionTransverseMercatorOrigin::Forward(double& north, double& east) const
{
    // The kernel overwrites both arguments, so Outcome sees the results, not the input angles.
    geoconv::lanes_scalar::TransverseMercatorOriginForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionTransverseMercatorOrigin::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::TransverseMercatorOriginInverse(Constants(), north, east);
    return Outcome(north, east);
}
