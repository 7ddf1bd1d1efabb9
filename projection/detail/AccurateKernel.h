// SPDX-License-Identifier: MIT
// Internal to the projection engine: the accurate transverse Mercator a Gauss or UTM
// side with flag bit 3 (CProjectionParameter::flagAccurate) runs. It is always the one of
// the ellipsoid the side's Gauss-Krueger kernel holds at the call: the kernel
// CProjection::Initial made (m_AccurateIn, m_AccurateOut) while it was made from that
// very (a, f), else one made for the call (a host that loads m_GaussIn or m_GaussOut
// directly, as the legacy interface lets it). The batch takes the same kernel's
// constants, so its lanes and the point pipeline agree bit for bit.
// For the units compiled for the baseline only (the point stages, the batch plan, the
// point checks).
#pragma once

#include "geodesy/detail/TransverseMercatorConstants.h"

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/ProjectionTransverseMercator.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace geoconv::detail {

// Whether kept was made from the (a, f) the Gauss-Krueger kernel holds, to the bit.
inline bool MadeFromShapeOf(const CProjectionTransverseMercator& kept, const CEllipsoid& gauss)
{
    const CEllipsoid& e = kept.GetEllipsoid();
    return std::memcmp(&e.m_dSemiMajor, &gauss.m_dSemiMajor, sizeof(double)) == 0
           && std::memcmp(&e.m_dFlattening, &gauss.m_dFlattening, sizeof(double)) == 0;
}

// The accurate kernel of a side for one call.
class AccurateKernel {
public:
    AccurateKernel(const CProjectionTransverseMercator& kept, const CEllipsoid& gauss)
    {
        if (MadeFromShapeOf(kept, gauss)) {
            m_kernel = &kept;
        } else {
            m_made.emplace(gauss.m_dSemiMajor, gauss.m_dFlattening);
            m_kernel = &*m_made;
        }
    }
    AccurateKernel(const AccurateKernel&) = delete;
    AccurateKernel& operator=(const AccurateKernel&) = delete;

    const CProjectionTransverseMercator& Get() const { return *m_kernel; }

private:
    std::optional<CProjectionTransverseMercator> m_made;
    const CProjectionTransverseMercator* m_kernel = nullptr;
};

// The constants CProjectionTransverseMercator(a, f) of the Gauss-Krueger kernel's (a, f)
// holds (a shape that is no usable shape has a NaN rectifying radius: NaN results).
inline TransverseMercatorConstants AccurateConstantsOf(const CEllipsoid& gauss)
{
    TransverseMercatorConstants k = tmerc::ConstantsOf(gauss.m_dSemiMajor, gauss.m_dFlattening);
    if (!CEllipsoid::IsUsableShape(gauss.m_dSemiMajor, gauss.m_dFlattening))
        k.A = std::numeric_limits<double>::quiet_NaN();
    return k;
}

}  // namespace geoconv::detail
