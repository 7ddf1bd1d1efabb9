// SPDX-License-Identifier: MIT
// Internal to the projection engine: one side of a conversion as the stages take it,
// compiled from its CProjectionParameter fields and the conversion's coordinate rules
// (projection/detail/SideCompiler.h). The point stages, the batch plan and its lane
// kernels, the point checks and the argument-string explanation all read a side through
// this record and the rules of projection/detail/PlaneRuleKernel.h, so each plane rule
// (zone, central meridian, zone prefix, false easting, southern false northing, north
// and east rules, scale factor) is written once.
//
// Plain data: built and copied freely, read by translation units compiled for wider
// instruction sets as well (nothing here is called).
#pragma once

#include <cstdint>

namespace geoconv::detail {

// The plane stage a side runs: none (a geodetic unit, or a type without kernel such as
// Mercator or Albers, or a Lambert side with flag bit 0), the Gauss-Krueger kernel
// (Gauss and UTM; with flag bit 3 the accurate transverse Mercator in its place), or the
// Lambert cone.
enum class PlaneKind : std::int32_t { None = 0, Gauss = 1, Lambert = 2 };

// The zone numbers of a kind with zones (projection/kinds/): zone g of the Gauss numbering
// (6-degree: central meridian 6g - 3; 3-degree: 3g) is the kind's zone g + shift, taken
// back into the range by - shift where it passes the last zone; width 6 counts from 1,
// width 3 from first3, to 60 and 120 zones.
struct ZoneNumbering {
    const char* name;     // as messages name the zones ("Gauss", "UTM")
    std::int32_t shift6;  // 6-degree zones: 0, or the shift from the Gauss numbers
    std::int32_t shift3;  // 3-degree zones: likewise
    std::int32_t first3;  // the first 3-degree zone number
};

// What the zone calls answer for a type without zones of its own: the Gauss numbers,
// 3-degree zones counted from 1.
constexpr ZoneNumbering kWithoutZones = {"", 0, 0, 1};

struct CompiledSide {
    // The caller's values.
    std::int32_t unit;  // CProjectionParameter unit code
    bool eastFirst;     // east value first
    bool plane;         // a plane unit (metres, kilometres)

    PlaneKind kind;     // the plane stage; None for a geodetic unit
    std::int32_t type;  // CProjectionParameter type code

    // Gauss and UTM.
    std::int32_t width;       // zone width: 6, 3 or another (no central meridian)
    std::int64_t zone;        // the side's zone, negative: automatic
    std::int32_t zoneShift6;  // the kind's zone numbers (ZoneNumbering)
    std::int32_t zoneShift3;
    bool withZone;   // the east value carries the zone prefix (this direction)
    bool custom;     // custom central meridian (flag bit 0)
    bool south;      // southern false northing (flag bit 2)
    double k;        // scale factor on the central meridian
    bool divideByK;  // plane input: k differs from 1
    bool accurate;   // the accurate transverse Mercator (flag bit 3)

    // The fixed meridian in radians: the custom one (Gauss, UTM) or the cone's (Lambert).
    double meridian;

    // The conversion's coordinate rules (CProjection::m_nEarchX, m_nEarchY).
    std::int32_t northRule;
    std::int32_t eastRule;
};

}  // namespace geoconv::detail
