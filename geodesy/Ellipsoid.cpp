// SPDX-License-Identifier: MIT
// The reference ellipsoid: derived constants, meridian arc and its inverse, radii of
// curvature, geodetic <-> geocentric coordinates (the calls that load one from the
// parameter file are paramfile's: ParameterFileReader.cpp).
#include <geoconv/geodesy/Ellipsoid.h>

#include "geodesy/detail/CycleSkip.h"
#include "geodesy/detail/GeocentricKernel.h"
#include "geodesy/detail/MeridianArcKernel.h"
#include "geodesy/detail/SinCos.h"
#include <geoconv/geodesy/GeodesyConstants.h>

#include <cfloat>
#include <cmath>
#include <limits>

using geoconv::kTolerance;

namespace {

// Footpoint estimates up to this size (radians, twice a full turn) take sin 4b and sin 6b
// from the multiple-angle identities.
constexpr double kMultipleAngleLimit = 4 * geoconv::kHalfPi * 2;

// The footpoint's plain path and its limits (geodesy/detail/MeridianArcKernel.h). The
// fixed-point iteration serves shapes whose slope bound (|B| + |C| + |D|) / |A| is below
// kFootpointContractionLimit: an arc of the globe then ends within about 40 corrections
// (flattenings below about 1/4). The slope bound passes 1 near a flattening of 0.51:
// beyond it the iteration no longer converges near the poles. The followed estimates
// (|q / A| <= kFollowedArcLimit) stay well inside kMultipleAngleLimit.
using geoconv::lanes_scalar::kFollowedArcLimit;
using geoconv::lanes_scalar::kFootpointContractionLimit;
using geoconv::lanes_scalar::kMaxRotations;
using geoconv::lanes_scalar::kRotationLimit;
using geoconv::lanes_scalar::kRoundingMargin;

// The footpoint's scale from the arc X to q / A is 1 / P, P = (1 - e2) a A.
inline double FootpointProduct(double e2, double a, double A) { return (1 - e2) * a * A; }

// The ellipsoid's constants as the kernels take them; footpointScale as given.
geoconv::EllipsoidConstants ConstantsOf(const CEllipsoid& e, double footpointScale)
{
    return geoconv::EllipsoidConstants{e.m_dSemiMajor, e.m_dFlattening, e.m_dE2,        e.m_dArcA,     e.m_dArcB,
                                       e.m_dArcC,      e.m_dArcD,       e.m_dTolerance, footpointScale};
}

// The geocentric latitude's plain iteration and its limits (geodesy/detail/GeocentricKernel.h).
using geoconv::lanes_scalar::kGeocentricIterationE2Limit;
using geoconv::lanes_scalar::kLargestSquare;
using geoconv::lanes_scalar::kSmallestScaledDistance;

// Halvings enough to narrow any interval of doubles down to two neighbours.
constexpr int kMaxBisections = 2100;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The root of the line through (lo, Flo) and (hi, Fhi), Flo <= 0 <= Fhi, the last interval
// of a bisection: the root of a smooth function up to the square of the interval's width.
// The midpoint where the line gives no point of the interval (Flo = Fhi, infinities).
inline double Interpolated(double lo, double Flo, double hi, double Fhi)
{
    const double x = lo + (hi - lo) * (Flo / (Flo - Fhi));
    return x >= lo && x <= hi ? x : lo / 2 + hi / 2;
}

}  // namespace

CEllipsoid::CEllipsoid()
    : m_dTolerance(kTolerance), m_dArcA(0), m_dArcB(0), m_dArcC(0), m_dArcD(0), m_dE2(0),
      m_dSemiMajor(geoconv::kKrasovskyA), m_dFlattening(1 / geoconv::kKrasovskyInvF)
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
    m_dFootpointProduct = FootpointProduct(m_dE2, m_dSemiMajor, m_dArcA);
    m_dFootpointScale = 1 / m_dFootpointProduct;
    return IsUsableShape(m_dSemiMajor, m_dFlattening) ? 1 : 0;
}

bool CEllipsoid::IsUsableShape(double a, double f) { return a > 0 && a <= DBL_MAX && f >= 0 && f < 1; }

// Meridian arc from the equator: X = (1 - e2) a (A B - B/2 sin 2B + C/4 sin 4B - D/6 sin 6B)
// (the kernel of geodesy/detail/MeridianArcKernel.h at width 1).
double CEllipsoid::arc_length_of_meridian(double B) const
{
    double sinB = 0, cosB = 0;
    geoconv::SinCos(B, sinB, cosB);
    return MeridianArc(B, sinB, cosB);
}

double CEllipsoid::MeridianArc(double B, double sinB, double cosB) const
{
    return geoconv::lanes_scalar::MeridianArc(ConstantsOf(*this, 0), B, sinB, cosB);
}

double CEllipsoid::arc_length_of_meridian_reverse(double X) const
{
    double sinB = 0, cosB = 0;
    return FootpointLatitude(X, sinB, cosB);
}

// Footpoint latitude: fixed-point iteration on A b = q + B/2 sin 2b - C/4 sin 4b + D/6 sin 6b,
// q = X / ((1 - e2) a), from b = q / A. The correction below the tolerance is not applied;
// at the cap the latest estimate is returned (a cycle of rounded estimates gets there early).
//
// On latitudes of the globe sin 4b and sin 6b come from sin 2b and cos 2b by the
// multiple-angle identities, sin 4b = 2 sin 2b cos 2b and sin 6b = sin 2b (3 - 4 sin^2 2b),
// so that the correction is
//   d = q/A - b + sin 2b (kB - kC cos 2b - kD sin^2 2b),
//   kB = (B/2 + D/2) / A,  kC = (C/2) / A,  kD = (2D/3) / A,
// and the sine and cosine of 2b of each new estimate come from those of the last one,
// turned by twice the correction. After kMaxRotations turns, or a larger correction,
// they are taken afresh, so rounding cannot build up. Far outside the globe (hostile
// arcs) each sine is taken directly.
//
// One loop serves every arc: on the globe the inner loop turns while the corrections
// allow and hands back to the outer one to take the sines afresh (or, far outside, to
// take one direct step). The caller's sine and cosine of b: when |q/A| is at most
// kFollowedArcLimit and every correction turns (at most kMaxRotations of them, each at
// most kRotationLimit: nearly every arc on ellipsoids like the Earth's) they are turned
// along by each correction. Otherwise those of the estimate last taken afresh are
// turned once, by the exact way from it to the result, or taken afresh for the result.
// Cycles are looked for from kFirstSave corrections on, where CycleSkip starts to save.
//
// The slope of the right-hand side between an estimate b and the next, b + d, is at most
//   rho = (|B| (|cos 2b| + 2 |d|) + |C| + |D|) / |A|,
// so no correction is larger than rho times the one before: once rho |d| plus rounding
// stays below the tolerance the next correction would not be applied, and the estimate
// just reached is the result without computing it.
//
// Shapes whose slope bound (|B| + |C| + |D|) / |A| reaches kFootpointContractionLimit
// (flattenings from about 1/4, and hostile coefficients) take BisectedFootpoint instead.
double CEllipsoid::FootpointLatitude(double X, double& sinB, double& cosB) const
{
    // q / A; the scale derived with the constants while the fields still give its
    // product (the same value, without a division in the way of every footpoint).
    const double product = FootpointProduct(m_dE2, m_dSemiMajor, m_dArcA);
    const double scale = product == m_dFootpointProduct ? m_dFootpointScale : 1 / product;
    // The plain path, the kernel the batch lanes share; off it, the general loop from the
    // start (it takes the same steps as far as the plain path goes).
    bool offPath = false;
    const double b = geoconv::lanes_scalar::FootpointTurning(ConstantsOf(*this, scale), geoconv::detail::SinCosTables(),
                                                             X, sinB, cosB, offPath);
    return offPath ? GeneralFootpoint(X, scale, sinB, cosB) : b;
}

