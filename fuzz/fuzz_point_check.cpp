// SPDX-License-Identifier: MIT
// The point checks: CSideCheck::CPointCheck (Point and Points) against the exact form,
// CSideCheck::Point, for fuzzed side pairs and tuples. Input: the input side's argument
// string, a line end, the output side's, a line end, one byte of rules, shape and tuple
// size, then the values, three bytes each: a byte that picks a scale and an offset, and
// a 16-bit signed step (so the values gather where the checks decide: near meridians,
// zone prefixes, 9 degrees, the poles, the 1002 km limit), or, with the raw bit of the
// knobs, eight bytes of a double each (NaN, infinities, subnormals).
// Invariants: CPointCheck::Point gives Point's reason for every tuple; Points gives the
// count of refused tuples, the first one's index and Point's reason for it; no reason
// shows NaN as a distance ("lies nan"); no undefined behaviour.
#include "FuzzInput.h"

#include <geoconv/projection/Projection.h>
#include <geoconv/projection/SideCheck.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Shape {
    double a, f;
};
// The globe, a sphere, a flattening the bound does not serve, an extreme one, a tiny
// axis and a degenerate one (e2 rounds to 1).
// clang-format off
constexpr Shape kShapes[] = {
    {6378137.0, 1 / 298.257223563}, {6371000.0, 0.0}, {6378137.0, 1 / 150.0},
    {6378137.0, 1 / 3.0},           {1.0, 1 / 298.257}, {6378137.0, 1 - 1e-13},
};
// clang-format on

constexpr double kScales[] = {1e-6, 1e-3, 0.1, 1, 30, 1000, 30000, 300000};
constexpr double kOffsets[] = {0,       30,       90,  117,  180,     360,     500000,   1002000,  3.38e6, 1e7,  2.05e7,
                               5e7,     1.1e8,    -90, -180, -2.05e7, 1170000, 20500000, 61500000, 9e6,    -9e6, 1e300,
                               -500000, 1.0019e6, 8.5, 9,    9.5,     89.9,    -117,     200,      720,    0.5};

[[noreturn]] void Fail(const char* what, const std::string& in, const std::string& out, const double* p, int n,
                       const std::string& expected, const std::string& got)
{
    std::fprintf(stderr, "fuzz_point_check: %s\n  in  \"%s\"\n  out \"%s\"\n  tuple", what, in.c_str(), out.c_str());
    for (int j = 0; j < n; ++j) std::fprintf(stderr, " %.17g", p[j]);
    std::fprintf(stderr, "\n  Point  \"%s\"\n  check  \"%s\"\n", expected.c_str(), got.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string rest(reinterpret_cast<const char*>(data), size);
    const std::string in = fuzzinput::CText(fuzzinput::TakeLine(rest));
    const std::string out = fuzzinput::CText(fuzzinput::TakeLine(rest));
    if (rest.empty()) return 0;
    const auto knobs = static_cast<unsigned char>(rest[0]);
    rest.erase(0, 1);
    const int n = 2 + knobs % 3;
    const Shape& shape = kShapes[(knobs / 3) % 6];
    const bool raw = (knobs & 0x80) != 0;

    std::vector<double> values;  // n a tuple, tuple after tuple
    if (raw) {
        values.resize(rest.size() / sizeof(double));
        if (!values.empty()) std::memcpy(values.data(), rest.data(), values.size() * sizeof(double));
    } else {
        for (std::size_t i = 0; i + 3 <= rest.size(); i += 3) {
            const auto pick = static_cast<unsigned char>(rest[i]);
            const auto step = static_cast<std::int16_t>(static_cast<unsigned char>(rest[i + 1])
                                                        | (static_cast<unsigned char>(rest[i + 2]) << 8));
            const double offset = kOffsets[pick % 32];
            values.push_back(((pick & 0x80) != 0 ? -offset : offset)
                             + kScales[(pick / 32) % 4 * 2 + (step & 1)] * step);
        }
    }
    const std::size_t count = values.size() / static_cast<std::size_t>(n);
    if (count == 0) return 0;

    CProjection p;
    p.SetArgv(CString(in.c_str()), CString(out.c_str()));
    p.SetEarch(p.m_ParameterIn.m_nEarchY, p.m_ParameterIn.m_nEarchX);
    p.Initial(shape.a, shape.f);

    // The outputs as the pipeline gives them, in columns of their own; the inputs stay
    // interleaved, n a tuple.
    std::vector<double> outputs[4];
    for (std::size_t i = 0; i < count; ++i) {
        double q[4] = {0, 0, 0, 0};
        std::memcpy(q, &values[i * static_cast<std::size_t>(n)], static_cast<std::size_t>(n) * sizeof(double));
        CProjection converter(p);
        converter.Exchange(q, n);
        for (int j = 0; j < 4; ++j) outputs[j].push_back(q[j]);
    }

    const CSideCheck::CPointCheck check(p);
    std::size_t refused = 0, first = 0;
    std::string firstReason;
    for (std::size_t i = 0; i < count; ++i) {
        const double* input = &values[i * static_cast<std::size_t>(n)];
        const double output[4] = {outputs[0][i], outputs[1][i], outputs[2][i], outputs[3][i]};
        const std::string exact = CSideCheck::Point(p, input, output, n).str();
        const std::string prepared = check.Point(p, input, output, n).str();
        if (prepared != exact) Fail("CPointCheck::Point differs from Point", in, out, input, n, exact, prepared);
        if (exact.find("lies nan") != std::string::npos || exact.find("lies -nan") != std::string::npos)
            Fail("a reason shows NaN as a distance", in, out, input, n, exact, prepared);
        if (!exact.empty() && refused++ == 0) {
            first = i;
            firstReason = exact;
        }
    }

    CSideCheck::CPointCheck::Columns inputColumns, outputColumns;
    for (int j = 0; j < 4; ++j) {
        inputColumns.values[j] = values.data() + (j < n ? j : 0);
        inputColumns.strides[j] = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(n) * sizeof(double));
        outputColumns.values[j] = outputs[j].data();
        outputColumns.strides[j] = static_cast<std::ptrdiff_t>(sizeof(double));
    }
    std::size_t batchFirst = count;
    CString batchReason("untouched");
    const std::size_t batchRefused = check.Points(p, count, n, inputColumns, outputColumns, batchFirst, batchReason);
    const std::string expected = refused > 0 ? firstReason : "untouched";
    if (batchRefused != refused || (refused > 0 && batchFirst != first) || batchReason.str() != expected)
        Fail("CPointCheck::Points differs from Point", in, out,
             &values[(refused > 0 ? first : 0) * static_cast<std::size_t>(n)], n,
             expected + " (" + std::to_string(refused) + " refused, first " + std::to_string(first) + ")",
             batchReason.str() + " (" + std::to_string(batchRefused) + " refused, first " + std::to_string(batchFirst)
                 + ")");
    return 0;
}
