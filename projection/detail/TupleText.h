// SPDX-License-Identifier: MIT
// Internal to the file conversion: the words of a data line as the line grammar reads
// them (keywords at a line's start, blanks, tokens, coordinate tuples of two to four
// numbers joined by commas) and the texts it writes and tells about them.
#pragma once

#include "textutil/detail/PlainDecimal.h"
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>
#include <geoconv/textutil/NumberText.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace geoconv::file {

constexpr int kMaxTupleValues = 4;  // "%lf,%lf,%lf,%lf"
// Room for one converted tuple and its separator: the number texts (the general
// formatter writes a terminator after each) and the commas between them.
constexpr std::size_t kTupleRoom = kMaxTupleValues * (kNumberTextCapacity + 1) + 1;
static_assert(geoconv::plain_decimal::kTextRoom <= kNumberTextCapacity + 1, "the fast text writes past its room");

// An upper-case keyword at the very start of line, in any letter case (ASCII folding,
// as the upper-case copy of the line compares it).
inline bool StartsWithKeyword(std::string_view line, std::string_view keyword) noexcept
{
    if (line.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != keyword[i]) return false;
    }
    return true;
}

// Whether c may start a keyword line (NEW, ENDNEW, PROJECTION): the first letters that
// CFileLines::Classify looks at, in either case.
inline bool IsKeywordLead(char c) noexcept
{
    const char lead = static_cast<char>(c & ~0x20);  // ASCII upper case
    return lead == 'N' || lead == 'E' || lead == 'P';
}

// C's isspace in the "C" locale, with the common case (a printable character) first.
inline bool IsBlankChar(char c) noexcept { return static_cast<unsigned char>(c) <= ' ' && geoconv::IsSpace(c); }

// True when text holds nothing but white space (C's formatted input then reports EOF).
inline bool IsBlank(std::string_view text) noexcept
{
    for (const char c : text)
        if (!geoconv::IsSpace(c)) return false;
    return true;
}

// Trailing zeros put back after a number text that ends at end (and began after the
// last comma at or after start): exactly digits decimals, unless the text is in
// exponent form, not finite, or would outgrow its room.
inline char* PadDecimals(char* start, char* end, int digits) noexcept
{
    char* first = end;
    while (first > start && first[-1] != ',') --first;
    const char* point = nullptr;
    for (const char* c = first; c < end; ++c) {
        if (*c == 'e' || *c == 'E' || *c == 'n' || *c == 'i') return end;
        if (*c == '.') point = c;
    }
    const long have = point != nullptr ? static_cast<long>(end - point - 1) : 0;
    if (digits <= have || end - first + digits - have + 1 >= static_cast<long>(kNumberTextCapacity)) return end;
    if (point == nullptr) *end++ = '.';
    for (long i = have; i < digits; ++i) *end++ = '0';
    return end;
}

// Whether text starts with a decimal number's digits (a sign and a point may come
// first): "inf" and "nan" in a word are no numbers to report.
inline bool StartsWithDigits(std::string_view text) noexcept
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// Where the tuple at the start of token ends, when text follows it in the token (the
// conversion drops that text, as "%lf,%lf,%lf,%lf" reads a token); 0 when the token is
// no tuple or wholly one.
inline std::size_t CutTupleEnd(std::string_view token) noexcept
{
    double values[kMaxTupleValues];
    std::size_t end = 0;
    const int count = geoconv::ScanCommaDoubles(token, values, kMaxTupleValues, end);
    return count >= 2 && end < token.size() ? end : 0;
}

// A piece of a token for a reason: at most kShownPiece characters.
constexpr std::size_t kShownPiece = 24;
inline std::string Piece(std::string_view text)
{
    return text.size() <= kShownPiece ? std::string(text) : std::string(text.substr(0, kShownPiece)) + "...";
}

// Why a token that starts with a number is no tuple, or why a tuple was cut from it,
// for the report: what follows its first number, or its tuple.
inline std::string WhyNoTuple(std::string_view token)
{
    if (const std::size_t end = CutTupleEnd(token); end != 0) {
        const std::string tuple = Piece(token.substr(0, end));
        const std::string_view rest = token.substr(end);
        std::size_t next = 1;
        double value = 0;
        const bool fifth = rest[0] == ',' && geoconv::ScanDouble(rest, next, value);
        return "'" + Piece(rest) + "' after the tuple " + tuple
               + " was dropped: " + (fifth ? "a tuple has at most four numbers" : "only the tuple was converted");
    }
    std::size_t pos = 0;
    double value = 0;
    geoconv::ScanDouble(token, pos, value);
    const std::string number(token.substr(0, pos));
    if (pos >= token.size()) return "a lone number: a tuple is two to four numbers joined by commas";
    const char c = token[pos];
    if (c == ',') return "a comma after the number " + number + " but no second number";
    std::size_t next = pos + 1;
    double second = 0;
    const bool joins = geoconv::ScanDouble(token, next, second);
    return "'" + geoconv::MessageText(std::string_view(&c, 1)) + "' after the number " + number
           + (joins ? ": only a comma joins the numbers of a tuple" : ": the token is no tuple");
}

}  // namespace geoconv::file
