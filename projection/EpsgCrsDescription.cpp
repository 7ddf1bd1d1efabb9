// SPDX-License-Identifier: MIT
// A system of the EPSG registry described for the user: kind, axes, argument string,
// parameters and PROJ string.
#include <geoconv/projection/EpsgCrsDescription.h>

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/platform/Runtime.h>
#include <geoconv/projection/ProjStringWriter.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/projection/SideToken.h>
#include <geoconv/textutil/NumberScan.h>

#include <string_view>

namespace {

// Turns a registry code into a description a user can read. Describe takes the entry from
// CEpsgRegistry and asks it for two argument strings, the preferred one and the defined kind's;
// the second is parsed back through CSideToken, so that the parameters, prime meridian and PROJ
// string come from one definition. The result is assembled in a local and moved out at the end, so
// a failed call leaves the caller's description as it was.
constexpr std::size_t kMaxCodeDigits = 9;

// The pairs of a parameter token: a part without '=' continues the value before it
// (towgs84's list).
std::vector<CEpsgCrsDescription::CParameter> ReadPairs(const std::string& token)
{
    std::vector<CEpsgCrsDescription::CParameter> pairs;
    if (token == "-") return pairs;
    std::size_t start = 0;
    while (start < token.size()) {
        std::size_t comma = token.find(',', start);
        if (comma == std::string::npos) comma = token.size();
        const std::string part = token.substr(start, comma - start);
        start = comma + 1;
        const std::size_t eq = part.find('=');
        // The split is at every comma, so "towgs84=1,2,3" arrives as three parts; the last two
        // have no '=' and are joined back to give the value "1,2,3". Such a part with no pair
        // before it becomes a key with an empty value.
        if (eq == std::string::npos && !pairs.empty())
            pairs.back().value += "," + part;
        else if (eq == std::string::npos)
            pairs.push_back({part, std::string()});
        else
            pairs.push_back({part.substr(0, eq), part.substr(eq + 1)});
    }
    return pairs;
}

// The defined type of a type name, or -1.
std::int32_t DefinedTypeOf(std::string_view name)
{
    for (std::int32_t type = CProjectionParameter::typeLongLat; type <= CProjectionParameter::typeDefinedLast; ++type) {
        // TypeName may return null for a code in the range, and a null pointer must not reach the
        // string comparison.
        const char* typeName = CProjectionParameter::TypeName(type);
        if (typeName != nullptr && name == typeName) return type;
    }
    return -1;
}

// The side of a defined kind's argument string, or false and why.
bool DefinedSideOf(const std::string& argv, geoconv::SideDefinition& definition, std::string& why)
{
    const std::vector<std::string_view> tokens = geoconv::SplitTokens(argv);
    // The tokens are ellipsoid, type name and parameters, then axis and unit; the first three are
    // required, the fourth is optional.
    const std::int32_t type = tokens.size() >= 3 ? DefinedTypeOf(tokens[1]) : -1;
    if (type < 0) {
        why = "the argument string is not of a defined kind";
        return false;
    }
    geoconv::ProjectionMethod method = geoconv::ProjectionMethod::Geographic;
    if (!geoconv::ProjectionMethodOfCode(CProjectionParameter::EpsgMethodOf(type), method)) {
        why = "its method has no EPSG method code";
        return false;
    }
    // The work is done on a local, so definition stays untouched on each refusal below.
    geoconv::SideDefinition side;
    if (!CSideToken::ReadEllipsoid(tokens[0], side, why)) return false;
    const std::string_view parameters = tokens[2] == "-" ? std::string_view() : tokens[2];
    if (!CSideToken::ReadParameters(method, parameters, side, why)) return false;
    // The order of the values: the definition's axis key where it has one, else the
    // axis,unit token's, which the PROJ string writes as +axis.
    std::int32_t order = CProjectionParameter::axisEastFirst;
    if (parameters.find("axis=") == std::string_view::npos && tokens.size() >= 4
        && geoconv::ScanWholeInt32(tokens[3].substr(0, tokens[3].find(',')), order)
        && !CProjectionParameter::IsEastFirst(order) && side.axis.size() == 3) {
        // The positions of three letters add up to 0 + 1 + 2 = 3, so 3 - north - east is the place
        // of the remaining one. "enu" has north at 1 and east at 0, which leaves 2, and becomes
        // "neu". The letters themselves are kept, so a west or south direction survives the
        // reordering.
        const std::size_t north = side.axis.find_first_of("ns"), east = side.axis.find_first_of("ew");
        if (north != std::string::npos && east != std::string::npos)
            side.axis = std::string(1, side.axis[north]) + side.axis[east] + side.axis[3 - north - east];
    }
    definition = side;
    return true;
}

}  // namespace

std::string CEpsgCrsDescription::CodeText(long code) { return "EPSG:" + std::to_string(code); }

