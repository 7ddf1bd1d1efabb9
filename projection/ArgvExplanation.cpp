// SPDX-License-Identifier: MIT
// The explanation of a side, read from the side as the stages compile it
// (projection/detail/SideCompiler.h) and their zone rule (PlaneRuleKernel.h); the argv
// table test holds each explained number against a converted point.
#include <geoconv/projection/ArgvExplanation.h>

#include "projection/detail/DefinedSideBuilder.h"
#include "projection/detail/PlaneRuleKernel.h"
#include "projection/detail/SideCompiler.h"
#include "projection/kinds/DefinedKinds.h"
#include "projection/kinds/KindRegistry.h"

#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/paramfile/ParameterValue.h>
#include <geoconv/projection/SideCheck.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Side = CProjectionParameter;
constexpr bool IsPlaneUnit(std::int32_t unit) { return Side::IsPlaneUnit(unit); }
constexpr int kShownDecimals = 8;
// Characters of a value read from the parameter file for the ellipsoid row, terminator
// included: a longer value is shown cut.
constexpr DWORD kProfileValueCapacity = 256;
// Blanks in front of a row's name, and between the names' column and the texts.
constexpr std::size_t kRowIndent = 2;
constexpr std::size_t kColumnGap = 2;

std::string Num(double value, int decimals = kShownDecimals)
{
    char text[kNumberTextCapacity];
    dfFloatToString(text, value, decimals);
    return text;
}

std::string UnitText(int unit)
{
    switch (unit) {
    case 0: return "packed DMS (degrees*10000 + minutes*100 + seconds), geodetic";
    case 1: return "metres, plane coordinates";
    case 2: return "decimal degrees, geodetic";
    case 3: return "kilometres, plane coordinates";
    default: return "radians, geodetic";
    }
}

std::string RulesText(const CProjectionParameter& side)
{
    const int north = side.m_nEarchX;
    const int east = side.m_nEarchY;
    const std::string text = std::to_string(north) + "," + std::to_string(east) + ": ";
    if (!IsPlaneUnit(side.m_nUnit)) return text + "for plane values only (this side is geodetic)";
    // What the side's kind makes of them (projection/kinds/); a code no kind claims has
    // no projection.
    std::string rules = "not applied: no projection";
    geoconv::lanes_scalar::kinds::VisitKind(side.m_nProjectionType,
                                            [&side, &rules](auto kind) { rules = decltype(kind)::ExplainRules(side); });
    return text + rules;
}

}  // namespace

const char* CArgvExplanation::RowName(int row)
{
    switch (row) {
    case kProjection: return "projection";
    case kZone: return "zone";
    case kFlags: return "flags";
    case kCone: return "cone";
    case kAxisUnit: return "axis,unit";
    case kRules: return "rules";
    case kDefinition: return "definition";
    default: return "";
    }
}

CString CArgvExplanation::Explain(const CProjectionParameter& side, int row)
{
    const int type = side.m_nProjectionType;
    const std::string typeName = CProjectionParameter(side).GetPrjectionType().str();
    if (Side::IsDefinedType(type)) return CString(DefinedRow(side, row));
    switch (row) {
    case kProjection: {
        // What the side's kind is (projection/kinds/); a code no kind claims passes.
        std::string text = typeName + ": no projection: plane values pass unchanged";
        geoconv::lanes_scalar::kinds::VisitKind(type, [&](auto kind) {
            using Kind = decltype(kind);
            text = typeName + ": " + Kind::kSummary;
            if (Kind::kShowsScale)
                text += ", scale factor " + Num(Kind::ScaleOf(side), 10) + " on the central meridian";
        });
        return CString(text);
    }
    case kZone:
    case kFlags:
    case kCone: {
        // The rows of the side's kind (projection/kinds/).
        std::string text;
        geoconv::lanes_scalar::kinds::VisitKind(type, [&side, row, &text](auto kind) {
            text = decltype(kind)::ExplainRow(side, row);
        });
        return CString(text);
    }
    case kAxisUnit: {
        const bool eastFirst = Side::IsEastFirst(side.m_nAxisOrder);
        return CString(std::to_string(side.m_nAxisOrder) + "," + std::to_string(side.m_nUnit) + ": "
                       + (eastFirst ? "east value first (Y,X or L,B)" : "north value first (X,Y or B,L)") + "; "
                       + UnitText(side.m_nUnit));
    }
    case kRules: return CString(RulesText(side));
    default: return CString();
    }
}

bool CArgvExplanation::PlaneNumbers(const CProjectionParameter& side, Numbers& numbers)
{
    numbers = Numbers();
    if (!IsPlaneUnit(side.m_nUnit)) return false;
    // As output, under the side's own coordinate rules, by the side's kind.
    const geoconv::detail::CompiledSide compiled =
        geoconv::detail::CompileSide(side, side.m_nEarchX, side.m_nEarchY, false);
    bool fixed = false;
    geoconv::lanes_scalar::kinds::VisitKind(side.m_nProjectionType, [&](auto kind) {
        fixed = decltype(kind)::PlaneNumbers(side, compiled, numbers);
    });
    return fixed;
}

CString CArgvExplanation::Defaults(const CString& text)
{
    std::vector<std::string> tokens;
    {
        const std::string& t = text.str();
        std::size_t i = 0;
        while (i < t.size() && tokens.size() < 5) {
            while (i < t.size() && geoconv::IsSpace(t[i])) ++i;
            const std::size_t start = i;
            while (i < t.size() && !geoconv::IsSpace(t[i])) ++i;
            if (i > start) tokens.push_back(t.substr(start, i - start));
        }
    }
    CProjectionParameter side;
    if (tokens.size() < 2 || side.SetArgv(text) < 2) return CString();
    const int type = side.m_nProjectionType;
    std::vector<std::string> parts;
    if (tokens.size() == 2 && Side::IsDefinedType(type)) {
        parts.push_back("no definition: no keys ('-')");
        parts.push_back(type == Side::typeLongLat ? "no axis,unit token: longitude first, decimal degrees (1,2)"
                                                  : "no axis,unit token: easting first, metres (1,1)");
    } else if (tokens.size() == 2) {
        std::string parameters = "no parameter token";
        geoconv::lanes_scalar::kinds::VisitKind(type, [&parameters](auto kind) {
            parameters = decltype(kind)::kWithoutParameterToken;
        });
        parts.push_back(parameters);
        parts.push_back("no axis,unit token: east value first, metres (1,1)");
    } else if (Side::IsDefinedType(type)) {
        if (tokens.size() == 3)
            parts.push_back(type == Side::typeLongLat ? "no axis,unit token: longitude first, decimal degrees (1,2)"
                                                      : "no axis,unit token: easting first, metres (1,1)");
    } else {
        std::string parameters;
        geoconv::lanes_scalar::kinds::VisitKind(type, [&parameters, &tokens](auto kind) {
            parameters = decltype(kind)::ParameterTokenDefaults(tokens[2]);
        });
        if (!parameters.empty()) parts.push_back(parameters);
        if (tokens.size() == 3) parts.push_back("no axis,unit token: east value first, kilometres (1,3)");
    }
    if (parts.empty()) return CString();
    std::string sentence = "takes defaults: ";
    for (std::size_t i = 0; i < parts.size(); ++i) sentence += (i ? "; " : "") + parts[i];
    return CString(sentence);
}

namespace {

// What each key of a definition sets.
struct DefinitionKey {
    const char* key;
    const char* meaning;
};
constexpr DefinitionKey kDefinitionKeys[] = {
    {"lat_0", "latitude of origin, degrees"},
    {"lon_0", "central meridian (longitude of origin), degrees east of the prime meridian"},
    {"lonc", "longitude of the projection centre, degrees"},
    {"k_0", "scale factor at the origin"},
    {"k", "scale factor at the origin"},
    {"x_0", "false easting, metres"},
    {"y_0", "false northing, metres"},
    {"lat_1", "first standard parallel, degrees"},
    {"lat_2", "second standard parallel, degrees"},
    {"lat_ts", "latitude of true scale, degrees"},
    {"alpha", "azimuth of the initial line, degrees"},
    {"gamma", "angle from the rectified to the skew grid, degrees"},
    {"pm", "prime meridian: a name (paris, ferro, ...) or degrees east of Greenwich"},
    {"units", "unit of the plane values: a name (m, ft, us-ft, ...) or EPSG:NNNN"},
    {"to_meter", "metres per unit of the plane values"},
    {"axis", "order and directions of the values, as PROJ's +axis (enu, neu, wsu, ...)"},
    {"towgs84", "shift to WGS 84: dx,dy,dz metres[,rx,ry,rz arc-seconds,ds ppm]"},
    {"convention", "the rotations of towgs84: position_vector (the default) or coordinate_frame"},
};

}  // namespace

std::string CArgvExplanation::DefinedRow(const CProjectionParameter& side, int row)
{
    const int type = side.m_nProjectionType;
    switch (row) {
    case kProjection: {
        std::string text = CProjectionParameter(side).GetPrjectionType().str();
        geoconv::lanes_scalar::kinds::VisitDefinedKind(type, [&](auto kind) {
            text += ": " + std::string(decltype(kind)::kSummary);
        });
        const std::int32_t method = Side::EpsgMethodOf(type);
        if (method != 0) text += " (EPSG method " + std::to_string(method) + ")";
        return text;
    }
    case kAxisUnit: {
        const bool eastFirst = Side::IsEastFirst(side.m_nAxisOrder);
        const bool geographic = type == Side::typeLongLat;
        return std::to_string(side.m_nAxisOrder) + "," + std::to_string(side.m_nUnit) + ": "
               + (eastFirst ? (geographic ? "longitude first" : "easting first")
                            : (geographic ? "latitude first" : "northing first"))
               + "; " + UnitText(side.m_nUnit)
               + (Side::IsPlaneUnit(side.m_nUnit) && !geographic ? " (of the definition's unit: to_meter)" : "");
    }
    case kRules: return "not applied: a defined kind's false origin is in its definition";
    case kDefinition: {
        const std::string definition = side.m_strDefinition.str() == "-" ? std::string() : side.m_strDefinition.str();
        // The pairs: a part without '=' continues the value before it (towgs84's list).
        std::vector<std::string> pairs;
        std::size_t start = 0;
        while (start < definition.size()) {
            std::size_t comma = definition.find(',', start);
            if (comma == std::string::npos) comma = definition.size();
            const std::string part = definition.substr(start, comma - start);
            start = comma + 1;
            if (part.find('=') == std::string::npos && !pairs.empty())
                pairs.back() += "," + part;
            else
                pairs.push_back(part);
        }
        std::string text;
        for (const std::string& pair : pairs) {
            const std::string key = pair.substr(0, pair.find('='));
            std::string meaning = "not a key of a definition";
            for (const DefinitionKey& k : kDefinitionKeys)
                if (key == k.key) meaning = k.meaning;
            text += (text.empty() ? "" : "; ") + geoconv::MessageText(pair) + " (" + meaning + ")";
        }
        return text.empty() ? "no keys: the defaults (origin 0, scale 1, no false origin)" : text;
    }
    default: return std::string();
    }
}

