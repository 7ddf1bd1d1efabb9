// SPDX-License-Identifier: MIT
// One ellipsoid entry of the parameter file and its own section:
//   [name]
//   a=<semi-major axis>   1/f=<inverse flattening>   date=<text>   append=<text>
#include <geoconv/paramfile/EllipsoidItem.h>

#include "paramfile/detail/EllipsoidSection.h"
#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/NumberScan.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace NProjectionParameterFile {
namespace {

constexpr int kNumberDecimals = 10;      // decimals of a and 1/f in the file
constexpr double kMinPositive = 1e-20;   // below it 1/f and a count as absent
constexpr double kAxisTolerance = 1e-6;  // metres
// Doubles near 298 lie about 5.7e-14 apart, so at that size this tolerance accepts only identical
// values of 1/f.
constexpr double kInverseFlatteningTolerance = 1e-15;

constexpr const char* kKeyA = "a";
constexpr const char* kKeyInverseFlattening = "1/f";
constexpr const char* kKeyDate = "date";
constexpr const char* kKeyAppend = "append";
constexpr const char* kNumberDefault = "0.0";

// A number of the section: NaN for a text that is no number (geoconv::ScanValueNumber).
double SectionNumber(const std::string& text)
{
    // The scan's result is not checked: the NaN set here marks a text it rejects, and
    // CEllipsoidFile::ReadLists tests for that NaN to note the fault.
    double value = std::numeric_limits<double>::quiet_NaN();
    geoconv::ScanValueNumber(text, value);
    return value;
}

std::string NumberText(double value)
{
    char text[kNumberTextCapacity];
    dfFloatToString(text, value, kNumberDecimals);
    return text;
}

}  // namespace

// Each key is a separate write to the file at path, so false can mean that some keys are new and
// others old.
bool WriteEllipsoidSection(const CEllipsoidItem& item, const char* path)
{
    const char* section = item.m_strName;
    bool written = WritePrivateProfileStringA(section, kKeyA, NumberText(item.m_dA).c_str(), path) != FALSE;
    // The call stands before "&& written" so that a failed key does not keep the later ones from
    // being written; the same order is used in SetEllipsoidSection.
    written = WritePrivateProfileStringA(section, kKeyInverseFlattening, NumberText(item.m_dF).c_str(), path) != FALSE
              && written;
    written = WritePrivateProfileStringA(section, kKeyDate, item.m_strDate, path) != FALSE && written;
    written = WritePrivateProfileStringA(section, kKeyAppend, item.m_strAppend, path) != FALSE && written;
    return written;
}

// Changes only the text in memory. CEllipsoidFile::WriteLists gives up on false before it opens
// the replacement, so the file on disk stays as it was.
bool SetEllipsoidSection(const CEllipsoidItem& item, geoconv::detail::ProfileText& text)
{
    const char* section = item.m_strName;
    bool set = text.Set(section, kKeyA, NumberText(item.m_dA).c_str());
    set = text.Set(section, kKeyInverseFlattening, NumberText(item.m_dF).c_str()) && set;
    set = text.Set(section, kKeyDate, item.m_strDate) && set;
    set = text.Set(section, kKeyAppend, item.m_strAppend) && set;
    return set;
}

CEllipsoidItem::CEllipsoidItem() = default;
CEllipsoidItem::CEllipsoidItem(const CEllipsoidItem& other) = default;
CEllipsoidItem::~CEllipsoidItem() = default;

void CEllipsoidItem::Init()
{
    m_dA = 0;
    m_dF = 0;
    m_strAppend.Empty();
    m_strDate.Empty();
    m_strName.Empty();
}

// b = a (1 - f), with f = 1 / m_dF
double CEllipsoidItem::b() { return m_dF > kMinPositive ? m_dA * (1 - 1 / m_dF) : 0; }

// 1/f = 1 / (1 - b/a)
double CEllipsoidItem::GetF(double a, double b) { return a > kMinPositive ? 1 / (1 - b / a) : 0; }

void CEllipsoidItem::operator=(const CEllipsoidItem& other)
{
    m_dA = other.m_dA;
    m_dF = other.m_dF;
    m_strAppend = other.m_strAppend;
    m_strDate = other.m_strDate;
    m_strName = other.m_strName;
}

// Compares the figure alone, not name, date or append: China-1954 and Krasovsky, both 6378245 and
// 298.3, are equal. An item holding NaN equals nothing, itself included.
bool CEllipsoidItem::operator==(const CEllipsoidItem& other) const
{
    return std::fabs(m_dA - other.m_dA) <= kAxisTolerance
           && std::fabs(m_dF - other.m_dF) <= kInverseFlatteningTolerance;
}

void CEllipsoidItem::WriteIni(CString path) { WriteEllipsoidSection(*this, path); }

// Returns how many of the four texts were not empty, 0 to 4; a text that is no number still
// counts, its field becoming NaN. An absent a or 1/f arrives as "0.0" and counts too, so a name
// without a section, such as WGS-60 in the default file, gives 2 with both numbers 0.
int CEllipsoidItem::ReadIni(CString section, CString path)
{
    m_strName = section;
    int delivered = 0;
    const std::string a = geoconv::GetProfileString(m_strName, kKeyA, kNumberDefault, path);
    if (!a.empty()) {
        m_dA = SectionNumber(a);
        ++delivered;
    }
    const std::string f = geoconv::GetProfileString(m_strName, kKeyInverseFlattening, kNumberDefault, path);
    if (!f.empty()) {
        m_dF = SectionNumber(f);
        ++delivered;
    }
    // An absent date and an empty one look alike here, and both keep the field's former text, so
    // an item used again needs Init first.
    const std::string date = geoconv::GetProfileString(m_strName, kKeyDate, "", path);
    if (!date.empty()) {
        m_strDate = CString(date);
        ++delivered;
    }
    const std::string append = geoconv::GetProfileString(m_strName, kKeyAppend, "", path);
    if (!append.empty()) {
        m_strAppend = CString(append);
        ++delivered;
    }
    return delivered;
}

}  // namespace NProjectionParameterFile
