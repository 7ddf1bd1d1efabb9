// CProjection's plane <-> geodetic stages: the zone systems of Gauss-Krueger and UTM
// (6- and 3-degree zones, automatic zones, the zone number in front of the east value),
// the false easting, the southern false northing (flag bit 2), the north and east
// rules, the UTM scale factor, a custom central meridian, and the central meridian of
// the Lambert cone. The kernels work about their central meridian and know nothing of
// any of this.
//
// Longitudes about the meridian: the zone rule puts the meridians of the western zones
// at 183 to 360 degrees, so before the series the difference of the longitude from its
// meridian is brought into [-180, 180) degrees, and a longitude leaving an inverse (the
// meridian added back) into (-180, 180]. A value already inside is left exactly as it
// is: every result within half a turn of its meridian, and every eastern zone, is what
// it was before the reduction existed.
#include <geoconv/projection/Projection.h>

#include <geoconv/geodesy/GeodesyConstants.h>
#include "geodesy/detail/LongitudeRange.h"
#include <geoconv/textutil/AngleFormat.h>

#include <cmath>
#include <cstdint>

using geoconv::kPi;
using geoconv::kRho;
using geoconv::ReduceLongitude;
using geoconv::ReduceLongitudeDifference;
using Side = CProjectionParameter;

namespace {




// Central meridian in degrees of zone z by the zone rule; 0 for a width without zones.
double ZoneCentralMeridian(std::int32_t type, std::int32_t width, std::int64_t z)
{
    double degrees = 0;
    Side::ZoneCentralMeridian(type, width, z, degrees);
    return degrees;
}

// The false easting with the zone number in front: z x 1000000 + 500000.
double PrefixedEasting(std::int64_t z)
{
    return static_cast<double>(z) * Side::kZonePrefixFactor + Side::kFalseEasting;
}

// Output side, kernel's y to plane Y. Rule 0: y + 500000 (with prefix
// (z x 1000000 + 500000) + y); rule 1: 500000 - y (with prefix z x 1000000 + (500000 - y));
// any other rule: y.
double EastToPlane(std::int32_t rule, double y, bool withZone, std::int64_t z)
{
    if (rule == Side::eastFalseEasting)
        return withZone ? PrefixedEasting(z) + y : y + Side::kFalseEasting;
    if (rule == Side::eastMirror)
        return withZone ? static_cast<double>(z) * Side::kZonePrefixFactor + (Side::kFalseEasting - y)
                        : Side::kFalseEasting - y;
    return y;
}

// Input side, plane Y to kernel's y: the inverse of EastToPlane.
double EastFromPlane(std::int32_t rule, double Y, bool withZone, std::int64_t z)
{
    if (rule == Side::eastFalseEasting)
        return withZone ? Y - PrefixedEasting(z) : Y - Side::kFalseEasting;
    if (rule == Side::eastMirror)
        return withZone ? static_cast<double>(z) * Side::kZonePrefixFactor + (Side::kFalseEasting - Y)
                        : Side::kFalseEasting - Y;
    return Y;
}

// North rule 1: X = 10000000 - x (and back, the same formula); any other rule: X = x.
double NorthMirror(std::int32_t rule, double v)
{
    return rule == Side::northMirror ? Side::kNorthMirror - v : v;
}

// Flag bit 2, southern hemisphere: the false northing added to the kernel's scaled x on
// output, before the north rule, and taken off on input after it. Without the bit the
// value is returned untouched.
double ToFalseNorthing(std::uint32_t flags, double x)
{
    return (flags & Side::flagSouth) != 0 ? x + Side::kSouthFalseNorthing : x;
}

double FromFalseNorthing(std::uint32_t flags, double x)
{
    return (flags & Side::flagSouth) != 0 ? x - Side::kSouthFalseNorthing : x;
}

// Scale factor on the central meridian: 1 for Gauss, the side's for UTM; false for a
// type the Gauss-Krueger kernel does not serve.
bool GaussScale(const CProjectionParameter& side, double& k)
{
    if (side.m_nProjectionType == Side::typeGauss) {
        k = Side::kGaussScaleFactor;
        return true;
    }
    if (side.m_nProjectionType == Side::typeUTM) {
        k = side.m_dScaleFactor;
        return true;
    }
    return false;
}

}  // namespace

// Plane input to B and L. Lambert: the kernel's inverse, then the central meridian.
// Gauss and UTM: the zone z (the side's, or automatic: floor(Y / 1000000)), the rules
// with the zone prefix when flag bit 1 is set, the southern false northing taken off
// when flag bit 2 is set, the scale factor removed, the kernel's inverse, and the zone's
// central meridian added. L leaves in (-180, 180] degrees.
void CProjection::ExchangeBL(double* p)
{
    const CProjectionParameter& in = m_ParameterIn;
    if (!Side::IsPlaneUnit(in.m_nUnit))
        return;                                    // geodetic input is B, L already
    if (in.m_nProjectionType == Side::typeLambert) {
        m_LambertIn.GetBL(p[0], p[1]);
        p[1] = ReduceLongitude(p[1] + in.m_dCentralMeridian / kRho, kPi);
        return;
    }
    double k = 0;
    if (!GaussScale(in, k))
        return;                                    // Mercator, Albers: no kernel

    const std::int64_t z = in.m_nZone >= 0 ? in.m_nZone : Side::ZoneOfPrefix(p[1]);
    const bool withZone = in.CarriesZonePrefix(m_nEarchY, true);
    double x = FromFalseNorthing(in.m_nFlags, NorthMirror(m_nEarchX, p[0]));
    double y = EastFromPlane(m_nEarchY, p[1], withZone, z);
    if (k != 1) {                                  // Gauss-Krueger: k = 1, nothing to remove
        x /= k;
        y /= k;
    }
    m_GaussIn.GaussBL(x, y);
    p[0] = x;
    p[1] = ReduceLongitude(y + ZoneCentralMeridian(in.m_nProjectionType, in.m_nZoneWidth, z) / kRho, kPi);
}

