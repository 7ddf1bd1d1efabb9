// SPDX-License-Identifier: MIT
// The number text: a value in fixed point with a given count of decimals, trailing
// zeros and then a trailing point removed (12.5 prints as 12.5, 117 as 117): the one
// rule by which the library prints every number. Nothing here depends on the process
// locale.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>

// Capacity of a number text buffer: every text of dfFloatToString, terminator
// included, fits in this many characters.
constexpr std::size_t kNumberTextCapacity = 256;

// The number text of value with digits decimals into text, which must hold
// kNumberTextCapacity characters. digits below 0 count as 0. A text that would be
// longer than kNumberTextCapacity - 1 characters (a huge magnitude, or very many
// decimals) is written in the shortest exponent form that reads back to the same
// double; infinities and NaN print as "inf", "-inf" and "nan".
GEOCONV_API void dfFloatToString(char* text, double value, int digits);

namespace geoconv {
// The same text into text[0..size); returns its length (size must be at least
// kNumberTextCapacity for the full text; a smaller buffer receives a cut text).
GEOCONV_API std::size_t FormatNumberText(char* text, std::size_t size, double value, int digits);
}  // namespace geoconv
