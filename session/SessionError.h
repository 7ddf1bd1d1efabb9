// SPDX-License-Identifier: MIT
// CSessionError: what stops a front end's session (a side that cannot be set up, a
// parameter file that cannot be read, a temporary file that cannot be written): an
// exception that carries its error as a diagnostic (kind error, the side, the line,
// the text, whose input is at fault). what() is the diagnostic's text.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/session/Diagnostic.h>

#include <stdexcept>
#include <string>

class GEOCONV_API CSessionError : public std::runtime_error {
public:
    explicit CSessionError(const CDiagnostic& diagnostic);
    CSessionError(CDiagnostic::Fault fault, const std::string& text, CDiagnostic::Side side = CDiagnostic::sideNone,
                  long long line = 0, CDiagnostic::Subject subject = CDiagnostic::subjectNone);
    CSessionError(const CSessionError&) = default;
    CSessionError& operator=(const CSessionError&) = default;
    ~CSessionError() override;

    const CDiagnostic& Diagnostic() const { return m_diagnostic; }
    bool IsArgumentFault() const { return m_diagnostic.m_nFault == CDiagnostic::faultArgument; }

private:
    CDiagnostic m_diagnostic;
};