// B and L to plane output. Lambert: x = r0 - r cos(n l), y = r sin(n l) about the central
// meridian. Gauss and UTM: the zone and its central meridian (width 6 automatic: the
// Gauss number g = 1 - ceil(-L / 6 deg); width 3: g = floor((L + 1.5 deg) / 3 deg); a UTM
// prefix carries the UTM number), the kernel's forward formula, the scale factor, the
// southern false northing when flag bit 2 is set, the rules with the zone prefix when
// flag bit 1 is set. The longitude difference enters
// the series in [-180, 180) degrees.
//
// For a zone width other than 6 or 3 no central meridian is subtracted, and the prefix,
// when flag bit 1 asks for one, is the side's own zone number if it is 0 or more; an
// automatic zone then forms no number and the east value carries no prefix.
void CProjection::ExchangeXY(double* p)
{
    const CProjectionParameter& out = m_ParameterOut;
    if (!Side::IsPlaneUnit(out.m_nUnit))
        return;
    if (out.m_nProjectionType == Side::typeLambert) {
        double l = ReduceLongitudeDifference(p[1] - out.m_dCentralMeridian / kRho, kPi);
        m_LambertOut.GetXY(p[0], l);
        p[1] = l;
        return;
    }
    double k = 0;
    if (!GaussScale(out, k))
        return;

    const double L = p[1];
    const bool withZone = out.CarriesZonePrefix(m_nEarchY, false);
    std::int64_t z = 0;
    double L0 = 0;                                 // degrees
    if (out.m_nZoneWidth == Side::zoneWidth6) {
        const std::int64_t g = out.m_nZone >= 0 ? out.m_nZone : 1 - Side::ZoneNumberOf(std::ceil((L * -kRho) / 6.0));
        if (out.m_nProjectionType == Side::typeUTM && out.m_nZone > 0) {
            z = out.m_nZone;
            L0 = ZoneCentralMeridian(Side::typeUTM, Side::zoneWidth6, z);
        } else if (out.m_nProjectionType == Side::typeUTM) {
            L0 = static_cast<double>(6 * g - 3);
            z = g + Side::kUtmZoneShift6 > Side::kZones6 ? g - Side::kUtmZoneShift6 : g + Side::kUtmZoneShift6;
        } else {
            z = g;
            L0 = static_cast<double>(6 * g - 3);
        }
    } else if (out.m_nZoneWidth == Side::zoneWidth3) {
        const std::int64_t g = out.m_nZone >= 0 ? out.m_nZone : Side::ZoneNumberOf(std::floor(((L * kRho) + 1.5) / 3.0));
        if (out.m_nProjectionType == Side::typeUTM && out.m_nZone > 0) {
            z = out.m_nZone;
            L0 = ZoneCentralMeridian(Side::typeUTM, Side::zoneWidth3, z);
        } else if (out.m_nProjectionType == Side::typeUTM) {
            L0 = static_cast<double>(3 * g);
            z = g + Side::kUtmZoneShift3 > Side::kZones3 ? g - Side::kUtmZoneShift3 : g + Side::kUtmZoneShift3;
        } else {
            z = g;
            L0 = static_cast<double>(3 * g);
        }
    } else if (out.m_nZone >= 0) {
        z = out.m_nZone;
    }

    double x = p[0];
    double y = ReduceLongitudeDifference(L - L0 / kRho, kPi);
    m_GaussOut.GaussXY(x, y);
    x *= k;
    y *= k;
    p[0] = NorthMirror(m_nEarchX, ToFalseNorthing(out.m_nFlags, x));
    p[1] = EastToPlane(m_nEarchY, y, withZone, z);
}

// Plane input about the custom central meridian (a packed DMS value): the rules without
// any zone prefix, the scale factor removed, the kernel's inverse, L0 added. Gauss and
// UTM only.
void CProjection::ExchangeCustomBL(double* p)
{
    const CProjectionParameter& in = m_ParameterIn;
    if (!Side::IsPlaneUnit(in.m_nUnit))
        return;
    double k = 0;
    if (!GaussScale(in, k))
        return;                                    // Lambert included
    double x = FromFalseNorthing(in.m_nFlags, NorthMirror(m_nEarchX, p[0]));
    double y = EastFromPlane(m_nEarchY, p[1], false, 0);
    if (k != 1) {                                  // Gauss-Krueger: k = 1, nothing to remove
        x /= k;
        y /= k;
    }
    m_GaussIn.GaussBL(x, y);
    p[0] = x;
    p[1] = ReduceLongitude(y + DMSToDegree(in.m_dCustomCenterLongitude) / kRho, kPi);
}

// B and L to plane output about the custom central meridian; the inverse of
// ExchangeCustomBL.
void CProjection::ExchangeCustomXY(double* p)
{
    const CProjectionParameter& out = m_ParameterOut;
    if (!Side::IsPlaneUnit(out.m_nUnit))
        return;
    double k = 0;
    if (!GaussScale(out, k))
        return;
    double x = p[0];
    double y = ReduceLongitudeDifference(p[1] - DMSToDegree(out.m_dCustomCenterLongitude) / kRho, kPi);
    m_GaussOut.GaussXY(x, y);
    x *= k;
    y *= k;
    p[0] = NorthMirror(m_nEarchX, ToFalseNorthing(out.m_nFlags, x));
    p[1] = EastToPlane(m_nEarchY, y, false, 0);
}
