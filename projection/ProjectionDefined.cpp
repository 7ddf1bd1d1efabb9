// SPDX-License-Identifier: MIT
// CProjection's conversions with sides of defined kinds: the sides built from their
// definitions by Initial, and the point route, the defined route kernel at width 1
// (projection/detail/DefinedRouteKernel.h), which the batch lanes run at their widths.
#include <geoconv/projection/Projection.h>

#include "geodesy/detail/SinCos.h"
#include "projection/detail/DefinedRouteKernel.h"
#include "projection/detail/DefinedSideBuilder.h"
#include "projection/kinds/KindRegistry.h"

#include <geoconv/geodesy/GeodesyConstants.h>

#include <cmath>
#include <limits>
#include <string>

using Side = CProjectionParameter;

namespace {

// Same datum: the same ellipsoid and the same shift to WGS 84.
bool SameDatum(const geoconv::detail::DefinedSide& a, const geoconv::detail::DefinedSide& b)
{
    // Two null-grid sides count as one datum even when their ellipsoids differ, since this test
    // returns before any shape is compared.
    if (a.nullGrid && b.nullGrid) return true;
    // The comparisons are exact, so two definitions that differ only in a last digit are different
    // datums and get a shift.
    if (a.nullGrid != b.nullGrid || a.ellipsoid.a != b.ellipsoid.a || a.ellipsoid.f != b.ellipsoid.f
        || a.shiftParameters != b.shiftParameters)
        return false;
    const geoconv::HelmertConstants& p = a.toWgs84;
    const geoconv::HelmertConstants& q = b.toWgs84;
    return p.dX == q.dX && p.dY == q.dY && p.dZ == q.dZ && p.eX == q.eX && p.eY == q.eY && p.eZ == q.eZ && p.m == q.m;
}

}  // namespace

CString CProjection::GetDefinitionError() const { return m_strDefinitionError; }

// Tells what happens between the two datums: 1 when a shift is applied, 2 when the geocentric
// ellipsoids differ in shape but no shift joins them, and 0 when the shapes agree or no route has
// been built.
int CProjection::GetDefinedDatumStep() const
{
    const geoconv::detail::DefinedRoute* r = m_pDefinedRoute.get();
    if (r == nullptr) return 0;
    if (r->shift) return 1;
    const bool sameShape = r->in.geocentric.a == r->out.geocentric.a && r->in.geocentric.f == r->out.geocentric.f;
    return sameShape ? 0 : 2;
}

