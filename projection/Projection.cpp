// SPDX-License-Identifier: MIT
// CProjection: the object, its side descriptions, the loading of its kernels and the
// point pipeline. The stages live in ProjectionStages.cpp (plane <-> geodetic) and
// ProjectionDatum.cpp (datum shift); text files and the archive form elsewhere.
#include <geoconv/projection/Projection.h>

#include "projection/detail/UnitKernel.h"
#include "projection/kinds/KindRegistry.h"

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/textutil/AngleFormat.h>

#include <cstdint>
#include <cstring>
#include <string>

using geoconv::kRho;
using Side = CProjectionParameter;
using geoconv::detail::PlaneKind;
using geoconv::lanes_scalar::kinds::PlaneKindOf;

namespace {

// Whether the first and the last Word-sized pieces of p and q (n bytes each, at least
// the size of a Word) are equal: together they cover all n bytes.
template <typename Word>
bool SameEnds(const char* p, const char* q, std::size_t n) noexcept
{
    Word p0 = 0, q0 = 0, p1 = 0, q1 = 0;
    std::memcpy(&p0, p, sizeof(Word));
    std::memcpy(&q0, q, sizeof(Word));
    std::memcpy(&p1, p + n - sizeof(Word), sizeof(Word));
    std::memcpy(&q1, q + n - sizeof(Word), sizeof(Word));
    return ((p0 ^ q0) | (p1 ^ q1)) == 0;
}

// Exact equality of two texts, letter case counting, without a library call for the
// short ones (ellipsoid names).
bool SameText(const std::string& a, const std::string& b) noexcept
{
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n > 16) return std::memcmp(p, q, n) == 0;
    if (n >= 8) return SameEnds<std::uint64_t>(p, q, n);
    if (n >= 4) return SameEnds<std::uint32_t>(p, q, n);
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

// The caller's unit to radians (geodetic) or metres (plane), in place: the kernel of
// projection/detail/UnitKernel.h at width 1.
void DecodeUnit(int unit, double& v) { v = geoconv::lanes_scalar::DecodeUnit(unit, v); }

// Radians or metres to the caller's unit, in place.
void EncodeUnit(int unit, double& v) { v = geoconv::lanes_scalar::EncodeUnit(unit, v); }

void Swap(double* p)
{
    const double t = p[0];
    p[0] = p[1];
    p[1] = t;
}

// A Lambert kernel's cone from the record's parallels and origin, in degrees.
void CreateCone(CProjectionLambert& lambert, const CProjectionParameter& side)
{
    lambert.Create(side.m_dStandardParallel1 / kRho, side.m_dStandardParallel2 / kRho, side.m_dOriginLatitude / kRho);
}

// The accurate transverse Mercator on the ellipsoid a Gauss-Krueger kernel loaded.
CProjectionTransverseMercator AccurateOf(const CEllipsoid& gauss)
{
    return CProjectionTransverseMercator(gauss.m_dSemiMajor, gauss.m_dFlattening);
}

}  // namespace

// The accurate kernels start on the Gauss-Krueger kernels' ellipsoid, as Initial leaves them.
CProjection::CProjection()
    : m_AccurateIn(m_GaussIn.m_dSemiMajor, m_GaussIn.m_dFlattening),
      m_AccurateOut(m_GaussOut.m_dSemiMajor, m_GaussOut.m_dFlattening)
{}

CProjection::CProjection(const CProjection& other) = default;

CProjection::~CProjection() = default;

void CProjection::SetProgressPos(double /*fraction*/) {}

