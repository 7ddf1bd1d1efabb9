// The reference ellipsoid: derived constants, meridian arc and its inverse, radii of
// curvature, geodetic <-> geocentric coordinates, loading by name.
#include "geodesy/Ellipsoid.h"

#include "geodesy/CycleSkip.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ProfileValue.h"
#include "textutil/NumberScan.h"

#include <cmath>
#include <string>

using geoconv::kTolerance;

namespace {

// Keys and defaults of an ellipsoid's section of the parameter file.
// Footpoint estimates up to this size (radians, twice a full turn) take sin 4b and sin 6b
// from the multiple-angle identities.
constexpr double kMultipleAngleLimit = 4 * geoconv::kHalfPi * 2;

constexpr const char* kSemiMajorKey = "a";
constexpr const char* kInverseFlatteningKey = "1/f";
constexpr const char* kDefaultSemiMajorText = "6378137";
constexpr const char* kDefaultInverseFlatteningText = "298.257";

}  // namespace

CEllipsoid::CEllipsoid()
    : m_dTolerance(kTolerance),
      m_dArcA(0),
      m_dArcB(0),
      m_dArcC(0),
      m_dArcD(0),
      m_dE2(0),
      m_dSemiMajor(geoconv::kKrasovskyA),
      m_dFlattening(1 / geoconv::kKrasovskyInvF)
{
    Initial();
}

CEllipsoid::CEllipsoid(const CEllipsoid& other) = default;

CEllipsoid& CEllipsoid::operator=(const CEllipsoid& other) = default;

CEllipsoid::~CEllipsoid() = default;

int CEllipsoid::Initial(double a, double f)
{
    m_dSemiMajor = a;
    m_dFlattening = f;
    m_dTolerance = kTolerance;
    return Initial();
}

// Section name of file: "a" (default "6378137") and "1/f" (default "298.257"). A present
// but empty "a" keeps a and f, unless the name names WGS-84 or WGS-72 in any letter case.
int CEllipsoid::Initial(CString file, CString name)
{
    const std::string a = geoconv::GetProfileValue(name.GetString(), kSemiMajorKey,
                                                   kDefaultSemiMajorText, file.GetString());
    if (!a.empty()) {
        m_dSemiMajor = geoconv::AtoF(a);
        const std::string invF = geoconv::GetProfileValue(
            name.GetString(), kInverseFlatteningKey, kDefaultInverseFlatteningText, file.GetString());
        m_dFlattening = 1 / geoconv::AtoF(invF);
        m_dTolerance = kTolerance;
    } else {
        CString upper(name);
        upper.MakeUpper();
        if (upper.Find("WGS-84") >= 0) {
            m_dSemiMajor = geoconv::kWgs84A;
            m_dFlattening = 1 / geoconv::kWgs84InvF;
        } else if (upper.Find("WGS-72") >= 0) {
            m_dSemiMajor = geoconv::kWgs72A;
            m_dFlattening = 1 / geoconv::kWgs72InvF;
        }
    }
    return Initial();
}

int CEllipsoid::Initial(CString file, CString from, CString to)
{
    return m_Conversion.Initial(file, from, to);
}

// e2 = 2f - f^2; meridian-arc coefficients to e^8:
//   A = 1 + 3/4 e2 + 45/64 e4 + 175/256 e6 + 11025/16384 e8
//   B = 3/4 e2 + 15/16 e4 + 525/512 e6 + 2205/2048 e8
//   C = 15/64 e4 + 105/256 e6 + 2205/4096 e8
//   D = 35/512 e6 + 315/2048 e8
int CEllipsoid::Initial()
{
    const double f = m_dFlattening;
    const double e2 = f + f - f * f;
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    const double e8 = e6 * e2;
    m_dE2 = e2;
    m_dArcA = 1 + 0.75 * e2 + 0.703125 * e4 + 0.68359375 * e6 + 0.67291259765625 * e8;
    m_dArcB = 0.75 * e2 + 0.9375 * e4 + 1.025390625 * e6 + 1.07666015625 * e8;
    m_dArcC = 0.234375 * e4 + 0.41015625 * e6 + 0.538330078125 * e8;
    m_dArcD = 0.068359375 * e6 + 0.15380859375 * e8;
    return 1;
}

// Meridian arc from the equator: X = (1 - e2) a (A B - B/2 sin 2B + C/4 sin 4B - D/6 sin 6B),
// sin 4B and sin 6B from sin 2B and cos 2B by the multiple-angle identities
// sin 4B = 2 sin 2B cos 2B and sin 6B = sin 2B (3 - 4 sin^2 2B).
double CEllipsoid::arc_length_of_meridian(double B) const
{
    const double s2 = sin(2 * B);
    const double c2 = cos(2 * B);
    const double s4 = 2 * s2 * c2;
    const double s6 = s2 * (3 - 4 * s2 * s2);
    return (1 - m_dE2) * m_dSemiMajor
           * (m_dArcA * B - (m_dArcB / 2) * s2 + (m_dArcC / 4) * s4 - (m_dArcD / 6) * s6);
}

// Footpoint latitude: fixed-point iteration on A b = q + B/2 sin 2b - C/4 sin 4b + D/6 sin 6b,
// q = X / ((1 - e2) a), from b = q / A. The correction below the tolerance is not applied;
// at the cap the latest estimate is returned (a cycle of rounded estimates gets there early).
// On latitudes of the globe sin 4b and sin 6b come from one sine and cosine of 2b by the
// multiple-angle identities; far outside it (hostile arcs) each sine is taken directly.
double CEllipsoid::arc_length_of_meridian_reverse(double X) const
{
    const double q = X / ((1 - m_dE2) * m_dSemiMajor);
    double b = q / m_dArcA;
    geoconv::CycleSkip cycle;
    std::int32_t n = 0;  // corrections applied
    while (n < geoconv::kMaxFootpointCorrections) {
        double s2 = 0, s4 = 0, s6 = 0;
        if (fabs(b) <= kMultipleAngleLimit) {
            s2 = sin(2 * b);
            const double c2 = cos(2 * b);
            s4 = 2 * s2 * c2;
            s6 = s2 * (3 - 4 * s2 * s2);
        } else {
            s2 = sin(2 * b);
            s4 = sin(4 * b);
            s6 = sin(6 * b);
        }
        const double next = (q - (-(m_dArcB / 2) * s2 + (m_dArcC / 4) * s4 - (m_dArcD / 6) * s6)) / m_dArcA;
        if (!(fabs(next - b) >= m_dTolerance))  // also ends on NaN
            break;
        b = next;
        n = cycle.Advance(b, n + 1, geoconv::kMaxFootpointCorrections);
    }
    return b;
}

// Radii of curvature, W = sqrt(1 - e2 sin^2 B): N = a / W, M = (1 - e2) a / W^3.
double CEllipsoid::GetN(double B) const
{
    const double s = sin(B);
    const double W = sqrt(1 - m_dE2 * s * s);
    return m_dSemiMajor / W;
}

double CEllipsoid::GetM(double B) const
{
    const double s = sin(B);
    const double W = sqrt(1 - m_dE2 * s * s);
    return (1 - m_dE2) * m_dSemiMajor / (W * W * W);
}

double CEllipsoid::GetR(double B) const
{
    return sqrt(GetM(B) * GetN(B));
}

double CEllipsoid::GetRA(double B) const
{
    const double c = cos(B);
    const double s = sin(B);
    return 1 / (c * c / GetM(B) + s * s / GetN(B));
}

// X = (N + H) cos B cos L, Y = (N + H) cos B sin L, Z = ((1 - e2) N + H) sin B.
void CEllipsoid::toXYZ(double& B, double& L, double& H) const
{
    const double sB = sin(B);
    const double cB = cos(B);
    const double N = m_dSemiMajor / sqrt(1 - m_dE2 * sB * sB);   // GetN(B)
    const double X = (N + H) * cB * cos(L);
    const double Y = (N + H) * cB * sin(L);
    const double Z = ((1 - m_dE2) * N + H) * sB;
    B = X;
    L = Y;
    H = Z;
}

// Latitude of (X, Y, Z), p = sqrt(X^2 + Y^2). Above the 45-degree cone (Z > p) iterate on
// the cotangent  c' = p/Z - a e2 c / (Z sqrt(c^2 + 1 - e2)),  result atan2(1, c); else on
// the tangent  t' = (a e2 t / sqrt(1 + (1 - e2) t^2) + Z) / p,  result atan(t) of the last
// value computed, at the tolerance or the cap (a cycle of rounded values gets there early).
double CEllipsoid::GetB(double& X, double& Y, double& Z) const
{
    const double a = m_dSemiMajor;
    const double e2 = m_dE2;
    const double p = sqrt(X * X + Y * Y);
    constexpr std::int32_t cap = geoconv::kMaxGeocentricCorrections;
    geoconv::CycleSkip cycle;
    std::int32_t n = 0;  // corrections computed
    if (Z > p) {
        double c = (p / Z) * (1 - e2);
        while (n < cap) {
            const double next = p / Z - a * e2 * c / (Z * sqrt(c * c + 1 - e2));
            const double d = next - c;
            c = next;
            if (!(fabs(d) >= m_dTolerance))  // also ends on NaN
                break;
            n = cycle.Advance(c, n + 1, cap);
        }
        return atan2(1, c);
    }
    double t = (1 + e2) * Z / p;
    while (n < cap) {
        const double next = (a * e2 * t / sqrt(1 + (1 - e2) * t * t) + Z) / p;
        const double d = next - t;
        t = next;
        if (!(fabs(d) >= m_dTolerance))  // also ends on NaN
            break;
        n = cycle.Advance(t, n + 1, cap);
    }
    return atan(t);
}

// B from GetB, L = atan2(Y, X), H = p / cos B - N(B).
void CEllipsoid::toBLH(double& X, double& Y, double& Z) const
{
    const double B = GetB(X, Y, Z);
    const double L = atan2(Y, X);
    const double p = sqrt(X * X + Y * Y);
    const double sB = sin(B);
    const double H = p / cos(B) - m_dSemiMajor / sqrt(1 - m_dE2 * sB * sB);   // p / cos B - GetN(B)
    X = B;
    Y = L;
    Z = H;
}