namespace {

// A side of the other kinds beside a defined one: its kernel loaded as Initial loads it
// (the Gauss-Krueger kernel for Gauss and UTM and for a geodetic unit, the Lambert
// kernel and cone for Lambert), and the side as the defined route sees it: geographic
// on that ellipsoid, its plane stages its own.
bool BuildLegacySide(const CProjectionParameter& parameter, const CString& file, const double* shape,
                     CProjectionGaussKruger& gauss, CProjectionLambert& lambert, geoconv::detail::DefinedSide& side,
                     std::string& why)
{
    const std::int32_t type = parameter.m_nProjectionType;
    const bool plane = Side::IsPlaneUnit(parameter.m_nUnit);
    const geoconv::detail::PlaneKind kernelKind = geoconv::lanes_scalar::kinds::PlaneKindOf(type);
    // Only a plane unit needs a projection kernel. A geographic side of a type without one passes
    // here and merely borrows the Gauss-Krueger object below to hold its ellipsoid.
    if (plane && kernelKind == geoconv::detail::PlaneKind::None) {
        // TypeName may give null, from which a std::string must not be built, hence the question
        // mark.
        why = "a plane side of type " + std::string(Side::TypeName(type) ? Side::TypeName(type) : "?")
              + " has no projection to convert with";
        return false;
    }
    const bool cone = kernelKind == geoconv::detail::PlaneKind::Lambert;
    // A reference to the conversion object's own kernel, not a copy: what is loaded here stays in
    // the object for its own plane stages in ExchangeDefined.
    CEllipsoid& kernel = cone ? static_cast<CEllipsoid&>(lambert) : static_cast<CEllipsoid&>(gauss);
    const std::string name = parameter.m_strEllipsoid.str();
    // Asked before loading, so that a missing name and an unusable shape get different messages.
    // An explicit shape needs no section in the file.
    if (shape == nullptr && !geoconv::detail::HasEllipsoidSection(file, parameter.m_strEllipsoid)) {
        why = "no ellipsoid '" + name + "' in the parameter file";
        return false;
    }
    const int loaded = shape != nullptr ? kernel.Initial(shape[0], shape[1])
                                        : kernel.Initial(file, parameter.m_strEllipsoid);
    if (loaded == 0) {
        why = "the ellipsoid '" + name + "' is no usable shape";
        return false;
    }
    // The parallels and the origin latitude are divided by kRho to go from degrees to radians: 45
    // degrees becomes about 0.7854.
    if (cone)
        lambert.Create(parameter.m_dStandardParallel1 / geoconv::kRho, parameter.m_dStandardParallel2 / geoconv::kRho,
                       parameter.m_dOriginLatitude / geoconv::kRho);
    side = geoconv::detail::DefinedSide{};
    // The side passes for longitude/latitude whatever its real type; legacyPlane below is what
    // makes ExchangeDefined run the plane stages of the object instead of the defined ones.
    side.type = Side::typeLongLat;
    side.usable = true;
    side.legacy = true;
    side.legacyPlane = plane;
    side.unit = parameter.m_nUnit;
    side.eastFirst = Side::IsEastFirst(parameter.m_nAxisOrder);
    side.metresPerUnit = 1;
    side.ellipsoid.a = kernel.m_dSemiMajor;
    side.ellipsoid.f = kernel.m_dFlattening;
    side.ellipsoid.e2 = kernel.m_dE2;
    side.geocentric = side.ellipsoid;
    // The scale is a factor (1 + k), not the difference k, so 1 is the neutral value; 0 would
    // shrink the geocentric coordinates to nothing.
    side.toWgs84.m = 1;
    return true;
}

}  // namespace

// Returns 1 with a route in place, or 0 with the reason in m_strDefinitionError. The old route is
// dropped first and the new one stored only once both sides are built, so after a failure
// ExchangeDefined gives NaN rather than results of an earlier definition.
int CProjection::InitialDefined(CString file, const double* shape)
{
    m_pDefinedRoute.reset();
    m_strDefinitionError.Empty();
    auto route = std::make_shared<geoconv::detail::DefinedRoute>();
    std::string why;
    const bool builtIn = Side::IsDefinedType(m_ParameterIn.m_nProjectionType)
                             ? geoconv::detail::BuildDefinedSide(m_ParameterIn, file, shape, route->in, why)
                             : BuildLegacySide(m_ParameterIn, file, shape, m_GaussIn, m_LambertIn, route->in, why);
    if (!builtIn) {
        m_strDefinitionError = CString("the input side: " + why);
        return 0;
    }
    const bool builtOut = Side::IsDefinedType(m_ParameterOut.m_nProjectionType)
                              ? geoconv::detail::BuildDefinedSide(m_ParameterOut, file, shape, route->out, why)
                              : BuildLegacySide(m_ParameterOut, file, shape, m_GaussOut, m_LambertOut, route->out, why);
    if (!builtOut) {
        m_strDefinitionError = CString("the output side: " + why);
        return 0;
    }
    const auto carries = [](const geoconv::detail::DefinedSide& s) { return s.shiftParameters != 0 || s.nullGrid; };
    // A shift needs a datum relation on both sides and a difference between them. With 3 shift
    // parameters on the input and 7 on the output it is set; with none and no null grid on one
    // side it stays off, whatever the other holds.
    route->shift = carries(route->in) && carries(route->out) && !SameDatum(route->in, route->out);
    route->sine = geoconv::detail::kSinCosTable.sine;
    route->cosine = geoconv::detail::kSinCosTable.cosine;
    m_pDefinedRoute = std::move(route);
    return 1;
}

