// SPDX-License-Identifier: MIT
// CTableConversion: a table of points (a CSV file, laid out as a CTableFormat says)
// converted from a CProjection's input side to its output side, record by record. The
// converted values replace those read (in place) or follow the record as new fields
// (CTableFormat::m_Append, their names after the header's); every other byte of a
// record (its other fields, quotes, blanks, its line end LF or CRLF) and the header
// line are written as they are. The input is read in chunks of whole records (a quoted
// field may hold line breaks) converted on jobs threads and written in order, so that
// memory is bounded by the chunks whatever the file's size; the output is put in place
// only when complete (a file gets the whole output or stays as it was), as the data
// file conversion writes it, and the object's SetProgressPos is told the fraction read.
//
// The values of a record, read in the input side's order: a number is a value in the
// side's unit; where the side is geographic an angle text (CDmsText, degrees, with a
// hemisphere letter that must fit its column) stands for the value too. Written with
// the object's m_nDecimalDigits decimals (exactly that many with m_bFixedDecimals); a
// height field is written only where the conversion changed the height. A record that
// does not convert (a missing field, a field that is no value, an input the side cannot
// take, a result that is no coordinate) is a fault named with its line number; without
// m_bSkipBad the conversion stops at the chunk of the first fault and the output stays
// as it was; with it the record is written unchanged. Blank records pass unchanged.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/projection/TableFormat.h>

#include <string>
#include <vector>

class GEOCONV_API CTableConversion {
public:
    enum Result : int {
        resultDone = 0,
        resultInputFailed = 1,   // errno tells why
        resultOutputFailed = 2,  // errno tells why
        resultBadRecords = 3,    // faults without m_bSkipBad: the output untouched
        resultBadLayout = 4,     // the first record does not fit the format: m_strLayoutError
    };
    // The faults kept for the caller to show; the others are only counted.
    static constexpr std::size_t kKeptFaults = 10;

    struct CFault {
        long long line = 0;  // the line of the file where the record starts (from 1)
        std::string reason;  // a sentence without a final full stop
    };

    CTableFormat m_Format;
    bool m_bSkipBad = false;
    bool m_bFixedDecimals = false;
    unsigned m_nJobs = 0;           // threads; 0: one per core
    std::size_t m_nChunkBytes = 0;  // bytes of records per chunk; 0: the library's default

    // After Run.
    std::vector<CFault> m_Faults;  // the first kKeptFaults, in order
    long long m_nFaults = 0;
    long long m_nRecords = 0;  // records converted
    long long m_nLines = 0;    // lines read
    std::string m_strLayoutError;

    // Converts input into output (mode "w": replaced whole; "a": appended to).
    int Run(CProjection& projection, const std::string& input, const std::string& output, const char* mode = "w");
};
