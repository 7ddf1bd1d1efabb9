// Internal to the projection engine: the lane kernels of the batch conversion, written
// once for every instruction set. Included by one translation unit per instruction set,
// each compiled for it, which names its set with GEOCONV_LANE_TARGET first; everything
// here lies in that set's namespace (geodesy/detail/Lanes.h), so no copy compiled for a
// wider set can stand in for another's. Nothing here may call an inline function of
// another header outside that namespace (such a function would be emitted by each unit
// in its own set).
//
// The formulas of the geodesy layer are its own kernels over a lane type (the sines and
// cosines, the meridian arc and footpoint, the Gauss-Krueger series: geodesy/detail/
// *Kernel.h), which the point pipeline instantiates at width 1; what is left here are
// the stages of the projection layer around them.
//
// Method: each lane follows one tuple through the point pipeline's formulas, with the
// same IEEE operations (add, subtract, multiply, divide, square root, negation, absolute
// value, comparison) on the same operands in the same order, and the same library calls
// (atan, atan2, remainder, the packed DMS conversions) lane by lane; no operation is fused or
// reassociated (the units are built with -ffp-contract=off, the expressions keep the
// point pipeline's text). Branches of the point pipeline become per-lane selections:
// every lane computes each candidate and keeps the one its own tuple's branch takes.
// Iterations run while any lane is active; a lane that leaves the domain followed here
// is marked and converted afterwards by the point pipeline itself.
// Accuracy: that of the point pipeline, bit for bit. Domain: any double; lanes outside
// the followed paths go per tuple.
#pragma once

#include "geodesy/detail/GaussKrugerKernel.h"
#include "geodesy/detail/Lanes.h"
#include "projection/detail/BatchPlan.h"

