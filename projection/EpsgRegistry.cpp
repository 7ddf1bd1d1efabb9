// SPDX-License-Identifier: MIT
// The EPSG registry: lookups over the generated table of coordinate reference systems,
// and the argument string of each as a side.
#include <geoconv/projection/EpsgRegistry.h>

#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/paramfile/ParameterFileReader.h>
#include <geoconv/platform/Runtime.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>

#include "ini/detail/ProfileText.h"
#include "projection/detail/EpsgRegistryTables.inc"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace {

using geoconv::detail::EpsgCrsRow;
using geoconv::detail::EpsgDatumRow;
using geoconv::detail::EpsgFrameRow;
using geoconv::detail::EpsgNotHeldRow;

// Answers questions about coordinate reference systems from generated tables: lookup by code,
// reading a code from text, and the argument string of a side. FindRow's binary search leads to a
// row, whose position is also the index of its public entry. SideArgv tries the older kinds' form
// first and falls back to the defined form; a code without a row gets its reason from NotHeldWhy.
// The CRS rows and the not-held rows must both be sorted by code, or the searches miss entries.
constexpr std::size_t kMaxCodeDigits = 9;
constexpr long kEpsgWgs84Geographic = 4326;
constexpr long kEpsgUtmNorthBase = 32600;  // + zone 1 to 60
constexpr long kEpsgUtmSouthBase = 32700;
constexpr long kUtmZones = 60;
// The geographic CRSs of the Chinese Gauss-Kruger zones: Beijing 1954, New Beijing,
// Xian 1980, CGCS2000.
constexpr long kGaussBases[] = {4214, 4555, 4610, 4490};
// The older Gauss side's flags: bit 1 the zone prefix, bit 3 the accurate transverse
// Mercator (the EPSG definition is the exact projection, which the Gauss-Krueger series
// meets to 0.1 mm only within 3 degrees of the meridian).
constexpr int kFlagPrefix = 2;
constexpr int kFlagAccurate = 8;

// The reasons of the not-held rows. They also decide what a row's detail means in NotHeldWhy: the
// code of a replacement, the code of a method, or the number of a kind.
constexpr int kNotHeldDeprecated = 1;
constexpr int kNotHeldMethod = 2;
constexpr int kNotHeldOtherKind = 3;

// A reference packs the chunk's index in its upper 16 bits and the offset within the chunk in its
// lower 16: 0x00020010 is offset 16 of chunk 2. The pointer leads into the table itself, not to a
// copy.
const char* Text(std::uint32_t ref) { return geoconv::detail::kEpsgTextChunks[ref >> 16] + (ref & 0xFFFFu); }

bool StartsWithNoCase(std::string_view text, std::string_view head)
{
    // Without this check the loop would read past the end of a text shorter than head.
    if (text.size() < head.size()) return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (geoconv::AsciiLower(text[i]) != geoconv::AsciiLower(head[i])) return false;
    return true;
}

const EpsgCrsRow* FindRow(long code)
{
    const auto& rows = geoconv::detail::kEpsgCrsRows;
    const auto* it = std::lower_bound(std::begin(rows), std::end(rows), code,
                                      [](const EpsgCrsRow& row, long c) { return row.code < c; });
    // lower_bound gives the first row not below the code, so a code that lies between two rows
    // lands on the larger one and must be compared.
    return it != std::end(rows) && it->code == code ? it : nullptr;
}

// Joins a row with the datum, frame and area it names by index. The indexes are used unchecked, so
// the tables must be generated together.
CEpsgRegistry::CCrs MakeCrs(const EpsgCrsRow& row)
{
    const EpsgDatumRow& datum = geoconv::detail::kEpsgDatums[row.datum];
    const EpsgFrameRow& frame = geoconv::detail::kEpsgFrames[row.frame];
    const auto& area = geoconv::detail::kEpsgAreas[row.area];
    CEpsgRegistry::CCrs crs{};
    crs.code = row.code;
    crs.kind = frame.kind == 1 ? CEpsgRegistry::kindGeographic2D : CEpsgRegistry::kindProjected;
    crs.name = Text(row.name);
    crs.baseCode = row.baseCode;
    crs.datumCode = datum.code;
    crs.datumName = Text(datum.name);
    crs.ellipsoidCode = datum.ellipsoidCode;
    crs.ellipsoidName = Text(datum.ellipsoidName);
    crs.primeMeridianCode = datum.primeMeridianCode;
    crs.primeMeridianName = Text(datum.primeMeridianName);
    crs.methodCode = frame.methodCode;
    crs.methodName = Text(frame.methodName);
    crs.unitName = Text(frame.unitName);
    crs.unitFactor = frame.unitFactor;
    crs.axes = Text(frame.axes);
    crs.eastFirst = frame.eastFirst;
    crs.area = {area.west, area.south, area.east, area.north, Text(area.name)};
    return crs;
}

