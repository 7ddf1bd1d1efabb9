// SPDX-License-Identifier: MIT
// CProjection's plane <-> geodetic stages: each side compiled from its fields and the
// conversion's coordinate rules (projection/detail/SideCompiler.h), then its kind's
// stage (projection/kinds/) at width 1 about the side's kernel, the stage the batch
// kernels take at the width of their instruction set. The kernels work about
// their central meridian and know nothing of zones, prefixes or rules.
//
// Longitudes about the meridian: the zone rule puts the meridians of the western zones
// at 183 to 360 degrees, so before the series the difference of the longitude from its
// meridian is brought into [-180, 180) degrees, and a longitude leaving an inverse (the
// meridian added back) into (-180, 180]. A value already inside is left exactly as it
// is: every result within half a turn of its meridian, and every eastern zone, is what
// it was before the reduction existed.
#include <geoconv/projection/Projection.h>

#include "projection/detail/AccurateKernel.h"
#include "projection/detail/SideCompiler.h"
#include "projection/kinds/KindRegistry.h"

using geoconv::detail::AccurateKernel;
using geoconv::detail::CompiledSide;
using geoconv::detail::CompileSide;
using geoconv::detail::MeridianSource;
using geoconv::detail::PlaneKind;
namespace lanes = geoconv::lanes_scalar;

namespace {

// The point pipeline's kernels of one side, as the kinds take them.
struct PointKernels {
    const CProjectionGaussKruger& gauss;
    const CProjectionTransverseMercator& accurate;
    const CProjectionLambert& lambert;
    GEOCONV_LANE_INLINE void GaussInverse(double& x, double& y) const { gauss.GaussBL(x, y); }
    GEOCONV_LANE_INLINE void GaussForward(double& B, double& l) const { gauss.GaussXY(B, l); }
    GEOCONV_LANE_INLINE void AccurateInverse(double& x, double& y) const { accurate.Inverse(x, y); }
    GEOCONV_LANE_INLINE void AccurateForward(double& B, double& l) const { accurate.Forward(B, l); }
    GEOCONV_LANE_INLINE void LambertEnter(double&, double&) const {}
    GEOCONV_LANE_INLINE void LambertInverse(double& x, double& y) const { lambert.GetBL(x, y); }
    GEOCONV_LANE_INLINE void LambertForward(double& B, double& l) const { lambert.GetXY(B, l); }
};

// Plane input to B and L on a compiled side, by its kind (projection/kinds/). L leaves
// in (-180, 180] degrees.
GEOCONV_LANE_INLINE void PlaneToGeodetic(const CompiledSide& side, const PointKernels& kernels, double* p)
{
    if (side.kind == PlaneKind::None) return;
    lanes::kinds::VisitKind(side.type, [&](auto kind) GEOCONV_LANE_LAMBDA_INLINE {
        decltype(kind)::Inverse(side, kernels, p[0], p[1]);
    });
}

// B and L to plane output on a compiled side, by its kind. The longitude difference
// enters the kernel in [-180, 180) degrees.
GEOCONV_LANE_INLINE void GeodeticToPlane(const CompiledSide& side, const PointKernels& kernels, double* p)
{
    if (side.kind == PlaneKind::None) return;
    lanes::kinds::VisitKind(side.type, [&](auto kind) GEOCONV_LANE_LAMBDA_INLINE {
        decltype(kind)::Forward(side, kernels, p[0], p[1]);
    });
}

}  // namespace

// Each stage returns at once for a geodetic side, as it always has, before compiling it.
// A side with flag bit 3 takes the accurate kernel of its Gauss-Krueger kernel's
// ellipsoid (projection/detail/AccurateKernel.h); any other side never looks at it.
void CProjection::ExchangeBL(double* p)
{
    if (!CProjectionParameter::IsPlaneUnit(m_ParameterIn.m_nUnit)) return;
    const CompiledSide side = CompileSide(m_ParameterIn, m_nEarchX, m_nEarchY, true, MeridianSource::Zone);
    if (!side.accurate) return PlaneToGeodetic(side, PointKernels{m_GaussIn, m_AccurateIn, m_LambertIn}, p);
    const AccurateKernel accurate(m_AccurateIn, m_GaussIn);
    PlaneToGeodetic(side, PointKernels{m_GaussIn, accurate.Get(), m_LambertIn}, p);
}

void CProjection::ExchangeXY(double* p)
{
    if (!CProjectionParameter::IsPlaneUnit(m_ParameterOut.m_nUnit)) return;
    const CompiledSide side = CompileSide(m_ParameterOut, m_nEarchX, m_nEarchY, false, MeridianSource::Zone);
    if (!side.accurate) return GeodeticToPlane(side, PointKernels{m_GaussOut, m_AccurateOut, m_LambertOut}, p);
    const AccurateKernel accurate(m_AccurateOut, m_GaussOut);
    GeodeticToPlane(side, PointKernels{m_GaussOut, accurate.Get(), m_LambertOut}, p);
}

void CProjection::ExchangeCustomBL(double* p)
{
    if (!CProjectionParameter::IsPlaneUnit(m_ParameterIn.m_nUnit)) return;
    const CompiledSide side = CompileSide(m_ParameterIn, m_nEarchX, m_nEarchY, true, MeridianSource::Custom);
    if (!side.accurate) return PlaneToGeodetic(side, PointKernels{m_GaussIn, m_AccurateIn, m_LambertIn}, p);
    const AccurateKernel accurate(m_AccurateIn, m_GaussIn);
    PlaneToGeodetic(side, PointKernels{m_GaussIn, accurate.Get(), m_LambertIn}, p);
}

void CProjection::ExchangeCustomXY(double* p)
{
    if (!CProjectionParameter::IsPlaneUnit(m_ParameterOut.m_nUnit)) return;
    const CompiledSide side = CompileSide(m_ParameterOut, m_nEarchX, m_nEarchY, false, MeridianSource::Custom);
    if (!side.accurate) return GeodeticToPlane(side, PointKernels{m_GaussOut, m_AccurateOut, m_LambertOut}, p);
    const AccurateKernel accurate(m_AccurateOut, m_GaussOut);
    GeodeticToPlane(side, PointKernels{m_GaussOut, accurate.Get(), m_LambertOut}, p);
}
