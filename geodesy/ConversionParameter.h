// CConversionParameter: one datum conversion, its type and up to seven values
// (shifts dX, dY, dZ in metres; rotations rX, rY, rZ in seconds of arc; the scale
// difference k, applied as 1 + k). It finds its values in the parameter file for a
// pair of ellipsoid names and prints them as the parameter file stores them.
//
// Types: 0 none; 1 geocentric 3-parameter shift; 2 geocentric 7-parameter similarity;
// 3 Molodensky; 4 and 5 seven-parameter differential formulas on geodetic coordinates;
// 6 correction weighted by the source's meridian-arc coefficients. Other numbers are
// kept and convert nothing.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

#include <cstdint>

class GEOCONV_API CConversionParameter {
public:
    std::int32_t m_nType = 0;
    double m_dParameter[7] = {0, 0, 0, 0, 0, 0, 0};

    CConversionParameter();
    CConversionParameter(const CConversionParameter& other);
    CConversionParameter& operator=(const CConversionParameter& other);
    virtual ~CConversionParameter();

    // Looks up the line "type:from->to" of the section "OldToNew" of file; sets the
    // type and zeros the values first, whatever the outcome. 1 found, 0 not found.
    int Initial(int type, CString file, CString from, CString to);
    // Tries the types 1 to 6 in turn; 0 (type 6, zeros) when none exists.
    int Initial(CString file, CString from, CString to);
    // The values as the parameter file stores them: 3 for types 1 and 3, else 7, each
    // the number text with 15 decimals, joined by blanks.
    CString GetParameter();
};
