// SPDX-License-Identifier: MIT
// The file conversion with a report: the same output and results as without one, the
// counts, the hooks in the order of the file with their line numbers, lines of numbers
// copied unchanged with the reason, a stop that leaves the output as it was, and
// values written with exactly their decimals.
#include "TempDirTest.h"

#include <geoconv/projection/FileConversionReport.h>
#include <geoconv/projection/Projection.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kDegrees = "China-1980 Gauss 6,-1,0,2 2,2 0,0";  // north first
const char* const kDegreesEastFirst = "China-1980 Gauss 6,-1,0,2 0,2 0,0";

// Records every call as a line of text.
class RecordingReport : public CFileConversionReport {
public:
    bool OnStatement(CProjection& projection, long long line, const CString& argument) override
    {
        events.push_back("statement " + std::to_string(line) + " '" + argument.str() + "' -> "
                         + projection.GetInArgv().str());
        return stopAtStatement != m_nStatements;
    }
    bool OnTuple(const CProjection& /*projection*/, long long line, const double* input, const double* output,
                 int n) override
    {
        events.push_back("tuple " + std::to_string(line) + " n=" + std::to_string(n) + " " + std::to_string(input[0])
                         + " -> " + std::to_string(output[0]));
        return true;
    }
    bool OnUnconvertedLine(long long line, const CString& token, const CString& reason) override
    {
        events.push_back("unconverted " + std::to_string(line) + " '" + token.str() + "': " + reason.str());
        return true;
    }
    std::vector<std::string> events;
    long long stopAtStatement = -1;
};

class FileConversionReport : public TempDirTest {
protected:
    CProjection Projection() const
    {
        CProjection projection;
        projection.SetArgv(CString(kDegreesEastFirst), CString(kDegrees));
        projection.Initial(6378137.0, 1 / 298.257);
        return projection;
    }
};

const char* const kFile =
    "PROJECTION\n"
    "China-1980 Gauss 6,-1,0,2 2,2 0,0\n"  // from line 3 on: north first, no swap
    "POINT 1,2 3,4,5 word 17\n"            // two tuples and a lone number: converted
    "20512345.678 3381234.567\n"           // columns
    "new\n"
    "1 in a block\n"
    "ENDNEW\n"
    "A 1;2 TEXT Information\n"  // another separator
    "B 1.5, 2024-05-01 nan\n";  // a comma without a second number

TEST_F(FileConversionReport, ReportsWhatTheConversionMetInTheOrderOfTheFile)
{
    Put(Path("in.dat"), kFile);
    CProjection plain = Projection();
    ASSERT_EQ(plain.Exchange(CString(Path("in.dat")), CString(Path("plain.out")), "w"), 0);

    CProjection projection = Projection();
    RecordingReport report;
    ASSERT_EQ(projection.Exchange(CString(Path("in.dat")), CString(Path("report.out")), "w", report), 0);
    EXPECT_EQ(Get(Path("report.out")), Get(Path("plain.out")));

    const std::vector<std::string> expected = {
        "statement 2 'China-1980 Gauss 6,-1,0,2 2,2 0,0' -> China-1980 Gauss 6,-1,0,2 2,2 0,0",
        "tuple 3 n=2 1.000000 -> 1.000000",
        "tuple 3 n=3 3.000000 -> 3.000000",
        "unconverted 4 '20512345.678': a lone number: a tuple is two to four numbers joined by commas",
        "unconverted 8 '1;2': ';' after the number 1: only a comma joins the numbers of a tuple",
        "unconverted 9 '1.5,': a comma after the number 1.5 but no second number",
    };
    EXPECT_EQ(report.events, expected);
    EXPECT_EQ(report.m_nLines, 9);
    EXPECT_EQ(report.m_nTuples, 2);
    EXPECT_EQ(report.m_nStatements, 1);
    EXPECT_EQ(report.m_nUnconvertedLines, 3);
}

// A token whose tuple the classic reader ("%lf,%lf,%lf,%lf") takes while text follows
// it: the tuple converted and the rest dropped, as old hosts get it (the output is the
// plain call's, each such token as Exchange(char*) writes it), and the line reported
// after its tuples, with what was dropped.
TEST_F(FileConversionReport, TuplesCutFromTheirTokensAreReported)
{
    struct CutCase {
        const char* token;
        const char* reason;
    };
    const CutCase cases[] = {
        {"36.5,117,1,2,3", "',3' after the tuple 36.5,117,1,2 was dropped: a tuple has at most four numbers"},
        {"36.5,117abc", "'abc' after the tuple 36.5,117 was dropped: only the tuple was converted"},
        {"36.5,117;5", "';5' after the tuple 36.5,117 was dropped: only the tuple was converted"},
        {"36.5,117,", "',' after the tuple 36.5,117 was dropped: only the tuple was converted"},
        {"3.65e1,117,x", "',x' after the tuple 3.65e1,117 was dropped: only the tuple was converted"},
        {"36.5,117,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
         "',3,4,5,6,7,8,9,10,11,12,...' after the tuple 36.5,117,1,2 was dropped: a tuple has at most four numbers"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.token);
        // A whole tuple and a lone number around the cut token: only the cut is told.
        Put(Path("in.dat"), std::string("1,2\n1,2 ") + c.token + " 7 3,4\n5\n");
        CProjection plain = Projection();
        ASSERT_EQ(plain.Exchange(CString(Path("in.dat")), CString(Path("plain.out")), "w"), 0);
        CProjection projection = Projection();
        RecordingReport report;
        ASSERT_EQ(projection.Exchange(CString(Path("in.dat")), CString(Path("report.out")), "w", report), 0);
        EXPECT_EQ(Get(Path("report.out")), Get(Path("plain.out")));

        char text[256];
        std::snprintf(text, sizeof text, "%s", c.token);
        CProjection single = Projection();
        ASSERT_GE(single.Exchange(text), 2);
        const std::string line2 = Get(Path("plain.out")).substr(4);
        EXPECT_EQ(line2.substr(0, line2.find('\n')), "2,1 " + std::string(text) + " 7 4,3");

        ASSERT_EQ(report.events.size(), 6u);
        EXPECT_EQ(report.events[4], "unconverted 2 '" + std::string(c.token) + "': " + c.reason);
        EXPECT_EQ(report.events[5],
                  "unconverted 3 '5': a lone number: a tuple is two to four numbers joined by commas");
        EXPECT_EQ(report.m_nTuples, 4);
        EXPECT_EQ(report.m_nUnconvertedLines, 2);
    }
}

TEST_F(FileConversionReport, AStopAtAStatementLeavesTheOutputAsItWas)
{
    Put(Path("in.dat"), "1,2\nPROJECTION\nChina-1980 Polar 6,2\n3,4\n");
    Put(Path("out.dat"), "the old output\n");
    CProjection projection = Projection();
    RecordingReport report;
    report.stopAtStatement = 1;
    EXPECT_EQ(projection.Exchange(CString(Path("in.dat")), CString(Path("out.dat")), "w", report), 3);
    EXPECT_EQ(Get(Path("out.dat")), "the old output\n");
    EXPECT_EQ(report.events.back(), "statement 3 'China-1980 Polar 6,2' -> China-1980 Gauss 6,-1,0,2 0,2 0,0");
    EXPECT_EQ(report.m_nLines, 3);

    // A statement that ends the file has no argument line.
    Put(Path("last.dat"), "1,2\nPROJECTION");
    RecordingReport last;
    CProjection other = Projection();
    EXPECT_EQ(other.Exchange(CString(Path("last.dat")), CString(Path("last.out")), "w", last), 0);
    EXPECT_EQ(last.events.back(), "statement 2 '' -> China-1980 Gauss 6,-1,0,2 0,2 0,0");
}

TEST_F(FileConversionReport, FixedDecimalsKeepTheTrailingZeros)
{
    Put(Path("in.dat"), "1.5,2,3.25 -7,1e300 1,2.123456789\n");
    CProjection projection = Projection();
    projection.SetDecimalDigits(3);
    CFileConversionReport report;
    report.m_bFixedDecimals = true;
    ASSERT_EQ(projection.Exchange(CString(Path("in.dat")), CString(Path("out.dat")), "w", report), 0);
    // East first in, north first out: each pair swaps; 1e300 keeps its long text.
    const std::string out = Get(Path("out.dat"));
    EXPECT_EQ(out.substr(0, 18), "2.000,1.500,3.250 ");
    EXPECT_NE(out.find(" 2.123,1.000\n"), std::string::npos) << out;
}

}  // namespace
