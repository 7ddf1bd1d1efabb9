// SPDX-License-Identifier: MIT
// A CProjection that shows the progress of a file conversion as a bar on a terminal.
#pragma once

#include <geoconv/projection/Projection.h>

#include <ostream>

namespace geoconv::cli {

class ProgressProjection : public CProjection {
public:
    // enabled: draw the bar on terminal (standard error when it is a terminal and
    // --quiet is not given); otherwise progress is only counted.
    ProgressProjection(std::ostream& terminal, bool enabled) : m_terminal(terminal), m_bEnabled(enabled) {}

    void SetProgressPos(double fraction) override;
    // Clears the bar, if one was drawn.
    void Finish();

    long long ProgressCalls() const { return m_nCalls; }

private:
    std::ostream& m_terminal;
    bool m_bEnabled;
    bool m_bDrawn = false;
    int m_nShownPercent = -1;
    long long m_nCalls = 0;
};

}  // namespace geoconv::cli
