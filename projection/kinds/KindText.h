// SPDX-License-Identifier: MIT
// Internal to the projection engine: what the older kinds (projection/kinds/
// KindRegistry.h) share to read and write their parameter tokens and to word their
// checks and explanations: numbers scanned and printed independent of the locale, in
// the lane namespace of the unit that includes it.
#pragma once

#include "geodesy/detail/Lanes.h"

#include <geoconv/textutil/NumberScan.h>
#include <geoconv/textutil/NumberText.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

// Decimals of the numbers in a check's reason (CSideCheck) and in an explanation
// (CArgvExplanation).
constexpr int kReasonDecimals = 6;
constexpr int kExplainedDecimals = 8;
// Decimals of the number texts of an argument string.
constexpr int kArgvDecimals = 8;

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

// One comma-separated value of a parameter token, as CArgvReading checks it: a whole
// number ('d') within [min, max], or a number ('f').
struct ParameterField {
    char kind;
    const char* name;
    double min;
    double max;
};

// Reads a comma-separated list as a C scanf format of conversions joined by ","
// does: one value after another until one cannot be read. Each reader takes the text
// and position and returns whether it stored its value; Count gives the count read.
class CommaList {
public:
    explicit CommaList(std::string_view text) : m_text(text) {}

    template <class T, class Scan>
    CommaList& Read(T& field, Scan scan)
    {
        if (m_stopped) return *this;
        if (m_count > 0) {
            if (m_pos >= m_text.size() || m_text[m_pos] != ',') {
                m_stopped = true;
                return *this;
            }
            ++m_pos;
        }
        if (scan(m_text, m_pos, field))
            ++m_count;
        else
            m_stopped = true;
        return *this;
    }
    CommaList& Int(std::int32_t& field) { return Read(field, geoconv::ScanInt32); }
    CommaList& UInt(std::uint32_t& field) { return Read(field, geoconv::ScanUInt32); }
    CommaList& Double(double& field) { return Read(field, geoconv::ScanDouble); }

    int Count() const { return m_count; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_count = 0;
    bool m_stopped = false;
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds
