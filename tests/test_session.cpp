// SPDX-License-Identifier: MIT
// The session layer that the front ends share: the parameter file search (the file
// named, GEOCONV_PARAMETER_FILE, the file beside the program only where the front end
// chooses it, the built-in default), the side setup's diagnostics and errors as data
// (kind, side, line, text, whose fault) with no tool's text in them, and the checked
// file report's stop and warnings with their lines.
#include "TempDirTest.h"

#include <geoconv/projection/Projection.h>
#include <geoconv/session/CheckedBatch.h>
#include <geoconv/session/CheckedFileReport.h>
#include <geoconv/session/DiagnosticList.h>
#include <geoconv/session/ParameterFileSource.h>
#include <geoconv/session/SessionError.h>
#include <geoconv/session/SideSetup.h>
#include <geoconv/system/WorkerPool.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kIni = GEOCONV_TEST_DATA "/projection_datum.ini";
const CSideSetup::CNames kNames{"the source", "the target"};

// GEOCONV_PARAMETER_FILE set to value (unset for nullptr) while the object lives.
class ScopedParameterFileVariable {
public:
    explicit ScopedParameterFileVariable(const char* value)
    {
        if (const char* old = ::getenv(CParameterFileSource::kEnvironmentVariable)) m_old = old;
        if (value)
            ::setenv(CParameterFileSource::kEnvironmentVariable, value, 1);
        else
            ::unsetenv(CParameterFileSource::kEnvironmentVariable);
    }
    ~ScopedParameterFileVariable()
    {
        if (m_old)
            ::setenv(CParameterFileSource::kEnvironmentVariable, m_old->c_str(), 1);
        else
            ::unsetenv(CParameterFileSource::kEnvironmentVariable);
    }
    ScopedParameterFileVariable(const ScopedParameterFileVariable&) = delete;
    ScopedParameterFileVariable& operator=(const ScopedParameterFileVariable&) = delete;

private:
    std::optional<std::string> m_old;
};

using Kind = CParameterFileSource::Kind;

class SessionParameterFile : public TempDirTest {
protected:
    void SetUp() override
    {
        Put(m_beside, "[Beside]\na=6378137\n1/f=298.257\n");
        Put(m_named, "[Named]\na=6378137\n1/f=298.257\n");
        Put(m_given, "[Given]\na=6378137\n1/f=298.257\n");
    }
    const std::string m_beside = Path("Projection.ini");
    const std::string m_named = Path("named.ini");
    const std::string m_given = Path("given.ini");
};

// The file beside the program is read only where the front end asks for the rule; a
// file named by the caller comes first, the built-in content last.
TEST_F(SessionParameterFile, BesideTheProgramOnlyWhenTheFrontEndChoosesIt)
{
    const ScopedParameterFileVariable unset(nullptr);
    const struct {
        std::optional<std::string> given;
        std::string beside;
        Kind kind;
        std::string path;
    } cases[] = {
        {std::nullopt, "", Kind::BuiltIn, ""},
        {std::nullopt, m_beside, Kind::BesideProgram, m_beside},
        {std::nullopt, Path("missing.ini"), Kind::BuiltIn, ""},
        {m_given, m_beside, Kind::Given, m_given},
    };
    for (const auto& c : cases) {
        const CParameterFileSource source = CParameterFileSource::ResolveBeside(c.given, c.beside);
        EXPECT_EQ(source.GetKind(), c.kind) << c.beside;
        if (!c.path.empty()) {
            EXPECT_EQ(source.Path(), c.path);
        }
    }
    // Without the rule the search never looks beside the program.
    EXPECT_EQ(CParameterFileSource::Resolve(std::nullopt, false).GetKind(), Kind::BuiltIn);
    const CParameterFileSource builtIn = CParameterFileSource::ResolveBeside(std::nullopt, "");
    EXPECT_EQ(builtIn.Describe(), "the built-in default parameter file");
}

// GEOCONV_PARAMETER_FILE names the file when the caller names none, before the file
// beside the program; empty, it is as if unset; a file it names that cannot be read
// fails the search with the variable's name in the message.
TEST_F(SessionParameterFile, EnvironmentVariableNamesTheFile)
{
    {
        const ScopedParameterFileVariable named(m_named.c_str());
        const CParameterFileSource source = CParameterFileSource::ResolveBeside(std::nullopt, m_beside);
        EXPECT_EQ(source.GetKind(), Kind::Environment);
        EXPECT_EQ(source.Path(), m_named);
        EXPECT_EQ(source.Describe(), "parameter file '" + m_named + "'");
        EXPECT_EQ(CParameterFileSource::Resolve(std::nullopt, false).GetKind(), Kind::Environment);
        EXPECT_EQ(CParameterFileSource::ResolveBeside(m_given, m_beside).GetKind(), Kind::Given);
    }
    {
        const ScopedParameterFileVariable empty("");
        EXPECT_EQ(CParameterFileSource::ResolveBeside(std::nullopt, m_beside).GetKind(), Kind::BesideProgram);
    }
    const std::string missing = Path("missing.ini");
    const ScopedParameterFileVariable named(missing.c_str());
    try {
        CParameterFileSource::ResolveBeside(std::nullopt, m_beside);
        ADD_FAILURE() << "a missing file named by the variable was taken";
    } catch (const CSessionError& error) {
        EXPECT_FALSE(error.IsArgumentFault());
        EXPECT_EQ(std::string(error.what()), "cannot open parameter file '" + missing
                                                 + "': No such file or directory (named by GEOCONV_PARAMETER_FILE)");
    }
}

// Which tool command to run is the front end's to say: no message names one.
void ExpectNoToolText(const std::string& text)
{
    EXPECT_EQ(text.find("geoconv"), std::string::npos) << text;
    EXPECT_EQ(text.find("--from"), std::string::npos) << text;
}

// The sink gets the setup's notes and warnings as data, each with its kind and side,
// the sides named as the front end named them.
TEST(SessionSideSetup, SinkReceivesStructuredDiagnostics)
{
    const CParameterFileSource file = CParameterFileSource::FromPath(kIni);
    CProjection projection;
    CDiagnosticList sink;
    CSideSetup::SetUp(projection, "WGS-72 Gauss 6,-1,0,2", "China-1954 Gauss 6,-1,0,2 2,2 0,0", file, kNames, sink);
    ASSERT_EQ(sink.Items().size(), 2u);
    const CDiagnostic& note = sink.Items()[0];
    EXPECT_EQ(note.m_nKind, CDiagnostic::kindNote);
    EXPECT_EQ(note.m_nSide, CDiagnostic::sideSource);
    EXPECT_EQ(note.m_strText,
              "the source 'WGS-72 Gauss 6,-1,0,2' takes defaults: no axis,unit token: east value"
              " first, kilometres (1,3)");
    const CDiagnostic& zero = sink.Items()[1];
    EXPECT_EQ(zero.m_nKind, CDiagnostic::kindWarning);
    EXPECT_EQ(zero.m_strText.rfind("parameter file '" + std::string(kIni)
                                       + "' has no datum conversion from 'WGS-72'"
                                         " to 'China-1954' ([OldToNew] line ",
                                   0),
              0u)
        << zero.m_strText;

    CDiagnosticList geodetic;
    CSideSetup::SetUp(projection, "WGS-84 Gauss 6,-1,0,2 2,2 0,0", "China-1954 Gauss 6,-1,0,2 2,2 0,0", file, kNames,
                      geodetic);
    ASSERT_EQ(geodetic.Items().size(), 1u);
    EXPECT_EQ(geodetic.Items()[0].m_nKind, CDiagnostic::kindWarning);
    EXPECT_EQ(geodetic.Items()[0].m_strText,
              "both sides are geodetic: no datum shift is applied between 'WGS-84' and 'China-1954'; give one side"
              " in plane coordinates for a datum conversion");
    for (const CDiagnostic& d : sink.Items()) ExpectNoToolText(d.m_strText);

    CDiagnosticList verbose;
    CSideSetup::SetUp(projection, "China-1954 Gauss 6,20,0,0 1,1 0,0", "WGS-84 Gauss 6,-1,0,2 2,2 0,0", file, kNames,
                      verbose, true);
    ASSERT_EQ(verbose.Items().size(), 1u);
    EXPECT_EQ(verbose.Items()[0].m_nKind, CDiagnostic::kindInfo);
    EXPECT_EQ(verbose.Items()[0].m_strText.rfind("datum: parameter file '", 0), 0u) << verbose.Items()[0].m_strText;
}

