// SPDX-License-Identifier: MIT
// Tables of points: records cut into fields (quotes, delimiters, line breaks inside
// quotes), the layout detected from the first record, and whole tables converted with
// every byte but the converted values kept, in every dialect, in place and appended,
// with faults named by their lines, and the same bytes on one thread and on many.
#include "TempDirTest.h"

#include <geoconv/projection/Projection.h>
#include <geoconv/projection/TableConversion.h>
#include <geoconv/projection/TableFormat.h>
#include <geoconv/projection/TableLine.h>
#include <geoconv/session/DiagnosticList.h>
#include <geoconv/session/ParameterFileSource.h>
#include <geoconv/session/SideSetup.h>
#include <geoconv/textutil/NumberText.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// --- records -------------------------------------------------------------------------

struct SplitCase {
    const char* record;
    char delimiter;
    // Both lists are in field order and pair up by index. The first is compared with the bytes cut
    // from the record, the second with what is left once enclosing quotes are taken off and
    // doubled quotes are halved.
    std::vector<std::string> fields;  // as written, quotes included
    std::vector<std::string> values;  // as held
};
// The rows fix the quoting rules. A trailing delimiter makes one more empty field, so "a,,b," has
// four. With kBlanks a run of spaces and tabs counts as one separator, and blanks at either end
// make no field. A quote opens a quoted field only at the field's start: in 39°54'27"N it is plain
// text, while "x"y starts quoted, goes on after the closing quote and is held as xy.
const SplitCase kSplitCases[] = {
    {"1,39.9,116.4", ',', {"1", "39.9", "116.4"}, {"1", "39.9", "116.4"}},
    {"a,,b,", ',', {"a", "", "b", ""}, {"a", "", "b", ""}},
    {"\"x, y\",2", ',', {"\"x, y\"", "2"}, {"x, y", "2"}},
    {"\"say \"\"hi\"\"\";3", ';', {"\"say \"\"hi\"\"\"", "3"}, {"say \"hi\"", "3"}},
    {"\"two\nlines\"\t5", '\t', {"\"two\nlines\"", "5"}, {"two\nlines", "5"}},
    {"  p1   39.9\t116.4  ", CTableLine::kBlanks, {"p1", "39.9", "116.4"}, {"p1", "39.9", "116.4"}},
    {"\"a b\" 7", CTableLine::kBlanks, {"\"a b\"", "7"}, {"a b", "7"}},
    {"\"open, to the end", ',', {"\"open, to the end"}, {"open, to the end"}},
    {"1,39°54'27\"N,\"x\"y", ',', {"1", "39°54'27\"N", "\"x\"y"}, {"1", "39°54'27\"N", "xy"}},
};

TEST(TableLine, SplitKeepsEachFieldsBytes)
{
    for (const SplitCase& c : kSplitCases) {
        std::vector<CTableLine::CField> fields;
        CTableLine::Split(c.record, c.delimiter, fields);
        ASSERT_EQ(fields.size(), c.fields.size()) << c.record;
        const std::string record = c.record;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // begin and end are byte offsets into the record, with end one past the last byte, so
            // a field can be replaced in place without touching its neighbours.
            EXPECT_EQ(record.substr(fields[i].begin, fields[i].end - fields[i].begin), c.fields[i]) << c.record;
            EXPECT_EQ(CTableLine::Value(record, fields[i]), c.values[i]) << c.record;
        }
    }
}

TEST(TableLine, RecordEndSkipsLineFeedsInQuotes)
{
    // By offset, the quoted line feed is at 4 and the one ending the first record at 9; the second
    // record runs from 10 to 13. The third starts at 14 with a quote, and the doubled quote at 16
    // and 17 does not close it, so the line feed at 18 still belongs to the field.
    const std::string text = "1,\"a\nb\",2\n3,4\n\"c\"\"\n";
    CTableLine::ScanState state = CTableLine::scanFieldStart;
    EXPECT_EQ(CTableLine::RecordEnd(text, 0, ',', state), 9u);
    // RecordEnd reads the state and writes it back, so a scan that starts at a new record has to
    // begin from scanFieldStart again.
    state = CTableLine::scanFieldStart;
    EXPECT_EQ(CTableLine::RecordEnd(text, 10, ',', state), 13u);
    state = CTableLine::scanFieldStart;  // a quote left open: no end, and the state says so
    EXPECT_EQ(CTableLine::RecordEnd(text, 14, ',', state), std::string::npos);
    EXPECT_EQ(state, CTableLine::scanQuoted);
    // A quote inside a field is a byte like any other (a seconds mark).
    const std::string marks = "1,39°54'27\"N,116°23'29\"E\n2";
    state = CTableLine::scanFieldStart;
    // The expected offset is counted from the end because the degree sign takes more than one byte
    // in UTF-8; the last two bytes are the line feed and the 2.
    EXPECT_EQ(CTableLine::RecordEnd(marks, 0, ',', state), marks.size() - 2);
    // Read on where the last piece stopped, in quotes: the line feed belongs to the field.
    const std::string piece = "1,\"a\nb\"\n";
    state = CTableLine::scanFieldStart;
    // The first piece is the four bytes 1,"a and ends inside the quotes. The state is deliberately
    // not reset before the next call, which starts at the line feed at offset 4; from
    // scanFieldStart it would take that line feed for the record's end instead of the one at 7.
    EXPECT_EQ(CTableLine::RecordEnd(piece.substr(0, 4), 0, ',', state), std::string::npos);
    EXPECT_EQ(CTableLine::RecordEnd(piece, 4, ',', state), piece.size() - 1);
    EXPECT_EQ(CTableLine::Quote("a,b", ','), "\"a,b\"");
    // Quotes in the text are reason enough to enclose it, even where the delimiter does not occur,
    // and they are doubled so that Value gives the same text back.
    EXPECT_EQ(CTableLine::Quote("a \"b\"", ';'), "\"a \"\"b\"\"\"");
    EXPECT_EQ(CTableLine::Quote("plain", ','), "plain");
}

// --- layout ---------------------------------------------------------------------------

struct LayoutCase {
    const char* first;
    // Columns are given as 1-based numbers or as header names, in the order east, north, height;
    // the height may be left out. So {"3", "2"} resolves to the 0-based east 2 and north 1.
    std::vector<std::string> columns;
    std::int32_t header;
    char delimiter;
    bool hasHeader;
    int east, north, height;  // 0-based; -1 none
};
// With no header and no columns given, fields are taken by position: 50 in third place becomes the
// height, but the word lon in the same place, under headerAbsent, does not. Names such as lat and
// lon override the order of the list, so {"lat", "lon"} still gives east 2 and north 1, whereas L,
// B, H are taken in the order listed.
const LayoutCase kLayoutCases[] = {
    {"id,lat,lon,h", {}, CTableFormat::headerDetect, ',', true, 2, 1, 3},
    {"ID;Latitude;Longitude;Elevation", {}, CTableFormat::headerDetect, ';', true, 2, 1, 3},
    {"name\tx\ty", {}, CTableFormat::headerDetect, '\t', true, 1, 2, -1},
    {"name easting northing z", {}, CTableFormat::headerDetect, CTableLine::kBlanks, true, 1, 2, 3},
    {"\"lng\",\"lat\"", {}, CTableFormat::headerDetect, ',', true, 0, 1, -1},
    {"39.9,116.4,50", {}, CTableFormat::headerDetect, ',', false, 0, 1, 2},
    {"7,39.9,116.4", {"3", "2"}, CTableFormat::headerDetect, ',', false, 2, 1, -1},
    {"no,b,c", {"3", "2"}, CTableFormat::headerDetect, ',', true, 2, 1, -1},
    {"p,B,L,H", {"L", "B", "H"}, CTableFormat::headerDetect, ',', true, 2, 1, 3},
    // names that say what they hold, in either order
    {"p,lat,lon", {"lat", "lon"}, CTableFormat::headerDetect, ',', true, 2, 1, -1},
    {"p,lat,lon", {}, CTableFormat::headerAbsent, ',', false, 0, 1, -1},
};

TEST(TableFormat, ResolvesTheFirstRecord)
{
    for (const LayoutCase& c : kLayoutCases) {
        CTableFormat format;
        format.m_Columns = c.columns;
        format.m_nHeader = c.header;
        std::string message;
        ASSERT_TRUE(format.Resolve(c.first, message)) << c.first << ": " << message;
        EXPECT_EQ(format.m_cResolvedDelimiter, c.delimiter) << c.first;
        EXPECT_EQ(format.m_bHasHeader, c.hasHeader) << c.first;
        EXPECT_EQ(format.m_nEast, c.east) << c.first;
        EXPECT_EQ(format.m_nNorth, c.north) << c.first;
        EXPECT_EQ(format.m_nHeight, c.height) << c.first;
    }
}

struct RefusedLayout {
    const char* first;
    std::vector<std::string> columns;
    std::int32_t header;
    // The start of the message; Resolve may add more text after it.
    const char* message;
};
const RefusedLayout kRefusedLayouts[] = {
    {"id,name,value", {}, CTableFormat::headerDetect, "the header line names no east column"},
    {"id,lat,lon", {"lon", "elev"}, CTableFormat::headerDetect, "no column named 'elev' in the header line"},
    {"1,2,3", {"lon", "lat"}, CTableFormat::headerAbsent, "columns named by --columns need a header line"},
    {"1,2,3", {"5", "2"}, CTableFormat::headerDetect, "column 5 is beyond the first line's 3 fields"},
    {"1,2,3", {"2", "2"}, CTableFormat::headerDetect, "column 2 is given twice"},
};

TEST(TableFormat, RefusesLayoutsThatDoNotFit)
{
    for (const RefusedLayout& c : kRefusedLayouts) {
        CTableFormat format;
        format.m_Columns = c.columns;
        format.m_nHeader = c.header;
        std::string message;
        EXPECT_FALSE(format.Resolve(c.first, message)) << c.first;
        // rfind with position 0 can match at the very start alone, which makes this a prefix test.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.first << ": " << message;
    }
}

TEST(TableFormat, TellsAHeaderFromADataLine)
{
    EXPECT_TRUE(CTableFormat::LooksLikeHeader("id,lat,lon,h"));
    // The carriage return of a CRLF line may still be attached to the last name.
    EXPECT_TRUE(CTableFormat::LooksLikeHeader("Name;Y;X\r"));
    EXPECT_FALSE(CTableFormat::LooksLikeHeader("20500000,3380000"));
    // A single word is not enough to make a header.
    EXPECT_FALSE(CTableFormat::LooksLikeHeader("NEW"));
    EXPECT_FALSE(CTableFormat::LooksLikeHeader("lat lon"));  // words of a data file
    char d = 0;
    // The name is matched without regard to the capital letter.
    EXPECT_TRUE(CTableFormat::DelimiterOf("Tab", d));
    EXPECT_EQ(d, '\t');
    EXPECT_FALSE(CTableFormat::DelimiterOf("pipe", d));
}

// --- whole tables ----------------------------------------------------------------------

const CSideSetup::CNames kNames{"the source", "the target"};

// WGS 84 latitude, longitude to a 3-degree Gauss-Krueger zone (north value first).
void SetUpGps(CProjection& projection)
{
    const CParameterFileSource file = CParameterFileSource::Resolve(std::nullopt, false);
    CDiagnosticList sink;
    CSideSetup::SetUp(projection, "EPSG:4326", "EPSG:4548", file, kNames, sink);
}

// The text the conversion writes for value.
std::string Text(double value, int digits)
{
    char text[kNumberTextCapacity];
    dfFloatToString(text, value, digits);
    return text;
}

// expected with {N1} {E1} {N2} {E2} put in: the northing and easting of points 1 and 2.
std::string Expected(std::string text, CProjection& projection)
{
    // These are the coordinates written in the table cases below, as latitude and longitude. A
    // case that used another point would need it added here, along with its own pair of markers.
    const double points[2][2] = {{39.9075, 116.3915}, {30.5, 114.3}};
    for (int i = 0; i < 2; ++i) {
        double p[3] = {points[i][0], points[i][1], 0};
        // Exchange overwrites p with the northing and easting, and it is called on a copy so that
        // the projection under test is not the object used to work out the expected values.
        CProjection copy(projection);
        copy.Exchange(p, 2);
        const std::string n = "{N" + std::to_string(i + 1) + "}";
        const std::string e = "{E" + std::to_string(i + 1) + "}";
        // The search restarts after each replacement and ends because the number put in contains
        // no marker. The digits come from the projection, so the expected text is rounded like the
        // converted table.
        for (std::size_t at; (at = text.find(n)) != std::string::npos;)
            text.replace(at, n.size(), Text(p[0], projection.m_nDecimalDigits));
        for (std::size_t at; (at = text.find(e)) != std::string::npos;)
            text.replace(at, e.size(), Text(p[1], projection.m_nDecimalDigits));
    }
    return text;
}

struct TableCase {
    const char* name;
    const char* input;
    const char* expected;  // {N1} ... the converted values
    // Zero leaves the delimiter to be detected from the first record, which is what all the cases
    // here do.
    char delimiter = 0;
    std::vector<std::string> columns = {};
    // Names for new columns at the end of the record, easting first and then northing. When they
    // are given, the source coordinates stay as they were.
    std::vector<std::string> append = {};
    std::int32_t header = CTableFormat::headerDetect;
};
// Besides the delimiters, the rows cover what surrounds a value: runs of blanks, quotes, CRLF and
// a last line without a line feed all stay. In the appended cases a new name holding the delimiter
// is quoted in the header. The angle texts are point 1 again: 54/60 + 27/3600 = 0.9075 and 23/60 +
// 29.4/3600 = 0.3915.
const TableCase kTableCases[] = {
    {"comma", "id,lat,lon,h\n1,39.9075,116.3915,50\n2,30.5,114.3,7\n", "id,lat,lon,h\n1,{N1},{E1},50\n2,{N2},{E2},7\n"},
    {"columns in the other order", "lon,id,lat\n116.3915,a,39.9075\n", "lon,id,lat\n{E1},a,{N1}\n"},
    {"semicolon", "id;lat;lon\n\"p;1\";39.9075;116.3915\n", "id;lat;lon\n\"p;1\";{N1};{E1}\n"},
    {"tab", "name\tlatitude\tlongitude\nx\t39.9075\t116.3915", "name\tlatitude\tlongitude\nx\t{N1}\t{E1}"},
    {"whitespace", "name  lat   lon\n  a  39.9075   116.3915  \n", "name  lat   lon\n  a  {N1}   {E1}  \n"},
    {"quotes and a line break in a field", "id,note,lat,lon\n1,\"a \"\"b\"\",\nc\",\"39.9075\",116.3915\n",
     "id,note,lat,lon\n1,\"a \"\"b\"\",\nc\",\"{N1}\",{E1}\n"},
    {"CRLF", "id,lat,lon\r\n1,39.9075,116.3915\r\n2,30.5,114.3\r\n", "id,lat,lon\r\n1,{N1},{E1}\r\n2,{N2},{E2}\r\n"},
    {"no header, the side's order", "39.9075,116.3915\n30.5,114.3\n", "{N1},{E1}\n{N2},{E2}\n"},
    {"columns by number", "7,39.9075,116.3915,x\n", "7,{N1},{E1},x\n", 0, {"3", "2"}},
    {"appended",
     "id,lat,lon\n1,39.9075,116.3915\n",
     "id,lat,lon,x,y\n1,39.9075,116.3915,{E1},{N1}\n",
     0,
     {},
     {"x", "y"}},
    {"appended, semicolon",
     "id;lat;lon\r\n1;39.9075;116.3915\r\n",
     "id;lat;lon;E;\"N;m\"\r\n1;39.9075;116.3915;{E1};{N1}\r\n",
     0,
     {},
     {"E", "N;m"}},
    {"angle texts", "id,lat,lon\n1,\"39°54'27\"\"N\",116°23'29.4\"E\n", "id,lat,lon\n1,\"{N1}\",{E1}\n"},
    {"blank lines pass", "lat,lon\n39.9075,116.3915\n\n  \n", "lat,lon\n{N1},{E1}\n\n  \n"},
};

