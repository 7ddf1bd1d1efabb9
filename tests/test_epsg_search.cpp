// SPDX-License-Identifier: MIT
// Finding systems of the EPSG registry: the words users have for them, the point of an
// area of use, and the texts a system is named by. Expected codes and areas are EPSG's
// (proj.db of PROJ 9.1.1, EPSG v10.076).
#include <geoconv/projection/ArgvReading.h>
#include <geoconv/projection/EpsgCrsDescription.h>
#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/projection/EpsgSearch.h>
#include <geoconv/projection/ProjStringReader.h>
#include <geoconv/projection/ProjStringWriter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Area = CEpsgRegistry::CArea;
using Crs = CEpsgRegistry::CCrs;

std::vector<long> Codes(const std::vector<const Crs*>& found)
{
    std::vector<long> codes;
    for (const Crs* crs : found) codes.push_back(crs->code);
    return codes;
}

std::string Listed(const std::vector<long>& codes)
{
    std::string text;
    for (long code : codes) text += " " + std::to_string(code);
    return text;
}

struct SearchCase {
    const char* words;
    std::vector<long> first;  // the first systems found, in this order
};

const SearchCase kSearchCases[] = {
    // The 3-degree zone of central meridian 117E, named by its meridian and by its
    // zone number, before the 6-degree zone of the same meridian.
    {"CGCS2000 117", {4548, 4527}},
    {"cgcs2000 117E", {4548, 4527}},
    {"CGCS2000 3-degree 39", {4527}},
    // Many datums have a UTM zone 33N; WGS 84's is the one meant.
    {"UTM 33N", {32633}},
    {"utm zone 33n", {32633}},
    {"WGS 84 UTM 33S", {32733}},
    {"ETRS89 UTM 33N", {25833}},
    // RGF93 v1, v2 and v2b share the name and the area: the lowest code first.
    {"Lambert-93", {2154}},
    {"lambert 93", {2154}},
    // A code as digits or as EPSG:NNNN is the system itself.
    {"27700", {27700}},
    {"EPSG:4326", {4326}},
    {"British National Grid", {27700}},
    {"Pseudo-Mercator", {3857}},
};

TEST(EpsgSearch, FindsTheSystemsUsersMeanFirst)
{
    ASSERT_GT(CEpsgRegistry::Count(), 0u);
    for (const SearchCase& c : kSearchCases) {
        const std::vector<long> found = Codes(CEpsgSearch::Search(c.words, 10));
        ASSERT_GE(found.size(), c.first.size()) << c.words << ":" << Listed(found);
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), found.begin())) << c.words << ":" << Listed(found);
    }
}

// Every word must match: a system found holds each word in its name, code or area, as
// a number of its name or as its central meridian.
TEST(EpsgSearch, EveryWordMustMatchAndNothingElseIsFound)
{
    EXPECT_TRUE(CEpsgSearch::Search("CGCS2000 nowhere-at-all", 10).empty());
    EXPECT_TRUE(CEpsgSearch::Search("   ", 10).empty());
    EXPECT_TRUE(CEpsgSearch::Search("UTM 33N", 0).empty());
    for (const Crs* crs : CEpsgSearch::Search("CGCS2000 117", 1000)) {
        const std::string name = crs->name;
        EXPECT_NE(name.find("CGCS2000"), std::string::npos) << crs->code;
        CEpsgCrsDescription::CDescription d;
        std::string why;
        ASSERT_TRUE(CEpsgCrsDescription::Describe(crs->code, std::string(), d, why)) << why;
        const bool meridian117 = std::any_of(d.parameters.begin(), d.parameters.end(),
                                             [](const auto& p) { return p.key == "lon_0" && p.value == "117"; });
        EXPECT_TRUE(meridian117 || name.find("117") != std::string::npos) << crs->code << " " << name;
    }
    // A western central meridian written with W matches the definition's negative one.
    const std::vector<long> west = Codes(CEpsgSearch::Search("WGS 84 75W", 1000));
    EXPECT_NE(std::find(west.begin(), west.end(), 32618), west.end()) << Listed(west);
    EXPECT_NE(std::find(west.begin(), west.end(), 32718), west.end()) << Listed(west);
    EXPECT_EQ(std::find(west.begin(), west.end(), 32650), west.end()) << Listed(west);
    // The limit keeps the best ones.
    const std::vector<long> all = Codes(CEpsgSearch::Search("UTM zone", 100000));
    const std::vector<long> five = Codes(CEpsgSearch::Search("UTM zone", 5));
    ASSERT_EQ(five.size(), 5u);
    EXPECT_TRUE(std::equal(five.begin(), five.end(), all.begin()));
}

struct AreaCase {
    Area area;
    double longitude, latitude;
    bool holds;
};

const AreaCase kAreaCases[] = {
    {{115.5, 22.6, 118.5, 49.88, "China - 115.5°E to 118.5°E onshore"}, 116.4, 39.9, true},
    {{115.5, 22.6, 118.5, 49.88, ""}, 115.5, 22.6, true},  // the bounds belong to the area
    {{115.5, 22.6, 118.5, 49.88, ""}, 118.50001, 39.9, false},
    {{115.5, 22.6, 118.5, 49.88, ""}, 116.4, 49.9, false},
    // West above east: the area crosses the antimeridian (Fiji).
    {{176.81, -20.81, -178.15, -12.42, ""}, 179.5, -17, true},
    {{176.81, -20.81, -178.15, -12.42, ""}, -179.5, -17, true},
    {{176.81, -20.81, -178.15, -12.42, ""}, 0, -17, false},
    {{176.81, -20.81, -178.15, -12.42, ""}, 175, -17, false},
    {{-180, -90, 180, 90, "World"}, -180, 90, true},
};

TEST(EpsgSearch, AreaHoldsItsPointsAcrossTheAntimeridianToo)
{
    for (const AreaCase& c : kAreaCases)
        EXPECT_EQ(CEpsgSearch::Holds(c.area, c.longitude, c.latitude), c.holds)
            << c.area.west << ".." << c.area.east << " " << c.longitude << "," << c.latitude;
    // Sizes on the sphere: the world is 4 pi; the crossing box is as wide as its
    // unwrapped twin.
    EXPECT_NEAR(CEpsgSearch::AreaSize({-180, -90, 180, 90, ""}), 4 * 3.141592653589793, 1e-12);
    EXPECT_NEAR(CEpsgSearch::AreaSize({176.81, -20.81, -178.15, -12.42, ""}),
                CEpsgSearch::AreaSize({176.81, -20.81, 181.85, -12.42, ""}), 1e-15);
    EXPECT_EQ(CEpsgSearch::AreaSize({10, 5, 10, 6, ""}), 0);
}

// Containing lists exactly the systems whose area holds the point, smallest first.
TEST(EpsgSearch, ContainingListsEverySystemThatHoldsThePointSmallestFirst)
{
    const double points[][2] = {{116.4, 39.9},   {2.35, 48.85}, {-73.98, 40.75}, {179.9, -17.0},
                                {-179.9, -17.0}, {0, -89.5},    {15, 52}};
    for (const auto& p : points) {
        const std::vector<const Crs*> found = CEpsgSearch::Containing(p[0], p[1], CEpsgRegistry::Count());
        std::size_t expected = 0;
        for (std::size_t i = 0; i < CEpsgRegistry::Count(); ++i)
            if (CEpsgSearch::Holds(CEpsgRegistry::Entry(i).area, p[0], p[1])) ++expected;
        EXPECT_EQ(found.size(), expected) << p[0] << "," << p[1];
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_TRUE(CEpsgSearch::Holds(found[i]->area, p[0], p[1])) << found[i]->code;
            if (i > 0) {
                EXPECT_LE(CEpsgSearch::AreaSize(found[i - 1]->area), CEpsgSearch::AreaSize(found[i]->area));
            }
        }
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(CEpsgSearch::Containing(p[0], p[1], 3).size(), std::min<std::size_t>(3, found.size()));
    }
    // Beijing: the 3-degree zone of 117E is among the systems, the world's WGS 84 too.
    const std::vector<long> beijing = Codes(CEpsgSearch::Containing(116.4, 39.9, CEpsgRegistry::Count()));
    EXPECT_NE(std::find(beijing.begin(), beijing.end(), 4548), beijing.end());
    EXPECT_NE(std::find(beijing.begin(), beijing.end(), 4326), beijing.end());
    EXPECT_TRUE(CEpsgSearch::Containing(181, 0, 10).empty());
    EXPECT_TRUE(CEpsgSearch::Containing(0, std::nan(""), 10).empty());
}

struct CodeCase {
    const char* text;
    int read;
    long code;
};

