// SPDX-License-Identifier: MIT
// Hostile and extreme ellipsoids: values that are no shape (a not finite and positive, a
// flattening outside [0, 1)) are stored and refused with 0, from Initial(a, f), from the
// parameter file and through CProjection; every shape, legal or not, converts a point in
// a bounded number of steps. The very flat legal shapes, where the fixed-point iterations
// run toward their cap, get the footpoint and the geocentric latitude within the
// tolerance: a root of the arc equation, not the last estimate of a capped iteration.
#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/projection/Projection.h>

#include "EllipsoidTestSupport.h"
#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

using ellipsoid_test::kInf;
using ellipsoid_test::kNaN;
using ellipsoid_test::kRho;
using ellipsoid_test::TestEllipsoid;

namespace {

// True when b is within the tolerance of a root of the arc equation X(b) = X: the arc
// changes sides of X between b - tolerance and b + tolerance (the arc rises).
bool WithinToleranceOfRoot(const TestEllipsoid& e, double X, double b)
{
    const double below = e.arc_length_of_meridian(b - e.m_dTolerance) - X;
    const double above = e.arc_length_of_meridian(b + e.m_dTolerance) - X;
    return below <= 0 && above >= 0;
}

}  // namespace

TEST(HostileEllipsoid, InitialRefusesWhatIsNoShapeAndKeepsTheValues)
{
    // clang-format off
    struct Case { double a; double f; int result; };
    const Case cases[] = {
        {6378137, 1 / 298.257223563, 1}, {6378137, 0, 1},        {1e-3, 0.5, 1},
        {DBL_MAX, 0.999999, 1},          {637813, 1 / 0.257, 0},  {6378137, 298.257, 0},
        {6378137, 1, 0},                 {6378137, -1e-9, 0},     {6378137, kNaN, 0},
        {6378137, kInf, 0},              {0, 1 / 298.257, 0},     {-6378137, 1 / 298.257, 0},
        {kInf, 1 / 298.257, 0},          {kNaN, 1 / 298.257, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        CEllipsoid e;
        EXPECT_EQ(e.Initial(c.a, c.f), c.result) << c.a << ", " << c.f;
        EXPECT_EQ(CEllipsoid::IsUsableShape(c.a, c.f), c.result == 1) << c.a << ", " << c.f;
        EXPECT_TRUE(e.m_dSemiMajor == c.a || (std::isnan(c.a) && std::isnan(e.m_dSemiMajor)));
        EXPECT_TRUE(e.m_dFlattening == c.f || (std::isnan(c.f) && std::isnan(e.m_dFlattening)));
    }
}

// The footpoint on flattenings where the fixed-point iteration converges slowly (0.3,
// 0.5) or not at all near the poles (from about 0.51): the arc of every latitude comes
// back within the tolerance. The geocentric latitude of surface points and of points
// 1000 km above and below likewise, up to a flattening of 0.99 (beyond it 1 - e2 keeps
// too few digits for the round trip near the poles).
TEST(HostileEllipsoid, VeryFlatShapesConvertWithinTheTolerance)
{
    const double flattenings[] = {0.3, 0.5, 0.6, 0.9, 0.999999};
    for (double f : flattenings) {
        TestEllipsoid e;
        ASSERT_EQ(e.Initial(6378137, f), 1) << f;
        for (int i = -9000; i <= 9000; i += 7) {
            const double B = i / 100.0 / kRho;
            const double X = e.arc_length_of_meridian(B);
            double s = 0, c = 0;
            const double b = e.FootpointLatitude(X, s, c);
            ASSERT_NEAR(b, B, 1e-10) << f << " at " << i / 100.0;
            EXPECT_NEAR(s, std::sin(b), 1e-15);
            EXPECT_NEAR(c, std::cos(b), 1e-15);
            if (std::fabs(i) == 9000 || f > 0.99) continue;  // the poles: no longitude, no height
            for (double h : {0.0, 1e6, -1e6}) {
                double x = B, y = 0.5, z = h;
                e.toXYZ(x, y, z);
                if (h < 0 && (1 - e.m_dE2) < 0.5) continue;  // inside the evolute: another root may serve
                e.toBLH(x, y, z);
                ASSERT_NEAR(x, B, 1e-9) << f << " at " << i / 100.0 << ", h " << h;
                EXPECT_NEAR(y, 0.5, 1e-15);
                EXPECT_NEAR(z, h, 1e-3 * std::max(1.0, std::fabs(h) / 1e6)) << f << " at " << i / 100.0;
            }
        }
    }
}

// The values of a parameter file that made one point take seconds ([China-1980]
// a=637813, 1/f=.257: the flattening 3.89, e2 = -7.36) and the shapes the fields may be
// set to directly: the footpoint is a root of the arc equation within the tolerance
// (or NaN where there is no positive arc coefficient A), the geocentric latitude a
// number of [-pi/2, pi/2] or NaN.
TEST(HostileEllipsoid, HostileShapesGiveARootOrNaN)
{
    TestEllipsoid e;
    EXPECT_EQ(e.Initial(637813, 1 / 0.257), 0);
    for (double X = -2e7; X <= 2e7; X += 1234567.0) {
        const double b = e.arc_length_of_meridian_reverse(X);
        EXPECT_TRUE(WithinToleranceOfRoot(e, X, b)) << X << " gave " << b;
        double x = X, y = X / 3, z = X / 2;
        const double B = e.GetB(x, y, z);
        EXPECT_TRUE(std::isnan(B) || std::fabs(B) <= 1.5707963267948966) << X;
    }

    TestEllipsoid fields;
    fields.m_dArcA = 1e-3;  // slope bound far above 1
    EXPECT_TRUE(WithinToleranceOfRoot(fields, 1e6, fields.arc_length_of_meridian_reverse(1e6)));
    fields.m_dArcA = 0;
    EXPECT_TRUE(std::isnan(fields.arc_length_of_meridian_reverse(1e6)));
    fields.m_dArcA = kNaN;
    EXPECT_TRUE(std::isnan(fields.arc_length_of_meridian_reverse(1e6)));
    TestEllipsoid prolate;
    prolate.Initial(6378137, 1.5);  // e2 = 0.75 < 1 but f above 1
    double x = 1e6, y = 2e6, z = 3e6;
    const double B = prolate.GetB(x, y, z);
    EXPECT_TRUE(std::isnan(B) || std::fabs(B) <= 1.5707963267948966);
}

class HostileEllipsoidFile : public TempDirTest {};

// The parameter file of the fuzz target's timeout: CProjection::Initial says 0, and a
// conversion through both kernels and the geocentric datum route gives its count and,
// for the plane side of the hostile shape, the footpoint that is a root of its arc.
TEST_F(HostileEllipsoidFile, ParameterFileValuesThatStalledAPoint)
{
    const std::string ini = Path("Projection.ini");
    Put(ini,
        "[ellipsoid]\nChina-1980\nChina-1954\n\n[China-1980]\na=637813\n1/f=.257\n\n"
        "[China-1954]\na=6378245\n1/f=298.3\n\n[OldToNew]\n"
        "1:China-1980->China-1954=-111.00697 94.97846 74.97962\n");
    CProjection p;
    ASSERT_EQ(p.SetArgv(CString("China-1980 Gauss 6,-1,0,2 1,1 0,0"), CString("China-1954 Gauss 6,-1,0,2 2,2 0,0")), 1);
    EXPECT_EQ(p.Initial(CString(ini.c_str())), 0);
    EXPECT_EQ(p.m_GaussIn.m_dSemiMajor, 637813);
    EXPECT_EQ(p.m_GaussIn.m_dFlattening, 1 / 0.257);
    for (double north = -1e7; north <= 1e7; north += 5e5) {
        double v[3] = {north, 20500000, 0};
        EXPECT_EQ(p.Exchange(v, 3), 3);
    }
    TestEllipsoid kernel;
    static_cast<CEllipsoid&>(kernel) = p.m_GaussIn;
    EXPECT_TRUE(WithinToleranceOfRoot(kernel, 3500000, kernel.arc_length_of_meridian_reverse(3500000)));

    Put(ini, "[ellipsoid]\nChina-1980\n\n[China-1980]\na=6378137\n1/f=298.257\n");
    EXPECT_EQ(p.Initial(CString(ini.c_str())), 1);
}
