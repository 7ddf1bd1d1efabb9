// SPDX-License-Identifier: MIT
// Internal to the projection engine: a side of a defined kind (a projection method of
// the EPSG dataset, or geographic coordinates on an ellipsoid of its own) as the defined
// route takes it: the method's constants, its ellipsoid, prime meridian, linear unit and
// axes, and its datum shift to WGS 84. Built from the side's definition by
// CProjection::Initial (projection/ProjectionDefined.cpp), read by the point route and
// the batch lanes alike (projection/detail/DefinedRouteKernel.h).
//
// Plain data: built and copied freely, read by translation units compiled for wider
// instruction sets as well (nothing here is called).
#pragma once

#include "geodesy/detail/KernelConstants.h"

#include <cstddef>
#include <cstdint>

namespace geoconv::detail {

// Room for the largest method's constants, in doubles.
constexpr std::size_t kMethodConstantWords = 96;

struct DefinedSide {
    std::int32_t type;  // CProjectionParameter type code, 0 when not built
    bool usable;        // built without refusal
    // A side of the other kinds beside a defined one: geographic on its ellipsoid
    // (type LongLat here), and with a plane unit its own stages (the conversion's
    // kernels, zones and rules) at width 1.
    bool legacy;
    bool legacyPlane;

    // The caller's values: the side's unit code and order (its axis,unit token), then
    // the definition's axes: the linear unit and the directions of the two values.
    std::int32_t unit;     // CProjectionParameter unit code
    bool eastFirst;        // the east (or west) value first
    bool plane;            // projected coordinates (every kind but LongLat)
    double metresPerUnit;  // plane: the linear unit of the definition
    // LongLat with a units key: radians per unit of its values, in place of the unit
    // code's (0: the unit code's).
    double radiansPerUnit;
    bool negateNorth;  // the value in the north slot points south
    bool negateEast;   // the value in the east slot points west

    // The ellipsoid and the meridians, radians.
    EllipsoidConstants ellipsoid;  // a, f, e2 (the rest unused)
    double primeMeridian;          // east of Greenwich
    double centralMeridian;        // the method's lambda0, east of the prime meridian

    // The datum shift to WGS 84: 0 none, 3 translation, 7 the seven-parameter
    // similarity, held as HelmertKernel.h's Helmert7 applies it (the rotations of
    // the coordinate frame convention: a shift given in the position vector convention,
    // as PROJ's towgs84, has its rotations negated).
    std::int32_t shiftParameters;
    HelmertConstants toWgs84;  // rotations in radians, m = 1 + scale
    // The side's latitudes and longitudes are WGS 84's as they are (PROJ's
    // +nadgrids=@null): the geocentric step of a shift takes WGS 84's shape for them.
    bool nullGrid;
    EllipsoidConstants geocentric;  // the shape of the shift's geocentric step
    bool ellipsoidalHeights;        // a third value is a height above this ellipsoid

    // The method's constants, an object its kind creates here (DefinedKindSupport.h).
    alignas(16) unsigned char constants[kMethodConstantWords * sizeof(double)];
};

// A conversion whose sides are both defined: the two sides and whether the geocentric
// shift through WGS 84 runs (both sides carry a shift to WGS 84, or are WGS 84's by a
// null grid, and the two datums differ). Without it the latitude and longitude pass unchanged from one ellipsoid to
// the other, and the height with them.
struct DefinedRoute {
    DefinedSide in;
    DefinedSide out;
    bool shift;
    const double* sine;  // the library's sine table
    const double* cosine;
};

}  // namespace geoconv::detail
