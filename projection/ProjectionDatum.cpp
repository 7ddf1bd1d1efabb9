// SPDX-License-Identifier: MIT
// CProjection's datum stage: from the input side's datum to the output side's, by the
// conversion record of the input side's kernel. Geocentric routes (types 1 and 2) go
// through X, Y, Z; geodetic routes (types 3 to 6) add differential corrections to B, L
// and H. Angles in radians, lengths in metres; rotations in the record in seconds of arc.
#include <geoconv/projection/Projection.h>

#include "geodesy/detail/GeocentricKernel.h"
#include "geodesy/detail/GeodeticDatumKernel.h"
#include "geodesy/detail/HelmertKernel.h"
#include "projection/detail/DatumConstants.h"
#include "projection/kinds/KindRegistry.h"
#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>
#include <cstdint>

using Side = CProjectionParameter;
using Conversion = CConversionParameter;

namespace {

// Indices into CConversionParameter::m_dParameter.
constexpr int kDX = 0;
constexpr int kDY = 1;
constexpr int kDZ = 2;

// The kernel of a side by its type: Gauss and UTM the Gauss-Krueger kernel, Lambert the
// Lambert kernel, other types none.
CEllipsoid* SideKernel(std::int32_t type, CProjectionGaussKruger& gauss, CProjectionLambert& lambert)
{
    switch (geoconv::lanes_scalar::kinds::PlaneKindOf(type)) {  // the kernel the side's kind runs
    case geoconv::detail::PlaneKind::Gauss: return &gauss;
    case geoconv::detail::PlaneKind::Lambert: return &lambert;
    default: return nullptr;
    }
}

}  // namespace

// Dispatch on the input kernel's record: types 1 and 2 geocentric, 3 to 6 geodetic, any
// other type nothing. An output side of a type without kernel (Mercator, Albers) gives
// the geodetic routes no target ellipsoid; they then take the input kernel as target,
// so that only the record's own values act (no ellipsoid difference).
void CProjection::ExchangeOldToNew(double* p)
{
    CEllipsoid* source = SideKernel(m_ParameterIn.m_nProjectionType, m_GaussIn, m_LambertIn);
    if (source == nullptr) return;
    CEllipsoid* target = SideKernel(m_ParameterOut.m_nProjectionType, m_GaussOut, m_LambertOut);
    if (target == nullptr) target = source;
    switch (source->m_Conversion.m_nType) {
    case Conversion::typeShift3:
    case Conversion::typeSimilarity7: ExchangeToOther(p); break;
    case Conversion::typeMolodensky:
    case Conversion::typeDifferential7:
    case Conversion::typeDifferential7FirstOrder:
    case Conversion::typeArcWeighted: ExchangeToOtherBL(source, target, p); break;
    default: break;
    }
}

// Geocentric route: (B, L, 0) to X, Y, Z on the source ellipsoid, the record's shift or
// similarity, back to B, L on the target ellipsoid. The height is taken as 0 and the
// target height dropped: p[2] is neither read nor written. A side without kernel skips
// its step (for the output side p[0], p[1] then receive the transformed X and Y).
void CProjection::ExchangeToOther(double* p)
{
    double w[3] = {p[0], p[1], 0};
    CEllipsoid* source = SideKernel(m_ParameterIn.m_nProjectionType, m_GaussIn, m_LambertIn);
    if (source != nullptr) {
        source->toXYZ(w[0], w[1], w[2]);
        ExchangeToOtherXYZ(source, w);
    }
    CEllipsoid* target = SideKernel(m_ParameterOut.m_nProjectionType, m_GaussOut, m_LambertOut);
    if (target != nullptr) {
        // B and L as toBLH gives them; the height it would add is dropped here.
        const double B = target->GetB(w[0], w[1], w[2]);
        w[1] = geoconv::lanes_scalar::GeocentricLongitude(w[0], w[1]);
        w[0] = B;
    }
    p[0] = w[0];
    p[1] = w[1];
}