class TableConversionTest : public TempDirTest {};

TEST_F(TableConversionTest, KeepsEveryOtherByte)
{
    for (const TableCase& c : kTableCases) {
        CProjection projection;
        SetUpGps(projection);
        // The cases share the two file names, so a run has to replace the output left by the case
        // before it.
        Put(Path("in.csv"), c.input);
        CTableConversion table;
        table.m_Format.m_cDelimiter = c.delimiter;
        table.m_Format.m_Columns = c.columns;
        table.m_Format.m_Append = c.append;
        table.m_Format.m_nHeader = c.header;
        table.m_nJobs = 1;
        ASSERT_EQ(table.Run(projection, Path("in.csv"), Path("out.csv")), CTableConversion::resultDone)
            << c.name << ": " << table.m_strLayoutError;
        EXPECT_EQ(Get(Path("out.csv")), Expected(c.expected, projection)) << c.name;
        EXPECT_EQ(table.m_nFaults, 0) << c.name;
    }
}

TEST_F(TableConversionTest, NamesTheLinesOfBadRecords)
{
    // Line 3 holds a quoted line break: the bad record after it is on line 5.
    const std::string input =
        "id,lat,lon\n1,39.9075,116.3915\n\"a\nb\",30.5,114.3\n2,north,116\n3,39.9\n"
        "4,39.9N,116.4\n5,116.4E,39.9N\n6,95,116\n";
    Put(Path("in.csv"), input);
    // An earlier output shows whether a refused run leaves the file alone.
    Put(Path("out.csv"), "old");
    CProjection projection;
    SetUpGps(projection);
    CTableConversion table;
    table.m_nJobs = 1;
    // Without m_bSkipBad one bad record is enough to refuse the table, yet reading goes on, so the
    // faults of all four bad records are listed.
    EXPECT_EQ(table.Run(projection, Path("in.csv"), Path("out.csv")), CTableConversion::resultBadRecords);
    EXPECT_EQ(Get(Path("out.csv")), "old");  // untouched
    ASSERT_EQ(table.m_Faults.size(), 4u);    // line 7 is good: 39.9N stands in the latitude column
    EXPECT_EQ(table.m_Faults[0].line, 5);
    EXPECT_EQ(table.m_Faults[0].reason, "'north' is no number");
    EXPECT_EQ(table.m_Faults[1].line, 6);
    // Column numbers in the reasons are 1-based, as they are for the user: the longitude is the
    // third field of id, lat, lon.
    EXPECT_EQ(table.m_Faults[1].reason, "column 3 is missing (the record has 2 fields)");
    EXPECT_EQ(table.m_Faults[2].line, 8);
    EXPECT_EQ(table.m_Faults[2].reason, "'116.4E' is a longitude in the latitude column");
    EXPECT_EQ(table.m_Faults[3].line, 9);
    EXPECT_EQ(table.m_Faults[3].reason, "the latitude 95 is beyond 90 degrees");

    // --skip-bad: written unchanged, the good ones converted.
    table.m_bSkipBad = true;
    // The same object runs a second time, so the count of 4 below also requires that faults do not
    // add up from run to run.
    EXPECT_EQ(table.Run(projection, Path("in.csv"), Path("out.csv")), CTableConversion::resultDone);
    EXPECT_EQ(table.m_nFaults, 4);
    const std::string out = Get(Path("out.csv"));
    EXPECT_NE(out.find("\n2,north,116\n3,39.9\n4,"), std::string::npos) << out;
    EXPECT_NE(out.find("\n5,116.4E,39.9N\n"), std::string::npos) << out;
    // Equal first and last positions mean a single occurrence, and the expectation above has
    // already found it in the skipped record 5. The 39.9N of record 4 must therefore have been
    // replaced.
    EXPECT_EQ(out.find("39.9N"), out.rfind("39.9N")) << out;  // line 7 converted
    EXPECT_EQ(out.find("39.9075"), std::string::npos) << out;
}

