#include "SideSetup.h"

#include "CliOptions.h"
#include "CliText.h"
#include "DatumReport.h"

#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/paramfile/ParameterValue.h>
#include <geoconv/platform/PrivateProfile.h>
#include <geoconv/projection/ArgvReading.h>
#include <geoconv/projection/ArgvShorthand.h>
#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/projection/SideCheck.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/NumberScan.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace geoconv::cli {
namespace {

using NProjectionParameterFile::CParameterValue;

// The codes of a side, as the library names them.
constexpr int kTypeGauss = CProjectionParameter::typeGauss;
constexpr int kTypeUtm = CProjectionParameter::typeUTM;
constexpr int kTypeLambert = CProjectionParameter::typeLambert;

constexpr bool IsPlaneUnit(int unit) { return CProjectionParameter::IsPlaneUnit(unit); }

// The text of key in section name of the parameter file, or "(none)".
std::string KeyText(const ParameterFileSource& file, const std::string& name, const char* key)
{
    char value[kNumberTextCapacity];
    if (GetPrivateProfileStringA(name.c_str(), key, "", value, sizeof value, file.Path().c_str()) == 0)
        return "(none)";
    return value;
}

// The error (exit 1) that names the section of an ellipsoid that is no shape and its values.
CliError NoShapeError(const std::string& name, const std::string& option, const ParameterFileSource& file)
{
    return CliError(kExitDataError, "the ellipsoid " + Quoted(name) + " of " + option + " is no usable shape: section ["
                                        + name + "] of " + file.Describe() + " has a=" + KeyText(file, name, "a")
                                        + " and 1/f=" + KeyText(file, name, "1/f")
                                        + " (a must be a positive number of metres, 1/f a number above 1)");
}

// Throws that error when the kernel that a side loaded from the file is no usable ellipsoid,
// before that the error (exit 1) that names its "a" or "1/f" when one is no number, and
// after it the one that says why a usable shape is degenerate (CSideCheck::Ellipsoid).
void CheckShape(const CEllipsoid& kernel, const std::string& name, const char* option,
                const ParameterFileSource& file)
{
    const CString fault = CParameterValue::Ellipsoid(CString(file.Path()), CString(name), CString(file.Describe()));
    if (!fault.IsEmpty())
        throw CliError(kExitDataError, "the ellipsoid '" + name + "' of " + option + " cannot be read: " + fault.str());
    if (!CEllipsoid::IsUsableShape(kernel.m_dSemiMajor, kernel.m_dFlattening)) throw NoShapeError(name, option, file);
    const CString degenerate = CSideCheck::Ellipsoid(kernel);
    if (!degenerate.IsEmpty())
        throw CliError(kExitDataError, "cannot use the ellipsoid '" + name + "' of " + option + " from " + file.Describe()
                                           + ": " + degenerate.str());
}

// Throws the error (exit 1) that names the datum line a conversion through the plane
// stages takes from one ellipsoid to another when its values are no list of numbers.
void CheckDatumLine(const CProjection& projection, const ParameterFileSource& file, const std::string& where)
{
    const CProjectionParameter& in = projection.m_ParameterIn;
    const CProjectionParameter& out = projection.m_ParameterOut;
    const int type = in.m_nProjectionType;           // the input kernel carries the line
    if (in.m_strEllipsoid == out.m_strEllipsoid || (type != kTypeGauss && type != kTypeUtm && type != kTypeLambert))
        return;
    const CString fault = CParameterValue::Conversion(CString(file.Path()), in.m_strEllipsoid, out.m_strEllipsoid,
                                                      CString(file.Describe()));
    if (!fault.IsEmpty())
        throw CliError(kExitDataError, where + "the datum conversion from '" + in.m_strEllipsoid.str() + "' to '"
                                           + out.m_strEllipsoid.str() + "' cannot be read: " + fault.str());
}

}  // namespace

std::string NumberText(double value, int digits)
{
    char text[kNumberTextCapacity];
    FormatNumberText(text, sizeof text, value, digits);
    return text;
}

void CheckArgumentString(const std::string& text, const std::string& option)
{
    const CString why = CArgvReading(CString(text)).Rejected(CString(option));
    if (!why.IsEmpty()) throw CliError(kExitUsageError, why.str());
}

bool HasEllipsoidSection(const ParameterFileSource& file, const std::string& name)
{
    char value[64];
    return GetPrivateProfileStringA(name.c_str(), "a", "", value, sizeof value, file.Path().c_str()) > 0;
}

std::string ExpandShorthand(const std::string& text, const std::string& option)
{
    CString argv, message;
    const int expanded = CArgvShorthand::Expand(CString(text), argv, message);
    if (expanded < 0)
        throw CliError(kExitUsageError, option + " " + Quoted(text) + ": " + message.str());
    return expanded > 0 ? std::string(argv.str()) : text;
}

namespace {

// The ellipsoid of a side that goes through the plane stages must be in the file.
void CheckEllipsoid(const CProjectionParameter& side, const ParameterFileSource& file, const std::string& where,
                    int exitCode)
{
    const std::string name = side.m_strEllipsoid.str();
    if (HasEllipsoidSection(file, name)) return;
    // A section of that name whose "a" is missing or empty is no shape (the library would
    // keep the ellipsoid it had), a fault of the file rather than of the name.
    char keys[8];
    if (GetPrivateProfileStringA(name.c_str(), nullptr, "", keys, sizeof keys, file.Path().c_str()) > 0)
        throw NoShapeError(name, where, file);
    throw CliError(exitCode, "unknown ellipsoid " + Quoted(name) + " in " + where + ": " + file.Describe()
                                 + " has no section of that name (see 'geoconv ini list')");
}

// A side the kernels cannot serve (CSideCheck), refused with its reason.
void CheckServed(const CProjectionParameter& side, const CProjectionLambert& kernel, bool input,
                 const std::string& text, const std::string& where, int exitCode)
{
    CString reason = CSideCheck::Side(side, input);
    if (reason.IsEmpty()) reason = CSideCheck::Cone(side, kernel, input);
    if (!reason.IsEmpty())
        throw CliError(exitCode, std::string("cannot convert ") + (input ? "from" : "to") + " '" + Shown(text)
                                     + "' (" + where + "): " + reason.str());
}

void WarnWithoutProjection(CProjectionParameter& side, const std::string& where, std::ostream& err)
{
    const int type = side.m_nProjectionType;
    if (type != kTypeGauss && type != kTypeUtm && type != kTypeLambert && IsPlaneUnit(side.m_nUnit))
        err << "geoconv: warning: " << where << " is of type "
            << side.GetPrjectionType().str()
            << ", which has no projection: plane values pass unchanged\n";
}

std::string RulesText(const CProjectionParameter& side)
{
    return std::to_string(side.m_nEarchX) + "," + std::to_string(side.m_nEarchY);
}

}  // namespace

