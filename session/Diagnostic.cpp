// SPDX-License-Identifier: MIT
#include <geoconv/session/Diagnostic.h>

#include <utility>

// Builds a whole message in one step, moving the text, taken by value, into its member.
CDiagnostic::CDiagnostic(Kind kind, Side side, long long line, std::string text, Fault fault, Subject subject)
    : m_nKind(kind), m_nSide(side), m_nLine(line), m_strText(std::move(text)), m_nFault(fault), m_nSubject(subject)
{}