// Takes each axis apart from its right end: the direction after the last colon, the meridian after
// " along ", the abbreviation in the closing brackets, and what remains is the name. "Easting
// (E):North along 90°E" gives "Easting", "E", "north" and "90°E". A piece that is absent leaves
// its field empty.
std::vector<CEpsgCrsDescription::CAxis> CEpsgCrsDescription::ReadAxes(const std::string& text)
{
    std::vector<CAxis> axes;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(", ", start);
        if (end == std::string::npos) end = text.size();
        const std::string part(geoconv::TrimSpace(std::string_view(text).substr(start, end - start)));
        start = end + 2;
        if (part.empty()) continue;
        CAxis axis;
        std::string head = part;
        const std::size_t colon = part.rfind(':');
        if (colon != std::string::npos) {
            axis.direction = part.substr(colon + 1);
            head = part.substr(0, colon);
            // The meridian is cut off before the direction is put in lower case, so "90°E" keeps
            // its capital. The 7 below is the length of " along ".
            const std::size_t along = axis.direction.find(" along ");
            if (along != std::string::npos) {
                axis.meridian = axis.direction.substr(along + 7);
                axis.direction.erase(along);
            }
            for (char& c : axis.direction) c = geoconv::AsciiLower(c);
        }
        const std::size_t open = head.rfind(" (");
        if (open != std::string::npos && head.back() == ')') {
            // The 3 counts the blank and the two brackets. In "Northing (X)" open is 8 and the
            // size 12, so 12 - 8 - 3 = 1 character is taken from index 10.
            axis.abbreviation = head.substr(open + 2, head.size() - open - 3);
            head = head.substr(0, open);
        }
        axis.name = head;
        axes.push_back(std::move(axis));
    }
    return axes;
}

// Bare digits are read here because the registry's reader answers 0 for them; all other text goes
// to that reader, which trims it again.
int CEpsgCrsDescription::ReadCode(const std::string& text, long& code, std::string& message)
{
    const std::string_view t = geoconv::TrimSpace(text);
    if (!t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos) {
        // Nine digits fit a long even where it has 32 bits (999999999 is below 2147483647), so
        // std::stol below cannot throw for range.
        if (t.size() > kMaxCodeDigits) {
            message = "'" + std::string(t) + "' has more digits than an EPSG code";
            return -1;
        }
        code = std::stol(std::string(t));
        return 1;
    }
    return CEpsgRegistry::ReadCode(text, code, message);
}

// Fails only when the registry has no entry or no argument string for the code. A side that PROJ
// cannot express is no failure: projString is then empty and projStringWhy carries the reason.
bool CEpsgCrsDescription::Describe(long code, const std::string& parameterFile, CDescription& description,
                                   std::string& why)
{
    const CEpsgRegistry::CCrs* crs = CEpsgRegistry::Find(code);
    if (crs == nullptr) {
        // The registry's reason: deprecated, a method not served, another kind of system.
        std::string argv;
        // SideArgv is called for its reason, not its string; the general sentence stands in when
        // it gives none.
        if (CEpsgRegistry::SideArgv(code, CEpsgRegistry::CSideForm{}, argv, why) || why.empty())
            why = CodeText(code) + " is not in the EPSG registry of this build";
        return false;
    }
    CDescription d;
    d.crs = crs;
    d.typeName = crs->kind == CEpsgRegistry::kindProjected ? "Projected CRS" : "Geographic 2D CRS";
    d.axes = ReadAxes(crs->axes != nullptr ? crs->axes : "");
    d.unitName = crs->unitName != nullptr ? crs->unitName : "";
    // EPSG's "degree (supplier to define representation)" (9122) is the degree.
    const std::size_t supplier = d.unitName.find(" (supplier to define representation)");
    if (supplier != std::string::npos) d.unitName.erase(supplier);
    std::string message;
    CEpsgRegistry::CSideForm form;
    form.parameterFile = parameterFile;
    if (!CEpsgRegistry::SideArgv(code, form, d.argv, message)) {
        why = message;
        return false;
    }
    // The first string may be of an older kind, which has no parameter keys to show, so a second
    // one is asked for in the defined form. If that is refused, the first is used again, and the
    // type check below decides whether its third token can be read as pairs.
    CEpsgRegistry::CSideForm defined = form;
    defined.definedOnly = true;
    if (!CEpsgRegistry::SideArgv(code, defined, d.definedArgv, message)) d.definedArgv = d.argv;
    const std::vector<std::string_view> tokens = geoconv::SplitTokens(d.definedArgv);
    if (tokens.size() >= 3 && DefinedTypeOf(tokens[1]) >= 0) d.parameters = ReadPairs(std::string(tokens[2]));
    geoconv::SideDefinition side;
    if (DefinedSideOf(d.definedArgv, side, d.projStringWhy)) {
        d.primeMeridianName = side.primeMeridianName;
        d.primeMeridianDegrees = side.primeMeridian * geoconv::kRho;
        // Cleared on refusal so that an empty projString reliably means there is none, whatever
        // the writer left in it.
        if (!CProjStringWriter::Write(side, d.projString, d.projStringWhy)) d.projString.clear();
    }
    description = std::move(d);
    return true;
}
