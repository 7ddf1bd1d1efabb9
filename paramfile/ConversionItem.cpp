// SPDX-License-Identifier: MIT
#include <geoconv/paramfile/ConversionItem.h>

namespace NProjectionParameterFile {

CConversionItem::CConversionItem() = default;
CConversionItem::CConversionItem(const CConversionItem& other) = default;
CConversionItem::~CConversionItem() = default;

void CConversionItem::operator=(const CConversionItem& other)
{
    CConversionParameter::operator=(other);
    m_strFrom = other.m_strFrom;
    m_strTo = other.m_strTo;
    m_strExtra1 = other.m_strExtra1;
    m_strExtra2 = other.m_strExtra2;
}

void CConversionItem::Init()
{
    m_nType = 0;
    // Zeroes the whole array, since parsing a line with three numbers leaves the other four as
    // they were.
    for (double& value : m_dParameter) value = 0;
    m_strExtra1.Empty();
    m_strExtra2.Empty();
    m_strFrom.Empty();
    m_strTo.Empty();
}

}  // namespace NProjectionParameterFile
