// SPDX-License-Identifier: MIT
// Gauss-Krueger (transverse Mercator) power series to the sixth order in the longitude
// difference l. At latitude B: t = tan B, eta2 = e'2 cos^2 B, N = a / sqrt(1 - e2 sin^2 B),
// M = (1 - e2) a / (1 - e2 sin^2 B)^(3/2), X(B) the meridian arc.
#include <geoconv/geodesy/ProjectionGaussKruger.h>

#include "geodesy/detail/GaussKrugerKernel.h"
#include "geodesy/detail/LongitudeRange.h"
#include "geodesy/detail/SinCos.h"
#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>

namespace {

// The ellipsoid's constants as the series take them (the footpoint's scale is not used:
// the footpoint is CEllipsoid's).
geoconv::EllipsoidConstants ConstantsOf(const CEllipsoid& e)
{
    return geoconv::EllipsoidConstants{e.m_dSemiMajor, e.m_dFlattening, e.m_dE2,        e.m_dArcA, e.m_dArcB,
                                       e.m_dArcC,      e.m_dArcD,       e.m_dTolerance, 0};
}

}  // namespace

CProjectionGaussKruger::CProjectionGaussKruger() { Initial(geoconv::kChina1980A, 1 / geoconv::kChina1980InvF); }

CProjectionGaussKruger::CProjectionGaussKruger(double a, double f) { Initial(a, f); }

CProjectionGaussKruger::~CProjectionGaussKruger() = default;

// The forward series of geodesy/detail/GaussKrugerKernel.h at width 1.
int CProjectionGaussKruger::GaussXY(double& B, double& l) const
{
    bool unused = false;  // one lane takes the standard sine beyond the table
    geoconv::lanes_scalar::GaussForward(ConstantsOf(*this), geoconv::detail::SinCosTables(), B, l, unused);
    return 1;
}

int CProjectionGaussKruger::GaussXY(double& B, double& L, double L0) const
{
    B = B / geoconv::kRho;
    L = geoconv::ReduceLongitudeDifference(L - L0, geoconv::kHalfTurnDegrees) / geoconv::kRho;
    return GaussXY(B, L);
}

// The footpoint latitude Bf of x (CEllipsoid::FootpointLatitude) and the inverse series
// of geodesy/detail/GaussKrugerKernel.h at width 1.
int CProjectionGaussKruger::GaussBL(double& x, double& y) const
{
    double s = 0, c = 0;  // sin Bf, cos Bf
    const double Bf = FootpointLatitude(x, s, c);
    geoconv::lanes_scalar::GaussInverseSeries(ConstantsOf(*this), Bf, s, c, x, y);
    return 1;
}
