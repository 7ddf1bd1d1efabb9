// SPDX-License-Identifier: MIT
// The built-in parameter file. Stored files rely on these texts as they are: the date
// "1979" of China-1980, the section "[WGS-60(GPS)]" of the list name "WGS-60" (so a
// reader of the list finds no numbers for it), and the source name "Clarke1866" of
// a conversion, without the hyphen of the list name "Clarke-1866".
#include <geoconv/paramfile/DefaultParameterFile.h>

#include <string>

namespace NProjectionParameterFile {
namespace {

struct DefaultEllipsoid {
    const char* listName;  // line of the list section
    const char* header;    // header line of its own section
    const char* a;         // semi-major axis, metres
    const char* inverseFlattening;
    const char* date;
    const char* append;
};

constexpr DefaultEllipsoid kDefaultEllipsoids[] = {
    {"China-1954", "[China-1954]", "6378245", "298.3", "1954", ""},
    {"China-1967", "[China-1967]", "6378160", "298.247167", "1967", ""},
    {"China-1975", "[China-1975]", "6378140", "298.257", "1975", ""},
    {"China-1980", "[China-1980]", "6378137", "298.257", "1979", ""},
    {"China-1983", "[China-1983]", "6378136", "298.257", "1983", ""},
    {"WGS-60", "[WGS-60(GPS)]", "6378156", "298.3", "1960", ""},
    {"WGS-66", "[WGS-66]", "6378145", "298.25", "1966", ""},
    {"WGS-72", "[WGS-72]", "6378135", "298.26", "1972", ""},
    {"WGS-84", "[WGS-84]", "6378137", "298.257223563", "1984", "GPS"},
    {"Bessel", "[Bessel]", "6377397", "299.15", "1841", ""},
    {"Hayford", "[Hayford]", "6378388", "297", "1910", ""},
    {"Clarke-1866", "[Clarke-1866]", "6378206", "294.978", "1866", ""},
    {"Krasovsky", "[Krasovsky]", "6378245", "298.3", "1942", ""},
    {"Tolvenar(China)", "[Tolvenar(China)]", "6378143", "298.257", "1978", "China"},
    {"GRIM-1", "[GRIM-1]", "6378155", "298.255", "1975", ""},
    {"GRIM-2", "[GRIM-2]", "6378136.5", "298.255", "1976", ""},
    {"GEM-8", "[GEM-8]", "6378145", "298.256", "1976", ""},
    {"GEM-10", "[GEM-10]", "6378140", "298.255", "1977", ""},
};

// type:from->to=values (type 1: dX dY dZ; type 2: dX dY dZ rX rY rZ k)
constexpr const char* kDefaultConversions[] = {
    "1:China-1954->China-1980=111.00697 -94.97846 -74.97962",
    "1:China-1980->China-1954=-111.00697 94.97846 74.97962",
    "2:China-1980->WGS-84=0 0 1.9 0 0 -0.814 0.00000038",
    "2:WGS-72->WGS-84=0 0 4.5 0 0 -0.554 0.000000227",
    "1:WGS-72->Krasovsky=-27 135 89",
    "1:Clarke1866->WGS-72=-89 210 289",
    "1:Krasovsky->WGS-72=27 -135 -89",
    "1:Krasovsky->WGS-84=-100 -248 259",
};

// The list section and an empty line; each ellipsoid's section and an empty line;
// the conversion section, its last line ending the file.
std::string ComposeDefaultFile()
{
    std::string text = "[ellipsoid]\n";
    for (const auto& e : kDefaultEllipsoids) text += std::string(e.listName) + "\n";
    text += "\n";
    for (const auto& e : kDefaultEllipsoids) {
        text += std::string(e.header) + "\n";
        text += std::string("a=") + e.a + "\n";
        text += std::string("1/f=") + e.inverseFlattening + "\n";
        text += std::string("date=") + e.date + "\n";
        text += std::string("append=") + e.append + "\n";
        text += "\n";
    }
    text += "[OldToNew]\n";
    for (const char* line : kDefaultConversions) text += std::string(line) + "\n";
    return text;
}

}  // namespace

std::string_view DefaultParameterFileText()
{
    static const std::string text = ComposeDefaultFile();
    return text;
}

}  // namespace NProjectionParameterFile
