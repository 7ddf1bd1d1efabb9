// SPDX-License-Identifier: MIT
// Internal to the projection engine: the plane rules of a Gauss-Krueger or UTM side and
// the central meridian of a Lambert side, over a lane type (geodesy/detail/Lanes.h), read
// from a compiled side (projection/detail/CompiledSide.h). The point stages take them at
// width 1, the batch kernels at the width of their instruction set, the point checks and
// the explanation at width 1 as well: these are the only copy of the rules.
//
// Rules, on output (B, L to plane X, Y; on input the inverse, in the reverse order):
// - zone: the side's, or automatic (width 6: Gauss number g = 1 - ceil(-L / 6 deg);
//   width 3: g = floor((L + 1.5 deg) / 3 deg); on input the prefix floor(Y / 1000000));
//   a kind numbers its zones shifted from Gauss's by its ZoneNumbering (UTM: 30 at
//   width 6, 60 at width 3; projection/kinds/UtmKind.h), kept in the compiled side; the
//   central meridian 6g - 3 or 3g degrees; another width has no central meridian (0),
//   and the prefix, when asked for, is the side's own zone of 0 or more;
// - the longitude difference from the meridian brought into [-180, 180) degrees before
//   the series, the longitude leaving an inverse into (-180, 180];
// - scale factor k on the central meridian (1 for Gauss, the side's for UTM);
// - flag bit 2: X = x + 10000000 (southern false northing), before the north rule;
// - north rule 1: X = 10000000 - X; any other rule keeps X;
// - east rule 0: Y = y + 500000 (with the prefix: (z x 1000000 + 500000) + y); rule 1:
//   Y = 500000 - y (with the prefix: z x 1000000 + (500000 - y)); any other rule: Y = y.
// A custom central meridian (flag bit 0) replaces the zone and never carries a prefix.
//
// Zone numbers come from whole doubles by ZoneNumber: NaN gives 0 and values beyond the
// 32-bit range the nearest end, so that a bad value names a defined zone.
#pragma once

#include "geodesy/detail/Lanes.h"
#include "geodesy/detail/LongitudeKernel.h"
#include "projection/detail/CompiledSide.h"

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/ProjectionParameter.h>

#include <cmath>
#include <cstdint>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

namespace planerule {
using Side = CProjectionParameter;
constexpr double kRho = geoconv::kRho;
constexpr double kPi = geoconv::kPi;
}  // namespace planerule

// A zone number from a whole double (the floor or ceiling of an automatic zone).
GEOCONV_LANE_INLINE std::int64_t ZoneNumber(double whole)
{
    constexpr double lo = -2147483648.0;
    constexpr double hi = 2147483647.0;
    if (!(whole == whole)) return 0;
    if (whole <= lo) return -2147483647 - 1;
    if (whole >= hi) return 2147483647;
    return static_cast<std::int64_t>(whole);
}

// The zone an automatic input zone reads from the east value Y (metres).
GEOCONV_LANE_INLINE std::int64_t ZoneOfPrefix(double east)
{
    return ZoneNumber(std::floor(east / planerule::Side::kZonePrefixFactor));
}

// The central meridian in degrees of zone z of width 6 or 3 in the zone numbers shifted
// by shift6 and shift3 from the Gauss numbers (detail::ZoneNumbering); false (degrees
// untouched) for another width.
GEOCONV_LANE_INLINE bool ZoneMeridianDegrees(std::int32_t shift6, std::int32_t shift3, std::int32_t width,
                                             std::int64_t z, double& degrees)
{
    using Side = planerule::Side;
    if (width == Side::zoneWidth6) {
        const std::int64_t g = shift6 != 0 ? (z > shift6 ? z - shift6 : z + shift6) : z;
        degrees = static_cast<double>(6 * g - 3);
        return true;
    }
    if (width == Side::zoneWidth3) {
        const std::int64_t g = shift3 != 0 ? (z > shift3 ? z - shift3 : z + shift3) : z;
        degrees = static_cast<double>(3 * g);
        return true;
    }
    return false;
}

// The same for the zone numbers of a compiled side, 0 for a width without zones.
GEOCONV_LANE_INLINE double ZoneMeridianOrZero(const detail::CompiledSide& side, std::int64_t z)
{
    double degrees = 0;
    ZoneMeridianDegrees(side.zoneShift6, side.zoneShift3, side.width, z, degrees);
    return degrees;
}

