// Text data file conversion and coordinate tuple texts of CProjection.
//
// A data file is read in large blocks and split into lines of any length ("\n" and
// "\r\n" end a line); the output is collected in a block and written in large pieces.
// Memory is bounded by the longest line, whatever the file's size, and nothing is
// allocated per tuple once the line and output areas have grown to their size. An
// input that is a stream (a FIFO, a pipe, a socket) has no size to bound its lines:
// a line of more than kMaxStreamLine bytes there ends the conversion as a read error
// (LineExceeds: one rule for both readers, however the writer of the stream cuts it).
// A device (/dev/zero, /dev/urandom, a terminal) is no data file and is not read.
#include <geoconv/projection/Projection.h>

#include <geoconv/projection/FileConversionReport.h>

#include <geoconv/platform/FileReplacement.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/CoordinateText.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>
#include "platform/detail/FileKind.h"
#include "platform/detail/WorkerSignals.h"
#include "textutil/detail/PlainDecimal.h"

#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kReadBlock = std::size_t{1} << 16;    // bytes per read of the input
constexpr std::size_t kWriteBlock = std::size_t{1} << 16;   // bytes collected per write
constexpr std::size_t kMaxStreamLine = std::size_t{16} << 20; // bytes of a line of a stream
constexpr int kMaxTupleValues = 4;                          // "%lf,%lf,%lf,%lf"
// Room for one converted tuple and its separator: the number texts (the general
// formatter writes a terminator after each) and the commas between them.
constexpr std::size_t kTupleRoom = kMaxTupleValues * (kNumberTextCapacity + 1) + 1;
static_assert(geoconv::plain_decimal::kTextRoom <= kNumberTextCapacity + 1, "the fast text writes past its room");
constexpr std::size_t kOutputSlack = kTupleRoom;            // free room beyond a full block

// Results of the file conversion.
constexpr int kDone = 0;
constexpr int kInputFailed = 1;
constexpr int kOutputFailed = 2;
constexpr int kStopped = 3;                                 // by the report, at a statement

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Whether a line of bytes bytes (its line feed not counted, a carriage return before
// it counted) is longer than maxLine: the bound of both readers of a stream.
constexpr bool LineExceeds(std::size_t bytes, std::size_t maxLine) noexcept
{
    return bytes > maxLine;
}

// The lines of an input stream, each without its line end; a carriage return right
// before the line feed belongs to the line end. The bytes consumed so far (line ends
// included) are counted here, so that no position needs to be asked of the stream.
class LineReader {
public:
    // Lines longer than maxLine bytes are a read error (EMSGSIZE).
    LineReader(std::FILE* file, std::size_t maxLine) : m_file(file), m_block(kReadBlock), m_maxLine(maxLine) {}

    // The next line into line (valid until the next call) and whether it had a line
    // end; false at the end of the input or on a read error.
    bool Next(std::string_view& line, bool& hasEnd)
    {
        bool carrying = false;
        m_carry.clear();
        for (;;) {
            if (m_begin == m_end && !Fill()) break;
            const char* first = m_block.data() + m_begin;
            const std::size_t available = m_end - m_begin;
            const void* found = std::memchr(first, '\n', available);
            if (found == nullptr) {
                if (LineExceeds(m_carry.size() + available, m_maxLine)) return TooLong();
                m_carry.append(first, available);
                carrying = true;
                m_consumed += available;
                m_begin = m_end;
                continue;
            }
            const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - first);
            if (LineExceeds(m_carry.size() + length, m_maxLine)) return TooLong();
            m_consumed += length + 1;
            m_begin += length + 1;
            if (carrying) {
                m_carry.append(first, length);
                line = m_carry;
            } else {
                line = std::string_view(first, length);
            }
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            hasEnd = true;
            return true;
        }
        if (!carrying) return false;
        line = m_carry;
        hasEnd = false;
        return true;
    }

    unsigned long long Consumed() const noexcept { return m_consumed; }
    bool Failed() const noexcept { return m_failed; }
    int Error() const noexcept { return m_error; }   // errno of the read error

private:
    // A line longer than m_maxLine: a read error that ends the input.
    bool TooLong() noexcept
    {
        m_atEnd = m_failed = true;
        m_error = EMSGSIZE;
        return false;
    }

    bool Fill()
    {
        if (m_atEnd) return false;
        const std::size_t n = std::fread(m_block.data(), 1, m_block.size(), m_file);
        if (n < m_block.size()) {
            m_atEnd = true;
            m_failed = std::ferror(m_file) != 0;
            if (m_failed) m_error = errno;
        }
        m_begin = 0;
        m_end = n;
        return n != 0;
    }

    std::FILE* m_file;
    std::vector<char> m_block;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    std::size_t m_maxLine;
    std::string m_carry;                   // a line that spans blocks
    unsigned long long m_consumed = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    int m_error = 0;
};

// The output file of one conversion. Truncating modes ("w...") replace what the path
// held (platform/FileReplacement.h): a plain file gets the whole output or stays as it
// was, a FIFO or device is written directly. Other modes ("a...", and "...x", which
// fails on an existing output) open the path with the caller's mode.
class OutputFile {
public:
    // False when the output cannot be opened; Error() tells why.
    bool Open(const std::string& path, const char* mode)
    {
        if (mode[0] == 'w' && std::strchr(mode, 'x') == nullptr) {
            m_replacing = true;
            if (m_replacement.Open(path.c_str())) return true;
            m_error = m_replacement.GetError();
            return false;
        }
        m_file.reset(std::fopen(path.c_str(), mode));
        if (!m_file) m_error = errno;
        return m_file != nullptr;
    }

    // Writes all size bytes; false on a write error.
    bool Write(const char* data, std::size_t size)
    {
        const bool written = m_replacing ? m_replacement.Write(data, size)
                                         : std::fwrite(data, 1, size, m_file.get()) == size;
        if (!written) Note(m_replacing ? m_replacement.GetError() : errno);
        if (written) m_bytesWritten += size;
        return written;
    }

    // Whether what is written stays written without a commit: an output written
    // directly (a FIFO, a device, an open descriptor) or appended to, not a replaced file.
    bool KeepsWrites() const noexcept
    {
        return !m_replacing || m_replacement.GetKind() == CFileReplacement::Kind::direct;
    }

    // The bytes written so far.
    unsigned long long BytesWritten() const noexcept { return m_bytesWritten; }

    // Puts the output in place when ok, else leaves a replaced output as it was.
    // False when writing, closing or putting in place failed.
    bool Commit(bool ok)
    {
        if (m_replacing) {
            if (!ok) {
                m_replacement.Abandon();
                return false;
            }
            if (m_replacement.Commit()) return true;
            Note(m_replacement.GetError());
            return false;
        }
        if (m_file && std::fflush(m_file.get()) != 0) {
            Note(errno);
            ok = false;
        }
        if (m_file && std::fclose(m_file.release()) != 0) {
            Note(errno);
            ok = false;
        }
        return ok;
    }

    // The errno value of the first failure, 0 when none.
    int Error() const noexcept { return m_error; }

    // After a failed Commit: the bytes of a hard-linked output overwritten in place.
    unsigned long long OverwrittenInPlace() const noexcept
    {
        return m_replacing ? m_replacement.GetTargetBytesWritten() : 0;
    }

