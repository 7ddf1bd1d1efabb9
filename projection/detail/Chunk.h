// SPDX-License-Identifier: MIT
// Internal to the parallel file conversion: a chunk of whole lines of the input, what
// its conversion gave, and the events its lines met, recorded for the report.
#pragma once

#include <geoconv/projection/FileConversionReport.h>
#include <geoconv/projection/Projection.h>

#include "projection/detail/ChunkReader.h"
#include "projection/detail/FileLines.h"
#include "projection/detail/LineSplitter.h"
#include "projection/detail/OutputBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace geoconv::file {

// Bytes of lines per chunk at most, whatever the caller asks for: a chunk's lines are
// then counted in 32 bits (a chunk of more bytes holds one line).
constexpr std::size_t kMaxChunkBytes = std::size_t{1} << 30;

// What a chunk's lines met, kept for the report until the chunk is told, in 24 bytes
// (a chunk holds thousands of tuples): a tuple's values (the n read, then the n
// written) in Chunk::values, a text's place in Chunk::spans. Lines are numbered from
// the chunk's first line (1); the report gets them counted from the file's, and the
// tuples converted so far in the chunk with each event (a tuple's counts itself): a
// report's tuple filter leaves out the tuples it does not pick.
struct ChunkEvent {
    enum class Kind : unsigned char { statement, tuple, unconverted } kind;
    unsigned char n;  // values of a tuple
    std::uint32_t line;
    std::size_t at;  // in Chunk::values, or Chunk::spans
    unsigned long long tuples;
};
static_assert(kMaxChunkBytes < UINT32_MAX, "a chunk's lines are counted in 32 bits");

// Bytes of a chunk's output kept for the next chunk in its place; a longer output's
// room (a long line's) is given back.
constexpr std::size_t kKeptChunkOutput = std::size_t{16} << 20;

// One chunk of the parallel conversion: whole lines as they are in the input (the
// file's last line may have no line end), the state at its first line, and what its
// conversion gave.
struct Chunk {
    InputBytes input;  // its first inputSize bytes
    std::size_t inputSize = 0;
    std::string output;
    CFileLines::Start start;
    bool last = false;                              // after the file's last line
    std::shared_ptr<const CProjection> projection;  // the object as at the first line
    // The object as after each statement argument line of the chunk (and after a
    // statement that ends the file), as the thread that reads took them.
    std::vector<std::shared_ptr<const CProjection>> statements;
    std::vector<ChunkEvent> events;
    std::vector<double> values;                              // of the tuple events
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // of the texts in texts
    std::string texts;                                       // arguments and tokens of the events
    long long lines = 0;                                     // lines converted
    unsigned long long tuples = 0;                           // tuples converted (with a report)
    unsigned long long consumed = 0;                         // input bytes up to its end
    bool converted = false;                                  // and not yet written (ChunkPipeline)

    std::string_view Input() const noexcept { return std::string_view(input.data(), inputSize); }
};

// The events of a chunk, recorded: the tuples a report's filter (if any) picks.
class ChunkEvents final : public LineEvents {
public:
    ChunkEvents(Chunk& chunk, CFileConversionReport::CTupleFilter* filter) : m_chunk(chunk), m_filter(filter) {}

    bool Statement(CProjection& /*projection*/, long long line, std::string_view argument) override
    {
        Add(ChunkEvent::Kind::statement, line, argument);
        m_started = false;  // the sides may have changed
        return true;
    }
    bool Tuple(const CProjection& projection, long long line, const double* input, const double* output, int n) override
    {
        ++m_chunk.tuples;
        if (m_filter != nullptr) {
            if (!m_started) {
                m_filter->Start(projection);
                m_started = true;
            }
            if (!m_filter->Picks(projection, input, output, n)) return true;
        }
        ChunkEvent& e = m_chunk.events.emplace_back();
        e.kind = ChunkEvent::Kind::tuple;
        e.n = static_cast<unsigned char>(n);
        e.line = static_cast<std::uint32_t>(line);
        e.at = m_chunk.values.size();
        e.tuples = m_chunk.tuples;
        m_chunk.values.insert(m_chunk.values.end(), input, input + n);
        m_chunk.values.insert(m_chunk.values.end(), output, output + n);
        return true;
    }
    bool Unconverted(long long line, std::string_view token) override
    {
        Add(ChunkEvent::Kind::unconverted, line, token);
        return true;
    }

private:
    void Add(ChunkEvent::Kind kind, long long line, std::string_view text)
    {
        ChunkEvent& e = m_chunk.events.emplace_back();
        e.kind = kind;
        e.n = 0;
        e.line = static_cast<std::uint32_t>(line);
        e.at = m_chunk.spans.size();
        e.tuples = m_chunk.tuples;
        m_chunk.spans.emplace_back(m_chunk.texts.size(), text.size());
        m_chunk.texts.append(text);
    }

    Chunk& m_chunk;
    CFileConversionReport::CTupleFilter* m_filter;
    bool m_started = false;  // the filter, for the lines since the last statement
};

// Converts a chunk's lines with projection, a copy of the object as it was at the
// chunk's first line; with a report, what they met is recorded in the chunk (of the
// tuples, those that filter picks, when there is one).
inline void ConvertChunk(CProjection& projection, Chunk& chunk, bool report,
                         CFileConversionReport::CTupleFilter* filter, bool fixedDecimals)
{
    if (chunk.output.capacity() > kKeptChunkOutput)
        std::string().swap(chunk.output);
    else
        chunk.output.clear();
    chunk.events.clear();
    chunk.values.clear();
    chunk.spans.clear();
    chunk.texts.clear();
    chunk.tuples = 0;
    OutputBuffer out(chunk.output);
    ChunkEvents events(chunk, filter);
    CFileLines lines(projection, out, report ? &events : nullptr, fixedDecimals, chunk.start);
    lines.TakeStatesFrom(&chunk.statements);
    ForEachLine(chunk.Input(), [&lines](std::string_view line, bool hasEnd, std::size_t /*next*/) {
        lines.Line(line, hasEnd);
        return true;
    });
    if (chunk.last) lines.Finish();
    out.Finish();
    chunk.lines = lines.LineNumber();
}

// The output of a chunk's first lines lines, as ConvertChunk writes it: where the
// output of a conversion stopped in the chunk ends.
inline std::string ChunkOutputBefore(const Chunk& chunk, long long lines, bool fixedDecimals)
{
    const std::string_view input = chunk.Input().substr(0, LinesBytes(chunk.Input(), lines));
    CProjection projection(*chunk.projection);
    std::string text;
    OutputBuffer out(text);
    CFileLines converted(projection, out, nullptr, fixedDecimals, chunk.start);
    converted.TakeStatesFrom(&chunk.statements);
    ForEachLine(input, [&converted](std::string_view line, bool hasEnd, std::size_t /*next*/) {
        converted.Line(line, hasEnd);
        return true;
    });
    out.Finish();
    return text;
}

}  // namespace geoconv::file
