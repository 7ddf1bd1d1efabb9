// SPDX-License-Identifier: MIT
// Internal to the projection engine: the projection kinds without a kernel, "Mercator"
// and "Albers": a plane value passes the middle stages unchanged. Kinds of the registry
// (KindRegistry.h).
#pragma once

#include "geodesy/detail/Lanes.h"
#include "projection/detail/CompiledSide.h"

#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/projection/ProjectionParameter.h>

#include <string>
#include <string_view>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

// What the pass-through kinds share: no kernel, no zones, no stage.
struct PassThroughKind {
    static constexpr detail::PlaneKind kPlane = detail::PlaneKind::None;
    static constexpr detail::ZoneNumbering kZones = detail::kWithoutZones;
    static constexpr const char* kSummary = "no projection: plane values pass unchanged";
    static constexpr bool kShowsScale = false;

    static inline void TakeDefaults(CProjectionParameter&) {}  // the scale factor stays
    static GEOCONV_LANE_INLINE double ScaleOf(const CProjectionParameter&) { return 1; }
    static GEOCONV_LANE_INLINE void Compile(const CProjectionParameter&, detail::CompiledSide&) {}  // no stage

    // No parameters: none read, written or archived; no central meridian.
    static inline void ReadParameters(CProjectionParameter&, std::string_view) {}
    static inline CString ParametersText(const CProjectionParameter&) { return CString(); }
    static inline void StoreParameters(CArchive&, const CProjectionParameter&) {}
    static inline void LoadParameters(CArchive&, CProjectionParameter&, short) {}
    static inline bool CentralMeridian(const CProjectionParameter&, double&) { return false; }

    // Nothing to check, no rows or rules of their own, no plane numbers; no parameter
    // token (a third token of four is skipped).
    static inline std::string CheckSide(const CProjectionParameter&, bool) { return std::string(); }
    static inline std::string ExplainRow(const CProjectionParameter&, int) { return std::string(); }
    static inline std::string ExplainRules(const CProjectionParameter&) { return "not applied: no projection"; }
    static inline bool PlaneNumbers(const CProjectionParameter&, const detail::CompiledSide&,
                                    CArgvExplanation::Numbers&)
    {
        return false;
    }
    static constexpr bool kReadsParameterToken = false;
    static constexpr const char* kWithoutParameterToken = "no parameter token";
    static inline std::string ParameterTokenDefaults(const std::string&) { return std::string(); }

    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Inverse(const detail::CompiledSide&, const Kernels&, P&, P&)
    {}
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Forward(const detail::CompiledSide&, const Kernels&, P&, P&)
    {}
};

struct MercatorKind : PassThroughKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeMercator;
    static constexpr const char* kNames[] = {"Mercator"};
};

struct AlbersKind : PassThroughKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeAlbers;
    static constexpr const char* kNames[] = {"Albers"};
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds
