// SPDX-License-Identifier: MIT
// The transverse Mercator kernel: round trips over its domain, the array calls of every
// instruction set of this processor against the point calls bit for bit, and the defined
// results of the edges (poles, NaN, a shape that is no shape). Its accuracy against the
// exact projection is tests/oracle_transverse_mercator.cpp.
#include <geoconv/geodesy/ProjectionTransverseMercator.h>

#include "geodesy/detail/TransverseMercatorConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian

struct ShapeCase {
    const char* name;
    double a;
    double invF;
};

const ShapeCase kShapes[] = {
    {"WGS 84", 6378137.0, 298.257223563},
    {"GRS 1980", 6378137.0, 298.257222101},
    {"Krasovsky", 6378245.0, 298.3},
    {"Airy", 6377563.396, 299.3249646},
};

// n random points (latitude, longitude difference in radians) within the limits in degrees.
std::vector<double> Points(std::mt19937_64& rng, std::size_t n, double latLimit, double lonLimit)
{
    std::uniform_real_distribution<double> lat(-latLimit, latLimit), lon(-lonLimit, lonLimit);
    std::vector<double> p(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        p[2 * i] = lat(rng) / kRho;
        p[2 * i + 1] = lon(rng) / kRho;
    }
    return p;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using ArrayFunction = void (*)(const geoconv::TransverseMercatorConstants&, double*, double*, std::size_t);

struct SetCase {
    int set;
    const char* name;
    ArrayFunction forward, inverse;
};

std::vector<SetCase> Sets()
{
    std::vector<SetCase> sets = {{0, "width 1", geoconv::tmerc::ForwardScalar, geoconv::tmerc::InverseScalar}};
#if defined(__x86_64__) || defined(_M_X64)
    const SetCase wide[] = {{1, "SSE2", geoconv::tmerc::ForwardSse2, geoconv::tmerc::InverseSse2},
                            {2, "AVX2", geoconv::tmerc::ForwardAvx2, geoconv::tmerc::InverseAvx2},
                            {3, "AVX-512", geoconv::tmerc::ForwardAvx512, geoconv::tmerc::InverseAvx512}};
    for (const SetCase& s : wide)
        if (geoconv::tmerc::SetAvailable(s.set)) sets.push_back(s);
#endif
    return sets;
}

}  // namespace

// forward then inverse returns the point, and inverse then forward the plane point, over
// |lat| <= 89.9 and |lon| <= 40 degrees (4,400 km at the equator). Measured worst:
// 7.7e-16 rad, 5.6 nm; bounds 2e-15 rad and 1e-8 m.
TEST(TransverseMercator, RoundTripsReturnThePoint)
{
    std::mt19937_64 rng(20270102);
    for (const ShapeCase& s : kShapes) {
        const CProjectionTransverseMercator tm(s.a, 1 / s.invF);
        const std::vector<double> p = Points(rng, 20000, 89.9, 40);
        double worstAngle = 0, worstPlane = 0;
        for (std::size_t i = 0; i < p.size(); i += 2) {
            double x = p[i], y = p[i + 1];
            ASSERT_EQ(tm.Forward(x, y), 1);
            const double north = x, east = y;
            ASSERT_EQ(tm.Inverse(x, y), 1);
            worstAngle =
                std::fmax(worstAngle, std::fmax(std::fabs(x - p[i]), std::fabs(y - p[i + 1]) * std::cos(p[i])));
            ASSERT_EQ(tm.Forward(x, y), 1);
            worstPlane = std::fmax(worstPlane, std::hypot(x - north, y - east));
        }
        EXPECT_LE(worstAngle, 2e-15) << s.name;
        EXPECT_LE(worstPlane, 1e-8) << s.name;
    }
}

