// SPDX-License-Identifier: MIT
// Side definitions against PROJ's own reading of the same PROJ strings: the ellipsoid
// (proj_get_ellipsoid), the unit and the directions of the axes, the prime meridian,
// the +towgs84 values of a bound CRS, and the EPSG method and parameters of the
// conversion PROJ builds; and the catalogs against PROJ's lists and its proj.db
// (proj_list_ellps, proj_list_units, proj_list_prime_meridians, the EPSG units and
// prime meridians by code).
//
// Measured with PROJ 9.1.1: every value agrees to the double or within 1e-15
// relative, except where a row or a check says otherwise. Where PROJ's CRS and its
// operations read a key differently, the side follows the CRS, which these checks read:
// +pm=paris is EPSG's Paris (0.37 mm from PROJ's list), +units proj.db's factors. The
// one exception is +datum: PROJ's CRS takes the EPSG datum, the side the shift of
// PROJ's datum list.

#include <geoconv/projection/EllipsoidCatalog.h>
#include <geoconv/projection/LinearUnitCatalog.h>
#include <geoconv/projection/PrimeMeridianCatalog.h>
#include <geoconv/projection/ProjStringReader.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef GEOCONV_HAVE_PROJ
#include <proj.h>
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

using geoconv::SideDefinition;

// PROJ objects of one context, destroyed with it.
class ProjObjects {
public:
    ProjObjects() : m_context(proj_context_create()) {}
    ~ProjObjects()
    {
        for (PJ* object : m_objects)
            if (object != nullptr) proj_destroy(object);
        proj_context_destroy(m_context);
    }
    ProjObjects(const ProjObjects&) = delete;
    ProjObjects& operator=(const ProjObjects&) = delete;

    PJ_CONTEXT* Context() const { return m_context; }
    PJ* Keep(PJ* object)
    {
        m_objects.push_back(object);
        return object;
    }

private:
    PJ_CONTEXT* m_context;
    std::vector<PJ*> m_objects;
};

bool Near(double ours, double theirs, double relative)
{
    return std::fabs(ours - theirs) <= relative * std::fabs(theirs) + 1e-300;
}

// A PROJ string (read with +type=crs), and where PROJ's reading of it differs from
// the side's by construction.
struct OracleCase {
    const char* text;
    bool axesAsPROJWrites;      // false: PROJ names the polar axes by meridian ("south")
    double flattening = 1e-12;  // relative tolerance of f against PROJ's
};

