// SPDX-License-Identifier: MIT
// The parameter file: the default content, reading (the conversion line rules and the
// list section), writing in its layout, the round trip, and writes that fail.
#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/paramfile/EllipsoidFile.h>
#include <geoconv/platform/MessageBox.h>
#include <geoconv/projection/Projection.h>

#include "ParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <vector>

using NProjectionParameterFile::CConversionItem;
using NProjectionParameterFile::CEllipsoidFile;
using NProjectionParameterFile::CEllipsoidItem;
using paramfile_test::GoldenDefaultFile;
using paramfile_test::ReadWholeFile;
using paramfile_test::ScratchDir;
using paramfile_test::WriteWholeFile;

namespace {

struct EllipsoidRow {
    const char* name;
    double a, f;
    const char *date, *append;
};

// The default ellipsoids as Read gives them: "WGS-60" has no section of its own.
const EllipsoidRow kDefaultRows[] = {
    {"China-1954", 6378245, 298.3, "1954", ""},
    {"China-1967", 6378160, 298.247167, "1967", ""},
    {"China-1975", 6378140, 298.257, "1975", ""},
    {"China-1980", 6378137, 298.257, "1979", ""},
    {"China-1983", 6378136, 298.257, "1983", ""},
    {"WGS-60", 0, 0, "", ""},
    {"WGS-66", 6378145, 298.25, "1966", ""},
    {"WGS-72", 6378135, 298.26, "1972", ""},
    {"WGS-84", 6378137, 298.257223563, "1984", "GPS"},
    {"Bessel", 6377397, 299.15, "1841", ""},
    {"Hayford", 6378388, 297, "1910", ""},
    {"Clarke-1866", 6378206, 294.978, "1866", ""},
    {"Krasovsky", 6378245, 298.3, "1942", ""},
    {"Tolvenar(China)", 6378143, 298.257, "1978", "China"},
    {"GRIM-1", 6378155, 298.255, "1975", ""},
    {"GRIM-2", 6378136.5, 298.255, "1976", ""},
    {"GEM-8", 6378145, 298.256, "1976", ""},
    {"GEM-10", 6378140, 298.255, "1977", ""},
};

struct ConversionRow {
    int type;
    const char *from, *to;
    double values[7];
};

// The order matters, since ExpectDefaultEntries compares by index. The row from "Clarke1866" has
// no hyphen although the ellipsoid list says "Clarke-1866". Both spellings stand in the default
// file, so bringing them into line here would break the comparison.
const ConversionRow kDefaultConversions[] = {
    {1, "China-1954", "China-1980", {111.00697, -94.97846, -74.97962}},
    {1, "China-1980", "China-1954", {-111.00697, 94.97846, 74.97962}},
    {2, "China-1980", "WGS-84", {0, 0, 1.9, 0, 0, -0.814, 0.00000038}},
    {2, "WGS-72", "WGS-84", {0, 0, 4.5, 0, 0, -0.554, 0.000000227}},
    {1, "WGS-72", "Krasovsky", {-27, 135, 89}},
    {1, "Clarke1866", "WGS-72", {-89, 210, 289}},
    {1, "Krasovsky", "WGS-72", {27, -135, -89}},
    {1, "Krasovsky", "WGS-84", {-100, -248, 259}},
};

// Copies the list, head to tail, into a vector so that tests can index it. GetNext returns the
// entry at pos and moves pos on, and pos becomes null after the tail, which ends the loop. An
// empty list gives an empty vector.
std::vector<CEllipsoidItem> Ellipsoids(const CEllipsoidFile& file)
{
    std::vector<CEllipsoidItem> items;
    for (POSITION pos = file.m_listEllipsoid.GetHeadPosition(); pos;)
        items.push_back(file.m_listEllipsoid.GetNext(pos));
    return items;
}

std::vector<CConversionItem> Conversions(const CEllipsoidFile& file)
{
    std::vector<CConversionItem> items;
    for (POSITION pos = file.m_listConversion.GetHeadPosition(); pos;)
        items.push_back(file.m_listConversion.GetNext(pos));
    return items;
}

// Compares a file that has been read with the two tables above, entry by entry and in order. The
// doubles are compared exactly, so a number read from text must be the same double as the literal
// in the table. A failed ASSERT in here leaves just this helper; the calling test runs on.
void ExpectDefaultEntries(const CEllipsoidFile& file)
{
    const auto ellipsoids = Ellipsoids(file);
    // The loop indexes kDefaultRows by the position in the list, so a longer list has to stop here
    // before it runs past the end of the table.
    ASSERT_EQ(ellipsoids.size(), std::size(kDefaultRows));
    for (std::size_t i = 0; i < ellipsoids.size(); ++i) {
        const auto& row = kDefaultRows[i];
        EXPECT_EQ(ellipsoids[i].m_strName, row.name);
        EXPECT_EQ(ellipsoids[i].m_dA, row.a) << row.name;
        EXPECT_EQ(ellipsoids[i].m_dF, row.f) << row.name;
        EXPECT_EQ(ellipsoids[i].m_strDate, row.date) << row.name;
        EXPECT_EQ(ellipsoids[i].m_strAppend, row.append) << row.name;
    }
    const auto conversions = Conversions(file);
    ASSERT_EQ(conversions.size(), std::size(kDefaultConversions));
    for (std::size_t i = 0; i < conversions.size(); ++i) {
        const auto& row = kDefaultConversions[i];
        EXPECT_EQ(conversions[i].m_nType, row.type);
        EXPECT_EQ(conversions[i].m_strFrom, row.from);
        EXPECT_EQ(conversions[i].m_strTo, row.to);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(conversions[i].m_dParameter[k], row.values[k]) << i << " " << k;
        EXPECT_TRUE(conversions[i].m_strExtra1.IsEmpty());
        EXPECT_TRUE(conversions[i].m_strExtra2.IsEmpty());
    }
}

std::vector<std::string> g_messages;  // what the message handler was shown
void RecordMessage(const char* text) { g_messages.emplace_back(text); }

// Files may grow to limit bytes for the scope's life; a write beyond fails (EFBIG)
// instead of raising SIGXFSZ. This stands in for a full disk, also when run as root.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is lowered. The default action of SIGXFSZ ends the
    // process, so with the steps swapped a write in between could kill the test program instead of
    // failing with an error.
    explicit FileSizeLimit(rlim_t limit)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        // The copy keeps the hard limit and lowers just the soft one. A process without privileges
        // may raise its soft limit again up to the hard limit, which the destructor relies on; a
        // lowered hard limit could not be undone.
        rlimit small = m_old;
        small.rlim_cur = limit;
        // setrlimit may refuse, for example when limit is above the hard limit. The tests assert
        // Active() first, because without the limit the write would succeed and the test would
        // check nothing about failure.
        m_active = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    // A copy would restore the limit and the handler a second time, possibly while the first
    // object is still meant to be in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Undoes the constructor in reverse order: the limit goes up first, then the old handler
    // returns, so the low limit is not in force together with the default signal action. It also
    // runs when a failed ASSERT returns from the test inside the scope.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool Active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

}  // namespace

// ---------------------------------------------------------------------------------
// The default file

TEST(DefaultParameterFile, BuiltInTextIsTheGoldenFile)
{
    const std::string golden = GoldenDefaultFile();
    // If the golden file came back empty, the comparison below could succeed for an empty built-in
    // text too, so that case stops the test first.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(std::string(NProjectionParameterFile::DefaultParameterFileText()), golden);
}

TEST(DefaultParameterFile, CreateDefaultProjectionWritesTheGoldenFile)
{
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    WriteWholeFile(path, std::string(20000, 'x'));  // an existing file is replaced whole
    g_messages.clear();
    const auto old = AfxSetMessageHandler(RecordMessage);
    CProjection().CreateDefaultProjection(path.c_str());
    AfxSetMessageHandler(old);
    EXPECT_TRUE(g_messages.empty());
    const std::string text = ReadWholeFile(path);
    EXPECT_EQ(text, GoldenDefaultFile());
    EXPECT_EQ(text.rfind("[ellipsoid]\n", 0), 0u);
    const std::string lastLine = "1:Krasovsky->WGS-84=-100 -248 259\n";
    EXPECT_EQ(text.substr(text.size() - lastLine.size()), lastLine);
    EXPECT_EQ(dir.CountEntries(), 1u);  // nothing left beside it
}

TEST(DefaultParameterFile, FileThatCannotBeCreatedShowsOpenFileError)
{
    ScratchDir dir;
    g_messages.clear();
    const auto old = AfxSetMessageHandler(RecordMessage);
    CProjection().CreateDefaultProjection(dir.File("missing/Projection.ini").c_str());
    CProjection().CreateDefaultProjection(dir.Path().string().c_str());  // a directory
    AfxSetMessageHandler(old);
    EXPECT_EQ(g_messages, (std::vector<std::string>{"Open file error", "Open file error"}));
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path()));
}

TEST(DefaultParameterFile, DefaultFileThatCannotBeCompletedKeepsTheOldFile)
{
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    const std::string before = "[ellipsoid]\nMine\n\n[Mine]\na=1\n1/f=2\ndate=\nappend=\n";
    WriteWholeFile(path, before);
    g_messages.clear();
    const auto old = AfxSetMessageHandler(RecordMessage);
    {
        FileSizeLimit limit(1000);  // the default file is about 2 kB
        ASSERT_TRUE(limit.Active());
        CProjection().CreateDefaultProjection(path.c_str());
    }
    AfxSetMessageHandler(old);
    EXPECT_EQ(g_messages, std::vector<std::string>{"Open file error"});
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(dir.CountEntries(), 1u);
}

TEST(DefaultParameterFile, ReadsBackAsEighteenEllipsoidsAndEightConversions)
{
    CEllipsoidFile file;
    // GEOCONV_TEST_DATA must expand to a string literal, because it is joined to the file name by
    // literal concatenation. The result 1 means that the list section gave names.
    EXPECT_EQ(file.Read(GEOCONV_TEST_DATA "/default_projection.ini"), 1);
    ExpectDefaultEntries(file);
}

// The geodetic models read single keys of the written default file.
TEST(DefaultParameterFile, GeodeticModelsFindTheirValues)
{
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    CProjection().CreateDefaultProjection(path.c_str());

    // clang-format off
    struct EllipsoidCase { const char* section; double a, inverseFlattening; };
    const EllipsoidCase ellipsoids[] = {
        {"WGS-84", 6378137, 298.257223563},
        {"China-1980", 6378137, 298.257},
        {"GRIM-2", 6378136.5, 298.255},
        {"Hayford", 6378388, 297},
        {"WGS-60(GPS)", 6378156, 298.3},          // the section of the list name "WGS-60"
        {"Tolvenar(China)", 6378143, 298.257},
    };
    // clang-format on
    for (const auto& c : ellipsoids) {
        CEllipsoid ellipsoid;
        EXPECT_EQ(ellipsoid.Initial(path.c_str(), c.section), 1);
        EXPECT_EQ(ellipsoid.m_dSemiMajor, c.a) << c.section;
        EXPECT_EQ(ellipsoid.m_dFlattening, 1 / c.inverseFlattening) << c.section;
    }

    struct ConversionCase {
        int type;
        const char *from, *to;
        int found;
        double values[7];
    };
    const ConversionCase conversions[] = {
        {2, "China-1980", "WGS-84", 1, {0, 0, 1.9, 0, 0, -0.814, 0.00000038}},
        {2, "WGS-72", "WGS-84", 1, {0, 0, 4.5, 0, 0, -0.554, 0.000000227}},
        {1, "China-1954", "China-1980", 1, {111.00697, -94.97846, -74.97962}},
        {1, "Clarke1866", "WGS-72", 1, {-89, 210, 289}},
        {1, "Clarke-1866", "WGS-72", 0, {}},  // the line names it without the hyphen
        {1, "China-1980", "WGS-84", 0, {}},   // that pair is a type 2 line
    };
    for (const auto& c : conversions) {
        CConversionParameter conversion;
        EXPECT_EQ(conversion.Initial(c.type, path.c_str(), c.from, c.to), c.found) << c.from;
        EXPECT_EQ(conversion.m_nType, c.type);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(conversion.m_dParameter[k], c.values[k]) << c.from << " " << k;
    }
    CConversionParameter anyType;
    EXPECT_EQ(anyType.Initial(path.c_str(), "China-1980", "WGS-84"), 1);
    EXPECT_EQ(anyType.m_nType, 2);
}

// ---------------------------------------------------------------------------------
// Reading

// One line in a conversion section, and what it gives (nullptr from: skipped).
// refused: a type that is no whole number or values that are no list of up to seven
// numbers; the line is listed with all seven values NaN and is the file's NumberFault.
struct LineCase {
    const char* line;
    int type;
    const char *from, *to;
    double values[7];
    bool refused;
};

const LineCase kLineCases[] = {
    {"1:A->B=1 2 3", 1, "A", "B", {1, 2, 3}, false},
    {"2:A->B=1 2 3 4 5 6 7 8 9", 2, "A", "B", {}, true},  // more than seven
    {"2:A->B=1 2 3 4 5 6 7", 2, "A", "B", {1, 2, 3, 4, 5, 6, 7}, false},
    {"1:A->B=", 1, "A", "B", {}, false},        // no numbers
    {"1:A->B=1 x 3", 1, "A", "B", {}, true},    // a letter among them
    {"1:A->B=1,5 2 3", 1, "A", "B", {}, true},  // a decimal comma
    {"1:A->B=1 2 3 m", 1, "A", "B", {}, true},  // text after them
    {"1:A->B=1 nan 3", 1, "A", "B", {}, true},
    {"1: A -> B = 1", 1, " A ", " B ", {1}, false},  // blanks kept
    {"1:A:B->C=1", 1, "A:B", "C", {1}, false},       // first ":" splits
    {"1:A->B=C=D 5", 1, "A", "B", {}, true},         // first "=" splits
    {"1:A->B->C=4", 1, "A", "B->C", {4}, false},     // first "->" splits
    {"x:A->B=1", 0, "A", "B", {}, true},             // type not a number
    {"12ab:A->B=1", 12, "A", "B", {}, true},         // type: its leading number
    {"  3:A->B=1e2\t-2.5 +0x10 -inf", 3, "A", "B", {100, -2.5, 16, -INFINITY}, false},
    {"a:b->c=0.1 0.2", 0, "b", "c", {}, true},         // lower case kept
    {"1A->B=1", 0, nullptr, nullptr, {}, false},       // no ":"
    {":A->B=1", 0, nullptr, nullptr, {}, false},       // ":" first
    {"1:->B=1", 0, nullptr, nullptr, {}, false},       // empty from
    {"1:A-B=1", 0, nullptr, nullptr, {}, false},       // no "->"
    {"1:A->=1", 0, nullptr, nullptr, {}, false},       // empty to
    {"1:A->B 1 2 3", 0, nullptr, nullptr, {}, false},  // no "="
    {"; 1:A->B=1", 0, "A", "B", {}, true},             // no comments here
};

TEST(EllipsoidFileRead, ConversionLines)
{
    for (const auto& c : kLineCases) {
        ScratchDir dir;
        const std::string path = dir.File("Projection.ini");
        WriteWholeFile(path, std::string("[OldToNew]\n") + c.line + "\n9:Next->Line=9\n");
        CEllipsoidFile file;
        EXPECT_EQ(file.Read(path.c_str()), 0) << c.line;  // no list section
        const auto conversions = Conversions(file);
        const std::size_t expected = c.from ? 2 : 1;
        ASSERT_EQ(conversions.size(), expected) << c.line;
        EXPECT_EQ(conversions.back().m_strFrom, "Next");  // a bad line is only skipped
        EXPECT_EQ(file.NumberFault("'p'").IsEmpty(), !c.refused) << c.line;
        if (!c.from) continue;
        const CConversionItem& item = conversions.front();
        EXPECT_EQ(item.m_nType, c.type) << c.line;
        EXPECT_EQ(item.m_strFrom, c.from) << c.line;
        EXPECT_EQ(item.m_strTo, c.to) << c.line;
        for (int k = 0; k < 7; ++k) {
            if (c.refused)
                EXPECT_TRUE(std::isnan(item.m_dParameter[k])) << c.line << " " << k;
            else
                EXPECT_EQ(item.m_dParameter[k], c.values[k]) << c.line << " " << k;
        }
    }
}

// Where the conversion section starts and ends.
TEST(EllipsoidFileRead, ConversionSectionBounds)
{
    struct Case {
        const char* text;
        std::vector<std::string> froms;
    };
    const Case cases[] = {
        {"[oldtonew]\n1:A->B=1\n", {"A"}},  // any letter case
        {"[OldToNew] \n1:A->B=1\n", {}},    // blank after it hides it
        {" [OldToNew]\n1:A->B=1\n", {}},    // blank before it too
        {"[OldToNew] ; note\n1:A->B=1\n", {}},
        {"[OldToNew]\n1:A->B=1\n\n1:C->D=1\n", {"A"}},              // an empty line ends it
        {"[OldToNew]\n1:A->B=1\n[x]\n1:C->D=1\n", {"A"}},           // so does a header
        {"[OldToNew]\n1:A->B=1\n\n[OldToNew]\n1:C->D=1\n", {"A"}},  // a second one is not read
        {"[OldToNew]\r\n1:A->B=1\r\n1:C->D=2\r\n", {"A", "C"}},     // CR LF line ends
        {"[OldToNew]\n1:A->B=1\n1:C->D=2", {"A", "C"}},             // last line without line end
        {"1:A->B=1\n", {}},                                         // no header
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string path = dir.File("Projection.ini");
        WriteWholeFile(path, c.text);
        CEllipsoidFile file;
        file.Read(path.c_str());
        std::vector<std::string> froms;
        for (const auto& item : Conversions(file)) froms.push_back(item.m_strFrom.str());
        EXPECT_EQ(froms, c.froms) << c.text;
    }
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    WriteWholeFile(path, "[OldToNew]\n1:A->B=1\n2:C->D=1 2 3 4 5 6 7\r\n");
    CEllipsoidFile file;
    file.Read(path.c_str());
    ASSERT_EQ(file.m_listConversion.GetCount(), 2);
    EXPECT_EQ(file.m_listConversion.GetTail().m_strTo, "D");  // "\r" belongs to the line end
    EXPECT_EQ(file.m_listConversion.GetTail().m_dParameter[6], 7);
}

TEST(EllipsoidFileRead, ListSection)
{
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    const std::string longName(2000, 'L');  // beyond the old 999-character line
    WriteWholeFile(path, "[OldToNew]\n1:A->B=1\n\n[ellipsoid]\nOne\nNo Section\n" + longName
                             + "\n\n[One]\na=10\n1/f=20\ndate=1\nappend=n\n[" + longName + "]\na=30\n1/f=40\n");
    CEllipsoidFile file;
    file.m_listEllipsoid.AddTail(CEllipsoidItem());  // Read empties the lists first
    EXPECT_EQ(file.Read(path.c_str()), 1);
    const auto items = Ellipsoids(file);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].m_strName, "One");
    EXPECT_EQ(items[0].m_dA, 10);
    EXPECT_EQ(items[0].m_dF, 20);
    EXPECT_EQ(items[0].m_strDate, "1");
    EXPECT_EQ(items[0].m_strAppend, "n");
    EXPECT_EQ(items[1].m_strName, "No Section");  // listed all the same, numbers 0
    EXPECT_EQ(items[1].m_dA, 0);
    EXPECT_EQ(items[1].m_dF, 0);
    EXPECT_TRUE(items[1].m_strDate.IsEmpty());
    EXPECT_EQ(items[2].m_strName, longName.c_str());
    EXPECT_EQ(items[2].m_dA, 30);
    EXPECT_EQ(items[2].m_dF, 40);
    EXPECT_EQ(file.m_listConversion.GetCount(), 1);
}

TEST(EllipsoidFileRead, ListSectionLargerThanTheOldBuffer)
{
    // 1700 names of 20 characters: some 35700 characters, all of them listed.
    std::string text = "[ellipsoid]\n";
    // Adding i to 1000000000 keeps the number at ten digits, so a name has 10 + 10 = 20 characters
    // and takes 21 with its line end: 1700 * 21 = 35700. The last one is 1000000000 + 1699, the
    // name checked below. The names have no sections, which does not stop them from being listed.
    for (int i = 0; i < 1700; ++i) text += "Ellipsoid-" + std::to_string(1000000000 + i) + "\n";
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    WriteWholeFile(path, text);
    CEllipsoidFile file;
    EXPECT_EQ(file.Read(path.c_str()), 1);
    EXPECT_EQ(file.m_listEllipsoid.GetCount(), 1700);
    EXPECT_EQ(file.m_listEllipsoid.GetTail().m_strName, "Ellipsoid-1000001699");
}

TEST(EllipsoidFileRead, MissingFileOrListSection)
{
    ScratchDir dir;
    CEllipsoidFile file;
    // Both lists start with an entry, so finding them empty shows that Read clears them even when
    // the file does not exist, and that old entries cannot pass for newly read ones.
    file.m_listEllipsoid.AddTail(CEllipsoidItem());
    file.m_listConversion.AddTail(CConversionItem());
    EXPECT_EQ(file.Read(dir.File("none.ini").c_str()), 0);
    EXPECT_TRUE(file.m_listEllipsoid.IsEmpty());
    EXPECT_TRUE(file.m_listConversion.IsEmpty());

    // A list section without names: 0, but the conversions stay.
    const std::string path = dir.File("Projection.ini");
    // The empty line straight after the header ends the list section before it has a name. The
    // same object is used again, so the one conversion counted below comes from this reading.
    WriteWholeFile(path, "[ellipsoid]\n\n[OldToNew]\n1:A->B=1\n");
    EXPECT_EQ(file.Read(path.c_str()), 0);
    EXPECT_TRUE(file.m_listEllipsoid.IsEmpty());
    EXPECT_EQ(file.m_listConversion.GetCount(), 1);
}

// ---------------------------------------------------------------------------------
// Writing

TEST(EllipsoidFileWrite, LayoutOfTheWrittenFile)
{
    CEllipsoidFile file;
    CEllipsoidItem e;
    e.m_strName = "WGS-84";
    e.m_dA = 6378137;
    e.m_dF = 298.257223563;
    e.m_strDate = "1984";
    e.m_strAppend = "GPS";
    file.m_listEllipsoid.AddTail(e);
    e.m_strName = "GRIM-2";
    e.m_dA = 6378136.5;
    e.m_dF = 298.255;
    e.m_strDate = "1976";
    e.m_strAppend = "";
    file.m_listEllipsoid.AddTail(e);
    CConversionItem c;
    c.m_nType = 1;
    c.m_strFrom = "A";
    c.m_strTo = "B";
    c.m_dParameter[0] = 0.5;
    c.m_dParameter[1] = -2;
    c.m_dParameter[2] = 3;
    c.m_dParameter[3] = 99;  // type 1 writes three values
    c.m_strExtra1 = "not in the file";
    file.m_listConversion.AddTail(c);
    c.m_nType = 2;
    c.m_strFrom = "B%s";  // names are data, not formats
    c.m_strTo = "C";
    file.m_listConversion.AddTail(c);

    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    EXPECT_EQ(file.Write(path.c_str()), 1);
    EXPECT_EQ(ReadWholeFile(path),
              "[ellipsoid]\nWGS-84\nGRIM-2\n\n"
              "[WGS-84]\na=6378137\n1/f=298.257223563\ndate=1984\nappend=GPS\n\n"
              "[GRIM-2]\na=6378136.5\n1/f=298.255\ndate=1976\nappend=\n\n"
              "[OldToNew]\n1:A->B=0.5 -2 3\n2:B%s->C=0.5 -2 3 99 0 0 0\n\n");
    EXPECT_EQ(dir.CountEntries(), 1u);
    EXPECT_EQ(file.m_listConversion.GetHead().m_strExtra1, "not in the file");  // lists unchanged
}