// Every instruction set's array call gives each point the bits of the point call, forward
// and inverse, over blocks with points beyond the sine table, NaN, the poles, and a count
// that leaves a partial block.
TEST(TransverseMercator, ArraysGiveThePointCallsBitForBit)
{
    std::mt19937_64 rng(7);
    const CProjectionTransverseMercator tm(6378137.0, 1 / 298.257222101);
    const geoconv::TransverseMercatorConstants k = geoconv::tmerc::ConstantsOf(6378137.0, 1 / 298.257222101);
    std::vector<double> p = Points(rng, 4099, 90, 85);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double special[][2] = {
        {9.0, 0.1}, {0.2, -8.5}, {nan, 0.1}, {0.3, nan}, {1.5707963267948966, 0.2}, {-1.5707963267948966, -0.2},
        {0, 0},     {0.5, 0}};
    for (std::size_t j = 0; j < sizeof special / sizeof special[0]; ++j) {
        p[2 * (j * 37)] = special[j][0];
        p[2 * (j * 37) + 1] = special[j][1];
    }
    const std::size_t n = p.size() / 2;
    std::vector<double> lat(n), lon(n), north(n), east(n);
    for (std::size_t i = 0; i < n; ++i) {
        lat[i] = north[i] = p[2 * i];
        lon[i] = east[i] = p[2 * i + 1];
        tm.Forward(north[i], east[i]);
    }
    // The inverse from the forward's results, and from plane points beyond the table
    // (x / A above 1023/256 rad).
    std::vector<double> x0 = north, y0 = east;
    x0[100] = 3e7;
    y0[101] = -3e7;
    std::vector<double> plat = x0, plon = y0;
    for (std::size_t i = 0; i < n; ++i) tm.Inverse(plat[i], plon[i]);

    for (const SetCase& s : Sets()) {
        std::vector<double> u = lat, v = lon;
        s.forward(k, u.data(), v.data(), n);
        std::vector<double> x = x0, y = y0;
        s.inverse(k, x.data(), y.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            ASSERT_TRUE(SameBits(u[i], north[i]) && SameBits(v[i], east[i]))
                << s.name << " forward, point " << i << ": " << u[i] << " " << north[i];
            ASSERT_TRUE(SameBits(x[i], plat[i]) && SameBits(y[i], plon[i]))
                << s.name << " inverse, point " << i << ": " << x[i] << " " << plat[i];
        }
    }
    // The forward with convergence and scale gives the same x and y.
    for (std::size_t i = 0; i < n; ++i) {
        double u = lat[i], v = lon[i], gamma = 0, scale = 0;
        tm.Forward(u, v, gamma, scale);
        ASSERT_TRUE(SameBits(u, north[i]) && SameBits(v, east[i])) << "with scale, point " << i;
    }
    // The class's array calls take the best set: the same bits.
    std::vector<double> u = lat, v = lon;
    EXPECT_EQ(tm.Forward(u.data(), v.data(), n), 1);
    std::vector<double> x = x0, y = y0;
    EXPECT_EQ(tm.Inverse(x.data(), y.data(), n), 1);
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_TRUE(SameBits(u[i], north[i]) && SameBits(v[i], east[i])) << i;
        ASSERT_TRUE(SameBits(x[i], plat[i]) && SameBits(y[i], plon[i])) << i;
    }
}

// The edges: the central meridian and the equator map onto the axes, the poles onto the
// meridian's ends and back, NaN stays NaN, and a shape that is no shape returns 0 with NaN.
TEST(TransverseMercator, EdgesHaveDefinedResults)
{
    const CProjectionTransverseMercator tm;  // WGS 84
    double x = 0.7, y = 0;
    tm.Forward(x, y);
    EXPECT_EQ(y, 0);
    x = 0, y = 0.3;
    tm.Forward(x, y);
    EXPECT_EQ(x, 0);
    // The pole: the quarter meridian, 10,001,965.7293 m on WGS 84.
    x = 1.5707963267948966, y = 0.1;
    tm.Forward(x, y);
    EXPECT_NEAR(x, 10001965.7293, 1e-4);
    EXPECT_NEAR(y, 0, 1e-8);
    y = 0;
    tm.Inverse(x, y);
    EXPECT_NEAR(x, 1.5707963267948966, 1e-15);
    EXPECT_EQ(y, 0);
    x = std::numeric_limits<double>::quiet_NaN(), y = 0.1;
    tm.Forward(x, y);
    EXPECT_TRUE(std::isnan(x) && std::isnan(y));
    for (const double f : {-0.1, 1.0, std::numeric_limits<double>::quiet_NaN()}) {
        const CProjectionTransverseMercator bad(6378137.0, f);
        EXPECT_FALSE(bad.IsUsable());
        x = 0.5, y = 0.1;
        EXPECT_EQ(bad.Forward(x, y), 0);
        EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << f;
        double gamma = 0, k = 0;
        x = 0.5, y = 0.1;
        EXPECT_EQ(bad.Forward(x, y, gamma, k), 0);
        EXPECT_TRUE(std::isnan(gamma) && std::isnan(k)) << f;
        x = 1e6, y = 1e5;
        EXPECT_EQ(bad.Inverse(x, y), 0);
        EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << f;
    }
}
