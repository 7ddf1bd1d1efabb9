// Angles in degrees-minutes-seconds and the number text.
//
// A packed DMS value is one double whose decimal digits read DDDMMSS.sss:
// degrees * 10000 + minutes * 100 + seconds. The DMS text is the same as characters
// (degrees at least two digits, minutes two, seconds two integer digits and the
// requested decimals). The number text is a value in fixed point with a given count
// of decimals, trailing zeros and then a trailing point removed: the one rule by which
// the library prints every number. Nothing here depends on the process locale.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>

// Capacity of a number text buffer: every text of dfFloatToString, terminator
// included, fits in this many characters.
constexpr std::size_t kNumberTextCapacity = 256;

// Decimal degrees to a packed DMS value (no rounding: seconds keep every digit).
GEOCONV_API double DegreeToDMS(double degrees);

// Decimal degrees to DMS text with digits decimals of the seconds; text needs room
// for the degrees, four more digits, the point and the decimals (and the terminator).
// A negative angle takes one leading minus sign before the fields of its magnitude;
// an angle that is not finite or whose degrees exceed 32 bits prints as its number
// text. At most 200 decimals are printed, so the text fits kNumberTextCapacity.
GEOCONV_API void DegreeToDMS(double degrees, char* text, int digits);

// A packed DMS value to decimal degrees (minutes or seconds of 60 or more just add).
GEOCONV_API double DMSToDegree(double dms);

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
