// SPDX-License-Identifier: MIT
// CConversionParameter: one datum conversion, its type and up to seven values
// (shifts dX, dY, dZ in metres; rotations rX, rY, rZ in seconds of arc; the scale
// difference k, applied as 1 + k). It prints its values as the parameter file stores
// them; the calls that find them in the parameter file for a pair of ellipsoid names
// are defined by the parameter-file layer (NProjectionParameterFile::CParameterFileReader
// reads the file and hands the numbers to SetValues): this class reads no file.
//
// Types: 0 none; 1 geocentric 3-parameter shift; 2 geocentric 7-parameter similarity;
// 3 Molodensky; 4 and 5 seven-parameter differential formulas on geodetic coordinates;
// 6 correction weighted by the source's meridian-arc coefficients. Other numbers are
// kept and convert nothing.
//
// How CProjection's datum stage applies them (projection/ProjectionDatum.cpp) and how
// close each comes to a public peer, measured at the sizes of the default file's lines
// (tests/oracle_projection.cpp against PROJ 9.1, tests/test_projection_datum.cpp
// between the types):
//   1, 2  exact geocentric: geodetic -> X, Y, Z, shift (and rotate in the coordinate
//         frame convention, scale by 1 + k), X, Y, Z -> geodetic, the height left as it
//         was. Against PROJ's cart + helmert (coordinate_frame) + inverse cart:
//         2.0e-7 m (type 1), 3.8e-6 m (type 2, WGS-72 line), 5.8e-6 m (seven values).
//   3     the Molodensky formulas: against PROJ's molodensky 6.4 mm horizontally and
//         0.09 mm in height; against type 1 on the same shift within 1e-3" in B and L.
//   4     the differential seven-parameter formula: within 1e-6" of type 2 in B and L.
//   5     the same to first order in the flattening: within 0.01" of type 2 in B and L
//         and 1 m in H over latitudes -75 to 80 degrees.
//   6     no peer; with all values zero it still moves a point at B = 30, L = 120
//         from Krasovsky to WGS-84 by about 0.02" in B and 0.5 m in H.
// Domain: shifts of hundreds of metres, rotations of seconds of arc and scale
// differences of parts per million, as datum lines have; nothing bounds larger values.
// Floating point as the kernels of geodesy/: IEEE 754 binary64, round to nearest, no
// -ffast-math, no fused multiply-add contraction.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

#include <cstdint>

class GEOCONV_API CConversionParameter {
public:
    // Conversion type codes (m_nType), as the lines of the parameter file name them.
    enum Type : std::int32_t {
        typeNone = 0,
        typeShift3 = 1,                   // geocentric three-parameter shift
        typeSimilarity7 = 2,              // geocentric seven-parameter similarity
        typeMolodensky = 3,               // shifts and ellipsoid differences
        typeDifferential7 = 4,            // seven-parameter differential formula
        typeDifferential7FirstOrder = 5,  // the same to first order in f
        typeArcWeighted = 6,              // weighted by the meridian-arc series
    };

    std::int32_t m_nType = typeNone;
    double m_dParameter[7] = {0, 0, 0, 0, 0, 0, 0};

    CConversionParameter();
    CConversionParameter(const CConversionParameter& other);
    CConversionParameter& operator=(const CConversionParameter& other);
    virtual ~CConversionParameter();

    // Sets the type and the seven values as given (NaN and all), as a datum line of the
    // parameter file gives them.
    void SetValues(std::int32_t type, const double (&values)[7]);

    // Looks up the line "type:from->to" of the section "OldToNew" of file; sets the
    // type and zeros the values first, whatever the outcome. 1 found, 0 not found.
    // The values text is up to seven numbers separated by blanks (the values not given
    // stay 0); a text that holds anything else (geoconv::ScanValueNumbers: "1,5 2 3",
    // "1 2 3 m", an eighth number) is found (1) with all seven values NaN, so the line
    // converts every point to NaN.
    int Initial(int type, CString file, CString from, CString to);
    // Tries the types 1 to 6 in turn; 0 (type 6, zeros) when none exists.
    int Initial(CString file, CString from, CString to);
    // The values as the parameter file stores them: 3 for types 1 and 3, else 7, each
    // the number text with 15 decimals, joined by blanks.
    CString GetParameter();
};
