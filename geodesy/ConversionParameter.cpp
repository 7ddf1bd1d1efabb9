// The datum conversion record, its lookup in the section "OldToNew" of the parameter
// file (lines "type:from->to=v1 v2 ... v7") and its text form.
#include <geoconv/geodesy/ConversionParameter.h>

#include <geoconv/platform/PrivateProfile.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/NumberScan.h>

#include <limits>
#include <string>
#include <utility>

namespace {

constexpr const char* kConversionSection = "OldToNew";
constexpr int kValueCount = 7;
constexpr int kShiftOnlyCount = 3;          // types 1 and 3 use dX, dY, dZ only
constexpr int kFirstLookupType = CConversionParameter::typeShift3;
constexpr int kLastLookupType = CConversionParameter::typeArcWeighted;
constexpr int kValueDecimals = 15;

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

CConversionParameter::CConversionParameter() = default;

CConversionParameter::CConversionParameter(const CConversionParameter& other) = default;

CConversionParameter& CConversionParameter::operator=(const CConversionParameter& other) = default;

CConversionParameter::~CConversionParameter() = default;

int CConversionParameter::Initial(int type, CString file, CString from, CString to)
{
    for (double& v : m_dParameter) v = 0;
    m_nType = type;

    const std::string key = ConversionKey(type, from, to);
    const std::string text = geoconv::GetProfileString(kConversionSection, key.c_str(), "",
                                                      file.GetString());
    if (text.empty()) return 0;

    // Up to seven numbers separated by white space; the rest stay 0. Anything else makes
    // no line of values: all NaN.
    if (geoconv::ScanValueNumbers(text, m_dParameter, kValueCount) < 0)
        for (double& v : m_dParameter) v = std::numeric_limits<double>::quiet_NaN();
    return 1;
}

int CConversionParameter::Initial(CString file, CString from, CString to)
{
    for (int type = kFirstLookupType; type <= kLastLookupType; ++type) {
        if (Initial(type, file, from, to)) return 1;
    }
    return 0;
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