// The entries, made once from the rows and never changed afterwards.
const std::vector<CEpsgRegistry::CCrs>& Entries()
{
    // A local static is initialized once, even when several threads arrive together. As the vector
    // does not change later, the references and pointers given out by Entry and Find stay valid.
    // The entries must keep the order of the rows, with none left out, because Find uses a row's
    // position as the index.
    static const std::vector<CEpsgRegistry::CCrs> entries = [] {
        std::vector<CEpsgRegistry::CCrs> made;
        made.reserve(std::size(geoconv::detail::kEpsgCrsRows));
        for (const EpsgCrsRow& row : geoconv::detail::kEpsgCrsRows) made.push_back(MakeCrs(row));
        return made;
    }();
    return entries;
}

std::string CodeText(long code) { return "EPSG:" + std::to_string(code); }

std::string NotHeldWhy(long code)
{
    const std::string dataset = std::string("the EPSG dataset ") + geoconv::detail::kEpsgDatasetVersion;
    const auto& rows = geoconv::detail::kEpsgNotHeld;
    const auto* it = std::lower_bound(std::begin(rows), std::end(rows), code,
                                      [](const EpsgNotHeldRow& row, long c) { return row.code < c; });
    // A code in neither table is not known to the dataset at all; the cases below are for codes it
    // has but the registry does not serve.
    if (it == std::end(rows) || it->code != code) return CodeText(code) + " is no CRS of " + dataset;
    switch (it->reason) {
    case kNotHeldDeprecated:
        return CodeText(code) + " is deprecated in " + dataset
               + (it->detail != 0 ? "; its replacement is " + CodeText(it->detail) : std::string());
    case kNotHeldMethod: {
        // The question mark stays if the method's code is not in the table; the message still
        // gives the number.
        std::string name = "?";
        for (const auto& m : geoconv::detail::kEpsgLeftOutMethods)
            if (m.code == it->detail) name = m.name;
        return CodeText(code) + " is projected by the method " + name + " (EPSG method " + std::to_string(it->detail)
               + "), which no kind of geoconv serves";
    }
    case kNotHeldOtherKind: {
        static const char* const kKinds[] = {"",           "a geographic 3D", "a geocentric",
                                             "a vertical", "a compound",      "an other"};
        // A detail outside 1 to 5 is shown as "an other", which keeps the index within the array;
        // element 0 is only a filler.
        const std::size_t k = it->detail >= 1 && it->detail <= 5 ? static_cast<std::size_t>(it->detail) : 5;
        return CodeText(code) + " is " + kKinds[k] + " CRS: geoconv serves geographic 2D and projected CRSs";
    }
    default: return CodeText(code) + " is not held";
    }
}

