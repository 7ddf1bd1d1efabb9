// SPDX-License-Identifier: MIT
// The row types of the generated catalog tables (projection/detail/CatalogTables.inc,
// written by scripts/generate-catalogs): plain facts of PROJ and the EPSG Dataset, read
// by the catalog classes (CEllipsoidCatalog, CLinearUnitCatalog, CAngularUnitCatalog,
// CPrimeMeridianCatalog, CDatumCatalog).
#pragma once

#include <cstdint>

namespace geoconv::detail {

struct EllipsoidRow {
    const char* name;
    double a;   // semi-major axis, metres
    double rf;  // inverse flattening; 0 where b is given
    double b;   // semi-minor axis, metres; 0 where rf is given
    const char* description;
};

struct LinearUnitRow {
    const char* name;
    double metresPerUnit;
    std::int32_t epsgCode;  // 0: a unit of PROJ's alone
    bool projName;          // PROJ's +units takes the name
    const char* description;
};

struct AngularUnitRow {
    const char* name;
    double radiansPerUnit;
    std::int32_t epsgCode;
    const char* projName;
};

struct PrimeMeridianRow {
    const char* name;
    double degrees;         // east of Greenwich
    std::int32_t epsgCode;  // 0: PROJ's name
    const char* source;     // the value as PROJ or the EPSG Dataset writes it
};

struct DatumRow {
    const char* name;
    const char* ellipsoid;
    std::int32_t count;  // 3 or 7 +towgs84 values; 0 for a grid shift
    double toWgs84[7];   // dx dy dz (m), rx ry rz (arc-seconds), ds (ppm)
    const char* grids;   // the grids of a grid shift, else empty
};

}  // namespace geoconv::detail