// clang-format off
const OracleCase kCases[] = {
    {"+proj=tmerc +lat_0=49 +lon_0=-2 +k_0=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy +units=m", true},
    {"+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel"
     " +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7 +units=m", true},
    {"+proj=tmerc +axis=wsu +lon_0=29 +x_0=0 +y_0=0 +ellps=WGS84 +towgs84=0,0,0", true},
    {"+proj=tmerc +lat_0=0 +lon_0=-81 +k=0.9999 +x_0=500000 +y_0=0 +ellps=GRS80 +units=us-ft", true},
    {"+proj=tmerc +ellps=GRS80 +units=ind-ft +x_0=1000", true},
    {"+proj=tmerc +ellps=GRS80 +to_meter=0.3047972654", true},
    {"+proj=tmerc +lat_0=49d30'N +lon_0=2d20'14.025\"E +ellps=intl", true},
    {"+proj=tmerc +a=6378137 +rf=298.257 +axis=neu", true},
    {"+proj=tmerc +R=6371000 +units=km", true},
    {"+proj=tmerc +a=6378206.4 +b=6356583.8 +units=ft", true},
    {"+proj=utm +zone=33 +ellps=WGS84", true},
    {"+proj=utm +zone=1 +south +datum=WGS84", true},
    {"+proj=utm +zone=60 +ellps=krass +units=dm", true},
    {"+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=0 +k_0=0.99987742 +x_0=600000 +y_0=2200000 +ellps=clrk80ign +pm=paris"
     " +towgs84=-168,-60,320,0,0,0,0", true},
    {"+proj=lcc +lat_0=46.5 +lon_0=3 +lat_1=49 +lat_2=44 +x_0=700000 +y_0=6600000 +ellps=GRS80", true},
    {"+proj=lcc +lat_1=18 +lat_2=18 +lat_0=18 +lon_0=-77 +k_0=1 +x_0=250000 +y_0=150000 +ellps=clrk66", true},
    {"+proj=lcc +axis=wnu +lat_1=40 +lat_0=40 +x_0=-1000 +ellps=GRS80", true},
    {"+proj=merc +lon_0=110 +k=0.997 +x_0=3900000 +y_0=900000 +ellps=bessel", true},
    {"+proj=merc +lat_ts=42 +lon_0=51 +ellps=krass", true},
    {"+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 +units=m +nadgrids=@null +wktext", true},
    {"+proj=webmerc +datum=WGS84 +lon_0=3", true},
    {"+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +x_0=0 +y_0=0 +datum=NAD83 +units=us-ft", true},
    {"+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=GRS80", true},
    {"+proj=cass +lat_0=10.4416666666667 +lon_0=-61.3333333333333 +x_0=86501.46392052 +y_0=65379.0134283"
     " +a=6378293.645208759 +b=6356617.987679838 +to_meter=0.201166195164", true},
    {"+proj=sterea +lat_0=52.1561605555556 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 +y_0=463000 +ellps=bessel"
     " +towgs84=565.417,50.3319,465.552,-0.398957,0.343988,-1.8774,4.0725", true},
    {"+proj=stere +lat_0=90 +lon_0=0 +k=0.994 +x_0=2000000 +y_0=2000000 +datum=WGS84", false},
    {"+proj=stere +lat_0=-90 +lat_ts=-71 +lon_0=0 +datum=WGS84", false},
    {"+proj=omerc +lat_0=4 +lonc=102.25 +alpha=323.025796466667 +k=0.99984 +x_0=804671 +y_0=0 +ellps=evrst48", true},
    {"+proj=omerc +no_uoff +lat_0=45.3091666666667 +lonc=-86 +alpha=337.25556 +gamma=337.25556 +k=0.9996"
     " +x_0=2546731.496 +y_0=-4354009.816 +datum=NAD83 +units=m", true},
    {"+proj=krovak +lat_0=49.5 +lon_0=24.8333333333333 +alpha=30.2881397527778 +k=0.9999 +x_0=0 +y_0=0 +ellps=bessel"
     " +towgs84=589,76,480,0,0,0,0 +units=m", true},
    {"+proj=krovak +axis=swu +lat_0=49.5 +lon_0=42.5 +alpha=30.2881397527778 +k=0.9999 +x_0=0 +y_0=0 +ellps=bessel"
     " +pm=ferro +units=m", true},
    {"+proj=krovak", true},
    {"+proj=longlat +datum=OSGB36", true},
    {"+proj=longlat +datum=GGRS87", true},
    {"+proj=longlat +datum=hermannskogel", true},
    {"+proj=longlat +datum=nzgd49", true},
    // PROJ's CRS takes EPSG's Clarke 1880 (IGN), rf 293.4660213, for the list's
    // clrk80ign, rf 293.4660212936269.
    {"+proj=longlat +datum=carthage", true, 3e-11},
    {"+proj=longlat +ellps=bessel +pm=ferro +axis=neu", true},
    {"+proj=longlat +ellps=GRS80 +pm=-3.5", true},
    {"+proj=latlong +ellps=WGS72 +towgs84=0,0,4.5,0,0,0.554,0.2263", true},
};
// clang-format on

// The value of the EPSG parameter code in PROJ's conversion, in radians, metres or
// unity; false when the conversion has no such parameter.
bool ProjParameter(PJ_CONTEXT* context, PJ* conversion, int code, double& value)
{
    const int count = proj_coordoperation_get_param_count(context, conversion);
    for (int i = 0; i < count; ++i) {
        const char *name = nullptr, *auth = nullptr, *paramCode = nullptr, *valueString = nullptr;
        const char *unitName = nullptr, *unitAuth = nullptr, *unitCode = nullptr, *category = nullptr;
        double v = 0, factor = 0;
        if (!proj_coordoperation_get_param(context, conversion, i, &name, &auth, &paramCode, &v, &valueString, &factor,
                                           &unitName, &unitAuth, &unitCode, &category))
            continue;
        if (paramCode != nullptr && std::atoi(paramCode) == code) {
            value = v * factor;
            return true;
        }
    }
    return false;
}

// The EPSG parameters of each method against the side's fields.
struct ParameterField {
    int code;
    double (*field)(const SideDefinition&);
};

double Lat0(const SideDefinition& s) { return s.parameters.latitudeOfOrigin; }
double Lon0(const SideDefinition& s) { return s.parameters.centralMeridian; }
double K0(const SideDefinition& s) { return s.parameters.scaleFactor; }
double FE(const SideDefinition& s) { return s.parameters.falseEasting; }
double FN(const SideDefinition& s) { return s.parameters.falseNorthing; }
double Sp1(const SideDefinition& s) { return s.parameters.standardParallel1; }
double Sp2(const SideDefinition& s) { return s.parameters.standardParallel2; }
double Alpha(const SideDefinition& s) { return s.parameters.azimuth; }
double Gamma(const SideDefinition& s) { return s.parameters.rectifiedGridAngle; }

// clang-format off
const ParameterField kParameterFields[] = {
    {8801, Lat0}, {8802, Lon0}, {8805, K0},   {8806, FE},    {8807, FN},    // natural origin
    {8821, Lat0}, {8822, Lon0}, {8823, Sp1},  {8824, Sp2},   {8826, FE},   {8827, FN},   // false origin
    {8832, Sp1},  {8833, Lon0},                                             // polar B, Krovak
    {8811, Lat0}, {8812, Lon0}, {8813, Alpha}, {8814, Gamma}, {8815, K0}, {8816, FE}, {8817, FN},   // Hotine
    {8818, Sp1},  {8819, K0},   {1036, Alpha},                              // Krovak
};
// clang-format on

std::string AxisLetter(const char* direction)
{
    const std::string d = direction == nullptr ? "" : direction;
    if (d == "east") return "e";
    if (d == "west") return "w";
    if (d == "north") return "n";
    if (d == "south") return "s";
    if (d == "up") return "u";
    if (d == "down") return "d";
    return "?" + d;
}

#endif  // GEOCONV_HAVE_PROJ

TEST(SideDefinitionOracle, PROJReadsTheSameSide)
{
#ifndef GEOCONV_HAVE_PROJ
    PEER_MISSING("PROJ not found at build time");
#else
    for (const OracleCase& c : kCases) {
        SCOPED_TRACE(c.text);
        SideDefinition side;
        std::string message;
        ASSERT_TRUE(CProjStringReader::Read(c.text, side, message)) << message;

        ProjObjects objects;
        PJ_CONTEXT* context = objects.Context();
        const std::string definition = std::string(c.text) + " +type=crs";
        PJ* crs = objects.Keep(proj_create(context, definition.c_str()));
        ASSERT_NE(crs, nullptr) << "PROJ refuses the string";
        PJ* base = crs;
        // The shift: PROJ makes a bound CRS of +towgs84 (and of +datum with one).
        if (proj_get_type(crs) == PJ_TYPE_BOUND_CRS) {
            base = objects.Keep(proj_get_source_crs(context, crs));
            PJ* shift = objects.Keep(proj_crs_get_coordoperation(context, crs));
            double values[7] = {};
            ASSERT_TRUE(proj_coordoperation_get_towgs84_values(context, shift, values, 7, 0));
            const double ours[7] = {side.toWgs84.dx, side.toWgs84.dy, side.toWgs84.dz, side.toWgs84.rx,
                                    side.toWgs84.ry, side.toWgs84.rz, side.toWgs84.ds};
            EXPECT_TRUE(side.toWgs84.count == 3 || side.toWgs84.count == 7);
            // PROJ keeps the rotations in radians: back in arc-seconds within an ulp.
            for (int i = 0; i < 7; ++i) EXPECT_TRUE(Near(ours[i], values[i], 1e-15)) << "towgs84 value " << i;
        } else if (side.toWgs84.count != 0) {
            // PROJ's CRS takes the EPSG datum of a +datum and leaves its shift to EPSG's
            // transformations; the side keeps the shift of PROJ's datum list.
            EXPECT_FALSE(side.datumName.empty());
        }

        PJ* ellipsoid = objects.Keep(proj_get_ellipsoid(context, base));
        ASSERT_NE(ellipsoid, nullptr);
        double a = 0, b = 0, rf = 0;
        int computed = 0;
        ASSERT_TRUE(proj_ellipsoid_get_parameters(context, ellipsoid, &a, &b, &computed, &rf));
        EXPECT_EQ(side.parameters.a, a);
        EXPECT_TRUE(Near(side.parameters.f, rf == 0 ? 0 : 1 / rf, c.flattening)) << side.parameters.f << " vs 1/" << rf;
        EXPECT_TRUE(Near(side.parameters.a * (1 - side.parameters.f), b, c.flattening * side.parameters.f + 1e-15))
            << "b " << b;

        PJ* pm = objects.Keep(proj_get_prime_meridian(context, base));
        ASSERT_NE(pm, nullptr);
        double longitude = 0, factor = 0;
        const char* unitName = nullptr;
        ASSERT_TRUE(proj_prime_meridian_get_parameters(context, pm, &longitude, &factor, &unitName));
        EXPECT_NEAR(side.primeMeridian, longitude * factor, 1e-15) << "prime meridian";

        PJ* cs = objects.Keep(proj_crs_get_coordinate_system(context, base));
        ASSERT_NE(cs, nullptr);
        std::string axis;
        for (int i = 0; i < proj_cs_get_axis_count(context, cs); ++i) {
            const char *name = nullptr, *abbreviation = nullptr, *direction = nullptr, *unit = nullptr;
            const char *unitAuth = nullptr, *unitCode = nullptr;
            double unitFactor = 0;
            ASSERT_TRUE(proj_cs_get_axis_info(context, cs, i, &name, &abbreviation, &direction, &unitFactor, &unit,
                                              &unitAuth, &unitCode));
            axis += AxisLetter(direction);
            // PROJ's CRS: proj.db's factor, or one within an ulp of it (us-ft, us-mi).
            const double ours = side.IsGeographic() ? side.radiansPerUnit : side.metresPerUnit;
            EXPECT_TRUE(Near(ours, unitFactor, 1e-15)) << "unit of axis " << i << ": " << ours << " vs " << unitFactor;
        }
        if (c.axesAsPROJWrites) {
            EXPECT_EQ(side.axis.substr(0, axis.size()), axis) << "axes";
        }

        if (side.IsGeographic()) continue;
        PJ* conversion = objects.Keep(proj_crs_get_coordoperation(context, base));
        ASSERT_NE(conversion, nullptr);
        const char *methodName = nullptr, *methodAuth = nullptr, *methodCode = nullptr;
        ASSERT_TRUE(proj_coordoperation_get_method_info(context, conversion, &methodName, &methodAuth, &methodCode));
        ASSERT_NE(methodCode, nullptr) << methodName;
        EXPECT_EQ(static_cast<int>(side.method), std::atoi(methodCode)) << methodName;
        int compared = 0;
        for (const ParameterField& p : kParameterFields) {
            double value = 0;
            if (!ProjParameter(context, conversion, p.code, value)) continue;
            ++compared;
            EXPECT_TRUE(Near(p.field(side), value, 1e-15))
                << "EPSG parameter " << p.code << ": " << p.field(side) << " vs PROJ's " << value;
        }
        EXPECT_EQ(compared, proj_coordoperation_get_param_count(context, conversion))
            << "a parameter of PROJ's conversion has no field here";
    }
#endif
}

TEST(SideDefinitionOracle, CatalogsAgreeWithPROJsLists)
{
#ifndef GEOCONV_HAVE_PROJ
    PEER_MISSING("PROJ not found at build time");
#else
    ProjObjects objects;
    PJ_CONTEXT* context = objects.Context();
    std::size_t ellipsoids = 0;
    for (const PJ_ELLPS* e = proj_list_ellps(); e->id != nullptr; ++e, ++ellipsoids) {
        double a = 0, f = 0;
        ASSERT_TRUE(CEllipsoidCatalog::Find(e->id, a, f)) << e->id;
        const std::string definition = std::string("+proj=longlat +ellps=") + e->id + " +type=crs";
        PJ* crs = objects.Keep(proj_create(context, definition.c_str()));
        ASSERT_NE(crs, nullptr) << e->id;
        PJ* ellipsoid = objects.Keep(proj_get_ellipsoid(context, crs));
        double pa = 0, pb = 0, rf = 0;
        int computed = 0;
        ASSERT_TRUE(proj_ellipsoid_get_parameters(context, ellipsoid, &pa, &pb, &computed, &rf));
        EXPECT_EQ(a, pa) << e->id;
        EXPECT_TRUE(Near(a * (1 - f), pb, 1e-15)) << e->id << ": b " << a * (1 - f) << " vs " << pb;
    }
    EXPECT_EQ(ellipsoids, CEllipsoidCatalog::Count()) << "PROJ lists other ellipsoids than the catalog";

    // PROJ's units (its built-in list, which +units reads; the call is deprecated in
    // favour of proj.db's list, whose decimetre is wrong in PROJ 9.1) by the factor
    // PROJ applies to a CRS of +units.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const PJ_UNITS* units = proj_list_units();
#pragma GCC diagnostic pop
    for (const PJ_UNITS* u = units; u->id != nullptr; ++u) {
        double factor = 0;
        ASSERT_TRUE(CLinearUnitCatalog::Find(u->id, factor)) << u->id;
        EXPECT_TRUE(CLinearUnitCatalog::IsProjName(u->id)) << u->id;
        // PROJ's built-in factors and proj.db's agree within 1e-15, but for the US survey
        // inch: 1/39.37 against proj.db's 0.025400050800101 (2.4e-14).
        EXPECT_TRUE(Near(factor, u->factor, 3e-14)) << u->id << ": " << factor << " vs " << u->factor;
        const std::string definition = std::string("+proj=tmerc +ellps=GRS80 +units=") + u->id + " +type=crs";
        PJ* crs = objects.Keep(proj_create(context, definition.c_str()));
        ASSERT_NE(crs, nullptr) << u->id;
        PJ* cs = objects.Keep(proj_crs_get_coordinate_system(context, crs));
        double applied = 0;
        ASSERT_TRUE(
            proj_cs_get_axis_info(context, cs, 0, nullptr, nullptr, nullptr, &applied, nullptr, nullptr, nullptr));
        EXPECT_TRUE(Near(factor, applied, 1e-15)) << u->id << ": " << factor << " vs the CRS's " << applied;
    }
    for (const PJ_PRIME_MERIDIANS* p = proj_list_prime_meridians(); p->id != nullptr; ++p) {
        double radians = 0;
        ASSERT_TRUE(CPrimeMeridianCatalog::FindForProjString(p->id, radians)) << p->id;
        const std::string definition = std::string("+proj=longlat +ellps=GRS80 +pm=") + p->id + " +type=crs";
        PJ* crs = objects.Keep(proj_create(context, definition.c_str()));
        ASSERT_NE(crs, nullptr) << p->id;
        PJ* pm = objects.Keep(proj_get_prime_meridian(context, crs));
        double longitude = 0, factor = 0;
        const char* unit = nullptr;
        ASSERT_TRUE(proj_prime_meridian_get_parameters(context, pm, &longitude, &factor, &unit));
        EXPECT_NEAR(radians, longitude * factor, 1e-15) << p->id;
    }
#endif
}

TEST(SideDefinitionOracle, CatalogsAgreeWithTheEPSGDataset)
{
#ifndef GEOCONV_HAVE_PROJ
    PEER_MISSING("PROJ not found at build time");
#else
    ProjObjects objects;
    PJ_CONTEXT* context = objects.Context();
    const char* name = nullptr;
    double factor = 0;
    const char* category = nullptr;
    if (!proj_uom_get_info_from_database(context, "EPSG", "9001", &name, &factor, &category))
        PEER_MISSING("PROJ's database (proj.db) not found");
    // Every EPSG linear unit of the catalog, by its code.
    const int codes[] = {9001, 9002, 9003, 9005, 9031, 9036, 9037, 9039,
                         9040, 9041, 9042, 9062, 9084, 9094, 9098, 9301};
    for (int code : codes) {
        std::string ourName;
        double ours = 0;
        ASSERT_TRUE(CLinearUnitCatalog::FindCode(code, ourName, ours)) << code;
        ASSERT_TRUE(
            proj_uom_get_info_from_database(context, "EPSG", std::to_string(code).c_str(), &name, &factor, &category))
            << code;
        EXPECT_EQ(ourName, name) << code;
        EXPECT_EQ(ours, factor) << code;
        EXPECT_STREQ(category, "linear") << code;
    }
    // The EPSG prime meridians by their codes 8901 to 8914.
    for (int code = 8901; code <= 8914; ++code) {
        PJ* pm = objects.Keep(proj_create_from_database(context, "EPSG", std::to_string(code).c_str(),
                                                        PJ_CATEGORY_PRIME_MERIDIAN, 0, nullptr));
        ASSERT_NE(pm, nullptr) << code;
        double radians = 0;
        const char* pmName = proj_get_name(pm);
        ASSERT_TRUE(CPrimeMeridianCatalog::Find(pmName, radians)) << pmName;
        double longitude = 0, unitFactor = 0;
        const char* unit = nullptr;
        ASSERT_TRUE(proj_prime_meridian_get_parameters(context, pm, &longitude, &unitFactor, &unit));
        // PROJ converts EPSG's sexagesimal values and grads by its own steps.
        EXPECT_NEAR(radians, longitude * unitFactor, 1e-14) << pmName;
    }
#endif
}

}  // namespace
