// SPDX-License-Identifier: MIT
// Text data file conversion and coordinate tuple texts of CProjection.
//
// Most cases convert between two geodetic sides in decimal degrees, north first: the
// pipeline then only divides and multiplies by the degrees per radian, so a tuple
// comes back as its own number text ("1.50" prints as "1.5") and the layout rules
// show alone. An input side with east first swaps the two values, which shows which
// description a tuple was converted with.
#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/CoordinateText.h>
#include <geoconv/textutil/NumberScan.h>

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kDegrees = "China-1980 Gauss 6,-1,0,2 2,2 0,0";  // north first
// The two descriptions differ only in the first number of their third group, 2 for north first and
// 0 for east first, so converting from this one to kDegrees swaps the first two values and changes
// nothing else.
const char* const kDegreesEastFirst = "China-1980 Gauss 6,-1,0,2 0,2 0,0";

// Records every progress fraction.
class RecordingProjection : public CProjection {
public:
    // Overrides the progress hook, so the sequence of calls made during a conversion can be
    // compared value by value.
    void SetProgressPos(double fraction) override { fractions.push_back(fraction); }
    using CProjection::Exchange;  // the protected text-to-values form too
    // Grows over every conversion on the same object; a test that checks it has to clear it before
    // converting.
    std::vector<double> fractions;
};

// GoogleTest builds a fresh fixture for each test, but the cases of one test's loop share proj. A
// projection statement in one case therefore stays in force for the next unless the test sets the
// input side again.
class FileConversion : public ::testing::Test {
protected:
    // Both sides start out equal, so numbers change only in how they are printed. A fatal failure
    // here keeps the test body from running on an unset projection.
    void SetUp() override { ASSERT_NE(proj.SetArgv(kDegrees, kDegrees), 0); }

    // Converts text through files; returns the output file's bytes.
    std::string Convert(const std::string& text, int expectedResult = 0)
    {
        // The file names are fixed, so a second call in the same test overwrites the input and
        // output of the first. Only the returned string outlives the next call.
        const fs::path in = dir / "in.dat", out = dir / "out.dat";
        WriteFileBytes(in, text);
        // EXPECT rather than ASSERT, because the fatal macros return without a value and compile
        // only in functions returning void.
        EXPECT_EQ(proj.Exchange(CString(in.string()), CString(out.string()), "w"), expectedResult);
        return ReadFileBytes(out);
    }

    TempDir temp;
    // Initialized from temp, so it must stay declared after it: members are initialized in
    // declaration order.
    const fs::path dir = temp.Path();
    RecordingProjection proj;
};

// Shared by the layout and the token-end tables. The two line ends that the converter adds after
// the data are left out of output and appended by the tests.
struct LayoutCase {
    const char* name;
    const char* input;
    const char* output;  // before the closing "\n\n"
};

// The block cases pin a signed depth: NEW adds one, ENDNEW takes one away, and lines are copied
// unchanged while it is not zero. In "negative depth" the leading ENDNEW gives -1, so "1.0,2"
// stays as it is; NEW brings the depth back to 0 and the next "1.0,2" prints as "1,2". A token
// with fewer than two leading numbers is no tuple and keeps its text, which is why "1.50" alone is
// not shortened.
const LayoutCase kLayoutCases[] = {
    {"empty file", "", ""},
    {"tuple", "1.50,2.250\n", "1.5,2.25\n"},
    {"word tuple word", "word 1.50,2.25 word\n", "word 1.5,2.25 word\n"},
    {"leading blanks dropped", "  a  b\n", "a b\n"},
    {"tab becomes blank", "a\tb\n", "a b\n"},
    {"trailing blanks leave one", "a b   \n", "a b \n"},
    {"all-blank line", "   \n", "\n"},
    {"empty line", "\n", "\n"},
    {"last line without line end", "a 1.0,2.0", "a 1,2 "},
    {"last line with trailing blanks and no line end", "a  ", "a \n"},
    {"one number stays", "1.50\n", "1.50\n"},
    {"semicolon is no separator", "1.5;2.25\n", "1.5;2.25\n"},
    {"empty field ends the tuple", "1.50,,2\n", "1.50,,2\n"},
    {"three numbers", "1.50,2.5,3.25\n", "1.5,2.5,3.25\n"},
    {"four numbers", "1,2,3.0,4.0\n", "1,2,3,4\n"},
    {"five numbers keep the first four", "1,2,3,4,5\n", "1,2,3,4\n"},
    {"two numbers then letters", "1.50,2.25abc\n", "1.5,2.25\n"},
    {"read as %lf reads", "1e2,0x10 +1.5,-.5 1.,2e-1\n", "100,16 1.5,-0.5 1,0.2\n"},
    {"block copied unchanged", "NEW\n1.50,2\nENDNEW\n1.50,2\n", "NEW\n1.50,2\nENDNEW\n1.5,2\n"},
    {"nested blocks", "NEW\nNEW\n1.0,2\nENDNEW\n1.0,2\nENDNEW\n1.0,2\n",
     "NEW\nNEW\n1.0,2\nENDNEW\n1.0,2\nENDNEW\n1,2\n"},
    {"negative depth", "ENDNEW\n1.0,2\nNEW\n1.0,2\n", "ENDNEW\n1.0,2\nNEW\n1,2\n"},
    {"keywords in any case", "new\n1.0,2\nEndNew\n1.0,2\n", "new\n1.0,2\nEndNew\n1,2\n"},
    {"keyword letters then more", "NEWS  x\n1.0,2\n", "NEWS  x\n1.0,2\n"},
    {"indented keyword is data", " NEW\n1.0,2\n", "NEW\n1,2\n"},
    {"statement inside a block", "NEW\nPROJECTION\nx  y\nENDNEW\n", "NEW\nPROJECTION\nx  y\nENDNEW\n"},
    {"block line without line end", "NEW", "NEW"},
};

// Each input runs with both kinds of line end against one expected text, so CRLF input must come
// out with plain line feeds.
TEST_F(FileConversion, LayoutAndLineClasses)
{
    for (const auto& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        const std::string expected = std::string(c.output) + "\n\n";
        EXPECT_EQ(Convert(c.input), expected);
        EXPECT_EQ(Convert(ToCrlf(c.input)), expected) << "with CRLF line ends";
    }
}

// Tuples whose numbers end just before, at or after the token's end, where the reading
// of several digits at once must stop.
const LayoutCase kTokenEndCases[] = {
    {"eight decimals then a blank", "1.12345678 2.5,3.12345678\n", "1.12345678 2.5,3.12345678\n"},
    {"decimals cut by a blank", "1.5,2.1234567 89\n", "1.5,2.1234567 89\n"},
    {"decimals cut by a tab", "1.5,2.1234\t1,2\n", "1.5,2.1234 1,2\n"},
    {"line ends inside eight decimals", "1.5,2.1234567", "1.5,2.1234567 "},
    {"comma then a blank", "1.5,2.5, 3\n", "1.5,2.5 3\n"},
    {"comma ends the line", "1.5,2.5,\n", "1.5,2.5\n"},
    {"letter after the fourth number", "1,2,3,4x\n", "1,2,3,4\n"},
    {"letter inside eight decimals", "1.5,2.12x45678\n", "1.5,2.12\n"},
    {"exponent after plain digits", "1.5,2.5e1\n", "1.5,25\n"},
    {"second point", "1.5,2.5.5\n", "1.5,2.5\n"},
    {"sign alone", "1.5,- 2\n", "1.5,- 2\n"},
    {"long mantissa", "1.5,2.123456789012345678901\n", "1.5,2.123456789\n"},
    {"long integer part", "12345678901234567890,1\n", "12345678901234567168,1\n"},
};

// A token is converted as far as its numbers reach and the rest is dropped, but needs two numbers
// to count as a tuple: "1.5,-" has one and is copied. In "long integer part" doubles of that size
// lie 2048 apart, so 12345678901234567890 prints as its nearest double, 12345678901234567168.
TEST_F(FileConversion, TuplesEndWhereTheirTokenEnds)
{
    for (const auto& c : kTokenEndCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Convert(c.input), std::string(c.output) + "\n\n");
    }
}

TEST_F(FileConversion, ProjectionStatementReplacesTheInputSide)
{
    // A separate object supplies the output side's argument text in the form the library prints
    // it; the converter writes that text where the input had its argument line.
    CProjection out;
    out.SetArgv(kDegrees, kDegrees);
    const std::string outArgv = out.GetOutArgv().str();

    const std::string input = std::string("1.0,2.0\nPROJECTION\n") + kDegreesEastFirst + "\n1.0,2.0\n";
    for (const auto& text : {input, ToCrlf(input)}) {
        // The first pass leaves proj with east first. Without this reset the line before the
        // statement would print as "2,1" in the CRLF pass.
        ASSERT_NE(proj.SetInArgv(kDegrees), 0);
        // The same "1.0,2.0" stands before and after the statement: it prints as "1,2" under the
        // old input side and as "2,1" under the new one.
        EXPECT_EQ(Convert(text), "1,2\nPROJECTION\n" + outArgv + "\n2,1\n\n\n");
        CProjectionParameter expected;
        expected.SetArgv(kDegreesEastFirst);
        // Compares against the library's own rendering of the arguments, not the literal, since
        // the two spellings need not match.
        EXPECT_EQ(proj.GetInArgv(), expected.GetArgv());
        EXPECT_EQ(proj.GetOutArgv(), outArgv);
    }
}

TEST_F(FileConversion, StatementAtTheEndStillWritesTheOutputSide)
{
    // No argument line follows the statement in either input, so the input side must still be this
    // one afterwards.
    const std::string before = proj.GetInArgv().str();
    // The statement keeps its line though the file ends without a line end.
    EXPECT_EQ(Convert("PROJECTION"), "PROJECTION\n" + proj.GetOutArgv().str() + "\n\n\n");
    EXPECT_EQ(Convert("projection\n"), "projection\n" + proj.GetOutArgv().str() + "\n\n\n");
    EXPECT_EQ(proj.GetInArgv().str(), before);
}

TEST_F(FileConversion, LongArgumentLineDoesNotSpillIntoTheData)
{
    // The 400 blanks belong to the argument line. If a reader with a limited line area left some
    // of them over, they would count as an all-blank data line and add an empty line before "2,1".
    const std::string input = std::string("PROJECTION\n") + kDegreesEastFirst + std::string(400, ' ') + "\n1.0,2.0\n";
    EXPECT_EQ(Convert(input), "PROJECTION\n" + proj.GetOutArgv().str() + "\n2,1\n\n\n");
}

TEST_F(FileConversion, LinesOfAnyLengthAreOneLine)
{
    // Far beyond any old line area and beyond one read block: no tuple is cut in two.
    std::string input, expected;
    // Each round adds 13 bytes, 390000 in all, so a tuple cut at a buffer's edge would print as
    // two pieces and show up in the comparison.
    for (int i = 0; i < 30000; ++i) {
        input += "12.50,-3.250 ";
        expected += "12.5,-3.25 ";
    }
    // A single token without digits, to show that the length of one word is not limited either.
    const std::string word(5000, 'w');
    input += word + "\n1.0,2.0\n";
    expected += word + "\n1,2\n\n\n";
    EXPECT_EQ(Convert(input), expected);
    EXPECT_EQ(Convert(ToCrlf(input)), expected);
}

TEST_F(FileConversion, ProgressFractionsOfBytesRead)
{
    // Each fraction is the bytes read so far over the file size. In the statement case
    // "PROJECTION" with its line end takes 11 of 41 bytes. The argument line's 26 bytes bring no
    // call and are included in the next one, after the last 4 bytes: 41 / 41 = 1.
    struct ProgressCase {
        const char* name;
        const char* input;
        std::vector<double> fractions;
    };
    // clang-format off
    const ProgressCase cases[] = {
        {"four data lines", "1,2\n3,4\n5,6\n7,8\n", {0.25, 0.5, 0.75, 1.0}},
        {"last line without line end", "1,2\n3,45", {0.5, 1.0}},
        {"CRLF counted as bytes", "1,2\r\n3,4\r\n", {0.5, 1.0}},
        {"argument line has no call of its own", "PROJECTION\n80 Gauss 6,-1,0,2 2,2 0,0\n1,2\n",
         {11.0 / 41, 1.0}},
        {"empty file", "", {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        proj.fractions.clear();
        Convert(c.input);
        // Fatal, because the loop below indexes both vectors by the expected size.
        ASSERT_EQ(proj.fractions.size(), c.fractions.size());
        for (std::size_t i = 0; i < c.fractions.size(); ++i) EXPECT_DOUBLE_EQ(proj.fractions[i], c.fractions[i]);
        if (!c.fractions.empty()) {
            // Compared exactly, unlike the fractions above: the end of the file must report 1.0
            // itself, not a value close to it.
            EXPECT_EQ(proj.fractions.back(), 1.0);
        }
    }
}

// The output is recognised as the input by file identity, not by comparing paths: a symbolic link,
// a hard link and a detour through ".." must all be refused with result 2 before anything is
// written.
TEST_F(FileConversion, OutputNamingTheInputLeavesItUntouched)
{
    const std::string text = "1.50,2.25\nword\n";
    const fs::path in = dir / "in.dat";
    // The directory has to exist for the spelling "sub/../in.dat" to resolve.
    fs::create_directories(dir / "sub");
    WriteFileBytes(in, text);
    fs::create_symlink(in, dir / "link.dat");
    fs::create_hard_link(in, dir / "hard.dat");
    const fs::path spellings[] = {in, dir / "." / "in.dat", dir / "sub" / ".." / "in.dat", dir / "link.dat",
                                  dir / "hard.dat"};
    for (const auto& out : spellings) {
        // Append mode is refused as well, although it would not truncate the input.
        for (const char* mode : {"w", "wt", "a"}) {
            SCOPED_TRACE(out.string() + " " + mode);
            EXPECT_EQ(proj.Exchange(CString(in.string()), CString(out.string()), mode), 2);
            EXPECT_EQ(ReadFileBytes(in), text);
        }
    }
}

TEST_F(FileConversion, FilesThatCannotBeOpened)
{
    const fs::path in = dir / "in.dat";
    WriteFileBytes(in, "1,2\n");
    // Result 1 stands for a failure on the input and 2 for one on the output. The missing input
    // must also leave no output file behind.
    EXPECT_EQ(proj.Exchange(CString((dir / "missing.dat").string()), CString((dir / "out.dat").string()), "w"), 1);
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
    // The directory "no" is never created, so the output cannot be opened; the next call fails
    // because its output path is itself a directory.
    EXPECT_EQ(proj.Exchange(CString(in.string()), CString((dir / "no" / "out.dat").string()), "w"), 2);
    EXPECT_EQ(proj.Exchange(CString(in.string()), CString(dir.string()), "w"), 2);
    EXPECT_EQ(ReadFileBytes(in), "1,2\n");
    EXPECT_EQ(proj.Exchange(CString(in.string()), CString((dir / "out.dat").string()), nullptr), 2);
    // A directory opens but cannot be read: a failure, not an empty conversion.
    fs::create_directories(dir / "sub");
    EXPECT_EQ(proj.Exchange(CString((dir / "sub").string()), CString((dir / "out.dat").string()), "w"), 1);
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
}

TEST_F(FileConversion, WriteErrorIsAFailure)
{
    // Writes to this device fail for lack of space. The converted text is only a few bytes, so
    // with buffered output the error may not appear before the flush or close, and the result has
    // to cover that too.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
    const fs::path in = dir / "in.dat";
    WriteFileBytes(in, "1.50,2.25\n");
    EXPECT_EQ(proj.Exchange(CString(in.string()), CString("/dev/full"), "w"), 2);
}

TEST_F(FileConversion, ExistingOutputIsReplacedWhole)
{
    const fs::path in = dir / "in.dat", out = dir / "out.dat";
    WriteFileBytes(in, "1.50,2.25\n");
    // Much longer than the new result, so old bytes left behind would be seen.
    WriteFileBytes(out, std::string(1000, 'x'));
    // These differ from the usual defaults for a new file, so replacing the output by a newly
    // created file shows unless the permissions are carried over.
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(proj.Exchange(CString(in.string()), CString(out.string()), "w"), 0);
    EXPECT_EQ(ReadFileBytes(out), "1.5,2.25\n\n\n");
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only in.dat and out.dat may remain in the directory.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), 2u) << "no temporary file is left behind";

    // An exclusive mode fails on an existing output and leaves it as it was.
    EXPECT_EQ(proj.Exchange(CString(in.string()), CString(out.string()), "wx"), 2);
    EXPECT_EQ(ReadFileBytes(out), "1.5,2.25\n\n\n");

    // Appending keeps what the output held.
    WriteFileBytes(out, "old\n");
    EXPECT_EQ(proj.Exchange(CString(in.string()), CString(out.string()), "a"), 0);
    EXPECT_EQ(ReadFileBytes(out), "old\n1.5,2.25\n\n\n");
}

