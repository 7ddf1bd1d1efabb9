// SPDX-License-Identifier: MIT
// Internal to the file conversion: the line grammar of a text data file, the steps
// that write one line's output after the lines before it (CFileLines), and the events
// those steps tell besides (LineEvents). Both conversions run these steps: the serial
// one on the whole file, the parallel one on each chunk.
#pragma once

#include <geoconv/projection/Projection.h>

#include "projection/detail/OutputBuffer.h"
#include "projection/detail/TupleText.h"

#include "textutil/detail/PlainDecimal.h"
#include <geoconv/textutil/NumberScan.h>
#include <geoconv/textutil/NumberText.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace geoconv::file {

// What the line steps met besides the lines they wrote, in the order of the file; each
// returns false to stop the conversion there.
class LineEvents {
public:
    // A PROJECTION statement once the input side took its argument line (argument:
    // without its line end; none when the statement ends the file).
    virtual bool Statement(CProjection& projection, long long line, std::string_view argument) = 0;
    // A converted tuple of n values, as read and as written.
    virtual bool Tuple(const CProjection& projection, long long line, const double* input, const double* output,
                       int n) = 0;
    // A data line of numbers without a converted tuple; token: its first number's token.
    virtual bool Unconverted(long long line, std::string_view token) = 0;

protected:
    ~LineEvents() = default;
};

// The state of the file conversion at a line, as the lines before it left it.
struct FileLinesStart {
    long depth = 0;                // of NEW/ENDNEW blocks
    bool argumentPending = false;  // the line is a statement's argument
    long long firstLine = 1;       // its number
};

}  // namespace geoconv::file

// The steps of a text data file conversion, line by line in the order of the file: the
// serial conversion runs them on the whole file, the parallel one on each chunk. What a
// line is depends on two things the lines before it set: the depth of NEW/ENDNEW blocks
// and whether the line before was a PROJECTION statement, whose argument line this one
// then is. Lines are numbered from firstLine, argument lines included.
class CFileLines {
public:
    using LineEvents = geoconv::file::LineEvents;
    using OutputBuffer = geoconv::file::OutputBuffer;
    enum class Kind { data, copied, statement, argument };

    using Start = geoconv::file::FileLinesStart;

    // events may be null; fixedDecimals pads the converted values to the object's decimals.
    CFileLines(CProjection& projection, OutputBuffer& out, LineEvents* events = nullptr, bool fixedDecimals = false,
               Start start = Start())
        : m_projection(projection), m_out(out), m_events(events), m_fixedDecimals(fixedDecimals), m_depth(start.depth),
          m_argumentPending(start.argumentPending), m_line(start.firstLine - 1)
    {}

    // The object as it is after each statement's argument line from here on, in order,
    // taken instead of the argument lines (the parallel conversion's chunks: the thread
    // that reads took them already).
    void TakeStatesFrom(const std::vector<std::shared_ptr<const CProjection>>* states) noexcept { m_states = states; }

    // What line is, given the lines before it; the state moves on past it. Block start,
    // block end and block content are copied unchanged, a PROJECTION statement inside
    // a block too. A data line seldom starts with a keyword's first letter.
    Kind Classify(std::string_view line) noexcept
    {
        if (m_argumentPending) {
            m_argumentPending = false;
            return Kind::argument;
        }
        const bool keyword = !line.empty() && geoconv::file::IsKeywordLead(line[0]);
        if (keyword && geoconv::file::StartsWithKeyword(line, "NEW")) {
            ++m_depth;
            return Kind::copied;
        }
        if (keyword && geoconv::file::StartsWithKeyword(line, "ENDNEW")) {
            --m_depth;
            return Kind::copied;
        }
        if (m_depth != 0) return Kind::copied;
        if (keyword && geoconv::file::StartsWithKeyword(line, "PROJECTION")) {
            m_argumentPending = true;
            return Kind::statement;
        }
        return Kind::data;
    }

    // Converts the next line; false when an event stopped the conversion.
    bool Line(std::string_view line, bool hasEnd)
    {
        ++m_line;
        m_out.MarkLine();
        m_linesBeforeMark = m_line - 1;
        switch (Classify(line)) {
        case Kind::copied:
            m_out.Put(line);
            if (hasEnd) m_out.Put('\n');
            return true;
        case Kind::statement:
            // The statement keeps its own line even as the file's last line without a
            // line end: the output side's argument string follows on a line of its own.
            m_out.Put(line);
            m_out.Put('\n');
            return true;
        case Kind::argument:
            if (m_states != nullptr && m_nextState < m_states->size())
                m_projection = *(*m_states)[m_nextState++];
            else
                TakeArgument(line, hasEnd);
            return EndStatement(line);
        case Kind::data: return ConvertData(line, hasEnd);
        }
        return true;
    }

    // After the file's last line: a statement that ends the file still gets its output
    // side. false when an event stopped the conversion.
    bool Finish()
    {
        if (!m_argumentPending) return true;
        m_argumentPending = false;
        m_out.MarkLine();
        m_linesBeforeMark = m_line;
        return EndStatement(std::string_view());
    }

    // A statement's argument line (hasEnd: with its line end) taken by the object as its
    // new input side, as Line takes it.
    void TakeArgument(std::string_view line, bool hasEnd)
    {
        m_argument.assign(line);
        if (hasEnd) m_argument.push_back('\n');
        m_projection.TakeStatementArgument(CString(m_argument));
    }

    bool ArgumentPending() const noexcept { return m_argumentPending; }
    long Depth() const noexcept { return m_depth; }
    long long LineNumber() const noexcept { return m_line; }  // of the last line
    // The lines whose output came before the output's last mark: those before the line
    // converted last, all of them once Finish took a statement that ends the file.
    long long LinesBeforeMark() const noexcept { return m_linesBeforeMark; }

private:
    bool EndStatement(std::string_view argument)
    {
        if (m_events != nullptr && !m_events->Statement(m_projection, m_line, argument)) return false;
        m_out.Put(m_projection.m_ParameterOut.GetArgv().str());
        m_out.Put('\n');
        return true;
    }

    // A data line: the token walk. L counts the line end, which is white space.
    bool ConvertData(std::string_view line, bool hasEnd)
    {
        const std::size_t L = line.size() + (hasEnd ? 1 : 0);
        const char* const lineEnd = line.data() + line.size();
        std::size_t pos = 0;
        bool lineConverted = false;     // for the events: any tuple
        std::string_view numericToken;  // for the events: its first number
        std::string_view cutToken;      // for the events: a tuple with text after it
        for (;;) {
            std::size_t first = pos;
            while (first < line.size() && geoconv::file::IsBlankChar(line[first])) ++first;
            if (first >= line.size()) break;

            // "%lf,%lf,%lf,%lf" on the token. Plain decimals joined by commas are read
            // here as the token is walked; any other form (exponents, hexadecimal, inf,
            // long mantissas, letters) goes to the general reader whole.
            double values[geoconv::file::kMaxTupleValues] = {0, 0, 0, 0};
            int count = 0;
            const char* p = line.data() + first;
            for (;;) {
                const char* next = geoconv::plain_decimal::ReadPlainDecimal(p, lineEnd, values[count]);
                if (next == nullptr) {
                    count = -1;
                    break;
                }
                p = next;
                ++count;
                if (p == lineEnd || geoconv::file::IsBlankChar(*p)) break;
                if (*p != ',' || count == geoconv::file::kMaxTupleValues) {
                    count = -1;
                    break;
                }
                ++p;                                                        // the comma
                if (p == lineEnd || geoconv::file::IsBlankChar(*p)) break;  // "1.5," ends after its one number
            }
            std::size_t last = static_cast<std::size_t>(p - line.data());
            // Whether text may follow the tuple in its token: read by the general
            // reader, or a comma at its end.
            const bool mayBeCut = count < 0 || (count >= 2 && line[last - 1] == ',');
            if (count < 0) {
                while (last < line.size() && !geoconv::file::IsBlankChar(line[last])) ++last;
                count =
                    geoconv::ScanCommaDoubles(line.substr(first, last - first), values, geoconv::file::kMaxTupleValues);
            }
            pos = last + 1;

            double read[geoconv::file::kMaxTupleValues];
            if (m_events != nullptr) std::memcpy(read, values, sizeof read);
            const int n = count >= 2 ? m_projection.Exchange(values, count) : 0;
            if (m_events != nullptr) {
                if (n >= 2) {
                    lineConverted = true;
                    // Text after the tuple in its token (another separator, a fifth
                    // number) is dropped from the output, as the classic reader drops it.
                    if (mayBeCut && cutToken.empty()
                        && geoconv::file::CutTupleEnd(line.substr(first, last - first)) != 0)
                        cutToken = line.substr(first, last - first);
                    if (!m_events->Tuple(m_projection, m_line, read, values, n)) return false;
                } else if (count == 1 && numericToken.empty() && geoconv::file::StartsWithDigits(line.substr(first))) {
                    numericToken = line.substr(first, last - first);
                }
            }
            if (n >= 2) {
                // The number texts joined by commas: dfPrintXYZ's plain modes 2 to 4.
                const int digits = m_projection.m_nDecimalDigits;
                char* const start = m_out.Room(geoconv::file::kTupleRoom);
                char* o = start;
                for (int k = 0; k < n; ++k) {
                    if (k > 0) *o++ = ',';
                    char* const end = geoconv::plain_decimal::WriteNumberText(o, values[k], digits);
                    o = end != nullptr ? end : o + geoconv::FormatNumberText(o, kNumberTextCapacity, values[k], digits);
                    if (m_fixedDecimals) o = geoconv::file::PadDecimals(start, o, digits);
                }
                *o++ = pos == L ? '\n' : ' ';
                m_out.Advance(o);
            } else {
                m_out.Put(line.substr(first, last - first));
                m_out.Put(pos == L ? '\n' : ' ');
            }
            if (pos >= L) break;
        }
        if (pos < L) m_out.Put('\n');
        if (m_events != nullptr && !cutToken.empty()) return m_events->Unconverted(m_line, cutToken);
        if (m_events != nullptr && !lineConverted && !numericToken.empty())
            return m_events->Unconverted(m_line, numericToken);
        return true;
    }

    CProjection& m_projection;
    OutputBuffer& m_out;
    LineEvents* m_events;
    bool m_fixedDecimals;
    long m_depth;
    bool m_argumentPending;
    long long m_line;
    long long m_linesBeforeMark = 0;
    std::string m_argument;
    const std::vector<std::shared_ptr<const CProjection>>* m_states = nullptr;
    std::size_t m_nextState = 0;
};