// The general loop (kept out of line, so that the plain path keeps its values in
// registers around its calls).
__attribute__((noinline)) double CEllipsoid::GeneralFootpoint(double X, double scale, double& sinB, double& cosB) const
{
    const double q = X / ((1 - m_dE2) * m_dSemiMajor);
    const double inverseA = 1 / m_dArcA;
    const double qA = X * scale;
    const double kB = (m_dArcB / 2 + m_dArcD / 2) * inverseA;
    const double kC = (m_dArcC / 2) * inverseA;
    const double kD = (m_dArcD * 2 / 3) * inverseA;
    const double absB = fabs(m_dArcB * inverseA);
    const double absCD = (fabs(m_dArcC) + fabs(m_dArcD)) * fabs(inverseA);
    if (!(absB + absCD < kFootpointContractionLimit))  // also on NaN
        return BisectedFootpoint(q, sinB, cosB);
    const double tolerance = m_dTolerance;

    double b = qA;
    double s2 = 0, c2 = 1;  // sin 2b, cos 2b while turning
    double s = 0, c = 1;    // sin b, cos b while followed
    double bTaken = 0;      // the estimate last taken afresh
    bool turning = false;
    bool followed = fabs(qA) <= kFollowedArcLimit;
    geoconv::CycleSkip cycle;
    std::int32_t n = 0;  // corrections applied
    while (n < geoconv::kMaxFootpointCorrections) {
        if (!(fabs(b) <= kMultipleAngleLimit)) {  // also NaN
            followed = false;
            const double next =
                (q - (-(m_dArcB / 2) * sin(2 * b) + (m_dArcC / 4) * sin(4 * b) - (m_dArcD / 6) * sin(6 * b))) / m_dArcA;
            const double d = next - b;
            if (!(fabs(d) >= tolerance))  // also ends on NaN
                break;
            b += d;
            n = cycle.Advance(b, n + 1, geoconv::kMaxFootpointCorrections);
            continue;
        }
        // Taken afresh, then turned by each correction while they are small enough.
        geoconv::SinCos(2 * b, s2, c2);
        geoconv::SinCos(b, s, c);
        bTaken = b;
        turning = true;
        for (int rotations = 0;;) {
            const double d = (qA - b) + s2 * ((kB - kC * c2) - kD * (s2 * s2));
            if (!(fabs(d) >= tolerance))  // also ends on NaN
                goto done;
            b += d;
            if (rotations < kMaxRotations && fabs(d) <= kRotationLimit) {
                if (followed) geoconv::Turn(s, c, d);
                const double rho = absB * (fabs(c2) + 2 * fabs(d) + kRoundingMargin) + absCD;
                if (rho * fabs(d) + kRoundingMargin < tolerance) goto done;
                geoconv::TurnTwice(s2, c2, d);
                if (++rotations == kMaxRotations) followed = false;
            } else {
                turning = false;
                followed = false;
            }
            // No cycle is looked for before kFirstSave corrections.
            if (++n >= geoconv::CycleSkip::kFirstSave) {
                n = cycle.Advance(b, n, geoconv::kMaxFootpointCorrections);
                if (n >= geoconv::kMaxFootpointCorrections) goto done;
            }
            if (!turning) break;
        }
    }
done:
    if (!followed) {
        // Those of bTaken (the same values as when it was taken) turned once, or afresh.
        if (turning && fabs(b - bTaken) <= geoconv::kMaxTurn) {
            geoconv::SinCos(bTaken, s, c);
            geoconv::Turn(s, c, b - bTaken);
        } else {
            geoconv::SinCos(b, s, c);
        }
    }
    sinB = s;
    cosB = c;
    return b;
}

// Footpoint latitude of a flat or hostile shape (slope bound (|B| + |C| + |D|) / |A| of
// at least kFootpointContractionLimit): bisection of the arc equation
//   F(b) = A b - (B/2) sin 2b + (C/4) sin 4b - (D/6) sin 6b - q = 0
// on [(q - S) / A, (q + S) / A], S = |B|/2 + |C|/4 + |D|/6, where F changes sign for any
// A > 0, down to an interval narrower than the tolerance; the root of the line through
// its ends is the result. Over every flattening in [0, 1) F' >= 0.98, so the root is
// the one footpoint. About 35 halvings at the tolerance of 1e-10, kMaxBisections at most.
// No positive finite A (or coefficients that are no numbers) gives NaN; an infinite q,
// or a bracket beyond the doubles, gives the first estimate q / A.
double CEllipsoid::BisectedFootpoint(double q, double& sinB, double& cosB) const
{
    const double A = m_dArcA;
    const double S = fabs(m_dArcB) / 2 + fabs(m_dArcC) / 4 + fabs(m_dArcD) / 6;
    double b = kNaN;
    if (A > 0 && A <= DBL_MAX && S <= DBL_MAX) {
        double lo = (q - S) / A;
        double hi = (q + S) / A;
        if (std::isfinite(lo) && std::isfinite(hi)) {
            const auto F = [this, A, q](double x) {
                double s2 = 0, c2 = 1;
                geoconv::SinCos(2 * x, s2, c2);
                const double s4 = 2 * s2 * c2;
                const double s6 = s2 * (3 - 4 * s2 * s2);
                return A * x - (m_dArcB / 2) * s2 + (m_dArcC / 4) * s4 - (m_dArcD / 6) * s6 - q;
            };
            double Flo = F(lo), Fhi = F(hi);
            for (int k = 0; k < kMaxBisections && hi - lo >= m_dTolerance; ++k) {
                const double mid = lo / 2 + hi / 2;
                if (!(mid > lo && mid < hi)) break;
                const double Fmid = F(mid);
                if (Fmid < 0) {
                    lo = mid;
                    Flo = Fmid;
                } else {
                    hi = mid;
                    Fhi = Fmid;
                }
            }
            b = Interpolated(lo, Flo, hi, Fhi);
        } else {
            b = q / A;
        }
    }
    geoconv::SinCos(b, sinB, cosB);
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

double CEllipsoid::GetR(double B) const { return sqrt(GetM(B) * GetN(B)); }

double CEllipsoid::GetRA(double B) const
{
    const double c = cos(B);
    const double s = sin(B);
    return 1 / (c * c / GetM(B) + s * s / GetN(B));
}

// X = (N + H) cos B cos L, Y = (N + H) cos B sin L, Z = ((1 - e2) N + H) sin B.
// The kernel of geodesy/detail/GeocentricKernel.h at width 1 (N = GetN(B)).
void CEllipsoid::toXYZ(double& B, double& L, double& H) const
{
    bool unused = false;  // one lane takes the standard sine beyond the table
    geoconv::lanes_scalar::GeodeticToGeocentric(ConstantsOf(*this, 0), geoconv::detail::SinCosTables(), B, L, H,
                                                unused);
}

// Latitude of (X, Y, Z), p = sqrt(X^2 + Y^2). Above the 45-degree cone (Z > p) iterate on
// the cotangent  c' = p/Z - a e2 c / (Z sqrt(c^2 + 1 - e2)),  result atan2(1, c); else on
// the tangent  t' = (a e2 t / sqrt(1 + (1 - e2) t^2) + Z) / p,  result atan(t) of the last
// value computed, at the tolerance or the cap (a cycle of rounded values gets there early).
// Shapes with e2 outside [0, kGeocentricIterationE2Limit) or no positive a take
// BisectedLatitude instead.
double CEllipsoid::GetB(double& X, double& Y, double& Z) const
{
    // The plain iteration, the kernel the batch lanes share; off it (a flat shape, 1/p or
    // w beyond the doubles, more than its corrections), the general loop from the start.
    bool offPath = false;
    const double B = geoconv::lanes_scalar::GeocentricLatitudeIterating(ConstantsOf(*this, 0), X, Y, Z, offPath);
    return offPath ? GeneralLatitude(X, Y, Z) : B;
}

// The general loop (kept out of line, as GeneralFootpoint).
__attribute__((noinline)) double CEllipsoid::GeneralLatitude(double X, double Y, double Z) const
{
    const double a = m_dSemiMajor;
    const double e2 = m_dE2;
    const double p = sqrt(X * X + Y * Y);
    if (!(e2 >= 0 && e2 < kGeocentricIterationE2Limit && a > 0))  // also on NaN
        return BisectedLatitude(p, Z);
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
        return geoconv::lanes_scalar::Atan2(1.0, c);
    }
    double t = (1 + e2) * Z / p;
    // Multiplying by 1/p instead of dividing by p, unless p is so small that 1/p overflows.
    const bool scaled = p >= kSmallestScaledDistance;
    const double inverseP = 1 / p;
    const double aE2 = a * e2;
    while (n < cap) {
        // a e2 t / sqrt(w) as a e2 t (1/w) sqrt(w): the root and the division side by side;
        // a w beyond the doubles (a huge t) takes the plain quotient, which is then 0.
        const double w = 1 + (1 - e2) * t * t;
        const double sum = (w <= kLargestSquare ? (aE2 * t * (1 / w)) * sqrt(w) : aE2 * t / sqrt(w)) + Z;
        const double next = scaled ? sum * inverseP : sum / p;
        const double d = next - t;
        t = next;
        if (!(fabs(d) >= m_dTolerance))  // also ends on NaN
            break;
        n = cycle.Advance(t, n + 1, cap);
    }
    return geoconv::lanes_scalar::Atan(t);
}