// The output side's zone of longitude L (radians): its number z and central meridian L0
// (degrees).
GEOCONV_LANE_INLINE void OutputZone(const detail::CompiledSide& side, double L, std::int64_t& z, double& L0)
{
    using Side = planerule::Side;
    constexpr double kRho = planerule::kRho;
    z = 0;
    L0 = 0;
    const std::int64_t shift6 = side.zoneShift6;
    const std::int64_t shift3 = side.zoneShift3;
    if (side.width == Side::zoneWidth6) {
        const std::int64_t g = side.zone >= 0 ? side.zone : 1 - ZoneNumber(std::ceil((L * -kRho) / 6.0));
        if (shift6 != 0 && side.zone > 0) {
            z = side.zone;
            L0 = ZoneMeridianOrZero(side, z);
        } else if (shift6 != 0) {
            L0 = static_cast<double>(6 * g - 3);
            z = g + shift6 > Side::kZones6 ? g - shift6 : g + shift6;
        } else {
            z = g;
            L0 = static_cast<double>(6 * g - 3);
        }
    } else if (side.width == Side::zoneWidth3) {
        const std::int64_t g = side.zone >= 0 ? side.zone : ZoneNumber(std::floor(((L * kRho) + 1.5) / 3.0));
        if (shift3 != 0 && side.zone > 0) {
            z = side.zone;
            L0 = ZoneMeridianOrZero(side, z);
        } else if (shift3 != 0) {
            L0 = static_cast<double>(3 * g);
            z = g + shift3 > Side::kZones3 ? g - shift3 : g + shift3;
        } else {
            z = g;
            L0 = static_cast<double>(3 * g);
        }
    } else if (side.zone >= 0) {
        z = side.zone;
    }
}

// The zone of each lane of a plane side: its prefix terms z x 1000000 + 500000
// (prefixed) and z x 1000000 (factor), and its central meridian in radians, lane by
// lane in memory (loaded where a rule takes them, which keeps them out of the registers
// that the kernel between needs).
template <class P>
struct ZoneLanes {
    double prefixed[LaneTraits<P>::kCount];
    double factor[LaneTraits<P>::kCount];
    double meridian[LaneTraits<P>::kCount];
};

// The zones of a plane input side from its east values (metres).
template <class P>
GEOCONV_LANE_INLINE void InputZones(const detail::CompiledSide& side, const P& east, ZoneLanes<P>& zones)
{
    using Side = planerule::Side;
    constexpr int n = LaneTraits<P>::kCount;
    double eastLanes[n];
    LaneTraits<P>::Store(eastLanes, east);
    const int lanes = side.zone >= 0 ? 1 : n;  // the side's zone: one for all
    for (int i = 0; i < lanes; ++i) {
        const std::int64_t z = side.zone >= 0 ? side.zone : ZoneOfPrefix(eastLanes[i]);
        zones.prefixed[i] = static_cast<double>(z) * Side::kZonePrefixFactor + Side::kFalseEasting;
        zones.factor[i] = static_cast<double>(z) * Side::kZonePrefixFactor;
        zones.meridian[i] = ZoneMeridianOrZero(side, z) / planerule::kRho;
    }
    for (int i = lanes; i < n; ++i) {
        zones.prefixed[i] = zones.prefixed[0];
        zones.factor[i] = zones.factor[0];
        zones.meridian[i] = zones.meridian[0];
    }
}

// The zones of a plane output side from its longitudes (radians).
template <class P>
GEOCONV_LANE_INLINE void OutputZones(const detail::CompiledSide& side, const P& east, ZoneLanes<P>& zones)
{
    using Side = planerule::Side;
    constexpr int n = LaneTraits<P>::kCount;
    double eastLanes[n];
    LaneTraits<P>::Store(eastLanes, east);
    // Only an automatic zone of width 6 or 3 depends on the longitude.
    const bool perLane = side.zone < 0 && (side.width == Side::zoneWidth6 || side.width == Side::zoneWidth3);
    const int lanes = perLane ? n : 1;
    for (int i = 0; i < lanes; ++i) {
        std::int64_t z = 0;
        double L0 = 0;
        OutputZone(side, eastLanes[i], z, L0);
        zones.meridian[i] = L0 / planerule::kRho;
        zones.prefixed[i] = static_cast<double>(z) * Side::kZonePrefixFactor + Side::kFalseEasting;
        zones.factor[i] = static_cast<double>(z) * Side::kZonePrefixFactor;
    }
    for (int i = lanes; i < n; ++i) {
        zones.meridian[i] = zones.meridian[0];
        zones.prefixed[i] = zones.prefixed[0];
        zones.factor[i] = zones.factor[0];
    }
}

