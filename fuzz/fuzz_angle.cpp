// SPDX-License-Identifier: MIT
// Angles: DegreeToDMS and DMSToDegree on arbitrary doubles, and the DMS text in an
// area of exactly kNumberTextCapacity characters for any count of decimals. The DMS
// text, read back as a packed value, is the same angle to within its last decimal.
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/NumberScan.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, double degrees, int digits, const char* text)
{
    std::fprintf(stderr, "fuzz_angle: %s: degrees %a (%.17g), digits %d, text \"%s\"\n", what, degrees, degrees, digits,
                 text);
    std::abort();
}

void CheckPacked(double degrees)
{
    const double packed = DegreeToDMS(degrees);
    const double back = DMSToDegree(packed);
    if (std::isnan(degrees)) return;
    if (std::fabs(degrees) < 1e6 && !(std::fabs(back - degrees) <= 1e-9 * (1 + std::fabs(degrees))))
        Fail("DMSToDegree(DegreeToDMS(x)) is not x", degrees, 0, "");
    // DMSToDegree of any double is defined (no trap from the integer truncations).
    (void)DMSToDegree(degrees);
}

void CheckText(double degrees, int digits)
{
    std::vector<char> text(kNumberTextCapacity, '\x7f');
    DegreeToDMS(degrees, text.data(), digits);
    const void* nul = std::memchr(text.data(), '\0', text.size());
    if (nul == nullptr) Fail("DMS text not terminated in its area", degrees, digits, "");
    const std::size_t len = std::strlen(text.data());
    if (len == 0) Fail("empty DMS text", degrees, digits, text.data());
    if (!std::isfinite(degrees) || std::fabs(degrees) >= 2147483647.0) return;

    std::size_t pos = 0;
    double packed = 0;
    if (!geoconv::ScanDouble(text.data(), pos, packed) || pos != len)
        Fail("DMS text does not read back as a number", degrees, digits, text.data());
    const int d = digits < 0 ? 0 : (digits > 200 ? 200 : digits);
    const double back = DMSToDegree(packed);
    // Half a unit of the last decimal of the seconds, and the precision of the packed
    // value itself (its digits run to the seconds' decimals).
    const double tolerance =
        0.5 * std::pow(10.0, -d) / 3600 * (1 + 1e-9) + std::fabs(packed) * 4e-16 + std::fabs(degrees) * 4e-16;
    if (!(std::fabs(back - degrees) <= tolerance)) Fail("DMS text is another angle", degrees, digits, text.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double)) return 0;
    double degrees = 0;
    std::memcpy(&degrees, data, sizeof degrees);
    const int digits = size > sizeof(double) ? static_cast<int>(static_cast<std::int8_t>(data[8])) : 2;
    CheckPacked(degrees);
    CheckText(degrees, digits);
    CheckText(degrees, digits & 0xff);
    return 0;
}
