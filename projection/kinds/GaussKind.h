// Internal to the projection engine: the projection kind "Gauss", Gauss-Krueger with
// 6- or 3-degree zones (or a custom central meridian) and scale factor 1 on the central
// meridian, over the Gauss-Krueger kernel (with flag bit 3 the accurate transverse
// Mercator in its place, the same radians and metres about the central meridian) and the
// plane rules of projection/detail/PlaneRuleKernel.h. A kind of the registry (KindRegistry.h): its
// type code and names, the defaults its name selects, its zone numbers, its part of the
// compiled side, its plane stages over lanes, its explanation.
#pragma once

#include "projection/detail/CompiledSide.h"
#include "projection/detail/PlaneRuleKernel.h"

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/textutil/AngleFormat.h>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct GaussKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeGauss;
    static constexpr const char* kNames[] = {"Gauss"};
    static constexpr detail::PlaneKind kPlane = detail::PlaneKind::Gauss;
    // The Gauss numbers themselves; 3-degree zone 0 about the Greenwich meridian.
    static constexpr detail::ZoneNumbering kZones = {"Gauss", 0, 0, 0};
    static constexpr const char* kSummary = "Gauss-Krueger (transverse Mercator)";
    static constexpr bool kShowsScale = true;      // the explanation names the scale factor

    // What selecting the kind by its name sets (and loading a side of it from an archive).
    static inline void TakeDefaults(CProjectionParameter& side)
    {
        side.m_dScaleFactor = CProjectionParameter::kGaussScaleFactor;
    }

    // The scale factor on the central meridian.
    static GEOCONV_LANE_INLINE double ScaleOf(const CProjectionParameter&)
    {
        return CProjectionParameter::kGaussScaleFactor;
    }

    // The kind's part of a compiled side (c.custom and the plane unit already set), for a
    // kind of the Gauss stages with scale factor k and zone numbers zones.
    static GEOCONV_LANE_INLINE void Compile(const CProjectionParameter& side, detail::CompiledSide& c, double k,
                                            const detail::ZoneNumbering& zones)
    {
        c.zoneShift6 = zones.shift6;
        c.zoneShift3 = zones.shift3;
        c.k = k;
        c.divideByK = c.k != 1;
        c.accurate = (side.m_nFlags & CProjectionParameter::flagAccurate) != 0;
        if (c.custom)
            c.meridian = DMSToDegree(side.m_dCustomCenterLongitude) / geoconv::kRho;
        if (c.plane)
            c.kind = detail::PlaneKind::Gauss;
    }
    static GEOCONV_LANE_INLINE void Compile(const CProjectionParameter& side, detail::CompiledSide& c)
    {
        Compile(side, c, ScaleOf(side), kZones);
    }

    // Plane input to B and L, and back, about the side's kernels (kernels.GaussInverse,
    // kernels.GaussForward, or with flag bit 3 kernels.AccurateInverse and
    // kernels.AccurateForward: the point pipeline's, or the lanes'). Both kernels take and
    // give B and the longitude difference l in radians, x north from the equator and y
    // east from the central meridian in metres at scale 1.
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Inverse(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        if (side.accurate)
            GaussPlaneToGeodetic(side, north, east,
                                 [&kernels](P& x, P& y) GEOCONV_LANE_LAMBDA_INLINE { kernels.AccurateInverse(x, y); });
        else
            GaussPlaneToGeodetic(side, north, east,
                                 [&kernels](P& x, P& y) GEOCONV_LANE_LAMBDA_INLINE { kernels.GaussInverse(x, y); });
    }
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Forward(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        if (side.accurate)
            GaussGeodeticToPlane(side, north, east,
                                 [&kernels](P& B, P& l) GEOCONV_LANE_LAMBDA_INLINE { kernels.AccurateForward(B, l); });
        else
            GaussGeodeticToPlane(side, north, east,
                                 [&kernels](P& B, P& l) GEOCONV_LANE_LAMBDA_INLINE { kernels.GaussForward(B, l); });
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds
