// SPDX-License-Identifier: MIT
// The conversion of a table of points: its records read in chunks of whole records,
// converted side by side by the chunk pipeline of the data file conversion
// (projection/detail/ChunkPipeline.h) with a converter of their own, written in order.
#include <geoconv/projection/TableConversion.h>

#include <geoconv/projection/GeographicAxes.h>
#include <geoconv/textutil/DmsText.h>
#include <geoconv/textutil/NumberScan.h>
#include <geoconv/textutil/NumberText.h>

#include "projection/detail/ChunkPipeline.h"
#include "projection/detail/FileEnds.h"
#include "projection/detail/ProgressFractions.h"
#include "projection/detail/TupleText.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

using namespace geoconv::file;

namespace {

// The longest record: a quote left open must not make the reader take the whole file.
constexpr std::size_t kMaxRecordBytes = std::size_t{16} << 20;
// Bytes read at a time while a record is looked for.
constexpr std::size_t kReadBlock = std::size_t{1} << 16;

// The result is a view into the argument, so the text behind it must outlive it. Only blanks and
// tabs are cut, and a text made of nothing else comes back empty.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsBlankRecord(std::string_view record)
{
    // all_of is true for an empty range, so an empty line counts as blank as well as one of spaces
    // and tabs.
    return std::all_of(record.begin(), record.end(), [](char c) { return c == ' ' || c == '\t'; });
}

long long LineFeeds(std::string_view text)
{
    return static_cast<long long>(std::count(text.begin(), text.end(), '\n'));
}

// The input read into chunks of whole records.
class RecordReader {
public:
    // The descriptor is only borrowed: the reader does not close it, and it must stay open for as
    // long as records are read.
    explicit RecordReader(int fd) : m_fd(fd) {}

    // The bytes of the first record with its line end (all of a file without one); 0
    // for an empty input. Nothing is consumed.
    std::size_t FirstRecordEnd(char delimiter)
    {
        // The scan state and the position live outside the loop, so that after more bytes arrive
        // the scan goes on where it stopped, even in the middle of a quoted field, instead of
        // starting over.
        CTableLine::ScanState state = CTableLine::scanFieldStart;
        std::size_t from = 0;
        for (;;) {
            const std::size_t end = CTableLine::RecordEnd(m_carry, from, delimiter, state);
            if (end != std::string_view::npos) return end + 1;
            from = m_carry.size();
            // Tested only once the carried bytes hold no record end. As input comes in blocks, the
            // carry can pass the limit by up to one block before the record is refused.
            if (m_carry.size() > kMaxRecordBytes) return TooLong();
            // Without more input the carried bytes are the whole record. A read error ends here
            // too, so the caller must ask Failed() before it uses the size.
            if (!Read(kReadBlock)) return m_carry.size();
        }
    }

    // The view points into m_carry: a later Read, Drop or Fill may move or erase the bytes, so
    // whatever is needed from it must be used or copied before.
    std::string_view Carried() const noexcept { return m_carry; }

    // The first line (up to its line feed), read as far as it goes: what the delimiter is
    // detected from.
    std::string_view FirstLine()
    {
        for (;;) {
            const std::size_t lf = m_carry.find('\n');
            if (lf != std::string::npos) return std::string_view(m_carry).substr(0, lf);
            // A line beyond the limit is no failure here: what was read is returned, and
            // FirstRecordEnd or Fill decides whether the record is too long.
            if (m_carry.size() > kMaxRecordBytes || !Read(kReadBlock)) return m_carry;
        }
    }

    void SetDelimiter(char delimiter) noexcept { m_delimiter = delimiter; }

    // Bytes leave the carry here and nowhere else, so m_consumed stays the count of input bytes
    // handed on, the header's among them, which the progress is reckoned from.
    void Drop(std::size_t bytes)
    {
        m_carry.erase(0, bytes);
        m_consumed += bytes;
    }

