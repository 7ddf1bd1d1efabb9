// SPDX-License-Identifier: MIT
// An argument string checked field by field against what SetArgv reads.
#include <geoconv/projection/ArgvReading.h>

#include "projection/kinds/KindRegistry.h"

#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

using Side = CProjectionParameter;

// A text of the argument string as a message quotes it.
std::string Q(std::string_view text) { return geoconv::MessageText(text); }

// One comma-separated value of a token: a whole number ('d') within [min, max], or a
// number ('f'); the kinds give their parameter tokens' (projection/kinds/).
using Field = geoconv::lanes_scalar::kinds::ParameterField;

constexpr double kInt32Min = -2147483648.0;
constexpr double kInt32Max = 2147483647.0;
constexpr double kAutomaticZone = Side::kZoneAutomatic;
constexpr std::size_t kMaxTokens = 5;
constexpr Field kAxisUnitFields[] = {{'d', "axis order", kInt32Min, kInt32Max}, {'d', "unit", kInt32Min, kInt32Max}};
constexpr Field kRuleFields[] = {{'d', "north rule", kInt32Min, kInt32Max}, {'d', "east rule", kInt32Min, kInt32Max}};

std::vector<std::string> SplitCommas(const std::string& token)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = token.find(',', start);
        parts.push_back(token.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

std::string RangeText(const Field& field)
{
    const auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
    return "from " + whole(field.min) + (field.min == kAutomaticZone ? " (automatic)" : "") + " to " + whole(field.max);
}

// Why a comma-separated value of token does not read as its field, or the empty text.
// readAs gives the text a value is read as (the zone token's: ZoneTokenAsRead); the
// reasons show the values and the token as they were written.
template <std::size_t N>
std::string FieldsRejected(const std::string& token, const Field (&fields)[N], const std::string& what,
                           const std::string& where, std::string (*readAs)(std::string_view) = nullptr)
{
    const std::vector<std::string> parts = SplitCommas(token);
    if (parts.size() > N)
        return "too many values in " + what + " '" + Q(token) + "' of " + where + ": at most " + std::to_string(N);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string text = readAs ? readAs(parts[i]) : parts[i];
        const bool whole = fields[i].kind == 'd';
        // A whole number's digits (or a number such as 1e12) read as a double: exact
        // within the ranges, and beyond them still beyond.
        double value = 0;
        const bool number = geoconv::ScanWholeDouble(text, value);
        if (whole && number && !std::isnan(value) && !(value >= fields[i].min && value <= fields[i].max))
            return "the " + std::string(fields[i].name) + " '" + Q(parts[i]) + "' in " + what + " '" + Q(token)
                   + "' of " + where + " is out of range: " + RangeText(fields[i]);
        std::int32_t integer = 0;
        const bool ok = whole ? geoconv::ScanWholeInt32(text, integer) : number;
        if (!ok)
            return "cannot read '" + Q(parts[i]) + "' as " + (whole ? "a whole number" : "a number") + " in " + what
                   + " '" + Q(token) + "' of " + where;
    }
    return std::string();
}

}  // namespace

CArgvReading::CArgvReading(const CString& text) : m_text(text.str())
{
    for (const std::string_view token : geoconv::SplitTokens(m_text)) m_tokens.emplace_back(token);
}

CString CArgvReading::Rejected(const CString& whereText) const
{
    const std::string where = whereText.str();
    const std::vector<std::string>& tokens = m_tokens;
    const std::string example = "e.g. 'China-1980 Gauss 6,20,0,2 1,1 0,0'";
    if (tokens.empty())
        return CString("empty argument string in " + where
                       + ": it needs at least the ellipsoid and the projection type, " + example);
    if (tokens.size() == 1)
        return CString("argument string '" + Q(m_text) + "' in " + where
                       + " has one token: it needs at least the ellipsoid and the projection type, " + example);
    if (tokens.size() > kMaxTokens)
        return CString("argument string '" + Q(m_text) + "' in " + where + " has " + std::to_string(tokens.size())
                       + " tokens: at most five are read (ellipsoid, type, parameters, axis,unit, rules)");
    CProjectionParameter probe;
    if (!probe.SetPrjectionType(CString(tokens[1])))
        return CString("unrecognised projection type '" + Q(tokens[1]) + "' in " + where
                       + " (known: Gauss, UTM, Lambert or Taper, Mercator, Albers)");
    const int type = probe.m_nProjectionType;
    std::string why;
    if (tokens.size() >= 3) {
        geoconv::lanes_scalar::kinds::VisitKind(type, [&why, &tokens, &where](auto kind) {
            using Kind = decltype(kind);
            if constexpr (Kind::kReadsParameterToken)
                why = FieldsRejected(tokens[2], Kind::kParameterFields, Kind::kParameterTokenName, where,
                                     Kind::kParameterReadAs);
        });
    }
    if (why.empty() && tokens.size() >= 4)
        why = FieldsRejected(tokens[3], kAxisUnitFields, "the axis,unit token", where);
    if (why.empty() && tokens.size() >= 5) why = FieldsRejected(tokens[4], kRuleFields, "the rules token", where);
    return CString(why);
}
