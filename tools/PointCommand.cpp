// geoconv point: tuple operands, or a stream of tuples on standard input.
#include "Commands.h"

#include "CliText.h"
#include "ParameterFileSource.h"
#include "SideSetup.h"

#include <geoconv/projection/Projection.h>
#include <geoconv/projection/SideCheck.h>
#include <geoconv/textutil/CoordinateText.h>

#include <string>

namespace geoconv::cli {
namespace {

class PointConverter {
public:
    PointConverter(CProjection& projection, CliStreams& s) : m_projection(projection), m_s(s) {}

    // Converts text and prints it; false (and a message naming the operand or the line
    // of standard input) when it is no tuple or its result is no coordinate. Allocates nothing per tuple.
    bool Convert(std::string_view text, const char* where, long long number)
    {
        double values[4] = {0, 0, 0, 0};
        const int count = ReadTuple(text, values);
        if (count < 2) {
            m_s.err << "geoconv: " << where << number << ": '" << Shown(text)
                    << "' is no coordinate tuple (two to four numbers joined by commas, e.g. 20500000,3380000)\n";
            return false;
        }
        double input[4] = {values[0], values[1], values[2], values[3]};
        const int n = m_projection.Exchange(values, count);
        const CString reason = CSideCheck::Point(m_projection, input, values, n);
        if (!reason.IsEmpty()) {
            m_s.err << "geoconv: " << where << number << ": " << reason.str() << '\n';
            return false;
        }
        dfPrintXYZ(values, m_text, n, m_projection.m_nDecimalDigits);
        m_s.out << m_text << '\n';
        ++m_nConverted;
        return true;
    }
    long long Converted() const { return m_nConverted; }

private:
    CProjection& m_projection;
    CliStreams& m_s;
    char m_text[kTupleTextCapacity] = {};
    long long m_nConverted = 0;
};

}  // namespace

int RunPoint(const Options& options, CliStreams& s)
{
    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    CProjection projection;
    SetUpSides(projection, *options.from, *options.to, file, s.err);
    if (options.digits) projection.SetDecimalDigits(*options.digits);

    PointConverter converter(projection, s);
    long long bad = 0;
    if (!options.operands.empty()) {
        for (std::size_t i = 0; i < options.operands.size(); ++i)
            if (!converter.Convert(options.operands[i], "tuple ", static_cast<long long>(i + 1))) ++bad;
    } else {
        std::string line;
        long long number = 0;
        while (std::getline(s.in, line)) {
            ++number;
            const std::string_view text = Trim(line);
            if (text.empty()) continue;
            if (!converter.Convert(text, "standard input, line ", number)) ++bad;
            if (s.inIsTerminal) s.out.flush();
            if (!s.out) break;                     // reported below
        }
    }
    s.out.flush();
    if (!s.out) throw CliError(kExitDataError, WriteErrorMessage(s.out));
    if (options.verbose)
        s.err << "geoconv: converted " << converter.Converted() << " tuples, " << bad << " not read\n";
    return bad > 0 ? kExitDataError : kExitSuccess;
}

}  // namespace geoconv::cli