CProjection& CProjection::operator=(const CProjection& other)
{
    if (this == &other) return *this;
    m_LambertIn = other.m_LambertIn;
    m_LambertOut = other.m_LambertOut;
    m_GaussIn = other.m_GaussIn;
    m_GaussOut = other.m_GaussOut;
    m_AccurateIn = other.m_AccurateIn;
    m_AccurateOut = other.m_AccurateOut;
    m_ParameterIn = other.m_ParameterIn;
    m_ParameterOut = other.m_ParameterOut;
    m_nEarchX = other.m_nEarchX;
    m_nEarchY = other.m_nEarchY;
    m_strParameterFile = other.m_strParameterFile;
    m_pDefinedRoute = other.m_pDefinedRoute;
    m_strDefinitionError = other.m_strDefinitionError;
    // m_nDecimalDigits is the target's own printing setting and stays.
    return *this;
}

int CProjection::SetInArgv(CString text) { return m_ParameterIn.SetArgv(text); }

int CProjection::SetOutArgv(CString text) { return m_ParameterOut.SetArgv(text); }

int CProjection::SetArgv(CString in, CString out)
{
    if (m_ParameterIn.SetArgv(in) == 0) return 0;  // the output record is not touched
    return m_ParameterOut.SetArgv(out) != 0 ? 1 : 0;
}

CString CProjection::GetInArgv() { return m_ParameterIn.GetArgv(); }

CString CProjection::GetOutArgv() { return m_ParameterOut.GetArgv(); }

void CProjection::SetEarch(int eastRule, int northRule)
{
    m_nEarchY = eastRule;
    m_nEarchX = northRule;
    m_ParameterIn.SetEarch(eastRule, northRule);
    m_ParameterOut.SetEarch(eastRule, northRule);
}

void CProjection::GetEarch(int& eastRule, int& northRule)
{
    eastRule = m_nEarchY;
    northRule = m_nEarchX;
}

void CProjection::SetDecimalDigits(int digits) { m_nDecimalDigits = digits; }

int CProjection::SetInBasesOut(int axisOrder, int unit)
{
    m_ParameterIn = m_ParameterOut;
    m_ParameterIn.m_nAxisOrder = axisOrder;
    m_ParameterIn.m_nUnit = unit;
    return 1;
}

int CProjection::SetOutBasesIn(int axisOrder, int unit)
{
    m_ParameterOut = m_ParameterIn;
    m_ParameterOut.m_nAxisOrder = axisOrder;
    m_ParameterOut.m_nUnit = unit;
    return 1;
}

// Loads each side's kernel by its ellipsoid name; the input kernel also receives the
// datum parameters from the input name to the output name when the names differ.
// A Lambert kernel then builds its cone, a Gauss-Krueger kernel its side's accurate
// transverse Mercator (whether flag bit 3 asks for it now or later). 1 when both sides
// were loaded.
int CProjection::Initial(CString file)
{
    if (Side::IsDefinedType(m_ParameterIn.m_nProjectionType) || Side::IsDefinedType(m_ParameterOut.m_nProjectionType)) {
        // Kept for the PROJECTION statements of a file conversion, as below.
        if (!file.IsEmpty()) m_strParameterFile = file;
        return InitialDefined(file, nullptr);
    }
    const CString& in = m_ParameterIn.m_strEllipsoid;
    const CString& out = m_ParameterOut.m_strEllipsoid;
    if (file.IsEmpty() || in.IsEmpty() || out.IsEmpty()) return 0;
    m_strParameterFile = file;

    // The kernel each side's kind runs (projection/kinds/).
    int r1 = 0;
    const PlaneKind inKernel = PlaneKindOf(m_ParameterIn.m_nProjectionType);
    if (inKernel != PlaneKind::None) {
        CEllipsoid& kernel = inKernel == PlaneKind::Gauss ? static_cast<CEllipsoid&>(m_GaussIn)
                                                          : static_cast<CEllipsoid&>(m_LambertIn);
        r1 = kernel.Initial(file, in);
        if (in != out) kernel.Initial(file, in, out);  // found or not, the record is set
        if (inKernel == PlaneKind::Lambert)
            CreateCone(m_LambertIn, m_ParameterIn);
        else
            m_AccurateIn = AccurateOf(m_GaussIn);
    }

    int r2 = 0;
    const PlaneKind outKernel = PlaneKindOf(m_ParameterOut.m_nProjectionType);
    if (outKernel == PlaneKind::Gauss) {
        r2 = m_GaussOut.Initial(file, out);
        m_AccurateOut = AccurateOf(m_GaussOut);
    } else if (outKernel == PlaneKind::Lambert) {
        r2 = m_LambertOut.Initial(file, out);
        CreateCone(m_LambertOut, m_ParameterOut);
    }
    return (r1 != 0 && r2 != 0) ? 1 : 0;
}