    // Whether the output goes to a regular file (a replacement's temporary file
    // included), which a write never makes raise a signal.
    bool IsRegularFile() const noexcept
    {
        const int fd = m_replacing ? m_replacement.GetDescriptor() : m_file ? fileno(m_file.get()) : -1;
        struct stat st {};
        return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    }

    // A large output of a replaced file flushed to the disk as it is written
    // (CFileReplacement::StartBackgroundFlush).
    void StartBackgroundFlush()
    {
        if (m_replacing) m_replacement.StartBackgroundFlush();
    }

private:
    void Note(int error) noexcept
    {
        if (m_error == 0) m_error = error != 0 ? error : EIO;
    }

    bool m_replacing = false;
    CFileReplacement m_replacement;
    FileHandle m_file;
    int m_error = 0;
    unsigned long long m_bytesWritten = 0;
};

// Output collected in memory and written in large pieces (to the output file, or to a
// text in memory); remembers any failed write.
// Texts are copied in whole, or written in place: Room(n) gives n free characters at
// the end, of which Advance keeps those written.
// A buffer that holds lines (holdLines) writes nothing of a line before the next
// MarkLine, so that a conversion stopped in a line can end its output right before it
// (a line's output then stays in memory, however long); WriteMarked writes up to the
// last mark.
class OutputBuffer {
public:
    explicit OutputBuffer(OutputFile& file, bool holdLines = false)
        : m_file(&file), m_text(kWriteBlock + kOutputSlack), m_hold(holdLines)
    {
    }
    // Output collected into memory instead, appended to text.
    explicit OutputBuffer(std::string& text) : m_memory(&text), m_text(kWriteBlock + kOutputSlack) {}

    void Put(std::string_view text)
    {
        if (text.size() > m_text.size() - m_size) {
            Flush();
            if (text.size() > m_text.size() - m_size) {
                if (!m_hold) {                      // a long line goes out directly
                    Write(text.data(), text.size());
                    return;
                }
                Grow(m_size + text.size());
            }
        }
        std::memcpy(m_text.data() + m_size, text.data(), text.size());
        m_size += text.size();
    }
    void Put(char ch)
    {
        if (m_size == m_text.size()) {
            Flush();
            if (m_size == m_text.size()) Grow(m_size + 1);
        }
        m_text[m_size++] = ch;
    }
    // n is at most kOutputSlack.
    char* Room(std::size_t n)
    {
        if (n > m_text.size() - m_size) {
            Flush();
            if (n > m_text.size() - m_size) Grow(m_size + n);
        }
        return m_text.data() + m_size;
    }
    void Advance(char* end)
    {
        m_size = static_cast<std::size_t>(end - m_text.data());
        if (m_size >= kWriteBlock) Flush();
    }
    // A line starts: what came before it may be written.
    void MarkLine() noexcept { m_mark = m_size; }
    // Writes what may be written: up to the last mark when holding lines, else all.
    void Flush()
    {
        const std::size_t ready = m_hold ? m_mark : m_size;
        Write(m_text.data(), ready);
        if (ready == 0) return;
        std::memmove(m_text.data(), m_text.data() + ready, m_size - ready);
        m_size -= ready;
        m_mark -= std::min(m_mark, ready);
    }
    // Writes what came before the last mark; what came after it is dropped.
    void WriteMarked()
    {
        Write(m_text.data(), m_mark);
        m_size = m_mark = 0;
    }
    // Writes what is left; false when any write failed.
    bool Finish()
    {
        m_mark = m_size;
        Flush();
        return !m_failed;
    }

private:
    void Write(const char* text, std::size_t size)
    {
        if (size == 0 || m_failed) return;
        if (m_memory != nullptr) {
            // A long line's text taken with room for what follows it, so that the
            // next small piece does not copy the whole text again.
            if (size > kWriteBlock) m_memory->reserve(m_memory->size() + size + kWriteBlock + kOutputSlack);
            m_memory->append(text, size);
        } else if (!m_file->Write(text, size)) {
            m_failed = true;
        }
    }

    // Room for size characters at least, with slack beyond: a held line that outgrew
    // the block.
    void Grow(std::size_t size) { m_text.resize(std::max(size + kOutputSlack, 2 * m_text.size())); }

    OutputFile* m_file = nullptr;
    std::string* m_memory = nullptr;
    std::vector<char> m_text;
    std::size_t m_size = 0;
    std::size_t m_mark = 0;                        // where the current line starts
    bool m_hold = false;
    bool m_failed = false;
};

// An upper-case keyword at the very start of line, in any letter case (ASCII folding,
// as the upper-case copy of the line compares it).
bool StartsWithKeyword(std::string_view line, std::string_view keyword) noexcept
{
    if (line.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != keyword[i]) return false;
    }
    return true;
}

// C's isspace in the "C" locale, with the common case (a printable character) first.
inline bool IsBlankChar(char c) noexcept
{
    return static_cast<unsigned char>(c) <= ' ' && geoconv::IsSpace(c);
}

// True when text holds nothing but white space (C's formatted input then reports EOF).
bool IsBlank(std::string_view text) noexcept
{
    for (const char c : text)
        if (!geoconv::IsSpace(c)) return false;
    return true;
}

// The end of a conversion that its report stopped at line: a replaced output left as
// it was; one that keeps what was written (a FIFO, a device, an appended file) ends
// after the output of the first linesBefore lines, which the conversion wrote already.
int Stop(CFileConversionReport& report, long long line, long long linesBefore, OutputFile& output)
{
    report.m_nLines = line;
    report.m_nLinesWritten = output.KeepsWrites() ? linesBefore : 0;
    report.m_nBytesWritten = output.KeepsWrites() ? static_cast<long long>(output.BytesWritten()) : 0;
    output.Commit(false);
    return kStopped;
}

// Trailing zeros put back after a number text that ends at end (and began after the
// last comma at or after start): exactly digits decimals, unless the text is in
// exponent form, not finite, or would outgrow its room.
char* PadDecimals(char* start, char* end, int digits) noexcept
{
    char* first = end;
    while (first > start && first[-1] != ',') --first;
    const char* point = nullptr;
    for (const char* c = first; c < end; ++c) {
        if (*c == 'e' || *c == 'E' || *c == 'n' || *c == 'i') return end;
        if (*c == '.') point = c;
    }
    const long have = point != nullptr ? static_cast<long>(end - point - 1) : 0;
    if (digits <= have || end - first + digits - have + 1 >= static_cast<long>(kNumberTextCapacity)) return end;
    if (point == nullptr) *end++ = '.';
    for (long i = have; i < digits; ++i) *end++ = '0';
    return end;
}

// Whether text starts with a decimal number's digits (a sign and a point may come
// first): "inf" and "nan" in a word are no numbers to report.
bool StartsWithDigits(std::string_view text) noexcept
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// Where the tuple at the start of token ends, when text follows it in the token (the
// conversion drops that text, as "%lf,%lf,%lf,%lf" reads a token); 0 when the token is
// no tuple or wholly one.
std::size_t CutTupleEnd(std::string_view token) noexcept
{
    double values[kMaxTupleValues];
    std::size_t end = 0;
    const int count = geoconv::ScanCommaDoubles(token, values, kMaxTupleValues, end);
    return count >= 2 && end < token.size() ? end : 0;
}

// A piece of a token for a reason: at most kShownPiece characters.
constexpr std::size_t kShownPiece = 24;
std::string Piece(std::string_view text)
{
    return text.size() <= kShownPiece ? std::string(text) : std::string(text.substr(0, kShownPiece)) + "...";
}

// Why a token that starts with a number is no tuple, or why a tuple was cut from it,
// for the report: what follows its first number, or its tuple.
std::string WhyNoTuple(std::string_view token)
{
    if (const std::size_t end = CutTupleEnd(token); end != 0) {
        const std::string tuple = Piece(token.substr(0, end));
        const std::string_view rest = token.substr(end);
        std::size_t next = 1;
        double value = 0;
        const bool fifth = rest[0] == ',' && geoconv::ScanDouble(rest, next, value);
        return "'" + Piece(rest) + "' after the tuple " + tuple + " was dropped: "
               + (fifth ? "a tuple has at most four numbers" : "only the tuple was converted");
    }
    std::size_t pos = 0;
    double value = 0;
    geoconv::ScanDouble(token, pos, value);
    const std::string number(token.substr(0, pos));
    if (pos >= token.size()) return "a lone number: a tuple is two to four numbers joined by commas";
    const char c = token[pos];
    if (c == ',') return "a comma after the number " + number + " but no second number";
    std::size_t next = pos + 1;
    double second = 0;
    const bool joins = geoconv::ScanDouble(token, next, second);
    return "'" + geoconv::MessageText(std::string_view(&c, 1)) + "' after the number " + number
           + (joins ? ": only a comma joins the numbers of a tuple" : ": the token is no tuple");
}

}  // namespace

namespace {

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

// The events told to a report as they come: the serial conversion's.
class ReportEvents final : public LineEvents {
public:
    explicit ReportEvents(CFileConversionReport& report) : m_report(report) {}

    bool Statement(CProjection& projection, long long line, std::string_view argument) override
    {
        ++m_report.m_nStatements;
        return m_report.OnStatement(projection, line, CString(std::string(argument)));
    }
    bool Tuple(const CProjection& projection, long long line, const double* input, const double* output,
               int n) override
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

private:
    CFileConversionReport& m_report;
};

}  // namespace

// The state of the file conversion at a line, as the lines before it left it.
struct FileLinesStart {
    long depth = 0;                                // of NEW/ENDNEW blocks
    bool argumentPending = false;                  // the line is a statement's argument
    long long firstLine = 1;                       // its number
};

// The steps of a text data file conversion, line by line in the order of the file: the
// serial conversion runs them on the whole file, the parallel one on each chunk. What a
// line is depends on two things the lines before it set: the depth of NEW/ENDNEW blocks
// and whether the line before was a PROJECTION statement, whose argument line this one
// then is. Lines are numbered from firstLine, argument lines included.
class CFileLines {
public:
    enum class Kind { data, copied, statement, argument };

    using Start = FileLinesStart;

    // events may be null; fixedDecimals pads the converted values to the object's decimals.
    CFileLines(CProjection& projection, OutputBuffer& out, LineEvents* events = nullptr, bool fixedDecimals = false,
               Start start = Start())
        : m_projection(projection), m_out(out), m_events(events), m_fixedDecimals(fixedDecimals),
          m_depth(start.depth), m_argumentPending(start.argumentPending), m_line(start.firstLine - 1)
    {
    }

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
        const char lead = line.empty() ? '\0' : static_cast<char>(line[0] & ~0x20);   // ASCII upper case
        const bool keyword = lead == 'N' || lead == 'E' || lead == 'P';
        if (keyword && StartsWithKeyword(line, "NEW")) {
            ++m_depth;
            return Kind::copied;
        }
        if (keyword && StartsWithKeyword(line, "ENDNEW")) {
            --m_depth;
            return Kind::copied;
        }
        if (m_depth != 0) return Kind::copied;
        if (keyword && StartsWithKeyword(line, "PROJECTION")) {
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
            if (m_states != nullptr && m_nextState < m_states->size()) {
                m_projection = *(*m_states)[m_nextState++];
            } else {
                m_argument.assign(line);
                if (hasEnd) m_argument.push_back('\n');
                m_projection.TakeStatementArgument(CString(m_argument));
            }
            return EndStatement(line);
        case Kind::data:
            return ConvertData(line, hasEnd);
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

    bool ArgumentPending() const noexcept { return m_argumentPending; }
    long Depth() const noexcept { return m_depth; }
    long long LineNumber() const noexcept { return m_line; }   // of the last line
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
        bool lineConverted = false;                // for the events: any tuple
        std::string_view numericToken;             // for the events: its first number
        std::string_view cutToken;                 // for the events: a tuple with text after it
        for (;;) {
            std::size_t first = pos;
            while (first < line.size() && IsBlankChar(line[first])) ++first;
            if (first >= line.size()) break;

            // "%lf,%lf,%lf,%lf" on the token. Plain decimals joined by commas are read
            // here as the token is walked; any other form (exponents, hexadecimal, inf,
            // long mantissas, letters) goes to the general reader whole.
            double values[kMaxTupleValues] = {0, 0, 0, 0};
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
                if (p == lineEnd || IsBlankChar(*p)) break;
                if (*p != ',' || count == kMaxTupleValues) {
                    count = -1;
                    break;
                }
                ++p;                                   // the comma
                if (p == lineEnd || IsBlankChar(*p)) break;    // "1.5," ends after its one number
            }
            std::size_t last = static_cast<std::size_t>(p - line.data());
            // Whether text may follow the tuple in its token: read by the general
            // reader, or a comma at its end.
            const bool mayBeCut = count < 0 || (count >= 2 && line[last - 1] == ',');
            if (count < 0) {
                while (last < line.size() && !IsBlankChar(line[last])) ++last;
                count = geoconv::ScanCommaDoubles(line.substr(first, last - first), values, kMaxTupleValues);
            }
            pos = last + 1;

            double read[kMaxTupleValues];
            if (m_events != nullptr) std::memcpy(read, values, sizeof read);
            const int n = count >= 2 ? m_projection.Exchange(values, count) : 0;
            if (m_events != nullptr) {
                if (n >= 2) {
                    lineConverted = true;
                    // Text after the tuple in its token (another separator, a fifth
                    // number) is dropped from the output, as the classic reader drops it.
                    if (mayBeCut && cutToken.empty() && CutTupleEnd(line.substr(first, last - first)) != 0)
                        cutToken = line.substr(first, last - first);
                    if (!m_events->Tuple(m_projection, m_line, read, values, n)) return false;
                } else if (count == 1 && numericToken.empty() && StartsWithDigits(line.substr(first))) {
                    numericToken = line.substr(first, last - first);
                }
            }
            if (n >= 2) {
                // The number texts joined by commas: dfPrintXYZ's plain modes 2 to 4.
                const int digits = m_projection.m_nDecimalDigits;
                char* const start = m_out.Room(kTupleRoom);
                char* o = start;
                for (int k = 0; k < n; ++k) {
                    if (k > 0) *o++ = ',';
                    char* const end = geoconv::plain_decimal::WriteNumberText(o, values[k], digits);
                    o = end != nullptr ? end
                                       : o + geoconv::FormatNumberText(o, kNumberTextCapacity, values[k], digits);
                    if (m_fixedDecimals) o = PadDecimals(start, o, digits);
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

namespace {

// The two ends of one file conversion, opened as both entry points open them; Open
// returns kDone or the result to return (errno set).
struct FileEnds {
    FileHandle in;
    OutputFile out;
    geoconv::detail::FileKind kind = geoconv::detail::FileKind::regular;
    double size = 0;                               // the input's bytes, 0 when unknown

    int Open(const CString& input, const CString& output, const char* mode)
    {
        kind = geoconv::detail::KindOfPath(input.GetString());
        if (kind == geoconv::detail::FileKind::device) {
            errno = EINVAL;
            return kInputFailed;
        }
        in.reset(std::fopen(input.GetString(), "rb"));
        if (!in) return kInputFailed;              // errno tells why

        // Opening the output may truncate it: an output that names the input file (by
        // another spelling or through a link) would lose the input before it is read.
        std::error_code ec;
        if (mode == nullptr || output.IsEmpty() || fs::equivalent(input.str(), output.str(), ec))
            return kOutputFailed;
        if (!out.Open(output.str(), mode)) {
            errno = out.Error();
            return kOutputFailed;
        }

        // The input's size in bytes, for the progress fractions.
        const std::uintmax_t bytes = fs::file_size(input.str(), ec);
        size = ec ? 0.0 : static_cast<double>(bytes);
        return kDone;
    }

    std::size_t MaxLine() const noexcept
    {
        return kind == geoconv::detail::FileKind::stream ? kMaxStreamLine : SIZE_MAX;
    }

    // The output put in place when everything was read and written (the closing blank
    // lines included); readError: the errno of a read error. report (may be null) learns
    // what a failed commit left of a hard-linked output.
    int Close(bool written, bool read, int readError, CFileConversionReport* report)
    {
        const bool committed = out.Commit(written && read);
        if (report != nullptr) report->m_nOutputBytesOverwritten = committed ? 0 : out.OverwrittenInPlace();
        if (!committed) {
            errno = read ? out.Error() : readError;
            return read ? kOutputFailed : kInputFailed;
        }
        return kDone;
    }
};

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
    double m_size;                                 // 0 when unknown
    double m_told = 0;
};

// Threads of a parallel conversion at most, whatever the caller asks for.
constexpr unsigned kMaxJobs = 256;
// Bytes of lines per chunk of the parallel conversion, unless the caller says.
constexpr std::size_t kChunkBytes = std::size_t{256} << 10;
// Chunks in flight per thread: read ahead, being converted, converted and waiting to
// be written in order.
constexpr std::size_t kChunksPerThread = 2;

// Bytes of lines per chunk at most, whatever the caller asks for: a chunk's lines are
// then counted in 32 bits (a chunk of more bytes holds one line).
constexpr std::size_t kMaxChunkBytes = std::size_t{1} << 30;

// What a chunk's lines met, kept for the report until the chunk is told, in 16 bytes
// (a chunk holds thousands of tuples): a tuple's values (the n read, then the n
// written) in Chunk::values, a text's place in Chunk::spans. Lines are numbered from
// the chunk's first line (1); the report gets them counted from the file's.
struct ChunkEvent {
    enum class Kind : unsigned char { statement, tuple, unconverted } kind;
    unsigned char n;                               // values of a tuple
    std::uint32_t line;
    std::size_t at;                                // in Chunk::values, or Chunk::spans
};
static_assert(kMaxChunkBytes < UINT32_MAX, "a chunk's lines are counted in 32 bits");

// Bytes read from the input, grown without being filled first: the room a long line
// grows into is touched only as far as the line is read into it.
class InputBytes {
public:
    char* data() noexcept { return m_bytes.get(); }
    const char* data() const noexcept { return m_bytes.get(); }
    std::size_t size() const noexcept { return m_size; }

    // Room for size bytes, of which the first keep are kept.
    void Resize(std::size_t size, std::size_t keep)
    {
        std::unique_ptr<char[]> bytes(new char[size]);
        if (keep != 0) std::memcpy(bytes.get(), m_bytes.get(), keep);
        m_bytes = std::move(bytes);
        m_size = size;
    }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
};

// Bytes of a chunk's output kept for the next chunk in its place; a longer output's
// room (a long line's) is given back.
constexpr std::size_t kKeptChunkOutput = std::size_t{16} << 20;

// One chunk of the parallel conversion: whole lines as they are in the input (the
// file's last line may have no line end), the state at its first line, and what its
// conversion gave.
struct Chunk {
    InputBytes input;                              // its first inputSize bytes
    std::size_t inputSize = 0;
    std::string output;
    CFileLines::Start start;
    bool last = false;                             // after the file's last line
    std::shared_ptr<const CProjection> projection; // the object as at the first line
    // The object as after each statement argument line of the chunk (and after a
    // statement that ends the file), as the thread that reads took them.
    std::vector<std::shared_ptr<const CProjection>> statements;
    std::vector<ChunkEvent> events;
    std::vector<double> values;                    // of the tuple events
    std::vector<std::pair<std::size_t, std::size_t>> spans;   // of the texts in texts
    std::string texts;                             // arguments and tokens of the events
    long long lines = 0;                           // lines converted
    unsigned long long consumed = 0;               // input bytes up to its end
    bool converted = false;                        // and not yet written (ChunkPipeline)

    std::string_view Input() const noexcept { return std::string_view(input.data(), inputSize); }
};

// The events of a chunk, recorded.
class ChunkEvents final : public LineEvents {
public:
    explicit ChunkEvents(Chunk& chunk) : m_chunk(chunk) {}

    bool Statement(CProjection& /*projection*/, long long line, std::string_view argument) override
    {
        Add(ChunkEvent::Kind::statement, line, argument);
        return true;
    }
    bool Tuple(const CProjection& /*projection*/, long long line, const double* input, const double* output,
               int n) override
    {
        ChunkEvent& e = m_chunk.events.emplace_back();
        e.kind = ChunkEvent::Kind::tuple;
        e.n = static_cast<unsigned char>(n);
        e.line = static_cast<std::uint32_t>(line);
        e.at = m_chunk.values.size();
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
        m_chunk.spans.emplace_back(m_chunk.texts.size(), text.size());
        m_chunk.texts.append(text);
    }

    Chunk& m_chunk;
};

// The lines of text as LineReader::Next gives them, to f(line, hasEnd).
template <class F>
void ForEachLine(std::string_view text, F&& f)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (found == nullptr) {
            f(std::string_view(p, static_cast<std::size_t>(end - p)), false);
            return;
        }
        const char* const lineEnd = static_cast<const char*>(found);
        std::string_view line(p, static_cast<std::size_t>(lineEnd - p));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line, true);
        p = lineEnd + 1;
    }
}

// Converts a chunk's lines with projection, a copy of the object as it was at the
// chunk's first line; with a report, what they met is recorded in the chunk.
void ConvertChunk(CProjection& projection, Chunk& chunk, bool report, bool fixedDecimals)
{
    if (chunk.output.capacity() > kKeptChunkOutput)
        std::string().swap(chunk.output);
    else
        chunk.output.clear();
    chunk.events.clear();
    chunk.values.clear();
    chunk.spans.clear();
    chunk.texts.clear();
    OutputBuffer out(chunk.output);
    ChunkEvents events(chunk);
    CFileLines lines(projection, out, report ? &events : nullptr, fixedDecimals, chunk.start);
    lines.TakeStatesFrom(&chunk.statements);
    ForEachLine(chunk.Input(), [&lines](std::string_view line, bool hasEnd) { lines.Line(line, hasEnd); });
    if (chunk.last) lines.Finish();
    out.Finish();
    chunk.lines = lines.LineNumber();
}

// The output of a chunk's first lines lines, as ConvertChunk writes it: where the
// output of a conversion stopped in the chunk ends.
std::string ChunkOutputBefore(const Chunk& chunk, long long lines, bool fixedDecimals)
{
    const std::string_view input = chunk.Input();
    std::size_t end = 0;
    for (long long n = 0; n < lines && end < input.size(); ++n) {
        const std::size_t found = input.find('\n', end);
        end = found == std::string_view::npos ? input.size() : found + 1;
    }
    CProjection projection(*chunk.projection);
    std::string text;
    OutputBuffer out(text);
    CFileLines converted(projection, out, nullptr, fixedDecimals, chunk.start);
    converted.TakeStatesFrom(&chunk.statements);
    ForEachLine(input.substr(0, end), [&converted](std::string_view line, bool hasEnd) { converted.Line(line, hasEnd); });
    out.Finish();
    return text;
}

// Whether c may start a keyword line (NEW, ENDNEW, PROJECTION): the first letters that
// CFileLines::Classify looks at, in either case.
inline bool IsKeywordLead(char c) noexcept
{
    const char lead = static_cast<char>(c & ~0x20);
    return lead == 'N' || lead == 'E' || lead == 'P';
}

// The first line of [p, end) that starts with a keyword's first letter (its first
// byte), or end; p starts a line. Data lines are skipped 16 bytes at a time where the
// processor has SSE2: a line end followed by a lead letter is looked for in both cases.
const char* NextKeywordLine(const char* p, const char* end) noexcept
{
    if (p == end || IsKeywordLead(*p)) return p;
    // From here on a line starts right after a line end, p[i] == '\n'.
#if defined(__SSE2__)
    const __m128i lineEnd = _mm_set1_epi8('\n');
    const __m128i fold = _mm_set1_epi8(static_cast<char>(~0x20));
    const __m128i n = _mm_set1_epi8('N'), e = _mm_set1_epi8('E'), pp = _mm_set1_epi8('P');
    constexpr std::ptrdiff_t kLanes = 16;
    while (end - p > kLanes) {                     // p[0..15] and the bytes after them
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i next = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)), fold);
        const __m128i lead = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, n), _mm_cmpeq_epi8(next, e)),
                                          _mm_cmpeq_epi8(next, pp));
        const int found = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, lineEnd), lead));
        if (found != 0) return p + __builtin_ctz(static_cast<unsigned>(found)) + 1;
        p += kLanes;
    }
