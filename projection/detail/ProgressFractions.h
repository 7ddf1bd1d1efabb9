// SPDX-License-Identifier: MIT
// Internal to the file conversion: the fractions it tells CProjection::SetProgressPos.
#pragma once

#include <geoconv/projection/Projection.h>

#include <algorithm>

namespace geoconv::file {

// The fractions a file conversion tells SetProgressPos: the input's bytes read over its
// size as measured when it was opened, within [0, 1] and never below the one told
// before, so that an input that grows meanwhile stays at 1 and one of unknown size (a
// stream) at 0; 1 is told once.
class ProgressFractions {
public:
    explicit ProgressFractions(double size) noexcept : m_size(size) {}

    // The fraction after consumed bytes, unless 1 was told already.
    void Tell(CProjection& projection, unsigned long long consumed)
    {
        if (m_told == 1.0) return;
        double fraction = m_size > 0 ? std::min(1.0, static_cast<double>(consumed) / m_size) : 0.0;
        if (fraction < m_told) fraction = m_told;
        m_told = fraction;
        projection.SetProgressPos(fraction);
    }

    // 1, unless it was told already: the whole input converted and written, before the
    // output is put in place (a hook that throws then leaves the output as it was).
    void End(CProjection& projection)
    {
        if (m_told == 1.0) return;
        m_told = 1.0;
        projection.SetProgressPos(1.0);
    }

private:
    double m_size;  // 0 when unknown
    double m_told = 0;
};

}  // namespace geoconv::file
