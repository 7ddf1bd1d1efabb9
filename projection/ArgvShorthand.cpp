// SPDX-License-Identifier: MIT
// EPSG shorthands for argument strings, and the message for the forms that are not.
#include <geoconv/projection/ArgvShorthand.h>

#include <geoconv/projection/ProjStringReader.h>

#include <geoconv/platform/Runtime.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const kWhatToWrite =
    "write an argument string 'ellipsoid type parameters axis,unit rules', e.g. 'China-1980 Gauss 6,20,0,2 1,1 0,0'";

bool StartsWithNoCase(std::string_view text, std::string_view head)
{
    if (text.size() < head.size()) return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (geoconv::AsciiLower(text[i]) != geoconv::AsciiLower(head[i])) return false;
    return true;
}

bool IsProjString(std::string_view text)
{
    return StartsWithNoCase(text, "+proj=") || StartsWithNoCase(text, "proj=") || StartsWithNoCase(text, "+init=")
           || text.find("+proj=") != std::string_view::npos;
}

}  // namespace

int CArgvShorthand::Expand(const CString& text, CString& argv, CString& message)
{
    return Expand(text, CEpsgRegistry::CSideForm(), argv, message);
}

int CArgvShorthand::Expand(const CString& text, const CEpsgRegistry::CSideForm& form, CString& argv, CString& message)
{
    const std::string_view t = geoconv::TrimSpace(text.str());

    long code = 0;
    std::string why;
    const int read = CEpsgRegistry::ReadCode(std::string(t), code, why);
    if (read != 0) {
        std::string expanded;
        if (read > 0 && CEpsgRegistry::SideArgv(code, form, expanded, why)) {
            argv = CString(expanded);
            return 1;
        }
        message = CString(why + "; for anything else " + kWhatToWrite);
        return -1;
    }

    if (IsProjString(t)) {
        // A PROJ string of a served method: the argument string of its defined kind.
        std::string expanded;
        if (t.front() != '+') {
            why = "a PROJ string writes '+' before each key ('+proj=utm +zone=33 ...')";
        } else if (StartsWithNoCase(t, "+init=")) {
            why = "+init is not served: give the definition itself ('+proj=utm +zone=33 +datum=WGS84')";
        } else if (CProjStringReader::ToArgumentString(t, expanded, why)) {
            argv = CString(expanded);
            return 1;
        }
        message = CString(why);
        return -1;
    }
    return 0;
}

bool CArgvShorthand::EndsWithArgumentStringForm(const CString& message)
{
    const std::string_view text = message.str();
    const std::string_view form = kWhatToWrite;
    return text.size() >= form.size() && text.substr(text.size() - form.size()) == form;
}