// What stops the setup is an error with its side, whose input is at fault, and the
// subject a front end may point its user to; a statement's error carries its line.
TEST(SessionSideSetup, ErrorsAreStructured)
{
    const CParameterFileSource file = CParameterFileSource::FromPath(kIni);
    CProjection projection;
    CDiagnosticList sink;
    try {
        CSideSetup::SetUp(projection, "WGS-84 Gauss 6,-1,0,2 2,2 0,0", "Bessel Gauss 6,20,0,0 1,1 0,0", file, kNames,
                          sink);
        ADD_FAILURE() << "an ellipsoid the file does not hold was taken";
    } catch (const CSessionError& error) {
        const CDiagnostic& d = error.Diagnostic();
        EXPECT_EQ(d.m_nKind, CDiagnostic::kindError);
        EXPECT_EQ(d.m_nSide, CDiagnostic::sideTarget);
        EXPECT_EQ(d.m_nFault, CDiagnostic::faultArgument);
        EXPECT_EQ(d.m_nSubject, CDiagnostic::subjectUnknownEllipsoid);
        EXPECT_EQ(d.m_strText, "unknown ellipsoid 'Bessel' in the target: parameter file '" + std::string(kIni)
                                   + "' has no section of that name");
    }
    try {
        CSideSetup::ExpandShorthand("EPSG:2036", "the source", CDiagnostic::sideSource);
        ADD_FAILURE() << "a deprecated EPSG code was taken";
    } catch (const CSessionError& error) {
        EXPECT_TRUE(error.IsArgumentFault());
        EXPECT_EQ(error.Diagnostic().m_nSubject, CDiagnostic::subjectArgumentStringForm);
        ExpectNoToolText(error.what());
    }

    CSideSetup::SetUp(projection, "China-1954 Gauss 6,20,0,0 1,1 0,0", "WGS-84 Gauss 6,-1,0,2 2,2 0,0", file, kNames,
                      sink);
    projection.SetInArgv(CString("Bessel Gauss 6,20,0,0 1,1 0,0"));
    try {
        CSideSetup::CheckStatement(projection, "Bessel Gauss 6,20,0,0 1,1 0,0", file, "the statement of line 7", 7,
                                   sink, false);
        ADD_FAILURE() << "a statement's unknown ellipsoid was taken";
    } catch (const CSessionError& error) {
        const CDiagnostic& d = error.Diagnostic();
        EXPECT_EQ(d.m_nSide, CDiagnostic::sideStatement);
        EXPECT_EQ(d.m_nLine, 7);
        EXPECT_EQ(d.m_nFault, CDiagnostic::faultData);
        EXPECT_EQ(d.m_nSubject, CDiagnostic::subjectUnknownEllipsoid);
        ExpectNoToolText(d.m_strText);
    }
}

class SessionFileReport : public TempDirTest {
protected:
    // Converts text with the checked report (strict or not); returns the conversion's result.
    int Convert(const std::string& text, bool strict, CDiagnosticList& sink, std::optional<CCheckedFileReport>& report)
    {
        Put(Path("in.dat"), text);
        CProjection projection;
        CSideSetup::SetUp(projection, m_from, "WGS-84 Gauss 6,-1,0,2 2,2 0,0", m_file, kNames, sink);
        report.emplace(m_file, "'in.dat'", strict, sink);
        return projection.Exchange(CString(Path("in.dat")), CString(Path("out.dat")), "w", *report);
    }
    const CParameterFileSource m_file = CParameterFileSource::FromPath(kIni);
    std::string m_from = "WGS-84 Gauss 6,20,0,0 1,1 0,0";
};

// A refused statement stops the conversion with its error, line and subject kept for
// the front end; the lines of numbers not wholly converted are summed up, or stop a
// strict conversion at their line.
TEST_F(SessionFileReport, StopsAndSummariesCarryTheirLines)
{
    CDiagnosticList sink;
    std::optional<CCheckedFileReport> report;
    EXPECT_EQ(Convert("PROJECTION\nBessel Gauss 6,20,0,0 1,1 0,0\nPOINT 500000,3380000\n", false, sink, report),
              CCheckedFileReport::kStopped);
    EXPECT_EQ(report->StopDiagnostic().m_nSide, CDiagnostic::sideStatement);
    EXPECT_EQ(report->StopDiagnostic().m_nLine, 2);
    EXPECT_EQ(report->StopDiagnostic().m_nSubject, CDiagnostic::subjectUnknownEllipsoid);
    EXPECT_EQ(
        report->StopMessage().rfind("unknown ellipsoid 'Bessel' in the PROJECTION statement of 'in.dat', line 2: ", 0),
        0u)
        << report->StopMessage();

    // Line 3: a tuple converted to values that are no coordinate (20000 km off its meridian).
    const std::string lines = "POINT 500000,3380000\nPOINT 5\nPOINT 20500000,3380000\n";
    const std::string lone = "('5': a lone number: a tuple is two to four numbers joined by commas)";
    CDiagnosticList told;
    EXPECT_EQ(Convert(lines, false, told, report), 0);
    EXPECT_EQ(report->UnconvertedSummary(), "'in.dat': 1 line of numbers was not wholly converted: line 2 " + lone);
    EXPECT_EQ(report->BadTuples(), 1);
    ASSERT_FALSE(told.Items().empty());
    EXPECT_EQ(told.Items().back().m_nKind, CDiagnostic::kindError);
    EXPECT_EQ(told.Items().back().m_nLine, 3);
    EXPECT_EQ(told.Items().back().m_strText, report->FirstBadTuple());
    EXPECT_EQ(report->FirstBadTuple().rfind("'in.dat', line 3: the point lies 20000 km", 0), 0u);
    EXPECT_EQ(Convert(lines, true, sink, report), CCheckedFileReport::kStopped);
    EXPECT_EQ(report->StopDiagnostic().m_nLine, 2);
    EXPECT_EQ(report->StopMessage(), "'in.dat', line 2: numbers not wholly converted " + lone);
}

// The first packed DDD.MMSSsss value of the input is told to the sink with its line,
// whichever front end converts.
TEST_F(SessionFileReport, PackedDegreesAreToldOnce)
{
    m_from = "WGS-84 Gauss 6,-1,0,2 2,0 0,0";
    CDiagnosticList sink;
    std::optional<CCheckedFileReport> report;
    ASSERT_EQ(Convert("POINT 30,117\nPOINT 30.1530,117.2045\nPOINT 31.1530,117.2045\n", false, sink, report), 0);
    int told = 0;
    for (const CDiagnostic& d : sink.Items()) {
        if (d.m_strText.find("only the first such value is reported") == std::string::npos) continue;
        ++told;
        EXPECT_EQ(d.m_nKind, CDiagnostic::kindWarning);
        EXPECT_EQ(d.m_nLine, 2);
        EXPECT_EQ(d.m_strText.rfind("'in.dat', line 2: ", 0), 0u) << d.m_strText;
    }
    EXPECT_EQ(told, 1);
}

// The checked report on several threads checks the tuples on the workers: the refused
// tuples of many chunks are told as the serial conversion tells them (the first
// kShownBadTuples with their lines, the first one kept, all counted), a strict
// conversion stops at the first refused in file order, and the first packed value is
// told once with its line, for any count of threads and size of chunk.
TEST_F(SessionFileReport, RefusalsOfManyChunksInFileOrderOnAnyThreads)
{
    struct Run {
        int result = 0;
        std::vector<std::string> told;  // kind, line and text of each diagnostic
        std::string stop, firstBad, unconverted, output;
        long long bad = 0, tuples = 0, lines = 0;
    };
    const auto convert = [&](const std::string& text, bool strict, unsigned jobs, std::size_t chunk) {
        Put(Path("in.dat"), text);
        std::remove(Path("out.dat").c_str());
        CDiagnosticList sink;
        CProjection projection;
        CSideSetup::SetUp(projection, m_from, "WGS-84 Gauss 6,-1,0,2 2,2 0,0", m_file, kNames, sink);
        CCheckedFileReport report(m_file, "'in.dat'", strict, sink);
        Run r;
        r.result =
            projection.ExchangeParallel(CString(Path("in.dat")), CString(Path("out.dat")), "w", report, jobs, chunk);
        for (const CDiagnostic& d : sink.Items())
            r.told.push_back(std::to_string(d.m_nKind) + " " + std::to_string(d.m_nLine) + " " + d.m_strText);
        r.stop = report.StopMessage();
        r.firstBad = report.FirstBadTuple();
        r.unconverted = report.UnconvertedSummary();
        r.bad = report.BadTuples();
        r.tuples = report.m_nTuples;
        r.lines = report.m_nLines;
        std::ifstream out(Path("out.dat"), std::ios::binary);
        r.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
        return r;
    };

    // Plane values east first in zone 20; 14 of them 20000 km off the meridian, the
    // first at line 151, spread over the file.
    const long long refused[] = {151, 152, 700, 1203, 1204, 1205, 1900, 2400, 2401, 2950, 3300, 3301, 3900, 3999};
    std::string plane;
    for (long long line = 1, k = 0; line <= 4000; ++line) {
        const bool bad = k < 14 && refused[k] == line;
        if (bad) ++k;
        plane += (bad ? "20" : "") + std::to_string(500000 + line * 7) + "," + std::to_string(3380000 + line * 11)
                 + (line % 500 == 0 ? " 5\n" : "\n");
    }
    // Packed DMS degrees north first: whole degrees, then DDD.MMSS values from line 1501.
    const std::string packedFrom = "WGS-84 Gauss 6,-1,0,2 2,0 0,0";
    std::string packed;
    for (long long line = 1; line <= 3000; ++line)
        packed += line < 1501 ? "30,117\n" : "30." + std::to_string(1000 + line % 5000) + ",117.2045\n";

    for (const bool strict : {false, true}) {
        m_from = "WGS-84 Gauss 6,20,0,0 1,1 0,0";
        const Run serial = convert(plane, strict, 1, 0);
        if (strict) {
            EXPECT_EQ(serial.result, CCheckedFileReport::kStopped);
            EXPECT_EQ(serial.stop.rfind("'in.dat', line 151: the point lies 2000", 0), 0u) << serial.stop;
            EXPECT_EQ(serial.lines, 151);
        } else {
            EXPECT_EQ(serial.result, 0);
            EXPECT_EQ(serial.bad, 14);
            EXPECT_EQ(serial.firstBad.rfind("'in.dat', line 151: the point lies 2000", 0), 0u) << serial.firstBad;
            ASSERT_EQ(serial.told.size(), static_cast<std::size_t>(CCheckedFileReport::kShownBadTuples));
            EXPECT_EQ(serial.told.back().rfind(std::to_string(CDiagnostic::kindError) + " 2950 ", 0), 0u);
            EXPECT_EQ(serial.tuples, 4000);
        }
        m_from = packedFrom;
        const Run serialPacked = convert(packed, strict, 1, 0);
        ASSERT_EQ(serialPacked.told.size(), 1u);
        EXPECT_EQ(
            serialPacked.told[0].rfind(std::to_string(CDiagnostic::kindWarning) + " 1501 'in.dat', line 1501: ", 0), 0u)
            << serialPacked.told[0];
        for (const unsigned jobs : {2u, 3u, 8u}) {
            for (const std::size_t chunk : {std::size_t{200}, std::size_t{4096}, std::size_t{0}}) {
                SCOPED_TRACE(std::string(strict ? "strict" : "not strict") + ", jobs " + std::to_string(jobs)
                             + ", chunks of " + std::to_string(chunk) + " bytes");
                for (const bool isPacked : {false, true}) {
                    m_from = isPacked ? packedFrom : "WGS-84 Gauss 6,20,0,0 1,1 0,0";
                    const Run& expected = isPacked ? serialPacked : serial;
                    const Run parallel = convert(isPacked ? packed : plane, strict, jobs, chunk);
                    EXPECT_EQ(parallel.result, expected.result);
                    EXPECT_EQ(parallel.told, expected.told);
                    EXPECT_EQ(parallel.stop, expected.stop);
                    EXPECT_EQ(parallel.firstBad, expected.firstBad);
                    EXPECT_EQ(parallel.unconverted, expected.unconverted);
                    EXPECT_EQ(parallel.bad, expected.bad);
                    EXPECT_EQ(parallel.tuples, expected.tuples);
                    EXPECT_EQ(parallel.lines, expected.lines);
                    EXPECT_EQ(parallel.output, expected.output);
                }
            }
        }
    }
}

