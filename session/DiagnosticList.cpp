// SPDX-License-Identifier: MIT
#include <geoconv/session/DiagnosticList.h>

// Stores a copy of each message, so the caller's diagnostic may go afterwards.
void CDiagnosticList::Report(const CDiagnostic& diagnostic) { m_items.push_back(diagnostic); }
