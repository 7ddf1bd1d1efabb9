// SPDX-License-Identifier: MIT
// CCheckedFileReport: what a front end makes of a text data file conversion
// (CProjection::Exchange / ExchangeParallel with a report): each PROJECTION statement
// held to the rules of the source side (CSideSetup::CheckStatement; a refused one stops
// the conversion), the first packed DDD.MMSSsss value of the input told, each converted
// tuple asked whether it is a coordinate (CSideCheck's checks, prepared again after each
// statement), the lines of numbers not wholly converted (copied unchanged, or a tuple
// cut from its token) counted and the first of them kept. strict: a tuple that is no
// coordinate or such a line stops the conversion too.
//
// Told to the sink as they are met: the statements' notes and warnings, the packed
// value (kindWarning), and the first kShownBadTuples tuples that are no coordinate
// (kindError, line: theirs). What stopped the conversion (it returns 3) is kept as
// StopDiagnostic; the counts and the summary of the unconverted lines are for the
// front end to word after the run.
//
// In a parallel conversion the tuples are checked on the worker threads
// (NewTupleFilter): the calling thread hears only those that are no coordinate and
// the first packed value of each chunk, so the messages, counts and stops are those of
// the serial conversion for any count of threads. A front end that derives from this
// class and overrides OnTuple overrides NewTupleFilter too.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/FileConversionReport.h>
#include <geoconv/projection/SideCheck.h>
#include <geoconv/session/Diagnostic.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDiagnosticSink;
class CParameterFileSource;

class GEOCONV_API CCheckedFileReport : public CFileConversionReport {
public:
    // The file conversion's result when the report stopped it.
    static constexpr int kStopped = 3;
    // How many tuples that are no coordinate are told one by one; the rest are counted.
    static constexpr long long kShownBadTuples = 10;
    // How many lines of numbers not wholly converted the summary names.
    static constexpr std::size_t kShownUnconvertedLines = 5;

    // inputName: the data file as the messages name it ("'x.dat'", "standard input").
    // file and sink must outlive the report.
    CCheckedFileReport(const CParameterFileSource& file, std::string inputName, bool strict, CDiagnosticSink& sink,
                       bool verbose = false);

    bool OnStatement(CProjection& projection, long long line, const CString& argument) override;
    bool OnTuple(const CProjection& projection, long long line, const double* input, const double* output,
                 int n) override;
    bool OnUnconvertedLine(long long line, const CString& token, const CString& reason) override;
    // Picks the tuples CSideCheck::CPointCheck refuses and the first packed DDD.MMSSsss
    // value after each Start.
    std::unique_ptr<CTupleFilter> NewTupleFilter() const override;

    // What stopped the conversion (kindError; empty text when nothing did).
    const CDiagnostic& StopDiagnostic() const { return m_stop; }
    const std::string& StopMessage() const { return m_stop.m_strText; }
    // The tuples converted to values that are no coordinate (written all the same), and
    // the message of the first ("'x.dat', line 3: ..."; empty when there is none).
    long long BadTuples() const { return m_nBadTuples; }
    const std::string& FirstBadTuple() const { return m_strFirstBadTuple; }
    // "'x.dat': 2 lines of numbers were not wholly converted: line 3 ('5': a lone
    // number), line 7 (...)" (", ..." after the first kShownUnconvertedLines); empty
    // when every line of numbers was converted.
    std::string UnconvertedSummary() const;
    const std::string& InputName() const { return m_inputName; }

private:
    std::string Where(long long line) const { return m_inputName + ", line " + std::to_string(line); }

    const CParameterFileSource& m_file;
    std::string m_inputName;
    bool m_bStrict;
    CDiagnosticSink& m_sink;
    bool m_bVerbose;
    CDiagnostic m_stop;
    long long m_nBadTuples = 0;
    std::string m_strFirstBadTuple;
    long long m_nPackedDMS = 0;  // 1 once a DDD.MMSSsss value was told
    std::vector<std::string> m_unconverted;
    std::optional<CSideCheck::CPointCheck> m_check;  // of the sides since the last statement
};