const CodeCase kCodeCases[] = {
    {"EPSG:4548", 1, 4548},
    {"epsg:4548", 1, 4548},
    {"urn:ogc:def:crs:EPSG::4548", 1, 4548},
    {" 4548 ", 1, 4548},
    {"4548x", 0, 0},
    {"GRS80 TransverseMercator lon_0=117 2,1 0,0", 0, 0},
    {"", 0, 0},
    {"EPSG:", -1, 0},
    {"EPSG:45x8", -1, 0},
    {"1234567890", -1, 0},
};

TEST(EpsgCrsDescription, ReadsTheCodeInEachSpelling)
{
    for (const CodeCase& c : kCodeCases) {
        long code = 0;
        std::string message;
        EXPECT_EQ(CEpsgCrsDescription::ReadCode(c.text, code, message), c.read) << "'" << c.text << "'";
        if (c.read == 1) {
            EXPECT_EQ(code, c.code) << c.text;
        }
        if (c.read == -1) {
            EXPECT_FALSE(message.empty()) << c.text;
        }
    }
}

// Every system the registry holds is described: its axes read into directions, its
// argument string is one SetArgv takes, and its PROJ string, where it has one, reads
// back to a side that writes the same string (and is missing only for what PROJ cannot
// say, such as a geographic system in grads).
TEST(EpsgCrsDescription, DescribesEverySystemOfTheRegistry)
{
    std::size_t withoutProj = 0;
    for (std::size_t i = 0; i < CEpsgRegistry::Count(); ++i) {
        const Crs& crs = CEpsgRegistry::Entry(i);
        CEpsgCrsDescription::CDescription d;
        std::string why;
        ASSERT_TRUE(CEpsgCrsDescription::Describe(crs.code, std::string(), d, why)) << crs.code << ": " << why;
        ASSERT_EQ(d.axes.size(), 2u) << crs.code << " " << crs.axes;
        for (const auto& axis : d.axes) {
            EXPECT_FALSE(axis.name.empty()) << crs.code;
            EXPECT_NE(std::string("north east south west up down").find(axis.direction), std::string::npos)
                << crs.code << " " << axis.direction;
        }
        EXPECT_EQ(CArgvReading(CString(d.argv)).Rejected(CString("--to")).str(), "") << crs.code << ": " << d.argv;
        if (d.projString.empty()) {
            ++withoutProj;
            EXPECT_FALSE(d.projStringWhy.empty()) << crs.code;
            continue;
        }
        geoconv::SideDefinition side;
        std::string message;
        ASSERT_TRUE(CProjStringReader::Read(d.projString, side, message)) << crs.code << ": " << message;
        std::string again;
        ASSERT_TRUE(CProjStringWriter::Write(side, again, message)) << crs.code << ": " << message;
        EXPECT_EQ(again, d.projString) << crs.code;
    }
    EXPECT_LT(withoutProj, CEpsgRegistry::Count() / 100);
}

TEST(EpsgCrsDescription, ReadsTheAxesInTheirOrder)
{
    const auto axes = CEpsgCrsDescription::ReadAxes("Northing (X):north, Easting (Y):east");
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0].name, "Northing");
    EXPECT_EQ(axes[0].abbreviation, "X");
    EXPECT_EQ(axes[0].direction, "north");
    EXPECT_EQ(axes[1].name, "Easting");
    EXPECT_EQ(axes[1].abbreviation, "Y");
    EXPECT_EQ(axes[1].direction, "east");
    const auto geographic =
        CEpsgCrsDescription::ReadAxes("Geodetic latitude (Lat):north, Geodetic longitude (Lon):east");
    ASSERT_EQ(geographic.size(), 2u);
    EXPECT_EQ(geographic[0].name, "Geodetic latitude");
    EXPECT_EQ(geographic[1].abbreviation, "Lon");
    EXPECT_TRUE(CEpsgCrsDescription::ReadAxes("").empty());
    const auto polar = CEpsgCrsDescription::ReadAxes("Easting (E):North along 90°E, Northing (N):North along 0°E");
    ASSERT_EQ(polar.size(), 2u);
    EXPECT_EQ(polar[0].direction, "north");
    EXPECT_EQ(polar[0].meridian, "90°E");
    EXPECT_EQ(polar[1].meridian, "0°E");
    EXPECT_EQ(axes[0].meridian, "");
}

}  // namespace
