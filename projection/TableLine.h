// SPDX-License-Identifier: MIT
// CTableLine: one record of a table of points (RFC 4180 text: fields between delimiters,
// a field in double quotes may hold the delimiter, line breaks and "" for a quote),
// cut into fields without copying them. A field is the span of its bytes in the record,
// its quotes included, so that a writer puts every field it does not change back byte
// for byte. The delimiter is a comma, a semicolon, a tab, or kBlanks: runs of spaces and
// tabs, blanks at the record's start and end belonging to no field.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class GEOCONV_API CTableLine {
public:
    // The delimiter that stands for runs of blanks.
    static constexpr char kBlanks = ' ';

    // A field: bytes [begin, end) of the record, quotes included.
    struct CField {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool quoted = false;  // starts with a double quote
    };

    // The fields of record (without its line end: a carriage return before the line
    // feed is not part of it) into fields, in order. An empty record is one empty field
    // (none with kBlanks). A quote that is not closed runs to the record's end.
    static void Split(std::string_view record, char delimiter, std::vector<CField>& fields);

    // The text a field holds: the quotes of a field that starts with one taken off and ""
    // in them read as one quote (bytes after the closing quote kept as they are); the
    // bytes of a field without quotes as they are (39°54'27"N holds its mark).
    static std::string Value(std::string_view record, const CField& field);

    // Where a scan of a record stands: at a field's start, in a field without quotes
    // (where a quote is a byte like any other), in quotes, or just after a quote in
    // quotes (the closing one, or the first of "").
    enum ScanState : int { scanFieldStart = 0, scanField = 1, scanQuoted = 2, scanQuoteEnd = 3 };

    // Where the record that starts at text[0] ends, given that the bytes before from
    // left the scan in state (scanFieldStart for from at the record's start): the index
    // of its line feed outside quotes, or npos when text holds none after from (state
    // then tells where the scan stands at its end). A quote opens quotes only at a
    // field's start, as in Split.
    static std::size_t RecordEnd(std::string_view text, std::size_t from, char delimiter, ScanState& state);

    // A field's text as written: the text itself, or in quotes ("" for each quote) when it
    // holds the delimiter (a blank or tab for kBlanks), a quote or a line break.
    static std::string Quote(std::string_view text, char delimiter);
};
