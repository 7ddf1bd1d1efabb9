// Internal to the projection engine: what the older kinds' checks and explanations
// (projection/kinds/KindRegistry.h) share to write their texts: numbers printed
// independent of the locale, in the lane namespace of the unit that includes it.
#pragma once

#include "geodesy/detail/Lanes.h"

#include <geoconv/textutil/NumberText.h>

#include <cstddef>
#include <string>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

// Decimals of the numbers in a check's reason (CSideCheck) and in an explanation
// (CArgvExplanation).
constexpr int kReasonDecimals = 6;
constexpr int kExplainedDecimals = 8;

// value with at most decimals decimals, trailing zeros cut.
inline std::string KindNumber(double value, int decimals)
{
    char text[kNumberTextCapacity];
    dfFloatToString(text, value, decimals);
    return text;
}

// The count of comma-separated fields of a token.
inline std::size_t FieldCount(const std::string& token)
{
    std::size_t fields = 1;
    for (const char c : token) fields += c == ',' ? 1 : 0;
    return fields;
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds
