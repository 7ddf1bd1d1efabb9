// SPDX-License-Identifier: MIT
// Plain decimals ("-12.345") read and number texts written on exact integer paths, for
// the loops that handle millions of values (the data file conversion). Each routine
// either gives exactly what the general reader (geoconv::ScanDouble) or the general
// formatter (geoconv::FormatNumberText) gives, or declines and leaves the value to
// them. Internal to the library (not installed).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace geoconv::plain_decimal {

// Characters that WriteNumberText may write (the text itself is at most 22 long).
constexpr std::size_t kTextRoom = 64;

#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kLittleEndian = true;
#else
constexpr bool kLittleEndian = false;  // unknown: byte by byte
#endif

// The eight characters at p as one integer, the first in the lowest byte (whatever the
// byte order of the machine).
inline std::uint64_t Load8(const char* p) noexcept
{
    std::uint64_t x = 0;
    if (kLittleEndian) {
        std::memcpy(&x, p, sizeof x);
    } else {
        for (int i = 7; i >= 0; --i) x = (x << 8) | static_cast<unsigned char>(p[i]);
    }
    return x;
}

// The eight characters of x (the first in the lowest byte) at p.
inline void Store8(char* p, std::uint64_t x) noexcept
{
    if (kLittleEndian) {
        std::memcpy(p, &x, sizeof x);
    } else {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<char>(x >> (8 * i));
    }
}

// True when all eight characters of x (as Load8 gives them) are decimal digits.
inline bool AllDigits(std::uint64_t x) noexcept
{
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
    return (((x & kHigh) | (((x + 0x0606060606060606ull) & kHigh) >> 4)) == 0x3333333333333333ull);
}

// The value of eight decimal digits (AllDigits(x)), three multiplications for the
// pairs, fours and the eight.
inline std::uint32_t EightDigitsValue(std::uint64_t x) noexcept
{
    x -= 0x3030303030303030ull;
    x = x * 10 + (x >> 8);  // pairs in bytes 0, 2, 4, 6
    x = (((x & 0x000000FF000000FFull) * (100 + (1000000ull << 32)))
         + (((x >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))))
        >> 32;
    return static_cast<std::uint32_t>(x);
}

// The count of zero bits below the lowest set bit of x (not zero).
inline int TrailingZeroBits(std::uint64_t x) noexcept
{
#if defined(__GNUC__)
    return __builtin_ctzll(x);
#else
    int n = 0;
    for (; (x & 1) == 0; x >>= 1) ++n;
    return n;
#endif
}

// The count of zero bits above the highest set bit of x (not zero).
inline int LeadingZeroBits(std::uint64_t x) noexcept
{
#if defined(__GNUC__)
    return __builtin_clzll(x);
#else
    int n = 0;
    for (; (x >> 63) == 0; x <<= 1) ++n;
    return n;
#endif
}

// The count of leading decimal digits among the eight characters of x (as Load8 gives
// them), 0 to 8. Only the characters up to the first other one decide: a carry out of
// a character above '9' reaches later characters only.
inline int LeadingDigits(std::uint64_t x) noexcept
{
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
    constexpr std::uint64_t kThrees = 0x3030303030303030ull;
    const std::uint64_t other = ((x & kHigh) ^ kThrees) | (((x + 0x0606060606060606ull) & kHigh) ^ kThrees);
    return other == 0 ? 8 : TrailingZeroBits(other) >> 3;
}

// The value of the first count (1 to 8) characters of x, which are decimal digits.
inline std::uint32_t LeadingDigitsValue(std::uint64_t x, int count) noexcept
{
    if (count <= 2) {  // one or two digits: directly
        const auto first = static_cast<std::uint32_t>(x & 0x0F);
        return count == 1 ? first : first * 10 + static_cast<std::uint32_t>((x >> 8) & 0x0F);
    }
    if (count < 8) {
        // The digits moved to the end, zero digits before them.
        const int shift = 8 * (8 - count);
        x = (x << shift) | (0x3030303030303030ull >> (64 - shift));
    }
    return EightDigitsValue(x);
}

constexpr std::uint64_t kPowersOfTen[] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull,
                                          100000000000000000ull,
                                          1000000000000000000ull,
                                          10000000000000000000ull};

// The decimal digits at [p, end) appended to m, eight characters looked at a time while
// eight remain; total counts the digits of m. Moves p past them; false when m would
// get more than 19 digits.
inline bool ReadDigits(const char*& p, const char* end, std::uint64_t& m, int& total) noexcept
{
    while (end - p >= 8) {
        const std::uint64_t x = Load8(p);
        const int count = LeadingDigits(x);
        if (count == 0) return true;
        if (total + count > 19) return false;
        m = m * kPowersOfTen[count] + LeadingDigitsValue(x, count);
        total += count;
        p += count;
        if (count < 8) return true;
    }
    for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p, ++total) {
        if (total == 19) return false;
        m = m * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    return true;
}

// The eight decimal digits of value (below 10^8, leading zeros kept) at p.
inline void WriteEightDigits(char* p, std::uint32_t value) noexcept
{
    // Four-digit halves in the two 32-bit lanes, the higher half first in memory, then
    // split into pairs (in 16-bit lanes) and digits (in bytes) by multiplications by
    // reciprocals that are exact for these ranges.
    const std::uint64_t merged = (value / 10000) | (static_cast<std::uint64_t>(value % 10000) << 32);
    const std::uint64_t hundreds = ((merged * 10486) >> 20) & 0x0000007F0000007Full;
    const std::uint64_t pairs = ((merged - 100 * hundreds) << 16) + hundreds;
    std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
    tens += (pairs - 10 * tens) << 8;
    Store8(p, tens + 0x3030303030303030ull);
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal at [p, end): an optional sign, digits with at most one point among
// them (at least one digit). Stores its value and returns the end of the digits, or
// returns nullptr (value untouched) for a text that is not such a decimal, has more
// than 19 digits or more than 22 decimals, or whose digits exceed 2^53. The digits give
// an integer m up to 2^53 and k decimals: m / 10^k is one correctly rounded division of
// two exact doubles, the value that the general reader gives. What follows the decimal
// is left to the caller.
inline const char* ReadPlainDecimal(const char* p, const char* end, double& value) noexcept
{
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    std::uint64_t m = 0;
    int digits = 0;
    if (!ReadDigits(p, end, m, digits)) return nullptr;
    int decimals = 0;
    if (p != end && *p == '.') {
        ++p;
        const int before = digits;
        if (!ReadDigits(p, end, m, digits)) return nullptr;
        decimals = digits - before;
    }
    if (digits == 0 || decimals > 22 || m > (std::uint64_t{1} << 53)) return nullptr;
    const double v = static_cast<double>(m) / kExactPowersOfTen[decimals];
    value = negative ? -v : v;
    return p;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Uint128;

// The number text's guard against a printed negative zero, added to every value as
// geoconv::FormatNumberText adds it.
constexpr double kNegativeZeroGuard = 5e-121;
constexpr int kMaxDecimals = 19;  // 10^19 still fits 64 bits
// Magnitudes below these print as zero with that many decimals (they are far below half
// a unit of the last decimal); the 128-bit digits would need too long a shift for them.
constexpr double kZeroBelow[] = {1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,  1e-10,
                                 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20};

// The number text of value with digits decimals, exactly as geoconv::FormatNumberText
// writes it, at out (kTextRoom characters, no terminator); returns its end, or nullptr
// for a value outside this path (then nothing meaningful is at out). With v = M 2^E
// (M the 53-bit significand) the fixed-point digits are M 10^digits 2^E rounded half
// to even, which 128-bit integers give exactly while they fit 64 bits.
inline char* WriteNumberText(char* out, double value, int digits) noexcept
{
    const double v = value + kNegativeZeroGuard;
    if (digits < 0 || digits > kMaxDecimals || !std::isfinite(v)) return nullptr;
    const bool negative = std::signbit(v);
    const double magnitude = std::fabs(v);
    std::uint64_t q = 0;
    if (magnitude >= kZeroBelow[digits]) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &magnitude, sizeof bits);
        const auto biased = static_cast<int>(bits >> 52);  // the sign bit is clear
        if (biased == 0) return nullptr;
        const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        const int e = biased - 1075;  // magnitude = m 2^e
        const Uint128 product = static_cast<Uint128>(m) * kPowersOfTen[digits];
        Uint128 rounded = 0;
        if (e >= 0) {
            if (e > 10) return nullptr;
            rounded = product << e;
        } else if (e > -64) {
            // The common case, in 64-bit halves: the digits, the rest below them and half
            // a unit of the last digit.
            const int shift = -e;
            const auto low = static_cast<std::uint64_t>(product);
            const auto high = static_cast<std::uint64_t>(product >> 64);
            if ((high >> shift) != 0) return nullptr;
            const std::uint64_t digitsOfQ = (high << (64 - shift)) | (low >> shift);
            const std::uint64_t rest = low & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            const bool up = rest > half || (rest == half && (digitsOfQ & 1) != 0);
            if (up && digitsOfQ == ~std::uint64_t{0}) return nullptr;
            rounded = digitsOfQ + (up ? 1 : 0);
        } else {
            const int shift = -e;
            if (shift >= 127) return nullptr;
            // Half to even: just below half a unit added, and one more for an odd result,
            // carries into the result exactly when the rest is above half, or half and odd.
            const Uint128 belowHalf = (static_cast<Uint128>(1) << (shift - 1)) - 1;
            rounded = (product + belowHalf + ((product >> shift) & 1)) >> shift;
        }
        if (rounded > static_cast<Uint128>(~std::uint64_t{0})) return nullptr;
        q = static_cast<std::uint64_t>(rounded);
    }
    // The 24 digits of q (leading zeros kept) end at point + digits; the integer part
    // keeps at least one digit and the decimals lose their trailing zeros.
    char work[64] = {};
    const std::uint64_t upper = q / 100000000;
    if (upper < 100000000)
        Store8(work + 8, 0x3030303030303030ull);
    else
        WriteEightDigits(work + 8, static_cast<std::uint32_t>(upper / 100000000));
    WriteEightDigits(work + 16, static_cast<std::uint32_t>(upper % 100000000));
    WriteEightDigits(work + 24, static_cast<std::uint32_t>(q % 100000000));
    const char* point = work + 32 - digits;
    int significant = 1;  // the digits of q, from its bit length
    if (q != 0) {
        significant = ((64 - LeadingZeroBits(q)) * 1233) >> 12;  // 1233 / 4096 < log10(2)
        if (q >= kPowersOfTen[significant]) ++significant;
    }
    const char* first = work + 32 - (significant > digits ? significant : digits + 1);
    const char* last = work + 32;
    while (last > point && last[-1] == '0') --last;

    char* o = out;
    if (negative) *o++ = '-';
    std::memcpy(o, first, 24);  // the integer digits: at most 20
    o += point - first;
    if (last > point) {
        *o++ = '.';
        std::memcpy(o, point, 24);  // the decimals: at most 19
        o += last - point;
    }
    return o;
}
#else
inline char* WriteNumberText(char*, double, int) noexcept { return nullptr; }
#endif

}  // namespace geoconv::plain_decimal
