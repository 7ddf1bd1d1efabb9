// SPDX-License-Identifier: MIT
// Entries of the parameter file: a datum conversion between two named ellipsoids.
#pragma once

#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

namespace NProjectionParameterFile {

// A conversion record with the names it converts from and to, and two further texts
// that travel with the item for its user (the parameter file does not hold them).
class GEOCONV_API CConversionItem : public CConversionParameter {
public:
    CString m_strExtra1;
    CString m_strExtra2;
    CString m_strFrom;
    CString m_strTo;

    CConversionItem();
    CConversionItem(const CConversionItem& other);
    ~CConversionItem() override;
    void operator=(const CConversionItem& other);
    void Init();
};

}  // namespace NProjectionParameterFile