#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/textutil/AngleFormat.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace geoconv::GEOCONV_LANE_NAMESPACE {
namespace {

using geoconv::batch::Arrays;
using geoconv::batch::EllipsoidPlan;
using geoconv::batch::GaussSidePlan;
using geoconv::batch::PerTupleFunction;
using geoconv::batch::Plan;
using geoconv::batch::Stage;

// The point pipeline's constants, from their homes (values only: nothing of those
// headers is called here).
using Side = CProjectionParameter;
constexpr double kRho = geoconv::kRho;
constexpr double kPi = geoconv::kPi;
constexpr std::int32_t kUnitPackedDMS = Side::unitPackedDMS;
constexpr std::int32_t kUnitDegrees = Side::unitDegrees;
constexpr std::int32_t kUnitKilometres = Side::unitKilometres;
constexpr double kMetresPerKilometre = 1000.0;
constexpr double kFalseEasting = Side::kFalseEasting;
constexpr double kZonePrefixFactor = Side::kZonePrefixFactor;
constexpr double kNorthMirror = Side::kNorthMirror;
constexpr std::int32_t kNorthRuleMirror = Side::northMirror;
constexpr std::int32_t kEastRuleFalseEasting = Side::eastFalseEasting;
constexpr std::int32_t kEastRuleMirror = Side::eastMirror;
constexpr std::int32_t kUTM = Side::typeUTM;
constexpr std::int32_t kWidth6 = Side::zoneWidth6;
constexpr std::int32_t kWidth3 = Side::zoneWidth3;
constexpr std::int64_t kUtmZoneShift6 = Side::kUtmZoneShift6;
constexpr std::int64_t kUtmZones6 = Side::kZones6;
constexpr std::int64_t kUtmZoneShift3 = Side::kUtmZoneShift3;
constexpr std::int64_t kUtmZones3 = Side::kZones3;
constexpr std::int32_t kShift3 = CConversionParameter::typeShift3;
constexpr std::int32_t kSimilarity7 = CConversionParameter::typeSimilarity7;

// Geocentric latitude.
constexpr double kLargestSquare = 1e300;
constexpr double kSmallestScaledDistance = 1e-300;
constexpr double kGeocentricIterationE2Limit = 0.36;     // shapes beyond: bisection, per tuple
constexpr double kSouthFalseNorthing = Side::kSouthFalseNorthing;

// Corrections a lane may take in an iteration here before it goes per tuple (the point
// pipeline's caps are far higher; within this count no cycle can have been skipped,
// since a cycle never ends below the tolerance).
constexpr int kLaneCorrections = 64;

// ---- Lanes -------------------------------------------------------------------------

// The block's lanes: the pack of the unit's instruction set (geodesy/detail/Lanes.h).
using P = Pack;
using M = PackMask;
constexpr int kLanes = kPackLanes;   // tuples per block

GEOCONV_LANE_INLINE P Broadcast(double d) { return Splat<P>(d); }
GEOCONV_LANE_INLINE P LoadLanes(const double* p) { return LaneTraits<P>::Load(p); }
GEOCONV_LANE_INLINE void StoreLanes(double* p, const P& a) { LaneTraits<P>::Store(p, a); }
GEOCONV_LANE_INLINE M NoLanes() { return LaneTraits<P>::None(); }
GEOCONV_LANE_INLINE M AllLanes() { return LaneTraits<P>::All(); }

// ---- Kernels of the geodesy layer ----------------------------------------------------

// The point pipeline's sine table, as the kernels take it.
GEOCONV_LANE_INLINE SinCosTables TablesOf(const Plan& plan) { return SinCosTables{plan.sine, plan.cosine}; }

// ---- Ellipsoid ---------------------------------------------------------------------

// (B, L, H) to X, Y, Z.
GEOCONV_LANE_INLINE void ToXYZ(const Plan& plan, const EllipsoidPlan& e, P& B, P& L, P& H, M& bad)
{
    P sB, cB, sL, cL;
    SinCos(TablesOf(plan), B, sB, cB, bad);
    SinCos(TablesOf(plan), L, sL, cL, bad);
    const P N = e.a / Sqrt(1 - e.e2 * sB * sB);
    const P X = (N + H) * cB * cL;
    const P Y = (N + H) * cB * sL;
    const P Z = ((1 - e.e2) * N + H) * sB;
    B = X;
    L = Y;
    H = Z;
}

// Latitude of (X, Y, Z): the cotangent iteration above the 45-degree cone, the tangent
// one below it, each lane in its own; atan2 and atan lane by lane. Lanes whose iteration
// takes more than kLaneCorrections corrections, or that meet a special case of the
// tangent iteration (p too small for 1/p, a w beyond the doubles), are marked.
GEOCONV_LANE_INLINE P GetB(const EllipsoidPlan& e, const P& X, const P& Y, const P& Z, M& bad)
{
    const double a = e.a;
    const double e2 = e.e2;
    const P p = Sqrt(X * X + Y * Y);
    if (!(e2 >= 0 && e2 < kGeocentricIterationE2Limit && a > 0)) {   // a flat or hostile shape
        bad = AllLanes();
        return p;
    }
    const M above = Greater(Z, p);
    double result[kLanes] = {};

    if (Any(above)) {
        P c = (p / Z) * (1 - e2);
        P last = c;
        M active = AndNot(bad, above);
        for (int n = 0; Any(active) && n < kLaneCorrections; ++n) {
            const P next = p / Z - a * e2 * c / (Z * Sqrt(c * c + 1 - e2));
            const P d = next - c;
            c = next;
            const M ends = AndNot(GreaterEqual(Abs(d), e.tolerance), active);
            last = Select(ends, c, last);
            active = AndNot(ends, active);
        }
        bad = bad | active;
        double lanes[kLanes];
        StoreLanes(lanes, last);
        const unsigned bits = LaneBits(above);
        for (int i = 0; i < kLanes; ++i)
            if ((bits >> i) & 1u) result[i] = atan2(1, lanes[i]);
    }

    const M below = AndNot(above, AllLanes());
    if (Any(below)) {
        P t = (1 + e2) * Z / p;
        const M scaled = GreaterEqual(p, kSmallestScaledDistance);
        bad = bad | AndNot(scaled, below);
        const P inverseP = 1 / p;
        const double aE2 = a * e2;
        P last = t;
        M active = AndNot(bad, below);
        for (int n = 0; Any(active) && n < kLaneCorrections; ++n) {
            const P w = 1 + (1 - e2) * t * t;
            bad = bad | AndNot(LessEqual(w, kLargestSquare), active);
            active = AndNot(bad, active);
            const P sum = (aE2 * t * (1 / w)) * Sqrt(w) + Z;
            const P next = sum * inverseP;
            const P d = next - t;
            t = next;
            const M ends = AndNot(GreaterEqual(Abs(d), e.tolerance), active);
            last = Select(ends, t, last);
            active = AndNot(ends, active);
        }
        bad = bad | active;
        double lanes[kLanes];
        StoreLanes(lanes, last);
        const unsigned bits = LaneBits(below);
        for (int i = 0; i < kLanes; ++i)
            if ((bits >> i) & 1u) result[i] = atan(lanes[i]);
    }
    return LoadLanes(result);
}

// ---- Zones (the point pipeline's rules, lane by lane) ------------------------------

std::int64_t ZoneNumber(double whole)
{
    constexpr double lo = -2147483648.0;
    constexpr double hi = 2147483647.0;
    if (!(whole == whole))
        return 0;
    if (whole <= lo)
        return -2147483647 - 1;
    if (whole >= hi)
        return 2147483647;
    return static_cast<std::int64_t>(whole);
}

// The zone rule of CProjectionParameter::ZoneCentralMeridian, written out here because
// nothing inline of another header may be called (0 for a width without zones).
double ZoneCentralMeridian(std::int32_t type, std::int32_t width, std::int64_t z)
{
    if (width == kWidth6) {
        const std::int64_t g = type == kUTM ? (z > kUtmZoneShift6 ? z - kUtmZoneShift6 : z + kUtmZoneShift6) : z;
        return static_cast<double>(6 * g - 3);
    }
    if (width == kWidth3) {
        const std::int64_t g = type == kUTM ? (z > kUtmZoneShift3 ? z - kUtmZoneShift3 : z + kUtmZoneShift3) : z;
        return static_cast<double>(3 * g);
    }
    return 0;
}

double PrefixedEasting(std::int64_t z) { return static_cast<double>(z) * kZonePrefixFactor + kFalseEasting; }

// The output side's zone of longitude L (radians): its number z and central meridian
// L0 (degrees); withZone false when no number forms.
void OutputZone(const GaussSidePlan& side, double L, std::int64_t& z, double& L0, bool& withZone)
{
    withZone = side.withZone;
    z = 0;
    L0 = 0;
    if (side.width == kWidth6) {
        const std::int64_t g = side.zone >= 0 ? side.zone : 1 - ZoneNumber(std::ceil((L * -kRho) / 6.0));
        if (side.type == kUTM && side.zone > 0) {
            z = side.zone;
            L0 = ZoneCentralMeridian(kUTM, kWidth6, z);
        } else if (side.type == kUTM) {
            L0 = static_cast<double>(6 * g - 3);
            z = g + kUtmZoneShift6 > kUtmZones6 ? g - kUtmZoneShift6 : g + kUtmZoneShift6;
        } else {
            z = g;
            L0 = static_cast<double>(6 * g - 3);
        }
    } else if (side.width == kWidth3) {
        const std::int64_t g = side.zone >= 0 ? side.zone : ZoneNumber(std::floor(((L * kRho) + 1.5) / 3.0));
        if (side.type == kUTM && side.zone > 0) {
            z = side.zone;
            L0 = ZoneCentralMeridian(kUTM, kWidth3, z);
        } else if (side.type == kUTM) {
            L0 = static_cast<double>(3 * g);
            z = g + kUtmZoneShift3 > kUtmZones3 ? g - kUtmZoneShift3 : g + kUtmZoneShift3;
        } else {
            z = g;
            L0 = static_cast<double>(3 * g);
        }
    } else if (side.zone >= 0) {
        z = side.zone;
    } else {
        withZone = false;
    }
}

// Longitudes within half a turn of a meridian, as the point pipeline brings them: a value
// inside its range unchanged, one outside by the IEEE remainder of a whole turn and at
// most one turn more; values that are not finite unchanged. The lanes outside go one by
// one (rare: longitudes written the other way round the globe).
double ReduceDifferenceLane(double l)
{
    if (l >= -kPi && l < kPi)
        return l;
    if (!__builtin_isfinite(l))
        return l;
    const double turn = 2 * kPi;
    double r = remainder(l, turn);
    if (r >= kPi)
        r -= turn;
    return r;
}

double ReduceLongitudeLane(double L)
{
    if (L > -kPi && L <= kPi)
        return L;
    if (!__builtin_isfinite(L))
        return L;
    const double turn = 2 * kPi;
    double r = remainder(L, turn);
    if (r <= -kPi)
        r += turn;
    return r;
}

// A longitude difference into [-pi, pi).
P ReduceLongitudeDifference(const P& l)
{
    const M inside = GreaterEqual(l, -kPi) & Less(l, kPi);
    if (LaneBits(inside) == LaneBits(AllLanes()))
        return l;
    double lanes[kLanes];
    StoreLanes(lanes, l);
    for (int i = 0; i < kLanes; ++i) lanes[i] = ReduceDifferenceLane(lanes[i]);
    return LoadLanes(lanes);
}

// A longitude from an inverse into (-pi, pi].
P ReduceLongitude(const P& L)
{
    const M inside = Greater(L, -kPi) & LessEqual(L, kPi);
    if (LaneBits(inside) == LaneBits(AllLanes()))
        return L;
    double lanes[kLanes];
    StoreLanes(lanes, L);
    for (int i = 0; i < kLanes; ++i) lanes[i] = ReduceLongitudeLane(lanes[i]);
    return LoadLanes(lanes);
}

GEOCONV_LANE_INLINE P NorthMirror(std::int32_t rule, const P& v) { return rule == kNorthRuleMirror ? kNorthMirror - v : v; }

// ---- Stages ------------------------------------------------------------------------

// Plane input to B and L on a Gauss-Krueger or UTM side.
void PlaneToGeodetic(const Plan& plan, P& north, P& east, M& bad)
{
    const GaussSidePlan& side = plan.in;
    P x = NorthMirror(plan.earchX, north);
    if (side.south)
        x = x - kSouthFalseNorthing;
    P y;
    P centralMeridian;
    if (side.custom) {
        if (plan.earchY == kEastRuleFalseEasting)
            y = east - kFalseEasting;
        else if (plan.earchY == kEastRuleMirror)
            y = kFalseEasting - east;
        else
            y = east;
        centralMeridian = Broadcast(side.customL0);
    } else {
        // The zone of each lane (the side's, or from the prefix), its prefix terms and
        // its central meridian.
        double eastLanes[kLanes], prefixed[kLanes], factor[kLanes], meridian[kLanes];
        StoreLanes(eastLanes, east);
        const int lanes = side.zone >= 0 ? 1 : kLanes;   // the side's zone: one for all
        for (int i = 0; i < lanes; ++i) {
            const std::int64_t z =
                side.zone >= 0 ? side.zone : ZoneNumber(std::floor(eastLanes[i] / kZonePrefixFactor));
            prefixed[i] = PrefixedEasting(z);
            factor[i] = static_cast<double>(z) * kZonePrefixFactor;
            meridian[i] = ZoneCentralMeridian(side.type, side.width, z) / kRho;
        }
        for (int i = lanes; i < kLanes; ++i) {
            prefixed[i] = prefixed[0];
            factor[i] = factor[0];
            meridian[i] = meridian[0];
        }
        if (plan.earchY == kEastRuleFalseEasting)
            y = side.withZone ? east - LoadLanes(prefixed) : east - kFalseEasting;
        else if (plan.earchY == kEastRuleMirror)
            y = side.withZone ? LoadLanes(factor) + (kFalseEasting - east) : kFalseEasting - east;
        else
            y = east;
        centralMeridian = LoadLanes(meridian);
    }
    if (side.divideByK) {
        x /= side.k;
        y /= side.k;
    }
    GaussInverse(plan.kernelIn, TablesOf(plan), x, y, bad);
    north = x;
    east = ReduceLongitude(y + centralMeridian);
}

// B and L to plane output on a Gauss-Krueger or UTM side.
void GeodeticToPlane(const Plan& plan, P& north, P& east, M& bad)
{
    const GaussSidePlan& side = plan.out;
    P x = north;
    P y;
    bool withZone = false;
    P prefixed, factor;
    if (side.custom) {
        y = ReduceLongitudeDifference(east - side.customL0);
    } else {
        double eastLanes[kLanes], meridian[kLanes], prefixedLanes[kLanes], factorLanes[kLanes];
        StoreLanes(eastLanes, east);
        // Only an automatic zone of width 6 or 3 depends on the longitude.
        const bool perLane = side.zone < 0 && (side.width == kWidth6 || side.width == kWidth3);
        const int lanes = perLane ? kLanes : 1;
        for (int i = 0; i < lanes; ++i) {
            std::int64_t z = 0;
            double L0 = 0;
            OutputZone(side, eastLanes[i], z, L0, withZone);
            meridian[i] = L0 / kRho;
            prefixedLanes[i] = PrefixedEasting(z);
            factorLanes[i] = static_cast<double>(z) * kZonePrefixFactor;
        }
        for (int i = lanes; i < kLanes; ++i) {
            meridian[i] = meridian[0];
            prefixedLanes[i] = prefixedLanes[0];
            factorLanes[i] = factorLanes[0];
        }
        y = ReduceLongitudeDifference(east - LoadLanes(meridian));
        prefixed = LoadLanes(prefixedLanes);
        factor = LoadLanes(factorLanes);
    }
    GaussForward(plan.kernelOut, TablesOf(plan), x, y, bad);
    x *= side.k;
    y *= side.k;
    north = NorthMirror(plan.earchX, side.south ? x + kSouthFalseNorthing : x);
    if (plan.earchY == kEastRuleFalseEasting)
        east = withZone ? prefixed + y : y + kFalseEasting;
    else if (plan.earchY == kEastRuleMirror)
        east = withZone ? factor + (kFalseEasting - y) : kFalseEasting - y;
    else
        east = y;
}

// The geocentric datum route: B, L (height 0) to X, Y, Z on the source, the shift or
// similarity, B and L on the target (or the transformed X and Y without one).
void Geocentric(const Plan& plan, P& north, P& east, M& bad)
{
    P w0 = north, w1 = east, w2 = Broadcast(0.0);
    ToXYZ(plan, plan.source, w0, w1, w2, bad);
    if (plan.conversionType == kShift3) {
        w0 = w0 + plan.dX;
        w1 = w1 + plan.dY;
        w2 = w2 + plan.dZ;
    } else if (plan.conversionType == kSimilarity7) {
        const P X = w0;
        const P Y = w1;
        const P Z = w2;
        const double eX = plan.eX;
        const double eY = plan.eY;
        const double eZ = plan.eZ;
        const double m = plan.m;
        w0 = m * X + plan.dX + eZ * Y - eY * Z;
        w1 = m * Y + plan.dY - eZ * X + eX * Z;
        w2 = m * Z + plan.dZ + eY * X - eX * Y;
    }
    if (plan.hasTarget) {
        const P B = GetB(plan.target, w0, w1, w2, bad);
        double y[kLanes], x[kLanes];
        StoreLanes(y, w1);
        StoreLanes(x, w0);
        for (int i = 0; i < kLanes; ++i) y[i] = atan2(y[i], x[i]);
        w1 = LoadLanes(y);
        w0 = B;
    }
    north = w0;
    east = w1;
}

// The caller's unit to radians or metres, lane by lane where a library call does it.
GEOCONV_LANE_INLINE void DecodeUnit(std::int32_t unit, double* v)
{
    switch (unit) {
    case kUnitPackedDMS:
        for (int i = 0; i < kLanes; ++i) v[i] = DMSToDegree(v[i]) / kRho;
        break;
    case kUnitDegrees: StoreLanes(v, LoadLanes(v) / kRho); break;
    case kUnitKilometres: StoreLanes(v, LoadLanes(v) * kMetresPerKilometre); break;
    default: break;
    }
}

GEOCONV_LANE_INLINE void EncodeUnit(std::int32_t unit, double* v)
{
    switch (unit) {
    case kUnitPackedDMS:
        for (int i = 0; i < kLanes; ++i) v[i] = DegreeToDMS(v[i] * kRho);
        break;
    case kUnitDegrees: StoreLanes(v, LoadLanes(v) * kRho); break;
    case kUnitKilometres: StoreLanes(v, LoadLanes(v) / kMetresPerKilometre); break;
    default: break;
    }
}

// One block: first and second values in place; returns the lanes to convert per tuple.
unsigned ConvertBlock(const Plan& plan, double* first, double* second)
{
    DecodeUnit(plan.unitIn, first);
    DecodeUnit(plan.unitIn, second);
    double* northIn = plan.eastFirstIn ? second : first;
    double* eastIn = plan.eastFirstIn ? first : second;
    M bad = NoLanes();
    if (plan.middle) {
        P north = LoadLanes(northIn);
        P east = LoadLanes(eastIn);
        if (plan.planeToGeodetic == Stage::Gauss)
            PlaneToGeodetic(plan, north, east, bad);
        if (plan.geocentric)
            Geocentric(plan, north, east, bad);
        if (plan.geodeticToPlane == Stage::Gauss)
            GeodeticToPlane(plan, north, east, bad);
        StoreLanes(northIn, north);
        StoreLanes(eastIn, east);
    }
    // The values are now north and east in the first and second place, or swapped.
    double* northOut = northIn;
    double* eastOut = eastIn;
    EncodeUnit(plan.unitOut, northOut);
    EncodeUnit(plan.unitOut, eastOut);
    // The output order: east first or north first.
    if (plan.eastFirstOut != plan.eastFirstIn) {
        double t[kLanes];
        std::memcpy(t, first, sizeof t);
        std::memcpy(first, second, sizeof t);
        std::memcpy(second, t, sizeof t);
    }
    return LaneBits(bad);
}

// Element i of a strided array (any alignment).
double Get(double* base, std::ptrdiff_t stride, std::size_t i)
{
    double v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(base) + static_cast<std::ptrdiff_t>(i) * stride, sizeof v);
    return v;
}

void Put(double* base, std::ptrdiff_t stride, std::size_t i, double v)
{
    std::memcpy(reinterpret_cast<char*>(base) + static_cast<std::ptrdiff_t>(i) * stride, &v, sizeof v);
}

void ConvertSlice(const Plan& plan, const Arrays& a, std::size_t begin, std::size_t end, PerTupleFunction perTuple,
                  void* context)
{
    double first[kLanes], second[kLanes];
    for (std::size_t i = begin; i < end; i += kLanes) {
        const std::size_t n = end - i < static_cast<std::size_t>(kLanes) ? end - i : kLanes;
        for (std::size_t j = 0; j < static_cast<std::size_t>(kLanes); ++j) {
            const std::size_t k = i + (j < n ? j : 0);   // a short block repeats its first tuple
            first[j] = Get(a.x, a.strideX, k);
            second[j] = Get(a.y, a.strideY, k);
        }
        const unsigned bad = ConvertBlock(plan, first, second);
        for (std::size_t j = 0; j < n; ++j) {
            if ((bad >> j) & 1u) {
                double p[3] = {Get(a.x, a.strideX, i + j), Get(a.y, a.strideY, i + j),
                               a.z != nullptr ? Get(a.z, a.strideZ, i + j) : 0.0};
                perTuple(context, p, a.z != nullptr ? 3 : 2);
                Put(a.x, a.strideX, i + j, p[0]);
                Put(a.y, a.strideY, i + j, p[1]);
                if (a.z != nullptr)
                    Put(a.z, a.strideZ, i + j, p[2]);
            } else {
                Put(a.x, a.strideX, i + j, first[j]);
                Put(a.y, a.strideY, i + j, second[j]);
            }
        }
    }
}

}  // namespace
}  // namespace geoconv::GEOCONV_LANE_NAMESPACE