TEST(EllipsoidFileWrite, EmptyLists)
{
    struct Case {
        bool ellipsoids, conversions;
        const char* text;
    };
    const Case cases[] = {
        {false, false, "[ellipsoid]\n\n"},
        {false, true, "[ellipsoid]\n\n\n[OldToNew]\n1:A->B=1 0 0\n\n"},
        {true, false, "[ellipsoid]\nE\n\n[E]\na=1\n1/f=2\ndate=\nappend=\n"},  // no header
    };
    for (const auto& c : cases) {
        CEllipsoidFile file;
        if (c.ellipsoids) {
            CEllipsoidItem e;
            e.m_strName = "E";
            e.m_dA = 1;
            e.m_dF = 2;
            file.m_listEllipsoid.AddTail(e);
        }
        if (c.conversions) {
            CConversionItem k;
            k.m_nType = 1;
            k.m_strFrom = "A";
            k.m_strTo = "B";
            k.m_dParameter[0] = 1;
            file.m_listConversion.AddTail(k);
        }
        ScratchDir dir;
        const std::string path = dir.File("Projection.ini");
        EXPECT_EQ(file.Write(path.c_str()), 1);
        EXPECT_EQ(ReadWholeFile(path), c.text);
    }
}

TEST(EllipsoidFileWrite, SameNameTwiceWritesOneSectionWithTheLaterValues)
{
    CEllipsoidFile file;
    CEllipsoidItem e;
    e.m_strName = "Twin";
    e.m_dA = 1;
    e.m_dF = 2;
    file.m_listEllipsoid.AddTail(e);
    e.m_dA = 3;
    e.m_dF = 4;
    file.m_listEllipsoid.AddTail(e);
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    ASSERT_EQ(file.Write(path.c_str()), 1);
    // Both names stay in the list, but a section is found by name, so there can be just one, and
    // the later entry overwrites 1 and 2 with 3 and 4. Reading back looks up the same section
    // twice, so both entries come back as 3 and 4.
    EXPECT_EQ(ReadWholeFile(path), "[ellipsoid]\nTwin\nTwin\n\n[Twin]\na=3\n1/f=4\ndate=\nappend=\n");
    CEllipsoidFile back;
    ASSERT_EQ(back.Read(path.c_str()), 1);
    const auto items = Ellipsoids(back);
    ASSERT_EQ(items.size(), 2u);
    for (const auto& item : items) {
        EXPECT_EQ(item.m_dA, 3);
        EXPECT_EQ(item.m_dF, 4);
    }
}

// Read, Write, Read: the same entries, but for what the file cannot hold.
TEST(EllipsoidFileWrite, RoundTripOfTheDefaultFile)
{
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    WriteWholeFile(path, GoldenDefaultFile());
    CEllipsoidFile first;
    ASSERT_EQ(first.Read(path.c_str()), 1);
    first.m_listConversion.GetHead().m_strExtra1 = "extra";
    first.m_listConversion.GetHead().m_dParameter[4] = 5;  // a type 1 keeps three values
    ASSERT_EQ(first.Write(path.c_str()), 1);

    const std::string written = ReadWholeFile(path);
    EXPECT_EQ(written.find("[WGS-60(GPS)]"), std::string::npos);
    EXPECT_NE(written.find("\n[WGS-60]\na=0\n1/f=0\ndate=\nappend=\n"), std::string::npos);
    EXPECT_NE(written.find("\n1:China-1954->China-1980=111.006969999999995 -94.978459999999998 "
                           "-74.979619999999997\n"),
              std::string::npos);
    EXPECT_NE(written.find("\n2:China-1980->WGS-84=0 0 1.9 0 0 -0.814 0.00000038\n"), std::string::npos);

    CEllipsoidFile second;
    ASSERT_EQ(second.Read(path.c_str()), 1);
    ExpectDefaultEntries(second);  // WGS-60 read 0 and 0 before, so the rows still hold
    EXPECT_EQ(second.m_listConversion.GetHead().m_dParameter[4], 0);

    // And once more: the file written from the second reading is the same file.
    ASSERT_EQ(second.Write(path.c_str()), 1);
    EXPECT_EQ(ReadWholeFile(path), written);
}

// ---------------------------------------------------------------------------------
// Writes that fail keep the file that was there

TEST(EllipsoidFileWrite, FailedWriteKeepsTheOldFile)
{
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    WriteWholeFile(path, GoldenDefaultFile());
    CEllipsoidFile file;
    ASSERT_EQ(file.Read(path.c_str()), 1);
    // Many entries, so that the new file is far larger than the old one.
    for (int i = 0; i < 50; ++i) {
        CEllipsoidItem e;
        e.m_strName = CString("Extra-") + std::to_string(i).c_str();
        e.m_dA = 6378000 + i;
        e.m_dF = 298;
        file.m_listEllipsoid.AddTail(e);
    }
    const std::string before = ReadWholeFile(path);
    {
        FileSizeLimit limit(before.size() + 100);
        ASSERT_TRUE(limit.Active());
        EXPECT_EQ(file.Write(path.c_str()), 0);
    }
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(dir.CountEntries(), 1u);  // no half-built file left beside it

    // A missing directory, and a path that is a directory: nothing written, 0.
    EXPECT_EQ(file.Write(dir.File("missing/Projection.ini").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    std::filesystem::create_directory(dir.File("sub"));
    EXPECT_EQ(file.Write(dir.File("sub").c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("sub")));
    EXPECT_EQ(dir.CountEntries(), 2u);

    // Without the limit the same write succeeds.
    EXPECT_EQ(file.Write(path.c_str()), 1);
    CEllipsoidFile back;
    EXPECT_EQ(back.Read(path.c_str()), 1);
    EXPECT_EQ(back.m_listEllipsoid.GetCount(), 68);
}

// A file replaced by Write (or by CreateDefaultProjection) reads back as its new self,
// however soon after an earlier read of the old one and whatever its size.
TEST(EllipsoidFileWrite, ReadAfterReplacementSeesTheNewFile)
{
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    WriteWholeFile(path, "[ellipsoid]\nE\n\n[E]\na=1\n1/f=2\ndate=\nappend=\n");
    for (int value = 3; value <= 9; value += 2) {
        CEllipsoidFile file;
        ASSERT_EQ(file.Read(path.c_str()), 1);
        ASSERT_EQ(file.m_listEllipsoid.GetCount(), 1);
        EXPECT_EQ(file.m_listEllipsoid.GetHead().m_dA, value - 2);
        file.m_listEllipsoid.GetHead().m_dA = value;  // same length of text
        file.m_listEllipsoid.GetHead().m_dF = value + 1;
        ASSERT_EQ(file.Write(path.c_str()), 1);
    }
    CProjection().CreateDefaultProjection(path.c_str());
    CEllipsoidFile file;
    ASSERT_EQ(file.Read(path.c_str()), 1);
    ExpectDefaultEntries(file);
}

// A file that may not be written is not replaced by a new one beside it either.
TEST(EllipsoidFileWrite, ReadOnlyFileIsKept)
{
    ScratchDir dir;
    const std::string path = dir.File("Projection.ini");
    const std::string before = "[ellipsoid]\n\n";
    WriteWholeFile(path, before);
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (std::FILE* probe = std::fopen(path.c_str(), "r+b")) {  // privileged: may write anyway
        std::fclose(probe);
        GTEST_SKIP() << "the file stays writable for this user";
    }
    CEllipsoidFile file;
    file.m_listEllipsoid.AddTail(CEllipsoidItem());
    EXPECT_EQ(file.Write(path.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(path), before);
    g_messages.clear();
    const auto old = AfxSetMessageHandler(RecordMessage);
    CProjection().CreateDefaultProjection(path.c_str());
    AfxSetMessageHandler(old);
    EXPECT_EQ(g_messages, std::vector<std::string>{"Open file error"});
    EXPECT_EQ(ReadWholeFile(path), before);
}
