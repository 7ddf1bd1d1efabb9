// SPDX-License-Identifier: MIT
// Internal to the projection engine: the projection kind "Lambert" (also written
// "Taper"), the Lambert conformal conic with two standard parallels about its central
// meridian (decimal degrees), no false easting or northing, no zones or rules; a side
// with flag bit 0 runs no stage. A kind of the registry (KindRegistry.h).
#pragma once

#include "projection/detail/CompiledSide.h"
#include "projection/detail/PlaneRuleKernel.h"
#include "projection/kinds/KindText.h"

#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/projection/ProjectionParameter.h>

#include <cmath>
#include <string>
#include <string_view>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct LambertKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeLambert;
    static constexpr const char* kNames[] = {"Taper", "Lambert"};  // the first is the one printed
    static constexpr detail::PlaneKind kPlane = detail::PlaneKind::Lambert;
    static constexpr detail::ZoneNumbering kZones = detail::kWithoutZones;
    static constexpr const char* kSummary = "Lambert conformal conic with two standard parallels";
    static constexpr bool kShowsScale = false;

    // No scale factor of the side's own.
    static GEOCONV_LANE_INLINE double ScaleOf(const CProjectionParameter&) { return 1; }
    static inline void TakeDefaults(CProjectionParameter&) {}  // the scale factor stays

    static GEOCONV_LANE_INLINE void Compile(const CProjectionParameter& side, detail::CompiledSide& c)
    {
        if (c.custom) return;
        c.meridian = side.m_dCentralMeridian / geoconv::kRho;
        if (c.plane) c.kind = detail::PlaneKind::Lambert;
    }

    // The parameter token "meridian,parallel,parallel,origin" in decimal degrees, as
    // SetArgv reads it (the values up to the first that cannot be read) and GetArgv
    // writes it, and the same four in the archive form.
    static inline void ReadParameters(CProjectionParameter& side, std::string_view token)
    {
        CommaList(token)
            .Double(side.m_dCentralMeridian)
            .Double(side.m_dStandardParallel1)
            .Double(side.m_dStandardParallel2)
            .Double(side.m_dOriginLatitude);
    }
    static inline CString ParametersText(const CProjectionParameter& side)
    {
        CString parameters;
        parameters.Format("%s,%s,%s,%s", KindNumber(side.m_dCentralMeridian, kArgvDecimals).c_str(),
                          KindNumber(side.m_dStandardParallel1, kArgvDecimals).c_str(),
                          KindNumber(side.m_dStandardParallel2, kArgvDecimals).c_str(),
                          KindNumber(side.m_dOriginLatitude, kArgvDecimals).c_str());
        return parameters;
    }
    static inline void StoreParameters(CArchive& ar, const CProjectionParameter& side)
    {
        ar << side.m_dCentralMeridian << side.m_dStandardParallel1 << side.m_dStandardParallel2
           << side.m_dOriginLatitude;
    }
    static inline void LoadParameters(CArchive& ar, CProjectionParameter& side, short)
    {
        ar >> side.m_dCentralMeridian >> side.m_dStandardParallel1 >> side.m_dStandardParallel2
            >> side.m_dOriginLatitude;
    }
    // The cone's central meridian in degrees.
    static inline bool CentralMeridian(const CProjectionParameter& side, double& degrees)
    {
        degrees = side.m_dCentralMeridian;
        return true;
    }

    // Why the kernel cannot serve a plane side (its parallels and origin), empty when it
    // can (CSideCheck::Side; the cone on the side's ellipsoid is CSideCheck::Cone's).
    static inline std::string CheckSide(const CProjectionParameter& side, bool)
    {
        constexpr double kRightAngle = 90.0;
        const double phi1 = side.m_dStandardParallel1;
        const double phi2 = side.m_dStandardParallel2;
        const double phi0 = side.m_dOriginLatitude;
        if (!(std::fabs(phi1) < kRightAngle) || !(std::fabs(phi2) < kRightAngle))
            return "standard parallels " + KindNumber(phi1, kReasonDecimals) + " and "
                   + KindNumber(phi2, kReasonDecimals) + ": each must lie strictly between -90 and 90 degrees";
        if (phi1 == phi2)
            return "equal standard parallels (" + KindNumber(phi1, kReasonDecimals)
                   + "): the cone constant is 0/0; give two different parallels";
        if (!(std::fabs(phi0) <= kRightAngle))
            return "latitude of origin " + KindNumber(phi0, kReasonDecimals) + " is beyond 90 degrees";
        if (!std::isfinite(side.m_dCentralMeridian)) return "the central meridian is not a finite number";
        return std::string();
    }

    // The kind's row of the explanation of a side: the cone.
    static inline std::string ExplainRow(const CProjectionParameter& side, int row)
    {
        if (row != CArgvExplanation::kCone) return std::string();
        return "central meridian " + KindNumber(side.m_dCentralMeridian, kExplainedDecimals) + ", standard parallels "
               + KindNumber(side.m_dStandardParallel1, kExplainedDecimals) + " and "
               + KindNumber(side.m_dStandardParallel2, kExplainedDecimals) + ", latitude of origin "
               + KindNumber(side.m_dOriginLatitude, kExplainedDecimals)
               + " degrees; x north of the origin, y east of the central meridian, no false easting or northing";
    }
    static inline std::string ExplainRules(const CProjectionParameter&)
    {
        return "not applied to a Lambert side: X = x, Y = y (no false easting, no mirroring)";
    }
    static inline bool PlaneNumbers(const CProjectionParameter& side, const detail::CompiledSide&,
                                    CArgvExplanation::Numbers& numbers)
    {
        numbers.lambert = true;
        numbers.centralMeridian = side.m_dCentralMeridian;
        numbers.originLatitude = side.m_dOriginLatitude;
        return true;
    }

    // The parameter token (central meridian, the two standard parallels, the latitude of
    // origin): what a side without one takes, what one of fewer fields leaves.
    static constexpr bool kReadsParameterToken = true;
    static constexpr const char* kWithoutParameterToken = "no cone token: central meridian, parallels and origin 0";
    static constexpr const char* kParameterTokenName = "the cone token";
    static constexpr ParameterField kParameterFields[] = {{'f', "central meridian", 0, 0},
                                                          {'f', "standard parallel", 0, 0},
                                                          {'f', "standard parallel", 0, 0},
                                                          {'f', "latitude of origin", 0, 0}};
    static constexpr std::string (*kParameterReadAs)(std::string_view) = nullptr;
    static inline std::string ParameterTokenDefaults(const std::string& token)
    {
        const std::size_t fields = FieldCount(token);
        if (fields < 4) return "the cone token gives " + std::to_string(fields) + " of 4 numbers: the rest 0";
        return std::string();
    }

    // The cone's inverse, then the central meridian; the longitude difference from it
    // into the cone's forward. kernels.LambertEnter sees the stage's values first.
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Inverse(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        kernels.LambertEnter(north, east);
        P x = north;  // on copies: they stay in registers
        P y = east;
        kernels.LambertInverse(x, y);
        north = x;
        east = ReduceLongitude(y + side.meridian, planerule::kPi);
    }
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Forward(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        kernels.LambertEnter(north, east);
        P B = north;
        P l = ReduceLongitudeDifference(east - side.meridian, planerule::kPi);
        kernels.LambertForward(B, l);
        north = B;
        east = l;
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds
