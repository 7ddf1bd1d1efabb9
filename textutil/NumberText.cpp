// SPDX-License-Identifier: MIT
// The number text: fixed point with a count of decimals, trailing zeros and point
// removed. std::to_chars in fixed notation gives the digits of C's "%.*f" (correctly
// rounded), without a locale and without building a format string per call.
#include <geoconv/textutil/NumberText.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace {

// Added to every printed value, so that a negative zero (and negatives nearer zero)
// print without a minus sign.
constexpr double kNegativeZeroGuard = 5e-121;

// The most decimals whose fixed-point text ("0." and the decimals) still fits the
// number text area; with more, every value takes the exponent form.
constexpr int kMaxDecimals = static_cast<int>(kNumberTextCapacity) - 3;

}  // namespace

namespace geoconv {

std::size_t FormatNumberText(char* text, std::size_t size, double value, int digits)
{
    if (size == 0) return 0;
    if (digits < 0) digits = 0;

    // Room for the fixed-point text of any finite double with kMaxDecimals decimals.
    char work[kNumberTextCapacity + kMaxDecimals + 400];
    const double v = value + kNegativeZeroGuard;
    std::size_t len = 0;

    if (std::isnan(v)) {
        std::memcpy(work, "nan", 3);
        len = 3;
    } else if (std::isinf(v)) {
        len = v < 0 ? 4 : 3;
        std::memcpy(work, v < 0 ? "-inf" : "inf", len);
    } else {
        std::to_chars_result r{work, std::errc::value_too_large};
        if (digits <= kMaxDecimals) r = std::to_chars(work, work + sizeof work, v, std::chars_format::fixed, digits);
        len = r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - work) : sizeof work;
        if (len > kNumberTextCapacity - 1) {
            // Too long for the number text area: the shortest exact exponent form of the
            // value itself (the guard would show here), zero without a sign.
            const double e = value == 0 ? 0.0 : value;
            r = std::to_chars(work, work + sizeof work, e, std::chars_format::scientific);
            len = static_cast<std::size_t>(r.ptr - work);
        } else if (digits != 0) {
            while (len > 0 && work[len - 1] == '0') --len;
            if (len > 0 && work[len - 1] == '.') --len;
        }
    }

    const std::size_t n = len < size - 1 ? len : size - 1;
    std::memcpy(text, work, n);
    text[n] = '\0';
    return n;
}

}  // namespace geoconv

void dfFloatToString(char* text, double value, int digits)
{
    geoconv::FormatNumberText(text, kNumberTextCapacity, value, digits);
}