// The name of an ellipsoid section of the parameter file whose a and 1/f are those given
// (the first such in file order), or empty.
std::string SectionOfShape(const std::string& file, double a, double rf)
{
    // Written as a negation so that NaN is turned away along with zero and negative values. The
    // caller then falls back to the defined form.
    if (!(rf > 0)) return std::string();
    std::vector<std::string> names;
    // An empty file name stands for the built-in default content, which is searched in memory.
    if (file.empty()) {
        const geoconv::detail::ProfileText text{std::string(NProjectionParameterFile::DefaultParameterFileText())};
        for (const std::string_view name : text.SectionNames()) {
            std::string_view va, vf;
            double sa = 0, sf = 0;
            // The match is exact on purpose: a section with 1/f 298.257 does not stand for
            // 298.257223563, since the older form is used only where it gives the results of the
            // EPSG definition.
            if (text.FindValue(name, "a", va) && text.FindValue(name, "1/f", vf) && geoconv::ScanValueNumber(va, sa)
                && geoconv::ScanValueNumber(vf, sf) && sa == a && sf == rf)
                return std::string(name);
        }
        return std::string();
    }
    std::vector<char> buffer(1 << 14);
    for (;;) {
        const DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()),
                                                 file.c_str());
        // With no section named, the call returns the list of section names, and a list cut short
        // returns the buffer's size less 2: 16382 for the first 16384 bytes. The buffer is then
        // doubled, up to 16 MiB, where the names that fitted are used.
        if (n + 2 < buffer.size() || buffer.size() >= (1u << 24)) break;
        buffer.resize(buffer.size() * 2);
    }
    const NProjectionParameterFile::CParameterFileReader reader{CString(file)};
    // The names lie one behind the other, each with its own terminator, and an empty name ends the
    // list. Sections that do not read as an ellipsoid are passed over.
    for (const char* p = buffer.data(); *p != '\0'; p += std::char_traits<char>::length(p) + 1) {
        double sa = 0, sf = 0;
        if (reader.ReadEllipsoid(CString(p), sa, sf) == NProjectionParameterFile::CParameterFileReader::shapeRead
            && sa == a && sf == rf)
            return p;
    }
    return std::string();
}

bool IsGaussBase(long code)
{
    return std::find(std::begin(kGaussBases), std::end(kGaussBases), code) != std::end(kGaussBases);
}

// The older kinds' form of a row where one gives the results of its EPSG definition.
bool OlderForm(const EpsgCrsRow& row, const CEpsgRegistry::CSideForm& form, std::string& argv)
{
    // The first number of the axis and unit token: 1 puts east first, 2 north.
    const char* const order = form.eastFirst ? "1" : "2";
    if (row.code == kEpsgWgs84Geographic) {
        argv = std::string("WGS-84 Gauss 6,-1,0,2 ") + order + ",2 0,0";
        return true;
    }
    for (const long base : {kEpsgUtmNorthBase, kEpsgUtmSouthBase}) {
        // 32633 is zone 33 of the first base. 32733 gives 133 there, which is out of range, and
        // then 33 against the second base, where the last flag becomes 4. The order written is 1
        // whatever form.eastFirst says.
        const long zone = row.code - base;
        if (zone >= 1 && zone <= kUtmZones) {
            argv = "WGS-84 UTM 6," + std::to_string(zone) + (base == kEpsgUtmSouthBase ? ",0,4" : ",0,0") + " 1,1 0,0";
            return true;
        }
    }
    const bool gaussZone = row.gaussWidth != 0;
    if (!gaussZone && !IsGaussBase(row.code)) return false;
    const EpsgDatumRow& datum = geoconv::detail::kEpsgDatums[row.datum];
    const std::string section = SectionOfShape(form.parameterFile, datum.a, datum.rf);
    // No section has this shape, so the older form cannot name the ellipsoid; false sends SideArgv
    // on to the defined form, with argv still untouched.
    if (section.empty()) return false;
    if (gaussZone) {
        // The flags are 8 without the zone prefix and 8 | 2 = 10 with it: width 3, zone 39 with a
        // prefix is written "Gauss 3,39,0,10".
        const int flags = kFlagAccurate | (row.gaussPrefix != 0 ? kFlagPrefix : 0);
        argv = section + " Gauss " + std::to_string(row.gaussWidth) + "," + std::to_string(row.gaussZone) + ",0,"
               + std::to_string(flags) + " " + order + ",1 0,0";
    } else {
        argv = section + " Gauss 6,-1,0,2 " + order + ",2 0,0";
    }
    return true;
}

// The axis letters of a parameter token's axis key with the east/west letter first.
std::string EastFirstKeys(std::string parameters)
{
    const std::size_t at = parameters.find("axis=");
    // "axis=" and its three letters take 8 characters, and a shorter remainder is left alone, so
    // the letters read below exist. "axis=neu" becomes "axis=enu"; "axis=enu" has 'n' in second
    // place and stays as it is.
    if (at == std::string::npos || at + 8 > parameters.size()) return parameters;
    char* letters = &parameters[at + 5];
    if (letters[1] == 'e' || letters[1] == 'w') std::swap(letters[0], letters[1]);
    return parameters;
}

