// SPDX-License-Identifier: MIT
// The Cassini-Soldner projection: the constants of geodesy/detail/CassiniSoldnerKernel.h
// and its width-1 calls.
#include <geoconv/geodesy/ProjectionCassiniSoldner.h>

#include <geoconv/geodesy/Ellipsoid.h>

#include "geodesy/detail/CassiniSoldnerKernel.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
// The flattening up to which the series in n to n^4 keep the meridian distance within
// 3 um; the Earth's ellipsoids lie near 1/300.
constexpr double kMaxFlattening = 1.0 / 150;
// The inverse takes meridian distances up to the pole's and this much beyond (metres).
constexpr double kPoleSlack = 1e-3;

bool Finite(double v) { return std::fabs(v) <= std::numeric_limits<double>::max(); }

}  // namespace

const char* CProjectionCassiniSoldner::RefusalOf(const geoconv::MethodParameters& p)
{
    if (!CEllipsoid::IsUsableShape(p.a, p.f))
        return "the ellipsoid has no usable shape: the semi-major axis must be positive and finite, the flattening "
               "at least 0 and below 1";
    if (p.f > kMaxFlattening) return "the flattening exceeds 1/150, beyond the reach of the series";
    if (!(std::fabs(p.latitudeOfOrigin) <= kHalfPi)) return "the latitude of natural origin lies beyond the poles";
    if (!Finite(p.centralMeridian)) return "the longitude of natural origin is not a finite number";
    if (!Finite(p.falseEasting) || !Finite(p.falseNorthing))
        return "the false easting or northing is not a finite number";
    return nullptr;
}

namespace {

double MeridianDistance(const geoconv::CassiniSoldnerConstants& k, double phi)
{
    return geoconv::lanes_scalar::CassiniMeridianDistance(k, phi, std::sin(phi), std::cos(phi));
}

}  // namespace

geoconv::CassiniSoldnerConstants CProjectionCassiniSoldner::ConstantsOf(const geoconv::MethodParameters& p, bool usable)
{
    geoconv::CassiniSoldnerConstants k{};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!usable) {  // NaN results everywhere
        k.a = k.e2 = k.oneMinusE2 = k.Ar = k.FE = k.FN = k.M0 = k.MPole = k.phi0 = nan;
        for (int j = 0; j < geoconv::kCassiniArcTerms; ++j) k.arc[j] = k.footpoint[j] = nan;
        return k;
    }
    const double f = p.f;
    const double n = f / (2 - f);  // the note's e1
    const double n2 = n * n, n3 = n2 * n, n4 = n2 * n2;
    k.sphere = f == 0;
    k.phi0 = p.latitudeOfOrigin;
    k.a = p.a;
    k.e2 = f * (2 - f);
    k.oneMinusE2 = 1 - k.e2;
    k.Ar = p.a / (1 + n) * (1 + n2 * (1.0 / 4 + n2 * (1.0 / 64 + n2 * (1.0 / 256))));
    k.arc[0] = -3.0 / 2 * n + 9.0 / 16 * n3;
    k.arc[1] = 15.0 / 16 * n2 - 15.0 / 32 * n4;
    k.arc[2] = -35.0 / 48 * n3;
    k.arc[3] = 315.0 / 512 * n4;
    k.footpoint[0] = 3.0 / 2 * n - 27.0 / 32 * n3;
    k.footpoint[1] = 21.0 / 16 * n2 - 55.0 / 32 * n4;
    k.footpoint[2] = 151.0 / 96 * n3;
    k.footpoint[3] = 1097.0 / 512 * n4;
    k.FE = p.falseEasting;
    k.FN = p.falseNorthing;
    k.M0 = MeridianDistance(k, p.latitudeOfOrigin);
    k.MPole = MeridianDistance(k, kHalfPi) + kPoleSlack;
    return k;
}

CProjectionCassiniSoldner::CProjectionCassiniSoldner(const geoconv::MethodParameters& parameters)
{
    const char* refusal = RefusalOf(parameters);
    Hold(ConstantsOf(parameters, refusal == nullptr), refusal);
}

int CProjectionCassiniSoldner::Forward(double& north, double& east) const
{
    geoconv::lanes_scalar::CassiniSoldnerForward(Constants(), north, east);
    return Outcome(north, east);
}

int CProjectionCassiniSoldner::Inverse(double& north, double& east) const
{
    geoconv::lanes_scalar::CassiniSoldnerInverse(Constants(), north, east);
    return Outcome(north, east);
}
