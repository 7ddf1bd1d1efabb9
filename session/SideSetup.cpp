// SPDX-License-Identifier: MIT
#include <geoconv/session/SideSetup.h>

#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/paramfile/ParameterValue.h>
#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/projection/ArgvReading.h>
#include <geoconv/projection/ArgvShorthand.h>
#include <geoconv/projection/DatumShiftChoice.h>
#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/projection/ProjStringReader.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/projection/SideCheck.h>
#include <geoconv/session/DatumReport.h>
#include <geoconv/session/DiagnosticSink.h>
#include <geoconv/session/ParameterFileSource.h>
#include <geoconv/session/SessionError.h>
#include <geoconv/session/SessionText.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/NumberText.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

using NProjectionParameterFile::CParameterValue;
using geoconv::session::Quoted;
using geoconv::session::Shown;

// The codes of a side, as the library names them.
constexpr int kTypeGauss = CProjectionParameter::typeGauss;
constexpr int kTypeUtm = CProjectionParameter::typeUTM;
constexpr int kTypeLambert = CProjectionParameter::typeLambert;

constexpr bool IsPlaneUnit(int unit) { return CProjectionParameter::IsPlaneUnit(unit); }

constexpr CDiagnostic::Fault kArgument = CDiagnostic::faultArgument;
constexpr CDiagnostic::Fault kData = CDiagnostic::faultData;

// Where a message is about: the side and the data file's line of it.
struct Place {
    std::string name;  // as the messages name the side
    CDiagnostic::Side side = CDiagnostic::sideNone;
    long long line = 0;
};

CSessionError Error(CDiagnostic::Fault fault, const std::string& text, const Place& at,
                    CDiagnostic::Subject subject = CDiagnostic::subjectNone)
{
    return CSessionError(fault, text, at.side, at.line, subject);
}

// The text of key in section name of the parameter file, or "(none)".
std::string KeyText(const CParameterFileSource& file, const std::string& name, const char* key)
{
    char value[kNumberTextCapacity];
    if (GetPrivateProfileStringA(name.c_str(), key, "", value, sizeof value, file.Path().c_str()) == 0) return "(none)";
    return value;
}

// The error (faultData) that names the section of an ellipsoid that is no shape and its values.
CSessionError NoShapeError(const std::string& name, const Place& at, const CParameterFileSource& file)
{
    return Error(kData,
                 "the ellipsoid " + Quoted(name) + " of " + at.name + " is no usable shape: section [" + name + "] of "
                     + file.Describe() + " has a=" + KeyText(file, name, "a") + " and 1/f=" + KeyText(file, name, "1/f")
                     + " (a must be a positive number of metres, 1/f a number above 1)",
                 at);
}

// Throws that error when the kernel that a side loaded from the file is no usable ellipsoid,
// before that the error (faultData) that names its "a" or "1/f" when one is no number, and
// after it the one that says why a usable shape is degenerate (CSideCheck::Ellipsoid).
void CheckShape(const CEllipsoid& kernel, const std::string& name, const Place& at, const CParameterFileSource& file)
{
    const CString fault = CParameterValue::Ellipsoid(CString(file.Path()), CString(name), CString(file.Describe()));
    if (!fault.IsEmpty())
        throw Error(kData, "the ellipsoid '" + name + "' of " + at.name + " cannot be read: " + fault.str(), at);
    if (!CEllipsoid::IsUsableShape(kernel.m_dSemiMajor, kernel.m_dFlattening)) throw NoShapeError(name, at, file);
    const CString degenerate = CSideCheck::Ellipsoid(kernel);
    if (!degenerate.IsEmpty())
        throw Error(kData,
                    "cannot use the ellipsoid '" + name + "' of " + at.name + " from " + file.Describe() + ": "
                        + degenerate.str(),
                    at);
}

// Throws the error (faultData) that names the datum line a conversion through the plane
// stages takes from one ellipsoid to another when its values are no list of numbers.
void CheckDatumLine(const CProjection& projection, const CParameterFileSource& file, const std::string& where,
                    const Place& at)
{
    const CProjectionParameter& in = projection.m_ParameterIn;
    const CProjectionParameter& out = projection.m_ParameterOut;
    const int type = in.m_nProjectionType;  // the input kernel carries the line
    if (in.m_strEllipsoid == out.m_strEllipsoid || (type != kTypeGauss && type != kTypeUtm && type != kTypeLambert))
        return;
    const CString fault = CParameterValue::Conversion(CString(file.Path()), in.m_strEllipsoid, out.m_strEllipsoid,
                                                      CString(file.Describe()));
    if (!fault.IsEmpty())
        throw Error(kData,
                    where + "the datum conversion from '" + in.m_strEllipsoid.str() + "' to '"
                        + out.m_strEllipsoid.str() + "' cannot be read: " + fault.str(),
                    at);
}

