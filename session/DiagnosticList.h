// SPDX-License-Identifier: MIT
// CDiagnosticList: a diagnostics sink that keeps what it is told, in order.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/session/DiagnosticSink.h>

#include <vector>

class GEOCONV_API CDiagnosticList : public CDiagnosticSink {
public:
    void Report(const CDiagnostic& diagnostic) override;

    const std::vector<CDiagnostic>& Items() const { return m_items; }

private:
    std::vector<CDiagnostic> m_items;
};