    // The next chunk's records: those within chunkBytes bytes, or the one it starts with
    // when that is longer. false once the chunk holds the input's last record.
    bool Fill(Chunk& chunk, std::size_t chunkBytes)
    {
        // A read may bring fewer bytes than asked, as from a pipe, so reading goes on until the
        // carry holds chunkBytes bytes or the input ends.
        while (m_carry.size() < chunkBytes && Read(chunkBytes - m_carry.size())) {}
        std::size_t cut = 0;
        std::size_t from = 0;
        CTableLine::ScanState state = CTableLine::scanFieldStart;
        for (;;) {
            const std::size_t end = CTableLine::RecordEnd(m_carry, from, m_delimiter, state);
            if (end == std::string_view::npos) {
                // At least one whole record was found. The unfinished one after it stays in the
                // carry and opens the next chunk.
                if (cut > 0) break;
                // The last record may lack a line feed, and then the rest of the input is that
                // record. With an empty carry the cut is 0 and the chunk is empty.
                if (m_atEnd) {
                    cut = m_carry.size();
                    break;
                }
                if (m_carry.size() > kMaxRecordBytes) {
                    TooLong();
                    break;
                }
                // Only the first record of a chunk gets here, with no end found yet. The scan
                // resumes behind the bytes already seen, and the result of Read can be ignored
                // because the next pass looks at m_atEnd.
                from = m_carry.size();
                Read(kReadBlock);
                continue;
            }
            // A record that would pass chunkBytes waits for the next chunk unless it is the first.
            // With chunkBytes 100 and records ending at bytes 60 and 110 the cut stays at 60; a
            // first record of 150 bytes is taken whole.
            if (end + 1 > chunkBytes && cut > 0) break;
            cut = from = end + 1;
            state = CTableLine::scanFieldStart;
            if (cut >= chunkBytes) break;
        }
        // The buffer only grows, and to chunkBytes at least, so a reused chunk needs no new size
        // until a record longer than that comes.
        if (chunk.input.size() < cut) chunk.input.Resize(std::max(cut, chunkBytes), 0);
        if (cut > 0) std::memcpy(chunk.input.data(), m_carry.data(), cut);
        chunk.inputSize = cut;
        // After a failure the rest of the carry goes too. That leaves it empty, which makes this
        // chunk the last one and ends the caller's loop.
        Drop(m_failed ? m_carry.size() : cut);
        chunk.consumed = m_consumed;
        // The end is known only after a read has met it. An input of exactly chunkBytes bytes
        // therefore gives a full chunk that is not the last, then an empty one that is, and the
        // users of a chunk must accept an empty one.
        chunk.last = m_atEnd && m_carry.empty();
        return !chunk.last;
    }

    bool Failed() const noexcept { return m_failed; }
    int Error() const noexcept { return m_error; }

private:
    // Setting m_atEnd stops further reads. The 0 returned is also what an empty input gives, so
    // only Failed() tells the two apart.
    std::size_t TooLong()
    {
        m_atEnd = m_failed = true;
        m_error = EMSGSIZE;
        return 0;
    }

    // Appends up to bytes bytes of the input; false at its end or on a read error.
    bool Read(std::size_t bytes)
    {
        if (m_atEnd) return false;
        const std::size_t size = m_carry.size();
        // The string is grown first so that read() can write straight into it, then cut back to
        // the bytes that really came, or to its old size if none did.
        m_carry.resize(size + bytes);
        for (;;) {
            const ssize_t n = ::read(m_fd, &m_carry[size], bytes);
            if (n > 0) {
                m_carry.resize(size + static_cast<std::size_t>(n));
                return true;
            }
            // A signal may interrupt the call before any byte was read. That is neither the end
            // nor an error, so the read is tried again.
            if (n < 0 && errno == EINTR) continue;
            m_carry.resize(size);
            m_atEnd = true;
            if (n < 0) {
                m_failed = true;
                m_error = errno;
            }
            return false;
        }
    }

