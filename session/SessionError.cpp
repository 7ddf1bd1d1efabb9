// SPDX-License-Identifier: MIT
#include <geoconv/session/SessionError.h>

CSessionError::CSessionError(const CDiagnostic& diagnostic)
    : std::runtime_error(diagnostic.m_strText), m_diagnostic(diagnostic)
{
    // Whatever kind the caller's diagnostic had, the stored copy is an error; the constructor
    // below delegates here, so its diagnostic passes through the same step.
    m_diagnostic.m_nKind = CDiagnostic::kindError;
}

CSessionError::CSessionError(CDiagnostic::Fault fault, const std::string& text, CDiagnostic::Side side, long long line,
                             CDiagnostic::Subject subject)
    : CSessionError(CDiagnostic(CDiagnostic::kindError, side, line, text, fault, subject))
{}

CSessionError::~CSessionError() = default;
