// SPDX-License-Identifier: MIT
// Entries of the parameter file: a named reference ellipsoid.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

namespace NProjectionParameterFile {

// One ellipsoid entry: semi-major axis, inverse flattening 1/f, date and note texts
// and its name, which is also the name of its own section in the parameter file.
class GEOCONV_API CEllipsoidItem {
public:
    double m_dA = 0;      // semi-major axis, metres
    double m_dF = 0;      // inverse flattening 1/f
    CString m_strAppend;  // note
    CString m_strDate;    // date text, as a rule a year
    CString m_strName;

    CEllipsoidItem();
    CEllipsoidItem(const CEllipsoidItem& other);
    ~CEllipsoidItem();

    void Init();                             // back to the state after construction
    double b();                              // semi-minor axis, 0 for 1/f <= 1e-20
    static double GetF(double a, double b);  // 1 / (1 - b/a), 0 for a <= 1e-20
    void operator=(const CEllipsoidItem& other);
    // Same geometry: |da| <= 1e-6 m and |d(1/f)| <= 1e-15; texts are not compared.
    bool operator==(const CEllipsoidItem& other) const;
    // Writes the section m_strName of path: "a", "1/f", "date", "append".
    void WriteIni(CString path);
    // Names the item section and reads that section of path; returns how many of the
    // four keys delivered a value. An "a" or "1/f" that is no number (CParameterValue)
    // is delivered as NaN.
    int ReadIni(CString section, CString path);
};

}  // namespace NProjectionParameterFile
