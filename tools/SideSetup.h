// SPDX-License-Identifier: MIT
// Setting up the two sides of a conversion from the command line: the session layer's
// setup (<geoconv/session/SideSetup.h>) with the sides named --from and --to, its
// diagnostics printed as the tool prints them ("geoconv: warning: ...", "geoconv:
// note: ..."), and the texts the tool adds to them (where to look further).
#pragma once

#include "CliOptions.h"
#include "ParameterFileSource.h"

#include <geoconv/session/DiagnosticSink.h>
#include <geoconv/session/SessionError.h>
#include <geoconv/session/SessionText.h>
#include <geoconv/session/SideSetup.h>

#include <functional>
#include <ostream>
#include <string>

class CProjection;

namespace geoconv::cli {

// Prints each diagnostic on err as the tool does: "geoconv: warning: TEXT",
// "geoconv: note: TEXT", "geoconv: TEXT" (information and errors), each on a line;
// before, when given, is called before each one (the progress bar cleared).
class PrintingSink : public CDiagnosticSink {
public:
    explicit PrintingSink(std::ostream& err, std::function<void()> before = nullptr)
        : m_err(err), m_before(std::move(before))
    {}
    void Report(const CDiagnostic& diagnostic) override;

private:
    std::ostream& m_err;
    std::function<void()> m_before;
};

// The text of a diagnostic as the tool shows it: its text, and where the subject has
// a command that says more, " (see 'geoconv ...')".
std::string ToolText(const CDiagnostic& diagnostic);

// The exit code of an error: 2 for the command line's fault, 1 for a file's or the system's.
int ExitCode(const CSessionError& error);

// Throws CSessionError (exit 2) with the library's reason when SetArgv would not take
// text as written (CArgvReading::Rejected). option names the source in the message ("--from").
void CheckArgumentString(const std::string& text, const std::string& option);

// The argument string of an EPSG code or a PROJ string (CArgvShorthand), or text itself
// when it is neither; a code's side is written for the parameter file at parameterFile.
// Throws CSessionError (exit 2) for a code not held or a PROJ string not served, with
// the library's message of what to write instead.
std::string ExpandShorthand(const std::string& text, const std::string& option, const std::string& parameterFile);

// Describes both sides (SetInArgv, SetOutArgv) and loads them from the parameter
// file (Initial). Throws CSessionError (exit 2) for an unusable description or an
// ellipsoid that the file does not hold; writes warnings to err.
// verbose: also say which datum conversion is applied.
// The options of the command line that set up sides named by EPSG codes (--via, --xy,
// --strict), with no points.
CSideSetup::CPairOptions PairOptions(const Options& options);

// pair: how sides named by EPSG codes are set up (the datum shift between two codes).
void SetUpSides(CProjection& projection, const std::string& from, const std::string& to,
                const ParameterFileSource& file, std::ostream& err, bool verbose = false,
                const CSideSetup::CPairOptions& pair = {});

}  // namespace geoconv::cli