    int m_fd;
    char m_delimiter = ',';
    std::string m_carry;  // read beyond the last chunk
    unsigned long long m_consumed = 0;
    // Set by a read error and an overlong record as well as by the real end; m_failed tells them
    // apart.
    bool m_atEnd = false;
    bool m_failed = false;
    int m_error = 0;
};

// How the records' fields feed the sides' values and take the results: the same for
// every thread.
class RecordConverter {
public:
    // The format must be resolved before this runs, since its columns are read here, and it must
    // outlive the converter, which keeps a reference to it.
    RecordConverter(const CProjection& projection, const CTableFormat& format, bool fixed)
        : m_format(format), m_fixed(fixed), m_digits(projection.m_nDecimalDigits)
    {
        std::string why;
        CGeographicAxes axes;
        // A refusal only means that the side is not handled as latitude and longitude: m_inAxes
        // stays empty, angle texts are not accepted, and the text in why is not used.
        if (CGeographicAxes::Of(projection.m_ParameterIn, axes, why)) m_inAxes = axes;
        CGeographicAxes outAxes;
        const bool outGeographic = CGeographicAxes::Of(projection.m_ParameterOut, outAxes, why);
        // The value (0 or 1) of each side that is the east one.
        const int inEast = m_inAxes
                               ? (m_inAxes->LatitudeFirst() ? 1 : 0)
                               : (CProjectionParameter::IsEastFirst(projection.m_ParameterIn.m_nAxisOrder) ? 0 : 1);
        const int outEast = outGeographic
                                ? (outAxes.LatitudeFirst() ? 1 : 0)
                                : (CProjectionParameter::IsEastFirst(projection.m_ParameterOut.m_nAxisOrder) ? 0 : 1);
        for (int k = 0; k < 2; ++k) {
            // With named or numbered columns the fields are matched to the side's axes. For a
            // latitude-first input inEast is 1, so value 0 comes from the north column and value 1
            // from the east one. In side order the two fields are taken as they stand.
            m_inField[k] = format.m_bSideOrder ? (k == 0 ? format.m_nEast : format.m_nNorth)
                                               : (k == inEast ? format.m_nEast : format.m_nNorth);
            m_outField[k] = format.m_bSideOrder ? (k == 0 ? format.m_nEast : format.m_nNorth)
                                                : (k == outEast ? format.m_nEast : format.m_nNorth);
            // Appended columns come east first, then north. For a latitude-first output outEast is
            // 1, so the first new column gets value 1 and the second value 0; in side order
            // nothing is swapped.
            m_outSlot[k] = format.m_bSideOrder ? k : (k == 0 ? outEast : 1 - outEast);
        }
        m_latitudeSlot = m_inAxes && m_inAxes->LatitudeFirst() ? 0 : 1;
    }

