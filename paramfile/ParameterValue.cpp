// SPDX-License-Identifier: MIT
#include <geoconv/paramfile/ParameterValue.h>

#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>

#include <string>

namespace NProjectionParameterFile {
namespace {

// Reads a value's text again and scans it by the same number rule as the reading code, so that a
// bad value yields a sentence rather than a silent NaN. Each check fetches the text through
// ValueOf, tests it with a scan function and on failure lets Reason build the message, quoting
// through Shown. Nothing is kept between calls, so a check judges the file as it is at that
// moment.
constexpr const char* kConversionSection = "OldToNew";
constexpr const char* kEllipsoidKeys[] = {"a", "1/f"};
constexpr int kConversionValues = 7;
constexpr std::size_t kShownLength = 60;  // characters of a value a message shows

// The text of key in section of file, or nothing when the key is absent (a default
// that no INI line can hold: a line end).
bool ValueOf(const CString& file, const char* section, const char* key, std::string& text)
{
    constexpr const char* kAbsent = "\n";
    text = geoconv::GetProfileString(section, key, kAbsent, file.GetString());
    return text != kAbsent;
}

}  // namespace

CString CParameterValue::Shown(std::string_view text) { return CString(geoconv::MessageText(text, kShownLength)); }

CString CParameterValue::Reason(std::string_view section, std::string_view key, std::string_view text, Kind kind,
                                const CString& fileName)
{
    std::string reason = "section [" + std::string(section) + "] of " + fileName.str() + ": ";
    // This case leaves early because its text is the part of the key before the ':', not the value
    // that the common ending below describes.
    if (kind == type) {
        reason += "the type '" + Shown(text).str() + "' of '" + Shown(key).str()
                  + "' is no whole number (the datum line's type comes before the ':')";
        return CString(std::move(reason));
    }
    reason += "the value of '" + Shown(key).str() + "' is '" + Shown(text).str() + "', which is ";
    reason += kind == number ? "no number (one number alone, blanks around it allowed)"
                             : "no list of numbers (up to seven numbers separated by blanks)";
    return CString(std::move(reason));
}

CString CParameterValue::Ellipsoid(const CString& file, const CString& name, const CString& fileName)
{
    // Checked in array order and left at the first fault: with both keys bad, only "a" is
    // reported.
    for (const char* key : kEllipsoidKeys) {
        std::string text;
        double value = 0;
        if (ValueOf(file, name.GetString(), key, text) && !text.empty() && !geoconv::ScanValueNumber(text, value))
            return Reason(name.str(), key, text, number, fileName);
    }
    return CString();
}

CString CParameterValue::Conversion(const CString& file, int type, const CString& from, const CString& to,
                                    const CString& fileName)
{
    const std::string key = std::to_string(type) + ":" + from.str() + "->" + to.str();
    std::string text;
    double read[kConversionValues];
    // Only the sign of the scan's result matters here, and the numbers in read are dropped. "1 2
    // 3" passes; "1,5 2 3" gives a negative result and so a reason.
    if (ValueOf(file, kConversionSection, key.c_str(), text) && !text.empty()
        && geoconv::ScanValueNumbers(text, read, kConversionValues) < 0)
        return Reason(kConversionSection, key, text, values, fileName);
    return CString();
}

CString CParameterValue::Conversion(const CString& file, const CString& from, const CString& to,
                                    const CString& fileName)
{
    for (int t = CConversionParameter::typeShift3; t <= CConversionParameter::typeArcWeighted; ++t) {
        CConversionParameter line;
        // Initial also returns 1 for a line whose values became NaN, so a bad line of type 2 is
        // reported even when type 3 holds a good one, just as the lookup would pick it.
        if (line.Initial(t, file, from, to)) return Conversion(file, t, from, to, fileName);
    }
    return CString();
}

}  // namespace NProjectionParameterFile
