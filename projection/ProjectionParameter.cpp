// SPDX-License-Identifier: MIT
// One side's description, its argument string and its archive form.
#include <geoconv/projection/ProjectionParameter.h>

#include "projection/detail/PlaneRuleKernel.h"
#include "projection/detail/SideCompiler.h"

#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/NumberScan.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using geoconv::lanes_scalar::kinds::CommaList;  // the tokens' lists, as the kinds read theirs

// The argument string has five tokens; any further ones are not read.
constexpr std::size_t kMaxArgvTokens = 5;

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The full ellipsoid name for a short one: "54", "80" and the years 1954, 1967, 1975,
// 1980, 1983 name the China datums; a name holding "WGS-84" names WGS-84 itself.
std::string ExpandEllipsoidName(std::string_view name)
{
    if (StartsWith(name, "54")) return "China-1954";
    if (StartsWith(name, "80")) return "China-1980";
    if (StartsWith(name, "19")) {
        for (const char* year : {"1954", "1967", "1975", "1980", "1983"})
            if (StartsWith(name, year)) return std::string("China-") + year;
        return std::string(name);
    }
    if (name.find("WGS-84") != std::string_view::npos && name != "WGS-84") return "WGS-84";
    return std::string(name);
}


void SetFlag(std::uint32_t& flags, std::uint32_t bit, int enable)
{
    if (enable)
        flags |= bit;
    else
        flags &= ~bit;
}

}  // namespace

CProjectionParameter::CProjectionParameter() = default;
CProjectionParameter::CProjectionParameter(const CProjectionParameter& other) = default;
CProjectionParameter& CProjectionParameter::operator=(const CProjectionParameter& other) = default;
CProjectionParameter::~CProjectionParameter() = default;

namespace {

struct DefinedTypeName {
    std::int32_t type;
    const char* name;
    std::int32_t epsgMethod;
};

// The defined kinds' names and the EPSG methods they follow.
constexpr DefinedTypeName kDefinedTypes[] = {
    {CProjectionParameter::typeLongLat, "LongLat", 0},
    {CProjectionParameter::typeTransverseMercator, "TransverseMercator", 9807},
    {CProjectionParameter::typeTransverseMercatorSouth, "TransverseMercatorSouth", 9808},
    {CProjectionParameter::typeCassiniSoldner, "CassiniSoldner", 9806},
    {CProjectionParameter::typeLambertConic1SP, "LambertConic1SP", 9801},
    {CProjectionParameter::typeLambertConic2SP, "LambertConic2SP", 9802},
    {CProjectionParameter::typeLambertConicWest, "LambertConicWest", 9826},
    {CProjectionParameter::typeAlbersEqualArea, "AlbersEqualArea", 9822},
    {CProjectionParameter::typeMercatorA, "MercatorA", 9804},
    {CProjectionParameter::typeMercatorB, "MercatorB", 9805},
    {CProjectionParameter::typePseudoMercator, "PseudoMercator", 1024},
    {CProjectionParameter::typeLambertAzimuthal, "LambertAzimuthal", 9820},
    {CProjectionParameter::typeObliqueStereographic, "ObliqueStereographic", 9809},
    {CProjectionParameter::typePolarStereographicA, "PolarStereographicA", 9810},
    {CProjectionParameter::typePolarStereographicB, "PolarStereographicB", 9829},
    {CProjectionParameter::typePolarStereographicC, "PolarStereographicC", 9830},
    {CProjectionParameter::typeHotineA, "HotineA", 9812},
    {CProjectionParameter::typeHotineB, "HotineB", 9815},
    {CProjectionParameter::typeKrovak, "Krovak", 9819},
    {CProjectionParameter::typeKrovakNorth, "KrovakNorth", 1041},
    {CProjectionParameter::typeCassiniHyperbolic, "CassiniHyperbolic", 9833},
};

const DefinedTypeName* DefinedTypeOf(std::int32_t type)
{
    for (const DefinedTypeName& t : kDefinedTypes)
        if (t.type == type) return &t;
    return nullptr;
}

}  // namespace

std::int32_t CProjectionParameter::EpsgMethodOf(std::int32_t type)
{
    const DefinedTypeName* t = DefinedTypeOf(type);
    return t ? t->epsgMethod : 0;
}

