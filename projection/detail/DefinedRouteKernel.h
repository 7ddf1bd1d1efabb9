// SPDX-License-Identifier: MIT
// Internal to the projection engine: the defined route over a lane type, from the
// caller's values of the input side to those of the output side when both sides are of
// defined kinds (projection/kinds/DefinedKinds.h). The point pipeline takes it at width
// 1, the batch at the width of its instruction set, so the two agree bit for bit.
//
// Method, for each tuple (first, second, height):
//   1. the input side's unit code (or a geographic side's units key: grads, radians)
//      and order (its axis,unit token) give north and east,
//      times the definition's linear unit and with its directions (a westing or
//      southing negated);
//   2. its kind's inverse gives latitude phi and the longitude difference from its
//      central meridian; lambda = difference + lambda0 + prime meridian, reduced into
//      (-pi, pi] (a geographic side on Greenwich passes its longitude as it is);
//   3. where both sides carry a shift to WGS 84 (or are WGS 84's by a null grid: their
//      geocentric step then takes WGS 84's shape and no shift) and their datums differ:
//      geocentric X, Y, Z on the input ellipsoid with the ellipsoidal height (which then passes on
//      unchanged, as PROJ carries the height of a two-dimensional system), the input
//      side's shift to WGS 84 (translation, or the seven-parameter transformation with its
//      rotation matrix linearised, HelmertKernel.h's Helmert7, as EPSG and PROJ apply it),
//      the output side's shift undone (the translation subtracted, the rotation
//      transposed and the scale divided out), and the geodetic coordinates on the output
//      ellipsoid by the fixed-point iteration of the latitude
//        phi' = atan2(Z, p (1 - e2 N / (N + h))),  h = p / cos phi - N (or, nearer the
//        poles, Z / sin phi - N (1 - e2)),  from phi = atan2(Z, p (1 - e2)),
//      until the step falls below kGeocentricLatitudeTolerance;
//   4. the output kind's forward from phi and lambda - prime meridian - lambda0 reduced
//      into [-pi, pi), then the output side's directions, linear unit, order and unit.
// Sines, cosines and the other functions are the C library's, lane by lane, except
// inside the kinds' own kernels.
//
// Accuracy: that of the kinds' kernels; the geocentric round trip within 1e-9 m of
// the closed form on the ellipsoid. Domain: any double; a lane a kind's kernel marks
// bad is handed back for width 1. Assumptions: binary64, round to nearest, no fusing
// or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/HelmertKernel.h"
#include "geodesy/detail/Lanes.h"
#include "geodesy/detail/LongitudeKernel.h"
#include "geodesy/detail/SinCosKernel.h"
#include "projection/detail/DefinedSide.h"
#include "projection/detail/UnitKernel.h"
#include "projection/kinds/DefinedKinds.h"

#include <cmath>

