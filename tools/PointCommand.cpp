// SPDX-License-Identifier: MIT
// geoconv point: tuple operands, or a stream of tuples on standard input.
#include "Commands.h"

#include "CliText.h"
#include "ParameterFileSource.h"
#include "SideSetup.h"

#include <geoconv/projection/GeographicAxes.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/projection/SideCheck.h>
#include <geoconv/session/CheckedBatch.h>
#include <geoconv/textutil/CoordinateText.h>
#include <geoconv/textutil/DmsText.h>
#include <geoconv/textutil/NumberScan.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace geoconv::cli {
namespace {

class PointConverter {
public:
    // projection: set up (the checks are prepared for its sides). inputAxes: those of a
    // geographic input side, which then also reads angle texts; dms: the style of the
    // results' angle texts (outputAxes those of the output side), else numbers.
    PointConverter(CProjection& projection, CliStreams& s, bool fixed, const std::optional<CGeographicAxes>& inputAxes,
                   const std::optional<CDmsText::Style>& dms, const CGeographicAxes& outputAxes, int dmsDecimals)
        : m_projection(projection), m_checks(projection), m_s(s), m_bFixed(fixed), m_inputAxes(inputAxes), m_dms(dms),
          m_outputAxes(outputAxes), m_nDmsDecimals(dmsDecimals)
    {}

    // Reads text as a tuple for the next batch; a text that is no tuple keeps its message
    // for the batch's place. Allocates nothing per tuple once the batch has grown.
    void Add(std::string_view text, const char* where, long long number)
    {
        Tuple& t = Next();
        t.where = where;
        t.number = number;
        t.count = ReadTuple(text, t.values);
        if (t.count < 2 && CDmsText::LooksLikeAngles(text)) {
            ReadAngles(text, t);
        } else if (t.count < 2) {
            t.message = "'";
            t.message += Shown(text);
            t.message += "' is no coordinate tuple (two to four numbers joined by commas, e.g. 20500000,3380000)";
        }
        std::copy(t.values, t.values + 4, t.input);
    }

    std::size_t Pending() const { return m_nPending; }

    // Converts the batch with the session's checked batch (each tuple as Exchange(values,
    // count) converts it: the third value is the height when there is one, and 0 is what
    // the pipeline would read there otherwise) and prints it in order: each result, or
    // the message of a text that is no tuple or of a result that is no coordinate
    // (the batch's checks, tuple by tuple). Returns the count of tuples not converted.
    long long Flush()
    {
        constexpr auto kStride = static_cast<std::ptrdiff_t>(sizeof(Tuple));
        if (m_nPending > 0) {
            const CCheckedBatch::CColumn x{&m_batch[0].values[0], kStride};
            const CCheckedBatch::CColumn y{&m_batch[0].values[1], kStride};
            const CCheckedBatch::CColumn z{&m_batch[0].values[2], kStride};
            CCheckedBatch::CRefusals unchecked;
            CCheckedBatch::ExchangeRange(m_projection, 0, m_nPending, x, y, &z, nullptr, unchecked);
        }
        // Texts that are no tuple went through the batch too; their values are not used.
        long long bad = 0;
        for (std::size_t i = 0; i < m_nPending; ++i) {
            Tuple& t = m_batch[i];
            if (t.count >= 2) {
                const CString dms = CSideCheck::PackedDMS(m_projection.m_ParameterIn, t.input, t.count);
                if (!dms.IsEmpty()) m_s.err << "geoconv: warning: " << t.where << t.number << ": " << dms.str() << '\n';
                const CString reason = m_checks.Refusal(m_projection, t.input, t.values, t.count);
                if (reason.IsEmpty() && m_dms) {
                    if (PrintAngles(t)) {
                        ++m_nConverted;
                        continue;
                    }
                } else if (reason.IsEmpty()) {
                    if (m_bFixed)
                        PrintFixedTuple(t.values, t.count, m_projection.m_nDecimalDigits, m_text);
                    else
                        dfPrintXYZ(t.values, m_text, t.count, m_projection.m_nDecimalDigits);
                    m_s.out << m_text << '\n';
                    ++m_nConverted;
                    continue;
                }
                if (!reason.IsEmpty()) t.message = reason.str();
            }
            m_s.err << "geoconv: " << t.where << t.number << ": " << t.message << '\n';
            ++bad;
        }
        m_nPending = 0;
        return bad;
    }
    long long Converted() const { return m_nConverted; }

private:
    struct Tuple {
        double values[4];
        double input[4];
        int count;
        const char* where;
        long long number;
        std::string message;
    };

    // A latitude and longitude as angle texts, into the input side's values (the
    // side's order where the text has no hemisphere letters).
    void ReadAngles(std::string_view text, Tuple& t)
    {
        double latitude = 0;
        double longitude = 0;
        std::string message;
        if (!m_inputAxes) {
            t.message = "'" + Shown(text) + "' "
                        + (CDmsText::ReadPair(text, CDmsText::orderLatitudeFirst, latitude, longitude, message)
                               ? "reads as angles, but the input side takes plane coordinates"
                               : "is no coordinate tuple")
                        + " (two to four numbers joined by commas, e.g. 20500000,3380000)";
            return;
        }
        const auto order = m_inputAxes->LatitudeFirst() ? CDmsText::orderLatitudeFirst : CDmsText::orderLongitudeFirst;
        if (!CDmsText::ReadPair(text, order, latitude, longitude, message)) {
            t.message = message;
            return;
        }
        m_inputAxes->ToValues(latitude, longitude, t.values);
        t.count = 2;
    }

