// SPDX-License-Identifier: MIT
// Coordinate tuple texts: values joined by a separator, or two to four values joined
// by commas with the first two optionally as DMS text (in swapped order).
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>

// The number texts of count values joined by separator into text. A count below 1
// leaves text untouched. text must hold count * kNumberTextCapacity characters.
GEOCONV_API void dfPrintXYZ(char* text, double* values, int count, int digits, char separator);

// mode 2, 3, 4: that many number texts joined by ","; mode 102, 103, 104: the DMS
// texts of values[1] and values[0], then the number texts of the others, joined by ",".
// Any other mode gives the empty text. text must hold 4 * kNumberTextCapacity characters.
GEOCONV_API void dfPrintXYZ(double* values, char* text, int mode, int digits);