TEST_F(TableConversionTest, ManyChunksOnManyThreadsGiveTheSameBytes)
{
    // Records with quoted line breaks and CRLF ends, in chunks far smaller than the
    // file, so that chunk edges fall inside quotes and between CR and LF.
    std::string input = "id,note,lat,lon,h\r\n";
    // Record 0 is 0,"n0, a line feed, then ,x",30.000000,110.000000,0 and CRLF. Its quoted field
    // holds both a line break and a delimiter, so a chunk that began in the middle of it with the
    // wrong state would cut the fields wrongly.
    for (int i = 0; i < 5000; ++i) {
        input += std::to_string(i) + ",\"n" + std::to_string(i % 7) + "\n,x\"," + std::to_string(30 + (i % 100) * 0.1)
                 + "," + std::to_string(110 + (i % 90) * 0.1) + "," + std::to_string(i % 50) + "\r\n";
        // This follows records 0, 997, 1994, 2991, 3988 and 4985. The coordinate fields are empty,
        // so the records are faults spread over many chunks, and their count has to come out the
        // same whatever the number of threads.
        if (i % 997 == 0) input += "bad,,,,\r\n";
    }
    Put(Path("in.csv"), input);
    std::string outputs[2];
    long long faults[2] = {0, 0};
    const unsigned jobs[2] = {1, 4};
    for (int k = 0; k < 2; ++k) {
        CProjection projection;
        SetUpGps(projection);
        CTableConversion table;
        table.m_nJobs = jobs[k];
        // At more than 30 bytes a record the input makes well over a hundred chunks, enough for
        // four threads to finish them out of order.
        table.m_nChunkBytes = 997;
        table.m_bSkipBad = true;
        ASSERT_EQ(table.Run(projection, Path("in.csv"), Path("out.csv")), CTableConversion::resultDone);
        outputs[k] = Get(Path("out.csv"));
        faults[k] = table.m_nFaults;
        ASSERT_FALSE(table.m_Faults.empty());
        EXPECT_EQ(table.m_Faults[0].line, 4);  // after the header and the two lines of record 0
    }
    // Equal bytes mean that the chunks were written in input order and that none was lost or
    // doubled at an edge.
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_EQ(faults[0], faults[1]);
    // Guards against both runs being wrong alike: the header, its CRLF and the quoted line break
    // of record 0 must come through unchanged up to the latitude.
    EXPECT_EQ(outputs[0].rfind("id,note,lat,lon,h\r\n0,\"n0\n,x\",", 0), 0u);
}

TEST_F(TableConversionTest, AQuoteLeftOpenEndsAsAReadError)
{
    std::string input = "id,lat,lon\n1,\"39.9,116.4\n";
    // No closing quote follows, so everything after it is one field, here 17 MiB (17 * 1,048,576
    // bytes) long. The length matters, as the failure expected below is that of a record too long
    // to hold.
    input.append(std::size_t{17} << 20, 'x');
    Put(Path("in.csv"), input);
    Put(Path("out.csv"), "old");
    CProjection projection;
    SetUpGps(projection);
    CTableConversion table;
    table.m_nJobs = 2;
    EXPECT_EQ(table.Run(projection, Path("in.csv"), Path("out.csv")), CTableConversion::resultInputFailed);
    // Checked straight after Run, before reading the output file can change errno.
    EXPECT_EQ(errno, EMSGSIZE);
    EXPECT_EQ(Get(Path("out.csv")), "old");
}

}  // namespace
