// Gauss-Krueger (transverse Mercator) power series to the sixth order in the longitude
// difference l. At latitude B: t = tan B, eta2 = e'2 cos^2 B, N = a / sqrt(1 - e2 sin^2 B),
// M = (1 - e2) a / (1 - e2 sin^2 B)^(3/2), X(B) the meridian arc.
#include <geoconv/geodesy/ProjectionGaussKruger.h>

#include <geoconv/geodesy/GeodesyConstants.h>
#include "geodesy/detail/LongitudeRange.h"
#include "geodesy/detail/SinCos.h"

#include <cmath>

namespace {

// Second eccentricity squared from the flattening: e'2 = 1 / (1 - f)^2 - 1.
double SecondEccentricity2(double f)
{
    return (1 / (1 - f)) / (1 - f) - 1;
}

}  // namespace

CProjectionGaussKruger::CProjectionGaussKruger()
{
    Initial(geoconv::kChina1980A, 1 / geoconv::kChina1980InvF);
}

CProjectionGaussKruger::CProjectionGaussKruger(double a, double f)
{
    Initial(a, f);
}

CProjectionGaussKruger::~CProjectionGaussKruger() = default;

// x = X(B) + N t ( l^2 c^2 / 2 + (5 - t^2 + 9 eta2 + 4 eta4) l^4 c^4 / 24
//                  + (61 - 58 t^2 + t^4 + 270 eta2 - 330 eta2 t^2) l^6 c^6 / 720 )
// y = N ( l c + (1 - t^2 + eta2) l^3 c^3 / 6 + (5 - 18 t^2 + t^4 + 14 eta2 - 58 eta2 t^2) l^5 c^5 / 120 )
int CProjectionGaussKruger::GaussXY(double& B, double& l) const
{
    const double b = B;
    double s = 0, c = 0;
    geoconv::SinCos(b, s, c);
    const double t = s / c;
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double eta2 = SecondEccentricity2(m_dFlattening) * c * c;
    const double eta4 = eta2 * eta2;
    const double N = m_dSemiMajor / sqrt(1 - m_dE2 * s * s);

    const double c2 = c * c;
    const double c3 = c2 * c;
    const double c4 = c2 * c2;
    const double c5 = c4 * c;
    const double c6 = c3 * c3;
    const double l2 = l * l;
    const double l3 = l2 * l;
    const double l4 = l2 * l2;
    const double l5 = l4 * l;
    const double l6 = l3 * l3;

    const double x = MeridianArc(b, s, c)
                     + N * t
                           * (l2 * c2 / 2 + (5 - t2 + 9 * eta2 + 4 * eta4) * l4 * c4 / 24
                              + (61 - 58 * t2 + t4 + 270 * eta2 - 330 * eta2 * t2) * l6 * c6 / 720);
    const double y = N
                     * (l * c + (1 - t2 + eta2) * l3 * c3 / 6
                        + (5 - 18 * t2 + t4 + 14 * eta2 - 58 * eta2 * t2) * l5 * c5 / 120);
    B = x;
    l = y;
    return 1;
}

int CProjectionGaussKruger::GaussXY(double& B, double& L, double L0) const
{
    B = B / geoconv::kRho;
    L = geoconv::ReduceLongitudeDifference(L - L0, geoconv::kHalfTurnDegrees) / geoconv::kRho;
    return GaussXY(B, L);
}

// At the footpoint latitude Bf of x:
// B = Bf - t y^2 / (2 M N) + t (5 + 3 t^2 + eta2 - 9 eta2 t^2) y^4 / (24 M N^3)
//        - t (61 + 90 t^2 + 45 t^4) y^6 / (720 M N^5)
// l = y / (N c) - (1 + 2 t^2 + eta2) y^3 / (6 N^3 c)
//        + (5 + 28 t^2 + 24 t^4 + 6 eta2 + 8 eta2 t^2) y^5 / (120 N^5 c)
// evaluated in powers of u = (y / N)^2 = y^2 W^2 / a^2, with y / N = y W / a and
// N / M = W^2 / (1 - e2):
// B = Bf - t (N/M) u (1/2 - (5 + 3 t^2 + eta2 - 9 eta2 t^2) u / 24 + (61 + 90 t^2 + 45 t^4) u^2 / 720)
// l = (y / N) / c (1 - (1 + 2 t^2 + eta2) u / 6 + (5 + 28 t^2 + 24 t^4 + 6 eta2 + 8 eta2 t^2) u^2 / 120)
int CProjectionGaussKruger::GaussBL(double& x, double& y) const
{
    // The ellipsoid's own constants first: they are ready when the footpoint is.
    const double e2 = m_dE2;
    const double ep2 = SecondEccentricity2(m_dFlattening);
    const double inverseA = 1 / m_dSemiMajor;
    double s = 0, c = 0;                           // sin Bf, cos Bf
    const double Bf = FootpointLatitude(x, s, c);
    const double inverseC = 1 / c;
    const double t = s * inverseC;
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double eta2 = ep2 * c * c;
    const double W2 = 1 - e2 * s * s;
    const double W = sqrt(W2);
    const double NoverM = W2 / (1 - e2);
    const double yN = y * W * inverseA;            // y / N
    const double u = (y * y) * (W2 * (inverseA * inverseA));   // (y / N)^2, without waiting for W

    const double B = Bf
                     - t * NoverM * u
                           * (0.5 - (5 + 3 * t2 + eta2 - 9 * eta2 * t2) * u * (1.0 / 24)
                              + (61 + 90 * t2 + 45 * t4) * (u * u) * (1.0 / 720));
    const double l = yN * inverseC
                     * (1 - (1 + 2 * t2 + eta2) * u * (1.0 / 6)
                        + (5 + 28 * t2 + 24 * t4 + 6 * eta2 + 8 * eta2 * t2) * (u * u) * (1.0 / 120));
    x = B;
    y = l;
    return 1;
}
