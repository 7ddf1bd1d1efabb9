// CProjection's plane <-> geodetic stages: each side compiled from its fields and the
// conversion's coordinate rules (projection/detail/SideCompiler.h), then the plane rules
// of projection/detail/PlaneRuleKernel.h at width 1 about the side's kernel, the rules
// the batch kernels take at the width of their instruction set. The kernels work about
// their central meridian and know nothing of zones, prefixes or rules.
//
// Longitudes about the meridian: the zone rule puts the meridians of the western zones
// at 183 to 360 degrees, so before the series the difference of the longitude from its
// meridian is brought into [-180, 180) degrees, and a longitude leaving an inverse (the
// meridian added back) into (-180, 180]. A value already inside is left exactly as it
// is: every result within half a turn of its meridian, and every eastern zone, is what
// it was before the reduction existed.
#include <geoconv/projection/Projection.h>

#include "projection/detail/PlaneRuleKernel.h"
#include "projection/detail/SideCompiler.h"

using geoconv::detail::CompiledSide;
using geoconv::detail::CompileSide;
using geoconv::detail::MeridianSource;
using geoconv::detail::PlaneKind;
namespace lanes = geoconv::lanes_scalar;

namespace {

// Plane input to B and L on a compiled side: the Lambert cone's inverse and its central
// meridian, or the Gauss-Krueger rules about the kernel's inverse. L leaves in
// (-180, 180] degrees.
void PlaneToGeodetic(const CompiledSide& side, const CProjectionGaussKruger& gauss, const CProjectionLambert& lambert,
                     double* p)
{
    if (side.kind == PlaneKind::Lambert) {
        lambert.GetBL(p[0], p[1]);
        p[1] = lanes::ReduceLongitude(p[1] + side.meridian, geoconv::kPi);
    } else if (side.kind == PlaneKind::Gauss) {
        lanes::GaussPlaneToGeodetic(side, p[0], p[1],
                                    [&gauss](double& x, double& y) GEOCONV_LANE_LAMBDA_INLINE { gauss.GaussBL(x, y); });
    }
}

// B and L to plane output on a compiled side: the Lambert cone's forward about its
// central meridian, or the Gauss-Krueger kernel's forward within the rules. The
// longitude difference enters the series in [-180, 180) degrees.
void GeodeticToPlane(const CompiledSide& side, const CProjectionGaussKruger& gauss, const CProjectionLambert& lambert,
                     double* p)
{
    if (side.kind == PlaneKind::Lambert) {
        double l = lanes::ReduceLongitudeDifference(p[1] - side.meridian, geoconv::kPi);
        lambert.GetXY(p[0], l);
        p[1] = l;
    } else if (side.kind == PlaneKind::Gauss) {
        lanes::GaussGeodeticToPlane(side, p[0], p[1],
                                    [&gauss](double& B, double& l) GEOCONV_LANE_LAMBDA_INLINE { gauss.GaussXY(B, l); });
    }
}

}  // namespace

// Each stage returns at once for a geodetic side, as it always has, before compiling it.
void CProjection::ExchangeBL(double* p)
{
    if (!CProjectionParameter::IsPlaneUnit(m_ParameterIn.m_nUnit))
        return;
    PlaneToGeodetic(CompileSide(m_ParameterIn, m_nEarchX, m_nEarchY, true, MeridianSource::Zone), m_GaussIn,
                    m_LambertIn, p);
}

void CProjection::ExchangeXY(double* p)
{
    if (!CProjectionParameter::IsPlaneUnit(m_ParameterOut.m_nUnit))
        return;
    GeodeticToPlane(CompileSide(m_ParameterOut, m_nEarchX, m_nEarchY, false, MeridianSource::Zone), m_GaussOut,
                    m_LambertOut, p);
}

void CProjection::ExchangeCustomBL(double* p)
{
    if (!CProjectionParameter::IsPlaneUnit(m_ParameterIn.m_nUnit))
        return;
    PlaneToGeodetic(CompileSide(m_ParameterIn, m_nEarchX, m_nEarchY, true, MeridianSource::Custom), m_GaussIn,
                    m_LambertIn, p);
}

void CProjection::ExchangeCustomXY(double* p)
{
    if (!CProjectionParameter::IsPlaneUnit(m_ParameterOut.m_nUnit))
        return;
    GeodeticToPlane(CompileSide(m_ParameterOut, m_nEarchX, m_nEarchY, false, MeridianSource::Custom), m_GaussOut,
                    m_LambertOut, p);
}
