// SPDX-License-Identifier: MIT
// Internal to the projection engine: the projection kind "UTM", Gauss-Krueger with the
// side's scale factor (0.9996 by default) and the UTM zone numbers (30 zones of 6
// degrees, 60 of 3, apart from Gauss's), over the stages of the Gauss kind. A kind of the
// registry (KindRegistry.h).
#pragma once

#include "projection/kinds/GaussKind.h"

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct UtmKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeUTM;
    static constexpr const char* kNames[] = {"UTM"};
    static constexpr detail::PlaneKind kPlane = detail::PlaneKind::Gauss;
    // Gauss zone g is UTM zone g + 30 (6-degree) or g + 60 (3-degree), less as much past
    // the last zone: zone 31 lies east of Greenwich.
    static constexpr detail::ZoneNumbering kZones = {"UTM", CProjectionParameter::kUtmZoneShift6,
                                                     CProjectionParameter::kUtmZoneShift3, 1};
    static constexpr const char* kSummary = GaussKind::kSummary;
    static constexpr bool kShowsScale = true;

    static inline void TakeDefaults(CProjectionParameter& side)
    {
        side.m_dScaleFactor = CProjectionParameter::kUtmScaleFactor;
    }

    static GEOCONV_LANE_INLINE double ScaleOf(const CProjectionParameter& side) { return side.m_dScaleFactor; }

    static GEOCONV_LANE_INLINE void Compile(const CProjectionParameter& side, detail::CompiledSide& c)
    {
        GaussKind::Compile(side, c, ScaleOf(side), kZones);
    }

    static inline void ReadParameters(CProjectionParameter& side, std::string_view token)
    {
        GaussKind::ReadParameters(side, token);
    }
    static inline CString ParametersText(const CProjectionParameter& side) { return GaussKind::ParametersText(side); }
    static inline void StoreParameters(CArchive& ar, const CProjectionParameter& side)
    {
        GaussKind::StoreParameters(ar, side);
    }
    static inline void LoadParameters(CArchive& ar, CProjectionParameter& side, short version)
    {
        GaussKind::LoadParameters(ar, side, version);
    }
    static inline bool CentralMeridian(const CProjectionParameter& side, double& degrees)
    {
        return GaussKind::CentralMeridian(side, degrees);
    }

    static inline std::string CheckSide(const CProjectionParameter& side, bool input)
    {
        return GaussKind::CheckPlaneSide(side, input, kZones);
    }
    static inline std::string ExplainRow(const CProjectionParameter& side, int row)
    {
        return GaussKind::ExplainRow(side, row);
    }
    static inline std::string ExplainRules(const CProjectionParameter& side)
    {
        return GaussKind::ExplainRules(side, true);  // the side's own scale factor
    }
    static inline bool PlaneNumbers(const CProjectionParameter& side, const detail::CompiledSide& compiled,
                                    CArgvExplanation::Numbers& numbers)
    {
        return GaussKind::PlaneNumbers(side, compiled, numbers);
    }
    static constexpr bool kReadsParameterToken = GaussKind::kReadsParameterToken;
    static constexpr const char* kWithoutParameterToken = GaussKind::kWithoutParameterToken;
    static constexpr const char* kParameterTokenName = GaussKind::kParameterTokenName;
    static constexpr const ParameterField (&kParameterFields)[4] = GaussKind::kParameterFields;
    static constexpr std::string (*kParameterReadAs)(std::string_view) = GaussKind::kParameterReadAs;
    static inline std::string ParameterTokenDefaults(const std::string& token)
    {
        return GaussKind::ParameterTokenDefaults(token);
    }

    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Inverse(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        GaussKind::Inverse(side, kernels, north, east);
    }
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Forward(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        GaussKind::Forward(side, kernels, north, east);
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds
