// SPDX-License-Identifier: MIT
// GeoJSON converted as it streams: every geometry type (nested in collections, in
// features, bare), heights, the text around the positions kept byte for byte, bbox and
// crs members, the refusals with their places, a collection far larger than the
// scanner's buffer read from a stream that never holds it whole, and hostile nesting
// and long tokens. The expected positions are Web Mercator's closed formulas
// (x = R lon, y = R ln tan(45° + lat/2), R = 6378137 m), rounded to 2 decimals.
#include <geoconv/projection/Projection.h>
#include <geoconv/session/DiagnosticList.h>
#include <geoconv/session/GeoJsonConversion.h>
#include <geoconv/session/ParameterFileSource.h>
#include <geoconv/session/SideSetup.h>
#include <geoconv/textutil/JsonScanner.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

// The adjacent literals join at compile time, so GEOCONV_TEST_DATA must expand to a string literal
// and not to a variable or a function call.
const char* const kIni = GEOCONV_TEST_DATA "/default_projection.ini";
// SetUp takes these as the names of the two sides. No expected text in these tests contains them,
// so their wording can change freely.
const CSideSetup::CNames kNames{"the source", "the target"};

// 4326 -> 3857, positions east first; the source side's own order is latitude first
// unless eastFirst.
void SetUpSides(CProjection& projection, const char* from = "EPSG:4326", const char* to = "EPSG:3857",
                bool eastFirst = true)
{
    // This list is local and is not read, so a set-up problem reported here is lost. It would show
    // only through the later assertions on the conversion.
    CDiagnosticList sink;
    CSideSetup::CPairOptions pair;
    // The order is set explicitly on both paths, so a test passing false really gets the other
    // order and does not fall back on the default of CPairOptions.
    pair.eastFirst = eastFirst;
    CSideSetup::SetUp(projection, from, to, CParameterFileSource::FromPath(kIni), kNames, sink, false, pair);
    // Two decimals match the rounding of the Q images below. A test that needs other digits must
    // call SetDecimalDigits again after this helper, as the inverse case does with 6.
    projection.SetDecimalDigits(2);
}

// The input side's code given, as the tool gives it.
CGeoJsonConversion::COptions Of4326()
{
    // With 4326 declared, a "crs" member naming that code can be matched and dropped. Tests whose
    // input has no such member pass empty options instead.
    CGeoJsonConversion::COptions options;
    options.inputCode = 4326;
    return options;
}

// Runs one text through a fresh projection and conversion, so no state carries over from case to
// case. It returns the verdict of the conversion and hands back its message for the caller to
// judge.
bool Convert(const std::string& text, std::string& output, std::string& message,
             const CGeoJsonConversion::COptions& options = Of4326(), bool eastFirst = true)
{
    CProjection projection;
    // The two codes repeat the defaults of the helper because eastFirst is the last parameter and
    // cannot be given alone.
    SetUpSides(projection, "EPSG:4326", "EPSG:3857", eastFirst);
    CGeoJsonConversion conversion(projection, options);
    std::istringstream in(text);
    std::ostringstream out;
    const bool ok = conversion.Convert(in, out, message);
    // The output is taken on failure as well, so after a refusal it may hold whatever was written
    // before the error. The refusal tests therefore look at the message and not at this text.
    output = out.str();
    return ok;
}

// Positions 116,39 117,40 -70.5,-33.25 (with heights 50.5, -3) and their images.
#define P1 "[116,39]"
// These are macros and not constants so that they join with the literals around them in the
// tables. Worked out: x = 6378137 * 116 * pi / 180 = 12913060.93.
#define Q1 "[12913060.93,4721671.57]"
#define P2 "[117, 40]"
// The blank after the comma is the one in P2. The images repeat the spacing of their inputs, so a
// conversion that reformatted the arrays would fail the comparison.
#define Q2 "[13024380.42, 4865942.28]"
// Blanks stand inside both brackets and before a comma, to show that only the digits of the first
// two numbers are replaced.
#define P3 "[ -70.5 ,-33.25 , 50.5 ]"
// The easting is 7848024.10 at two decimals and is written without its trailing zero. The height
// comes back as the same text, 50.5.
#define Q3 "[ -7848024.1 ,-3928534.49 , 50.5 ]"

// Both tables share this type, but expected means different things in them: the whole output in
// kConverted, a part of the error message in kRefused.
struct Case {
    const char* name;
    const char* input;
    // A null pointer is meaningful only in kConverted, where it marks an input that must be
    // refused. kRefused needs a text in every row, since it is passed to find.
    const char* expected;
};

// clang-format off
const Case kConverted[] = {
    {"Point", "{\"type\":\"Point\",\"coordinates\":" P1 "}", "{\"type\":\"Point\",\"coordinates\":" Q1 "}"},
    {"Point with a height", "{\"type\":\"Point\",\"coordinates\":" P3 "}", "{\"type\":\"Point\",\"coordinates\":" Q3 "}"},
    {"a fourth number copied", "{\"type\":\"Point\",\"coordinates\":[116,39,-3,1.50e3]}",
     "{\"type\":\"Point\",\"coordinates\":[12913060.93,4721671.57,-3,1.50e3]}"},
    {"MultiPoint", "{\"type\":\"MultiPoint\",\"coordinates\":[" P1 "," P2 "]}",
     "{\"type\":\"MultiPoint\",\"coordinates\":[" Q1 "," Q2 "]}"},
    {"LineString", "{\"coordinates\":[" P1 ",\n " P3 "],\"type\":\"LineString\"}",
     "{\"coordinates\":[" Q1 ",\n " Q3 "],\"type\":\"LineString\"}"},
    {"MultiLineString", "{\"type\":\"MultiLineString\",\"coordinates\":[[" P1 "," P2 "],[" P2 "," P3 "]]}",
     "{\"type\":\"MultiLineString\",\"coordinates\":[[" Q1 "," Q2 "],[" Q2 "," Q3 "]]}"},
    {"Polygon", "{\"type\":\"Polygon\",\"coordinates\":[[" P1 "," P2 "," P3 "," P1 "]]}",
     "{\"type\":\"Polygon\",\"coordinates\":[[" Q1 "," Q2 "," Q3 "," Q1 "]]}"},
    {"MultiPolygon", "{\"type\":\"MultiPolygon\",\"coordinates\":[[[" P1 "," P2 "," P3 "," P1 "]],[]]}",
     "{\"type\":\"MultiPolygon\",\"coordinates\":[[[" Q1 "," Q2 "," Q3 "," Q1 "]],[]]}"},
    {"empty coordinates", "{\"type\":\"LineString\",\"coordinates\":[]}", "{\"type\":\"LineString\",\"coordinates\":[]}"},
    {"GeometryCollection nested",
     "{\"type\":\"GeometryCollection\",\"geometries\":[{\"type\":\"Point\",\"coordinates\":" P1 "},"
     "{\"type\":\"GeometryCollection\",\"geometries\":[{\"type\":\"LineString\",\"coordinates\":[" P2 "," P3 "]}]}]}",
     "{\"type\":\"GeometryCollection\",\"geometries\":[{\"type\":\"Point\",\"coordinates\":" Q1 "},"
     "{\"type\":\"GeometryCollection\",\"geometries\":[{\"type\":\"LineString\",\"coordinates\":[" Q2 "," Q3 "]}]}]}"},
    // Everything but the positions as written: white space, escapes, duplicate keys, a
    // "coordinates" inside properties and inside a foreign member, numbers and literals.
    {"Feature kept byte for byte",
     "\n{ \"type\" : \"Feature\" ,\t\"id\": \"f\\u00e9-1\", \"properties\": {\"coordinates\": [1, 2], \"n\": 1.0E+2,"
     " \"n\": null, \"s\": \"caf\\u00e9 \\\"q\\\" \xc3\xa9\", \"t\": [true, false, {}]},\r\n \"geometry\" : "
     "{ \"type\": \"Point\", \"coordinates\" : " P3 " }, \"foreign\": {\"coordinates\": [116, 39]} }\n\n",
     "\n{ \"type\" : \"Feature\" ,\t\"id\": \"f\\u00e9-1\", \"properties\": {\"coordinates\": [1, 2], \"n\": 1.0E+2,"
     " \"n\": null, \"s\": \"caf\\u00e9 \\\"q\\\" \xc3\xa9\", \"t\": [true, false, {}]},\r\n \"geometry\" : "
     "{ \"type\": \"Point\", \"coordinates\" : " Q3 " }, \"foreign\": {\"coordinates\": [116, 39]} }\n\n"},
    {"Feature of no geometry", "{\"type\":\"Feature\",\"geometry\":null,\"properties\":null}",
     "{\"type\":\"Feature\",\"geometry\":null,\"properties\":null}"},
    {"FeatureCollection",
     "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"id\":1,\"geometry\":{\"type\":\"Point\","
     "\"coordinates\":" P1 "},\"properties\":{\"a\":[1,2]}},{\"type\":\"Feature\",\"geometry\":{\"type\":\"MultiPoint\","
     "\"coordinates\":[" P2 "]},\"properties\":{}}],\"name\":\"x\"}",
     "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"id\":1,\"geometry\":{\"type\":\"Point\","
     "\"coordinates\":" Q1 "},\"properties\":{\"a\":[1,2]}},{\"type\":\"Feature\",\"geometry\":{\"type\":\"MultiPoint\","
     "\"coordinates\":[" Q2 "]},\"properties\":{}}],\"name\":\"x\"}"},
    // A box of input values bounds nothing in the output: dropped wherever it stands,
    // with its comma.
    {"bbox first", "{\"bbox\": [116, 39, 117, 40], \"type\":\"Point\",\"coordinates\":" P1 "}",
     "{ \"type\":\"Point\",\"coordinates\":" Q1 "}"},
    {"bbox between", "{\"type\":\"Point\", \"bbox\":[1,2,3,4], \"coordinates\":" P1 "}",
     "{\"type\":\"Point\", \"coordinates\":" Q1 "}"},
    {"bbox last", "{\"type\":\"Point\",\"coordinates\":" P1 ",\"bbox\":[1,2,3,4]}",
     "{\"type\":\"Point\",\"coordinates\":" Q1 "}"},
    {"the only member dropped", "{\"type\":\"Feature\",\"geometry\":{\"bbox\":[1,2,3,4]},\"properties\":{}}", nullptr},
    // A crs member that names the input side goes; CRS84 is 4326 longitude first.
    {"crs of the input side dropped",
     "{\"type\":\"Point\",\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"urn:ogc:def:crs:OGC:1.3:CRS84\"}},"
     "\"coordinates\":" P1 "}",
     "{\"type\":\"Point\",\"coordinates\":" Q1 "}"},
    {"byte order mark", "\xef\xbb\xbf{\"type\":\"Point\",\"coordinates\":" P1 "}",
     "{\"type\":\"Point\",\"coordinates\":" Q1 "}"},
    // A position of very many digits reads as its double; a long number elsewhere is copied.
    {"long numbers",
     "{\"type\":\"Feature\",\"properties\":{\"n\":123456789012345678901234567890123456789012345678901234567890},"
     "\"geometry\":{\"type\":\"Point\",\"coordinates\":[116.000000000000000000000000000000000000000000000000000001,"
     "3.9000000000000000000000000000000000000000000e1]}}",
     "{\"type\":\"Feature\",\"properties\":{\"n\":123456789012345678901234567890123456789012345678901234567890},"
     "\"geometry\":{\"type\":\"Point\",\"coordinates\":" Q1 "}}"},
};
// clang-format on

TEST(GeoJsonConversion, ConvertsEveryPositionAndKeepsTheRest)
{
    // The checks in this loop are EXPECT and not ASSERT, so one failing row does not hide the rows
    // after it; the name streamed into each tells them apart.
    for (const Case& c : kConverted) {
        std::string output, message;
        const bool ok = Convert(c.input, output, message);
        // The row without an expected text is the geometry holding nothing but a bbox. Once that
        // is dropped no type is left, so the conversion must fail; the wording of its message is
        // not checked.
        if (!c.expected) {
            EXPECT_FALSE(ok) << c.name;
            continue;
        }
        EXPECT_TRUE(ok) << c.name << ": " << message;
        // The whole strings are compared, so a changed blank, line end, escape or number spelling
        // outside the positions fails the row just as a wrong coordinate does.
        EXPECT_EQ(output, c.expected) << c.name;
    }
}

// GeoJSON positions are longitude, latitude whatever the order of the input side's values.
TEST(GeoJsonConversion, PositionsAreEastFirstOnALatitudeFirstSide)
{
    std::string output, message;
    // The last argument makes the input side latitude first. If the converter fed the pairs in the
    // side's own order, 116 would be taken for a latitude and the point could not come out as Q1.
    ASSERT_TRUE(Convert("{\"type\":\"MultiPoint\",\"coordinates\":[" P1 "," P3 "]}", output, message, {}, false))
        << message;
    EXPECT_EQ(output, "{\"type\":\"MultiPoint\",\"coordinates\":[" Q1 "," Q3 "]}");

    // And the output side's: 3857 -> 4326 latitude first still writes longitude first.
    CProjection projection;
    SetUpSides(projection, "EPSG:3857", "EPSG:4326", false);
    // This must follow SetUpSides, which sets 2. Q1 is rounded to the centimetre, an error of at
    // most 0.005 m or about 4.5e-8 degrees, so six decimals still give exactly 116 and 39, with
    // the trailing zeros dropped.
    projection.SetDecimalDigits(6);
    CGeoJsonConversion conversion(projection, {});
    std::istringstream in("{\"type\":\"Point\",\"coordinates\":" Q1 "}");
    std::ostringstream out;
    ASSERT_TRUE(conversion.Convert(in, out, message)) << message;
    EXPECT_EQ(out.str(), "{\"type\":\"Point\",\"coordinates\":[116,39]}");
}

// Covers both directions of the member: read from the input, where it is dropped or refused
// against inputCode, and written to the output when crsName is set.
TEST(GeoJsonConversion, CrsMembers)
{
    struct CrsCase {
        const char* crs;
        // Zero stands for a side without an EPSG code. A member naming a code is then refused,
        // even one that would match the definition in use.
        int inputCode;
        const char* message;  // nullptr: accepted
    };
    // The accepted rows are different spellings of one code: URN with and without a version, short
    // form and URL. Column 23 in the refusals is the opening brace of the crs value: 16 characters
    // up to the first comma, five for "crs" and one for the colon come before it.
    const CrsCase cases[] = {
        {"urn:ogc:def:crs:EPSG::4326", 4326, nullptr},
        {"EPSG:4326", 4326, nullptr},
        {"http://www.opengis.net/def/crs/EPSG/0/4326", 4326, nullptr},
        {"urn:ogc:def:crs:EPSG:6.6:4326", 4326, nullptr},
        {"urn:ogc:def:crs:EPSG::4258", 4326,
         "line 1, column 23: the \"crs\" member names \"urn:ogc:def:crs:EPSG::4258\" (EPSG:4258), but the input side "
         "is EPSG:4326"},
        {"EPSG:4326", 0, "but the input side is named by no EPSG code"},
        {"local", 4326, "line 1, column 23: a \"crs\" member that names no EPSG code"},
    };
    for (const CrsCase& c : cases) {
        CGeoJsonConversion::COptions options;
        options.inputCode = c.inputCode;
        // The member stands between two others, so dropping it must also take exactly one comma;
        // the expected output has one comma left between "type" and "coordinates".
        const std::string input =
            std::string("{\"type\":\"Point\",\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"") + c.crs
            + "\"}},\"coordinates\":" P1 "}";
        std::string output, message;
        const bool ok = Convert(input, output, message, options);
        if (!c.message) {
            EXPECT_TRUE(ok) << c.crs << ": " << message;
            EXPECT_EQ(output, "{\"type\":\"Point\",\"coordinates\":" Q1 "}") << c.crs;
        } else {
            EXPECT_FALSE(ok) << c.crs;
            // A search and not a comparison, because the row with code 0 gives only the end of its
            // message, without the place.
            EXPECT_NE(message.find(c.message), std::string::npos) << c.crs << ": " << message;
        }
    }
    // Written when asked: first in the outermost object, its comma with it.
    CGeoJsonConversion::COptions options;
    // inputCode is left at its default here, which does no harm because the input below has no
    // "crs" member to be checked against it.
    options.crsName = "urn:ogc:def:crs:EPSG::3857";
    std::string output, message;
    // The input opens with a bbox, so the insertion and the removal meet right after the first
    // brace. The result must have one comma there: the new member brings its own and the box takes
    // its comma away.
    ASSERT_TRUE(Convert("{\"bbox\":[1,2,3,4],\"type\":\"Point\",\"coordinates\":" P1 "}", output, message, options));
    EXPECT_EQ(output,
              "{\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"urn:ogc:def:crs:EPSG::3857\"}},"
              "\"type\":\"Point\",\"coordinates\":" Q1 "}");
}

// clang-format off
const Case kRefused[] = {
    {"empty input", "  \n", "line 2, column 1: no GeoJSON object: the input is empty"},
    {"not JSON", "type: Point", "line 1, column 1: the word 'type', which is no JSON value"},
    {"an array", "[116, 39]", "line 1, column 1: expected '{' (a GeoJSON object"},
    {"missing comma between positions", "{\"type\":\"LineString\",\n\"coordinates\":[[116,39]\n [117,40]]}",
     "line 3, column 2: expected ',' or ']' in the coordinates of a LineString, found '['"},
    {"missing comma before the type is known", "{\"coordinates\":[[116,39] [117,40]],\"type\":\"LineString\"}",
     "line 1, column 26: expected ',' or ']' in the coordinates, found '['"},
    {"a position of one number", "{\"type\":\"Point\",\"coordinates\":[116]}",
     "line 1, column 31: a position of one number"},
    {"a string in a position", "{\"type\":\"Point\",\"coordinates\":[116,\"39\"]}",
     "line 1, column 36: expected a number in a position, found the string \"39\""},
    {"a number beyond a double", "{\"type\":\"Point\",\"coordinates\":[116,1e999]}",
     "line 1, column 36: the number 1e999 is beyond the range of a double"},
    {"a position that does not convert",
     "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"geometry\":null,\"properties\":{}},\n"
     "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[116,95]},\"properties\":{}}]}",
     "line 2, column 60 (feature index 1): the position [116, 95] does not convert: "},
    {"Point of a line's coordinates", "{\"type\":\"Point\",\"coordinates\":[[116,39]]}",
     "line 1, column 1: a Point whose \"coordinates\" are positions nested 1 level deep; a Point has a position"},
    {"depths mixed", "{\"type\":\"MultiPolygon\",\"coordinates\":[[[[116,39]]],[[116,39]]]}",
     "arrays of positions nested to different depths in the coordinates of a MultiPolygon"},
    {"a number after positions", "{\"type\":\"LineString\",\"coordinates\":[[116,39],116]}",
     "line 1, column 46: expected '[' in the coordinates of a LineString, found the number 116"},
    {"no type", "{\"coordinates\":[116,39]}", "line 1, column 1: a GeoJSON object without a \"type\" member"},
    {"unknown type", "{\"type\":\"Circle\"}", "line 1, column 9: the type \"Circle\" is no GeoJSON type"},
    {"two types", "{\"type\":\"Point\",\"type\":\"LineString\"}",
     "line 1, column 24: a second \"type\" member, \"LineString\", in a Point"},
    {"geometry without coordinates", "{\"type\":\"Polygon\"}", "a Polygon without a \"coordinates\" member"},
    {"a Feature where a geometry belongs", "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Feature\",\"geometry\":null}}",
     "line 1, column 30: a Feature where a geometry belongs"},
    {"a geometry among the features", "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Point\",\"coordinates\":[1,2]}]}",
     "line 1, column 41 (feature index 0): a Point where a Feature belongs"},
    {"coordinates in a Feature", "{\"type\":\"Feature\",\"coordinates\":[116,39],\"geometry\":null}",
     "a Feature with a \"coordinates\" member, which it must not have"},
    {"properties in a geometry", "{\"properties\":{},\"type\":\"Point\",\"coordinates\":[116,39]}",
     "line 1, column 1: a Point with a \"properties\" member, which it must not have"},
    {"missing member comma", "{\"type\":\"Point\" \"coordinates\":[116,39]}",
     "line 1, column 17: expected ',' or '}' in the members of a Point, found the string \"coordinates\""},
    {"trailing comma", "{\"type\":\"Point\",\"coordinates\":[116,39],}",
     "line 1, column 40: expected a member name (a string) in the members of a Point, found '}'"},
    {"unfinished", "{\"type\":\"FeatureCollection\",\"features\":[",
     "line 1, column 41 (feature index 0): expected '{' (a Feature) in the \"features\" of a FeatureCollection, found the end of the input"},
    {"unfinished string", "{\"type\":\"Point\",\"coordinates\":[116,39],\"p\":\"abc",
     "line 1, column 48: the end of the input inside a string"},
    {"control character", "{\"type\":\"Feature\",\"properties\":{\"a\":\"x\ty\"}}",
     "line 1, column 39: a control character inside a string"},
    {"bad escape", "{\"type\":\"Feature\",\"properties\":{\"a\":\"\\x\"}}", "line 1, column 39: an escape that JSON does not have"},
    {"leading zero", "{\"type\":\"Point\",\"coordinates\":[0116,39]}", "line 1, column 33: a number with a leading zero"},
    {"hex number", "{\"type\":\"Point\",\"coordinates\":[0x74,39]}", "line 1, column 33: the character 'x' inside a number"},
    {"text after the object", "{\"type\":\"Point\",\"coordinates\":[116,39]}\n{}",
     "line 2, column 1: expected the end of the input after the GeoJSON object, found '{'"},
};
// clang-format on

TEST(GeoJsonConversion, RefusesWithThePlace)
{
    for (const Case& c : kRefused) {
        std::string output, message;
        // A refusal is an ordinary return of false with a message. The partial output is not
        // judged.
        EXPECT_FALSE(Convert(c.input, output, message)) << c.name;
        // Lines and columns count from 1, the feature index from 0. For the position of one
        // number, 16 characters up to the comma, 13 for "coordinates" and the colon come first, so
        // its bracket is at column 31. Rewording a message or respacing an input means updating
        // its row.
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.name << ": " << message;
    }
}

// Zero or fewer repetitions give an empty string.
std::string Repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// Nesting far beyond the limit, in a foreign member and in the coordinates, is refused
// at the first level too many (no stack exhausted).
TEST(GeoJsonConversion, RefusesHostileNesting)
{
    // The brackets are never closed, so the input is also unfinished. A scanner without a depth
    // limit would have to go through all 100000 levels before it could notice that.
    const std::string deep(100000, '[');
    // The three texts nest through different paths: arrays in a member that is copied, arrays in
    // coordinates, and objects in a foreign member. All are std::string, as the braced list needs
    // one element type, and the list lives until the loop ends.
    for (const std::string& input :
         {"{\"type\":\"Feature\",\"properties\":" + deep, "{\"type\":\"Point\",\"coordinates\":" + deep,
          "{\"type\":\"Feature\",\"x\":" + Repeated("{\"a\":", 100000)}) {
        std::string output, message;
        EXPECT_FALSE(Convert(input, output, message));
        // Failure alone would prove little, since unclosed input is refused anyway. The text shows
        // that the depth limit ended the run.
        EXPECT_NE(message.find("nested deeper than 128 levels"), std::string::npos) << message;
    }
}

// A FeatureCollection made as it is read, never held whole: a stream buffer that
// makes feature after feature.
class FeatureSource : public std::streambuf {
public:
    // The first chunk is made at once, so the get area is valid before the first read. The default
    // member initializers have run by then, so Refill sees m_bStarted as false.
    explicit FeatureSource(long long features) : m_nLeft(features) { Refill(); }

protected:
    // Called by the stream when the get area is used up. It returns the next character without
    // consuming it, as the streambuf contract asks, and gives eof on every call after the last
    // chunk.
    int_type underflow() override
    {
        // to_int_type keeps a byte above 127 from turning negative and being mistaken for eof.
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (!Refill()) return traits_type::eof();
        return traits_type::to_int_type(*gptr());
    }

private:
    // Steps through the header, one chunk per feature and the closing brackets, then returns false
    // for good. Each chunk replaces the one before, so it may be called only when the old one has
    // been read to its end.
    bool Refill()
    {
        if (m_bDone) return false;
        if (!m_bStarted) {
            m_chunk = "{\"type\":\"FeatureCollection\",\"features\":[";
            m_bStarted = true;
        } else if (m_nLeft > 0) {
            // The comma comes before every feature but the first and is followed by a line break,
            // so it ends the line of the previous feature. FeatureSink relies on this layout of
            // one feature per line.
            m_chunk = (m_nIndex ? "," : "");
            m_chunk += "\n{\"type\":\"Feature\",\"id\":" + std::to_string(m_nIndex) + ",\"properties\":{\"pad\":\""
                       + std::string(200, 'p')
                       + "\"},\"geometry\":" + "{\"type\":\"LineString\",\"coordinates\":[" P1 "," P2 "]}}";
            ++m_nIndex;
            --m_nLeft;
        } else {
            // The brackets directly follow the last feature and close its line. With no features
            // at all they would follow the header, still forming a valid empty collection.
            m_chunk = "]}\n";
            m_bDone = true;
        }
        // The pointers must be set after the string is complete, because assigning or appending
        // may move its storage. The chunk is never empty, so underflow can read a character right
        // after a refill.
        setg(&m_chunk[0], &m_chunk[0], &m_chunk[0] + m_chunk.size());
        return true;
    }

    std::string m_chunk;
    long long m_nLeft;
    // Serves as the id of the feature being made and equals the number already made.
    long long m_nIndex = 0;
    bool m_bStarted = false;
    bool m_bDone = false;
};

// An output that checks each feature as it comes and keeps none.
class FeatureSink : public std::streambuf {
public:
    long long m_nFeatures = 0;
    long long m_nBytes = 0;
    // Starts true and can only turn false, so it also stays true if no feature arrives. It means
    // something only together with m_nFeatures.
    bool m_bAllRight = true;

protected:
    // No put area is ever set, so single characters arrive here and blocks in xsputn. Both must
    // lead to Put, or part of the output would escape the check.
    int_type overflow(int_type ch) override
    {
        if (ch != traits_type::eof()) Put(static_cast<char>(ch));
        return ch;
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        for (std::streamsize i = 0; i < count; ++i) Put(data[i]);
        // Reporting the full count tells the stream that everything was taken; a smaller number
        // would count as a failed write.
        return count;
    }

private:
    // Collects one line and judges it at its line break, so memory stays bounded by the longest
    // line. Text after the last line break is counted in bytes but not compared.
    void Put(char c)
    {
        ++m_nBytes;
        if (c != '\n') {
            m_line += c;
            return;
        }
        // rfind with position 0 is a prefix test. The closing quote after Feature matters: without
        // it the header line, whose type is FeatureCollection, would be taken for a feature.
        if (m_line.rfind("{\"type\":\"Feature\"", 0) == 0) {
            // The count so far is the id that must come next. A lost, repeated or reordered
            // feature therefore gives a mismatch even if its coordinates are right.
            const std::string expected = "{\"type\":\"Feature\",\"id\":" + std::to_string(m_nFeatures)
                                         + ",\"properties\":{\"pad\":\"" + std::string(200, 'p') + "\"},\"geometry\":"
                                         + "{\"type\":\"LineString\",\"coordinates\":[" Q1 "," Q2 "]}}";
            // Two endings are accepted because the separator shares the line of the feature: a
            // comma after all but the last, the closing brackets of the collection after the last.
            if (m_line != expected + "," && m_line != expected + "]}") m_bAllRight = false;
            ++m_nFeatures;
        }
        m_line.clear();
    }
    std::string m_line;
};

TEST(GeoJsonConversion, StreamsACollectionFarLargerThanItsBuffer)
{
    constexpr long long kFeatures = 20000;  // about 6 MB, a hundred times the buffer
    // The buffers are declared before the streams that point to them, so they are destroyed after
    // them.
    FeatureSource source(kFeatures);
    std::istream in(&source);
    FeatureSink sink;
    std::ostream out(&sink);
    CProjection projection;
    SetUpSides(projection);
    CGeoJsonConversion conversion(projection, {});
    std::string message;
    ASSERT_TRUE(conversion.Convert(in, out, message)) << message;
    out.flush();
    // Shows that the run really passed many buffer fills. If kBufferBytes grows, kFeatures may
    // have to grow with it for this to hold.
    EXPECT_GT(sink.m_nBytes, static_cast<long long>(50 * CJsonScanner::kBufferBytes));
    EXPECT_EQ(sink.m_nFeatures, kFeatures);
    EXPECT_TRUE(sink.m_bAllRight);
    EXPECT_EQ(conversion.GetFeatures(), kFeatures);
    // Each feature is a line of two points, hence twice the number of features.
    EXPECT_EQ(conversion.GetPositions(), 2 * kFeatures);
}

// Tokens: their texts as written, places in characters, decoded strings.
TEST(JsonScanner, TokensAndPlaces)
{
    // This is deliberately not valid JSON: a string and a null follow the array without commas.
    // The scanner only splits tokens, and the order they may come in is left to its caller.
    std::istringstream in("{\"k\\u00e9\\ud83d\\ude00\":\n  [-0.5e-3, true]  \"\xc3\xa9\xc3\xa9\" null}");
    CJsonScanner s(in);
    EXPECT_EQ(s.Next(), CJsonScanner::kindBeginObject);
    EXPECT_EQ(s.Next(), CJsonScanner::kindString);
    EXPECT_EQ(s.GetText(), "\"k\\u00e9\\ud83d\\ude00\"");
    // GetText keeps quotes and escapes, GetString decodes them. The surrogate pair becomes one
    // character: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, four bytes in UTF-8.
    EXPECT_EQ(s.GetString(), "k\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(s.Next(), CJsonScanner::kindColon);
    EXPECT_EQ(s.Next(), CJsonScanner::kindBeginArray);
    // The white space belongs to the token after it, which is how a caller can copy the text
    // between tokens unchanged.
    EXPECT_EQ(s.GetSpace(), "\n  ");
    // The place is where the current token starts, not where reading stopped: two blanks after the
    // line break put the bracket at column 3.
    EXPECT_EQ(s.Where(), "line 2, column 3");
    EXPECT_EQ(s.Next(), CJsonScanner::kindNumber);
    EXPECT_EQ(s.GetText(), "-0.5e-3");
    EXPECT_EQ(s.Next(), CJsonScanner::kindComma);
    EXPECT_EQ(s.Next(), CJsonScanner::kindTrue);
    EXPECT_EQ(s.Next(), CJsonScanner::kindEndArray);
    EXPECT_EQ(s.Next(), CJsonScanner::kindString);
    EXPECT_EQ(s.Next(), CJsonScanner::kindNull);
    // The string starts at column 20 and takes four characters with its quotes, then comes a
    // blank, so null is at 25. Counting bytes would give 27.
    EXPECT_EQ(s.Where(), "line 2, column 25");  // each é counts once
    EXPECT_EQ(s.Next(), CJsonScanner::kindEndObject);
    EXPECT_EQ(s.Next(), CJsonScanner::kindEnd);
}

}  // namespace
