// SPDX-License-Identifier: MIT
// CDiagnosticSink: where the session layer sends what it has to tell that does not
// stop it (warnings, notes, the verbose run's information, the first tuples that are
// no coordinate). A front end prints each one, collects it, or drops it. Called on the
// thread that called the session's function (a file conversion calls its report on
// the calling thread only).
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/session/Diagnostic.h>

class GEOCONV_API CDiagnosticSink {
public:
    CDiagnosticSink() = default;
    CDiagnosticSink(const CDiagnosticSink&) = default;
    CDiagnosticSink& operator=(const CDiagnosticSink&) = default;
    virtual ~CDiagnosticSink();

    virtual void Report(const CDiagnostic& diagnostic) = 0;
};