// Both sides' kernels get the one ellipsoid (a, f); no datum parameters change.
int CProjection::Initial(double a, double f)
{
    m_strParameterFile.Empty();
    if (Side::IsDefinedType(m_ParameterIn.m_nProjectionType) || Side::IsDefinedType(m_ParameterOut.m_nProjectionType)) {
        const double shape[2] = {a, f};
        return InitialDefined(CString(), shape);
    }

    int r1 = 0;
    const PlaneKind inKernel = PlaneKindOf(m_ParameterIn.m_nProjectionType);
    if (inKernel == PlaneKind::Gauss) {
        r1 = m_GaussIn.Initial(a, f);
        m_AccurateIn = AccurateOf(m_GaussIn);
    } else if (inKernel == PlaneKind::Lambert) {
        r1 = m_LambertIn.Initial(a, f);
        CreateCone(m_LambertIn, m_ParameterIn);
    }

    int r2 = 0;
    const PlaneKind outKernel = PlaneKindOf(m_ParameterOut.m_nProjectionType);
    if (outKernel == PlaneKind::Gauss) {
        r2 = m_GaussOut.Initial(a, f);
        m_AccurateOut = AccurateOf(m_GaussOut);
    } else if (outKernel == PlaneKind::Lambert) {
        r2 = m_LambertOut.Initial(a, f);
        CreateCone(m_LambertOut, m_ParameterOut);
    }
    return (r1 != 0 && r2 != 0) ? 1 : 0;
}

// The point pipeline. p[0], p[1] arrive in the input side's unit and axis order and
// leave in the output side's; between decoding and encoding p[0] is the north value
// and p[1] the east value. The middle stages run only when a side is plane.
int CProjection::Exchange(double* p, int n)
{
    if (n < 2 || p == nullptr) return n;
    const CProjectionParameter& in = m_ParameterIn;
    const CProjectionParameter& out = m_ParameterOut;
    if (Side::IsDefinedType(in.m_nProjectionType) || Side::IsDefinedType(out.m_nProjectionType)) {
        ExchangeDefined(p, n);
        return n;
    }

    DecodeUnit(in.m_nUnit, p[0]);
    DecodeUnit(in.m_nUnit, p[1]);
    if (Side::IsEastFirst(in.m_nAxisOrder)) Swap(p);

    if (Side::IsPlaneUnit(in.m_nUnit) || Side::IsPlaneUnit(out.m_nUnit)) Exchange(p);

    EncodeUnit(out.m_nUnit, p[0]);
    EncodeUnit(out.m_nUnit, p[1]);
    if (Side::IsEastFirst(out.m_nAxisOrder)) Swap(p);
    return n;
}

// Plane to geodetic on the input side, the datum shift when the ellipsoid names
// differ, geodetic to plane on the output side. Each stage checks its own side.
void CProjection::Exchange(double* p)
{
    if (m_ParameterIn.m_nFlags & Side::flagCustomCenterLongitude)
        ExchangeCustomBL(p);
    else
        ExchangeBL(p);

    // Exact comparison, letter case counts; read at each point, so a renamed side
    // takes effect at once (its kernels follow at the next Initial).
    if (!SameText(m_ParameterIn.m_strEllipsoid.str(), m_ParameterOut.m_strEllipsoid.str())) ExchangeOldToNew(p);

    if (m_ParameterOut.m_nFlags & Side::flagCustomCenterLongitude)
        ExchangeCustomXY(p);
    else
        ExchangeXY(p);
}
