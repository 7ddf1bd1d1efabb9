// SPDX-License-Identifier: MIT
// The choice of the datum shift between two EPSG systems (CDatumShiftChoice): which
// transformation a careful user takes for the points, the fallbacks it names, the vias it
// refuses, and the sides' argument strings that carry the choice. The expected codes are
// the EPSG Dataset's own facts (v10.076): its transformations' areas of use and
// accuracies, as the comments of each case give them.
#include <geoconv/projection/DatumShiftChoice.h>
#include <geoconv/projection/Projection.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Choice = CDatumShiftChoice;

constexpr double kNoPoint = 1000;  // no points given: the systems' common area decides

struct ChoiceCase {
    const char* what;
    long source, target;
    double longitude, latitude;  // the one point (degrees), or kNoPoint
    long via;
    bool strict;
    bool chosen;  // Choose succeeds
    Choice::Route route;
    std::vector<std::pair<long, bool>> steps;  // code, applied in reverse
    bool fallback;
    const char* says;  // in the description, or in why when not chosen
};

// clang-format off
const ChoiceCase kChoiceCases[] = {
    // ED50 to WGS 84 (28), 1.5 m, "Spain - mainland except northwest", holds Madrid;
    // (13) and (1) hold it too, at 9 m and 10 m.
    {"ED50 in Madrid", 4230, 4326, -3.7, 40.4, 0, false, true, Choice::routeDirect, {{1633, false}}, false,
     "EPSG:1633"},
    // (23), 1 m, "Norway - offshore north of 62°N; Svalbard"; (7) onshore holds it at 7 m.
    {"ED50 off Norway north of 62N", 4230, 4326, 5, 65, 0, false, true, Choice::routeDirect, {{1612, false}}, false,
     "accuracy 1 m"},
    {"ED50 / UTM 30N to WGS 84 / UTM 30N in Madrid: the base CRSs' datums", 23030, 32630, -3.7, 40.4, 0, false,
     true, Choice::routeDirect, {{1633, false}}, false, "EPSG:1633"},
    // OSGB36 to WGS 84 (6), 2 m, Great Britain; the others of the datum are 3 m to 35 m.
    {"OSGB36 in London", 4277, 4326, -0.13, 51.5, 0, false, true, Choice::routeDirect, {{1314, false}}, false,
     "'OSGB36 to WGS 84 (6)', accuracy 2 m"},
    {"WGS 84 to OSGB36: the same transformation backwards", 4326, 4277, -0.13, 51.5, 0, false, true,
     Choice::routeDirect, {{1314, true}}, false, "applied in reverse"},
    {"OSGB36 of unknown points: the centre of Great Britain", 4277, 4326, kNoPoint, kNoPoint, 0, false, true,
     Choice::routeDirect, {{1314, false}}, false, "EPSG:1314"},
    // Beijing 1954 to WGS 84 (1) and (6) share area and accuracy (1 m): the lower code.
    {"Beijing 1954 in the Ordos basin: a tie goes to the lower code", 4214, 4326, 108.5, 37, 0, false, true,
     Choice::routeDirect, {{15918, false}}, false, "EPSG:15918"},
    // None of Beijing 1954's six areas holds Beijing: the best overall, named as a fallback.
    {"Beijing 1954 at Beijing: outside every area", 4214, 4326, 116.4, 39.9, 0, false, true, Choice::routeDirect,
     {{15918, false}}, true, "outside the area of EPSG:15918"},
    {"the same under strict", 4214, 4326, 116.4, 39.9, 0, true, false, Choice::routeNone, {}, false,
     "outside the area of EPSG:15918, and no path between 'Beijing 1954' and 'World Geodetic System 1984 ensemble' in"
     " the dataset holds them; strict refuses"},
    {"CGCS2000 has no transformation", 4490, 4326, 116.4, 39.9, 0, false, true, Choice::routeNone, {}, true,
     "no transformation in the dataset between 'China 2000'"},
    {"CGCS2000 Gauss-Kruger zone from WGS 84", 4326, 4548, 116.4, 39.9, 0, false, true, Choice::routeNone, {}, true,
     "no datum shift applied"},
    {"CGCS2000 under strict", 4490, 4326, 116.4, 39.9, 0, true, false, Choice::routeNone, {}, false,
     "no transformation in the dataset between 'China 2000' (EPSG:4490) and 'World Geodetic System 1984 ensemble'"
     " (EPSG:4326); strict refuses"},
    {"Xian 1980 has none either", 4610, 4326, 108.9, 34.3, 0, false, true, Choice::routeNone, {}, true,
     "no transformation in the dataset"},
    // No transformation joins ED50 and DHDN: through WGS 84, ED50 to WGS 84 (18) (1 m,
    // Europe common offshore, whose box holds 10E 50N) and DHDN to WGS 84 (2) (3 m, West
    // Germany) backwards.
    {"ED50 to DHDN through WGS 84", 4230, 4314, 10, 50, 0, false, true, Choice::routeThroughWgs84,
     {{1311, false}, {1777, true}}, false,
     "through WGS 84 by EPSG:1311 'ED50 to WGS 84 (18)', accuracy 1 m, area 'Europe - common offshore', then EPSG:1777"
     " 'DHDN to WGS 84 (2)', accuracy 3 m, area 'Germany - West Germany all states', applied in reverse"},
    {"same datum: no shift", 4326, 32633, 15, 52, 0, false, true, Choice::routeSameDatum, {}, false,
     "share the datum"},
    {"via a transformation that joins the two datums", 4230, 4326, -3.7, 40.4, 1133, false, true, Choice::routeDirect,
     {{1133, false}}, false, "EPSG:1133"},
    {"via outside its area: used, and said", 4230, 4326, -3.7, 40.4, 1612, true, true, Choice::routeDirect,
     {{1612, false}}, false, "(the points lie outside the area of EPSG:1612)"},
    {"via one leg through WGS 84", 4230, 4314, 10, 50, 1134, false, true, Choice::routeThroughWgs84,
     {{1134, false}, {1777, true}}, false, "EPSG:1134"},
    {"via that does not join", 4230, 4326, -3.7, 40.4, 1314, false, false, Choice::routeNone, {}, false,
     "joins 'Ordnance Survey of Great Britain 1936' and 'World Geodetic System 1984'"},
    {"Molodensky-Badekas via refused by name", 4230, 4326, -3.7, 40.4, 1066, false, false, Choice::routeNone, {},
     false, "'Amersfoort to ETRS89 (2)': it is of the method 'Molodensky-Badekas (CF geog2D domain)'"},
    {"time-dependent via refused by name", 4230, 4326, -3.7, 40.4, 5900, false, false, Choice::routeNone, {}, false,
     "'Time-dependent Position Vector tfm (geocentric)'"},
    {"via of no transformation", 4230, 4326, -3.7, 40.4, 4326, false, false, Choice::routeNone, {}, false,
     "EPSG:4326 is no datum transformation"},
    {"via between systems of one datum", 4326, 32633, 15, 52, 1314, false, false, Choice::routeNone, {}, false,
     "which takes no transformation"},
    {"a code not held", 4230, 99999, -3.7, 40.4, 0, false, false, Choice::routeNone, {}, false, "99999"},
};
// clang-format on

TEST(DatumShiftChoice, ChoosesAsACarefulUser)
{
    for (const auto& c : kChoiceCases) {
        SCOPED_TRACE(c.what);
        Choice::COptions options;
        options.via = c.via;
        options.strict = c.strict;
        if (c.longitude != kNoPoint) {
            options.hasArea = true;
            options.area = CEpsgRegistry::CArea{c.longitude, c.latitude, c.longitude, c.latitude, ""};
        }
        Choice::CChoice choice;
        std::string why;
        const bool chosen = Choice::Choose(c.source, c.target, options, choice, why);
        ASSERT_EQ(chosen, c.chosen) << why << choice.description;
        if (!chosen) {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
            EXPECT_TRUE(choice.source.empty());
            continue;
        }
        EXPECT_EQ(choice.route, c.route) << choice.description;
        std::vector<std::pair<long, bool>> steps;
        for (const auto& s : choice.steps) steps.emplace_back(s.transformation->code, s.reversed);
        EXPECT_EQ(steps, c.steps) << choice.description;
        EXPECT_EQ(choice.fallback, c.fallback) << choice.description;
        EXPECT_NE(choice.description.find(c.says), std::string::npos) << choice.description;
    }
}

// The sides carry the parameters as the route applies them: the transformation's side
// its values (a coordinate frame one with its convention), the other none; through WGS
// 84 a leg defined from WGS 84 with its signs changed.
TEST(DatumShiftChoice, SidesCarryTheChosenParameters)
{
    struct SideCase {
        long source, target, via;
        const char* sourceHas;
        const char* targetHas;
    };
    const SideCase cases[] = {
        {4277, 4326, 1314, "towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489 ", "towgs84=0,0,0 "},
        {4326, 4277, 1314, "towgs84=0,0,0 ", "towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489 "},
        // Portugal: ED50 to WGS 84 (34), coordinate frame.
        {4230, 4326, 1989, "convention=coordinate_frame", "towgs84=0,0,0 "},
        // WGS 84 to GDA2020 (3), coordinate frame, defined from WGS 84: GDA2020's side
        // takes it with its signs changed on the way to GDA94's.
        {7844, 4283, 9690,
         "towgs84=-0.06155,0.01087,0.04019,0.0394924,0.0327221,0.0328979,0.009994,"
         "convention=coordinate_frame",
         "towgs84="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.via);
        Choice::COptions options;
        options.via = c.via;
        Choice::CChoice choice;
        std::string why;
        ASSERT_TRUE(Choice::Choose(c.source, c.target, options, choice, why)) << why;
        EXPECT_NE(choice.source.find(c.sourceHas), std::string::npos) << choice.source;
        EXPECT_NE(choice.target.find(c.targetHas), std::string::npos) << choice.target;
    }
}

// The argument strings convert as the choice says: OSGB36 to WGS 84 (6) moves a point in
// London by about 110 m; a pair of one datum gives the legacy strings of the shorthands.
TEST(DatumShiftChoice, ArgumentStringsConvert)
{
    Choice::COptions options;
    options.eastFirst = true;
    Choice::CChoice choice;
    std::string why;
    ASSERT_TRUE(Choice::Choose(4277, 4326, options, choice, why)) << why;
    CProjection p;
    p.SetInArgv(CString(choice.source));
    p.SetOutArgv(CString(choice.target));
    ASSERT_NE(p.Initial(CString("")), 0) << p.GetDefinitionError().str();
    double v[3] = {-0.13, 51.5, 0};
    p.Exchange(v, 2);
    // PROJ (EPSG:1314 forward): -0.131605748, 51.500511142.
    EXPECT_NEAR(v[0], -0.131605748, 1e-8);
    EXPECT_NEAR(v[1], 51.500511142, 1e-8);

    ASSERT_TRUE(Choice::Choose(4326, 32633, Choice::COptions(), choice, why)) << why;
    EXPECT_EQ(choice.source, "WGS-84 Gauss 6,-1,0,2 2,2 0,0");
    EXPECT_EQ(choice.target, "WGS-84 UTM 6,33,0,0 1,1 0,0");
}

// A code beside a side written with its own shift carries its own transformation to
// WGS 84: one defined from WGS 84 with its signs changed.
TEST(DatumShiftChoice, ACodeAloneCarriesItsShiftToWgs84)
{
    struct AloneCase {
        long code, via;
        bool strict, chosen;
        Choice::Route route;
        const char* has;  // in the side's argument string, or in why
    };
    const AloneCase cases[] = {
        {27700, 0, false, true, Choice::routeDirect, "towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489 "},
        {7844, 9690, false, true, Choice::routeDirect,
         "towgs84=-0.06155,0.01087,0.04019,0.0394924,0.0327221,0.0328979,0.009994,convention=coordinate_frame"},
        {32633, 0, false, true, Choice::routeSameDatum, "towgs84=0,0,0 "},
        {4490, 0, false, true, Choice::routeNone, "LongLat - "},
        {4490, 0, true, false, Choice::routeNone, "strict refuses"},
        {4277, 1133, false, false, Choice::routeNone, "not 'Ordnance Survey of Great Britain 1936' and WGS 84"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Choice::COptions options;
        options.via = c.via;
        options.strict = c.strict;
        Choice::CChoice choice;
        std::string why;
        ASSERT_EQ(Choice::ChooseToWgs84(c.code, options, choice, why), c.chosen) << why;
        if (!c.chosen) {
            EXPECT_NE(why.find(c.has), std::string::npos) << why;
            continue;
        }
        EXPECT_EQ(choice.route, c.route);
        EXPECT_NE(choice.source.find(c.has), std::string::npos) << choice.source;
        EXPECT_TRUE(choice.target.empty());
    }
}

TEST(DatumShiftChoice, ToWgs84ListsBestFirst)
{
    const auto osgb = Choice::ToWgs84(27700);  // British National Grid: its base's datum
    ASSERT_FALSE(osgb.empty());
    EXPECT_EQ(osgb.front()->code, 1314);
    for (std::size_t i = 1; i < osgb.size(); ++i)
        EXPECT_TRUE(osgb[i - 1]->accuracy <= osgb[i]->accuracy || osgb[i]->accuracy < 0) << osgb[i]->code;
    EXPECT_TRUE(Choice::ToWgs84(4490).empty());  // CGCS2000
    EXPECT_TRUE(Choice::ToWgs84(4326).empty());
    EXPECT_TRUE(Choice::ToWgs84(99999).empty());
}

// Areas across the antimeridian (west > east) and the whole circle.
TEST(DatumShiftChoice, AreasAcrossTheAntimeridian)
{
    using Area = CEpsgRegistry::CArea;
    struct AreaCase {
        Area outer, inner;
        bool holds, meets;
    };
    const Area fiji{176, -20, -178, -12, ""};
    const AreaCase cases[] = {
        {fiji, Area{179, -18, 179, -18, ""}, true, true},
        {fiji, Area{-179, -18, -179, -18, ""}, true, true},
        {fiji, Area{178, -18, -179, -17, ""}, true, true},
        {fiji, Area{170, -18, 177, -17, ""}, false, true},
        {fiji, Area{0, -18, 10, -17, ""}, false, false},
        {fiji, Area{179, -30, 179, -25, ""}, false, false},
        {Area{-180, -90, 180, 90, ""}, fiji, true, true},
        {Area{-10, 40, 10, 50, ""}, Area{-5, 45, 5, 46, ""}, true, true},
        {Area{-10, 40, 10, 50, ""}, Area{5, 45, 15, 46, ""}, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Choice::Holds(c.outer, c.inner), c.holds) << c.inner.west << " " << c.inner.east;
        EXPECT_EQ(Choice::Meets(c.outer, c.inner), c.meets) << c.inner.west << " " << c.inner.east;
        EXPECT_EQ(Choice::Meets(c.inner, c.outer), c.meets) << c.inner.west << " " << c.inner.east;
    }
    Area common{};
    ASSERT_TRUE(Choice::Common(fiji, Area{170, -15, 179, -10, ""}, common));
    EXPECT_EQ(common.west, 176);
    EXPECT_EQ(common.east, 179);
    EXPECT_EQ(common.south, -15);
    EXPECT_EQ(common.north, -12);
}

}  // namespace
