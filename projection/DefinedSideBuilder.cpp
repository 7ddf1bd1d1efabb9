// SPDX-License-Identifier: MIT
// A side of a defined kind built from its fields: the ellipsoid token and the
// definition read by CSideToken into a SideDefinition, then the record the defined
// route reads (the method's constants by its kind, the ellipsoid, prime meridian, unit,
// axes and shift to WGS 84).
#include "projection/detail/DefinedSideBuilder.h"

#include "projection/kinds/DefinedKinds.h"

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/projection/SideDefinition.h>
#include <geoconv/projection/SideToken.h>

#include <cmath>
#include <string>

namespace {

constexpr double kRadiansPerArcSecond = 3.141592653589793 / 648000;
constexpr double kScalePerPpm = 1e-6;

geoconv::EllipsoidConstants ShapeOf(double a, double f)
{
    geoconv::EllipsoidConstants e{};
    e.a = a;
    e.f = f;
    e.e2 = f * (2 - f);
    return e;
}

// WGS 84's shape, which a side on a null grid takes for the geocentric step of a shift.
geoconv::EllipsoidConstants Wgs84Shape()
{
    const double a = 6378137.0;
    const double inverseFlattening = 298.257223563;
    return ShapeOf(a, 1 / inverseFlattening);
}

// The shift to WGS 84 as the similarity kernel applies it (coordinate frame rotations).
void TakeShift(const geoconv::DatumShiftToWgs84& shift, geoconv::detail::DefinedSide& side)
{
    side.toWgs84 = geoconv::HelmertConstants{shift.dx, shift.dy, shift.dz, 0, 0, 0, 1};
    side.shiftParameters = shift.count;
    side.nullGrid = shift.nullGrid;
    if (shift.count == 7) {
        const double sign = shift.convention == geoconv::RotationConvention::PositionVector ? -1.0 : 1.0;
        side.toWgs84.eX = sign * (shift.rx * kRadiansPerArcSecond);
        side.toWgs84.eY = sign * (shift.ry * kRadiansPerArcSecond);
        side.toWgs84.eZ = sign * (shift.rz * kRadiansPerArcSecond);
        side.toWgs84.m = 1 + shift.ds * kScalePerPpm;
    }
}

// Whether a letter of an axis text names a value of the other direction than the
// method's own one on the same axis ('e' against 'w', 'n' against 's').
bool Opposite(char letter, char natural) { return letter != natural; }

}  // namespace

geoconv::detail::DefinedAxes geoconv::detail::AxesOfDefinition(const CProjectionParameter& parameter,
                                                               const std::string& text,
                                                               const SideDefinition& definition)
{
    // The order: the definition's axis key where it has one, else the axis,unit token's;
    // the directions against the method's own axes.
    const std::string& axis = definition.axis;
    const std::string natural = geoconv::NaturalAxis(definition.method);
    const bool axisKey = text.find("axis=") != std::string::npos;
    const auto letterOf = [](const std::string& letters, bool east) {
        for (const char c : letters)
            if (east ? (c == 'e' || c == 'w') : (c == 'n' || c == 's')) return c;
        return east ? 'e' : 'n';
    };
    DefinedAxes axes{};
    axes.eastFirst = axisKey ? (axis[0] == 'e' || axis[0] == 'w')
                             : CProjectionParameter::IsEastFirst(parameter.m_nAxisOrder);
    axes.negateEast = Opposite(letterOf(axis, true), letterOf(natural, true));
    axes.negateNorth = Opposite(letterOf(axis, false), letterOf(natural, false));
    // A geographic side's units key (grad, radian, degree) says the unit of its values,
    // in place of the axis,unit token's code.
    axes.radiansPerUnit =
        definition.IsGeographic() && text.find("units=") != std::string::npos ? definition.radiansPerUnit : 0;
    return axes;
}

bool geoconv::detail::HasEllipsoidSection(const CString& file, const CString& name)
{
    char value[64];
    return !file.IsEmpty()
           && GetPrivateProfileStringA(name.str().c_str(), "a", "", value, sizeof value, file.str().c_str()) > 0;
}

bool geoconv::detail::BuildDefinedSide(const CProjectionParameter& parameter, const CString& file, const double* shape,
                                       DefinedSide& side, std::string& why)
{
    using Side = CProjectionParameter;
    geoconv::ProjectionMethod method = geoconv::ProjectionMethod::Geographic;
    if (!Side::IsDefinedType(parameter.m_nProjectionType)
        || !geoconv::ProjectionMethodOfCode(Side::EpsgMethodOf(parameter.m_nProjectionType), method)) {
        why = "no defined kind has the type code " + std::to_string(parameter.m_nProjectionType);
        return false;
    }

    // The ellipsoid: {a, f} given to Initial, a section of the parameter file, or the
    // ellipsoid token (a name of the ellipsoid catalog, or its values).
    geoconv::SideDefinition definition;
    const std::string token = parameter.m_strEllipsoid.str();
    if (shape != nullptr) {
        definition.parameters.a = shape[0];
        definition.parameters.f = shape[1];
    } else if (HasEllipsoidSection(file, parameter.m_strEllipsoid)) {
        CEllipsoid e;
        e.Initial(file, parameter.m_strEllipsoid);
        definition.parameters.a = e.m_dSemiMajor;
        definition.parameters.f = e.m_dFlattening;
    } else {
        std::string message;
        if (!CSideToken::ReadEllipsoid(token, definition, message)) {
            why = "no ellipsoid '" + token + "' in the parameter file, and " + message;
            return false;
        }
    }
    if (!CEllipsoid::IsUsableShape(definition.parameters.a, definition.parameters.f)) {
        why = "the ellipsoid '" + token + "' is no usable shape";
        return false;
    }

    // "-" is the definition without keys.
    const std::string text = parameter.m_strDefinition.str() == "-" ? std::string() : parameter.m_strDefinition.str();
    std::string message;
    if (!CSideToken::ReadParameters(method, text, definition, message)) {
        why = message;
        return false;
    }

    side = DefinedSide{};
    side.type = parameter.m_nProjectionType;
    side.unit = parameter.m_nUnit;
    side.plane = !definition.IsGeographic();
    side.metresPerUnit = side.plane ? definition.metresPerUnit : 1;
    const DefinedAxes axes = AxesOfDefinition(parameter, text, definition);
    side.eastFirst = axes.eastFirst;
    side.negateEast = axes.negateEast;
    side.negateNorth = axes.negateNorth;
    side.ellipsoid = ShapeOf(definition.parameters.a, definition.parameters.f);
    side.geocentric = definition.toWgs84.nullGrid ? Wgs84Shape() : side.ellipsoid;
    side.primeMeridian = definition.primeMeridian;
    side.centralMeridian = side.plane ? definition.parameters.centralMeridian : 0;
    side.ellipsoidalHeights = definition.ellipsoidalHeights;
    if (axes.radiansPerUnit != 0) side.radiansPerUnit = axes.radiansPerUnit;
    TakeShift(definition.toWgs84, side);

    std::string refusal = "no defined kind has this type";
    geoconv::lanes_scalar::kinds::VisitDefinedKind(side.type, [&](auto kind) {
        refusal = decltype(kind)::Build(definition.parameters, side);
    });
    if (!refusal.empty()) {
        why = refusal;
        return false;
    }
    side.usable = true;
    return true;
}
