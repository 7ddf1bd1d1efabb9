// SPDX-License-Identifier: MIT
// Decimal degrees, packed DMS values and the DMS text.
#include <geoconv/textutil/AngleFormat.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

constexpr double kMinutesPerDegree = 60;
constexpr double kSecondsPerMinute = 60;
constexpr double kSecondsPerDegree = 3600;
constexpr double kDegreeWeight = 10000;  // DDD in DDDMMSS.sss
constexpr double kMinuteWeight = 100;    // MM in DDDMMSS.sss

// The most decimals of the seconds printed; a DMS text then always fits in
// kNumberTextCapacity characters (sign, ten degree digits, four digits, point).
constexpr int kMaxSecondsDecimals = 200;

// Truncation toward zero into a 32-bit integer, as C's conversion does for values in
// range; NaN gives 0 and values beyond the range the nearest end (instead of
// undefined behaviour).
std::int32_t TruncToInt32(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Writes the decimal digits of a non-negative v, zero-padded on the left to width.
char* PutUnsigned(char* out, std::uint32_t v, int width)
{
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, v);
    const auto n = static_cast<int>(r.ptr - digits);
    for (int i = n; i < width; ++i) *out++ = '0';
    std::memcpy(out, digits, static_cast<std::size_t>(n));
    return out + n;
}

}  // namespace

// Degrees to packed DMS:  d = trunc(a), f = (a - d) * 60, m = trunc(f),
// dms = (m * 100 + d * 10000) + (f - m) * 60.
double DegreeToDMS(double degrees)
{
    const std::int32_t d = TruncToInt32(degrees);
    const double f = (degrees - d) * kMinutesPerDegree;
    const std::int32_t m = TruncToInt32(f);
    return (m * kMinuteWeight + d * kDegreeWeight) + (f - m) * kSecondsPerMinute;
}

// Packed DMS to degrees:  d = trunc(v / 10000), r = v - d * 10000, m = trunc(r / 100),
// s = r - m * 100, degrees = s / 3600 + (m / 60 + d).
double DMSToDegree(double dms)
{
    const std::int32_t d = TruncToInt32(dms / kDegreeWeight);
    const double r = dms - d * kDegreeWeight;
    const std::int32_t m = TruncToInt32(r / kMinuteWeight);
    const double s = r - m * kMinuteWeight;
    return s / kSecondsPerDegree + (m / kMinutesPerDegree + d);
}

// DMS text: degrees (two digits at least), minutes (two digits), seconds in fixed point
// with digits decimals, zero-padded to two integer digits. Only the seconds are rounded
// and nothing carries: seconds that round up to 60 print as 60.
//
// A negative angle prints as one minus sign before the text of its magnitude (the
// fields of the signed angle are each the negated fields of the magnitude, so this is
// the same angle, and DMSToDegree reads it back). An angle that is not finite, or whose
// degrees do not fit a 32-bit integer, has no DMS form: it prints as its number text.
void DegreeToDMS(double degrees, char* text, int digits)
{
    if (digits < 0) digits = 0;
    if (digits > kMaxSecondsDecimals) digits = kMaxSecondsDecimals;

    if (!std::isfinite(degrees) || std::fabs(degrees) >= 2147483647.0) {
        dfFloatToString(text, degrees, digits);
        return;
    }

    char* out = text;
    if (degrees < 0) *out++ = '-';
    const double a = std::fabs(degrees);  // also drops the sign of a negative zero
    const std::int32_t d = TruncToInt32(a);
    const double f = (a - d) * kMinutesPerDegree;
    const std::int32_t m = TruncToInt32(f);
    const double s = (f - m) * kSecondsPerMinute;

    out = PutUnsigned(out, static_cast<std::uint32_t>(d), 2);
    out = PutUnsigned(out, static_cast<std::uint32_t>(m), 2);

    // The seconds: below 60 plus rounding, so at most two integer digits.
    char seconds[kMaxSecondsDecimals + 8];
    const auto r = std::to_chars(seconds, seconds + sizeof seconds, s, std::chars_format::fixed, digits);
    const auto n = r.ec == std::errc() ? static_cast<int>(r.ptr - seconds) : 0;
    const int width = digits > 0 ? digits + 3 : 2;
    for (int i = n; i < width; ++i) *out++ = '0';
    std::memcpy(out, seconds, static_cast<std::size_t>(n));
    out += n;
    *out = '\0';
}