// Writes the ellipsoid, type name, parameters, axis and unit, and a closing "0,0", each token
// parted by a blank. It has no way to fail for a row that exists.
bool DefinedForm(const EpsgCrsRow& row, const CEpsgRegistry::CSideForm& form, std::string& argv)
{
    const EpsgDatumRow& datum = geoconv::detail::kEpsgDatums[row.datum];
    const EpsgFrameRow& frame = geoconv::detail::kEpsgFrames[row.frame];
    std::string parameters = Text(row.parameters);
    std::string axisToken = Text(frame.axisToken);
    // The order can stand in two places, and a reader prefers the axis key to the axis token. Both
    // are changed together, or the string would contradict itself.
    if (form.eastFirst && !frame.eastFirst) {
        parameters = EastFirstKeys(parameters);
        axisToken[0] = '1';
    }
    // "-" means no keys, so it is replaced, not extended: with "towgs84=1,2,3" the token becomes
    // just that. Existing keys get a comma and the new ones after them.
    if (!form.datumShiftKeys.empty()) parameters = (parameters == "-" ? "" : parameters + ",") + form.datumShiftKeys;
    argv = std::string(Text(datum.ellipsoidToken)) + " " + Text(frame.typeName) + " " + parameters + " " + axisToken
           + " 0,0";
    return true;
}

}  // namespace

const char* CEpsgRegistry::DatasetVersion() { return geoconv::detail::kEpsgDatasetVersion; }

std::size_t CEpsgRegistry::Count() { return std::size(geoconv::detail::kEpsgCrsRows); }

// at() throws std::out_of_range for an index of Count() or more.
const CEpsgRegistry::CCrs& CEpsgRegistry::Entry(std::size_t index) { return Entries().at(index); }

const CEpsgRegistry::CCrs* CEpsgRegistry::Find(long code)
{
    const EpsgCrsRow* row = FindRow(code);
    return row == nullptr ? nullptr : &Entries()[static_cast<std::size_t>(row - geoconv::detail::kEpsgCrsRows)];
}

// Returns 0 when neither prefix is there, so that a caller can try another reading of the text.
// Once a prefix is found the text counts as a code, and anything unreadable after it gives -1 and
// a message.
int CEpsgRegistry::ReadCode(const std::string& text, long& code, std::string& message)
{
    const std::string_view t = geoconv::TrimSpace(text);
    std::string_view digits;
    if (StartsWithNoCase(t, "urn:ogc:def:crs:EPSG:")) {
        // "urn:ogc:def:crs:EPSG::4326", or with the dataset's version "...:EPSG:10.076:4326".
        digits = t.substr(21);
        // What follows the 21 characters of the prefix is the version, which may be empty, then a
        // colon and the code: ":4326" and "10.076:4326" both leave "4326". Without that colon
        // digits is emptied and refused below.
        const std::size_t colon = digits.find(':');
        if (colon == std::string_view::npos)
            digits = std::string_view();
        else
            digits = digits.substr(colon + 1);
    } else if (StartsWithNoCase(t, "EPSG:")) {
        // Blanks after the colon are accepted too: "EPSG: 4326" reads as 4326.
        digits = geoconv::TrimSpace(t.substr(5));
    } else {
        return 0;
    }
    // Digits alone rule out a sign or a second colon, and at most nine of them fit a 32-bit long,
    // so std::stol below cannot throw.
    if (digits.empty() || digits.size() > kMaxCodeDigits
        || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        message = "'" + geoconv::MessageText(t) + "' is no EPSG code that can be read (EPSG: and the digits of the code,"
                  " e.g. EPSG:32633, or urn:ogc:def:crs:EPSG::32633)";
        return -1;
    }
    code = std::stol(std::string(digits));
    return 1;
}

bool CEpsgRegistry::SideArgv(long code, const CSideForm& form, std::string& argv, std::string& why)
{
    const EpsgCrsRow* row = FindRow(code);
    if (row == nullptr) {
        why = NotHeldWhy(code);
        return false;
    }
    // OlderForm does not write datumShiftKeys, so a form with such keys has to take the defined
    // route or the shift would be lost without notice.
    if (!form.definedOnly && form.datumShiftKeys.empty() && OlderForm(*row, form, argv)) return true;
    return DefinedForm(*row, form, argv);
}