// Latitude of a geocentric point on a flat or hostile shape (e2 outside
// [0, kGeocentricIterationE2Limit) or no positive a): bisection of the condition that
// the normal of the ellipsoid at latitude B passes through the point,
//   G(B) = p sin B - Z cos B - a e2 sin B cos B / W(B) = 0,  W(B) = sqrt(1 - e2 sin^2 B),
// the tangent iteration's equation times cos B. G(0) = -Z and G(+-pi/2) = +-p, so
// [0, pi/2] holds a root for Z > 0 and [-pi/2, 0] for Z < 0; Z = 0 is the equator. The
// bisection ends below the tolerance (radians) with the root of the line through the
// ends of the last interval, after about 35 halvings at 1e-10 and
// kMaxBisections at most. Inside the evolute, near the centre, G may have several roots:
// the result is one of them. A G that is no number (a NaN coordinate, e2 above 1 at high
// latitudes) gives NaN.
double CEllipsoid::BisectedLatitude(double p, double Z) const
{
    const double aE2 = m_dSemiMajor * m_dE2;
    if (std::isnan(p) || std::isnan(Z)) return kNaN;
    if (Z == 0) return Z;
    double lo = Z > 0 ? 0 : -geoconv::kHalfPi;
    double hi = Z > 0 ? geoconv::kHalfPi : 0;
    double Glo = Z > 0 ? -Z : -p;
    double Ghi = Z > 0 ? p : -Z;
    for (int k = 0; k < kMaxBisections && hi - lo >= m_dTolerance; ++k) {
        const double mid = lo / 2 + hi / 2;
        if (!(mid > lo && mid < hi)) break;
        double s = 0, c = 1;
        geoconv::SinCos(mid, s, c);
        const double G = p * s - Z * c - aE2 * s * c / sqrt(1 - m_dE2 * s * s);
        if (std::isnan(G)) return kNaN;
        if (G < 0) {
            lo = mid;
            Glo = G;
        } else {
            hi = mid;
            Ghi = G;
        }
    }
    return Interpolated(lo, Glo, hi, Ghi);
}

// B from GetB, L = atan2(Y, X), H = p / cos B - N(B).
// (The kernels of geodesy/detail/GeocentricKernel.h at width 1.)
void CEllipsoid::toBLH(double& X, double& Y, double& Z) const
{
    const double B = GetB(X, Y, Z);
    const double L = geoconv::lanes_scalar::GeocentricLongitude(X, Y);
    bool unused = false;  // one lane takes the standard sine beyond the table
    const double H = geoconv::lanes_scalar::GeocentricHeight(ConstantsOf(*this, 0), geoconv::detail::SinCosTables(), B,
                                                             X, Y, unused);  // p / cos B - GetN(B)
    X = B;
    Y = L;
    Z = H;
}
