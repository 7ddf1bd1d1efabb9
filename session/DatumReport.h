// SPDX-License-Identifier: MIT
// CDatumReport: what the datum stage of a conversion does, told to the user: which
// [OldToNew] line is applied (kindInfo, for a verbose run), and what is applied when
// the parameter file has none for the pair (the arc-weighted correction with zero
// values, and how far it moves a point), with the line that would serve when only the
// reverse line exists (kindWarning).
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/session/Diagnostic.h>

#include <string>

class CDiagnosticSink;
class CParameterFileSource;
class CProjection;

class GEOCONV_API CDatumReport {
public:
    // Tells sink the datum messages of the loaded projection's two sides; where, when
    // not empty, goes in front of each text ("'x.dat', line 2: "); side and line are
    // the diagnostics' (the statement's, or none for the two sides set up).
    static void Report(const CProjection& projection, const CParameterFileSource& file, CDiagnosticSink& sink,
                       bool verbose, const std::string& where, CDiagnostic::Side side = CDiagnostic::sideNone,
                       long long line = 0);
};
