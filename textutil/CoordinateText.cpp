// SPDX-License-Identifier: MIT
// Coordinate tuple texts. Every field is made in a local area of the call, so
// separate threads may print at once.
#include <geoconv/textutil/CoordinateText.h>

#include <geoconv/textutil/AngleFormat.h>

#include <cstring>

namespace {

// Appends src at out and returns the new end (the terminator is written by the caller).
char* Append(char* out, const char* src)
{
    const std::size_t n = std::strlen(src);
    std::memcpy(out, src, n);
    return out + n;
}

}  // namespace

void dfPrintXYZ(char* text, double* values, int count, int digits, char separator)
{
    if (count < 1) return;

    char field[kNumberTextCapacity];
    char* out = text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) *out++ = separator;
        dfFloatToString(field, values[i], digits);
        out = Append(out, field);
    }
    *out = '\0';
}

void dfPrintXYZ(double* values, char* text, int mode, int digits)
{
    const bool dms = mode > 100;
    const int count = dms ? mode - 100 : mode;
    if (count < 2 || count > 4) {
        text[0] = '\0';
        return;
    }

    // Field order: plain modes in value order; DMS modes the second angle first.
    const int order[4] = {dms ? 1 : 0, dms ? 0 : 1, 2, 3};
    char field[kNumberTextCapacity];
    char* out = text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) *out++ = ',';
        const int k = order[i];
        if (dms && k < 2)
            DegreeToDMS(values[k], field, digits);
        else
            dfFloatToString(field, values[k], digits);
        out = Append(out, field);
    }
    *out = '\0';
}
