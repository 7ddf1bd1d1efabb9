// SPDX-License-Identifier: MIT
#include <geoconv/textutil/NumberScan.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace geoconv {
namespace {

// Turns text into numbers without using the locale, leaving the floating-point conversion itself
// to std::from_chars. The double reader adds what from_chars lacks: skipped white space, a plus
// sign, the "0x" prefix, and infinity or zero for a value out of range, chosen from the literal's
// order of magnitude. The 32-bit integer readers share one digit loop that saturates in 64 bits,
// then clamp its result. The list and whole-text readers are built on these: a position passed by
// reference carries the scan from one number to the next, and nothing is kept between calls.
void SkipSpace(std::string_view text, std::size_t& pos)
{
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The shape of a literal's digits: those before the point with leading zeros dropped,
// the zeros after the point before the first other digit, and the exponent after the
// letter (either case), its digits read while it is below cap.
struct LiteralShape {
    // "0012.5" gives 2.
    long lead = 0;
    // "0.00012" gives 3; it stays 0 once a non-zero digit stands before the point, as in "5.001".
    long zerosAfterPoint = 0;
    long exponent = 0;
};

// The digit test and exponent letter are parameters so that decimal and hexadecimal literals share
// one walk. Hexadecimal needs 'p', because 'e' is a digit there.
LiteralShape ShapeOf(std::string_view lit, bool (*isDigit)(char), char exponentLetter, long cap)
{
    LiteralShape shape;
    std::size_t i = 0;
    bool seenNonZero = false, afterPoint = false;
    for (; i < lit.size(); ++i) {
        const char c = lit[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (!isDigit(c)) break;
        if (!afterPoint) {
            // A zero counts only after a non-zero digit, so padding such as "000" does not raise
            // the magnitude.
            if (c != '0' || seenNonZero) {
                seenNonZero = true;
                ++shape.lead;
            }
        } else if (!seenNonZero) {
            if (c == '0')
                ++shape.zerosAfterPoint;
            else
                seenNonZero = true;
        }
    }
    const char upperLetter = static_cast<char>(exponentLetter - 'a' + 'A');
    if (i < lit.size() && (lit[i] == exponentLetter || lit[i] == upperLetter)) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < lit.size() && (lit[j] == '+' || lit[j] == '-')) negative = lit[j++] == '-';
        // Digits past the cap are stepped over but not added, which keeps the exponent from
        // overflowing: with cap 100000, "e9999999999" stops growing at 999999.
        for (; j < lit.size() && IsDigit(lit[j]); ++j)
            if (shape.exponent < cap) shape.exponent = shape.exponent * 10 + (lit[j] - '0');
        if (negative) shape.exponent = -shape.exponent;
    }
    return shape;
}

// The decimal exponent of the first non-zero digit of a decimal literal, to tell an
// overflow (> 0) from an underflow when from_chars reports a value out of range.
long DecimalMagnitude(std::string_view lit)
{
    const LiteralShape shape = ShapeOf(lit, IsDigit, 'e', 100000);
    // "1e400" gives 1 + 400 = 401, an overflow; "0.001e-400" gives -2 - 400 = -402, an underflow.
    return (shape.lead > 0 ? shape.lead : -shape.zerosAfterPoint) + shape.exponent;
}

// The end of a hexadecimal literal after its "0x": hex digits with at most one point,
// then a binary exponent only when a "p" is followed by at most one sign and a digit
// (as C reads it: "0x5p+-1" is 5 followed by the text "p+-1").
std::size_t HexLiteralEnd(std::string_view lit)
{
    std::size_t i = 0;
    bool point = false;
    for (; i < lit.size(); ++i) {
        if (lit[i] == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsHexDigit(lit[i])) break;
    }
    if (i < lit.size() && (lit[i] == 'p' || lit[i] == 'P')) {
        std::size_t j = i + 1;
        if (j < lit.size() && (lit[j] == '+' || lit[j] == '-')) ++j;
        if (j < lit.size() && IsDigit(lit[j])) {
            while (j < lit.size() && IsDigit(lit[j])) ++j;
            // The end moves past the "p" only once a digit is found, so "5p" ends after the 5 and
            // the "p" stays in the text.
            i = j;
        }
    }
    return i;
}

// The binary exponent of the leading hex digit of a hexadecimal literal (after "0x"),
// to tell an overflow (> 0) from an underflow when from_chars reports a value out of range.
long HexMagnitude(std::string_view lit)
{
    // The cap keeps the sum within a 32-bit long: four times 100000000 plus an exponent of at most
    // 999999999 is below 2^31.
    constexpr long cap = 100000000;
    const LiteralShape shape = ShapeOf(lit, IsHexDigit, 'p', cap);
    const long lead = shape.lead > cap ? cap : shape.lead;
    const long zerosAfterPoint = shape.zerosAfterPoint > cap ? cap : shape.zerosAfterPoint;
    // Each hex digit is worth four binary places: "1p2000" gives 4 + 2000 = 2004.
    return 4 * (lead > 0 ? lead : -zerosAfterPoint) + shape.exponent;
}

}  // namespace

bool ScanDouble(std::string_view text, std::size_t& pos, double& value)
{
    // Work goes on in a copy, so a failed read leaves the caller's position before the white
    // space.
    std::size_t p = pos;
    SkipSpace(text, p);
    bool negative = false;
    // The sign is taken here because from_chars accepts no plus sign.
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    const char* first = text.data() + p;
    const char* last = text.data() + text.size();
    if (first == last) return false;
    // Without this test from_chars would take a second minus itself, and "+-5" would read as -5.
    if (*first == '+' || *first == '-') return false;  // one sign only, as C reads it

    double v = 0;
    std::from_chars_result r{};
    bool hex = false;
    // The prefix counts only with a hex digit after it, directly or after a point ("0x.8" is 0.5).
    // Otherwise the general branch reads "0x" as 0 and stops before the "x".
    if (last - first >= 3 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')
        && (IsHexDigit(first[2]) || (first[2] == '.' && last - first >= 4 && IsHexDigit(first[3])))) {
        hex = true;
        const std::string_view lit(first + 2, static_cast<std::size_t>(last - first - 2));
        r = std::from_chars(first + 2, first + 2 + HexLiteralEnd(lit), v, std::chars_format::hex);
    } else {
        r = std::from_chars(first, last, v, std::chars_format::general);
    }
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars leaves v unset when out of range but still points past the literal, so the
        // literal's text can be measured.
        const long magnitude =
            hex ? HexMagnitude(std::string_view(first + 2, static_cast<std::size_t>(r.ptr - first - 2)))
                : DecimalMagnitude(std::string_view(first, static_cast<std::size_t>(r.ptr - first)));
        v = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc()) {
        return false;
    }
    // Applied last, so "-1e400" gives minus infinity and "-0" keeps its negative zero.
    value = negative ? -v : v;
    pos = static_cast<std::size_t>(r.ptr - text.data());
    return true;
}

namespace {

// Sign and decimal digits; the magnitude saturates at 2^63 - 1.
bool ScanDecimal(std::string_view text, std::size_t& pos, bool& negative, std::uint64_t& magnitude)
{
    std::size_t p = pos;
    SkipSpace(text, p);
    negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    if (p >= text.size() || !IsDigit(text[p])) return false;
    constexpr std::uint64_t kCap = std::numeric_limits<std::int64_t>::max();
    magnitude = 0;
    for (; p < text.size() && IsDigit(text[p]); ++p) {
        const auto d = static_cast<std::uint64_t>(text[p] - '0');
        // Compares before multiplying, so the product cannot overflow; once at kCap, the magnitude
        // stays there for the remaining digits.
        magnitude = magnitude > (kCap - d) / 10 ? kCap : magnitude * 10 + d;
    }
    pos = p;
    return true;
}

}  // namespace

bool ScanInt32(std::string_view text, std::size_t& pos, std::int32_t& value)
{
    bool negative = false;
    std::uint64_t m = 0;
    if (!ScanDecimal(text, pos, negative, m)) return false;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    // "-2147483648" has a magnitude above kMax and takes the minimum, which is its exact value;
    // negating it as an int32 would overflow.
    if (negative)
        value = m > kMax ? std::numeric_limits<std::int32_t>::min() : -static_cast<std::int32_t>(m);
    else
        value = m > kMax ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(m);
    return true;
}

bool ScanUInt32(std::string_view text, std::size_t& pos, std::uint32_t& value)
{
    bool negative = false;
    std::uint64_t m = 0;
    if (!ScanDecimal(text, pos, negative, m)) return false;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    const auto u = static_cast<std::uint32_t>(m > kMax ? kMax : m);
    // "-1" gives 4294967295.
    value = negative ? static_cast<std::uint32_t>(0u - u) : u;  // C's "%u" wraps a minus sign
    return true;
}

double AtoF(std::string_view text)
{
    std::size_t pos = 0;
    double v = 0;
    return ScanDouble(text, pos, v) ? v : 0.0;
}

std::int32_t AtoL(std::string_view text)
{
    std::size_t pos = 0;
    std::int32_t v = 0;
    return ScanInt32(text, pos, v) ? v : 0;
}

int ScanDoubles(std::string_view text, double* values, int max)
{
    std::size_t pos = 0;
    // No white space is required between numbers: "1.5-2" gives 1.5 and -2.
    int n = 0;
    while (n < max && ScanDouble(text, pos, values[n])) ++n;
    return n;
}

int ScanCommaDoubles(std::string_view text, double* values, int max)
{
    std::size_t end = 0;
    return ScanCommaDoubles(text, values, max, end);
}

int ScanCommaDoubles(std::string_view text, double* values, int max, std::size_t& end)
{
    std::size_t pos = 0;
    int n = 0;
    end = 0;
    while (n < max) {
        if (n > 0) {
            if (pos >= text.size() || text[pos] != ',') break;
            ++pos;
        }
        if (!ScanDouble(text, pos, values[n])) break;
        ++n;
        // Set only after a number is stored, since pos has already passed the comma: "1,2,x"
        // returns 2 with end at 3, before the second comma.
        end = pos;
    }
    return n;
}

// The tokens point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitTokens(std::string_view text, std::size_t max)
{
    std::vector<std::string_view> tokens;
    std::size_t pos = 0;
    while (tokens.size() < max) {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (pos >= text.size()) break;
        const std::size_t start = pos;
        while (pos < text.size() && !IsSpace(text[pos])) ++pos;
        tokens.push_back(text.substr(start, pos - start));
    }
    return tokens;
}

bool ScanWholeDouble(std::string_view text, double& value)
{
    std::size_t pos = 0;
    double read = 0;
    // Leading white space is tested here because ScanDouble would skip it. The separate variable
    // keeps value unchanged for "12x", where the read succeeds but text remains.
    if (text.empty() || IsSpace(text[0]) || !ScanDouble(text, pos, read) || pos != text.size()) return false;
    value = read;
    return true;
}

bool ScanWholeInt32(std::string_view text, std::int32_t& value)
{
    std::size_t pos = 0;
    std::int32_t read = 0;
    // An out-of-range integer still counts as whole: "99999999999" stores 2147483647 and returns
    // true.
    if (text.empty() || IsSpace(text[0]) || !ScanInt32(text, pos, read) || pos != text.size()) return false;
    value = read;
    return true;
}

bool ScanValueNumber(std::string_view text, double& value)
{
    const std::string_view number = TrimSpace(text);
    std::size_t pos = 0;
    double read = 0;
    if (number.empty() || !ScanDouble(number, pos, read) || pos != number.size() || std::isnan(read)) return false;
    value = read;
    return true;
}

int ScanValueNumbers(std::string_view text, double* values, int max)
{
    const std::size_t room = max > 0 ? static_cast<std::size_t>(max) : 0;
    // One token more than fits is asked for, enough to detect an excess without splitting the
    // rest: with max 3, a fourth token gives -1.
    const std::vector<std::string_view> tokens = SplitTokens(text, room + 1);
    if (tokens.size() > room) return -1;
    std::vector<double> read(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (!ScanValueNumber(tokens[i], read[i])) return -1;
    // Copied only after every token has passed, so a bad last token leaves the caller's array
    // untouched.
    for (std::size_t i = 0; i < read.size(); ++i) values[i] = read[i];
    return static_cast<int>(read.size());
}

}  // namespace geoconv
