// SPDX-License-Identifier: MIT
#include "ProgressProjection.h"

#include "TempFile.h"

#include <string>

namespace geoconv::cli {
namespace {
constexpr int kBarWidth = 40;
}

void ProgressProjection::SetProgressPos(double fraction)
{
    // Counted before the test, so ProgressCalls() also works with the bar off.
    ++m_nCalls;
    if (!m_bEnabled) return;
    if (!(fraction >= 0)) fraction = 0;  // also NaN
    if (fraction > 1) fraction = 1;
    const int percent = static_cast<int>(fraction * 100);
    // Skips redrawing an unchanged percentage; the initial -1 lets 0 be drawn.
    if (percent == m_nShownPercent) return;
    m_nShownPercent = percent;
    // Rounds down: 50 percent fills 20 cells, 99 fills 39.
    const int filled = percent * kBarWidth / 100;
    std::string bar = "\rconverting [";
    bar.append(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), ' ');
    bar += "] ";
    const std::string number = std::to_string(percent);
    // Needs the clamping above: a number of four characters would wrap this unsigned count.
    bar.append(3 - number.size(), ' ');
    bar += number + "%";
    // Marked before the first byte: a signal during the write clears what reached the terminal.
    SetProgressLineDrawn(true);
    m_terminal << bar << std::flush;
    m_bDrawn = true;
}

void ProgressProjection::Finish()
{
    if (!m_bDrawn) return;
    // 18 covers the text around the cells: 12 before, 2 after, 4 for "100%".
    m_terminal << '\r' << std::string(kBarWidth + 18, ' ') << '\r' << std::flush;
    m_bDrawn = false;
    SetProgressLineDrawn(false);
}

}  // namespace geoconv::cli
