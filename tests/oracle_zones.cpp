// SPDX-License-Identifier: MIT
// Zones on both sides of Greenwich against PROJ, as a user writes them: longitudes west
// of Greenwich as negative numbers, fixed and automatic UTM and Gauss-Krueger zones of
// both widths, with and without the zone prefix, northern and southern (flag bit 2,
// PROJ's +south), forward (PROJ's plane point for the
// same B, L) and inverse (PROJ's plane point back to B, L, which must come out within
// (-180, 180]). WGS-84 throughout, argument strings as the tool takes them. The EPSG
// shorthands against PROJ's definitions of their codes.
//
// Measured with PROJ 9.1 over 60 degrees of latitude (largest difference of each case; the same
// for every zone east or west, as it is the sixth-order series that differs):
//   |l| <= 2.9 degrees:  forward 0.079 mm, inverse 5.3e-9 degrees
//   |l| <= 1.45 degrees (3-degree automatic zone): forward 0.034 mm, inverse 4.6e-9 degrees

#include <geoconv/projection/ArgvShorthand.h>
#include <geoconv/projection/Projection.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#ifdef GEOCONV_HAVE_PROJ
#include <proj.h>
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84F = 1 / 298.257223563;
const char* const kGeodetic = "WGS-84 Gauss 6,-1,0,2 2,2 0,0";  // B, L in decimal degrees

// One PROJ operation from a proj string: (longitude, latitude) in radians to (easting,
// northing) in metres.
class ProjOperation {
public:
    explicit ProjOperation(const std::string& definition)
        : m_context(proj_context_create()), m_op(proj_create(m_context, definition.c_str()))
    {}
    ~ProjOperation()
    {
        if (m_op != nullptr) proj_destroy(m_op);
        proj_context_destroy(m_context);
    }
    ProjOperation(const ProjOperation&) = delete;
    ProjOperation& operator=(const ProjOperation&) = delete;

    bool Valid() const { return m_op != nullptr; }

    void Forward(double L, double B, double& E, double& N) const
    {
        const PJ_COORD out = proj_trans(m_op, PJ_FWD, proj_coord(L / kRho, B / kRho, 0, 0));
        E = out.v[0];
        N = out.v[1];
    }

private:
    PJ_CONTEXT* m_context;
    PJ* m_op;
};

// A conversion between two argument strings on WGS-84.
class Conversion {
public:
    Conversion(const std::string& from, const std::string& to)
    {
        m_projection.SetInArgv(CString(from));
        m_projection.SetOutArgv(CString(to));
        m_ready = m_projection.Initial(kWgs84A, kWgs84F) == 1;
    }
    bool Ready() const { return m_ready; }
    void Run(double& first, double& second)
    {
        double p[2] = {first, second};
        m_projection.Exchange(p, 2);
        first = p[0];
        second = p[1];
    }

private:
    CProjection m_projection;
    bool m_ready = false;
};

struct ZoneCase {
    const char* what;
    const char* side;  // north first, metres
    const char* proj;
    double L0;             // the zone's meridian, degrees east
    double reach = 2.9;    // |l| of the grid, inside an automatic zone
    double southmost = 0;  // the grid's latitudes: 60 degrees from here
};

// clang-format off
const ZoneCase kZoneCases[] = {
    {"UTM zone 18 (75 W)", "WGS-84 UTM 6,18,0,0 2,1 0,0", "+proj=utm +zone=18 +ellps=WGS84", -75},
    {"UTM zone 1 (177 W)", "WGS-84 UTM 6,1,0,0 2,1 0,0", "+proj=utm +zone=1 +ellps=WGS84", -177},
    {"UTM zone 30 (3 W)", "WGS-84 UTM 6,30,0,0 2,1 0,0", "+proj=utm +zone=30 +ellps=WGS84", -3},
    {"UTM zone 31 (3 E)", "WGS-84 UTM 6,31,0,0 2,1 0,0", "+proj=utm +zone=31 +ellps=WGS84", 3},
    {"UTM zone 60 (177 E)", "WGS-84 UTM 6,60,0,0 2,1 0,0", "+proj=utm +zone=60 +ellps=WGS84", 177},
    {"UTM 3-degree zone 35 (75 W)", "WGS-84 UTM 3,35,0,0 2,1 0,0",
     "+proj=tmerc +lon_0=-75 +k=0.9996 +x_0=500000 +ellps=WGS84", -75},
    {"Gauss zone 48 (75 W), prefix", "WGS-84 Gauss 6,48,0,2 2,1 0,0",
     "+proj=tmerc +lon_0=-75 +k=1 +x_0=48500000 +ellps=WGS84", -75},
    {"Gauss 3-degree zone 95 (75 W), prefix", "WGS-84 Gauss 3,95,0,2 2,1 0,0",
     "+proj=tmerc +lon_0=-75 +k=1 +x_0=95500000 +ellps=WGS84", -75},
    {"Gauss zone 20 (117 E), prefix", "WGS-84 Gauss 6,20,0,2 2,1 0,0",
     "+proj=tmerc +lon_0=117 +k=1 +x_0=20500000 +ellps=WGS84", 117},
    // Automatic zones: the zone from the longitude, the prefix in front of the east value.
    {"UTM automatic (75 W), prefix 18", "WGS-84 UTM 6,-1,0,2 2,1 0,0",
     "+proj=tmerc +lon_0=-75 +k=0.9996 +x_0=18500000 +ellps=WGS84", -75},
    {"UTM automatic (117 E), prefix 50", "WGS-84 UTM 6,-1,0,2 2,1 0,0",
     "+proj=tmerc +lon_0=117 +k=0.9996 +x_0=50500000 +ellps=WGS84", 117},
    {"Gauss automatic (75 W), prefix -12", "WGS-84 Gauss 6,-1,0,2 2,1 0,0",
     "+proj=tmerc +lon_0=-75 +k=1 +x_0=-11500000 +ellps=WGS84", -75},
    {"UTM 3-degree automatic (105 W), prefix 25", "WGS-84 UTM 3,-1,0,2 2,1 0,0",
     "+proj=tmerc +lon_0=-105 +k=0.9996 +x_0=25500000 +ellps=WGS84", -105, 1.45},
    // Southern zones (flag bit 2): N = 10000000 + x, against PROJ's +south.
    {"UTM zone 33 south (15 E)", "WGS-84 UTM 6,33,0,4 2,1 0,0", "+proj=utm +zone=33 +south +ellps=WGS84", 15, 2.9,
     -60},
    {"UTM zone 19 south (69 W)", "WGS-84 UTM 6,19,0,4 2,1 0,0", "+proj=utm +zone=19 +south +ellps=WGS84", -69, 2.9,
     -60},
    {"UTM zone 19 south, north of the equator", "WGS-84 UTM 6,19,0,4 2,1 0,0",
     "+proj=utm +zone=19 +south +ellps=WGS84", -69, 2.9, -10},
    {"UTM automatic south (69 W), prefix 19", "WGS-84 UTM 6,-1,0,6 2,1 0,0",
     "+proj=tmerc +lon_0=-69 +k=0.9996 +x_0=19500000 +y_0=10000000 +ellps=WGS84", -69, 2.9, -60},
    {"Gauss zone 20 south, prefix", "WGS-84 Gauss 6,20,0,6 2,1 0,0",
     "+proj=tmerc +lon_0=117 +k=1 +x_0=20500000 +y_0=10000000 +ellps=WGS84", 117, 2.9, -60},
};
// clang-format on

TEST(OracleZones, BothSidesOfGreenwichAgainstTmerc)
{
    for (const ZoneCase& c : kZoneCases) {
        ProjOperation op(c.proj);
        if (!op.Valid()) PEER_MISSING("PROJ cannot build '" << c.proj << "'");
        Conversion forward(kGeodetic, c.side);
        Conversion inverse(c.side, kGeodetic);
        ASSERT_TRUE(forward.Ready() && inverse.Ready()) << c.what;
        double worstXY = 0, worstBL = 0;
        for (double B = c.southmost; B <= c.southmost + 60; B += 7.5) {
            for (double l = -c.reach; l <= c.reach; l += c.reach / 4) {
                const double L = c.L0 + l;
                double E = 0, N = 0;
                op.Forward(L, B, E, N);
                double X = B, Y = L;
                forward.Run(X, Y);
                worstXY = std::max({worstXY, std::fabs(X - N), std::fabs(Y - E)});
                double Bback = N, Lback = E;
                inverse.Run(Bback, Lback);
                worstBL = std::max({worstBL, std::fabs(Bback - B), std::fabs(Lback - L)});
            }
        }
        EXPECT_LT(worstXY, 2e-4) << c.what << ": metres";
        EXPECT_LT(worstBL, 1e-8) << c.what << ": degrees";
    }
}

// The EPSG shorthands against PROJ's own definitions of the same codes, in the codes'
// axis order (EPSG:4326 latitude first, the UTM codes east first), both ways.
TEST(OracleZones, EpsgShorthandsAgainstProjEpsg)
{
    struct EpsgCase {
        const char* code;
        double L0;
        double southmost;
    };
    const EpsgCase cases[] = {{"EPSG:32618", -75, 0},  {"EPSG:32633", 15, 0},    {"EPSG:32601", -177, 0},
                              {"EPSG:32733", 15, -60}, {"EPSG:32719", -69, -60}, {"EPSG:32760", 177, -60}};
    CString geodetic, message;
    ASSERT_EQ(CArgvShorthand::Expand(CString("EPSG:4326"), geodetic, message), 1);
    for (const EpsgCase& c : cases) {
        CString plane;
        ASSERT_EQ(CArgvShorthand::Expand(CString(c.code), plane, message), 1) << c.code;
        PJ_CONTEXT* context = proj_context_create();
        PJ* op = proj_create_crs_to_crs(context, "EPSG:4326", c.code, nullptr);
        if (op == nullptr) {
            proj_context_destroy(context);
            PEER_MISSING("PROJ has no EPSG database here");
        }
        Conversion forward(geodetic.str(), plane.str());
        Conversion inverse(plane.str(), geodetic.str());
        ASSERT_TRUE(forward.Ready() && inverse.Ready()) << c.code;
        double worstXY = 0, worstBL = 0;
        for (double B = c.southmost; B <= c.southmost + 60; B += 7.5) {
            for (double l = -2.9; l <= 2.9; l += 0.725) {
                const double L = c.L0 + l;
                const PJ_COORD out = proj_trans(op, PJ_FWD, proj_coord(B, L, 0, 0));  // latitude first
                const double E = out.v[0], N = out.v[1];
                double first = B, second = L;
                forward.Run(first, second);
                worstXY = std::max({worstXY, std::fabs(first - E), std::fabs(second - N)});
                double Bback = E, Lback = N;
                inverse.Run(Bback, Lback);
                worstBL = std::max({worstBL, std::fabs(Bback - B), std::fabs(Lback - L)});
            }
        }
        proj_destroy(op);
        proj_context_destroy(context);
        EXPECT_LT(worstXY, 2e-4) << c.code << ": metres";
        EXPECT_LT(worstBL, 1e-8) << c.code << ": degrees";
    }
}

#else

TEST(OracleZones, BothSidesOfGreenwichAgainstTmerc) { PEER_MISSING("PROJ not found at configure time"); }

#endif

}  // namespace