// The older kinds' names, defaults, kernels and zone numbers are their kinds'
// (projection/kinds/KindRegistry.h).
const char* CProjectionParameter::TypeName(std::int32_t type)
{
    if (const char* name = geoconv::lanes_scalar::kinds::NameOfKind(type)) return name;
    const DefinedTypeName* t = DefinedTypeOf(type);
    return t ? t->name : nullptr;
}

bool CProjectionParameter::IsGaussType(std::int32_t type)
{
    return geoconv::lanes_scalar::kinds::PlaneKindOf(type) == geoconv::detail::PlaneKind::Gauss;
}

bool CProjectionParameter::HasKernel(std::int32_t type)
{
    return geoconv::lanes_scalar::kinds::PlaneKindOf(type) != geoconv::detail::PlaneKind::None;
}

bool CProjectionParameter::IsZoneNumber(std::int32_t type, std::int32_t width, std::int64_t z)
{
    if (width == zoneWidth6) return z >= 1 && z <= kZones6;
    if (width == zoneWidth3) return z >= geoconv::lanes_scalar::kinds::ZoneNumberingOf(type).first3 && z <= kZones3;
    return false;
}

int CProjectionParameter::SetPrjectionType(CString name)
{
    for (const DefinedTypeName& t : kDefinedTypes)
        if (name.CompareNoCase(t.name) == 0) {
            m_nProjectionType = t.type;
            m_dScaleFactor = 1.0;
            return 1;
        }
    return geoconv::lanes_scalar::kinds::AnyKind([this, &name](auto kind) {
        using Kind = decltype(kind);
        for (const char* kindName : Kind::kNames)
            if (name.CompareNoCase(kindName) == 0) {
                m_nProjectionType = Kind::kType;
                Kind::TakeDefaults(*this);
                return true;
            }
        return false;
    })
               ? 1
               : 0;
}

CString CProjectionParameter::GetPrjectionType()
{
    const char* name = TypeName(m_nProjectionType);
    return name ? CString(name) : CString();
}

int CProjectionParameter::SetArgv(CString text)
{
    const std::vector<std::string_view> tokens = geoconv::SplitTokens(text.str(), kMaxArgvTokens);
    const std::size_t n = tokens.size();
    if (n < 2) return 0;

    m_strEllipsoid = CString(ExpandEllipsoidName(tokens[0]));

    if (!SetPrjectionType(CString(tokens[1]))) {
        m_nProjectionType = typeGauss;
        m_nUnit = unitDegrees;
        m_nAxisOrder = 0;  // east value first
        return 2;
    }
    if (n == 2) {
        // A defined kind given by its name alone: no keys, its own unit, east first.
        if (IsDefinedType(m_nProjectionType)) {
            m_strDefinition.Empty();
            m_nAxisOrder = axisEastFirst;
            m_nUnit = m_nProjectionType == typeLongLat ? unitDegrees : unitMetres;
        }
        return 2;
    }

    // The parameter token: the definition of a defined kind, else as the side's kind reads it.
    if (IsDefinedType(m_nProjectionType))
        m_strDefinition = CString(tokens[2]);
    else
        geoconv::lanes_scalar::kinds::VisitKind(m_nProjectionType, [this, &tokens](auto kind) {
            decltype(kind)::ReadParameters(*this, tokens[2]);
        });

    if (n == 3) {
        // A defined kind's values default to its own unit: metres or decimal degrees.
        m_nAxisOrder = axisEastFirst;
        m_nUnit = !IsDefinedType(m_nProjectionType)  ? unitKilometres
                  : m_nProjectionType == typeLongLat ? unitDegrees
                                                     : unitMetres;
        return 3;
    }

    CommaList(tokens[3]).Int(m_nAxisOrder).Int(m_nUnit);
    if (n == 5) CommaList(tokens[4]).Int(m_nEarchX).Int(m_nEarchY);
    return 5;
}

CString CProjectionParameter::GetArgv()
{
    const CString type = GetPrjectionType();
    if (type.IsEmpty()) return CString();

    CString axisUnit;
    axisUnit.Format("%d,%d", m_nAxisOrder, m_nUnit);

    CString parameters;
    if (IsDefinedType(m_nProjectionType))
        parameters = m_strDefinition.IsEmpty() ? CString("-") : m_strDefinition;  // "-": no keys
    else
        geoconv::lanes_scalar::kinds::VisitKind(m_nProjectionType, [this, &parameters](auto kind) {
            parameters = decltype(kind)::ParametersText(*this);
        });

    CString rules;
    rules.Format("%d,%d", m_nEarchX, m_nEarchY);

    return m_strEllipsoid + " " + type + " " + parameters + " " + axisUnit + " " + rules;
}

