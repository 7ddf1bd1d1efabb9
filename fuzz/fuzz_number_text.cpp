// SPDX-License-Identifier: MIT
// The number text (dfFloatToString, FormatNumberText) on arbitrary doubles and counts
// of decimals. The oracle for the fixed-point form is C's
// "%.*f" in the "C" locale; a text too long for the number text area must be the
// exponent form that reads back to the same double.
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/NumberScan.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, double value, int digits, const char* text)
{
    std::fprintf(stderr, "fuzz_number_text: %s: value %a, digits %d, text \"%s\"\n", what, value, digits, text);
    std::abort();
}

// Trailing zeros and then a trailing point removed, as the number text does.
std::string Trimmed(std::string s)
{
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void CheckNumberText(double value, int digits)
{
    // The number text area exactly, so that a longer text is caught by the sanitizer.
    std::vector<char> text(kNumberTextCapacity, '\x7f');
    dfFloatToString(text.data(), value, digits);
    const std::size_t len = std::strlen(text.data());  // terminator inside the area
    if (len == 0 || len >= kNumberTextCapacity) Fail("number text length", value, digits, text.data());

    const int d = digits < 0 ? 0 : (digits > 200 ? 200 : digits);
    const double v = value + 5e-121;
    if (std::isnan(v)) {
        if (std::strcmp(text.data(), "nan") != 0) Fail("NaN text", value, digits, text.data());
    } else if (std::isinf(v)) {
        if (std::strcmp(text.data(), v < 0 ? "-inf" : "inf") != 0) Fail("infinity text", value, digits, text.data());
    } else {
        const int need = std::snprintf(nullptr, 0, "%.*f", d, v);
        std::string fixed(static_cast<std::size_t>(need) + 1, '\0');
        std::snprintf(&fixed[0], fixed.size(), "%.*f", d, v);
        fixed.resize(static_cast<std::size_t>(need));
        // The fixed-point text before trimming decides between the two forms.
        const std::string expected = d != 0 ? Trimmed(fixed) : fixed;
        if (fixed.size() <= kNumberTextCapacity - 1) {
            if (expected != text.data()) Fail("differs from %.*f", value, digits, text.data());
        } else {
            char* end = nullptr;
            const double back = std::strtod(text.data(), &end);
            if (*end != '\0' || back != v || std::strchr(text.data(), 'e') == nullptr)
                Fail("long text is not an exact exponent form", value, digits, text.data());
        }
        // Read back by the library's own reader, within half a unit of the last decimal
        // (or exactly, for the exponent form).
        std::size_t pos = 0;
        double back = 0;
        if (!geoconv::ScanDouble(text.data(), pos, back) || pos != len)
            Fail("number text does not read back", value, digits, text.data());
        const double tolerance = 0.5 * std::pow(10.0, -d) * (1 + 1e-9) + std::fabs(v) * 1e-15;
        if (!(std::fabs(back - v) <= tolerance)) Fail("number text reads back too far off", value, digits, text.data());
    }

    // A smaller area receives a cut text: a prefix, never more than size - 1 characters.
    const std::size_t size = static_cast<std::size_t>(static_cast<unsigned>(digits) % 40u);
    std::vector<char> small(size + 1, '\x7f');
    const std::size_t n = geoconv::FormatNumberText(small.data(), size, value, digits);
    if (small[size] != '\x7f') Fail("FormatNumberText wrote past its size", value, digits, text.data());
    if (size == 0) {
        if (n != 0) Fail("FormatNumberText into nothing", value, digits, text.data());
    } else if (n != std::strlen(small.data()) || n > size - 1 || std::strncmp(small.data(), text.data(), n) != 0
               || (n < size - 1 && n != len)) {
        Fail("FormatNumberText cut text is not a prefix", value, digits, text.data());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double)) return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    int digits = 8;
    if (size >= sizeof(double) + 1) digits = static_cast<int>(static_cast<std::int8_t>(data[8]));
    CheckNumberText(value, digits);
    CheckNumberText(value, digits & 0x1f);
    return 0;
}
