// SPDX-License-Identifier: MIT
// Where a geographic side holds its latitude and longitude: the values CGeographicAxes
// puts in a side are those the conversion itself reads as that point, and it reads the
// conversion's results back, for every geodetic unit, both orders and the LongLat
// side's axis and units keys; plane sides are refused.
#include <geoconv/projection/GeographicAxes.h>
#include <geoconv/projection/Projection.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Latitude first in decimal degrees: the reference the sides are converted to and from.
const char* const kReference = "WGS-84 LongLat - 2,2 0,0";

struct SideCase {
    const char* argv;
    bool latitudeFirst;
    double first;  // the side's values of 39.5 N, 116.25 E, by hand
    double second;
};
const SideCase kSides[] = {
    {"WGS-84 Gauss 6,-1,0,2 2,2 0,0", true, 39.5, 116.25},
    {"WGS-84 Gauss 6,-1,0,2 1,2 0,0", false, 116.25, 39.5},
    {"WGS-84 Gauss 6,-1,0,2 2,0 0,0", true, 393000, 1161500},                                      // packed DMS
    {"WGS-84 UTM 6,50,0,0 1,4 0,0", false, 116.25 / 57.29577951308232, 39.5 / 57.29577951308232},  // radians
    {"WGS-84 LongLat - 1,2 0,0", false, 116.25, 39.5},
    {"WGS-84 LongLat axis=neu 1,2 0,0", true, 39.5, 116.25},  // the key decides
    {"WGS-84 LongLat axis=wsu 2,2 0,0", false, -116.25, -39.5},
    {"WGS-84 LongLat units=grad 2,2 0,0", true, 39.5 / 0.9, 116.25 / 0.9},
    {"WGS-84 LongLat units=radian 2,1 0,0", true, 39.5 / 57.29577951308232, 116.25 / 57.29577951308232},
};

TEST(GeographicAxes, ValuesAreThoseTheConversionReads)
{
    for (const auto& c : kSides) {
        CProjection in;
        ASSERT_EQ(in.SetInArgv(c.argv), 5) << c.argv;
        CGeographicAxes axes;
        std::string message;
        ASSERT_TRUE(CGeographicAxes::Of(in.m_ParameterIn, axes, message)) << c.argv << ": " << message;
        EXPECT_EQ(axes.LatitudeFirst(), c.latitudeFirst) << c.argv;

        double values[3] = {0, 0, 0};
        axes.ToValues(39.5, 116.25, values);
        EXPECT_NEAR(values[0], c.first, 1e-9) << c.argv;
        EXPECT_NEAR(values[1], c.second, 1e-9) << c.argv;

        // The conversion from the side reads them as that point ...
        CProjection forward;
        ASSERT_EQ(forward.SetArgv(c.argv, kReference), 1) << c.argv;
        ASSERT_EQ(forward.Initial(6378137.0, 1 / 298.257223563), 1)
            << c.argv << ": " << forward.GetDefinitionError().str();
        forward.Exchange(values, 3);
        EXPECT_NEAR(values[0], 39.5, 1e-9) << c.argv;
        EXPECT_NEAR(values[1], 116.25, 1e-9) << c.argv;

        // ... and its results to the side read back as it.
        CProjection backward;
        ASSERT_EQ(backward.SetArgv(kReference, c.argv), 1) << c.argv;
        ASSERT_EQ(backward.Initial(6378137.0, 1 / 298.257223563), 1) << c.argv;
        double result[3] = {-12.75, 100.5, 0};
        backward.Exchange(result, 3);
        double lat = 0, lon = 0;
        axes.FromValues(result, lat, lon);
        EXPECT_NEAR(lat, -12.75, 1e-9) << c.argv;
        EXPECT_NEAR(lon, 100.5, 1e-9) << c.argv;
    }
}

TEST(GeographicAxes, RefusesPlaneSides)
{
    struct Case {
        const char* argv;
        const char* reason;
    };
    const Case cases[] = {
        {"WGS-84 UTM 6,50,0,0 1,1 0,0", "the side takes plane coordinates (its unit is metres)"},
        {"80 Gauss 6,20,0,2 2,3 0,0", "the side takes plane coordinates (its unit is kilometres)"},
        {"WGS-84 LongLat - 2,1 0,0", "the side takes plane coordinates (its unit is metres)"},
        {"GRS80 TransverseMercator lat_0=49,lon_0=-2,k_0=0.9996012717,x_0=400000,y_0=-100000 1,1 0,0",
         "the side takes plane coordinates (TransverseMercator)"},
    };
    for (const auto& c : cases) {
        CProjection p;
        ASSERT_EQ(p.SetInArgv(c.argv), 5) << c.argv;
        CGeographicAxes axes;
        std::string message;
        EXPECT_FALSE(CGeographicAxes::Of(p.m_ParameterIn, axes, message)) << c.argv;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.argv << ": " << message;
    }
}

}  // namespace
