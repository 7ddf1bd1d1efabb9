// The number text: fixed point with a count of decimals, trailing zeros and point
// removed. std::to_chars in fixed notation gives the digits of C's "%.*f" (correctly
// rounded), without a locale and without building a format string per call.
#include "textutil/AngleFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace {

// Added to every printed value, so that a negative zero (and negatives nearer zero)
// print without a minus sign.
constexpr double kNegativeZeroGuard = 5e-121;

// The largest count of decimals printed in fixed point; more are not representable
// in a double anyway (the exact decimal expansion of the smallest subnormal has
// 1074 digits, but no text longer than the buffer is ever produced).
constexpr int kMaxDecimals = 200;

}  // namespace

namespace geoconv {

std::size_t FormatNumberText(char* text, std::size_t size, double value, int digits)
{
    if (size == 0) return 0;
    if (digits < 0) digits = 0;
    if (digits > kMaxDecimals) digits = kMaxDecimals;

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
        auto r = std::to_chars(work, work + sizeof work, v, std::chars_format::fixed, digits);
        len = r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - work) : sizeof work;
        if (len > kNumberTextCapacity - 1) {
            // Too long for the number text area: the shortest exact exponent form.
            r = std::to_chars(work, work + sizeof work, v, std::chars_format::scientific);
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
