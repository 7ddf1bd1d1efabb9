// SPDX-License-Identifier: MIT
// Angles in degrees-minutes-seconds; their texts fall back to the number text of
// <geoconv/textutil/NumberText.h>, which this header includes for its callers.
//
// A packed DMS value is one double whose decimal digits read DDDMMSS.sss:
// degrees * 10000 + minutes * 100 + seconds. The DMS text is the same as characters
// (degrees at least two digits, minutes two, seconds two integer digits and the
// requested decimals). Nothing here depends on the process locale.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/textutil/NumberText.h>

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
