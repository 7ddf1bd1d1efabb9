// SPDX-License-Identifier: MIT
// CDiagnostic: one message of a front end's session with the library (setting up the
// two sides, checking a data file's statements and tuples) as data rather than text
// on a stream: its kind, the side it is about, the line of the data file it was met
// at, and its text. The text is whole as a user reads it (it names the side as the
// front end named it and the parameter file); kind, side and line let a front end
// sort, count, filter or print it in its own way.
#pragma once

#include <geoconv/platform/Export.h>

#include <string>

class GEOCONV_API CDiagnostic {
public:
    enum Kind {
        kindInfo,     // what a verbose run is told (which datum line)
        kindNote,     // what the library reads into a side (defaults)
        kindWarning,  // what the conversion does that the user may not expect
        kindError     // what fails: a side, a statement, a tuple
    };
    enum Side {
        sideNone,
        sideSource,    // the input side as the front end gave it
        sideTarget,    // the output side
        sideStatement  // the input side of a data file's PROJECTION statement
    };
    // Of an error: whose input is at fault. The caller's arguments (an argument
    // string, a value it passed), or a file's content or the system (a parameter
    // file, a data file, a temporary file).
    enum Fault { faultArgument, faultData };
    // What a front end may point the user to besides the text.
    enum Subject {
        subjectNone,
        subjectUnknownEllipsoid,   // a name the parameter file has no section of: its list
        subjectArgumentStringForm  // a text that is no argument string: the form of one
    };

    Kind m_nKind = kindWarning;
    Side m_nSide = sideNone;
    long long m_nLine = 0;  // the data file's line, 0 for none
    std::string m_strText;
    Fault m_nFault = faultData;  // errors only
    Subject m_nSubject = subjectNone;

    CDiagnostic() = default;
    CDiagnostic(Kind kind, Side side, long long line, std::string text, Fault fault = faultData,
                Subject subject = subjectNone);
};