// The ellipsoid of a side that goes through the plane stages must be in the file.
void CheckEllipsoid(const CProjectionParameter& side, const CParameterFileSource& file, const Place& at,
                    CDiagnostic::Fault fault)
{
    const std::string name = side.m_strEllipsoid.str();
    if (CSideSetup::HasEllipsoidSection(file, name)) return;
    // A section of that name whose "a" is missing or empty is no shape (the library would
    // keep the ellipsoid it had), a fault of the file rather than of the name.
    char keys[8];
    if (GetPrivateProfileStringA(name.c_str(), nullptr, "", keys, sizeof keys, file.Path().c_str()) > 0)
        throw NoShapeError(name, at, file);
    throw Error(fault,
                "unknown ellipsoid " + Quoted(name) + " in " + at.name + ": " + file.Describe()
                    + " has no section of that name",
                at, CDiagnostic::subjectUnknownEllipsoid);
}

// A side the kernels cannot serve (CSideCheck), refused with its reason.
void CheckServed(const CProjectionParameter& side, const CProjectionLambert& kernel, bool input,
                 const std::string& text, const Place& at, CDiagnostic::Fault fault)
{
    CString reason = CSideCheck::Side(side, input);
    if (reason.IsEmpty()) reason = CSideCheck::Cone(side, kernel, input);
    if (!reason.IsEmpty())
        throw Error(fault,
                    std::string("cannot convert ") + (input ? "from" : "to") + " '" + Shown(text) + "' (" + at.name
                        + "): " + reason.str(),
                    at);
}

void WarnWithoutProjection(CProjectionParameter& side, const Place& at, CDiagnosticSink& sink)
{
    const int type = side.m_nProjectionType;
    if (type != kTypeGauss && type != kTypeUtm && type != kTypeLambert && IsPlaneUnit(side.m_nUnit))
        sink.Report(CDiagnostic(CDiagnostic::kindWarning, at.side, at.line,
                                at.name + " is of type " + side.GetPrjectionType().str()
                                    + ", which has no projection: plane values pass unchanged"));
}

std::string RulesText(const CProjectionParameter& side)
{
    return std::to_string(side.m_nEarchX) + "," + std::to_string(side.m_nEarchY);
}

// The EPSG code of text when it is one the registry holds, else 0.
long HeldCode(const std::string& text)
{
    long code = 0;
    std::string message;
    return CEpsgRegistry::ReadCode(text, code, message) == 1 && CEpsgRegistry::Find(code) != nullptr ? code : 0;
}

// The box (degrees) of the points given by the source side's first and second values,
// each converted to the source's base geographic CRS; false when none converts.
bool PointsArea(long source, bool eastFirst, const std::vector<std::pair<double, double>>& points,
                const CParameterFileSource& file, CEpsgRegistry::CArea& area)
{
    const CEpsgRegistry::CCrs* crs = CEpsgRegistry::Find(source);
    if (crs == nullptr || points.empty()) return false;
    CEpsgRegistry::CSideForm fromForm, toForm;
    fromForm.eastFirst = eastFirst;
    fromForm.parameterFile = toForm.parameterFile = file.Path();
    toForm.eastFirst = true;
    std::string from, to, why;
    if (!CEpsgRegistry::SideArgv(source, fromForm, from, why)
        || !CEpsgRegistry::SideArgv(crs->baseCode, toForm, to, why))
        return false;
    CProjection projection;
    projection.SetInArgv(CString(from));
    projection.SetOutArgv(CString(to));
    projection.Initial(CString(file.Path()));
    if (!projection.GetDefinitionError().IsEmpty()) return false;
    bool any = false;
    for (const auto& [first, second] : points) {
        double p[3] = {first, second, 0};
        projection.Exchange(p, 2);
        const double longitude = p[0], latitude = p[1];
        if (!std::isfinite(longitude) || !std::isfinite(latitude) || std::fabs(latitude) > 90
            || std::fabs(longitude) > 180)
            continue;
        if (!any) area = CEpsgRegistry::CArea{longitude, latitude, longitude, latitude, ""};
        area.west = std::min(area.west, longitude);
        area.east = std::max(area.east, longitude);
        area.south = std::min(area.south, latitude);
        area.north = std::max(area.north, latitude);
        any = true;
    }
    return any;
}

// The chooser's options of a pair's: via read as an EPSG code.
CDatumShiftChoice::COptions ChoiceOptions(const CSideSetup::CPairOptions& pair, const CParameterFileSource& file)
{
    CDatumShiftChoice::COptions options;
    options.eastFirst = pair.eastFirst;
    options.strict = pair.strict;
    options.parameterFile = file.Path();
    if (!pair.via.empty()) {
        std::string message;
        if (CEpsgRegistry::ReadCode(pair.via, options.via, message) != 1)
            throw CSessionError(kArgument, "via " + Quoted(pair.via) + ": "
                                               + (message.empty() ? "expected the EPSG code of a transformation,"
                                                                    " e.g. EPSG:1314"
                                                                  : message));
    }
    return options;
}

// A side named by a code beside a defined side written with its own shift to WGS 84,
// where the conversion has no shift (the code's side has none): the code's side takes
// its transformation to WGS 84 (CDatumShiftChoice::ChooseToWgs84), told to sink as a
// pair's choice is. False, the conversion as it was, where that gives no shift either
// (the written side has none) or the dataset has no transformation for the code.
bool ShiftCodeSide(CProjection& projection, long fromCode, long toCode, const CSideSetup::CPairOptions& pair,
                   const CParameterFileSource& file, CDiagnosticSink& sink, bool verbose, std::string& from,
                   std::string& to, std::string& description)
{
    const bool onSource = fromCode != 0;
    const long code = onSource ? fromCode : toCode;
    CDatumShiftChoice::COptions options = ChoiceOptions(pair, file);
    if (onSource) options.hasArea = PointsArea(code, pair.eastFirst, pair.points, file, options.area);
    CDatumShiftChoice::CChoice choice;
    std::string why;
    if (!CDatumShiftChoice::ChooseToWgs84(code, options, choice, why))
        throw CSessionError(kArgument, "cannot convert from '" + Shown(from) + "' to '" + Shown(to) + "': " + why);
    if (choice.route == CDatumShiftChoice::routeNone) return false;
    const std::string shiftedFrom = onSource ? choice.source : from;
    const std::string shiftedTo = onSource ? to : choice.source;
    projection.SetInArgv(CString(shiftedFrom));
    projection.SetOutArgv(CString(shiftedTo));
    if (projection.Initial(CString(file.Path())) == 0 || projection.GetDefinedDatumStep() != 1) {
        projection.SetInArgv(CString(from));
        projection.SetOutArgv(CString(to));
        projection.Initial(CString(file.Path()));
        return false;
    }
    from = shiftedFrom;
    to = shiftedTo;
    description = choice.description;
    if (choice.fallback)
        sink.Report(CDiagnostic(CDiagnostic::kindWarning, CDiagnostic::sideNone, 0, choice.description));
    else if (verbose)
        sink.Report(CDiagnostic(CDiagnostic::kindInfo, CDiagnostic::sideNone, 0, choice.description));
    return true;
}

// The two sides' argument strings of a pair of EPSG codes, the datum shift chosen for
// them and told to sink (a warning where none or a fallback applies, else under verbose).
void ChoosePair(long fromCode, long toCode, const CSideSetup::CPairOptions& pair, const CParameterFileSource& file,
                CDiagnosticSink& sink, bool verbose, std::string& from, std::string& to,
                CDatumShiftChoice::CChoice& choice)
{
    CDatumShiftChoice::COptions options = ChoiceOptions(pair, file);
    options.hasArea = PointsArea(fromCode, pair.eastFirst, pair.points, file, options.area);
    const std::string pairText = "EPSG:" + std::to_string(fromCode) + " to EPSG:" + std::to_string(toCode);
    std::string why;
    if (!CDatumShiftChoice::Choose(fromCode, toCode, options, choice, why))
        throw CSessionError(kArgument, "cannot convert from " + pairText + ": " + why);
    from = choice.source;
    to = choice.target;
    if (choice.fallback)
        sink.Report(
            CDiagnostic(CDiagnostic::kindWarning, CDiagnostic::sideNone, 0, pairText + ": " + choice.description));
    else if (verbose)
        sink.Report(CDiagnostic(CDiagnostic::kindInfo, CDiagnostic::sideNone, 0, pairText + ": " + choice.description));
}

}  // namespace

void CSideSetup::CheckArgumentString(const std::string& text, const std::string& name, CDiagnostic::Side side)
{
    const CString why = CArgvReading(CString(text)).Rejected(CString(name));
    if (!why.IsEmpty()) throw CSessionError(kArgument, why.str(), side);
}

bool CSideSetup::HasEllipsoidSection(const CParameterFileSource& file, const std::string& name)
{
    char value[64];
    return GetPrivateProfileStringA(name.c_str(), "a", "", value, sizeof value, file.Path().c_str()) > 0;
}

std::string CSideSetup::ExpandShorthand(const std::string& text, const std::string& name, CDiagnostic::Side side)
{
    return ExpandShorthand(text, name, side, CEpsgRegistry::CSideForm());
}

std::string CSideSetup::ExpandShorthand(const std::string& text, const std::string& name, CDiagnostic::Side side,
                                        const CEpsgRegistry::CSideForm& form)
{
    CString argv, message;
    const int expanded = CArgvShorthand::Expand(CString(text), form, argv, message);
    if (expanded < 0)
        throw CSessionError(kArgument, name + " " + Quoted(text) + ": " + message.str(), side, 0,
                            CArgvShorthand::EndsWithArgumentStringForm(message) ? CDiagnostic::subjectArgumentStringForm
                                                                                : CDiagnostic::subjectNone);
    return expanded > 0 ? std::string(argv.str()) : text;
}

void CSideSetup::SetUp(CProjection& projection, const std::string& from, const std::string& to,
                       const CParameterFileSource& file, const CNames& names, CDiagnosticSink& sink, bool verbose)
{
    SetUp(projection, from, to, file, names, sink, verbose, CPairOptions());
}