// North rule 1: X = 10000000 - x (and back, the same formula).
template <class P>
GEOCONV_LANE_INLINE P NorthRule(std::int32_t rule, const P& v)
{
    return rule == planerule::Side::northMirror ? planerule::Side::kNorthMirror - v : v;
}

// Plane X, Y of a Gauss or UTM input side to the kernel's x, y (scale removed), and the
// central meridian (radians) to add to the inverse's longitude.
template <class P>
GEOCONV_LANE_INLINE void GaussPlaneToKernel(const detail::CompiledSide& side, P& north, P& east, P& centralMeridian)
{
    using Side = planerule::Side;
    P x = NorthRule(side.northRule, north);
    if (side.south) x = x - Side::kSouthFalseNorthing;
    P y;
    if (side.custom) {
        if (side.eastRule == Side::eastFalseEasting)
            y = east - Side::kFalseEasting;
        else if (side.eastRule == Side::eastMirror)
            y = Side::kFalseEasting - east;
        else
            y = east;
        centralMeridian = LaneTraits<P>::Splat(side.meridian);
    } else {
        ZoneLanes<P> zones;
        InputZones(side, east, zones);
        if (side.eastRule == Side::eastFalseEasting)
            y = side.withZone ? east - LaneTraits<P>::Load(zones.prefixed) : east - Side::kFalseEasting;
        else if (side.eastRule == Side::eastMirror)
            y = side.withZone ? LaneTraits<P>::Load(zones.factor) + (Side::kFalseEasting - east)
                              : Side::kFalseEasting - east;
        else
            y = east;
        centralMeridian = LaneTraits<P>::Load(zones.meridian);
    }
    if (side.divideByK) {
        x /= side.k;
        y /= side.k;
    }
    north = x;
    east = y;
}

// B, L (radians) of a Gauss or UTM output side to the kernel's B and longitude
// difference l; zones keeps the prefix terms for GaussKernelToPlane.
template <class P>
GEOCONV_LANE_INLINE void GaussGeodeticToKernel(const detail::CompiledSide& side, const P& east, P& l,
                                               ZoneLanes<P>& zones)
{
    if (side.custom) {  // no zone, no prefix
        for (int i = 0; i < LaneTraits<P>::kCount; ++i) zones.prefixed[i] = zones.factor[i] = zones.meridian[i] = 0;
        l = ReduceLongitudeDifference(east - side.meridian, planerule::kPi);
        return;
    }
    OutputZones(side, east, zones);
    l = ReduceLongitudeDifference(east - LaneTraits<P>::Load(zones.meridian), planerule::kPi);
}

// The kernel's x, y to plane X, Y of a Gauss or UTM output side.
template <class P>
GEOCONV_LANE_INLINE void GaussKernelToPlane(const detail::CompiledSide& side, const ZoneLanes<P>& zones, P& north,
                                            P& east)
{
    using Side = planerule::Side;
    P x = north * side.k;
    P y = east * side.k;
    north = NorthRule(side.northRule, side.south ? x + Side::kSouthFalseNorthing : x);
    if (side.eastRule == Side::eastFalseEasting)
        east = side.withZone ? LaneTraits<P>::Load(zones.prefixed) + y : y + Side::kFalseEasting;
    else if (side.eastRule == Side::eastMirror)
        east = side.withZone ? LaneTraits<P>::Load(zones.factor) + (Side::kFalseEasting - y) : Side::kFalseEasting - y;
    else
        east = y;
}

// The whole plane input stage of a Gauss or UTM side about the kernel's inverse
// inverse(x, y), which leaves B and the longitude difference in x and y.
template <class P, class Inverse>
GEOCONV_LANE_INLINE void GaussPlaneToGeodetic(const detail::CompiledSide& side, P& north, P& east, Inverse&& inverse)
{
    // On copies: the kernel's values stay in registers, whatever north and east alias.
    P x = north;
    P y = east;
    P centralMeridian;
    GaussPlaneToKernel(side, x, y, centralMeridian);
    inverse(x, y);
    north = x;
    east = ReduceLongitude(y + centralMeridian, planerule::kPi);
}

// The whole plane output stage of a Gauss or UTM side about the kernel's forward
// forward(B, l), which leaves x and y in B and l.
template <class P, class Forward>
GEOCONV_LANE_INLINE void GaussGeodeticToPlane(const detail::CompiledSide& side, P& north, P& east, Forward&& forward)
{
    ZoneLanes<P> zones;
    P B = north;  // on copies, as above
    P l;
    GaussGeodeticToKernel(side, east, l, zones);
    forward(B, l);
    GaussKernelToPlane(side, zones, B, l);
    north = B;
    east = l;
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE
