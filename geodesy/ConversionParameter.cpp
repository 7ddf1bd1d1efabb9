// SPDX-License-Identifier: MIT
// The datum conversion record and its text form as the parameter file stores it (the
// lookup of a record in the parameter file is paramfile's: ParameterFileReader.cpp).
#include <geoconv/geodesy/ConversionParameter.h>

#include <geoconv/textutil/AngleFormat.h>

#include <string>
#include <utility>

namespace {

constexpr int kValueCount = 7;
constexpr int kShiftOnlyCount = 3;  // types 1 and 3 use dX, dY, dZ only
constexpr int kValueDecimals = 15;

}  // namespace

CConversionParameter::CConversionParameter() = default;

CConversionParameter::CConversionParameter(const CConversionParameter& other) = default;

CConversionParameter& CConversionParameter::operator=(const CConversionParameter& other) = default;

CConversionParameter::~CConversionParameter() = default;

void CConversionParameter::SetValues(std::int32_t type, const double (&values)[7])
{
    m_nType = type;
    for (int i = 0; i < kValueCount; ++i) m_dParameter[i] = values[i];
}

CString CConversionParameter::GetParameter()
{
    const int count = (m_nType == typeShift3 || m_nType == typeMolodensky) ? kShiftOnlyCount : kValueCount;
    std::string text;
    char number[kNumberTextCapacity];
    for (int i = 0; i < count; ++i) {
        dfFloatToString(number, m_dParameter[i], kValueDecimals);
        if (i != 0) text += ' ';
        text += number;
    }
    return CString(std::move(text));
}