void SetUpSides(CProjection& projection, const std::string& fromText, const std::string& toText,
                const ParameterFileSource& file, std::ostream& err, bool verbose)
{
    const std::string from = ExpandShorthand(fromText, "--from");
    const std::string to = ExpandShorthand(toText, "--to");
    CheckArgumentString(from, "--from");
    CheckArgumentString(to, "--to");
    for (const auto& [text, option] : {std::pair{&from, "--from"}, std::pair{&to, "--to"}}) {
        const CString defaults = CArgvExplanation::Defaults(CString(*text));
        if (!defaults.IsEmpty()) err << "geoconv: note: " << option << " " << Quoted(*text) << " " << defaults.str() << '\n';
    }
    projection.SetInArgv(CString(from));
    projection.SetOutArgv(CString(to));

    CProjectionParameter& in = projection.m_ParameterIn;
    CProjectionParameter& out = projection.m_ParameterOut;
    const std::string inName = in.m_strEllipsoid.str();
    const std::string outName = out.m_strEllipsoid.str();
    const bool anyPlane = IsPlaneUnit(in.m_nUnit) || IsPlaneUnit(out.m_nUnit);

    // Only a run through the plane stages uses the ellipsoids: then both must be in the file.
    if (anyPlane) {
        CheckEllipsoid(in, file, "--from", kExitUsageError);
        CheckEllipsoid(out, file, "--to", kExitUsageError);
    }

    // The stages apply one pair of coordinate rules, the object's, to both sides; the
    // argument strings only carry it. Take the pair of the plane side(s).
    const CProjectionParameter* planeSides[2] = {nullptr, nullptr};
    int planeCount = 0;
    if (IsPlaneUnit(in.m_nUnit)) planeSides[planeCount++] = &in;
    if (IsPlaneUnit(out.m_nUnit)) planeSides[planeCount++] = &out;
    if (planeCount == 2 && (in.m_nEarchX != out.m_nEarchX || in.m_nEarchY != out.m_nEarchY))
        throw CliError(kExitUsageError, "the coordinate rules of the two plane sides differ ('" + RulesText(in)
                                            + "' in --from, '" + RulesText(out)
                                            + "' in --to): one pair of rules applies to both sides");
    if (planeCount > 0) projection.SetEarch(planeSides[0]->m_nEarchY, planeSides[0]->m_nEarchX);

    projection.Initial(CString(file.Path()));
    if (anyPlane) {
        const auto kernel = [](const CProjectionParameter& side, const CEllipsoid& gauss,
                               const CEllipsoid& lambert) -> const CEllipsoid* {
            const int type = side.m_nProjectionType;
            return type == kTypeGauss || type == kTypeUtm ? &gauss : type == kTypeLambert ? &lambert : nullptr;
        };
        if (const CEllipsoid* k = kernel(in, projection.m_GaussIn, projection.m_LambertIn))
            CheckShape(*k, inName, "--from", file);
        if (const CEllipsoid* k = kernel(out, projection.m_GaussOut, projection.m_LambertOut))
            CheckShape(*k, outName, "--to", file);
        CheckDatumLine(projection, file, "");
    }

    // Sides the kernels cannot serve are refused before any point goes through them.
    CheckServed(in, projection.m_LambertIn, true, from, "--from", kExitUsageError);
    CheckServed(out, projection.m_LambertOut, false, to, "--to", kExitUsageError);
    WarnWithoutProjection(in, "--from", err);
    WarnWithoutProjection(out, "--to", err);
    ReportDatum(projection, file, err, verbose, "");
}

void CheckStatementSide(CProjection& projection, const std::string& text, const ParameterFileSource& file,
                        const std::string& where, std::ostream& err, bool verbose)
{
    try {
        CheckArgumentString(text, where);
    } catch (const CliError& error) {
        throw CliError(kExitDataError, error.what());
    }
    CProjectionParameter& in = projection.m_ParameterIn;
    const CProjectionParameter& out = projection.m_ParameterOut;
    const bool anyPlane = IsPlaneUnit(in.m_nUnit) || IsPlaneUnit(out.m_nUnit);
    if (anyPlane) CheckEllipsoid(in, file, where, kExitDataError);
    const int type = in.m_nProjectionType;
    if (anyPlane && (type == kTypeGauss || type == kTypeUtm || type == kTypeLambert))
        CheckShape(type == kTypeLambert ? static_cast<const CEllipsoid&>(projection.m_LambertIn)
                                        : static_cast<const CEllipsoid&>(projection.m_GaussIn),
                   in.m_strEllipsoid.str(), where.c_str(), file);
    if (anyPlane) CheckDatumLine(projection, file, where + ": ");
    // The conversion keeps the pair of rules it began with; a plane side that names
    // another pair would not get it.
    int east = 0, north = 0;
    projection.GetEarch(east, north);
    if (IsPlaneUnit(in.m_nUnit) && (in.m_nEarchX != north || in.m_nEarchY != east))
        throw CliError(kExitDataError, "the coordinate rules " + Quoted(RulesText(in)) + " of " + where
                                           + " differ from the rules '" + std::to_string(north) + ","
                                           + std::to_string(east)
                                           + "' of the conversion: one pair of rules applies to the whole file");
    CheckServed(in, projection.m_LambertIn, true, text, where, kExitDataError);
    WarnWithoutProjection(in, where, err);
    ReportDatum(projection, file, err, verbose, where + ": ");
}

}  // namespace geoconv::cli
