// SPDX-License-Identifier: MIT
#include <geoconv/session/DiagnosticSink.h>

// Holds the sink's virtual destructor, through which deleting by base pointer reaches the derived
// class.
CDiagnosticSink::~CDiagnosticSink() = default;
