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
bool IsGaussType(std::int32_t type) { return Side::IsGaussType(type); }
constexpr bool IsPlaneUnit(std::int32_t unit) { return Side::IsPlaneUnit(unit); }
constexpr std::uint32_t kFlagCustomCenterLongitude = Side::flagCustomCenterLongitude;
constexpr std::uint32_t kFlagWithZone = Side::flagWithZone;
constexpr std::uint32_t kFlagSouth = Side::flagSouth;
constexpr std::uint32_t kFlagAccurate = Side::flagAccurate;
constexpr std::int32_t kLambert = Side::typeLambert;
constexpr std::int32_t kUTM = Side::typeUTM;

constexpr double kFalseEasting = Side::kFalseEasting;
constexpr double kZonePrefixFactor = Side::kZonePrefixFactor;
constexpr double kSouthFalseNorthing = Side::kSouthFalseNorthing;
constexpr int kEastRuleFalseEasting = Side::eastFalseEasting;
constexpr int kEastRuleMirror = Side::eastMirror;
constexpr int kNorthRuleMirror = Side::northMirror;
constexpr std::uint32_t kKnownFlags = kFlagCustomCenterLongitude | kFlagWithZone | kFlagSouth | kFlagAccurate;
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

bool HasFalseEasting(int eastRule) { return eastRule == kEastRuleFalseEasting || eastRule == kEastRuleMirror; }

bool IsCustom(const CProjectionParameter& side) { return (side.m_nFlags & kFlagCustomCenterLongitude) != 0; }

// Whether the east value carries the zone number, as input or as output, under the
// side's own east rule: the plane stages' rule itself.
bool AppliesZonePrefix(const CProjectionParameter& side, bool input)
{
    return side.CarriesZonePrefix(side.m_nEarchY, input);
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

std::string ZoneText(const CProjectionParameter& side)
{
    const std::string width = std::to_string(side.m_nZoneWidth) + "-degree zones";
    if (IsCustom(side))
        return "custom central meridian " + Num(DMSToDegree(side.m_dCustomCenterLongitude)) + " degrees (packed DMS "
               + Num(side.m_dCustomCenterLongitude) + "); zone and zone width not used";
    double L0 = 0;
    if (!CSideCheck::ZoneMeridian(side.m_nProjectionType, side.m_nZoneWidth, side.m_nZone, L0))
        return width + ": the zone rule has no central meridians for this width (geoconv refuses such a plane"
                       " side; the library takes the central meridian 0)";
    if (side.m_nZone < 0)
        return width + ", zone automatic: from the longitude on output, from the east value's zone prefix"
                       " (east / 1000000) on input";
    std::string text = width + ", zone " + std::to_string(side.m_nZone) + ": central meridian " + Num(L0) + " degrees";
    if (!CSideCheck::IsZoneNumber(side.m_nProjectionType, side.m_nZoneWidth, side.m_nZone))
        text += " (no zone of the rule: geoconv refuses such a plane side)";
    return text;
}

std::string FlagsText(const CProjectionParameter& side)
{
    const std::uint32_t flags = side.m_nFlags;
    std::vector<std::string> parts;
    if (flags & kFlagCustomCenterLongitude) parts.push_back("custom central meridian");
    if (flags & kFlagWithZone) {
        if (IsCustom(side))
            parts.push_back("the zone prefix (bit 1) is not applied with a custom central meridian");
        else if (!HasFalseEasting(side.m_nEarchY))
            parts.push_back("the zone prefix (bit 1) is not applied with east rule " + std::to_string(side.m_nEarchY));
        else if (!AppliesZonePrefix(side, false))
            parts.push_back("zone number x 1000000 in front of the east value on input only (read from it); an"
                            " automatic zone of this width forms no zone number, so output carries no prefix");
        else
            parts.push_back("zone number x 1000000 in front of the east value");
    } else {
        parts.push_back("no zone prefix");
    }
    if (flags & kFlagSouth) parts.push_back("southern hemisphere: 10000000 added to the north value (false northing)");
    if (flags & kFlagAccurate)
        parts.push_back("flag bit 3: the accurate transverse Mercator (Krueger's series to n^6, within 5 nm of the"
                        " exact projection to 3,900 km) in place of the Gauss-Krueger series");
    if (flags & ~kKnownFlags) parts.push_back("other bits have no meaning");
    std::string text = std::to_string(flags) + ":";
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? "; " : " ") + parts[i];
    return text;
}

std::string RulesText(const CProjectionParameter& side)
{
    const int north = side.m_nEarchX;
    const int east = side.m_nEarchY;
    std::string text = std::to_string(north) + "," + std::to_string(east) + ": ";
    if (!IsPlaneUnit(side.m_nUnit)) return text + "for plane values only (this side is geodetic)";
    if (side.m_nProjectionType == kLambert)
        return text + "not applied to a Lambert side: X = x, Y = y (no false easting, no mirroring)";
    if (!IsGaussType(side.m_nProjectionType)) return text + "not applied: no projection";
    const std::string x = (side.m_nFlags & kFlagSouth) ? "(x + 10000000)" : "x";
    text += "north X = ";
    text += north == kNorthRuleMirror ? "10000000 - " + x + " (mirrored)" : (x == "x" ? "x" : "x + 10000000");
    text += "; east ";
    const bool prefixIn = AppliesZonePrefix(side, true);
    const bool prefixOut = AppliesZonePrefix(side, false);
    std::string zone = "zone x 1000000";
    if (side.m_nZone >= 0) zone += " = " + Num(static_cast<double>(side.m_nZone) * kZonePrefixFactor, 0);
    const auto eastText = [&](bool prefix) {
        if (east == kEastRuleFalseEasting)
            return prefix ? "Y = y + 500000 + " + zone + " (false easting and zone prefix)"
                          : std::string("Y = y + 500000 (false easting)");
        if (east == kEastRuleMirror)
            return prefix ? "Y = 500000 - y + " + zone + " (mirrored, with false easting and zone prefix)"
                          : std::string("Y = 500000 - y (mirrored, with false easting)");
        return std::string("Y = y (no false easting, no zone prefix)");
    };
    if (prefixIn == prefixOut)
        text += eastText(prefixOut);
    else
        text += "as input " + eastText(prefixIn) + ", as output " + eastText(prefixOut);
    const bool accurate = (side.m_nFlags & kFlagAccurate) != 0;
    text += accurate ? "; x, y: the accurate transverse Mercator's northing and easting from the central meridian"
                     : "; x, y: the Gauss-Krueger northing and easting from the central meridian";
    if (side.m_dScaleFactor != 1 && side.m_nProjectionType == kUTM) text += " times " + Num(side.m_dScaleFactor, 10);
    return text;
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
            if (Kind::kShowsScale) text += ", scale factor " + Num(Kind::ScaleOf(side), 10) + " on the central meridian";
        });
        return CString(text);
    }
    case kZone: return IsGaussType(type) ? CString(ZoneText(side)) : CString();
    case kFlags: return IsGaussType(type) ? CString(FlagsText(side)) : CString();
    case kCone:
        if (type != kLambert) return CString();
        return CString("central meridian " + Num(side.m_dCentralMeridian) + ", standard parallels "
                       + Num(side.m_dStandardParallel1) + " and " + Num(side.m_dStandardParallel2)
                       + ", latitude of origin " + Num(side.m_dOriginLatitude)
                       + " degrees; x north of the origin, y east of the central meridian, no false easting or"
                         " northing");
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
    const int type = side.m_nProjectionType;
    if (type == kLambert) {
        numbers.lambert = true;
        numbers.centralMeridian = side.m_dCentralMeridian;
        numbers.originLatitude = side.m_dOriginLatitude;
        return true;
    }
    if (!IsGaussType(type)) return false;
    // As output, under the side's own coordinate rules.
    const geoconv::detail::CompiledSide compiled =
        geoconv::detail::CompileSide(side, side.m_nEarchX, side.m_nEarchY, false);
    if (compiled.custom) {
        numbers.centralMeridian = DMSToDegree(side.m_dCustomCenterLongitude);
    } else {
        if (compiled.zone < 0 || !CSideCheck::IsZoneNumber(type, compiled.width, compiled.zone)) return false;
        geoconv::lanes_scalar::ZoneMeridianDegrees(compiled.zoneShift6, compiled.zoneShift3, compiled.width,
                                                   compiled.zone, numbers.centralMeridian);
        if (compiled.withZone) numbers.zonePrefix = static_cast<double>(compiled.zone) * kZonePrefixFactor;
    }
    numbers.scale = compiled.k;
    numbers.falseEasting = HasFalseEasting(compiled.eastRule) ? kFalseEasting : 0.0;
    numbers.falseNorthing = compiled.south ? kSouthFalseNorthing : 0.0;
    numbers.northRule = compiled.northRule;
    numbers.eastRule = compiled.eastRule;
    return true;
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
        parts.push_back(IsGaussType(type) ? "no zone token: 6-degree zones, zone automatic, the zone prefix (flags 2)"
                        : type == kLambert ? "no cone token: central meridian, parallels and origin 0"
                                           : "no parameter token");
        parts.push_back("no axis,unit token: east value first, metres (1,1)");
    } else if (Side::IsDefinedType(type)) {
        if (tokens.size() == 3)
            parts.push_back(type == Side::typeLongLat ? "no axis,unit token: longitude first, decimal degrees (1,2)"
                                                      : "no axis,unit token: easting first, metres (1,1)");
    } else {
        if (IsGaussType(type)) {
            std::size_t fields = 1;
            for (const char c : tokens[2]) fields += c == ',' ? 1 : 0;
            if (fields == 1) parts.push_back("the zone token gives the width only: zone automatic, the zone prefix (flags 2)");
            if (fields == 2) parts.push_back("the zone token gives no flags: the zone prefix (flags 2)");
            if (fields == 3)
                parts.push_back("the zone token gives no flags: flag bit 0 (custom central meridian) added to flags 2");
        } else if (type == kLambert) {
            std::size_t fields = 1;
            for (const char c : tokens[2]) fields += c == ',' ? 1 : 0;
            if (fields < 4) parts.push_back("the cone token gives " + std::to_string(fields) + " of 4 numbers: the rest 0");
        }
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
        geoconv::lanes_scalar::kinds::VisitDefinedKind(type, [&](auto kind) { text += ": " + std::string(decltype(kind)::kSummary); });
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
            rows.emplace_back("ellipsoid", geoconv::MessageText(name) + ": a = " + Num(built.ellipsoid.a, 4)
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
        std::string line = std::string(kRowIndent, ' ') + rowName + std::string(width - rowName.size() + kColumnGap, ' ')
                           + rowText;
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
    if ((type == Side::typeMercator || type == Side::typeAlbers) && geoconv::SplitTokens(text.str()).size() == 4)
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
