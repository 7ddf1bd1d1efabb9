// SPDX-License-Identifier: MIT
// Locale-free reading of numbers, as C's formatted input reads them:
// "%lf" (white space skipped, then sign, digits, point, exponent; also hexadecimal,
// "inf", "infinity" and "nan"), "%d"/"%ld" (decimal integer) and "%u" (decimal
// integer, a minus sign wrapping as C does). Out-of-range values give infinity or
// zero for doubles and the nearest 32-bit value for integers, never undefined behaviour.
// atof/atol read the leading number of a text and give 0 when there is none.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace geoconv {

// Each reads one value at text[pos], after skipping white space; on success stores it,
// moves pos past it and returns true; on failure leaves value and pos unchanged.
GEOCONV_API bool ScanDouble(std::string_view text, std::size_t& pos, double& value);
GEOCONV_API bool ScanInt32(std::string_view text, std::size_t& pos, std::int32_t& value);
GEOCONV_API bool ScanUInt32(std::string_view text, std::size_t& pos, std::uint32_t& value);

// atof and atol: the leading number of text (white space skipped), 0 when none.
GEOCONV_API double AtoF(std::string_view text);
GEOCONV_API std::int32_t AtoL(std::string_view text);

// "%lf%lf..." with up to max conversions: numbers separated by white space.
// Returns the count stored (values after it are untouched).
GEOCONV_API int ScanDoubles(std::string_view text, double* values, int max);

// "%lf,%lf,..." with up to max conversions: numbers separated by single commas
// (white space before each number is skipped, as "%lf" does). Returns the count stored.
GEOCONV_API int ScanCommaDoubles(std::string_view text, double* values, int max);
// The same, and end: the position right after the last number stored (0 when none),
// where a text that is wholly such numbers ends.
GEOCONV_API int ScanCommaDoubles(std::string_view text, double* values, int max, std::size_t& end);

// True for the characters that C's isspace gives in the "C" locale.
constexpr bool IsSpace(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// text without white space (IsSpace) at either end.
constexpr std::string_view TrimSpace(std::string_view text) noexcept
{
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// "%s%s...": up to max tokens separated by white space (IsSpace), each whole, as views
// into text. The library's one token splitter (argument strings, data lines, the tool).
GEOCONV_API std::vector<std::string_view> SplitTokens(std::string_view text, std::size_t max = SIZE_MAX);

// The whole text as one number, nothing before it (white space included) or after it:
// true and value stored, else false and value unchanged. The one whole-number reader.
GEOCONV_API bool ScanWholeDouble(std::string_view text, double& value);
GEOCONV_API bool ScanWholeInt32(std::string_view text, std::int32_t& value);

// A value of the parameter file as a number: the whole text, white space (IsSpace)
// around it aside, is one number as ScanDouble reads it (sign, digits, point, exponent,
// hexadecimal, "inf" and "infinity"), and that number is not NaN: true and value
// stored, else false and value unchanged. So "6,378,137", "6378 137", "6378137m", a
// NUL byte after the number, "nan" and "abc" are no number. The one rule for every
// number of the parameter file.
GEOCONV_API bool ScanValueNumber(std::string_view text, double& value);

// The values of a datum line: up to max numbers by ScanValueNumber's rule, separated by
// white space, and nothing else. The count stored (0 for a text of white space only),
// or -1 when the text holds anything else or more than max numbers; values after the
// count, and all of them for -1, are untouched.
GEOCONV_API int ScanValueNumbers(std::string_view text, double* values, int max);

}  // namespace geoconv
