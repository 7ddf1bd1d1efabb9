// SPDX-License-Identifier: MIT
// Internal to the projection engine: a side's CProjectionParameter fields and the
// conversion's coordinate rules compiled into the record the stages read
// (projection/detail/CompiledSide.h). For the units compiled for the baseline only (the
// point stages, the batch plan, the point checks, the explanation).
//
// Compiling reads a handful of fields and allocates nothing, so the point pipeline
// compiles its two sides at each point from the fields as they are then: a host may
// change the legacy public fields (m_ParameterIn, m_ParameterOut, m_nEarchX, m_nEarchY,
// SetArgv ...) between any two calls and the next call follows them, as before. A kept
// copy would need a fingerprint of those same fields to notice a change, and reading them
// is the whole cost of compiling.
#pragma once

#include "geodesy/detail/Lanes.h"
#include "projection/detail/CompiledSide.h"
#include "projection/kinds/KindRegistry.h"

#include <geoconv/projection/ProjectionParameter.h>

#include <cstdint>

#if GEOCONV_LANE_TARGET != 0
#error "sides are compiled by the baseline units only"
#endif

namespace geoconv::detail {

// Whether the east value of a side of a kind with zones (Gauss, UTM) carries the zone
// number in front; the rule stated at CProjectionParameter::CarriesZonePrefix.
inline bool ZonePrefixRule(std::uint32_t flags, std::int64_t zone, std::int32_t width, std::int32_t eastRule,
                           bool input)
{
    using Side = CProjectionParameter;
    if ((flags & Side::flagWithZone) == 0 || (flags & Side::flagCustomCenterLongitude) != 0) return false;
    if (eastRule != Side::eastFalseEasting && eastRule != Side::eastMirror) return false;
    return input || zone >= 0 || width == Side::zoneWidth6 || width == Side::zoneWidth3;
}

// The same for a side of any type: false but for a kind with zones.
inline bool CarriesZonePrefix(std::int32_t type, std::uint32_t flags, std::int64_t zone, std::int32_t width,
                              std::int32_t eastRule, bool input)
{
    return lanes_scalar::kinds::PlaneKindOf(type) == PlaneKind::Gauss
           && ZonePrefixRule(flags, zone, width, eastRule, input);
}

// How the central meridian of a Gauss or UTM side is taken: from its flags (bit 0: the
// custom one, else the zone's), or, for the legacy stages that name it, always from the
// zone or always the custom one.
enum class MeridianSource { FromFlags, Zone, Custom };

// Side as the stages take it in one direction (input: plane to geodetic).
inline CompiledSide CompileSide(const CProjectionParameter& side, std::int32_t northRule, std::int32_t eastRule,
                                bool input, MeridianSource source = MeridianSource::FromFlags)
{
    using Side = CProjectionParameter;
    CompiledSide c{};
    c.unit = side.m_nUnit;
    c.eastFirst = Side::IsEastFirst(side.m_nAxisOrder);
    c.plane = Side::IsPlaneUnit(side.m_nUnit);
    c.type = side.m_nProjectionType;
    c.width = side.m_nZoneWidth;
    c.zone = side.m_nZone;
    c.south = (side.m_nFlags & Side::flagSouth) != 0;
    c.northRule = northRule;
    c.eastRule = eastRule;
    const bool customFlag = (side.m_nFlags & Side::flagCustomCenterLongitude) != 0;
    c.custom = source == MeridianSource::Custom || (source == MeridianSource::FromFlags && customFlag);
    c.withZone = false;
    c.k = 1;
    c.kind = PlaneKind::None;
    // The kind's part: the zone prefix of a kind with zones, its scale, meridian and
    // plane stage.
    lanes_scalar::kinds::VisitKind(c.type, [&side, &c, eastRule, input](auto kind) GEOCONV_LANE_LAMBDA_INLINE {
        using Kind = decltype(kind);
        if constexpr (Kind::kPlane == PlaneKind::Gauss)
            c.withZone = !c.custom && ZonePrefixRule(side.m_nFlags, c.zone, c.width, eastRule, input);
        Kind::Compile(side, c);
    });
    return c;
}

}  // namespace geoconv::detail
