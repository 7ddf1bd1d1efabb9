// The EPSG registry: lookups over the generated table of coordinate reference systems.
#include <geoconv/projection/EpsgRegistry.h>

#include <geoconv/platform/Runtime.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>

#include <string_view>

namespace {

constexpr std::size_t kMaxCodeDigits = 9;

bool StartsWithNoCase(std::string_view text, std::string_view head)
{
    if (text.size() < head.size()) return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (geoconv::AsciiLower(text[i]) != geoconv::AsciiLower(head[i])) return false;
    return true;
}

}  // namespace

const char* CEpsgRegistry::DatasetVersion() { return ""; }

std::size_t CEpsgRegistry::Count() { return 0; }

const CEpsgRegistry::CCrs& CEpsgRegistry::Entry(std::size_t)
{
    static const CCrs kNone{};
    return kNone;
}

const CEpsgRegistry::CCrs* CEpsgRegistry::Find(long) { return nullptr; }

int CEpsgRegistry::ReadCode(const std::string& text, long& code, std::string& message)
{
    const std::string_view t = geoconv::TrimSpace(text);
    std::string_view digits;
    if (StartsWithNoCase(t, "urn:ogc:def:crs:EPSG:")) {
        digits = t.substr(21);
        // "urn:ogc:def:crs:EPSG::4326" and, with a dataset version, "...:EPSG:10.076:4326".
        const std::size_t colon = digits.rfind(':');
        if (colon != std::string_view::npos) digits = digits.substr(colon + 1);
    } else if (StartsWithNoCase(t, "EPSG:")) {
        digits = geoconv::TrimSpace(t.substr(5));
    } else {
        return 0;
    }
    if (digits.empty() || digits.size() > kMaxCodeDigits
        || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        message = "'" + geoconv::MessageText(t) + "' is no EPSG code that can be read (EPSG: and the digits of the code,"
                  " e.g. EPSG:32633)";
        return -1;
    }
    code = std::stol(std::string(digits));
    return 1;
}

bool CEpsgRegistry::SideArgv(long code, const CSideForm&, std::string&, std::string& why)
{
    why = "EPSG:" + std::to_string(code) + " is not in the EPSG registry of this build";
    return false;
}

std::vector<const CEpsgRegistry::CCrs*> CEpsgRegistry::Search(const std::string&, std::size_t) { return {}; }

std::vector<const CEpsgRegistry::CCrs*> CEpsgRegistry::Containing(double, double, std::size_t) { return {}; }