std::string CProjectionParameter::ZoneTokenAsRead(std::string_view token)
{
    CString text(token);
    text.MakeUpper();
    text.Replace("AUTO", "-1");
    return text.str();
}

bool CProjectionParameter::GetCentralMeridian(double& degrees) const
{
    bool fixed = false;
    geoconv::lanes_scalar::kinds::VisitKind(m_nProjectionType, [this, &degrees, &fixed](auto kind) {
        fixed = decltype(kind)::CentralMeridian(*this, degrees);
    });
    return fixed;
}

// The zone rules' home is projection/detail/PlaneRuleKernel.h, which the stages read,
// with the zone numbers of the side's kind.
bool CProjectionParameter::ZoneCentralMeridian(std::int32_t type, std::int32_t width, std::int64_t z, double& degrees)
{
    const geoconv::detail::ZoneNumbering& zones = geoconv::lanes_scalar::kinds::ZoneNumberingOf(type);
    return geoconv::lanes_scalar::ZoneMeridianDegrees(zones.shift6, zones.shift3, width, z, degrees);
}

std::int64_t CProjectionParameter::ZoneNumberOf(double whole) { return geoconv::lanes_scalar::ZoneNumber(whole); }

std::int64_t CProjectionParameter::ZoneOfPrefix(double east) { return geoconv::lanes_scalar::ZoneOfPrefix(east); }

bool CProjectionParameter::CarriesZonePrefix(std::int32_t eastRule, bool input) const
{
    return geoconv::detail::CarriesZonePrefix(m_nProjectionType, m_nFlags, m_nZone, m_nZoneWidth, eastRule, input);
}

void CProjectionParameter::SetEarch(int eastRule, int northRule)
{
    m_nEarchY = eastRule;
    m_nEarchX = northRule;
}

void CProjectionParameter::GetEarch(int& eastRule, int& northRule)
{
    eastRule = m_nEarchY;
    northRule = m_nEarchX;
}

int CProjectionParameter::IsCustomCenterLongitude() { return (m_nFlags & flagCustomCenterLongitude) ? 1 : 0; }

void CProjectionParameter::EnableCustomCenterLongitude(int enable)
{
    SetFlag(m_nFlags, flagCustomCenterLongitude, enable);
}

int CProjectionParameter::IsWithZone() { return (m_nFlags & flagWithZone) ? 1 : 0; }

void CProjectionParameter::EnableWithZone(int enable) { SetFlag(m_nFlags, flagWithZone, enable); }

int CProjectionParameter::IsSouth() { return (m_nFlags & flagSouth) ? 1 : 0; }

void CProjectionParameter::EnableSouth(int enable) { SetFlag(m_nFlags, flagSouth, enable); }

int CProjectionParameter::IsAccurate() { return (m_nFlags & flagAccurate) ? 1 : 0; }

void CProjectionParameter::EnableAccurate(int enable) { SetFlag(m_nFlags, flagAccurate, enable); }

// Archive form: name, type, axis order, unit; then the items of the side's kind (for
// Gauss/UTM the flags, zone width, zone and custom central meridian, in archives of
// version 2009 and older a custom-meridian switch in place of the flags; for Lambert
// the central meridian, the two standard parallels and the latitude of origin), or a
// defined kind's definition. The scale factor is not stored: loading gives the record
// the scale factor of its type, as SetPrjectionType does.
void CProjectionParameter::Serialize(CArchive& ar, short version)
{
    if (ar.IsStoring()) {
        ar << m_strEllipsoid << m_nProjectionType << m_nAxisOrder << m_nUnit;
        if (IsDefinedType(m_nProjectionType))
            ar << m_strDefinition;
        else
            geoconv::lanes_scalar::kinds::VisitKind(m_nProjectionType, [this, &ar](auto kind) {
                decltype(kind)::StoreParameters(ar, *this);
            });
        return;
    }

    ar >> m_strEllipsoid >> m_nProjectionType >> m_nAxisOrder >> m_nUnit;
    if (IsDefinedType(m_nProjectionType))
        ar >> m_strDefinition;
    else
        geoconv::lanes_scalar::kinds::VisitKind(m_nProjectionType, [this, &ar, version](auto kind) {
            decltype(kind)::TakeDefaults(*this);
            decltype(kind)::LoadParameters(ar, *this, version);
        });
}
