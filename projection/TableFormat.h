// SPDX-License-Identifier: MIT
// CTableFormat: how a table of points (a CSV file) is laid out: its delimiter, whether
// its first record is a header, which fields hold the east value (longitude, easting),
// the north value (latitude, northing) and the height, and where the converted values
// go (in place, or appended as new named columns). What the caller leaves open is
// detected from the first record alone, by Resolve. Columns are numbered from 1.
//
// Columns by name are matched to the header's fields without regard to ASCII case,
// after their quotes are taken off; the usual names, taken when no columns are given:
//   east    lon lng long longitude x easting
//   north   lat latitude y northing
//   height  h height z alt elevation
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/TableLine.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GEOCONV_API CTableFormat {
public:
    enum Header : std::int32_t { headerDetect = 0, headerPresent = 1, headerAbsent = 2 };
    enum Role : std::int32_t { roleNone = -1, roleEast = 0, roleNorth = 1, roleHeight = 2 };

    // As the caller asks.
    char m_cDelimiter = 0;  // ',', ';', '\t', CTableLine::kBlanks; 0: detected
    std::int32_t m_nHeader = headerDetect;
    std::vector<std::string> m_Columns;  // east, north[, height]: names or numbers; empty: the usual names
    std::vector<std::string> m_Append;   // names of the appended east, north[, height]; empty: in place

    // As Resolve found them.
    char m_cResolvedDelimiter = ',';
    bool m_bHasHeader = false;
    // The fields (0-based) of the east, north and height values; -1: no height.
    std::int32_t m_nEast = -1;
    std::int32_t m_nNorth = -1;
    std::int32_t m_nHeight = -1;
    // No header and no columns: the first two fields are the input side's two values in
    // its own order (as a data file's tuple), not east and north.
    bool m_bSideOrder = false;

    // The delimiter a name gives ("comma" or ",", "semicolon" or ";", "tab", "whitespace"
    // or "space"): true and delimiter stored, else false.
    static bool DelimiterOf(std::string_view name, char& delimiter);
    // The delimiter of a table whose first record is record: of tab, semicolon and comma
    // the one found most often outside quotes (a comma on a tie), else blanks where the
    // record has blanks between fields, else a comma.
    static char DetectDelimiter(std::string_view record);
    // The role of a usual column name (roleNone for another name).
    static Role RoleOfName(std::string_view name);
    // Whether record, a file's first line, is a header of a table of points: at least two
    // fields by its detected delimiter (not blanks), one with a usual east name and one
    // with a usual north name.
    static bool LooksLikeHeader(std::string_view record);

    // Finds the delimiter, the header and the columns from the first record of the table
    // (without its line end): true, or false and message a sentence without a final full
    // stop (a column named that the header lacks, a column number beyond the record,
    // columns by name without a header, the same column twice).
    bool Resolve(std::string_view firstRecord, std::string& message);
};
