// SPDX-License-Identifier: MIT
// Lambert conformal conic with two standard parallels. e = sqrt(f (2 - f)),
//   psi(phi) = ln( tan((phi + pi/2) / 2) ((1 - e sin phi) / (1 + e sin phi))^(e/2) ),
//   m(phi) = a cos phi / sqrt(1 - e2 sin^2 phi),  rho(phi) = aF / exp(psi(phi))^n.
#include <geoconv/geodesy/ProjectionLambert.h>

#include "geodesy/detail/LambertKernel.h"
#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>

namespace {

// The cone's constants as the kernels take them.
geoconv::LambertConstants ConstantsOf(const CProjectionLambert& k)
{
    return geoconv::LambertConstants{k.m_dSemiMajor,    k.m_dFlattening,   k.m_dE2,          k.m_dTolerance,
                                     k.m_dConeConstant, k.m_dRadiusFactor, k.m_dOriginRadius};
}

}  // namespace

CProjectionLambert::CProjectionLambert() = default;

CProjectionLambert::~CProjectionLambert() = default;

// n = (ln m1 - ln m2) / (psi2 - psi1),  aF = exp(n psi1 + ln m1) / n,  rho0 = aF / exp(psi0)^n.
int CProjectionLambert::Create(double phi1, double phi2, double phi0)
{
    const double m1 = EquateRadius(phi1);
    const double m2 = EquateRadius(phi2);
    const double psi1 = EquateLatitude(phi1);
    const double psi2 = EquateLatitude(phi2);
    const double psi0 = EquateLatitude(phi0);
    const double n = (log(m1) - log(m2)) / (psi2 - psi1);
    const double aF = exp(n * psi1 + log(m1)) / n;
    const double rho0 = aF / pow(exp(psi0), n);
    m_dConeConstant = n;
    m_dRadiusFactor = aF;
    m_dOriginRadius = rho0;
    return 1;
}

// The kernels of geodesy/detail/LambertKernel.h at width 1.
double CProjectionLambert::EquateLatitude(double phi) const
{
    return geoconv::lanes_scalar::IsometricLatitude(ConstantsOf(*this), phi);
}

double CProjectionLambert::EquateRadius(double phi) const
{
    const double s = sin(phi);
    return m_dSemiMajor * cos(phi) / sqrt(1 - m_dE2 * s * s);
}

double CProjectionLambert::Radius(double phi) const
{
    return geoconv::lanes_scalar::ConeRadius(ConstantsOf(*this), phi);
}

// Over-relaxed fixed point  b' = 2 atan( ((1 + e sin b) / (1 - e sin b))^(e/2) exp(psi) ) - pi/2:
// B := b + 1.3 (b' - b) until the correction is below the tolerance (not applied then)
// or 1000 corrections were made. Returns the count of corrections.
int CProjectionLambert::GetB(double psi, double& B) const
{
    return geoconv::lanes_scalar::LambertLatitude(ConstantsOf(*this), psi, B);
}

// x = rho0 - rho(B) cos(n L),  y = rho(B) sin(n L).
void CProjectionLambert::GetXY(double& B, double& L) const
{
    geoconv::lanes_scalar::LambertForward(ConstantsOf(*this), B, L);
}

// r = sqrt(y^2 + (rho0 - x)^2),  psi = (ln aF - ln r) / n,  L = atan2(y, rho0 - x) / n;
// B from psi, starting at pi/4.
void CProjectionLambert::GetBL(double& x, double& y) const
{
    geoconv::lanes_scalar::LambertInverse(ConstantsOf(*this), x, y);
}