    // The result as the two angle texts in the output side's order (the colon style
    // signed, the others with hemisphere letters), then any further
    // value as its number text, joined by blanks; false and t.message set for a result
    // that has no angle text.
    bool PrintAngles(Tuple& t)
    {
        double latitude = 0;
        double longitude = 0;
        m_outputAxes.FromValues(t.values, latitude, longitude);
        const bool letters = *m_dms != CDmsText::styleColon;
        const auto latitudeAxis = letters ? CDmsText::axisLatitude : CDmsText::axisNone;
        const auto longitudeAxis = letters ? CDmsText::axisLongitude : CDmsText::axisNone;
        std::string angles[2];
        std::string message;
        if (!CDmsText::Write(latitude, *m_dms, latitudeAxis, m_nDmsDecimals, angles[0], message)
            || !CDmsText::Write(longitude, *m_dms, longitudeAxis, m_nDmsDecimals, angles[1], message)) {
            t.message = message;
            return false;
        }
        const bool latitudeFirst = m_outputAxes.LatitudeFirst();
        m_s.out << angles[latitudeFirst ? 0 : 1] << ' ' << angles[latitudeFirst ? 1 : 0];
        for (int i = 2; i < t.count; ++i) m_s.out << ' ' << NumberText(t.values[i], m_projection.m_nDecimalDigits);
        m_s.out << '\n';
        return true;
    }

    Tuple& Next()
    {
        if (m_nPending == m_batch.size()) m_batch.emplace_back();
        Tuple& t = m_batch[m_nPending++];
        std::fill(t.values, t.values + 4, 0.0);
        t.message.clear();
        return t;
    }

    CProjection& m_projection;
    const CCheckedBatch m_checks;
    CliStreams& m_s;
    std::vector<Tuple> m_batch;
    std::size_t m_nPending = 0;
    bool m_bFixed;
    std::optional<CGeographicAxes> m_inputAxes;
    std::optional<CDmsText::Style> m_dms;
    CGeographicAxes m_outputAxes;
    int m_nDmsDecimals;
    char m_text[kTupleTextCapacity] = {};
    long long m_nConverted = 0;
};

// Tuples converted together at most; a batch also ends where standard input has nothing
// more at hand, so that a line typed (or sent by a program) is answered before the next.
constexpr std::size_t kPointBatch = 4096;

}  // namespace

int RunPoint(const Options& options, CliStreams& s)
{
    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    CProjection projection;
    // The TUPLE operands choose the datum shift between two EPSG codes by their area.
    CSideSetup::CPairOptions pair = PairOptions(options);
    for (const std::string& operand : options.operands) {
        double values[4] = {};
        if (ReadTuple(TrimSpace(operand), values) >= 2) pair.points.emplace_back(values[0], values[1]);
    }
    SetUpSides(projection, *options.from, *options.to, file, s.err, options.verbose, pair);
    if (options.digits) projection.SetDecimalDigits(*options.digits);

    std::optional<CGeographicAxes> inputAxes;
    CGeographicAxes axes;
    std::string why;
    if (CGeographicAxes::Of(projection.m_ParameterIn, axes, why)) inputAxes = axes;
    CGeographicAxes outputAxes;
    if (options.dms && !CGeographicAxes::Of(projection.m_ParameterOut, outputAxes, why))
        throw CliError(kExitUsageError, "--dms needs a geographic output side: " + why);
    const int dmsDecimals = options.dms ? options.digits.value_or(CDmsText::DefaultDecimals(*options.dms)) : 0;
    PointConverter converter(projection, s, options.fixed, inputAxes, options.dms, outputAxes, dmsDecimals);
    long long bad = 0;
    if (!options.operands.empty()) {
        for (std::size_t i = 0; i < options.operands.size(); ++i)
            converter.Add(options.operands[i], "tuple ", static_cast<long long>(i + 1));
        bad += converter.Flush();
    } else {
        std::string line;
        long long number = 0;
        while (std::getline(s.in, line)) {
            ++number;
            const std::string_view text = TrimSpace(line);
            if (!text.empty()) converter.Add(text, "standard input, line ", number);
            if (converter.Pending() >= kPointBatch || s.inIsTerminal || s.in.rdbuf()->in_avail() <= 0) {
                bad += converter.Flush();
                if (s.inIsTerminal) s.out.flush();
                if (!s.out) break;  // reported below
            }
        }
        bad += converter.Flush();
    }
    s.out.flush();
    if (!s.out) throw CliError(kExitDataError, WriteErrorMessage(s.out));
    if (options.verbose)
        s.err << "geoconv: converted " << Counted(converter.Converted(), "tuple") << ", " << bad << " not converted\n";
    return bad > 0 ? kExitDataError : kExitSuccess;
}

}  // namespace geoconv::cli
