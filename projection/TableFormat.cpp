// SPDX-License-Identifier: MIT
// The layout of a table of points, and what is detected of it from its first record.
#include <geoconv/projection/TableFormat.h>

#include <geoconv/textutil/DmsText.h>
#include <geoconv/textutil/NumberScan.h>

#include <algorithm>
#include <cstddef>

namespace {

// Only the ASCII letters are changed, whatever the locale; other bytes, such as those of UTF-8
// letters, are compared as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Whether a field's text is a coordinate value: a number, or an angle text.
bool IsValue(std::string_view text)
{
    // Angle texts count whatever the sides of the projection are, since the projection is not
    // known here. Whether one is allowed is decided when the record is converted.
    text = Trimmed(text);
    double value = 0;
    if (geoconv::ScanWholeDouble(text, value)) return true;
    CDmsText::Axis axis = CDmsText::axisNone;
    std::string message;
    return CDmsText::Read(text, value, axis, message);
}

// A column number: 1 to the most fields a record may hold.
bool ColumnNumber(std::string_view text, std::int32_t& column)
{
    std::int32_t value = 0;
    // Digits only, so a sign or a blank makes the text a name. "3" gives index 2; "0" fails on the
    // next line, and Resolve then looks for a column with that name.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    if (!geoconv::ScanWholeInt32(text, value) || value < 1) return false;
    column = value - 1;
    return true;
}

}  // namespace

bool CTableFormat::DelimiterOf(std::string_view name, char& delimiter)
{
    struct Named {
        const char* name;
        char delimiter;
    };
    static constexpr Named kNames[] = {{"comma", ','},
                                       {",", ','},
                                       {"semicolon", ';'},
                                       {";", ';'},
                                       {"tab", '\t'},
                                       {"\t", '\t'},
                                       {"whitespace", CTableLine::kBlanks},
                                       {"space", CTableLine::kBlanks}};
    // Case is ignored, and delimiter is left untouched when no name fits.
    for (const Named& n : kNames)
        if (SameName(name, n.name)) {
            delimiter = n.delimiter;
            return true;
        }
    return false;
}

char CTableFormat::DetectDelimiter(std::string_view record)
{
    std::size_t tabs = 0, semicolons = 0, commas = 0, blanks = 0;
    bool inQuotes = false;
    bool text = false;  // a field's byte seen before
    bool gap = false;   // blanks after it
    for (const char c : record) {
        // A doubled quote inside a field toggles twice and so changes nothing. The closing quote
        // itself is still looked at below, which makes a quoted field count as text.
        if (c == '"') inQuotes = !inQuotes;
        if (inQuotes) continue;
        if (c == '\t') ++tabs;
        if (c == ';') ++semicolons;
        if (c == ',') ++commas;
        if (c == ' ' || c == '\t') {
            // Blanks matter only between two texts: leading ones find text still false, and
            // trailing ones are followed by nothing that would count them. "  10   20 " has one
            // gap.
            gap = text;
        } else {
            if (gap) ++blanks;
            gap = false;
            text = true;
        }
    }
    // Tabs must outnumber both others and semicolons must outnumber commas, so a tie with commas
    // goes to the comma. "a,b;c;d" has two semicolons against one comma and is split at
    // semicolons.
    if (tabs > 0 && tabs > semicolons && tabs > commas) return '\t';
    if (semicolons > 0 && semicolons > commas) return ';';
    if (commas > 0) return ',';
    // Gaps of blanks count only when no comma, semicolon or tab decided; a record of a single
    // field falls back to the comma.
    return blanks > 0 ? CTableLine::kBlanks : ',';
}

CTableFormat::Role CTableFormat::RoleOfName(std::string_view name)
{
    static constexpr const char* kEast[] = {"lon", "lng", "long", "longitude", "x", "easting"};
    static constexpr const char* kNorth[] = {"lat", "latitude", "y", "northing"};
    static constexpr const char* kHeight[] = {"h", "height", "z", "alt", "elevation"};
    // The whole name must match, apart from case and outer blanks: " Lat " is a north column,
    // "lat_deg" has no role.
    name = Trimmed(name);
    for (const char* n : kEast)
        if (SameName(name, n)) return roleEast;
    for (const char* n : kNorth)
        if (SameName(name, n)) return roleNorth;
    for (const char* n : kHeight)
        if (SameName(name, n)) return roleHeight;
    return roleNone;
}

bool CTableFormat::LooksLikeHeader(std::string_view record)
{
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    const char delimiter = DetectDelimiter(record);
    // Words separated by blanks are not taken for a header here, even if they read "lat lon".
    if (delimiter == CTableLine::kBlanks) return false;
    std::vector<CTableLine::CField> fields;
    CTableLine::Split(record, delimiter, fields);
    if (fields.size() < 2) return false;
    bool east = false, north = false;
    for (const CTableLine::CField& f : fields) {
        const Role role = RoleOfName(CTableLine::Value(record, f));
        east = east || role == roleEast;
        north = north || role == roleNorth;
    }
    return east && north;
}

bool CTableFormat::Resolve(std::string_view firstRecord, std::string& message)
{
    m_cResolvedDelimiter = m_cDelimiter != 0 ? m_cDelimiter : DetectDelimiter(firstRecord);
    std::vector<CTableLine::CField> fields;
    CTableLine::Split(firstRecord, m_cResolvedDelimiter, fields);
    std::vector<std::string> values;
    values.reserve(fields.size());
    for (const CTableLine::CField& f : fields) values.push_back(CTableLine::Value(firstRecord, f));
    const auto count = static_cast<std::int32_t>(values.size());

    // Cleared first, so that the format can be resolved again for another table and a failure
    // leaves no columns of the last one.
    m_nEast = m_nNorth = m_nHeight = -1;
    m_bSideOrder = false;
    if (!m_Columns.empty() && (m_Columns.size() < 2 || m_Columns.size() > 3)) {
        message =
            "--columns takes two or three columns (east, north and a height), not " + std::to_string(m_Columns.size());
        return false;
    }
    if (!m_Append.empty() && (m_Append.size() < 2 || m_Append.size() > 3)) {
        message = "--append takes two or three column names (east, north and a height), not "
                  + std::to_string(m_Append.size());
        return false;
    }

    // Field indexes from 0 in the order east, north, height, with -1 for none. The array is also
    // indexed by Role further down, so roleEast, roleNorth and roleHeight must stay 0, 1 and 2.
    std::int32_t chosen[3] = {-1, -1, -1};
    bool byName = false;
    bool byNumber = false;
    for (std::size_t i = 0; i < m_Columns.size(); ++i) {
        if (ColumnNumber(m_Columns[i], chosen[i]))
            byNumber = true;
        else
            byName = true;
    }

    // The header: given, or detected from the fields the values are read from.
    if (m_nHeader != headerDetect) {
        m_bHasHeader = m_nHeader == headerPresent;
    } else if (byName) {
        m_bHasHeader = true;
    } else if (byNumber) {
        m_bHasHeader = false;
        // Only the chosen columns are judged, so a text in another column does not make the first
        // record a header. Numbers beyond the record are passed over here and refused at the end.
        for (std::size_t i = 0; i < m_Columns.size(); ++i)
            if (chosen[i] < count && !IsValue(values[static_cast<std::size_t>(chosen[i])])) m_bHasHeader = true;
    } else {
        // Without chosen columns the first two fields must be values, and no field may carry a
        // known column name, for the record to count as data. "id,lon,lat" is a header by both
        // tests.
        m_bHasHeader = false;
        for (std::int32_t i = 0; i < count && i < 2; ++i)
            if (!IsValue(values[static_cast<std::size_t>(i)])) m_bHasHeader = true;
        for (const std::string& v : values)
            if (RoleOfName(v) != roleNone) m_bHasHeader = true;
    }
    // Happens when names are given but the caller said that there is no header: nothing could then
    // be matched to them.
    if (byName && !m_bHasHeader) {
        message = "columns named by --columns need a header line (give their numbers for a table without one)";
        return false;
    }

    const auto fieldOf = [&](std::string_view name) {
        // The first field that matches wins if a name occurs twice in the header.
        for (std::int32_t i = 0; i < count; ++i)
            if (SameName(Trimmed(values[static_cast<std::size_t>(i)]), Trimmed(name))) return i;
        return std::int32_t{-1};
    };
    if (!m_Columns.empty()) {
        for (std::size_t i = 0; i < m_Columns.size(); ++i) {
            // Columns given by number already have their index and skip the search, so numbers and
            // names can be mixed.
            if (chosen[i] < 0) chosen[i] = fieldOf(m_Columns[i]);
            if (chosen[i] < 0) {
                message = "no column named '" + m_Columns[i] + "' in the header line";
                return false;
            }
        }
        // Names that say what they hold feed their value whatever their order.
        if (byName && !byNumber && RoleOfName(m_Columns[0]) == roleNorth && RoleOfName(m_Columns[1]) == roleEast)
            std::swap(chosen[0], chosen[1]);
    } else if (m_bHasHeader) {
        for (std::int32_t i = 0; i < count; ++i) {
            const Role role = RoleOfName(values[static_cast<std::size_t>(i)]);
            // The first column of each role is kept: a header x,y,lon,lat is read from x and y.
            if (role != roleNone && chosen[role] < 0) chosen[role] = i;
        }
        if (chosen[roleEast] < 0 || chosen[roleNorth] < 0) {
            message = std::string("the header line names no ") + (chosen[roleEast] < 0 ? "east" : "north")
                      + " column (lon, lng, long, longitude, x, easting; lat, latitude, y, northing): "
                        "name the columns with --columns";
            return false;
        }
    } else {
        // With neither names nor numbers nothing says which field is east, so the two are read and
        // written in each side's own axis order.
        m_bSideOrder = true;
        chosen[0] = 0;
        chosen[1] = 1;
        // A third field that is text, as in 10,20,tower, is left alone as an ordinary field.
        if (count >= 3 && IsValue(values[2])) chosen[2] = 2;
    }
    // Two values in one field could not both be written back, so each pair is compared. Unset
    // entries of -1 are skipped, and --columns 2,2 fails with "column 2 is given twice".
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < i; ++j)
            if (chosen[i] >= 0 && chosen[i] == chosen[j]) {
                message = "column " + std::to_string(chosen[i] + 1) + " is given twice";
                return false;
            }
    m_nEast = chosen[0];
    m_nNorth = chosen[1];
    m_nHeight = chosen[2];
    // Only numbers can get this far, as names were found among the fields. Columns 1 and 5 on a
    // record of three fields give index 4, refused as column 5. Later records may be shorter and
    // are checked when they are converted.
    if (!m_bHasHeader && (m_nEast >= count || m_nNorth >= count || m_nHeight >= count)) {
        message = "column " + std::to_string(std::max({m_nEast, m_nNorth, m_nHeight}) + 1)
                  + " is beyond the first line's " + std::to_string(count) + " fields";
        return false;
    }
    if (m_bHasHeader && (m_nEast >= count || m_nNorth >= count || m_nHeight >= count)) {
        message = "column " + std::to_string(std::max({m_nEast, m_nNorth, m_nHeight}) + 1)
                  + " is beyond the header line's " + std::to_string(count) + " fields";
        return false;
    }
    return true;
}
