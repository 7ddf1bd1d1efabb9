// SPDX-License-Identifier: MIT
// The catalogs of ellipsoids, units, prime meridians and datums: exact names as PROJ
// reads them, and the values PROJ's lists (`proj -le`, `proj -lu`, `cs2cs -lm`, its
// datum list) and the EPSG Dataset give. oracle_side_definition holds the whole tables
// to PROJ and its proj.db.
#include <geoconv/projection/AngularUnitCatalog.h>
#include <geoconv/projection/DatumCatalog.h>
#include <geoconv/projection/EllipsoidCatalog.h>
#include <geoconv/projection/LinearUnitCatalog.h>
#include <geoconv/projection/PrimeMeridianCatalog.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Holds five static lookup tables to expected values, one test per table. Each test first walks
// rows of known names, passing output variables to Find and comparing what it wrote. It then asks
// for near misses in case, spacing or spelling, which must return false and leave the checked
// outputs as they were. Two tests also go the other way, from index or code back to name. The
// tests share only this constant, which turns the prime meridians' radians into degrees.
constexpr double kRho = 57.29577951308232;  // degrees per radian

TEST(EllipsoidCatalog, FindsPROJsNamesExactly)
{
    const struct {
        const char* name;
        double a;
        double f;
    } cases[] = {
        {"GRS80", 6378137, 1 / 298.257222101},
        {"WGS84", 6378137, 1 / 298.257223563},
        {"krass", 6378245, 1 / 298.3},
        {"intl", 6378388, 1 / 297.0},
        {"bessel", 6377397.155, 1 / 299.1528128},
        {"airy", 6377563.396, 1 / 299.3249646},
        {"clrk80", 6378249.145, 1 / 293.4663},
        {"clrk66", 6378206.4, (6378206.4 - 6356583.8) / 6378206.4},  // given by b
        {"mod_airy", 6377340.189, (6377340.189 - 6356034.446) / 6377340.189},
        {"sphere", 6370997, 0},
    };
    for (const auto& c : cases) {
        // The flattening starts at -1 because 0 is a real answer, the sphere's; a Find that forgot
        // to write it would otherwise pass there.
        double a = 0, f = -1;
        ASSERT_TRUE(CEllipsoidCatalog::Find(c.name, a, f)) << c.name;
        EXPECT_EQ(a, c.a) << c.name;
        // Exact equality, so the catalog has to reach the same double as the expression in the
        // row. For clrk66 that is (a - b) / a, about 1/294.98; an equivalent form such as 1 - b /
        // a may round differently in the last bit.
        EXPECT_EQ(f, c.f) << c.name;
    }
    for (const char* name : {"grs80", "Wgs84", "GRS 1980", "", "WGS84 "}) {
        double a = 1, f = 2;
        EXPECT_FALSE(CEllipsoidCatalog::Find(name, a, f)) << name;
        EXPECT_EQ(a, 1);
        EXPECT_EQ(f, 2);
    }
    // An empty catalog stops the test here; the loop below would pass without checking anything.
    ASSERT_GT(CEllipsoidCatalog::Count(), 0u);
    EXPECT_STREQ(CEllipsoidCatalog::NameAt(0), "MERIT");
    // Count() is one past the last index, and both accessors must answer it with null.
    EXPECT_EQ(CEllipsoidCatalog::NameAt(CEllipsoidCatalog::Count()), nullptr);
    EXPECT_EQ(CEllipsoidCatalog::DescriptionAt(CEllipsoidCatalog::Count()), nullptr);
    for (std::size_t i = 0; i < CEllipsoidCatalog::Count(); ++i) {
        double a = 0, f = -1;
        ASSERT_TRUE(CEllipsoidCatalog::Find(CEllipsoidCatalog::NameAt(i), a, f)) << i;
        EXPECT_GT(a, 6e6) << CEllipsoidCatalog::NameAt(i);
        // Zero is allowed for spheres. The upper bound catches an inverse flattening stored by
        // mistake: 298.3 fails, 1 / 298.3 = 0.00335 passes.
        EXPECT_TRUE(f >= 0 && f < 0.01) << CEllipsoidCatalog::NameAt(i);
    }
}

TEST(LinearUnitCatalog, PROJAndEPSGNamesAndCodes)
{
    // A code of 0 stands for a unit without an EPSG code, and projName separates PROJ's short
    // identifiers from names that only EPSG uses.
    const struct {
        const char* name;
        double metresPerUnit;
        bool projName;
        int code;
    } cases[] = {
        {"m", 1, true, 9001},
        {"km", 1000, true, 9036},
        {"ft", 0.3048, true, 9002},
        {"us-ft", 0.304800609601219, true, 9003},
        {"dm", 0.1, true, 0},  // proj.db of PROJ 9.1 says 0.01; PROJ applies 0.1
        {"ind-ft", 0.30479841, true, 0},
        {"link", 0.201168, true, 9098},
        {"metre", 1, false, 9001},
        {"Clarke's foot", 0.3047972654, false, 9005},
        {"Clarke's link", 0.201166195164, false, 9039},
        {"German legal metre", 1.0000135965, false, 9031},
        {"Indian yard", 0.914398530744441, false, 9084},
        {"British chain (Sears 1922)", 20.116765121552632, false, 9042},  // proj.db's double
    };
    for (const auto& c : cases) {
        double factor = 0;
        ASSERT_TRUE(CLinearUnitCatalog::Find(c.name, factor)) << c.name;
        // The tolerance is relative, because the factors run from 0.1 to 1000: for the foot it is
        // about 3e-16, some five steps of a double.
        EXPECT_NEAR(factor, c.metresPerUnit, c.metresPerUnit * 1e-15) << c.name;
        EXPECT_EQ(CLinearUnitCatalog::IsProjName(c.name), c.projName) << c.name;
        EXPECT_EQ(CLinearUnitCatalog::CodeOf(c.name), c.code) << c.name;
    }
    std::string name;
    double factor = 0;
    ASSERT_TRUE(CLinearUnitCatalog::FindCode(9005, name, factor));
    EXPECT_EQ(name, "Clarke's foot");
    ASSERT_TRUE(CLinearUnitCatalog::FindCode(9002, name, factor));
    EXPECT_EQ(name, "foot");  // the EPSG name where both have the code
    ASSERT_TRUE(CLinearUnitCatalog::FindCode(9098, name, factor));
    EXPECT_EQ(name, "link");
    name = "untouched";
    // Since 0 marks units without a code, such as dm and ind-ft, a plain search for it would hit
    // one of them; it must find nothing.
    EXPECT_FALSE(CLinearUnitCatalog::FindCode(0, name, factor));
    EXPECT_FALSE(CLinearUnitCatalog::FindCode(9102, name, factor));  // the degree: not a length
    EXPECT_EQ(name, "untouched");
    for (const char* missing : {"M", "Metre", "feet", "", "us ft"}) {
        // Set again for each name, so that a miss that writes is reported at the name that caused
        // it.
        factor = 7;
        EXPECT_FALSE(CLinearUnitCatalog::Find(missing, factor)) << missing;
        EXPECT_EQ(factor, 7);
        EXPECT_FALSE(CLinearUnitCatalog::IsProjName(missing)) << missing;
    }
}

TEST(AngularUnitCatalog, DegreeGradRadian)
{
    // Find also returns the EPSG name, so the short forms deg and rad come back as degree and
    // radian.
    const struct {
        const char* name;
        double radiansPerUnit;
        const char* epsgName;
    } cases[] = {
        {"degree", 3.141592653589793 / 180, "degree"},
        {"deg", 3.141592653589793 / 180, "degree"},
        {"grad", 3.141592653589793 / 200, "grad"},
        {"radian", 1, "radian"},
        {"rad", 1, "radian"},
    };
    for (const auto& c : cases) {
        double factor = 0;
        std::string name;
        ASSERT_TRUE(CAngularUnitCatalog::Find(c.name, factor, name)) << c.name;
        EXPECT_EQ(factor, c.radiansPerUnit) << c.name;
        EXPECT_EQ(name, c.epsgName) << c.name;
    }
    double factor = 3;
    std::string name = "untouched";
    for (const char* missing : {"Degree", "gon", "arc-second", "sexagesimal DMS", ""})
        EXPECT_FALSE(CAngularUnitCatalog::Find(missing, factor, name)) << missing;
    // Checked once after the loop: nothing resets the two variables, so a write by any but a
    // same-valued miss still shows here.
    EXPECT_EQ(factor, 3);
    EXPECT_EQ(name, "untouched");
}

TEST(PrimeMeridianCatalog, PROJsAndEPSGsMeridians)
{
    // East is positive. Case selects the row: paris is 2.33722916667 degrees and Paris 2.33722917,
    // a gap of about 3e-9 that the 1e-13 tolerance below tells apart.
    const struct {
        const char* name;
        double degrees;
        bool projName;
    } cases[] = {
        {"greenwich", 0, true},
        {"paris", 2 + 20 / 60.0 + 14.025 / 3600, true},  // 2d20'14.025"E
        {"ferro", -(17 + 40 / 60.0), true},              // 17d40'W
        {"lisbon", -(9 + 7 / 60.0 + 54.862 / 3600), true},
        {"jakarta", 106 + 48 / 60.0 + 27.79 / 3600, true},
        {"Greenwich", 0, false},
        {"Paris", 2.5969213 * 0.9, false},                   // 2.5969213 grad
        {"Ferro", -(17 + 40 / 60.0), false},                 // -17.4 sexagesimal DMS
        {"Madrid", -(3 + 41 / 60.0 + 14.55 / 3600), false},  // EPSG's Madrid, not PROJ's 3d41'16.58"W
        {"Paris RGS", 2 + 20 / 60.0 + 13.95 / 3600, false},
    };
    for (const auto& c : cases) {
        double radians = 0;
        ASSERT_TRUE(CPrimeMeridianCatalog::Find(c.name, radians)) << c.name;
        EXPECT_NEAR(radians * kRho, c.degrees, 1e-13) << c.name;
        EXPECT_EQ(CPrimeMeridianCatalog::IsProjName(c.name), c.projName) << c.name;
    }
    double radians = 5;
    for (const char* missing : {"PARIS", "atlantis", "", "paris rgs"}) {
        EXPECT_FALSE(CPrimeMeridianCatalog::Find(missing, radians)) << missing;
        EXPECT_FALSE(CPrimeMeridianCatalog::IsProjName(missing)) << missing;
    }
    EXPECT_EQ(radians, 5);
}

TEST(DatumCatalog, PROJsDatumsWithTheirShifts)
{
    std::string ellipsoid, grids;
    geoconv::DatumShiftToWgs84 shift;
    ASSERT_TRUE(CDatumCatalog::Find("OSGB36", ellipsoid, shift, grids));
    EXPECT_EQ(ellipsoid, "airy");
    EXPECT_EQ(shift.count, 7);
    EXPECT_EQ(shift.dx, 446.448);
    EXPECT_EQ(shift.rx, 0.1502);
    EXPECT_EQ(shift.ds, -20.4894);
    // The signs of the rotations mean nothing without the convention; the coordinate frame
    // convention turns the opposite way for the same numbers.
    EXPECT_EQ(shift.convention, geoconv::RotationConvention::PositionVector);
    EXPECT_EQ(grids, "");
    ASSERT_TRUE(CDatumCatalog::Find("GGRS87", ellipsoid, shift, grids));
    EXPECT_EQ(ellipsoid, "GRS80");
    EXPECT_EQ(shift.count, 3);
    EXPECT_EQ(shift.dz, 246.62);
    // The shift object still held OSGB36's seven values before this lookup, so Find must also
    // clear the rotations that a three-value datum lacks.
    EXPECT_EQ(shift.rz, 0);
    ASSERT_TRUE(CDatumCatalog::Find("NAD27", ellipsoid, shift, grids));
    EXPECT_EQ(ellipsoid, "clrk66");
    EXPECT_EQ(shift.count, 0);
    // In PROJ a leading @ marks a grid as optional, so the marks have to survive in the text.
    EXPECT_EQ(grids, "@conus,@alaska,@ntv2_0.gsb,@ntv1_can.dat");
    for (const char* name : {"WGS84", "NAD83", "potsdam", "carthage", "hermannskogel", "ire65", "nzgd49"}) {
        ASSERT_TRUE(CDatumCatalog::Find(name, ellipsoid, shift, grids)) << name;
        // Each datum has either shift values or grids: one with both, or with neither, fails.
        EXPECT_EQ(shift.count == 0, !grids.empty()) << name;
    }
    ellipsoid = "untouched";
    for (const char* missing : {"wgs84", "ETRS89", ""})
        EXPECT_FALSE(CDatumCatalog::Find(missing, ellipsoid, shift, grids)) << missing;
    EXPECT_EQ(ellipsoid, "untouched");
}

}  // namespace