void CSideSetup::SetUp(CProjection& projection, const std::string& fromText, const std::string& toText,
                       const CParameterFileSource& file, const CNames& names, CDiagnosticSink& sink, bool verbose,
                       const CPairOptions& pair, CResolved* resolved)
{
    const Place source{names.source, CDiagnostic::sideSource, 0};
    const Place target{names.target, CDiagnostic::sideTarget, 0};
    const long fromCode = HeldCode(fromText);
    const long toCode = HeldCode(toText);
    const bool chosen = fromCode != 0 && toCode != 0;  // the datum shift is the chooser's
    std::string from, to;
    if (chosen) {
        CDatumShiftChoice::CChoice choice;
        ChoosePair(fromCode, toCode, pair, file, sink, verbose, from, to, choice);
        if (resolved && choice.route != CDatumShiftChoice::routeSameDatum) resolved->datumShift = choice.description;
    } else {
        // A side named by a code alone: in the EPSG axis order, or east first.
        CEpsgRegistry::CSideForm form;
        form.eastFirst = pair.eastFirst;
        form.parameterFile = file.Path();
        from = ExpandShorthand(fromText, source.name, source.side, form);
        to = ExpandShorthand(toText, target.name, target.side, form);
        if (resolved) resolved->datumShift.clear();
    }
    const auto refuseVia = [&pair] {
        if (!pair.via.empty())
            throw CSessionError(kArgument, "via " + Quoted(pair.via)
                                               + " chooses the datum shift between two systems named by EPSG codes,"
                                                 " or of a code beside a side written with its own shift (towgs84);"
                                                 " here neither side is such a code");
    };
    if (fromCode == 0 && toCode == 0) refuseVia();
    if (resolved) {
        resolved->source = from;
        resolved->target = to;
    }
    CheckArgumentString(from, source.name, source.side);
    CheckArgumentString(to, target.name, target.side);
    for (const auto& [text, at] : {std::pair{&from, &source}, std::pair{&to, &target}}) {
        const CString defaults = CArgvExplanation::Defaults(CString(*text));
        if (!defaults.IsEmpty())
            sink.Report(
                CDiagnostic(CDiagnostic::kindNote, at->side, 0, at->name + " " + Quoted(*text) + " " + defaults.str()));
    }
    projection.SetInArgv(CString(from));
    projection.SetOutArgv(CString(to));

    CProjectionParameter& in = projection.m_ParameterIn;
    CProjectionParameter& out = projection.m_ParameterOut;
    if (CProjectionParameter::IsDefinedType(in.m_nProjectionType)
        || CProjectionParameter::IsDefinedType(out.m_nProjectionType)) {
        // Sides of defined kinds carry their ellipsoids, units and shifts: the
        // conversion builds them, or says why it cannot.
        if (projection.Initial(CString(file.Path())) == 0)
            throw CSessionError(kArgument, "cannot convert from '" + Shown(from) + "' to '" + Shown(to)
                                               + "': " + projection.GetDefinitionError().str());
        if (chosen) return;  // the choice was told
        std::string description;
        if (projection.GetDefinedDatumStep() == 2 && (fromCode != 0 || toCode != 0)
            && ShiftCodeSide(projection, fromCode, toCode, pair, file, sink, verbose, from, to, description)) {
            if (resolved) {
                resolved->source = from;
                resolved->target = to;
                resolved->datumShift = description;
            }
            return;
        }
        refuseVia();
        if (projection.GetDefinedDatumStep() == 2)
            sink.Report(CDiagnostic(CDiagnostic::kindWarning, CDiagnostic::sideNone, 0,
                                    "no datum shift from '" + Shown(from) + "' to '" + Shown(to)
                                        + "': a side has no shift to WGS 84 (towgs84), so latitude and longitude"
                                          " pass unchanged from one datum to the other"));
        else if (verbose && projection.GetDefinedDatumStep() == 1)
            sink.Report(CDiagnostic(CDiagnostic::kindNote, CDiagnostic::sideNone, 0,
                                    "datum shift through WGS 84 by the two sides' towgs84 parameters"));
        return;
    }
    if (!chosen) refuseVia();
    const std::string inName = in.m_strEllipsoid.str();
    const std::string outName = out.m_strEllipsoid.str();
    const bool anyPlane = IsPlaneUnit(in.m_nUnit) || IsPlaneUnit(out.m_nUnit);

    // Only a run through the plane stages uses the ellipsoids: then both must be in the file.
    if (anyPlane) {
        CheckEllipsoid(in, file, source, kArgument);
        CheckEllipsoid(out, file, target, kArgument);
    }

    // The stages apply one pair of coordinate rules, the object's, to both sides; the
    // argument strings only carry it. Take the pair of the plane side(s).
    const CProjectionParameter* planeSides[2] = {nullptr, nullptr};
    int planeCount = 0;
    if (IsPlaneUnit(in.m_nUnit)) planeSides[planeCount++] = &in;
    if (IsPlaneUnit(out.m_nUnit)) planeSides[planeCount++] = &out;
    if (planeCount == 2 && (in.m_nEarchX != out.m_nEarchX || in.m_nEarchY != out.m_nEarchY))
        throw CSessionError(kArgument, "the coordinate rules of the two plane sides differ ('" + RulesText(in) + "' in "
                                           + source.name + ", '" + RulesText(out) + "' in " + target.name
                                           + "): one pair of rules applies to both sides");
    if (planeCount > 0) projection.SetEarch(planeSides[0]->m_nEarchY, planeSides[0]->m_nEarchX);

    projection.Initial(CString(file.Path()));
    if (anyPlane) {
        const auto kernel = [](const CProjectionParameter& side, const CEllipsoid& gauss,
                               const CEllipsoid& lambert) -> const CEllipsoid* {
            const int type = side.m_nProjectionType;
            return type == kTypeGauss || type == kTypeUtm ? &gauss : type == kTypeLambert ? &lambert : nullptr;
        };
        if (const CEllipsoid* k = kernel(in, projection.m_GaussIn, projection.m_LambertIn))
            CheckShape(*k, inName, source, file);
        if (const CEllipsoid* k = kernel(out, projection.m_GaussOut, projection.m_LambertOut))
            CheckShape(*k, outName, target, file);
        CheckDatumLine(projection, file, "", Place{});
    }

    // Sides the kernels cannot serve are refused before any point goes through them.
    CheckServed(in, projection.m_LambertIn, true, from, source, kArgument);
    CheckServed(out, projection.m_LambertOut, false, to, target, kArgument);
    WarnWithoutProjection(in, source, sink);
    WarnWithoutProjection(out, target, sink);
    CDatumReport::Report(projection, file, sink, verbose, "");
}

