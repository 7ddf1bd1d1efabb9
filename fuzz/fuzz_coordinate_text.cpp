// SPDX-License-Identifier: MIT
// Coordinate texts: both forms of dfPrintXYZ on arbitrary values, modes and counts of
// decimals, each in an area of exactly the documented size. Every field is the number
// text (or DMS text) of its value, in the documented order.
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/CoordinateText.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, int mode, int digits, const char* text)
{
    std::fprintf(stderr, "fuzz_coordinate_text: %s: mode %d, digits %d, text \"%s\"\n", what, mode, digits, text);
    std::abort();
}

std::string NumberText(double v, int digits)
{
    char t[kNumberTextCapacity];
    dfFloatToString(t, v, digits);
    return t;
}

std::string DmsText(double v, int digits)
{
    char t[kNumberTextCapacity];
    DegreeToDMS(v, t, digits);
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double values[4] = {0, 0, 0, 0};
    if (size < sizeof values + 5) return 0;
    std::memcpy(values, data, sizeof values);
    std::int32_t mode = 0;
    std::memcpy(&mode, data + sizeof values, sizeof mode);
    const int digits = static_cast<int>(static_cast<std::int8_t>(data[sizeof values + 4]));
    const double saved[4] = {values[0], values[1], values[2], values[3]};

    std::vector<char> text(4 * kNumberTextCapacity, '\x7f');
    dfPrintXYZ(values, text.data(), mode, digits);
    if (std::memcmp(values, saved, sizeof values) != 0) Fail("values changed", mode, digits, "");
    const bool dms = mode > 100;
    const int count = dms ? mode - 100 : mode;
    std::string expected;
    if (count >= 2 && count <= 4) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) expected += ',';
            const int k = dms && i < 2 ? 1 - i : i;
            expected += dms && k < 2 ? DmsText(values[k], digits) : NumberText(values[k], digits);
        }
    }
    if (expected != text.data()) Fail("tuple text differs from its fields", mode, digits, text.data());

    // The joined form, count 1 to 4, any separator.
    const int n = 1 + static_cast<int>(static_cast<unsigned>(mode) % 4u);
    const char separator = static_cast<char>(size > sizeof values + 5 ? data[sizeof values + 5] : ' ');
    std::vector<char> joined(static_cast<std::size_t>(n) * kNumberTextCapacity, '\x7f');
    dfPrintXYZ(joined.data(), values, n, digits, separator);
    std::string want;
    for (int i = 0; i < n; ++i) {
        if (i > 0) want += separator;
        want += NumberText(values[i], digits);
    }
    if (want.size() >= joined.size() || std::memcmp(want.c_str(), joined.data(), want.size() + 1) != 0)
        Fail("joined text differs from its fields", n, digits, joined.data());
    return 0;
}