// Cartesian step of the source record, the kernels of geodesy/detail/HelmertKernel.h at
// width 1. Type 1: X += dX, Y += dY, Z += dZ. Type 2, with
// e = r / 3600 / rho for each rotation and m = 1 + k, all from the old X, Y, Z:
//   X' = m X + dX + eZ Y - eY Z
//   Y' = m Y + dY - eZ X + eX Z
//   Z' = m Z + dZ + eY X - eX Y
// Any other type leaves the triple unchanged.
void CProjection::ExchangeToOtherXYZ(CEllipsoid* source, double* xyz)
{
    const CConversionParameter& c = source->m_Conversion;
    const double* v = c.m_dParameter;
    if (c.m_nType == Conversion::typeShift3) {
        const geoconv::HelmertConstants h{v[kDX], v[kDY], v[kDZ], 0, 0, 0, 1};
        geoconv::lanes_scalar::Shift3(h, xyz[0], xyz[1], xyz[2]);
    } else if (c.m_nType == Conversion::typeSimilarity7) {
        geoconv::lanes_scalar::Similarity7(geoconv::detail::HelmertOf(c), xyz[0], xyz[1], xyz[2]);
    }
}

// Geodetic route: p[0] += dB, p[1] += dL, p[2] += dH by the source record's type. With
// the target's a, f, e2: W = sqrt(1 - e2 sin^2 B), N = a / W, M = (1 - e2) a / W^3;
// da, de2, df are target minus source; eX, eY, eZ the rotations in radians.
//
// Type 3, Molodensky:
//   dB = [ N / (2 W^2) (2 - e2 sin^2 B) de2 + e2 / W da ] sin B cos B / (M + H)
//        - (dX sin B cos L + dY sin B sin L - dZ cos B) / (M + H)
//   dL = (-dX sin L + dY cos L) / ((N + H) cos B)
//   dH = dX cos B cos L + dY cos B sin L + dZ sin B - W da + N / 2 sin^2 B de2
//
// Type 4, seven-parameter differential formula:
//   dB = (-dX sin B cos L - dY sin B sin L + dZ cos B) / (M + H) - eX sin L + eY cos L
//        - N / M e2 sin B cos B k
//        + [ e2 N / a sin B cos B da + M (2 - e2 sin^2 B) / (1 - f) sin B cos B df ] / (M + H)
//   dL = tan B cos L eX + tan B sin L eY - eZ + (-dX sin L + dY cos L) / ((N + H) cos B)
//   dH = dX cos B cos L + dY cos B sin L + dZ sin B - e2 N sin B cos B sin L eX
//        + e2 N sin B cos B cos L eY + W^2 N k - W da + M W^2 sin^2 B df / (1 - f)
//
// Type 5, seven-parameter differential formula to first order in the flattening: the
// differential similarity transformation in geodetic coordinates in the form of the
// Russian national standard GOST R 51794-2008 (transformation of geodetic coordinates
// between systems), whose rotations have the sign of the type 2 similarity above; there
// a and e2 are the means of the two ellipsoids, here the target's as for type 4. It is
// the type 2 similarity (shift, rotation, scale) together with the change of ellipsoid,
// linearised and mapped to B, L, H through the inverse Jacobian of the geodetic to
// geocentric conversion, keeping the terms of first order in e2 (about 2f):
//   dB = [ N / a e2 sin B cos B da + (N^2 / a^2 + 1) N sin B cos B de2 / 2
//          - (dX cos L + dY sin L) sin B + dZ cos B ] / (M + H)
//        + (1 + e2 cos 2B) (eY cos L - eX sin L) - e2 sin B cos B k
//   dL = (-dX sin L + dY cos L) / ((N + H) cos B) + (1 - e2) tan B (eX cos L + eY sin L) - eZ
//   dH = -a / N da + N sin^2 B de2 / 2 + (dX cos L + dY sin L) cos B + dZ sin B
//        - N e2 sin B cos B (eX sin L - eY cos L) + (a^2 / N + H) k
// Against the exact type 2 it differs by terms of second order in e2 and in the small
// parameters: well below a millimetre for shifts of a few hundred metres.
//
// Type 6, with the source's meridian-arc coefficients A, B, C, D (here B is that
// coefficient, not the latitude):
//   dB = (dX - B da + C eX + D k) / (A a)
//   dL = (dY + C eY + D k) / (A a cos(latitude))
//   dH = (dZ - B da + C eZ + D k) / A
//
// Any other type: no correction. At the poles the cos B divisors make dL meaningless.
// The kernel of geodesy/detail/GeodeticDatumKernel.h at width 1.
void CProjection::ExchangeToOtherBL(CEllipsoid* source, CEllipsoid* target, double* p)
{
    geoconv::lanes_scalar::GeodeticDatumShift(geoconv::detail::GeodeticDatumOf(*source, *target), p[0], p[1], p[2]);
}
