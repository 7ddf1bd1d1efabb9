// Text data file conversion and coordinate tuple texts of CProjection.
//
// A data file is read in large blocks and split into lines of any length ("\n" and
// "\r\n" end a line); the output is collected in a block and written in large pieces.
// Memory is bounded by the longest line, whatever the file's size, and nothing is
// allocated per tuple once the line and output areas have grown to their size. An
// input that is a stream (a FIFO, a pipe, a socket) has no size to bound its lines:
// a line of more than kMaxStreamLine bytes there ends the conversion as a read error.
// A device (/dev/zero, /dev/urandom, a terminal) is no data file and is not read.
#include <geoconv/projection/Projection.h>

#include <geoconv/projection/FileConversionReport.h>

#include <geoconv/platform/FileReplacement.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/CoordinateText.h>
#include <geoconv/textutil/NumberScan.h>
#include "platform/detail/FileKind.h"
#include "textutil/detail/PlainDecimal.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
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
                if (available > m_maxLine - m_carry.size()) {
                    m_atEnd = m_failed = true;
                    m_error = EMSGSIZE;
                    return false;
                }
                m_carry.append(first, available);
                carrying = true;
                m_consumed += available;
                m_begin = m_end;
                continue;
            }
            const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - first);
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
        return written;
    }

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

private:
    void Note(int error) noexcept
    {
        if (m_error == 0) m_error = error != 0 ? error : EIO;
    }

    bool m_replacing = false;
    CFileReplacement m_replacement;
    FileHandle m_file;
    int m_error = 0;
};

// Output collected in memory and written in large pieces; remembers any failed write.
// Texts are copied in whole, or written in place: Room(n) gives n free characters at
// the end, of which Advance keeps those written.
class OutputBuffer {
public:
    explicit OutputBuffer(OutputFile& file) : m_file(file), m_text(kWriteBlock + kOutputSlack) {}

    void Put(std::string_view text)
    {
        if (text.size() > m_text.size() - m_size) {
            Flush();
            if (text.size() > m_text.size()) {      // a long line goes out directly
                Write(text.data(), text.size());
                return;
            }
        }
        std::memcpy(m_text.data() + m_size, text.data(), text.size());
        m_size += text.size();
    }
    void Put(char ch)
    {
        if (m_size == m_text.size()) Flush();
        m_text[m_size++] = ch;
    }
    // n is at most kOutputSlack.
    char* Room(std::size_t n)
    {
        if (n > m_text.size() - m_size) Flush();
        return m_text.data() + m_size;
    }
    void Advance(char* end)
    {
        m_size = static_cast<std::size_t>(end - m_text.data());
        if (m_size >= kWriteBlock) Flush();
    }
    void Flush()
    {
        Write(m_text.data(), m_size);
        m_size = 0;
    }
    // Writes what is left; false when any write failed.
    bool Finish()
    {
        Flush();
        return !m_failed;
    }

private:
    void Write(const char* text, std::size_t size)
    {
        if (size != 0 && !m_failed && !m_file.Write(text, size)) m_failed = true;
    }

    OutputFile& m_file;
    std::vector<char> m_text;
    std::size_t m_size = 0;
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

// The end of a conversion that its report stopped at line: the output left as it was.
int Stop(CFileConversionReport& report, long long line, OutputFile& output)
{
    report.m_nLines = line;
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

// Why a token that starts with a number is no tuple, for the report: what follows its
// first number.
std::string WhyNoTuple(std::string_view token)
{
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
    return "'" + std::string(1, c) + "' after the number " + number
           + (joins ? ": only a comma joins the numbers of a tuple" : ": the token is no tuple");
}

}  // namespace

int CProjection::Exchange(CString input, CString output, const char* mode)
{
    return ExchangeFile(input, output, mode, nullptr);
}

int CProjection::Exchange(CString input, CString output, const char* mode, CFileConversionReport& report)
{
    return ExchangeFile(input, output, mode, &report);
}

int CProjection::ExchangeFile(CString input, CString output, const char* mode, CFileConversionReport* report)
{
    const geoconv::detail::FileKind kind = geoconv::detail::KindOfPath(input.GetString());
    if (kind == geoconv::detail::FileKind::device) {
        errno = EINVAL;
        return kInputFailed;
    }
    FileHandle in(std::fopen(input.GetString(), "rb"));
    if (!in) return kInputFailed;                  // errno tells why

    // Opening the output may truncate it: an output that names the input file (by
    // another spelling or through a link) would lose the input before it is read.
    std::error_code ec;
    if (mode == nullptr || output.IsEmpty() || fs::equivalent(input.str(), output.str(), ec))
        return kOutputFailed;
    OutputFile outFile;
    if (!outFile.Open(output.str(), mode)) {
        errno = outFile.Error();
        return kOutputFailed;
    }

    // The input's size in bytes, for the progress fractions.
    const std::uintmax_t bytes = fs::file_size(input.str(), ec);
    const double size = ec ? 0.0 : static_cast<double>(bytes);

    LineReader reader(in.get(), kind == geoconv::detail::FileKind::stream ? kMaxStreamLine : SIZE_MAX);
    OutputBuffer out(outFile);
    std::string argument;
    long depth = 0;
    std::string_view line;
    bool hasEnd = false;
    long long lineNumber = 0;

    while (reader.Next(line, hasEnd)) {
        ++lineNumber;
        SetProgressPos(size > 0 ? static_cast<double>(reader.Consumed()) / size : 1.0);

        // Block start, block end and block content are copied unchanged. A data line
        // seldom starts with a keyword's first letter.
        const char lead = line.empty() ? '\0' : static_cast<char>(line[0] & ~0x20);   // ASCII upper case
        const bool keyword = lead == 'N' || lead == 'E' || lead == 'P';
        bool copy = depth != 0;
        if (keyword && StartsWithKeyword(line, "NEW")) {
            ++depth;
            copy = true;
        } else if (keyword && StartsWithKeyword(line, "ENDNEW")) {
            --depth;
            copy = true;
        }
        if (copy) {
            out.Put(line);
            if (hasEnd) out.Put('\n');
            continue;
        }

        if (keyword && StartsWithKeyword(line, "PROJECTION")) {
            // The statement keeps its own line even as the file's last line without a
            // line end: the output side's argument string follows on a line of its own.
            out.Put(line);
            out.Put('\n');
            std::string_view argLine;
            bool argEnd = false;
            const bool hasArgument = reader.Next(argLine, argEnd);
            if (hasArgument) {
                ++lineNumber;
                argument.assign(argLine);
                if (argEnd) argument.push_back('\n');
                // The new input side takes effect whole: its ellipsoid, cone and datum
                // parameters are loaded again from the parameter file of the last Initial.
                if (m_ParameterIn.SetArgv(CString(argument)) != 0 && !m_strParameterFile.IsEmpty())
                    Initial(m_strParameterFile);
            }
            if (report != nullptr) {
                ++report->m_nStatements;
                if (!report->OnStatement(*this, lineNumber, hasArgument ? CString(argLine) : CString()))
                    return Stop(*report, lineNumber, outFile);
            }
            out.Put(m_ParameterOut.GetArgv().str());
            out.Put('\n');
            continue;
        }

        // Data line: the token walk. L counts the line end, which is white space.
        const std::size_t L = line.size() + (hasEnd ? 1 : 0);
        const char* const lineEnd = line.data() + line.size();
        std::size_t pos = 0;
        bool lineConverted = false;                // for the report: any tuple
        std::string_view numericToken;             // for the report: its first number
        int numericCount = 0;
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
            if (count < 0) {
                while (last < line.size() && !IsBlankChar(line[last])) ++last;
                count = geoconv::ScanCommaDoubles(line.substr(first, last - first), values, kMaxTupleValues);
            }
            pos = last + 1;

            double read[kMaxTupleValues];
            if (report != nullptr) std::memcpy(read, values, sizeof read);
            const int n = count >= 2 ? Exchange(values, count) : 0;
            if (report != nullptr) {
                if (n >= 2) {
                    lineConverted = true;
                    ++report->m_nTuples;
                    if (!report->OnTuple(*this, lineNumber, read, values, n)) return Stop(*report, lineNumber, outFile);
                } else if (count == 1 && numericToken.empty() && StartsWithDigits(line.substr(first))) {
                    numericToken = line.substr(first, last - first);
                    numericCount = count;
                }
            }
            if (n >= 2) {
                // The number texts joined by commas: dfPrintXYZ's plain modes 2 to 4.
                char* const start = out.Room(kTupleRoom);
                char* o = start;
                for (int k = 0; k < n; ++k) {
                    if (k > 0) *o++ = ',';
                    char* const end = geoconv::plain_decimal::WriteNumberText(o, values[k], m_nDecimalDigits);
                    o = end != nullptr ? end
                                       : o + geoconv::FormatNumberText(o, kNumberTextCapacity, values[k],
                                                                       m_nDecimalDigits);
                    if (report != nullptr && report->m_bFixedDecimals) o = PadDecimals(start, o, m_nDecimalDigits);
                }
                *o++ = pos == L ? '\n' : ' ';
                out.Advance(o);
            } else {
                out.Put(line.substr(first, last - first));
                out.Put(pos == L ? '\n' : ' ');
            }
            if (pos >= L) break;
        }
        if (pos < L) out.Put('\n');
        if (report != nullptr && !lineConverted && numericCount > 0) {
            ++report->m_nUnconvertedLines;
            if (!report->OnUnconvertedLine(lineNumber, CString(numericToken), CString(WhyNoTuple(numericToken))))
                return Stop(*report, lineNumber, outFile);
        }
    }
    if (report != nullptr) report->m_nLines = lineNumber;

    out.Put("\n\n");
    const bool written = out.Finish();
    const bool read = !reader.Failed();
    if (!outFile.Commit(written && read)) {
        errno = read ? outFile.Error() : reader.Error();
        return read ? kOutputFailed : kInputFailed;
    }
    return kDone;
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