CString CArgvExplanation::Text(const CString& text, const CString& file, const CString& fileName,
                               const CString& unknownHint)
{
    CProjectionParameter side;
    side.SetArgv(text);
    std::string explanation = side.GetArgv().str() + '\n';

    std::vector<std::pair<std::string, std::string>> rows;
    const std::vector<std::string_view> tokens = geoconv::SplitTokens(text.str());
    const std::string name = side.m_strEllipsoid.str();
    std::string ellipsoid = name;
    if (!tokens.empty() && tokens[0] != name) ellipsoid += " (written '" + geoconv::MessageText(tokens[0]) + "')";
    if (Side::IsDefinedType(side.m_nProjectionType)) {
        geoconv::detail::DefinedSide built{};
        std::string why;
        const bool ok = geoconv::detail::BuildDefinedSide(side, file, nullptr, built, why);
        if (name.rfind("a=", 0) == 0)
            rows.emplace_back("ellipsoid", geoconv::MessageText(name) + ": by value (a and 1/f)");
        else if (ok)
            rows.emplace_back("ellipsoid",
                              geoconv::MessageText(name) + ": a = " + Num(built.ellipsoid.a, 4)
                                  + " m, 1/f = " + Num(built.ellipsoid.f == 0 ? 0 : 1 / built.ellipsoid.f, 9));
        else
            rows.emplace_back("ellipsoid", geoconv::MessageText(name));
        for (int row = 0; row < kRowCount; ++row) {
            const CString explained = Explain(side, row);
            if (!explained.IsEmpty()) rows.emplace_back(RowName(row), explained.str());
        }
        if (!ok) rows.emplace_back("refused", geoconv::MessageText(why));
        return CString(explanation + Rows(rows));
    }
    char a[kProfileValueCapacity] = "", rf[kProfileValueCapacity] = "";
    const DWORD na = GetPrivateProfileStringA(name.c_str(), "a", "", a, sizeof a, file.GetString());
    GetPrivateProfileStringA(name.c_str(), "1/f", "", rf, sizeof rf, file.GetString());
    const CString fault = NProjectionParameterFile::CParameterValue::Ellipsoid(file, CString(name), fileName);
    if (!fault.IsEmpty())
        ellipsoid += ": " + fault.str();
    else if (na > 0)
        ellipsoid += ": a = " + std::string(a) + " m, 1/f = " + std::string(rf) + " (" + fileName.str() + ")";
    else
        ellipsoid += ": not in " + fileName.str() + unknownHint.str();
    rows.emplace_back("ellipsoid", ellipsoid);

    for (int row = 0; row < kRowCount; ++row) {
        const CString explained = Explain(side, row);
        if (!explained.IsEmpty()) rows.emplace_back(RowName(row), explained.str());
    }
    // What the conversion refuses of this side, as output (--to) or as input (--from).
    const CString asInput = CSideCheck::Side(side, true);
    const CString asOutput = CSideCheck::Side(side, false);
    if (!asOutput.IsEmpty())
        rows.emplace_back("refused", asOutput.str());
    else if (!asInput.IsEmpty())
        rows.emplace_back("refused", "as --from: " + asInput.str());

    return CString(explanation + Rows(rows));
}

// The names indented and padded to the longest, the texts after them; no line ends in
// a blank.
std::string CArgvExplanation::Rows(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::string text;
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.first.size());
    for (const auto& [rowName, rowText] : rows) {
        std::string line =
            std::string(kRowIndent, ' ') + rowName + std::string(width - rowName.size() + kColumnGap, ' ') + rowText;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + '\n';
    }
    return text;
}

CString CArgvExplanation::Notes(const CString& text)
{
    std::string notes;
    const CString defaults = Defaults(text);
    if (!defaults.IsEmpty()) notes += "'" + geoconv::MessageText(text.str()) + "' " + defaults.str() + '\n';
    CProjectionParameter side;
    side.SetArgv(text);
    const int type = side.m_nProjectionType;
    bool skipsParameters = false;  // a kind without a parameter token
    geoconv::lanes_scalar::kinds::VisitKind(type, [&skipsParameters](auto kind) {
        skipsParameters = !decltype(kind)::kReadsParameterToken;
    });
    if (skipsParameters && geoconv::SplitTokens(text.str()).size() == 4)
        notes += "a " + side.GetPrjectionType().str()
                 + " description has no parameter token, so the third token was skipped and the fourth read as"
                   " axis,unit\n";
    return CString(notes);
}

const char* CArgvExplanation::ConversionKind(int type)
{
    switch (type) {
    case 0: return "none";
    case 1: return "geocentric 3-parameter shift";
    case 2: return "geocentric 7-parameter similarity";
    case 3: return "Molodensky";
    case 4: return "7-parameter differential";
    case 5: return "7-parameter differential (second form)";
    case 6: return "arc-weighted correction";
    default: return "converts nothing";
    }
}
