// SPDX-License-Identifier: MIT
// geoconv crs show|search|at: the systems of the EPSG registry, looked up by code, by
// words, or by a point of their area of use.
#include "Commands.h"

#include "CliText.h"
#include "ParameterFileSource.h"

#include <geoconv/projection/DatumShiftChoice.h>
#include <geoconv/projection/EpsgCrsDescription.h>
#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/projection/EpsgSearch.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace geoconv::cli {
namespace {

using Crs = CEpsgRegistry::CCrs;
using Description = CEpsgCrsDescription::CDescription;

// Answers the three crs commands: one system shown in full, or a list of systems found by words or
// by a point. Each command checks its operands first and throws a usage error for malformed ones,
// then queries the registry classes and prints either a table of text rows or JSON assembled by
// hand. Small helpers turn codes, names and areas into text, in a plain and a JSON variant. The
// two list commands share PrintListed and call it before they throw for an empty result, so a JSON
// reader still receives an empty array.
constexpr int kDegreeDigits = 10;

std::string CodeText(long code) { return CEpsgCrsDescription::CodeText(code); }

// The transformations between the datum of crs and WGS 84, one text each (EPSG code,
// name, accuracy, area of use), best first as the datum shift chooser weighs them.
std::vector<std::string> TransformationsToWgs84(const Crs& crs)
{
    std::vector<std::string> texts;
    for (const CDatumShiftChoice::CTransformation* t : CDatumShiftChoice::ToWgs84(crs.code))
        texts.push_back(CDatumShiftChoice::Describe(*t));
    return texts;
}

std::string Degrees(double value) { return NumberText(value, kDegreeDigits); }

std::string AreaBounds(const CEpsgRegistry::CArea& area)
{
    return "west " + Degrees(area.west) + ", south " + Degrees(area.south) + ", east " + Degrees(area.east) + ", north "
           + Degrees(area.north);
}

std::string Named(const char* name, long code)
{
    // A null name becomes an empty string, since building a std::string from a null pointer is
    // undefined; the code in parentheses is still shown.
    return std::string(name != nullptr ? name : "") + " (" + CodeText(code) + ")";
}

std::string BaseName(const Crs& crs)
{
    // Find gives null when baseCode names no system, and both that case and a missing name yield
    // an empty string, so callers need no check of their own.
    const Crs* base = CEpsgRegistry::Find(crs.baseCode);
    return base != nullptr && base->name != nullptr ? base->name : "";
}

std::string PrimeMeridianText(const Description& d)
{
    std::string text = std::string(d.crs->primeMeridianName) + " (" + CodeText(d.crs->primeMeridianCode) + ")";
    // The offset is left out when it is exactly zero, as for Greenwich itself. The wording stays
    // "east" for a meridian to the west, whose number is then negative.
    if (d.primeMeridianDegrees != 0) text += ", " + Degrees(d.primeMeridianDegrees) + " degrees east of Greenwich";
    return text;
}

// --- JSON ---------------------------------------------------------------------------

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char ch : text) {
        // Compared as unsigned, because where char is signed a byte such as 0xC3 would be negative
        // and pass for a control character. Bytes from 0x80 up are copied unchanged, which keeps
        // UTF-8 names intact.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// String literals choose this overload too; a null name from the registry is written as an empty
// JSON string, not as null.
std::string JsonString(const char* text) { return JsonString(std::string(text != nullptr ? text : "")); }

// JSON has no notation for NaN or infinity, so a bound that is not finite becomes null.
std::string JsonNumber(double value) { return std::isfinite(value) ? NumberText(value, kDegreeDigits) : "null"; }

std::string JsonNamed(const char* name, long code)
{
    return "{\"code\": " + JsonString(CodeText(code)) + ", \"name\": " + JsonString(name) + "}";
}

std::string JsonArea(const CEpsgRegistry::CArea& area)
{
    return "{\"name\": " + JsonString(area.name) + ", \"west\": " + JsonNumber(area.west)
           + ", \"south\": " + JsonNumber(area.south) + ", \"east\": " + JsonNumber(area.east)
           + ", \"north\": " + JsonNumber(area.north) + "}";
}

// One system of a list: code, name, kind and area.
std::string JsonListed(const Crs& crs)
{
    return "{\"code\": " + JsonString(CodeText(crs.code)) + ", \"name\": " + JsonString(crs.name)
           + ", \"kind\": " + JsonString(crs.kind == CEpsgRegistry::kindProjected ? "projected" : "geographic 2D")
           + ", \"area\": " + JsonArea(crs.area) + "}";
}

// Builds the lists first and then the object, one field a line in a fixed order. Unlike the plain
// table, it keeps each key for each system and writes null or an empty list where there is nothing
// to tell.
std::string JsonShown(const Description& d)
{
    const Crs& crs = *d.crs;
    const bool projected = crs.kind == CEpsgRegistry::kindProjected;
    std::string parameters;
    for (const auto& p : d.parameters)
        parameters += (parameters.empty() ? "" : ", ") + JsonString(p.key) + ": " + JsonString(p.value);
    std::string axes;
    // The explicit std::string is needed because the next operand is a literal, and two character
    // pointers cannot be added. The meridian key appears only for axes that have one.
    for (const auto& a : d.axes)
        axes += std::string(axes.empty() ? "" : ", ") + "{\"name\": " + JsonString(a.name)
                + ", \"abbreviation\": " + JsonString(a.abbreviation) + ", \"direction\": " + JsonString(a.direction)
                + (a.meridian.empty() ? "" : ", \"meridian\": " + JsonString(a.meridian)) + "}";
    std::string transformations;
    for (const std::string& t : TransformationsToWgs84(crs))
        transformations += (transformations.empty() ? "" : ", ") + JsonString(t);
    std::string text = "{\n";
    // Puts a comma after each field except the one passed with last set, as JSON allows no
    // trailing comma. New fields therefore belong before the closing "dataset" field.
    auto field = [&](const char* key, const std::string& value, bool last = false) {
        text += "  " + JsonString(key) + ": " + value + (last ? "\n" : ",\n");
    };
    field("code", JsonString(CodeText(crs.code)));
    field("name", JsonString(crs.name));
    field("kind", JsonString(projected ? "projected" : "geographic 2D"));
    field("type_name", JsonString(d.typeName));
    // The method code is written as a bare number, while the codes of systems, datums and
    // ellipsoids are strings from CodeText.
    field("method",
          projected ? "{\"code\": " + std::to_string(crs.methodCode) + ", \"name\": " + JsonString(crs.methodName) + "}"
                    : "null");
    field("parameters", "{" + parameters + "}");
    // The factor asks for 15 digits instead of the 10 used for degrees: a foot of
    // 0.304800609601219 metres would lose its tail otherwise.
    field("unit", "{\"name\": " + JsonString(d.unitName) + ", \"factor\": " + NumberText(crs.unitFactor, 15) + "}");
    field("axes", "[" + axes + "]");
    // The pointer from c_str() stays valid because the temporary string lives until the whole call
    // has ended.
    field("base", JsonNamed(BaseName(crs).c_str(), crs.baseCode));
    field("datum", JsonNamed(crs.datumName, crs.datumCode));
    field("ellipsoid", JsonNamed(crs.ellipsoidName, crs.ellipsoidCode));
    field("prime_meridian", "{\"code\": " + JsonString(CodeText(crs.primeMeridianCode))
                                + ", \"name\": " + JsonString(crs.primeMeridianName)
                                + ", \"degrees\": " + JsonNumber(d.primeMeridianDegrees) + "}");
    field("area", JsonArea(crs.area));
    field("argv", JsonString(d.argv));
    field("proj_string", d.projString.empty() ? "null" : JsonString(d.projString));
    field("transformations_to_wgs84", "[" + transformations + "]");
    field("dataset", JsonString(CEpsgRegistry::DatasetVersion()), true);
    return text + "}\n";
}

// --- the commands' common parts -------------------------------------------------------

// The systems of a list, one line each (code, name, area), or a JSON array (empty
// when nothing is found; the plain list prints nothing then).
void PrintListed(const std::vector<const Crs*>& found, bool json, std::ostream& out)
{
    if (json) {
        out << "[";
        // The separator goes in front of each entry, a bare line break before the first and a
        // comma before the others. Two systems give "[", two indented lines and "]" on its own
        // line; none gives "[]".
        for (std::size_t i = 0; i < found.size(); ++i) out << (i ? ",\n " : "\n ") << JsonListed(*found[i]);
        out << (found.empty() ? "]\n" : "\n]\n");
        return;
    }
    std::vector<std::vector<std::string>> rows;
    for (const Crs* crs : found) rows.push_back({CodeText(crs->code), crs->name, crs->area.name});
    PrintTable(out, rows);
}

std::string Joined(const std::vector<std::string>& operands)
{
    // Joins with single spaces, so the operands CGCS2000 and 117 search for the same text as the
    // one quoted operand 'CGCS2000 117'.
    std::string text;
    for (const std::string& operand : operands) text += (text.empty() ? "" : " ") + operand;
    return text;
}

}  // namespace

int RunCrsShow(const Options& options, CliStreams& s)
{
    const std::string& text = options.operands[0];
    long code = 0;
    std::string message;
    // The result has three outcomes: 0 means the text has no form of a code, a negative value
    // means it was refused for the reason in message, and a positive one means code is set.
    const int read = CEpsgCrsDescription::ReadCode(text, code, message);
    if (read == 0)
        throw CliError(kExitUsageError, Quoted(text) + " is no EPSG code: expected EPSG:NNNN, epsg:NNNN,"
                                            " urn:ogc:def:crs:EPSG::NNNN or the digits alone (see 'geoconv crs show --help')");
    if (read < 0) throw CliError(kExitUsageError, message);
    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    Description d;
    // Describe needs the parameter file's path, so the file is resolved first; on failure message
    // holds the reason.
    if (!CEpsgCrsDescription::Describe(code, file.Path(), d, message))
        throw CliError(kExitDataError, message + " (see 'geoconv crs search')");
    if (options.json) {
        s.out << JsonShown(d);
        return kExitSuccess;
    }
    const Crs& crs = *d.crs;
    const bool projected = crs.kind == CEpsgRegistry::kindProjected;
    std::string parameters;
    for (const auto& p : d.parameters) parameters += (parameters.empty() ? "" : ", ") + p.key + "=" + p.value;
    std::string axes;
    for (const auto& a : d.axes)
        axes += (axes.empty() ? "" : ", ") + a.name + (a.abbreviation.empty() ? "" : " (" + a.abbreviation + ")") + " "
                + a.direction + (a.meridian.empty() ? "" : " along " + a.meridian);

    std::vector<std::vector<std::string>> rows;
    rows.push_back({"code", CodeText(crs.code)});
    rows.push_back({"name", crs.name});
    rows.push_back({"kind", projected ? "projected" : "geographic 2D"});
    if (projected) {
        rows.push_back(
            {"method", std::string(crs.methodName) + " (EPSG method " + std::to_string(crs.methodCode) + ")"});
        rows.push_back({"parameters", parameters.empty() ? "none" : parameters});
    } else if (!parameters.empty()) {
        // A system that is not projected gets this row only when it has parameters, whereas a
        // projected one shows "none".
        rows.push_back({"parameters", parameters});
    }
    rows.push_back({"unit", d.unitName});
    rows.push_back({"axes", axes});
    if (projected) rows.push_back({"base system", Named(BaseName(crs).c_str(), crs.baseCode)});
    rows.push_back({"datum", Named(crs.datumName, crs.datumCode)});
    rows.push_back({"ellipsoid", Named(crs.ellipsoidName, crs.ellipsoidCode)});
    rows.push_back({"prime meridian", PrimeMeridianText(d)});
    rows.push_back({"area of use", crs.area.name});
    rows.push_back({"bounds", AreaBounds(crs.area)});
    rows.push_back({"argument string", d.argv});
    // Shown only when the definition differs from the argument string printed above it, to avoid
    // two equal rows.
    if (d.definedArgv != d.argv) rows.push_back({"defined as", d.definedArgv});
    rows.push_back({"PROJ string", d.projString.empty() ? "none: " + d.projStringWhy : d.projString});
    const std::vector<std::string> transformations = TransformationsToWgs84(crs);
    // An empty list has two meanings, told apart by the datum code: the system is already on the
    // WGS 84 datum, or the dataset offers no transformation.
    if (transformations.empty())
        rows.push_back({"to WGS 84", crs.datumCode == CDatumShiftChoice::kWgs84Datum
                                         ? "none needed: the datum is WGS 84's"
                                         : "no transformation in the dataset"});
    // Only the first transformation carries the label; the rows after it leave the first column
    // blank and read as its continuation.
    for (std::size_t i = 0; i < transformations.size(); ++i)
        rows.push_back({i == 0 ? "to WGS 84" : "", transformations[i]});
    PrintTable(s.out, rows);
    return kExitSuccess;
}

int RunCrsSearch(const Options& options, CliStreams& s)
{
    const std::string words = Joined(options.operands);
    // An operand can be present and still blank, such as a quoted space, so the joined text is
    // tested and not the number of operands.
    if (TrimSpace(words).empty())
        throw CliError(kExitUsageError,
                       "'crs search' needs WORDS to look for, e.g. 'CGCS2000 117'"
                       " (see 'geoconv crs search --help')");
    const std::vector<const Crs*> found = CEpsgSearch::Search(words, static_cast<std::size_t>(options.limit));
    PrintListed(found, options.json, s.out);
    // The throw follows the printing, so with JSON output the empty array is already out when the
    // command fails.
    if (found.empty()) throw CliError(kExitDataError, "no system of the EPSG registry matches " + Quoted(words));
    return kExitSuccess;
}

int RunCrsAt(const Options& options, CliStreams& s)
{
    const std::string& text = options.operands[0];
    double values[4] = {};
    // Exactly two numbers are accepted: "116.4,39.9" gives longitude 116.4 and latitude 39.9,
    // while a single number is a usage error.
    if (ReadTuple(text, values) != 2)
        throw CliError(kExitUsageError, Quoted(text) + " is no point LON,LAT: expected two numbers joined by a comma,"
                                            " longitude first, e.g. 116.4,39.9 (see 'geoconv crs at --help')");
    const double longitude = values[0], latitude = values[1];
    // Written as negated comparisons so that NaN is refused too, since each comparison with NaN is
    // false. The limits themselves are allowed. Swapped input such as 39.9,116.4 is caught by its
    // latitude of 116.4, but 10,50 for 50,10 passes as a valid point.
    if (!(std::fabs(longitude) <= 180) || !(std::fabs(latitude) <= 90))
        throw CliError(kExitUsageError, "the point " + Quoted(text) + " lies outside longitudes -180 to 180 and"
                                            " latitudes -90 to 90 degrees (LON,LAT: longitude first)");
    const std::vector<const Crs*> found =
        CEpsgSearch::Containing(longitude, latitude, static_cast<std::size_t>(options.limit));
    PrintListed(found, options.json, s.out);
    if (found.empty())
        throw CliError(kExitDataError, "no system of the EPSG registry has an area of use that holds " + Quoted(text));
    return kExitSuccess;
}

}  // namespace geoconv::cli