// The checked batch converts as the point pipeline does and counts what the checks
// refuse, with the first refused tuple in array order, on one thread or several.
TEST(SessionCheckedBatch, RefusalsInOrderOnAnyCountOfThreads)
{
    CProjection projection;
    projection.SetArgv(CString("WGS-84 Gauss 6,-1,0,2 2,2 0,0"), CString("WGS-84 Gauss 6,20,0,0 1,1 0,0"));
    ASSERT_EQ(projection.Initial(6378137.0, 1 / 298.257223563), 1);
    constexpr std::size_t kCount = 3 * CCheckedBatch::kTuplesPerSlice + 17;
    const std::size_t refusedAt[] = {CCheckedBatch::kTuplesPerSlice + 5, 2 * CCheckedBatch::kTuplesPerSlice + 1,
                                     kCount - 1};
    std::vector<double> latitude(kCount), longitude(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        latitude[i] = 20.0 + 20.0 * static_cast<double>(i) / kCount;
        longitude[i] = 115.0 + 4.0 * static_cast<double>(i % 97) / 97;
    }
    for (const std::size_t i : refusedAt) latitude[i] = 95.0;  // beyond the pole
    std::vector<double> expected[2] = {latitude, longitude};
    for (std::size_t i = 0; i < kCount; ++i) {
        double p[3] = {latitude[i], longitude[i], 0.0};
        CProjection copy(projection);
        copy.Exchange(p, 2);
        expected[0][i] = p[0];
        expected[1][i] = p[1];
    }
    for (const unsigned threads : {1u, 4u}) {
        std::vector<double> x = latitude, y = longitude;
        const CCheckedBatch::CColumn cx{x.data(), sizeof(double)}, cy{y.data(), sizeof(double)};
        const CCheckedBatch::CRefusals refusals =
            CCheckedBatch::Exchange(projection, kCount, cx, cy, nullptr, threads, true,
                                    [threads] { return std::make_shared<CWorkerPool>(threads); });
        EXPECT_EQ(refusals.count, 3u) << threads;
        EXPECT_EQ(refusals.first, refusedAt[0]) << threads;
        const std::size_t at = refusedAt[0];
        const double input[2] = {95.0, longitude[at]};
        const double output[2] = {x[at], y[at]};
        EXPECT_EQ(refusals.reason, CCheckedBatch(projection).Refusal(projection, input, output, 2).str());
        EXPECT_FALSE(refusals.reason.empty());
        for (std::size_t i = 0; i < kCount; ++i) {
            if (std::isnan(expected[0][i])) continue;
            ASSERT_EQ(x[i], expected[0][i]) << i;
            ASSERT_EQ(y[i], expected[1][i]) << i;
        }
    }
}

}  // namespace
