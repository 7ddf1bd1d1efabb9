// SPDX-License-Identifier: MIT
// The pieces of text that PROJ strings and parameter tokens share: key=value pairs,
// angles in degrees or PROJ's DMS forms, plain numbers and factors, axis letters, the
// +towgs84 values, and the shortest number text that reads back to the same double.
// Nothing here depends on the process locale.
#pragma once

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/SideDefinition.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>
#include <geoconv/textutil/NumberText.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace geoconv::detail {

// One key of a definition: "key=value" (hasValue) or a flag "key".
struct DefinitionKey {
    std::string key;
    std::string value;
    bool hasValue = false;
};

// A finite number, the whole text (ScanWholeDouble: no white space, nothing after it).
inline bool ReadFiniteNumber(std::string_view text, double& value)
{
    double v = 0;
    if (!ScanWholeDouble(text, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// A factor as PROJ's +to_meter writes it: a number, or a fraction "1/39.37".
inline bool ReadFactor(std::string_view text, double& value)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return ReadFiniteNumber(text, value);
    double numerator = 0, denominator = 0;
    if (!ReadFiniteNumber(text.substr(0, slash), numerator) || !ReadFiniteNumber(text.substr(slash + 1), denominator)
        || denominator == 0)
        return false;
    const double v = numerator / denominator;
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

// An unsigned decimal with an optional fraction ("49", "30.5"), at text[pos].
inline bool ReadDmsField(std::string_view text, std::size_t& pos, double& value)
{
    const std::size_t start = pos;
    while (pos < text.size() && ((text[pos] >= '0' && text[pos] <= '9') || text[pos] == '.')) ++pos;
    if (pos == start) return false;
    return ReadFiniteNumber(text.substr(start, pos - start), value);
}

// An angle as PROJ reads one: decimal degrees ("49.5", "-2", "1e1"), or DMS with
// letters: "49d30'N", "2d20'14.025\"E", "17d40'W", "-17d40", a hemisphere letter N, S,
// E or W at the end (S and W negate), or radians with a final "r" ("0.5r"). Stores
// radians.
inline bool ReadAngle(std::string_view text, double& radians)
{
    if (text.empty()) return false;
    double degrees = 0;
    if (ReadFiniteNumber(text, degrees)) {
        radians = degrees / kRho;
        return true;
    }
    if (text.size() > 1 && (text.back() == 'r' || text.back() == 'R')) {
        double r = 0;
        if (!ReadFiniteNumber(text.substr(0, text.size() - 1), r)) return false;
        radians = r;
        return true;
    }
    std::size_t pos = 0;
    double sign = 1;
    if (text[pos] == '-' || text[pos] == '+') {
        sign = text[pos] == '-' ? -1 : 1;
        ++pos;
    }
    double d = 0, m = 0, s = 0;
    if (!ReadDmsField(text, pos, d)) return false;
    bool fields = false;
    if (pos < text.size() && (text[pos] == 'd' || text[pos] == 'D')) {
        ++pos;
        fields = true;
        // Minutes and seconds, each with its mark; the last field of the text may go
        // without it ("-17d40").
        if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (!ReadDmsField(text, pos, m)) return false;
            if (pos < text.size() && text[pos] == '\'') {
                ++pos;
                if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    if (!ReadDmsField(text, pos, s)) return false;
                    if (pos < text.size() && text[pos] == '"') ++pos;
                }
            }
        }
    }
    if (pos < text.size()) {
        const char h = text[pos];
        if (h == 'S' || h == 's' || h == 'W' || h == 'w')
            sign = -sign;
        else if (!(h == 'N' || h == 'n' || h == 'E' || h == 'e'))
            return false;
        if (text[0] == '-' || text[0] == '+') return false;  // a sign and a hemisphere
        ++pos;
        fields = true;
    }
    if (!fields || pos != text.size() || m >= 60 || s >= 60) return false;
    radians = sign * (d + m / 60 + s / kSecondsPerDegree) / kRho;
    return std::isfinite(radians);
}

// PROJ's +axis: three letters, one of e/w, one of n/s and one of u/d, in any order.
inline bool ValidAxis(std::string_view axis)
{
    if (axis.size() != 3) return false;
    int east = 0, north = 0, up = 0;
    for (char c : axis) {
        if (c == 'e' || c == 'w')
            ++east;
        else if (c == 'n' || c == 's')
            ++north;
        else if (c == 'u' || c == 'd')
            ++up;
        else
            return false;
    }
    return east == 1 && north == 1 && up == 1;
}

// +towgs84: 3 or 7 finite numbers separated by commas (dx dy dz in metres, rx ry rz in
// arc-seconds, ds in ppm). Position vector, as PROJ's.
inline bool ReadToWgs84(std::string_view text, DatumShiftToWgs84& shift)
{
    std::vector<double> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        double v = 0;
        if (!ReadFiniteNumber(
                text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start), v))
            return false;
        values.push_back(v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
        if (values.size() > 7) return false;
    }
    if (values.size() != 3 && values.size() != 7) return false;
    DatumShiftToWgs84 s;
    s.count = static_cast<std::int32_t>(values.size());
    s.dx = values[0];
    s.dy = values[1];
    s.dz = values[2];
    if (s.count == 7) {
        s.rx = values[3];
        s.ry = values[4];
        s.rz = values[5];
        s.ds = values[6];
    }
    shift = s;
    return true;
}

// The shortest number text (fixed point, fewest decimals) that reads back to value;
// "-0" for negative zero is written "0".
inline std::string ShortestNumber(double value)
{
    if (value == 0) return "0";
    char text[kNumberTextCapacity];
    for (int digits = 0; digits <= 40; ++digits) {
        const std::size_t n = FormatNumberText(text, sizeof text, value, digits);
        double back = 0;
        if (ScanWholeDouble(std::string_view(text, n), back) && back == value) return std::string(text, n);
    }
    // Very small magnitudes (and any other the fixed point misses): the shortest
    // exponent form that reads back, which std::to_chars gives without a locale.
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    return std::string(text, r.ptr);
}

// An angle in radians as the shortest degrees text that reads back to it (ReadAngle):
// exactly for every angle ReadAngle gives, within an ulp for others.
inline std::string ShortestDegrees(double radians)
{
    // The decimal degrees of radians, nudged to the double whose radians are radians
    // exactly where the nearest one is not.
    // Of the degrees near radians * kRho that give radians back, the one with the
    // shortest text.
    const double nearest = radians * kRho;
    std::string best;
    double candidate = nearest;
    for (int ulps = 0; ulps < 4; ++ulps) candidate = std::nextafter(candidate, -HUGE_VAL);
    for (int i = 0; i <= 8; ++i, candidate = std::nextafter(candidate, HUGE_VAL)) {
        if (candidate / kRho != radians) continue;
        std::string text = ShortestNumber(candidate);
        if (best.empty() || text.size() < best.size()) best = std::move(text);
    }
    return best.empty() ? ShortestNumber(nearest) : best;
}

// A quoted text for messages: MessageText of text, at most 60 characters.
inline std::string Quoted(std::string_view text) { return MessageText(text, 60); }

}  // namespace geoconv::detail
