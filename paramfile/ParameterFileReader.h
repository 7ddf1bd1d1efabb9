// SPDX-License-Identifier: MIT
// The numbers of one parameter file as geodesy takes them: an ellipsoid's a and 1/f from
// its section, and the values of a datum conversion line from the section "OldToNew",
// read by section and key with the parameter file's value rule (CParameterValue: a value
// is a number when its whole text is one; the values of a datum line are up to seven
// such numbers). The reader hands plain numbers to CEllipsoid::Initial(a, f) and
// CConversionParameter::SetValues; geodesy itself reads no file.
//
// The calls of CEllipsoid and CConversionParameter that take a parameter file
// (CEllipsoid::Initial(file, name), CEllipsoid::Initial(file, from, to),
// CConversionParameter::Initial(type, file, from, to) and Initial(file, from, to)) are
// declared in their geodesy headers, where hosts find them, and defined with this
// reader (ParameterFileReader.cpp).
//
// Each read goes through the INI functions (<geoconv/ini/PrivateProfile.h>) and
// sees the file as it is then; the reader keeps nothing but the path. A path that names
// no file, or a file without the section or key, gives the defaults below; a path
// that names something present but no regular file (a FIFO, a device) is not read
// either, and IsPresentButNotRegular says so.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

namespace NProjectionParameterFile {

class GEOCONV_API CParameterFileReader {
public:
    // The values of a datum line.
    static constexpr int kConversionValues = 7;

    // What the section of an ellipsoid gave.
    enum Shape {
        shapeRead,     // a and 1/f from the section
        shapeBuiltIn,  // "a" empty, the name names WGS-84 or WGS-72
        shapeNone,     // "a" empty, another name: no values
    };

    explicit CParameterFileReader(const CString& file);

    // The keys "a" (metres) and "1/f" of the section name. shapeRead: a and 1/f as the
    // section gives them, 6378137 and 298.257 for an absent key (an absent section or
    // file included), NaN for a text that is no number ("6,378,137"), 0 for an empty
    // "1/f". A present but empty "a" gives no values from the file: shapeBuiltIn with
    // the a and 1/f of WGS-84 or WGS-72 when the name holds "WGS-84" or "WGS-72" in any
    // letter case (WGS-84 first), else shapeNone with a and inverseFlattening untouched.
    Shape ReadEllipsoid(const CString& name, double& a, double& inverseFlattening) const;

    // The line "type:from->to" of the section "OldToNew" (the names go into the key
    // unchanged, up to a NUL byte). true when it holds a value: values are then its up
    // to seven numbers, those not given 0, or all seven NaN for a text that is no list
    // of numbers ("1,5 2 3", "1 2 3 m", an eighth number). false, all values 0, when the
    // line is absent or empty.
    bool ReadConversion(int type, const CString& from, const CString& to, double (&values)[kConversionValues]) const;

    // True when the path names something present that is no regular file.
    bool IsPresentButNotRegular() const;

private:
    CString m_strFile;
};

}  // namespace NProjectionParameterFile