namespace geoconv::GEOCONV_LANE_NAMESPACE {

namespace defined {
constexpr double kPi = 3.141592653589793;
constexpr double kGeocentricLatitudeTolerance = 1e-14;  // radians
constexpr int kMaxGeocentricLatitudeSteps = 16;
}  // namespace defined

// Step 1: the caller's values to north and east (metres, or radians for LongLat).
template <class P>
GEOCONV_LANE_INLINE void DefinedDecode(const detail::DefinedSide& s, const P& first, const P& second, P& north, P& east)
{
    const P v0 = s.radiansPerUnit != 0 ? first * s.radiansPerUnit : DecodeUnit(s.unit, first);
    const P v1 = s.radiansPerUnit != 0 ? second * s.radiansPerUnit : DecodeUnit(s.unit, second);
    north = s.eastFirst ? v1 : v0;
    east = s.eastFirst ? v0 : v1;
    if (s.plane && s.metresPerUnit != 1) {
        north = north * s.metresPerUnit;
        east = east * s.metresPerUnit;
    }
    if (s.negateNorth) north = -north;
    if (s.negateEast) east = -east;
}

// Step 4's end: north and east to the caller's values.
template <class P>
GEOCONV_LANE_INLINE void DefinedEncode(const detail::DefinedSide& s, P north, P east, P& first, P& second)
{
    if (s.negateNorth) north = -north;
    if (s.negateEast) east = -east;
    if (s.plane && s.metresPerUnit != 1) {
        north = north / s.metresPerUnit;
        east = east / s.metresPerUnit;
    }
    const P a = s.eastFirst ? east : north;
    const P b = s.eastFirst ? north : east;
    const P v0 = s.radiansPerUnit != 0 ? a / s.radiansPerUnit : EncodeUnit(s.unit, a);
    const P v1 = s.radiansPerUnit != 0 ? b / s.radiansPerUnit : EncodeUnit(s.unit, b);
    first = v0;
    second = v1;
}

// Step 2: north and east to phi and lambda (radians, lambda from Greenwich).
template <class P>
GEOCONV_LANE_INLINE void DefinedToGeodetic(const detail::DefinedSide& s, const SinCosTables& table, P& north, P& east,
                                           MaskOf<P>& bad)
{
    kinds::VisitDefinedKind(s.type, [&](auto kind) GEOCONV_LANE_LAMBDA_INLINE {
        decltype(kind)::Inverse(s, table, north, east, bad);
    });
    if (s.plane || s.primeMeridian != 0)
        east = ReduceLongitude((east + s.centralMeridian) + s.primeMeridian, defined::kPi);
}

// Step 4: phi and lambda (from Greenwich) to north and east.
template <class P>
GEOCONV_LANE_INLINE void GeodeticToDefined(const detail::DefinedSide& s, const SinCosTables& table, P& north, P& east,
                                           MaskOf<P>& bad)
{
    if (s.plane || s.primeMeridian != 0)
        east = ReduceLongitudeDifference((east - s.primeMeridian) - s.centralMeridian, defined::kPi);
    kinds::VisitDefinedKind(s.type, [&](auto kind) GEOCONV_LANE_LAMBDA_INLINE {
        decltype(kind)::Forward(s, table, north, east, bad);
    });
}

// The output side's shift to WGS 84 undone: X = R^T (X' - T) / m.
template <class P>
GEOCONV_LANE_INLINE void UndoShift(const detail::DefinedSide& s, P& X, P& Y, P& Z)
{
    const HelmertConstants& h = s.toWgs84;
    const P x = X - h.dX;
    const P y = Y - h.dY;
    const P z = Z - h.dZ;
    if (s.shiftParameters == 3) {
        X = x;
        Y = y;
        Z = z;
        return;
    }
    X = (x - h.eZ * y + h.eY * z) / h.m;
    Y = (h.eZ * x + y - h.eX * z) / h.m;
    Z = (-h.eY * x + h.eX * y + z) / h.m;
}

// Step 3: phi, lambda, h on the input datum to the output datum through WGS 84.
template <class P>
GEOCONV_LANE_INLINE void DefinedShift(const detail::DefinedRoute& r, P& phi, P& lambda, P& h)
{
    using M = MaskOf<P>;
    const EllipsoidConstants& ei = r.in.geocentric;
    const P sinPhi = EachLane(phi, [](double v) { return sin(v); });
    const P cosPhi = EachLane(phi, [](double v) { return cos(v); });
    const P sinLambda = EachLane(lambda, [](double v) { return sin(v); });
    const P cosLambda = EachLane(lambda, [](double v) { return cos(v); });
    const P Ni = ei.a / Sqrt(1 - ei.e2 * (sinPhi * sinPhi));
    P X = (Ni + h) * cosPhi * cosLambda;
    P Y = (Ni + h) * cosPhi * sinLambda;
    P Z = ((1 - ei.e2) * Ni + h) * sinPhi;
    if (r.in.shiftParameters == 3)
        Shift3(r.in.toWgs84, X, Y, Z);
    else if (r.in.shiftParameters == 7)
        Helmert7(r.in.toWgs84, X, Y, Z);
    if (r.out.shiftParameters != 0) UndoShift(r.out, X, Y, Z);

    const EllipsoidConstants& eo = r.out.geocentric;
    const P p = Sqrt(X * X + Y * Y);
    const P q = p * (1 - eo.e2);
    P B = EachLane(Z, q, [](double z, double v) { return atan2(z, v); });
    P H = Splat<P>(0.0);
    const M nearPole = Greater(Abs(Z), p);
    M active = LaneTraits<P>::All();
    for (int step = 0; step < defined::kMaxGeocentricLatitudeSteps; ++step) {
        const P s = EachLane(B, [](double v) { return sin(v); });
        const P c = EachLane(B, [](double v) { return cos(v); });
        const P N = eo.a / Sqrt(1 - eo.e2 * (s * s));
        const P height = Select(nearPole, Z / s - N * (1 - eo.e2), p / c - N);
        const P next = EachLane(Z, p * (1 - eo.e2 * N / (N + height)), [](double z, double v) { return atan2(z, v); });
        const P d = next - B;
        H = Select(active, height, H);
        B = Select(active, next, B);
        active = AndNot(AndNot(GreaterEqual(Abs(d), defined::kGeocentricLatitudeTolerance), active), active);
        if (!Any(active)) break;
    }
    {
        const P s = EachLane(B, [](double v) { return sin(v); });
        const P c = EachLane(B, [](double v) { return cos(v); });
        const P N = eo.a / Sqrt(1 - eo.e2 * (s * s));
        H = Select(nearPole, Z / s - N * (1 - eo.e2), p / c - N);
    }
    phi = B;
    lambda = EachLane(Y, X, [](double y, double x) { return atan2(y, x); });
    h = H;
}

// The whole route on (first, second, height) in place.
template <class P>
GEOCONV_LANE_INLINE void DefinedRouteConvert(const detail::DefinedRoute& r, P& first, P& second, P& height,
                                             MaskOf<P>& bad)
{
    const SinCosTables table{r.sine, r.cosine};
    P north, east;
    DefinedDecode(r.in, first, second, north, east);
    DefinedToGeodetic(r.in, table, north, east, bad);
    if (r.shift) {
        // The height takes part in the shift and passes on unchanged, as a height of a
        // two-dimensional system does in PROJ (its value on the other datum differs by
        // at most the shift's size).
        P h = r.in.ellipsoidalHeights ? height : Splat<P>(0.0);
        DefinedShift(r, north, east, h);
    }
    GeodeticToDefined(r.out, table, north, east, bad);
    DefinedEncode(r.out, north, east, first, second);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE
