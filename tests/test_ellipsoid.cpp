// SPDX-License-Identifier: MIT
// The reference ellipsoid: defaults and derived constants, meridian arc and footpoint
// latitude, radii, geodetic <-> geocentric coordinates (both latitude branches and the
// polar axis), loading by name from a parameter file, copying.
#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/ProjectionAlbers.h>
#include <geoconv/geodesy/ProjectionGaussKruger.h>
#include <geoconv/geodesy/ProjectionLambert.h>
#include <geoconv/geodesy/ProjectionMercator.h>

#include "EllipsoidTestSupport.h"
#include "TempIni.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using ellipsoid_test::kInf;
using ellipsoid_test::kNaN;
using ellipsoid_test::kRho;
using ellipsoid_test::TestEllipsoid;

namespace {

constexpr double kHalfPi = 1.5707963267948966;

void ExpectNoConversion(const CEllipsoid& e, const char* what)
{
    EXPECT_EQ(e.m_Conversion.m_nType, 0) << what;
    for (double v : e.m_Conversion.m_dParameter) EXPECT_EQ(v, 0) << what;
}

void ExpectDerivedFrom(const CEllipsoid& e, const char* what)
{
    const double f = e.m_dFlattening;
    EXPECT_EQ(e.m_dE2, f + f - f * f) << what;
    EXPECT_GT(e.m_dArcA, 1) << what;
    EXPECT_GT(e.m_dArcB, 0) << what;
}

}  // namespace

TEST(Ellipsoid, ConstructorsSetTheirDefaults)
{
    struct Case {
        const char* what;
        CEllipsoid e;
        double a;
        double f;
    };
    // clang-format off
    const Case cases[] = {
        {"CEllipsoid", CEllipsoid(), 6378245.0, 1 / 298.3},
        {"CProjectionGaussKruger", CProjectionGaussKruger(), 6378137.0, 1 / 298.257},
        {"CProjectionGaussKruger(a, f)", CProjectionGaussKruger(6378140.0, 1 / 298.25), 6378140.0,
         1 / 298.25},
        {"CProjectionLambert", CProjectionLambert(), 6378245.0, 1 / 298.3},
        {"CProjectionAlbers", CProjectionAlbers(), 6378245.0, 1 / 298.3},
        {"CProjectionMercator", CProjectionMercator(), 6378245.0, 1 / 298.3},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(c.e.m_dSemiMajor, c.a) << c.what;
        EXPECT_EQ(c.e.m_dFlattening, c.f) << c.what;
        EXPECT_EQ(c.e.m_dTolerance, 1e-10) << c.what;
        ExpectNoConversion(c.e, c.what);
        ExpectDerivedFrom(c.e, c.what);
    }
}

// Krasovsky e2 = 2f - f^2 and the series coefficients from the fractions 3/4, 45/64, ...
// of the binomial expansion, evaluated at 30 digits (mpmath).
TEST(Ellipsoid, DerivesEccentricityAndArcCoefficients)
{
    const CEllipsoid e;
    EXPECT_NEAR(e.m_dE2, 0.006693421622965943228, 1e-18);
    EXPECT_NEAR(e.m_dArcA, 1.0050517738936316264, 1e-15);
    EXPECT_NEAR(e.m_dArcB, 0.0050623776450642667931, 1e-17);
    EXPECT_NEAR(e.m_dArcC, 0.000010624521037856320558, 1e-19);
    EXPECT_NEAR(e.m_dArcD, 2.0808195977050338563e-8, 1e-22);
}

// Initial(a, f) takes the flattening itself: 1/f passed by mistake is stored as given
// and refused with 0.
TEST(Ellipsoid, InitialTakesTheFlatteningNotItsInverse)
{
    CEllipsoid e;
    e.m_dTolerance = 1e-6;
    EXPECT_EQ(e.Initial(6378137.0, 1 / 298.257223563), 1);
    EXPECT_EQ(e.m_dTolerance, 1e-10);
    EXPECT_NEAR(e.m_dE2, 0.00669437999014132, 1e-17);  // WGS-84
    EXPECT_NEAR(e.GetN(0), 6378137.0, 1e-9);

    EXPECT_EQ(e.Initial(6378137.0, 298.257223563), 0);
    EXPECT_EQ(e.m_dE2, 298.257223563 + 298.257223563 - 298.257223563 * 298.257223563);
    EXPECT_LT(e.m_dE2, 0);
}

// Meridian arc against the integral of the meridian radius M, computed by adaptive
// quadrature at 40 digits (mpmath) for each ellipsoid.
TEST(Ellipsoid, MeridianArcMatchesIntegralOfMeridianRadius)
{
    struct Case {
        double a;
        double invF;
        double latitude;  // degrees
        double arc;       // metres
    };
    // clang-format off
    const Case cases[] = {
        {6378245.0, 298.3, 30, 3320172.4067201818},
        {6378245.0, 298.3, 45, 4985032.2904772749},
        {6378245.0, 298.3, 90, 10002137.497542851},
        {6378137.0, 298.257, 30, 3320113.3833580761},
        {6378137.0, 298.257, 45, 4984944.3596665301},
        {6378137.0, 298.257, 90, 10001965.716733989},
        {6378137.0, 298.257223563, 30, 3320113.3979403829},
        {6378137.0, 298.257223563, 45, 4984944.3779777435},
        {6378137.0, 298.257223563, 90, 10001965.729312723},
    };
    // clang-format on
    TestEllipsoid e;
    for (const auto& c : cases) {
        e.Initial(c.a, 1 / c.invF);
        const double B = c.latitude / kRho;
        EXPECT_NEAR(e.arc_length_of_meridian(B), c.arc, 1e-4) << c.invF << " at " << c.latitude;
        EXPECT_NEAR(e.arc_length_of_meridian(-B), -c.arc, 1e-4) << c.invF << " at " << -c.latitude;
    }
}

TEST(Ellipsoid, FootpointLatitudeInvertsMeridianArc)
{
    TestEllipsoid e;
    EXPECT_EQ(e.arc_length_of_meridian_reverse(0), 0);
    for (int i = -89; i <= 89; ++i) {
        const double B = i / kRho;
        EXPECT_NEAR(e.arc_length_of_meridian_reverse(e.arc_length_of_meridian(B)), B, 1e-10) << i;
    }
}

// The footpoint from turned sines and the early stop is the plain iteration's estimate
// up to rounding (a correction within rounding of the tolerance may stop one step
// apart: at most a few such points); its sine and cosine are those of the result. On
// several ellipsoids, from the equator to the poles, both hemispheres.
TEST(Ellipsoid, FootpointLatitudeIsThePlainIteration)
{
    const double flattenings[] = {1 / 298.3, 1 / 298.257223563, 1 / 150.0, 0.0};
    for (double f : flattenings) {
        TestEllipsoid e;
        e.Initial(6378137, f);
        int apart = 0;
        for (int i = -90000; i <= 90000; i += 7) {
            const double X = e.arc_length_of_meridian(i / 1000.0 / kRho);
            double s = 0, c = 0;
            const double b = e.FootpointLatitude(X, s, c);
            const double plain = e.PlainFootpointLatitude(X);
            if (std::fabs(b - plain) > 1e-14) {
                ++apart;
                EXPECT_NEAR(b, plain, 2e-10) << f << " at " << i / 1000.0;
            }
            EXPECT_EQ(e.arc_length_of_meridian_reverse(X), b);
            EXPECT_NEAR(s, std::sin(b), 1e-15) << i;
            EXPECT_NEAR(c, std::cos(b), 1e-15) << i;
        }
        EXPECT_LE(apart, 3) << f;
    }
}

// Fields set directly, without deriving the constants again, are what the footpoint
// works with, as the meridian arc does.
TEST(Ellipsoid, FootpointFollowsFieldsSetDirectly)
{
    TestEllipsoid e;
    e.Initial(6378137, 1 / 298.257223563);
    const double X = e.arc_length_of_meridian(0.7);
    e.m_dSemiMajor = 6400000;
    EXPECT_NEAR(e.arc_length_of_meridian_reverse(X), e.PlainFootpointLatitude(X), 1e-14);
    EXPECT_NEAR(e.arc_length_of_meridian_reverse(e.arc_length_of_meridian(0.7)), 0.7, 1e-10);
    e.m_dE2 = 0.0067;
    EXPECT_NEAR(e.arc_length_of_meridian_reverse(X), e.PlainFootpointLatitude(X), 1e-14);
    e.m_dArcA = 1.01;
    EXPECT_NEAR(e.arc_length_of_meridian_reverse(X), e.PlainFootpointLatitude(X), 1e-14);
    TestEllipsoid copy(e);
    EXPECT_EQ(copy.arc_length_of_meridian_reverse(X), e.arc_length_of_meridian_reverse(X));
}

// Bad arcs end the iteration at once or at its tolerance: no hang, no crash.
TEST(Ellipsoid, FootpointLatitudeEndsOnHostileArcs)
{
    TestEllipsoid e;
    EXPECT_TRUE(std::isnan(e.arc_length_of_meridian_reverse(kNaN)));
    EXPECT_EQ(e.arc_length_of_meridian_reverse(kInf), kInf);
    EXPECT_EQ(e.arc_length_of_meridian_reverse(-kInf), -kInf);
    const double huge[] = {1e300, -1e300, 1e20, 1e12};
    for (double x : huge) {
        const double b = e.arc_length_of_meridian_reverse(x);
        EXPECT_NEAR(b * (1 - e.m_dE2) * e.m_dSemiMajor * e.m_dArcA / x, 1, 1e-7) << x;
    }
}

// Arcs and points whose rounded estimates cycle above the tolerance run to the cap of
// 1e8 corrections (seconds each); they end with the estimate the cap gives, found once
// the cycle shows. Expected values: the plain iterations run to their cap.
TEST(Ellipsoid, IterationsThatCycleEndWithTheCapValue)
{
    TestEllipsoid e;
    EXPECT_NEAR(e.arc_length_of_meridian_reverse(1510127508136827.2), 237159581.47881845, 1e-6);
    double X = 6.682694256033786e-18, Y = 0, Z = 0.0030311857681714588;  // 3 mm from the centre
    EXPECT_NEAR(e.GetB(X, Y, Z), 7.1000788788963995e-08, 1e-20);
    X = 1e-3, Y = 0, Z = 1e-3;
    EXPECT_NEAR(e.GetB(X, Y, Z), 1.5707963034499832, 1e-15);
}

TEST(Ellipsoid, RadiiAtEquatorAndPole)
{
    const CEllipsoid e;
    const double a = e.m_dSemiMajor;
    const double e2 = e.m_dE2;
    EXPECT_DOUBLE_EQ(e.GetN(0), a);
    EXPECT_DOUBLE_EQ(e.GetM(0), a * (1 - e2));
    EXPECT_DOUBLE_EQ(e.GetR(0), a * std::sqrt(1 - e2));
    EXPECT_DOUBLE_EQ(e.GetRA(0), a * (1 - e2));  // east-west section at the equator is M
    EXPECT_DOUBLE_EQ(e.GetN(kHalfPi), a / std::sqrt(1 - e2));
    EXPECT_DOUBLE_EQ(e.GetM(kHalfPi), a / std::sqrt(1 - e2));
    EXPECT_DOUBLE_EQ(e.GetRA(kHalfPi), a / std::sqrt(1 - e2));
    // At 45 degrees: W^2 = 1 - e2/2.
    const double W2 = 1 - e2 / 2;
    EXPECT_DOUBLE_EQ(e.GetN(45 / kRho), a / std::sqrt(W2));
    EXPECT_DOUBLE_EQ(e.GetM(45 / kRho), a * (1 - e2) / (W2 * std::sqrt(W2)));
    EXPECT_DOUBLE_EQ(e.GetRA(45 / kRho), 2 / (1 / e.GetM(45 / kRho) + 1 / e.GetN(45 / kRho)));
}

// toXYZ then toBLH over both hemispheres, both latitude branches (|B| above and below
// the 45-degree cone) and heights from below the surface to 100 km. Bounds: 1e-12 rad
// for B and L; H within 1 mm (near the poles H = p / cos B - N magnifies the 1e-10
// tolerance of the latitude iteration).
TEST(Ellipsoid, GeocentricRoundTrip)
{
    const double heights[] = {-500.0, 0.0, 1234.5, 100000.0};
    const CEllipsoid e;
    for (int i = -89; i <= 89; i += 4) {
        for (int j = -179; j <= 180; j += 30) {
            for (double h : heights) {
                double B = i / kRho, L = j / kRho, H = h;
                e.toXYZ(B, L, H);
                e.toBLH(B, L, H);
                EXPECT_NEAR(B, i / kRho, 1e-12) << i << " " << j << " " << h;
                EXPECT_NEAR(L, j / kRho, 1e-12) << i << " " << j << " " << h;
                EXPECT_NEAR(H, h, 1e-3) << i << " " << j << " " << h;
            }
        }
    }
}

// Z exactly equal to p takes the tangent branch, Z just above it the cotangent branch,
// Z below zero the tangent branch: each gives the latitude whose toXYZ is the point.
TEST(Ellipsoid, LatitudeFromGeocentricOnBothBranches)
{
    const CEllipsoid e;
    const double points[][3] = {
        {4500000.0, 0.0, 4500000.0},          // Z == p
        {4500000.0, 0.0, 4500000.0000001},    // Z just above p
        {4500000.0, 0.0, -4500000.0},         // south, Z == -p
        {3000000.0, 3000000.0, 5000000.0},    // Z > p
        {3000000.0, -3000000.0, -5000000.0},  // south, |Z| > p
        {6378245.0, 0.0, 0.0},                // equator
    };
    for (const auto& pt : points) {
        double X = pt[0], Y = pt[1], Z = pt[2];
        const double latitude = e.GetB(X, Y, Z);
        double B = X, L = Y, H = Z;
        e.toBLH(B, L, H);
        EXPECT_EQ(B, latitude) << pt[2];
        e.toXYZ(B, L, H);
        EXPECT_NEAR(B, pt[0], 1e-6) << pt[2];
        EXPECT_NEAR(L, pt[1], 1e-6) << pt[2];
        EXPECT_NEAR(H, pt[2], 1e-6) << pt[2];
    }
}

// On the polar axis nothing is special-cased: above the centre B = pi/2, L = 0 and
// H = -N(pi/2) whatever Z is; at or below the centre B and H are not numbers.
TEST(Ellipsoid, PolarAxis)
{
    const CEllipsoid e;
    const double above[] = {1e-300, 1.0, 6356863.0, 1e7, 1e300};
    for (double z : above) {
        double X = 0, Y = 0, Z = z;
        e.toBLH(X, Y, Z);
        EXPECT_EQ(X, kHalfPi) << z;
        EXPECT_EQ(Y, 0) << z;
        EXPECT_EQ(Z, -e.GetN(kHalfPi)) << z;
    }
    const double below[] = {0.0, -1.0, -6356863.0};
    for (double z : below) {
        double X = 0, Y = 0, Z = z;
        e.toBLH(X, Y, Z);
        EXPECT_TRUE(std::isnan(X)) << z;
        EXPECT_TRUE(std::isnan(Z)) << z;
    }
}

// Not-a-number and overflowing coordinates end the latitude iteration at once.
TEST(Ellipsoid, GeocentricEndsOnHostileInput)
{
    const CEllipsoid e;
    // clang-format off
    const double points[][3] = {
        {kNaN, 0, 0}, {0, 0, kNaN}, {kNaN, kNaN, kNaN}, {kInf, 0, 1}, {1, 1, kInf},
        {1e300, 1e300, 1e300}, {1e-300, 0, 1e300}, {1, 0, -kInf},
    };
    // clang-format on
    for (const auto& pt : points) {
        double X = pt[0], Y = pt[1], Z = pt[2];
        e.toBLH(X, Y, Z);  // returns
        double x = pt[0], y = pt[1], z = pt[2];
        const double B = e.GetB(x, y, z);
        EXPECT_TRUE(std::isnan(B) || std::fabs(B) <= kHalfPi) << pt[0] << " " << pt[2];
    }
    double B = kNaN, L = 0, H = 0;
    e.toXYZ(B, L, H);
    EXPECT_TRUE(std::isnan(B) && std::isnan(L) && std::isnan(H));
}

namespace {

using namespace std::string_literals;

// A std::string: the section "Nul inside" holds a NUL byte.
const std::string kEllipsoidIni =
    "[Krasovsky]\n"
    "a=6378245\n"
    "1/f=298.3\n"
    "\n"
    "[wgs-84 local]\n"
    "a=\n"
    "1/f=300\n"
    "\n"
    "[Mixed WGS-72 and WGS-84]\n"
    "a=\n"
    "\n"
    "[WGS-72 survey]\n"
    "a=\n"
    "\n"
    "[Empty]\n"
    "a=\n"
    "1/f=250\n"
    "\n"
    "[OnlyA]\n"
    "a=6378140\n"
    "\n"
    "[Bad]\n"
    "a=abc\n"
    "1/f=0\n"
    "\n"
    "[Separators]\na=6,378,137\n1/f=298.257\n\n"
    "[Blank inside]\na=6378 137\n1/f=298.257\n\n"
    "[Nul inside]\na=6378\0"
    "137\n1/f=298.257\n\n"
    "[Comma in 1/f]\na=6378137\n1/f=298,257\n\n"
    "[Blanks around]\na=\t 6378137 \t\n1/f= 298.257\n\n"
    "[Written otherwise]\na=+6.378137e6\n1/f=0x1.2a41cac083127p+8\n\n"
    "[Sphere]\na=6371000\n1/f=inf\n\n"
    "[OldToNew]\n"
    "1:Krasovsky->WGS-84=15 -130 -80\n"s;

}  // namespace

TEST(Ellipsoid, LoadsByNameFromParameterFile)
{
    const TempIni ini(kEllipsoidIni);
    struct Case {
        const char* name;
        double a;
        double f;
        bool resetsTolerance;
    };
    // Starting from a = 6000000, f = 1/300, tolerance 1e-6.
    const Case cases[] = {
        {"Krasovsky", 6378245.0, 1 / 298.3, true},
        {"Unknown", 6378137.0, 1 / 298.257, true},              // missing section: defaults
        {"WGS-84", 6378137.0, 1 / 298.257, true},               // not 1/298.257223563
        {"wgs-84 local", 6378137.0, 1 / 298.257223563, false},  // empty "a", upper-cased name
        {"Mixed WGS-72 and WGS-84", 6378137.0, 1 / 298.257223563, false},
        {"WGS-72 survey", 6378135.0, 1 / 298.26, false},
        {"Empty", 6000000.0, 1 / 300.0, false},   // empty "a": a and f stay
        {"OnlyA", 6378140.0, 1 / 298.257, true},  // "1/f" takes its default
    };
    for (const auto& c : cases) {
        CEllipsoid e;
        e.Initial(6000000.0, 1 / 300.0);
        e.m_dTolerance = 1e-6;
        EXPECT_EQ(e.Initial(CString(ini.Path()), CString(c.name)), 1) << c.name;
        EXPECT_EQ(e.m_dSemiMajor, c.a) << c.name;
        EXPECT_EQ(e.m_dFlattening, c.f) << c.name;
        EXPECT_EQ(e.m_dTolerance, c.resetsTolerance ? 1e-10 : 1e-6) << c.name;
        ExpectDerivedFrom(e, c.name);
        ExpectNoConversion(e, c.name);
    }
}

TEST(Ellipsoid, LoadsDefaultsFromMissingFile)
{
    const TempIni ini(kEllipsoidIni);
    CEllipsoid e;
    EXPECT_EQ(e.Initial(CString(ini.MissingPath()), CString("Krasovsky")), 1);
    EXPECT_EQ(e.m_dSemiMajor, 6378137.0);
    EXPECT_EQ(e.m_dFlattening, 1 / 298.257);
    ExpectDerivedFrom(e, "missing file");
}

