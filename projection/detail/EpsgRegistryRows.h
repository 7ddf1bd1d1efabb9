// SPDX-License-Identifier: MIT
// The row types of the generated EPSG registry (projection/detail/EpsgRegistryTables.inc,
// written by scripts/generate-epsg-registry from PROJ's proj.db): plain facts of the EPSG
// Dataset, read by CEpsgRegistry. Strings are references into the text chunks
// (chunk << 16 | offset), so that each name is held once.
#pragma once

#include <cstdint>

namespace geoconv::detail {

struct EpsgLeftOutMethodRow {
    std::int32_t code;
    const char* name;
    std::int32_t count;  // non-deprecated projected CRSs of the method
};

// A CRS code of the dataset that the registry does not hold, and why.
struct EpsgNotHeldRow {
    std::int32_t code;
    std::int32_t reason;  // 1 deprecated, 2 method not served, 3 another kind of CRS
    std::int32_t detail;  // 1: the replacement's code or 0; 2: the method's code; 3: which kind
};

struct EpsgAreaRow {
    double west, south, east, north;  // degrees; west > east across the antimeridian
    std::uint32_t name;
};

struct EpsgDatumRow {
    std::int32_t code, ellipsoidCode, primeMeridianCode;
    std::uint32_t name, ellipsoidName;
    std::uint32_t primeMeridianName;  // EPSG's: "Greenwich", "Paris"
    std::uint32_t ellipsoidToken;     // "a=...;rf=...", "a=...;b=..." or "R=...", metres
    double a;                         // semi-major axis, metres
    double rf;                        // inverse flattening; 0 for a sphere or where b is given
};

// What systems share: the kind, the method, the unit and the axes.
struct EpsgFrameRow {
    std::int32_t kind;        // 1 geographic 2D, 2 projected
    std::int32_t methodCode;  // 0 for a geographic CRS
    std::uint32_t methodName, typeName, unitName;
    double unitFactor;  // metres (radians) per unit
    std::uint32_t axes;
    bool eastFirst;
    std::uint32_t axisToken;  // the axis,unit token of the defined side
};

struct EpsgCrsRow {
    std::int32_t code, baseCode;
    std::uint32_t name;
    std::uint32_t parameters;  // the defined side's parameter token ("-": none)
    std::uint16_t datum, area, frame;
    // A Chinese Gauss-Kruger zone (0, 0, 0 for any other system): zone width in degrees,
    // zone number, 1 where the false easting carries the zone number x 1000000.
    std::uint8_t gaussWidth, gaussZone, gaussPrefix;
};

}  // namespace geoconv::detail
