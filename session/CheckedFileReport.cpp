// SPDX-License-Identifier: MIT
#include <geoconv/session/CheckedFileReport.h>

#include <geoconv/projection/Projection.h>
#include <geoconv/session/DiagnosticSink.h>
#include <geoconv/session/ParameterFileSource.h>
#include <geoconv/session/SessionError.h>
#include <geoconv/session/SessionText.h>
#include <geoconv/session/SideSetup.h>

#include <utility>

using geoconv::session::Counted;
using geoconv::session::Shown;

namespace {

// OnTuple's tests on a worker thread: a tuple passes when OnTuple would neither warn
// nor refuse. Of the packed values only the first after Start is picked: OnTuple has
// told one by the time it hears a later one.
class CheckedTupleFilter final : public CFileConversionReport::CTupleFilter {
public:
    // Must run before Picks, which uses m_check without testing it. Prepares the checks for the
    // sides now loaded and lets one packed value be picked again.
    void Start(const CProjection& projection) override
    {
        m_check.emplace(projection);
        m_packedPicked = false;
    }

    // The caller hears a tuple when this returns true. A packed value is picked without asking
    // Point, since OnTuple asks both questions again itself.
    bool Picks(const CProjection& projection, const double* input, const double* output, int n) override
    {
        // The flag is tested first, so once a packed value has been picked, later ones pass unless
        // Point refuses them.
        if (!m_packedPicked && !CSideCheck::PackedDMS(projection.m_ParameterIn, input, n).IsEmpty()) {
            m_packedPicked = true;
            return true;
        }
        return !m_check->Point(projection, input, output, n).IsEmpty();
    }

private:
    std::optional<CSideCheck::CPointCheck> m_check;  // of the sides since Start
    bool m_packedPicked = false;
};

}  // namespace

CCheckedFileReport::CCheckedFileReport(const CParameterFileSource& file, std::string inputName, bool strict,
                                       CDiagnosticSink& sink, bool verbose)
    : m_file(file), m_inputName(std::move(inputName)), m_bStrict(strict), m_sink(sink), m_bVerbose(verbose)
{}

bool CCheckedFileReport::OnStatement(CProjection& projection, long long line, const CString& argument)
{
    // Cleared before the statement is checked, so even a refused statement leaves no checks of the
    // old sides behind. OnTuple prepares them again at the next tuple.
    m_check.reset();  // the input side changed
    try {
        CSideSetup::CheckStatement(projection, argument.str(), m_file, "the PROJECTION statement of " + Where(line),
                                   line, m_sink, m_bVerbose);
    } catch (const CSessionError& error) {
        // A CSessionError becomes the stored stop and a false return; an exception of another type
        // passes through to the caller.
        m_stop = error.Diagnostic();
        return false;
    }
    return true;
}

bool CCheckedFileReport::OnTuple(const CProjection& projection, long long line, const double* input,
                                 const double* output, int n)
{
    // The counter goes up before the test and back to 0 when the value is not packed, so the
    // search goes on with the next tuple. Once one was told it stays above 0, and OnStatement does
    // not reset it: one warning for the whole file.
    if (m_nPackedDMS++ == 0) {
        const CString dms = CSideCheck::PackedDMS(projection.m_ParameterIn, input, n);
        if (!dms.IsEmpty())
            m_sink.Report(CDiagnostic(CDiagnostic::kindWarning, CDiagnostic::sideStatement, line,
                                      Where(line) + ": " + dms.str() + " (only the first such value is reported)"));
        else
            m_nPackedDMS = 0;
    }
    if (!m_check) m_check.emplace(projection);
    const CString reason = m_check->Point(projection, input, output, n);
    if (reason.IsEmpty()) return true;
    const std::string message = Where(line) + ": " + reason.str();
    // The strict stop comes before the counting, so the tuple that stops the run is neither in
    // BadTuples nor told to the sink.
    if (m_bStrict) {
        m_stop = CDiagnostic(CDiagnostic::kindError, CDiagnostic::sideNone, line, message);
        return false;
    }
    if (m_nBadTuples++ == 0) m_strFirstBadTuple = message;
    // The count already includes this tuple: with kShownBadTuples at 10 the tenth is still told,
    // the eleventh just counted.
    if (m_nBadTuples <= kShownBadTuples)
        m_sink.Report(CDiagnostic(CDiagnostic::kindError, CDiagnostic::sideNone, line, message));
    return true;
}

bool CCheckedFileReport::OnUnconvertedLine(long long line, const CString& token, const CString& reason)
{
    const std::string what = "('" + Shown(token.str()) + "': " + reason.str() + ")";
    if (m_bStrict) {
        m_stop = CDiagnostic(CDiagnostic::kindError, CDiagnostic::sideNone, line,
                             Where(line) + ": numbers not wholly converted " + what);
        return false;
    }
    // Keeps the details of the first few lines; the total that UnconvertedSummary words is
    // m_nUnconvertedLines, not the size of this list.
    if (m_unconverted.size() < kShownUnconvertedLines)
        m_unconverted.push_back("line " + std::to_string(line) + " " + what);
    return true;
}

std::string CCheckedFileReport::UnconvertedSummary() const
{
    if (m_nUnconvertedLines <= 0) return std::string();
    std::string text = m_inputName + ": " + Counted(m_nUnconvertedLines, "line") + " of numbers "
                       + (m_nUnconvertedLines == 1 ? "was" : "were") + " not wholly converted: ";
    for (std::size_t i = 0; i < m_unconverted.size(); ++i) text += (i ? ", " : "") + m_unconverted[i];
    // With 7 such lines and 5 kept, the text names five and ends in ", ...".
    if (m_nUnconvertedLines > static_cast<long long>(m_unconverted.size())) text += ", ...";
    return text;
}

// Each call makes a new filter with checks and a packed flag of its own, so filters share no state
// with each other or with this report.
std::unique_ptr<CFileConversionReport::CTupleFilter> CCheckedFileReport::NewTupleFilter() const
{
    return std::make_unique<CheckedTupleFilter>();
}