// A text that is no number ("abc", and a number with anything after it: "6,378,137" was
// read as 6 m) reads as NaN and is refused with 0; "1/f=0" is a number: f = 1/0.
TEST(Ellipsoid, LoadsNonNumbersAsNaN)
{
    const TempIni ini(kEllipsoidIni);
    CEllipsoid e;
    EXPECT_EQ(e.Initial(CString(ini.Path()), CString("Bad")), 0);
    EXPECT_TRUE(std::isnan(e.m_dSemiMajor));
    EXPECT_EQ(e.m_dFlattening, kInf);
    EXPECT_TRUE(std::isnan(e.m_dE2));
    struct Case {
        const char* name;
        bool aIsNaN, fIsNaN;
        double a, f;
    };
    const Case cases[] = {
        {"Separators", true, false, 0, 1 / 298.257},
        {"Blank inside", true, false, 0, 1 / 298.257},
        {"Nul inside", true, false, 0, 1 / 298.257},
        {"Comma in 1/f", false, true, 6378137, 0},
        {"Blanks around", false, false, 6378137, 1 / 298.257},
        {"Written otherwise", false, false, 6378137, 1 / 298.257},
        {"Sphere", false, false, 6371000, 0},
    };
    for (const auto& c : cases) {
        CEllipsoid k;
        EXPECT_EQ(k.Initial(CString(ini.Path()), CString(c.name)), c.aIsNaN || c.fIsNaN ? 0 : 1) << c.name;
        EXPECT_EQ(std::isnan(k.m_dSemiMajor), c.aIsNaN) << c.name;
        EXPECT_EQ(std::isnan(k.m_dFlattening), c.fIsNaN) << c.name;
        if (!c.aIsNaN) {
            EXPECT_EQ(k.m_dSemiMajor, c.a) << c.name;
        }
        if (!c.fIsNaN) {
            EXPECT_EQ(k.m_dFlattening, c.f) << c.name;
        }
    }
}

TEST(Ellipsoid, LoadsConversionAndKeepsAxes)
{
    const TempIni ini(kEllipsoidIni);
    CEllipsoid e;
    const CString file(ini.Path());
    EXPECT_EQ(e.Initial(file, CString("Krasovsky"), CString("WGS-84")), 1);
    EXPECT_EQ(e.m_Conversion.m_nType, 1);
    EXPECT_EQ(e.m_Conversion.m_dParameter[0], 15);
    EXPECT_EQ(e.m_Conversion.m_dParameter[1], -130);
    EXPECT_EQ(e.m_Conversion.m_dParameter[2], -80);
    EXPECT_EQ(e.m_dSemiMajor, 6378245.0);
    EXPECT_EQ(e.m_dFlattening, 1 / 298.3);

    EXPECT_EQ(e.Initial(file, CString("WGS-84"), CString("Krasovsky")), 0);
    EXPECT_EQ(e.m_Conversion.m_nType, 6);
    for (double v : e.m_Conversion.m_dParameter) EXPECT_EQ(v, 0);
}

TEST(Ellipsoid, CopiesEveryFieldWithConversion)
{
    CEllipsoid e;
    e.Initial(6378137.0, 1 / 298.257223563);
    e.m_dTolerance = 1e-12;
    e.m_Conversion.m_nType = 2;
    for (int i = 0; i < 7; ++i) e.m_Conversion.m_dParameter[i] = i + 0.5;

    const CEllipsoid copy(e);
    CEllipsoid assigned;
    assigned = e;
    for (const CEllipsoid* c : {&copy, static_cast<const CEllipsoid*>(&assigned)}) {
        EXPECT_EQ(c->m_dSemiMajor, e.m_dSemiMajor);
        EXPECT_EQ(c->m_dFlattening, e.m_dFlattening);
        EXPECT_EQ(c->m_dTolerance, e.m_dTolerance);
        EXPECT_EQ(c->m_dE2, e.m_dE2);
        EXPECT_EQ(c->m_dArcA, e.m_dArcA);
        EXPECT_EQ(c->m_dArcB, e.m_dArcB);
        EXPECT_EQ(c->m_dArcC, e.m_dArcC);
        EXPECT_EQ(c->m_dArcD, e.m_dArcD);
        EXPECT_EQ(c->m_Conversion.m_nType, 2);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(c->m_Conversion.m_dParameter[i], i + 0.5);
    }
}