    // Runs on several threads at once with one shared converter. It is const and changes only the
    // projection and the chunk it is given, so each thread needs its own of both.
    void Convert(CProjection& projection, Chunk& chunk) const
    {
        // Clearing a string usually keeps its memory. Swapping with an empty one gives it back, so
        // that one unusually large chunk does not hold its buffer for the rest of the run.
        if (chunk.output.capacity() > kKeptChunkOutput)
            std::string().swap(chunk.output);
        else
            chunk.output.clear();
        chunk.events.clear();
        chunk.spans.clear();
        chunk.texts.clear();
        chunk.tuples = 0;
        std::vector<CTableLine::CField> fields;
        const std::string_view input = chunk.Input();
        std::uint32_t line = 1;
        std::size_t pos = 0;
        while (pos < input.size()) {
            CTableLine::ScanState state = CTableLine::scanFieldStart;
            // Records are found with the same scan and the same delimiter as in
            // RecordReader::Fill, so both agree on where a record ends. No end is found only for a
            // last record without a line feed.
            const std::size_t end = CTableLine::RecordEnd(input, pos, m_format.m_cResolvedDelimiter, state);
            const std::size_t stop = end == std::string_view::npos ? input.size() : end;
            std::string_view record = input.substr(pos, stop - pos);
            std::string_view lineEnd = input.substr(stop, end == std::string_view::npos ? 0 : 1);
            // The carriage return is moved from the record to the line end. Otherwise it would
            // belong to the last field, and appended columns would be written after it.
            if (!record.empty() && record.back() == '\r') {
                record.remove_suffix(1);
                lineEnd = input.substr(stop - 1, lineEnd.size() + 1);
            }
            std::string reason;
            if (IsBlankRecord(record) || Record(projection, record, fields, chunk.output, reason)) {
                if (IsBlankRecord(record)) chunk.output.append(record);
                ++chunk.tuples;
            } else {
                chunk.output.append(record);
                ChunkEvent& e = chunk.events.emplace_back();
                e.kind = ChunkEvent::Kind::unconverted;
                e.n = 0;
                e.line = line;
                // The index is taken before the span is added, so it names the span pushed just
                // below. Spans hold offsets into texts rather than views, which stay right while
                // texts grows.
                e.at = chunk.spans.size();
                e.tuples = chunk.tuples;
                chunk.spans.emplace_back(chunk.texts.size(), reason.size());
                chunk.texts.append(reason);
            }
            chunk.output.append(lineEnd);
            // Line breaks inside quoted fields count too: a record with two of them takes three
            // lines of the file, and the next record's line number moves on by three.
            line += static_cast<std::uint32_t>(LineFeeds(record) + 1);
            pos = end == std::string_view::npos ? input.size() : end + 1;
        }
        chunk.lines = line - 1;
    }

    // The header line as written: the names of the appended columns after it.
    std::string Header(std::string_view record, std::string_view lineEnd) const
    {
        std::string text(record);
        const char delimiter = m_format.m_cResolvedDelimiter;
        for (const std::string& name : m_format.m_Append) {
            text += delimiter;
            text += CTableLine::Quote(name, delimiter);
        }
        text.append(lineEnd);
        return text;
    }

private:
    // One value of a record: true, or false and reason set.
    bool Value(std::string_view record, const CTableLine::CField& field, int slot, double& value, bool& angle,
               std::string& reason) const
    {
        const std::string text = CTableLine::Value(record, field);
        const std::string_view trimmed = Trimmed(text);
        angle = false;
        // A plain number is tried first and is left in the side's own unit; only what fails here
        // can be read as an angle text.
        if (geoconv::ScanWholeDouble(trimmed, value)) return true;
        if (m_inAxes && CDmsText::LooksLikeAngles(trimmed)) {
            CDmsText::Axis axis = CDmsText::axisNone;
            std::string message;
            if (!CDmsText::Read(trimmed, value, axis, message)) {
                reason = message;
                return false;
            }
            // slot is the place of the value in the side's order, not the column in the file, so
            // it is compared with m_latitudeSlot. A text without a hemisphere letter passes for
            // either axis.
            const CDmsText::Axis wanted = slot == m_latitudeSlot ? CDmsText::axisLatitude : CDmsText::axisLongitude;
            if (axis != CDmsText::axisNone && axis != wanted) {
                reason = "'" + std::string(trimmed) + "' is a "
                         + (axis == CDmsText::axisLatitude ? "latitude" : "longitude") + " in the "
                         + (wanted == CDmsText::axisLatitude ? "latitude" : "longitude") + " column";
                return false;
            }
            // Tells Record that this value is in degrees and still has to be brought into the
            // side's unit.
            angle = true;
            return true;
        }
        reason = "'" + std::string(trimmed) + "' is no number";
        return false;
    }

    void Number(double value, bool quoted, std::string& out) const
    {
        // The formatter is told of kNumberTextCapacity bytes only; the 32 beyond them are room for
        // what PadDecimals adds at the end.
        char text[kNumberTextCapacity + 32];
        const std::size_t n = geoconv::FormatNumberText(text, kNumberTextCapacity, value, m_digits);
        char* end = text + n;
        if (m_fixed) end = PadDecimals(text, end, m_digits);
        if (quoted) out += '"';
        out.append(text, static_cast<std::size_t>(end - text));
        if (quoted) out += '"';
    }

    // Each failure returns before anything is added to out. Convert relies on that when it writes
    // the faulty record unchanged after a false.
    bool Record(CProjection& projection, std::string_view record, std::vector<CTableLine::CField>& fields,
                std::string& out, std::string& reason) const
    {
        CTableLine::Split(record, m_format.m_cResolvedDelimiter, fields);
        const auto count = static_cast<std::int32_t>(fields.size());
        // The highest column in use decides, and a height of -1 cannot win. With columns 0, 1 and
        // 3 a record of three fields is refused with "column 4 is missing", as messages count from
        // 1.
        const std::int32_t needed = std::max({m_format.m_nEast, m_format.m_nNorth, m_format.m_nHeight});
        if (needed >= count) {
            reason = "column " + std::to_string(needed + 1) + " is missing (the record has " + std::to_string(count)
                     + (count == 1 ? " field)" : " fields)");
            return false;
        }
        double p[3] = {0, 0, 0};
        bool angle[2] = {false, false};
        for (int k = 0; k < 2; ++k)
            if (!Value(record, fields[static_cast<std::size_t>(m_inField[k])], k, p[k], angle[k], reason)) return false;
        int n = 2;
        if (m_format.m_nHeight >= 0) {
            const CTableLine::CField& field = fields[static_cast<std::size_t>(m_format.m_nHeight)];
            const std::string text = CTableLine::Value(record, field);
            // An empty height field is no fault: the record is converted as a point of two values,
            // and in place the field stays empty.
            if (!Trimmed(text).empty()) {
                if (!geoconv::ScanWholeDouble(Trimmed(text), p[2])) {
                    reason = "'" + std::string(Trimmed(text)) + "' is no height";
                    return false;
                }
                n = 3;
            }
        }
        if (angle[0] || angle[1]) {
            // The angle texts' degrees into the side's unit.
            const double degrees[2] = {p[0], p[1]};
            double latitude = 0, longitude = 0;
            // Both values go through degrees, since a record may mix a number and an angle text.
            // On a latitude-first side in grads, 50 and 30E give latitude 45 and a meaningless
            // longitude 27; the 30 replaces the latter, and ToValues makes 50 and 33.33 of them.
            m_inAxes->FromValues(p, latitude, longitude);
            for (int k = 0; k < 2; ++k)
                if (angle[k]) (k == m_latitudeSlot ? latitude : longitude) = degrees[k];
            m_inAxes->ToValues(latitude, longitude, p);
        }
        if (m_inAxes) {
            double latitude = 0, longitude = 0;
            m_inAxes->FromValues(p, latitude, longitude);
            // Written as a negated comparison so that a NaN, for which each comparison is false,
            // is refused as well.
            if (!(std::fabs(latitude) <= CDmsText::kMaxLatitude)) {
                char text[kNumberTextCapacity];
                dfFloatToString(text, latitude, 9);
                reason = std::string("the latitude ") + text + " is beyond 90 degrees";
                return false;
            }
        }
        // Exchange overwrites p, so the input is kept to check it beforehand and to see afterwards
        // whether the height changed.
        const double input[3] = {p[0], p[1], p[2]};
        const CString fault = projection.GetDefinedInputFault(input);
        if (!fault.IsEmpty()) {
            reason = std::string(fault.str());
            return false;
        }
        projection.Exchange(p, n);
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) {
            reason = "the values convert to no coordinate";
            return false;
        }
        // The bits are compared, not the written texts. An unchanged height such as 12.50 keeps
        // its text in place instead of being formatted anew as 12.5.
        const bool heightChanged = n == 3 && std::memcmp(&p[2], &input[2], sizeof(double)) != 0;
        if (!m_format.m_Append.empty()) {
            out.append(record);
            const char delimiter = m_format.m_cResolvedDelimiter;
            for (std::size_t k = 0; k < m_format.m_Append.size(); ++k) {
                out += delimiter;
                Number(k < 2 ? p[m_outSlot[k]] : p[2], false, out);
            }
            return true;
        }
        // In place: the fields replaced in the order of the record.
        struct Put {
            std::int32_t field;
            double value;
        };
        Put puts[3] = {{m_outField[0], p[0]}, {m_outField[1], p[1]}, {-1, 0}};
        std::size_t nPuts = 2;
        if (heightChanged) puts[nPuts++] = {m_format.m_nHeight, p[2]};
        // The copying below moves through the record once from left to right, so the fields must
        // ascend. They are also distinct, because CTableFormat::Resolve refuses a column given
        // twice.
        std::sort(puts, puts + nPuts, [](const Put& a, const Put& b) { return a.field < b.field; });
        std::size_t at = 0;
        for (std::size_t i = 0; i < nPuts; ++i) {
            const CTableLine::CField& field = fields[static_cast<std::size_t>(puts[i].field)];
            // Copies what lies between the last replaced field and this one. For A,10,20,z with
            // columns 1 and 2 this gives "A,", the first value, ",", the second value, and the
            // final append adds ",z".
            out.append(record.substr(at, field.begin - at));
            Number(puts[i].value, field.quoted, out);
            at = field.end;
        }
        out.append(record.substr(at));
        return true;
    }

