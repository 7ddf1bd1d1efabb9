// SPDX-License-Identifier: MIT
// Single coordinate texts: CProjection::Exchange(char*) in an area sized for the
// result, after fuzzed descriptions of both sides. Input: the input side's argument
// string, a line end, the output side's, a line end, then the text.
// Invariants: a result below 2 leaves the text as it was (-1 exactly for a blank
// text); otherwise the text is the tuple of 2 to 4 number texts that the values-only
// form Exchange(char*, double*) computes from the same text.
#include "FuzzInput.h"

#include <geoconv/projection/Projection.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/CoordinateText.h>
#include <geoconv/textutil/NumberScan.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Probe : CProjection {
    using CProjection::Exchange;  // the protected values-only form as well
};

[[noreturn]] void Fail(const char* what, const std::string& text, const char* result)
{
    std::fprintf(stderr, "fuzz_point_text: %s\n  text   \"%s\"\n  result \"%s\"\n", what, text.c_str(), result);
    std::abort();
}

bool Blank(const std::string& s)
{
    for (char c : s)
        if (!geoconv::IsSpace(c)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string rest(reinterpret_cast<const char*>(data), size);
    const std::string in = fuzzinput::CText(fuzzinput::TakeLine(rest));
    const std::string out = fuzzinput::CText(fuzzinput::TakeLine(rest));
    const std::string text = fuzzinput::CText(rest);

    Probe p;
    p.SetArgv(CString(in.c_str()), CString(out.c_str()));
    p.Initial(6378137.0, 1 / 298.257223563);
    Probe q(p);

    // Room for the text itself and for any rewritten tuple of four number texts.
    const std::size_t room = std::max(text.size() + 1, 4 * kNumberTextCapacity);
    std::vector<char> area(room + 1, '\x7f');
    std::memcpy(area.data(), text.c_str(), text.size() + 1);
    const int r = p.Exchange(area.data());
    if (area[room] != '\x7f') Fail("wrote past the area", text, "");
    const char* result = area.data();

    if (r < 2) {
        if (text != result) Fail("a text of fewer than two numbers was changed", text, result);
        if ((r == -1) != Blank(text)) Fail("-1 is not the result exactly for a blank text", text, result);
        if (r < -1) Fail("result below -1", text, result);
        return 0;
    }
    if (r > 4) Fail("more than four values", text, result);

    double values[4] = {0, 0, 0, 0};
    const int r2 = q.Exchange(const_cast<char*>(text.c_str()), values);
    if (r2 != r) Fail("Exchange(char*, double*) gives another count", text, result);
    std::vector<char> expected(4 * kNumberTextCapacity);
    dfPrintXYZ(values, expected.data(), r, p.m_nDecimalDigits);
    if (std::strcmp(expected.data(), result) != 0) Fail("the text is not the tuple of the values", text, result);

    double back[4];
    if (geoconv::ScanCommaDoubles(result, back, 4) != r) Fail("the tuple does not read back", text, result);
    return 0;
}
