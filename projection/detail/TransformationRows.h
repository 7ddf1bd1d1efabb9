// SPDX-License-Identifier: MIT
// The row types of the generated table of datum transformations
// (projection/detail/EpsgTransformationTables.inc, written by
// scripts/generate-epsg-transformations): facts of the EPSG Dataset, read by
// CDatumShiftChoice.
#pragma once

#include <cstdint>

namespace geoconv::detail {

struct TransformationRow {
    std::int32_t code;
    const char* name;
    std::int32_t sourceCrs;  // geographic 2D CRS (EPSG code) and its datum
    std::int32_t sourceDatum;
    std::int32_t targetCrs;
    std::int32_t targetDatum;
    std::int32_t method;  // 9603, 9606 or 9607 (the geog2D form of the method)
    const char* methodName;
    std::int32_t count;               // 3 or 7 parameters
    bool coordinateFrame;             // rotations of the coordinate frame convention (9607)
    double values[7];                 // dX dY dZ (m), rX rY rZ (arc-seconds), dS (ppm)
    double accuracy;                  // metres; -1 where the dataset states none
    double west, south, east, north;  // area of use, degrees; west > east across the antimeridian
    const char* areaName;
};

struct RefusedTransformationRow {
    std::int32_t code;
    const char* name;
    std::int32_t method;
    const char* methodName;
};

}  // namespace geoconv::detail