    const CTableFormat& m_format;
    bool m_fixed;
    int m_digits;
    std::optional<CGeographicAxes> m_inAxes;
    std::int32_t m_inField[2] = {-1, -1};   // the field of each input value
    std::int32_t m_outField[2] = {-1, -1};  // the field each output value goes to, in place
    int m_outSlot[2] = {0, 1};              // the output value of each appended column
    int m_latitudeSlot = 1;
};

int Failed(FileEnds& ends, int result, int error)
{
    // The output is given up first and errno set last, since the calls made by Commit could
    // overwrite it.
    ends.out.Commit(false);
    errno = error;
    return result;
}

}  // namespace

int CTableConversion::Run(CProjection& projection, const std::string& input, const std::string& output,
                          const char* mode)
{
    m_Faults.clear();
    m_nFaults = m_nRecords = m_nLines = 0;
    m_strLayoutError.clear();
    // hardware_concurrency may return 0 when the count is unknown, so at least one job is taken.
    unsigned jobs = m_nJobs == 0 ? std::max(1u, std::thread::hardware_concurrency()) : m_nJobs;
    jobs = std::min(jobs, kMaxJobs);
    std::size_t chunkBytes = m_nChunkBytes == 0 ? kChunkBytes : std::min(m_nChunkBytes, kMaxChunkBytes);

    FileEnds ends;
    const int opened = ends.Open(CString(input), CString(output), mode);
    if (opened != kDone) return opened == kInputFailed ? resultInputFailed : resultOutputFailed;
    RecordReader reader(fileno(ends.in.get()));
    std::string_view firstLine = reader.FirstLine();
    if (!firstLine.empty() && firstLine.back() == '\r') firstLine.remove_suffix(1);
    // Must be settled before FirstRecordEnd is called: that may read more input and move the bytes
    // firstLine points to.
    const char delimiter = m_Format.m_cDelimiter != 0 ? m_Format.m_cDelimiter
                                                      : CTableFormat::DetectDelimiter(firstLine);
    const std::size_t firstEnd = reader.FirstRecordEnd(delimiter);
    // Has to come before firstEnd is used, because an overlong record gives 0 as well and would
    // pass for an empty table.
    if (reader.Failed()) return Failed(ends, resultInputFailed, reader.Error());
    std::string_view first = reader.Carried().substr(0, firstEnd);
    std::string_view firstLineEnd;
    if (!first.empty() && first.back() == '\n') {
        first.remove_suffix(1);
        firstLineEnd = "\n";
        if (!first.empty() && first.back() == '\r') {
            first.remove_suffix(1);
            firstLineEnd = "\r\n";
        }
    }
    if (firstEnd > 0) {
        // Resolved with the delimiter the first record was read by; what was asked is kept.
        const char asked = m_Format.m_cDelimiter;
        m_Format.m_cDelimiter = delimiter;
        const bool resolved = m_Format.Resolve(first, m_strLayoutError);
        m_Format.m_cDelimiter = asked;
        if (!resolved) return Failed(ends, resultBadLayout, 0);
    }
    reader.SetDelimiter(delimiter);
    // Made only after Resolve has filled in the columns, which the constructor turns into its
    // field tables.
    const RecordConverter converter(projection, m_Format, m_bFixedDecimals);
    if (firstEnd > 0 && m_Format.m_bHasHeader) {
        const std::string header = converter.Header(first, firstLineEnd);
        if (!ends.out.Write(header.data(), header.size())) return Failed(ends, resultOutputFailed, ends.out.Error());
        m_nLines = LineFeeds(first) + 1;
        // Only now may the header leave the carry, because first points into it and was still
        // needed for the text and the line count.
        reader.Drop(firstEnd);
    }

    ProgressFractions fractions(ends.size);
    const auto tell = [this](const Chunk& chunk) {
        for (const ChunkEvent& e : chunk.events) {
            ++m_nFaults;
            if (m_Faults.size() < kKeptFaults) {
                const auto& span = chunk.spans[e.at];
                m_Faults.push_back({m_nLines + e.line, chunk.texts.substr(span.first, span.second)});
            }
        }
        m_nRecords += static_cast<long long>(chunk.tuples) - static_cast<long long>(chunk.events.size());
        m_nLines += chunk.lines;
        return m_bSkipBad || chunk.events.empty();
    };
    // One constant copy serves all chunks, each holding a pointer to it, so filling a chunk does
    // not copy the projection.
    const auto shared = std::make_shared<const CProjection>(projection);
    const auto fill = [&reader, &shared, chunkBytes](Chunk& chunk) {
        chunk.projection = shared;
        return reader.Fill(chunk, chunkBytes);
    };

    bool completed = true;
    bool writeFailed = false;
    if (firstEnd == 0) {
        // An empty table: an empty output.
    } else if (jobs == 1) {
        // The records are converted with a copy; the caller's object is used here only to tell the
        // progress.
        CProjection own(projection);
        Chunk chunk;
        for (bool more = true; more;) {
            // fill returns false together with the last records, so the chunk is still converted
            // and written before the loop ends.
            more = fill(chunk);
            converter.Convert(own, chunk);
            if (!tell(chunk)) {
                completed = false;
                break;
            }
            // After a failed write the loop goes on without writing, so that faults are still
            // found and counted; bad records are then reported ahead of the write failure.
            if (!writeFailed && !chunk.output.empty() && !ends.out.Write(chunk.output.data(), chunk.output.size()))
                writeFailed = true;
            fractions.Tell(projection, chunk.consumed);
        }
    } else {
        const bool regularOutput = ends.out.IsRegularFile();
        if (regularOutput) ends.out.StartBackgroundFlush();
        ChunkPipeline::Steps steps;
        steps.progress = [&projection, &fractions](unsigned long long consumed) {
            fractions.Tell(projection, consumed);
        };
        steps.tell = tell;
        steps.convert = [&converter](CProjection& own, Chunk& chunk) { converter.Convert(own, chunk); };
        // The number of chunks in flight grows with the threads and not with the input, which is
        // what bounds the memory.
        ChunkPipeline pipeline(kChunksPerThread * jobs, jobs, false, ends.out, regularOutput, std::move(steps));
        completed = pipeline.Run(fill, true);
        writeFailed = pipeline.WriteFailed();
    }
    if (!completed) return Failed(ends, resultBadRecords, 0);
    // After a read error the records read so far were converted as if the input had ended there,
    // so the output must be given up here rather than put in place.
    if (reader.Failed()) return Failed(ends, resultInputFailed, reader.Error());
    const bool written = !writeFailed;
    if (written) fractions.End(projection);
    const int closed = ends.Close(written, true, 0, nullptr);
    if (closed == kDone) return resultDone;
    return resultOutputFailed;
}