// An empty string means no fault found, and also that there is no route or that the input side is
// of the other kinds, which are not examined.
CString CProjection::GetDefinedInputFault(const double* input) const
{
    namespace lanes = geoconv::lanes_scalar;
    constexpr double kMillimetre = 0.001;
    constexpr double kRightAngle = 1.5707963267948966;
    const geoconv::detail::DefinedRoute* r = m_pDefinedRoute.get();
    if (r == nullptr || r->in.legacy) return CString();
    const lanes::SinCosTables table{r->sine, r->cosine};
    double north = 0, east = 0;
    lanes::DefinedDecode(r->in, input[0], input[1], north, east);
    if (!r->in.plane) {
        // Written as a negated comparison so that NaN is reported too. The limit is in radians: 95
        // degrees is about 1.658 and fails against 1.5708.
        if (!(std::fabs(north) <= kRightAngle)) return CString("its latitude is beyond 90 degrees");
        return CString();
    }
    bool unused = false;
    // The steps convert in place, so they work on copies and north and east stay as the reference
    // for the comparison.
    double phi = north, lambda = east;
    lanes::DefinedToGeodetic(r->in, table, phi, lambda, unused);
    double n = phi, e = lambda;
    lanes::GeodeticToDefined(r->in, table, n, e, unused);
    // Each axis is tested on its own: a round trip off by 0.0004 passes, one off by 0.002 is a
    // fault, and so is a NaN from either step.
    if (!(std::fabs(n - north) <= kMillimetre && std::fabs(e - east) <= kMillimetre))
        return CString("it lies off the projection of the "
                       + CProjectionParameter(m_ParameterIn).GetPrjectionType().str()
                       + " side it comes from: its inverse does not convert back to it within a millimetre");
    return CString();
}

void CProjection::ExchangeDefined(double* p, int n)
{
    namespace lanes = geoconv::lanes_scalar;
    if (!m_pDefinedRoute) {
        p[0] = std::numeric_limits<double>::quiet_NaN();
        p[1] = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    const geoconv::detail::DefinedRoute& r = *m_pDefinedRoute;
    // With n below 3 the caller's array may end after two values, so p[2] is not touched and the
    // height counts as 0.
    double height = n >= 3 ? p[2] : 0.0;
    bool unused = false;  // width 1 follows every path
    if (!r.in.legacyPlane && !r.out.legacyPlane) {
        lanes::DefinedRouteConvert(r, p[0], p[1], height, unused);
        if (n >= 3) p[2] = height;
        return;
    }
    // A plane side of the other kinds: its own stages about the defined route's steps.
    const lanes::SinCosTables table{r.sine, r.cosine};
    // Working triple of latitude or northing, longitude or easting, and height; p keeps the input
    // until the final encode.
    double q[3] = {0, 0, height};
    lanes::DefinedDecode(r.in, p[0], p[1], q[0], q[1]);
    if (r.in.legacyPlane) {
        if (m_ParameterIn.m_nFlags & Side::flagCustomCenterLongitude)
            ExchangeCustomBL(q);
        else
            ExchangeBL(q);
    } else {
        lanes::DefinedToGeodetic(r.in, table, q[0], q[1], unused);
    }
    // The shift works on geographic coordinates, so it must stand after the input's inverse
    // projection and before the output's forward one.
    if (r.shift) lanes::DefinedShift(r, q[0], q[1], q[2]);
    if (r.out.legacyPlane) {
        if (m_ParameterOut.m_nFlags & Side::flagCustomCenterLongitude)
            ExchangeCustomXY(q);
        else
            ExchangeXY(q);
    } else {
        lanes::GeodeticToDefined(r.out, table, q[0], q[1], unused);
    }
    lanes::DefinedEncode(r.out, q[0], q[1], p[0], p[1]);
}
