// SPDX-License-Identifier: MIT
// CStdioFile: a buffered text file read or written line by line.
// ReadString delivers each line without its line end: "\n" and "\r\n" both end a
// line, and a last line without a line end is delivered too. WriteString writes its
// text unchanged ("\n" is written as "\n"). The destructor closes an open file.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/File.h>
#include <geoconv/platform/String.h>
#include <geoconv/platform/Types.h>

class GEOCONV_API CStdioFile : public CFile {
public:
    CStdioFile() = default;
    CStdioFile(const char* fileName, UINT openFlags);  // throws CFileException on failure

    // modeRead; modeWrite|modeCreate (truncating); modeWrite|modeCreate|modeNoTruncate
    // or modeWrite|modeNoTruncate (appending). typeText is accepted and changes nothing.
    BOOL Open(const char* fileName, UINT openFlags) override;

    // The next line into text; FALSE (and text empty) at the end of the file.
    BOOL ReadString(CString& text);
    // Writes text unchanged; throws CFileException(diskFull) when the write fails.
    void WriteString(const char* text);
    void Close() override;  // throws CFileException when the final flush fails
};
