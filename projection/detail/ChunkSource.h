// SPDX-License-Identifier: MIT
// Internal to the parallel file conversion: its input as the chunks the workers
// convert, each with the state the serial conversion has at the chunk's first line.
#pragma once

#include <geoconv/projection/Projection.h>

#include "projection/detail/Chunk.h"
#include "projection/detail/ChunkReader.h"
#include "projection/detail/FileLines.h"
#include "projection/detail/LineSplitter.h"
#include "projection/detail/OutputBuffer.h"
#include "projection/detail/TupleText.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace geoconv::file {

// The first line of [p, end) that starts with a keyword's first letter (its first
// byte), or end; p starts a line. Data lines are skipped 16 bytes at a time where the
// processor has SSE2: a line end followed by a lead letter is looked for in both cases.
inline const char* NextKeywordLine(const char* p, const char* end) noexcept
{
    if (p == end || IsKeywordLead(*p)) return p;
        // From here on a line starts right after a line end, p[i] == '\n'.
#if defined(__SSE2__)
    const __m128i lineEnd = _mm_set1_epi8('\n');
    const __m128i fold = _mm_set1_epi8(static_cast<char>(~0x20));
    const __m128i n = _mm_set1_epi8('N'), e = _mm_set1_epi8('E'), pp = _mm_set1_epi8('P');
    constexpr std::ptrdiff_t kLanes = 16;
    while (end - p > kLanes) {  // p[0..15] and the bytes after them
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i next = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)), fold);
        const __m128i lead =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, n), _mm_cmpeq_epi8(next, e)), _mm_cmpeq_epi8(next, pp));
        const int found = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, lineEnd), lead));
        if (found != 0) return p + __builtin_ctz(static_cast<unsigned>(found)) + 1;
        p += kLanes;
    }
#endif
    for (; end - p > 1; ++p)
        if (p[0] == '\n' && IsKeywordLead(p[1])) return p + 1;
    return end;
}

// The chunks of a parallel conversion as the thread that reads fills them. The state
// at a line is the block depth and the object as the lines before it left it; to know
// both at each chunk's first line, only the lines that may change them are looked at:
// those that start with a keyword's first letter, and the argument line after a
// statement. They are sorted by the line grammar (CFileLines::Classify), and each
// statement's argument line is taken as it is met by the object reading (as the
// serial conversion takes it), of which a copy is kept for the chunks after it.
class ChunkSource {
public:
    // reading: the object as at the file's first line, changed as the statements come.
    ChunkSource(CProjection& reading, int fd, std::size_t maxLine, std::size_t chunkBytes)
        : m_reader(fd, maxLine), m_unused(m_none), m_sorter(reading, m_unused), m_reading(reading),
          m_state(std::make_shared<CProjection>(reading)), m_chunkBytes(chunkBytes)
    {}

    // The next lines into chunk, with the state at its first line and the object after
    // each of its statements; false once it filled the chunk after the last line (a
    // chunk of no lines, for a statement that ends the file).
    bool Fill(Chunk& chunk)
    {
        chunk.start = CFileLines::Start{m_sorter.Depth(), m_sorter.ArgumentPending(), 1};
        chunk.projection = m_state;
        chunk.statements.clear();
        chunk.last = !m_reader.Next(chunk.input, chunk.inputSize, m_chunkBytes);
        if (chunk.last) {
            chunk.inputSize = 0;
            if (m_sorter.ArgumentPending()) chunk.statements.push_back(m_state);
        } else {
            Sort(chunk);
        }
        chunk.consumed = m_reader.Consumed();
        return !chunk.last;
    }

    const ChunkReader& Reader() const noexcept { return m_reader; }

private:
    // The lines of a chunk that may change the state, sorted; an argument line taken.
    void Sort(Chunk& chunk)
    {
        const char* p = chunk.input.data();
        const char* const end = p + chunk.inputSize;
        while (p < end) {
            if (!m_sorter.ArgumentPending()) {
                p = NextKeywordLine(p, end);
                if (p == end) break;
            }
            std::string_view line;
            bool hasEnd = false;
            p = NextLine(p, end, line, hasEnd);
            if (m_sorter.Classify(line) != CFileLines::Kind::argument) continue;
            m_sorter.TakeArgument(line, hasEnd);
            m_state = std::make_shared<CProjection>(m_reading);
            chunk.statements.push_back(m_state);
        }
    }

    ChunkReader m_reader;
    std::string m_none;
    OutputBuffer m_unused;
    CFileLines m_sorter;  // Classify only: the state at each line
    CProjection& m_reading;
    std::shared_ptr<const CProjection> m_state;  // the object as after the lines read
    std::size_t m_chunkBytes;
};

}  // namespace geoconv::file