TEST_F(FileConversion, NumbersIndependentOfTheLocale)
{
    // The locale belongs to the whole process. Systems spell its name differently, so two forms
    // are tried; a failed call changes nothing, and the skip needs no restoring.
    const char* const localeName = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (localeName == nullptr && std::setlocale(LC_ALL, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma";
    const std::string output = Convert("1.50,2.25 0.125,-7.5e1\n");
    char text[64] = "1.50,2.25";
    const int n = proj.Exchange(text);
    // Restored before the checks, so that neither their messages nor later tests run with a
    // decimal comma.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(output, "1.5,2.25 0.125,-75\n\n\n");
    EXPECT_EQ(n, 2);
    EXPECT_STREQ(text, "1.5,2.25");
}

// A projection statement takes effect whole: the new input side's ellipsoid and datum
// parameters are loaded again from the parameter file of the last Initial.
TEST_F(FileConversion, StatementReloadsTheKernelsFromTheParameterFile)
{
    const fs::path ini = dir / "Projection.ini";
    WriteFileBytes(ini, std::string(NProjectionParameterFile::DefaultParameterFileText()));
    const char* const from1980 = "China-1980 Gauss 6,-1,0,2 2,2 0,0";
    const char* const from1954 = "China-1954 Gauss 6,-1,0,2 2,2 0,0";
    const char* const plane1980 = "China-1980 Gauss 6,-1,0,2 2,1 0,0";
    const double point[3] = {36.5, 117.25, 0};

    // Computes the expected text with a new object initialized from the same file, so it owes
    // nothing to the state of proj. The nine decimals match what the file conversion prints by
    // default.
    auto printed = [&](const char* in) {
        CProjection fresh;
        fresh.SetArgv(in, plane1980);
        fresh.Initial(CString(ini.string()));
        double p[4] = {point[0], point[1], point[2], 0};
        fresh.Exchange(p, 2);
        char text[4 * kNumberTextCapacity];
        dfPrintXYZ(p, text, 2, 9);
        return std::string(text);
    };
    const std::string on1980 = printed(from1980), on1954 = printed(from1954);
    // Guards the test itself: if both inputs gave the same text, a statement that reloaded nothing
    // would pass.
    ASSERT_NE(on1980, on1954) << "the datum shift between the two must show";

    ASSERT_NE(proj.SetArgv(from1980, plane1980), 0);
    ASSERT_NE(proj.Initial(CString(ini.string())), 0);
    const std::string input = "36.5,117.25\nPROJECTION\n" + std::string(from1954) + "\n36.5,117.25\n";
    EXPECT_EQ(Convert(input), on1980 + "\nPROJECTION\n" + proj.GetOutArgv().str() + "\n" + on1954 + "\n\n\n");

    // After Initial(a, f) nothing is reloaded: the kernels keep that shape.
    ASSERT_NE(proj.SetArgv(from1980, plane1980), 0);
    ASSERT_NE(proj.Initial(6378245.0, 1 / 298.3), 0);
    // The expected text comes from proj itself before the statement runs. The statement then names
    // the same input side, so the output can differ only if the kernels were loaded again.
    double p[4] = {point[0], point[1], 0, 0};
    proj.Exchange(p, 2);
    char text[4 * kNumberTextCapacity];
    dfPrintXYZ(p, text, 2, 9);
    const std::string before = text;
    proj.SetArgv(from1980, plane1980);
    const std::string sameNames = std::string("PROJECTION\n") + from1980 + "\n36.5,117.25\n";
    EXPECT_EQ(Convert(sameNames), "PROJECTION\n" + proj.GetOutArgv().str() + "\n" + before + "\n\n\n");
}

// The tuples are read and printed on a fast path for plain decimals; every result must
// be the one of the general reader (ScanCommaDoubles), the pipeline and dfPrintXYZ.
TEST_F(FileConversion, TuplesReadAndPrintedAsTheGeneralRoutinesDo)
{
    // The fixed seed repeats the same values on each run with one standard library; the
    // distributions may yield others elsewhere.
    std::mt19937_64 rng(7);
    // Picked for the edges of reading and rounding: 0.125 is an exact tie at two decimals, -0.0005
    // can round to zero, 9007199254740993 is 2^53 + 1 and has no double of its own, and 5e-324 and
    // 1.7976931348623157e308 are the smallest and largest positive doubles.
    std::vector<std::string> tokens = {"0.125,2.5",
                                       "0.375,-0.625",
                                       "-0.0005,0.0005",
                                       "1e300,1",
                                       "0,-0",
                                       "4503599627370497,9007199254740993",
                                       "123456789012345678901234,0.1",
                                       "0.00000000000000000000001,0.0000000000000000000000015",
                                       "1.99999999999999999999,5e-324",
                                       "nan,inf",
                                       "-inf,1.7976931348623157e308"};
    std::uniform_int_distribution<int> exponent(-14, 18), digitCount(1, 21), sign(0, 1);
    std::uniform_real_distribution<double> unit(1, 10);
    for (int i = 0; i < 3000; ++i) {
        std::string token;
        for (int k = 0; k < 2; ++k) {
            char number[64];
            const double v = (sign(rng) != 0 ? -1 : 1) * unit(rng) * std::pow(10.0, exponent(rng));
            // The remainder turns 20 into 0 and 21 into 1, so 0 to 19 decimals occur. The longest
            // text has a sign, 20 integer digits, a point and 19 decimals, 41 characters, and fits
            // the buffer.
            std::snprintf(number, sizeof number, "%.*f", digitCount(rng) % 20, v);
            token += (k == 0 ? "" : ",") + std::string(number);
        }
        tokens.push_back(token);
    }
    std::string input;
    for (const auto& t : tokens) input += t + "\n";
    for (const int digits : {0, 1, 2, 3, 6, 9, 12, 15, 19, 20, 40}) {
        SCOPED_TRACE(digits);
        // Must be the same count that is passed to dfPrintXYZ below, or the two texts differ by
        // their decimals alone.
        proj.SetDecimalDigits(digits);
        std::string expected;
        for (const auto& t : tokens) {
            double values[4] = {0, 0, 0, 0};
            const int count = geoconv::ScanCommaDoubles(t, values, 4);
            ASSERT_EQ(count, 2) << t;
            // The values go through the numeric pipeline as well, so that the rounding of its
            // division and multiplication is part of the expected text.
            const int n = proj.Exchange(values, count);
            char text[4 * kNumberTextCapacity];
            dfPrintXYZ(values, text, n, digits);
            expected += std::string(text) + "\n";
        }
        EXPECT_EQ(Convert(input), expected + "\n\n");
    }
}

// The result is the number of values read, at most four, or -1 for a text that is empty or blank.
struct TextCase {
    const char* text;
    int result;
    const char* after;
};

// With fewer than two numbers the text stays untouched, "1.50," included; from two on it is
// rewritten whole, which also drops leading blanks and trailing letters.
const TextCase kTextCases[] = {
    {"", -1, ""},
    {" \t ", -1, " \t "},
    {"abc", 0, "abc"},
    {"1.50", 1, "1.50"},
    {"1.50,", 1, "1.50,"},
    {"1.50,2.5", 2, "1.5,2.5"},
    {"  1.50,2.5", 2, "1.5,2.5"},
    {"1.50,2.5,3", 3, "1.5,2.5,3"},
    {"1,2,3,4,5", 4, "1,2,3,4"},
    {"1.5,2.25xyz", 2, "1.5,2.25"},
};

TEST_F(FileConversion, CoordinateTupleText)
{
    for (const auto& c : kTextCases) {
        SCOPED_TRACE(c.text);
        // The result is written over the input, so the buffer is sized for four printed numbers
        // and not for the text it starts with.
        char text[4 * kNumberTextCapacity];
        std::snprintf(text, sizeof text, "%s", c.text);
        EXPECT_EQ(proj.Exchange(text), c.result);
        EXPECT_STREQ(text, c.after);
    }
    ASSERT_NE(proj.SetInArgv(kDegreesEastFirst), 0);
    // East first on the input side swaps only the first two values; the third keeps its place.
    char swapped[4 * kNumberTextCapacity] = "1.5,2.5,7";
    EXPECT_EQ(proj.Exchange(swapped), 3);
    EXPECT_STREQ(swapped, "2.5,1.5,7");
}

TEST_F(FileConversion, TextToValuesKeepsTheCallersThirdValue)
{
    for (const auto& c : kTextCases) {
        SCOPED_TRACE(c.text);
        char text[4 * kNumberTextCapacity];
        std::snprintf(text, sizeof text, "%s", c.text);
        // The 7 marks the third value. A text with two numbers must leave it alone, while
        // "1.50,2.5,3" may replace it.
        double values[4] = {9, 9, 7, 9};
        EXPECT_EQ(proj.Exchange(text, values), c.result);
        EXPECT_STREQ(text, c.text) << "the text is left unchanged";
        if (c.result == 2) {
            EXPECT_EQ(values[2], 7);
        }
    }
    char text[] = "1.5,2.5";
    double values[4] = {0, 0, 7, 9};
    EXPECT_EQ(proj.Exchange(text, values), 2);
    // A tolerance, since the values pass through radians and back and may lose their last bits.
    EXPECT_NEAR(values[0], 1.5, 1e-12);
    EXPECT_NEAR(values[1], 2.5, 1e-12);
    EXPECT_EQ(values[2], 7);
    EXPECT_EQ(values[3], 9);
}

}  // namespace
