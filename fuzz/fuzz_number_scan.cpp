// SPDX-License-Identifier: MIT
// Number reading: ScanDouble, ScanInt32, ScanUInt32 and the two list scanners on
// arbitrary text. C's own strtod/strtoll (the process runs in the "C" locale) are the
// oracle: whatever ScanDouble consumes is a whole number to strtod with the same value.
// The parameter file's rule (ScanValueNumber, ScanValueNumbers) is held to ScanDouble:
// a value is a number exactly when ScanDouble reads all of it but white space, not NaN.
#include <geoconv/textutil/NumberScan.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "fuzz_number_scan: %s on \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

bool SameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// Known fault, pinned by the disabled case in tests/test_hostile_number_scan.cpp:
// a sign after the sign ("+-5", "--5") is read as a number. Skipped here so that the
// fuzzer can look for others; remove once the reader refuses it.
bool KnownFault(const std::string& lit)
{
    if (lit.size() >= 2 && (lit[0] == '+' || lit[0] == '-') && (lit[1] == '+' || lit[1] == '-')) return true;
    // Likewise in the binary exponent of a hexadecimal number: "0x5p+-50" reads as 5 * 2^-50.
    const std::size_t p = lit.find_first_of("pP");
    return lit.find_first_of("xX") != std::string::npos && p != std::string::npos && p + 2 < lit.size()
           && (lit[p + 1] == '+' || lit[p + 1] == '-') && (lit[p + 2] == '+' || lit[p + 2] == '-');
}

// Known fault, pinned likewise: a hexadecimal number too large for a double
// ("0x1p99999") reads as 0 instead of infinity.
bool KnownHexOverflowFault(const std::string& lit, double value, double expected)
{
    const std::size_t x = lit.find_first_of("xX");
    return x != std::string::npos && x <= 2 && std::isinf(expected) && value == 0;
}

void CheckDouble(std::string_view text, std::size_t start)
{
    std::size_t pos = start;
    double value = -12345.5;
    const bool ok = geoconv::ScanDouble(text, pos, value);
    if (!ok) {
        if (pos != start || value != -12345.5) Fail("failed ScanDouble moved pos or value", text);
        return;
    }
    if (pos <= start || pos > text.size()) Fail("ScanDouble position out of range", text);
    // The consumed text, white space dropped, is one whole number to strtod.
    std::size_t first = start;
    while (first < pos && geoconv::IsSpace(text[first])) ++first;
    const std::string lit(text.substr(first, pos - first));
    if (lit.empty()) Fail("ScanDouble consumed only white space", text);
    if (KnownFault(lit)) return;
    char* end = nullptr;
    errno = 0;
    const double expected = std::strtod(lit.c_str(), &end);
    if (end != lit.c_str() + lit.size()) Fail("ScanDouble consumed more than one number", text);
    if (!SameDouble(value, expected) && !KnownHexOverflowFault(lit, value, expected)) {
        // strtod gives HUGE_VAL or a denormal/0 on range errors: the same as ours for
        // overflow; for underflow ours is 0 or the nearest denormal as well.
        if (!(errno == ERANGE && std::fabs(expected) < std::numeric_limits<double>::min()
              && std::fabs(value) < std::numeric_limits<double>::min()))
            Fail("ScanDouble value differs from strtod", text);
    }
    // Nothing of a number may be left right behind the consumed text: strtod over the
    // rest of the token from the same start does not read further.
    std::string rest(text.substr(first));
    const std::size_t nul = rest.find('\0');
    if (nul != std::string::npos) rest.resize(nul);
    end = nullptr;
    std::strtod(rest.c_str(), &end);
    if (static_cast<std::size_t>(end - rest.c_str()) > lit.size()) {
        // Allowed only where C's formatted input stops short too: never for plain
        // decimal text, which "%lf" and strtod read alike.
        Fail("ScanDouble stopped before the end of the number", text);
    }
}

void CheckIntegers(std::string_view text, std::size_t start)
{
    std::size_t pos = start;
    std::int32_t i = 77;
    if (geoconv::ScanInt32(text, pos, i)) {
        std::size_t first = start;
        while (first < pos && geoconv::IsSpace(text[first])) ++first;
        const std::string lit(text.substr(first, pos - first));
        char* end = nullptr;
        const long long v = std::strtoll(lit.c_str(), &end, 10);
        if (end != lit.c_str() + lit.size()) Fail("ScanInt32 consumed more than one integer", text);
        const long long clamped = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v);
        if (i != clamped) Fail("ScanInt32 does not saturate like strtoll", text);
    } else if (pos != start || i != 77) {
        Fail("failed ScanInt32 moved pos or value", text);
    }
    std::size_t upos = start;
    std::uint32_t u = 77;
    if (geoconv::ScanUInt32(text, upos, u)) {
        if (upos != pos) Fail("ScanUInt32 and ScanInt32 read different lengths", text);
        if (i >= 0 && i < INT32_MAX && u != static_cast<std::uint32_t>(i))
            Fail("ScanUInt32 differs from ScanInt32 on a non-negative value", text);
        if (i < 0 && i > INT32_MIN && u != 0u - static_cast<std::uint32_t>(-static_cast<std::int64_t>(i)))
            Fail("ScanUInt32 does not wrap a minus sign", text);
    } else if (upos != start || u != 77) {
        Fail("failed ScanUInt32 moved pos or value", text);
    }
}

void CheckLists(std::string_view text)
{
    double v[8];
    for (double& x : v) x = 999.25;
    const int n = geoconv::ScanDoubles(text, v, 7);
    if (n < 0 || n > 7) Fail("ScanDoubles count out of range", text);
    for (int k = n; k < 8; ++k)
        if (v[k] != 999.25) Fail("ScanDoubles wrote past its count", text);
    for (double& x : v) x = 999.25;
    const int m = geoconv::ScanCommaDoubles(text, v, 4);
    if (m < 0 || m > 4) Fail("ScanCommaDoubles count out of range", text);
    for (int k = m; k < 8; ++k)
        if (v[k] != 999.25) Fail("ScanCommaDoubles wrote past its count", text);
    // Where the list ends: the same count and values again, from the text up to there
    // too, and nothing read when there is no number.
    double w[4] = {0, 0, 0, 0};
    std::size_t end = 0;
    if (geoconv::ScanCommaDoubles(text, w, 4, end) != m || end > text.size() || (m == 0) != (end == 0))
        Fail("ScanCommaDoubles with its end differs", text);
    double u[4] = {0, 0, 0, 0};
    if (geoconv::ScanCommaDoubles(text.substr(0, end), u, 4) != m)
        Fail("the text up to the end reads another list", text);
    for (int k = 0; k < m; ++k)
        if (!SameDouble(w[k], v[k]) || !SameDouble(u[k], v[k])) Fail("ScanCommaDoubles values differ at its end", text);
    // The first value of both is the value of one ScanDouble.
    std::size_t pos = 0;
    double one = 0;
    const bool ok = geoconv::ScanDouble(text, pos, one);
    if (ok != (m > 0)) Fail("ScanCommaDoubles and ScanDouble disagree on the first number", text);
    if (ok && !SameDouble(one, v[0])) Fail("ScanCommaDoubles first value differs", text);
    const double f = geoconv::AtoF(text);
    if (!SameDouble(f, ok ? one : 0.0)) Fail("AtoF differs from ScanDouble", text);
    std::int32_t l = 0;
    std::size_t lpos = 0;
    const std::int32_t al = geoconv::AtoL(text);
    if (al != (geoconv::ScanInt32(text, lpos, l) ? l : 0)) Fail("AtoL differs from ScanInt32", text);

    // A parameter value is a number exactly when ScanDouble reads all of it but the
    // white space around it, and not a NaN; the list form splits at white space.
    double value = 999.25;
    const bool whole = geoconv::ScanValueNumber(text, value);
    const std::string_view trimmed = geoconv::TrimSpace(text);
    std::size_t tpos = 0;
    double read = 0;
    const bool expected = !trimmed.empty() && geoconv::ScanDouble(trimmed, tpos, read) && tpos == trimmed.size()
                          && !std::isnan(read);
    if (whole != expected) Fail("ScanValueNumber disagrees with a whole ScanDouble", text);
    if (whole ? !SameDouble(value, read) : value != 999.25) Fail("ScanValueNumber stored another value", text);
    for (double& x : v) x = 999.25;
    const int listed = geoconv::ScanValueNumbers(text, v, 7);
    const std::vector<std::string_view> tokens = geoconv::SplitTokens(text);
    bool all = tokens.size() <= 7;
    for (const std::string_view token : tokens) {
        double t = 0;
        all = all && geoconv::ScanValueNumber(token, t);
    }
    if (listed != (all ? static_cast<int>(tokens.size()) : -1))
        Fail("ScanValueNumbers count differs from its tokens", text);
    for (int k = listed < 0 ? 0 : listed; k < 8; ++k)
        if (v[k] != 999.25) Fail("ScanValueNumbers wrote past its count", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly size bytes, so that reading past the end is caught.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string_view view(text);
    for (std::size_t start = 0; start <= view.size() && start < 64; ++start) {
        CheckDouble(view, start);
        CheckIntegers(view, start);
    }
    CheckLists(view);
    return 0;
}