void CSideSetup::CheckStatement(CProjection& projection, const std::string& text, const CParameterFileSource& file,
                                const std::string& where, long long line, CDiagnosticSink& sink, bool verbose)
{
    const Place at{where, CDiagnostic::sideStatement, line};
    long code = 0;
    std::string codeWhy;
    const int codeRead = CEpsgRegistry::ReadCode(text, code, codeWhy);
    if (CProjStringReader::IsProjString(text)) {
        std::string expanded, why;
        if (!CProjStringReader::ToArgumentString(text, expanded, why))
            throw Error(kData, where + " " + Quoted(text) + ": " + why, at);
    } else if (codeRead != 0) {
        // An EPSG code: the side of its argument string on this file, as the conversion takes it.
        CEpsgRegistry::CSideForm form;
        form.parameterFile = file.Path();
        std::string argv;
        if (codeRead < 0 || !CEpsgRegistry::SideArgv(code, form, argv, codeWhy))
            throw Error(kData, where + " " + Quoted(text) + ": " + codeWhy, at);
    } else {
        try {
            CheckArgumentString(text, where, at.side);
        } catch (const CSessionError& error) {
            throw Error(kData, error.what(), at);
        }
    }
    CProjectionParameter& in = projection.m_ParameterIn;
    const CProjectionParameter& out = projection.m_ParameterOut;
    if (CProjectionParameter::IsDefinedType(in.m_nProjectionType)
        || CProjectionParameter::IsDefinedType(out.m_nProjectionType)) {
        const CString why = projection.GetDefinitionError();
        if (!why.IsEmpty()) throw Error(kData, where + ": cannot convert from '" + Shown(text) + "': " + why.str(), at);
        // A code beside an output side with its shift took its own transformation to WGS 84.
        if (codeRead == 1 && CEpsgRegistry::Find(code) != nullptr && projection.GetDefinedDatumStep() == 1) {
            CDatumShiftChoice::COptions options;
            options.parameterFile = file.Path();
            CDatumShiftChoice::CChoice choice;
            std::string unused;
            if (CDatumShiftChoice::ChooseToWgs84(code, options, choice, unused) && (choice.fallback || verbose))
                sink.Report(CDiagnostic(choice.fallback ? CDiagnostic::kindWarning : CDiagnostic::kindInfo, at.side,
                                        line, where + ": " + choice.description));
        }
        if (projection.GetDefinedDatumStep() == 2)
            sink.Report(CDiagnostic(CDiagnostic::kindWarning, at.side, line,
                                    where + ": no datum shift from '" + Shown(text)
                                        + "': a side has no shift to WGS 84 (towgs84), so latitude and longitude pass"
                                          " unchanged from one datum to the other"));
        return;
    }
    const bool anyPlane = IsPlaneUnit(in.m_nUnit) || IsPlaneUnit(out.m_nUnit);
    if (anyPlane) CheckEllipsoid(in, file, at, kData);
    const int type = in.m_nProjectionType;
    if (anyPlane && (type == kTypeGauss || type == kTypeUtm || type == kTypeLambert))
        CheckShape(type == kTypeLambert ? static_cast<const CEllipsoid&>(projection.m_LambertIn)
                                        : static_cast<const CEllipsoid&>(projection.m_GaussIn),
                   in.m_strEllipsoid.str(), at, file);
    if (anyPlane) CheckDatumLine(projection, file, where + ": ", at);
    // The conversion keeps the pair of rules it began with; a plane side that names
    // another pair would not get it.
    int east = 0, north = 0;
    projection.GetEarch(east, north);
    if (IsPlaneUnit(in.m_nUnit) && (in.m_nEarchX != north || in.m_nEarchY != east))
        throw Error(kData,
                    "the coordinate rules " + Quoted(RulesText(in)) + " of " + where + " differ from the rules '"
                        + std::to_string(north) + "," + std::to_string(east)
                        + "' of the conversion: one pair of rules applies to the whole file",
                    at);
    CheckServed(in, projection.m_LambertIn, true, text, at, kData);
    WarnWithoutProjection(in, at, sink);
    CDatumReport::Report(projection, file, sink, verbose, where + ": ", at.side, line);
}
