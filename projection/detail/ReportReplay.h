// SPDX-License-Identifier: MIT
// Internal to the file conversion: the one place where its report hears what the lines
// met. The serial conversion tells each event as its line steps meet it (a LineEvents
// of CFileLines), with the object itself; the parallel one replays the events its
// chunks recorded, in the order of the file, with a copy of the object as the serial
// conversion had it at each line. Both count here and call the hooks here, and both end
// a conversion that a hook stopped here.
#pragma once

#include <geoconv/projection/FileConversionReport.h>
#include <geoconv/projection/Projection.h>

#include "projection/detail/Chunk.h"
#include "projection/detail/FileEnds.h"
#include "projection/detail/FileLines.h"
#include "projection/detail/OutputFile.h"
#include "projection/detail/TupleText.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace geoconv::file {

class ReportReplay final : public LineEvents {
public:
    explicit ReportReplay(CFileConversionReport& report) : m_report(report), m_tuplesBefore(report.m_nTuples) {}

    bool Statement(CProjection& projection, long long line, std::string_view argument) override
    {
        ++m_report.m_nStatements;
        return m_report.OnStatement(projection, line, CString(std::string(argument)));
    }
    bool Tuple(const CProjection& projection, long long line, const double* input, const double* output, int n) override
    {
        ++m_report.m_nTuples;
        return m_report.OnTuple(projection, line, input, output, n);
    }
    bool Unconverted(long long line, std::string_view token) override
    {
        ++m_report.m_nUnconvertedLines;
        const std::string text(token);
        return m_report.OnUnconvertedLine(line, CString(text), CString(WhyNoTuple(text)));
    }

    // The events of the next converted chunk (ConvertChunk with a report), in order, its
    // lines and tuples counted on from the chunks replayed before (the tuples a filter
    // left out too); false when a hook stopped the conversion, which StopLine,
    // StopChunk and StopChunkLines then tell.
    bool Replay(const Chunk& chunk)
    {
        const CProjection* current = chunk.projection.get();
        std::size_t statement = 0;
        for (const ChunkEvent& e : chunk.events) {
            const long long line = m_linesReplayed + e.line;
            m_report.m_nTuples = m_tuplesBefore + static_cast<long long>(e.tuples);
            bool go = true;
            switch (e.kind) {
            case ChunkEvent::Kind::statement: {
                current = chunk.statements[statement++].get();
                CProjection projection(*current);
                go = Statement(projection, line, Text(chunk, e));
                if (!go) m_stopState = std::make_unique<CProjection>(projection);
                break;
            }
            case ChunkEvent::Kind::tuple: {
                double read[kMaxTupleValues] = {0, 0, 0, 0};
                double written[kMaxTupleValues] = {0, 0, 0, 0};
                std::copy_n(chunk.values.data() + e.at, e.n, read);
                std::copy_n(chunk.values.data() + e.at + e.n, e.n, written);
                go = m_report.OnTuple(*current, line, read, written, e.n);  // counted above
                if (!go) m_stopState = std::make_unique<CProjection>(*current);
                break;
            }
            case ChunkEvent::Kind::unconverted:
                go = Unconverted(line, Text(chunk, e));
                if (!go) m_stopState = std::make_unique<CProjection>(*current);
                break;
            }
            if (!go) {
                m_stopLine = line;
                m_stopChunk = &chunk;
                // A statement that ends the file stops in the chunk after the last line
                // (line 0 of a chunk of none): every line was before it.
                m_stopChunkLines = e.line > 0 ? e.line - 1 : 0;
                return false;
            }
        }
        m_linesReplayed += chunk.lines;
        m_tuplesBefore += static_cast<long long>(chunk.tuples);
        m_report.m_nTuples = m_tuplesBefore;
        return true;
    }

    long long LinesReplayed() const noexcept { return m_linesReplayed; }  // of the chunks replayed whole
    // After Replay stopped: the line of the stop, its chunk, the lines of that chunk
    // before it, and the object as the hook that stopped saw it.
    long long StopLine() const noexcept { return m_stopLine; }
    const Chunk& StopChunk() const noexcept { return *m_stopChunk; }
    long long StopChunkLines() const noexcept { return m_stopChunkLines; }
    const CProjection& StopState() const noexcept { return *m_stopState; }

    // The end of a conversion that a hook stopped at line: a replaced output left as it
    // was; one that keeps what was written (a FIFO, a device, an appended file) ends
    // after the output of the first linesBefore lines, which the conversion wrote already.
    int Stop(long long line, long long linesBefore, OutputFile& output)
    {
        m_report.m_nLines = line;
        m_report.m_nLinesWritten = output.KeepsWrites() ? linesBefore : 0;
        m_report.m_nBytesWritten = output.KeepsWrites() ? static_cast<long long>(output.BytesWritten()) : 0;
        output.Commit(false);
        return kStopped;
    }

private:
    static std::string_view Text(const Chunk& chunk, const ChunkEvent& e)
    {
        return std::string_view(chunk.texts).substr(chunk.spans[e.at].first, chunk.spans[e.at].second);
    }

    CFileConversionReport& m_report;
    long long m_linesReplayed = 0;
    long long m_tuplesBefore;  // counted before the chunk being replayed
    long long m_stopLine = 0;
    const Chunk* m_stopChunk = nullptr;
    long long m_stopChunkLines = 0;
    std::unique_ptr<CProjection> m_stopState;
};

}  // namespace geoconv::file
