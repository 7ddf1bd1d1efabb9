// SPDX-License-Identifier: MIT
// The reader of an ellipsoid's section and of the datum lines of the parameter file, and
// the parameter-file calls of geodesy's CEllipsoid and CConversionParameter over it.
#include <geoconv/paramfile/ParameterFileReader.h>

#include "system/detail/FileKind.h"
#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/textutil/NumberScan.h>

#include <limits>
#include <string>

namespace NProjectionParameterFile {
namespace {

// Keys and defaults of an ellipsoid's section.
constexpr const char* kSemiMajorKey = "a";
constexpr const char* kInverseFlatteningKey = "1/f";
constexpr const char* kDefaultSemiMajorText = "6378137";
constexpr const char* kDefaultInverseFlatteningText = "298.257";

constexpr const char* kConversionSection = "OldToNew";

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A number of an ellipsoid's section: NaN for a text that is no number by the parameter
// file's rule (geoconv::ScanValueNumber), 0 for an empty text.
double SectionNumber(const std::string& text)
{
    double value = kNaN;
    if (text.empty()) return 0;
    geoconv::ScanValueNumber(text, value);
    return value;
}

// The key "type:from->to"; the names go in unchanged (up to a terminator, as C reads them).
std::string ConversionKey(int type, const CString& from, const CString& to)
{
    std::string key = std::to_string(type);
    key += ':';
    key += from.GetString();
    key += "->";
    key += to.GetString();
    return key;
}

}  // namespace

CParameterFileReader::CParameterFileReader(const CString& file) : m_strFile(file) {}

CParameterFileReader::Shape CParameterFileReader::ReadEllipsoid(const CString& name, double& a,
                                                                double& inverseFlattening) const
{
    const std::string aText =
        geoconv::GetProfileString(name.GetString(), kSemiMajorKey, kDefaultSemiMajorText, m_strFile.GetString());
    if (!aText.empty()) {
        a = SectionNumber(aText);
        inverseFlattening =
            SectionNumber(geoconv::GetProfileString(name.GetString(), kInverseFlatteningKey,
                                                    kDefaultInverseFlatteningText, m_strFile.GetString()));
        return shapeRead;
    }
    CString upper(name);
    upper.MakeUpper();
    if (upper.Find("WGS-84") >= 0) {
        a = geoconv::kWgs84A;
        inverseFlattening = geoconv::kWgs84InvF;
        return shapeBuiltIn;
    }
    if (upper.Find("WGS-72") >= 0) {
        a = geoconv::kWgs72A;
        inverseFlattening = geoconv::kWgs72InvF;
        return shapeBuiltIn;
    }
    return shapeNone;
}

bool CParameterFileReader::ReadConversion(int type, const CString& from, const CString& to,
                                          double (&values)[kConversionValues]) const
{
    for (double& v : values) v = 0;
    const std::string key = ConversionKey(type, from, to);
    const std::string text = geoconv::GetProfileString(kConversionSection, key.c_str(), "", m_strFile.GetString());
    if (text.empty()) return false;

    // Up to seven numbers separated by white space; the rest stay 0. Anything else makes
    // no line of values: all NaN.
    if (geoconv::ScanValueNumbers(text, values, kConversionValues) < 0)
        for (double& v : values) v = kNaN;
    return true;
}

bool CParameterFileReader::IsPresentButNotRegular() const
{
    return geoconv::detail::IsPresentButNotRegular(m_strFile.GetString());
}

}  // namespace NProjectionParameterFile

// The parameter-file calls of geodesy, declared in its headers and defined here, above
// it: each reads with CParameterFileReader and hands the numbers to the math layer.

namespace {

using NProjectionParameterFile::CParameterFileReader;

static_assert(CParameterFileReader::kConversionValues == sizeof(CConversionParameter::m_dParameter) / sizeof(double),
              "a datum line fills the conversion record's values");

constexpr int kFirstLookupType = CConversionParameter::typeShift3;
constexpr int kLastLookupType = CConversionParameter::typeArcWeighted;

}  // namespace

// A shape read from the section sets a, f = 1 / (1/f) and the tolerance; a built-in one
// sets a and f and keeps the tolerance; none keeps the ellipsoid as it is. The constants
// are derived again in every case. 0 when the shape is no usable shape, or when the file
// is no regular file (which the INI functions do not read: the defaults apply).
int CEllipsoid::Initial(CString file, CString name)
{
    const CParameterFileReader reader(file);
    double a = 0;
    double inverseFlattening = 0;
    int usable = 0;
    switch (reader.ReadEllipsoid(name, a, inverseFlattening)) {
    case CParameterFileReader::shapeRead: usable = Initial(a, 1 / inverseFlattening); break;
    case CParameterFileReader::shapeBuiltIn:
        m_dSemiMajor = a;
        m_dFlattening = 1 / inverseFlattening;
        usable = Initial();
        break;
    case CParameterFileReader::shapeNone: usable = Initial(); break;
    }
    return usable != 0 && !reader.IsPresentButNotRegular() ? 1 : 0;
}

int CEllipsoid::Initial(CString file, CString from, CString to) { return m_Conversion.Initial(file, from, to); }

int CConversionParameter::Initial(int type, CString file, CString from, CString to)
{
    double values[CParameterFileReader::kConversionValues];
    const bool found = CParameterFileReader(file).ReadConversion(type, from, to, values);
    SetValues(type, values);
    return found ? 1 : 0;
}

int CConversionParameter::Initial(CString file, CString from, CString to)
{
    for (int type = kFirstLookupType; type <= kLastLookupType; ++type) {
        if (Initial(type, file, from, to)) return 1;
    }
    return 0;
}