#endif
    for (; end - p > 1; ++p)
        if (p[0] == '\n' && IsKeywordLead(p[1])) return p + 1;
    return end;
}

// The input of a parallel conversion read straight into the chunks' buffers and cut at
// line ends: a chunk gets the whole lines within its first chunkBytes bytes, or the one
// line it starts with when that is longer; what follows is carried to the next chunk.
// As LineReader, a line of a stream longer than maxLine bytes is a read error (EMSGSIZE),
// by the same rule (LineExceeds), however the reads cut the stream: a chunk of a stream
// is at most maxLine bytes, and a longer line is measured whole. A read error ends the
// input after what was read.
class ChunkReader {
public:
    ChunkReader(int fd, std::size_t maxLine) : m_fd(fd), m_maxLine(maxLine) {}

    // The next chunk's lines into buffer, its first size bytes; false when there are no
    // more (the input all read, or a read error).
    bool Next(InputBytes& buffer, std::size_t& size, std::size_t chunkBytes)
    {
        chunkBytes = std::min(chunkBytes, m_maxLine);
        const std::size_t need = std::max(chunkBytes, m_carry.size());
        if (buffer.size() < need || buffer.size() / 4 > need) buffer.Resize(need, 0);   // a long line's room given back
        std::copy(m_carry.begin(), m_carry.end(), buffer.data());
        size = m_carry.size();
        m_carry.clear();
        while (size < chunkBytes && Read(buffer, size, chunkBytes)) {
        }
        if (size == 0) return false;

        const std::size_t window = std::min(size, chunkBytes);
        const void* last = memrchr(buffer.data(), '\n', window);
        std::size_t end = size;                    // the file's last line: no line end
        if (last != nullptr) {
            end = static_cast<std::size_t>(static_cast<const char*>(last) - buffer.data()) + 1;
        } else {
            // A line longer than the window, to its line end.
            for (std::size_t searched = window;;) {
                const void* found = std::memchr(buffer.data() + searched, '\n', size - searched);
                if (found != nullptr) {
                    end = static_cast<std::size_t>(static_cast<const char*>(found) - buffer.data()) + 1;
                    break;
                }
                searched = size;
                if (LineExceeds(size, m_maxLine)) return TooLong(size);
                if (!Read(buffer, size, size + std::max(size, chunkBytes))) {
                    end = size;
                    break;
                }
            }
            if (LineExceeds(buffer.data()[end - 1] == '\n' ? end - 1 : end, m_maxLine)) return TooLong(size);
        }
        m_carry.assign(buffer.data() + end, buffer.data() + size);
        size = end;
        m_consumed += end;
        return true;
    }

    unsigned long long Consumed() const noexcept { return m_consumed; }
    bool Failed() const noexcept { return m_failed; }
    int Error() const noexcept { return m_error; }   // errno of the read error

private:
    // A line longer than m_maxLine: a read error that ends the input.
    bool TooLong(std::size_t& size) noexcept
    {
        m_atEnd = m_failed = true;
        m_error = EMSGSIZE;
        size = 0;
        return false;
    }

    // Reads into buffer from size on, up to limit bytes in all; false at the end of the
    // input or on a read error.
    bool Read(InputBytes& buffer, std::size_t& size, std::size_t limit)
    {
        if (m_atEnd) return false;
        if (buffer.size() < limit) buffer.Resize(limit, size);
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer.data() + size, limit - size);
            if (n > 0) {
                size += static_cast<std::size_t>(n);
                return true;
            }
            if (n < 0 && errno == EINTR) continue;
            m_atEnd = true;
            if (n < 0) {
                m_failed = true;
                m_error = errno;
            }
            return false;
        }
    }

    int m_fd;
    std::size_t m_maxLine;
    std::vector<char> m_carry;                     // read beyond the last chunk
    unsigned long long m_consumed = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    int m_error = 0;
};

// The chunks of a parallel conversion through a window of a fixed count of chunks: the
// thread that reads fills and submits them in order, worker threads convert them, a
// writer thread writes them in order (the calling thread when the output is no regular
// file, or no thread could be started). With a report each chunk is told on the calling
// thread before it is written, and the input is read on a thread of its own when one
// can be started (separateReader; the calling thread reads otherwise); the progress
// fractions are told on the calling thread too. A worker or the writer that fails
// (std::bad_alloc for a long line's output) stops the pipeline: what waits for it on
// the calling thread or the reader throws that failure, and no chunk is written after it.
class ChunkPipeline {
public:
    // What the calling thread does with the chunks, in order: tell a chunk's events
    // (false stops the conversion), and the progress once the input up to a byte is
    // written.
    struct Steps {
        std::function<bool(const Chunk&)> tell;    // with a report only
        std::function<void(unsigned long long)> progress;
    };

    ChunkPipeline(std::size_t window, unsigned threads, bool fixedDecimals, OutputFile& out, bool writer, Steps steps)
        : m_chunks(window), m_report(static_cast<bool>(steps.tell)), m_fixedDecimals(fixedDecimals), m_out(out),
          m_steps(std::move(steps))
    {
        m_workers.reserve(threads);
        for (unsigned t = 0; t < threads; ++t) {
            try {
                m_workers.emplace_back([this] { Work(); });
            } catch (const std::exception&) {
                break;                             // the threads started do the work
            }
        }
        if (writer) {
            try {
                m_writer = std::thread([this] { WriteInOrder(); });
            } catch (const std::exception&) {
                // this thread writes
            }
        }
    }

    ~ChunkPipeline()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_work.notify_all();
        m_writable.notify_all();
        m_freed.notify_all();
        for (std::thread& t : m_workers) t.join();
        if (m_writer.joinable()) m_writer.join();
    }

    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    // The chunk to fill next, once a written chunk makes room for it; null when the
    // report stopped the conversion.
    Chunk* Free()
    {
        if (!m_separateReader) Await([this] { return m_filled - m_written < m_chunks.size(); });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_freed.wait(lock, [this] { return m_stopped || m_failure || m_filled - m_written < m_chunks.size(); });
        if (m_failure) std::rethrow_exception(m_failure);
        return m_stopped ? nullptr : &Slot(m_filled);
    }

    // The chunk that Free gave, filled: to be converted.
    void Submit()
    {
        if (m_workers.empty()) {                   // no thread could be started
            Chunk& chunk = m_chunks[m_filled % m_chunks.size()];
            Own(m_own, m_ownSource, chunk);
            ConvertChunk(*m_own, chunk, m_report, m_fixedDecimals);
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_filled;
            Converted(chunk);
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_filled;
        }
        m_work.notify_one();
    }

    // Writes every chunk submitted, in order; false when the report stopped. With a
    // separate reader, on the calling thread: once that thread called ReaderDone.
    bool Drain()
    {
        if (m_separateReader)
            Await([this] { return m_readerDone && m_written == m_filled; });
        else
            Await([this] { return m_written == m_filled; });
        return !m_stopped;
    }

    // Whether the chunks are filled on a thread of their own (separateReader): set
    // before that thread starts, and back when it cannot be started.
    void SetSeparateReader(bool separate)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_separateReader = separate;
    }

    // The separate reader submitted its last chunk, or gave up.
    void ReaderDone()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_readerDone = true;
        m_ready.notify_one();
    }

    // No more chunks to fill: Free gives null from now on.
    void StopReading()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_freed.notify_all();
    }

    // Whether a write failed (after Drain).
    bool WriteFailed()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_writeFailed;
    }

    // After the report stopped the conversion: writes the chunks told before the stop,
    // which the output is to hold.
    void WriteReleased()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_written < m_released) {
            if (m_failure) std::rethrow_exception(m_failure);
            if (m_writer.joinable()) {
                m_ready.wait(lock);
                continue;
            }
            lock.unlock();
            WriteChunk(Slot(m_written));
            lock.lock();
            Written(Slot(m_written));
        }
    }

private:
    Chunk& Slot(std::size_t index) noexcept { return m_chunks[index % m_chunks.size()]; }

    // Waits on the calling thread until done() (or a stop), telling the chunks converted
    // meanwhile, the progress, and writing when no writer thread runs.
    template <class Done>
    void Await(Done done)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (m_failure) std::rethrow_exception(m_failure);
            if (m_progressed != m_writtenConsumed && !m_stopped) {
                const unsigned long long consumed = m_writtenConsumed;
                lock.unlock();
                m_steps.progress(consumed);
                lock.lock();
                m_progressed = consumed;
                continue;
            }
            if (m_stopped || done()) return;
            if (m_report && m_released < m_filled && Slot(m_released).converted) {
                Chunk& chunk = Slot(m_released);
                lock.unlock();
                const bool go = m_steps.tell(chunk);
                lock.lock();
                if (!go) {
                    m_stopped = true;
                    m_freed.notify_all();
                    return;
                }
                ++m_released;
                m_writable.notify_one();
                continue;
            }
            if (!m_writer.joinable() && m_written < m_released) {
                lock.unlock();
                WriteChunk(Slot(m_written));
                lock.lock();
                Written(Slot(m_written));
                continue;
            }
            m_ready.wait(lock);
        }
    }

    // A chunk converted (the lock held): without a report the chunks converted in order
    // may be written; with one, the calling thread tells them first.
    void Converted(Chunk& chunk)
    {
        chunk.converted = true;
        if (m_report) {
            m_ready.notify_one();
            return;
        }
        const std::size_t released = m_released;
        while (m_released < m_filled && Slot(m_released).converted) ++m_released;
        if (m_released == released) return;
        if (m_writer.joinable())
            m_writable.notify_one();
        else
            m_ready.notify_one();
    }

    void WriteChunk(const Chunk& chunk)
    {
        if (!m_writeFailed && !chunk.output.empty() && !m_out.Write(chunk.output.data(), chunk.output.size()))
            m_writeFailed = true;                  // no more writes, as OutputBuffer does
    }

    // A chunk written (the lock held): its place is free.
    void Written(Chunk& chunk)
    {
        chunk.converted = false;
        m_writtenConsumed = chunk.consumed;
        ++m_written;
        if (m_separateReader) m_freed.notify_one();
    }

    // A failure of a worker or the writer (the lock held): the pipeline stops, the
    // failure to be thrown where the calling thread or the reader waits.
    void Fail(std::exception_ptr failure)
    {
        if (!m_failure) m_failure = std::move(failure);
        m_work.notify_all();
        m_writable.notify_all();
        m_ready.notify_all();
        m_freed.notify_all();
    }

    void WriteInOrder()
    {
        geoconv::detail::BlockEndingSignalsInWorker();
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_writable.wait(lock, [this] { return m_stopping || m_failure || m_written < m_released; });
            if (m_stopping || m_failure) return;
            Chunk& chunk = Slot(m_written);
            const bool failed = m_writeFailed;
            lock.unlock();
            bool ok = true;
            std::exception_ptr failure;
            try {
                ok = failed || chunk.output.empty() || m_out.Write(chunk.output.data(), chunk.output.size());
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure) {
                Fail(failure);
                return;
            }
            if (!ok) m_writeFailed = true;
            Written(chunk);
            m_ready.notify_one();
        }
    }

    // A copy of the object as at the chunk's first line, of its own for this thread.
    // source keeps the original alive, so that its address names it.
    static void Own(std::unique_ptr<CProjection>& own, std::shared_ptr<const CProjection>& source,
                    const Chunk& chunk)
    {
        if (own && source == chunk.projection) return;
        own = std::make_unique<CProjection>(*chunk.projection);
        source = chunk.projection;
    }

    void Work()
    {
        geoconv::detail::BlockEndingSignalsInWorker();
        std::unique_ptr<CProjection> own;
        std::shared_ptr<const CProjection> source;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return m_stopping || m_failure || m_taken < m_filled; });
            if (m_stopping || m_failure) return;   // what is left is not wanted
            Chunk& chunk = Slot(m_taken++);
            lock.unlock();
            std::exception_ptr failure;
            try {
                Own(own, source, chunk);
                ConvertChunk(*own, chunk, m_report, m_fixedDecimals);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure) {
                Fail(failure);
                return;
            }
            Converted(chunk);
        }
    }

    std::vector<Chunk> m_chunks;
    bool m_report;                                 // record the events, tell them
    bool m_fixedDecimals;
    OutputFile& m_out;
    Steps m_steps;
    std::vector<std::thread> m_workers;
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_work;                // a chunk to convert, or stopping
    std::condition_variable m_writable;            // a chunk to write, or stopping
    std::condition_variable m_ready;               // for the calling thread: converted, written
    std::condition_variable m_freed;               // for a separate reader: written, or stopped
    std::size_t m_filled = 0;                      // chunks submitted
    std::size_t m_taken = 0;                       // chunks taken by a worker
    std::size_t m_released = 0;                    // chunks that may be written (told)
    std::size_t m_written = 0;                     // chunks written
    unsigned long long m_writtenConsumed = 0;      // input bytes of the chunks written
    unsigned long long m_progressed = 0;           // as told to the progress
    bool m_writeFailed = false;
    bool m_stopping = false;
    bool m_stopped = false;                        // by the report
    std::exception_ptr m_failure;                  // of a worker or the writer
    bool m_separateReader = false;
    bool m_readerDone = false;
    std::unique_ptr<CProjection> m_own;            // the copy when no worker runs
    std::shared_ptr<const CProjection> m_ownSource;
};

}  // namespace

void CProjection::TakeStatementArgument(CString argument)
{
    // The new input side takes effect whole: its ellipsoid, cone and datum parameters
    // are loaded again from the parameter file of the last Initial.
    if (m_ParameterIn.SetArgv(argument) != 0 && !m_strParameterFile.IsEmpty()) Initial(m_strParameterFile);
}

int CProjection::Exchange(CString input, CString output, const char* mode)
{
    return ExchangeFile(input, output, mode, nullptr);
}

int CProjection::Exchange(CString input, CString output, const char* mode, CFileConversionReport& report)
{
    return ExchangeFile(input, output, mode, &report);
}

int CProjection::ExchangeFile(CString input, CString output, const char* mode, CFileConversionReport* report,
                              bool tellEnd)
{
    FileEnds ends;
    const int opened = ends.Open(input, output, mode);
    if (opened != kDone) return opened;

    LineReader reader(ends.in.get(), ends.MaxLine());
    // An output that keeps what was written gets nothing of a line that a hook may
    // still stop the conversion in.
    OutputBuffer out(ends.out, report != nullptr && ends.out.KeepsWrites());
    std::optional<ReportEvents> events;
    if (report != nullptr) events.emplace(*report);
    CFileLines lines(*this, out, events ? &*events : nullptr, report != nullptr && report->m_bFixedDecimals);
    ProgressFractions fractions(ends.size);
    const auto stop = [&]() {
        out.WriteMarked();
        return Stop(*report, lines.LineNumber(), lines.LinesBeforeMark(), ends.out);
    };
    std::string_view line;
    bool hasEnd = false;
    while (reader.Next(line, hasEnd)) {
        // An argument line is read with its statement.
        if (!lines.ArgumentPending()) fractions.Tell(*this, reader.Consumed());
        if (!lines.Line(line, hasEnd)) return stop();
    }
    if (!lines.Finish()) return stop();
    if (report != nullptr) report->m_nLines = lines.LineNumber();
    out.Put("\n\n");
    const bool written = out.Finish();
    if (tellEnd && written && !reader.Failed()) fractions.End(*this);
    return ends.Close(written, !reader.Failed(), reader.Error(), report);
}

int CProjection::ExchangeParallel(CString input, CString output, const char* mode, unsigned jobs,
                                  std::size_t chunkBytes)
{
    return ExchangeFileParallel(input, output, mode, nullptr, jobs, chunkBytes);
}

int CProjection::ExchangeParallel(CString input, CString output, const char* mode, CFileConversionReport& report,
                                  unsigned jobs, std::size_t chunkBytes)
{
    return ExchangeFileParallel(input, output, mode, &report, jobs, chunkBytes);
}

int CProjection::ExchangeFileParallel(CString input, CString output, const char* mode,
                                      CFileConversionReport* report, unsigned jobs, std::size_t chunkBytes)
{
    if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
    if (jobs > kMaxJobs) jobs = kMaxJobs;
    if (jobs == 1) return ExchangeFile(input, output, mode, report, true);
    if (chunkBytes == 0) chunkBytes = kChunkBytes;
    if (chunkBytes > kMaxChunkBytes) chunkBytes = kMaxChunkBytes;

    FileEnds ends;
    const int opened = ends.Open(input, output, mode);
    if (opened != kDone) return opened;
    const bool regularOutput = ends.out.IsRegularFile();
    if (regularOutput) ends.out.StartBackgroundFlush();

    // The thread that reads (this one, or one of its own with a report) puts the input
    // straight into the chunks, cut at line ends, which the workers convert, each with a
    // copy of the object as the serial conversion has it at the chunk's first line, from
    // the block depth there. To know both, the thread that reads looks at the lines that
    // may change them only, those that start with a keyword's first letter (and the
    // argument line after a statement), sorts them as the serial conversion does, and
    // takes the argument line of each PROJECTION statement as it is met, a copy of the
    // object kept for the chunks after it. The chunks are written in order; what their
    // lines met is told to the report before, from this thread, with the object as the
    // serial conversion had it at each line, the lines counted from the file's first.
    ChunkReader reader(fileno(ends.in.get()), ends.MaxLine());
    std::string none;
    OutputBuffer unused(none);
    CFileLines sorter(*this, unused);              // Classify only: the state at each line
    ProgressFractions fractions(ends.size);
    long long linesTold = 0;                       // lines of the chunks told
    long long stopLine = 0;
    std::unique_ptr<CProjection> stopState;        // the object as where the report stopped
    const Chunk* stopChunk = nullptr;              // the chunk of the stop
    long long stopChunkLines = 0;                  // its lines before the stop
    ChunkPipeline::Steps steps;
    steps.progress = [this, &fractions](unsigned long long consumed) { fractions.Tell(*this, consumed); };
    if (report != nullptr) {
        steps.tell = [report, &linesTold, &stopLine, &stopState, &stopChunk, &stopChunkLines](const Chunk& chunk) {
            const CProjection* current = chunk.projection.get();
            std::size_t statement = 0;
            for (const ChunkEvent& e : chunk.events) {
                std::string text;
                if (e.kind != ChunkEvent::Kind::tuple)
                    text.assign(chunk.texts, chunk.spans[e.at].first, chunk.spans[e.at].second);
                const long long line = linesTold + e.line;
                bool go = true;
                switch (e.kind) {
                case ChunkEvent::Kind::statement: {
                    current = chunk.statements[statement++].get();
                    CProjection projection(*current);
                    ++report->m_nStatements;
                    go = report->OnStatement(projection, line, CString(text));
                    if (!go) stopState = std::make_unique<CProjection>(projection);
                    break;
                }
                case ChunkEvent::Kind::tuple: {
                    double read[kMaxTupleValues] = {0, 0, 0, 0};
                    double written[kMaxTupleValues] = {0, 0, 0, 0};
                    std::copy_n(chunk.values.data() + e.at, e.n, read);
                    std::copy_n(chunk.values.data() + e.at + e.n, e.n, written);
                    ++report->m_nTuples;
                    go = report->OnTuple(*current, line, read, written, e.n);
                    if (!go) stopState = std::make_unique<CProjection>(*current);
                    break;
                }
                case ChunkEvent::Kind::unconverted:
                    ++report->m_nUnconvertedLines;
                    go = report->OnUnconvertedLine(line, CString(text), CString(WhyNoTuple(text)));
                    if (!go) stopState = std::make_unique<CProjection>(*current);
                    break;
                }
                if (!go) {
                    stopLine = line;
                    stopChunk = &chunk;
                    // A statement that ends the file stops in the chunk after the last
                    // line (line 0 of a chunk of none): every line was before it.
                    stopChunkLines = e.line > 0 ? e.line - 1 : 0;
                    return false;
                }
            }
            linesTold += chunk.lines;
            return true;
        };
    }
    bool completed = false;                        // not stopped by the report
    bool writeFailed = false;
    // The state as the lines read so far left it: this object's, on a copy of it that
    // this object takes at the end, so that the calling thread's hooks never see it change.
    CProjection reading(*this);
    {
        // With a report the hooks take the calling thread's time: the input is read on
        // a thread of its own then.
        std::thread readerThread;
        std::exception_ptr readerFailure;
        ChunkPipeline pipeline(kChunksPerThread * jobs, jobs, report != nullptr && report->m_bFixedDecimals,
                               ends.out, regularOutput, std::move(steps));
        std::shared_ptr<const CProjection> state = std::make_shared<CProjection>(reading);
        std::string argument;
        // The lines of a chunk that may change the state, sorted; an argument line taken.
        const auto sort = [&](Chunk& chunk) {
            const char* p = chunk.input.data();
            const char* const end = p + chunk.inputSize;
            while (p < end) {
                if (!sorter.ArgumentPending()) {
                    p = NextKeywordLine(p, end);
                    if (p == end) break;
                }
                const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
                const char* const lineEnd = found != nullptr ? static_cast<const char*>(found) : end;
                std::string_view line(p, static_cast<std::size_t>(lineEnd - p));
                if (found != nullptr && !line.empty() && line.back() == '\r') line.remove_suffix(1);
                p = found != nullptr ? lineEnd + 1 : end;
                if (sorter.Classify(line) != CFileLines::Kind::argument) continue;
                argument.assign(line);
                if (found != nullptr) argument.push_back('\n');
                reading.TakeStatementArgument(CString(argument));
                state = std::make_shared<CProjection>(reading);
                chunk.statements.push_back(state);
            }
        };
        // Fills and submits the chunks up to the one after the last line; false when the
        // report stopped the conversion.
        const auto readAll = [&]() {
            for (;;) {
                Chunk* const chunk = pipeline.Free();
                if (chunk == nullptr) return false;   // stopped by the report
                chunk->start = CFileLines::Start{sorter.Depth(), sorter.ArgumentPending(), 1};
                chunk->projection = state;
                chunk->statements.clear();
                chunk->last = !reader.Next(chunk->input, chunk->inputSize, chunkBytes);
                if (chunk->last) {
                    // After the last line: a chunk of no lines, for a statement that
                    // ends the file.
                    chunk->inputSize = 0;
                    if (sorter.ArgumentPending()) chunk->statements.push_back(state);
                } else {
                    sort(*chunk);
                }
                chunk->consumed = reader.Consumed();
                pipeline.Submit();
                if (chunk->last) return true;
            }
        };
        if (report != nullptr) {
            pipeline.SetSeparateReader(true);
            try {
                readerThread = std::thread([&]() {
                    geoconv::detail::BlockEndingSignalsInWorker();
                    try {
                        readAll();
                    } catch (...) {
                        readerFailure = std::current_exception();
                    }
                    pipeline.ReaderDone();
                });
            } catch (const std::exception&) {
                pipeline.SetSeparateReader(false);   // this thread reads
            }
        }
        if (readerThread.joinable()) {
            // The reader is stopped and joined however this thread leaves.
            struct Join {
                ChunkPipeline& pipeline;
                std::thread& thread;
                ~Join()
                {
                    pipeline.StopReading();
                    thread.join();
                }
            } join{pipeline, readerThread};
            completed = pipeline.Drain();
        } else {
            completed = readAll() && pipeline.Drain();
        }
        if (readerFailure) std::rethrow_exception(readerFailure);
        if (!completed) {
            // An output that keeps what was written ends where the serial conversion
            // ends it: after the chunks told, and the lines of the stop's chunk before it.
            pipeline.WriteReleased();
            if (ends.out.KeepsWrites() && !pipeline.WriteFailed() && stopChunkLines > 0) {
                const std::string before = ChunkOutputBefore(*stopChunk, stopChunkLines, report->m_bFixedDecimals);
                ends.out.Write(before.data(), before.size());
            }
        }
        writeFailed = pipeline.WriteFailed();
    }
    if (!completed) {
        CProjection::operator=(*stopState);        // as the serial conversion leaves it
        return Stop(*report, stopLine, linesTold + stopChunkLines, ends.out);
    }
    CProjection::operator=(reading);
    if (report != nullptr) report->m_nLines = linesTold;
    const bool written = !writeFailed && ends.out.Write("\n\n", 2);
    if (written && !reader.Failed()) fractions.End(*this);
    return ends.Close(written, !reader.Failed(), reader.Error(), report);
}

int CProjection::Exchange(char* text)
{
    if (text == nullptr) return -1;
    double values[kMaxTupleValues] = {0, 0, 0, 0};
    const std::string_view view(text);
    const int count = geoconv::ScanCommaDoubles(view, values, kMaxTupleValues);
    if (count < 2) return count == 0 && IsBlank(view) ? -1 : count;
    const int n = Exchange(values, count);
    if (n >= 2) dfPrintXYZ(values, text, n, m_nDecimalDigits);
    return n;
}

int CProjection::Exchange(char* text, double* values)
{
    if (text == nullptr) return -1;
    const std::string_view view(text);
    const int count = geoconv::ScanCommaDoubles(view, values, kMaxTupleValues);
    if (count < 2) return count == 0 && IsBlank(view) ? -1 : count;
    return Exchange(values, count);
}
