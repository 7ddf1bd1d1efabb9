// SPDX-License-Identifier: MIT
// The systems of the EPSG registry against PROJ's own EPSG definitions: for each code,
// points of its area of use (the centre and four corners inset by a tenth) from its base
// geographic CRS to the projected CRS (proj_create_crs_to_crs("EPSG:base", "EPSG:code"):
// the same base, so no datum shift) and back, both in EPSG axis order and units, within
// 0.1 mm and 1e-9 degrees of the point it came from. The argument strings are those
// CArgvShorthand gives the code on the built-in parameter file, the Chinese Gauss-Kruger
// zones as older Gauss sides included.
//
// CTest runs a sample: every tenth code of the transverse Mercator and every code of the
// other methods; GEOCONV_EPSG_ALL_CODES=1 (scripts/check-epsg-codes) runs every code.
// The Schwarzeck grids are held to PROJ's pipeline on EPSG's own ellipsoid (see Peer).
// The methods PROJ has no operation for (Lambert conic conformal west orientated, polar
// stereographic variant C) are held to the PROJ operation EPSG's formulas equal: lcc
// with the westing FE - x, and stere of the standard parallel with the northing counted
// from the false origin on it.
#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/projection/Projection.h>

#include "OraclePeer.h"
#include "TempIni.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#ifdef GEOCONV_HAVE_PROJ
#include <proj.h>
#endif

namespace {

const long kMethods[] = {9807, 9808, 9806, 9833, 9801, 9802, 9826, 9822, 9804, 9805,
                         1024, 9820, 9809, 9810, 9829, 9830, 9812, 9815, 9819, 1041};

#ifdef GEOCONV_HAVE_PROJ

constexpr double kPlaneTolerance = 1e-4;  // metres
constexpr double kAngleTolerance = 1e-9;  // degrees
constexpr double kDegree = 3.14159265358979323846 / 180;

bool AllCodes()
{
    const char* all = std::getenv("GEOCONV_EPSG_ALL_CODES");
    return all != nullptr && std::string(all) == "1";
}

// The codes of a method the run checks.
std::vector<const CEpsgRegistry::CCrs*> Sample(long method, std::size_t& held)
{
    std::vector<const CEpsgRegistry::CCrs*> codes;
    held = 0;
    for (std::size_t i = 0; i < CEpsgRegistry::Count(); ++i) {
        const CEpsgRegistry::CCrs& crs = CEpsgRegistry::Entry(i);
        if (crs.methodCode != method) continue;
        if (AllCodes() || method != 9807 || held % 10 == 0) codes.push_back(&crs);
        ++held;
    }
    return codes;
}

// The centre and the corners inset by a tenth, longitudes east of Greenwich in degrees.
std::vector<std::pair<double, double>> AreaPoints(const CEpsgRegistry::CArea& a)
{
    const double east = a.west > a.east ? a.east + 360 : a.east;
    const double dx = (east - a.west) / 10, dy = (a.north - a.south) / 10;
    std::vector<std::pair<double, double>> points = {{(a.west + east) / 2, (a.south + a.north) / 2},
                                                     {a.west + dx, a.south + dy},
                                                     {east - dx, a.south + dy},
                                                     {a.west + dx, a.north - dy},
                                                     {east - dx, a.north - dy}};
    for (auto& p : points) p.first = std::remainder(p.first, 360.0);
    return points;
}

class ProjObjects {
public:
    ProjObjects() : m_context(proj_context_create()) { proj_log_level(m_context, PJ_LOG_NONE); }
    ~ProjObjects()
    {
        for (PJ* p : m_objects) proj_destroy(p);
        proj_context_destroy(m_context);
    }
    ProjObjects(const ProjObjects&) = delete;
    ProjObjects& operator=(const ProjObjects&) = delete;

    PJ_CONTEXT* Context() const { return m_context; }
    PJ* Keep(PJ* p)
    {
        if (p != nullptr) m_objects.push_back(p);
        return p;
    }

private:
    PJ_CONTEXT* m_context;
    std::vector<PJ*> m_objects;
};

// A parameter of the conversion of crs by its EPSG code, in radians, metres or unity.
bool Parameter(ProjObjects& proj, PJ* conversion, int code, double& value)
{
    const int count = proj_coordoperation_get_param_count(proj.Context(), conversion);
    for (int i = 0; i < count; ++i) {
        const char* auth = nullptr;
        const char* paramCode = nullptr;
        double v = 0, factor = 0;
        proj_coordoperation_get_param(proj.Context(), conversion, i, nullptr, &auth, &paramCode, &v, nullptr, &factor,
                                      nullptr, nullptr, nullptr, nullptr);
        if (paramCode != nullptr && std::atoi(paramCode) == code) {
            value = v * factor;
            return true;
        }
    }
    return false;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The peer of one code: EPSG order and units in and out.
class Peer {
public:
    Peer(ProjObjects& proj, const CEpsgRegistry::CCrs& crs) : m_crs(crs)
    {
        const std::string base = "EPSG:" + std::to_string(crs.baseCode), code = "EPSG:" + std::to_string(crs.code);
        if (crs.methodCode != 9826 && crs.methodCode != 9830) {
            m_op = proj.Keep(proj_create_crs_to_crs(proj.Context(), base.c_str(), code.c_str(), nullptr));
            // PROJ 9.1 writes the EPSG ellipsoid Bessel Namibia (GLM), 6377397.155 German
            // legal metres (6377483.865280419 m), as its own bess_nam of a = 6377483.865 m:
            // 0.28 mm shorter, up to 0.14 mm in the Schwarzeck grids. The peer takes EPSG's.
            const char* pipeline = m_op == nullptr ? nullptr
                                                   : proj_as_proj_string(proj.Context(), m_op, PJ_PROJ_5, nullptr);
            const std::string shortened = "+ellps=bess_nam";
            std::string text = pipeline == nullptr ? std::string() : pipeline;
            if (text.find(shortened) == std::string::npos) return;
            for (std::size_t at = text.find(shortened); at != std::string::npos; at = text.find(shortened, at))
                text.replace(at, shortened.size(), "+a=6377483.865280419 +rf=299.1528128");
            m_op = proj.Keep(proj_create(proj.Context(), text.c_str()));
            return;
        }
        // EPSG's formulas by a PROJ operation of (longitude, latitude) in radians.
        PJ* target = proj.Keep(proj_create(proj.Context(), code.c_str()));
        PJ* conversion = target == nullptr ? nullptr : proj.Keep(proj_crs_get_coordoperation(proj.Context(), target));
        PJ* ellipsoid = target == nullptr ? nullptr : proj.Keep(proj_get_ellipsoid(proj.Context(), target));
        double a = 0, b = 0, rf = 0;
        int computed = 0;
        if (conversion == nullptr || ellipsoid == nullptr
            || !proj_ellipsoid_get_parameters(proj.Context(), ellipsoid, &a, &b, &computed, &rf))
            return;
        const std::string shape = " +a=" + Number(a) + " +b=" + Number(b);
        double lat0 = 0, lon0 = 0, k0 = 0;
        if (crs.methodCode == 9826) {
            if (!Parameter(proj, conversion, 8801, lat0) || !Parameter(proj, conversion, 8802, lon0)
                || !Parameter(proj, conversion, 8805, k0) || !Parameter(proj, conversion, 8806, m_fe)
                || !Parameter(proj, conversion, 8807, m_fn))
                return;
            m_op = proj.Keep(proj_create(proj.Context(), ("+proj=lcc +lat_1=" + Number(lat0 / kDegree) + " +lat_0="
                                                          + Number(lat0 / kDegree) + " +lon_0=" + Number(lon0 / kDegree)
                                                          + " +k_0=" + Number(k0) + shape)
                                                             .c_str()));
        } else {
            if (!Parameter(proj, conversion, 8832, lat0) || !Parameter(proj, conversion, 8833, lon0)
                || !Parameter(proj, conversion, 8826, m_fe) || !Parameter(proj, conversion, 8827, m_fn))
                return;
            m_op = proj.Keep(
                proj_create(proj.Context(), ("+proj=stere +lat_0=" + std::string(lat0 < 0 ? "-90" : "90") + " +lat_ts="
                                             + Number(lat0 / kDegree) + " +lon_0=" + Number(lon0 / kDegree) + shape)
                                                .c_str()));
            if (m_op != nullptr) m_originNorthing = proj_trans(m_op, PJ_FWD, proj_coord(lon0, lat0, 0, 0)).v[1];
        }
        m_formulas = true;
    }

    bool Valid() const { return m_op != nullptr; }

    // (first, second) of the base CRS (EPSG order, its units; longitude from its prime
    // meridian) to the projected CRS's values; false where PROJ gives none.
    bool Forward(double first, double second, double& x, double& y) const
    {
        if (!m_formulas) {
            const PJ_COORD out = proj_trans(m_op, PJ_FWD, proj_coord(first, second, 0, 0));
            x = out.v[0];
            y = out.v[1];
            return x != HUGE_VAL && y != HUGE_VAL && std::isfinite(x) && std::isfinite(y);
        }
        const CEpsgRegistry::CCrs& base = *CEpsgRegistry::Find(m_crs.baseCode);
        const double lon = (base.eastFirst ? first : second) * base.unitFactor;
        const double lat = (base.eastFirst ? second : first) * base.unitFactor;
        const PJ_COORD out = proj_trans(m_op, PJ_FWD, proj_coord(lon, lat, 0, 0));
        if (out.v[0] == HUGE_VAL) return false;
        double east = 0, north = 0;
        if (m_crs.methodCode == 9826) {
            east = m_fe - out.v[0];  // the westing
            north = m_fn + out.v[1];
        } else {
            east = m_fe + out.v[0];
            north = m_fn + out.v[1] - m_originNorthing;
        }
        x = (m_crs.eastFirst ? east : north) / m_crs.unitFactor;
        y = (m_crs.eastFirst ? north : east) / m_crs.unitFactor;
        return true;
    }

private:
    const CEpsgRegistry::CCrs& m_crs;
    PJ* m_op = nullptr;
    bool m_formulas = false;
    double m_fe = 0, m_fn = 0, m_originNorthing = 0;
};

// The prime meridian of a base CRS in degrees east of Greenwich.
double PrimeMeridian(ProjObjects& proj, long baseCode)
{
    PJ* crs = proj.Keep(proj_create(proj.Context(), ("EPSG:" + std::to_string(baseCode)).c_str()));
    PJ* pm = crs == nullptr ? nullptr : proj.Keep(proj_get_prime_meridian(proj.Context(), crs));
    double longitude = 0, factor = 0;
    if (pm == nullptr || !proj_prime_meridian_get_parameters(proj.Context(), pm, &longitude, &factor, nullptr))
        return std::nan("");
    return longitude * factor / kDegree;
}

#endif

class EpsgRegistryAgainstProj : public ::testing::TestWithParam<long> {};

TEST_P(EpsgRegistryAgainstProj, PointsOfTheAreaOfUseBothWays)
{
#ifndef GEOCONV_HAVE_PROJ
    PEER_MISSING("PROJ is not built in");
#else
    const long method = GetParam();
    std::size_t held = 0;
    const std::vector<const CEpsgRegistry::CCrs*> codes = Sample(method, held);
    ASSERT_FALSE(codes.empty());
    const TempIni ini{std::string(NProjectionParameterFile::DefaultParameterFileText())};
    CEpsgRegistry::CSideForm form;
    form.parameterFile = ini.Path();
    ProjObjects proj;
    double worstForward = 0, worstInverse = 0;
    long worstForwardCode = 0, worstInverseCode = 0;
    std::size_t points = 0;
    for (const CEpsgRegistry::CCrs* crs : codes) {
        SCOPED_TRACE("EPSG:" + std::to_string(crs->code) + " " + crs->name);
        const CEpsgRegistry::CCrs* base = CEpsgRegistry::Find(crs->baseCode);
        ASSERT_NE(base, nullptr);
        const Peer peer(proj, *crs);
        if (!peer.Valid()) PEER_MISSING("PROJ cannot build EPSG:" << crs->code << " from EPSG:" << crs->baseCode);
        // The argument strings CArgvShorthand gives, and the defined kinds' where those
        // are of the older kinds. 326NN and 327NN keep the Gauss-Krueger series of their
        // UTM strings, whose inverse is within 0.7 mm (docs/projections.md): they are held
        // to 1e-8 degrees there, their defined kind's strings to the full bound.
        CEpsgRegistry::CSideForm defined = form;
        defined.definedOnly = true;
        for (const CEpsgRegistry::CSideForm* f : {&form, &defined}) {
            std::string baseArgv, argv, definedArgv, why;
            ASSERT_TRUE(CEpsgRegistry::SideArgv(base->code, *f, baseArgv, why)) << why;
            ASSERT_TRUE(CEpsgRegistry::SideArgv(crs->code, *f, argv, why)) << why;
            if (f == &defined && !CEpsgRegistry::SideArgv(crs->code, form, definedArgv, why)) break;
            if (f == &defined && definedArgv == argv) break;  // the same strings, checked already
            const double angleTolerance = argv.find(" UTM ") != std::string::npos ? 1e-8 : kAngleTolerance;
            CProjection forward, inverse;
            ASSERT_EQ(forward.SetArgv(CString(baseArgv), CString(argv)), 1);
            ASSERT_EQ(forward.Initial(CString(ini.Path())), 1) << forward.GetDefinitionError().str();
            ASSERT_EQ(inverse.SetArgv(CString(argv), CString(baseArgv)), 1);
            ASSERT_EQ(inverse.Initial(CString(ini.Path())), 1) << inverse.GetDefinitionError().str();
            const double pm = PrimeMeridian(proj, base->code);
            ASSERT_TRUE(std::isfinite(pm));
            const double unitsPerDegree = kDegree / base->unitFactor;  // degrees or grads
            for (const auto& [longitude, latitude] : AreaPoints(crs->area)) {
                const double lon = std::remainder(longitude - pm, 360.0) * unitsPerDegree;
                const double lat = latitude * unitsPerDegree;
                const double first = base->eastFirst ? lon : lat, second = base->eastFirst ? lat : lon;
                double px = 0, py = 0;
                ASSERT_TRUE(peer.Forward(first, second, px, py))
                    << "PROJ gives no point for " << longitude << "," << latitude << ": " << argv;
                double q[3] = {first, second, 0};
                forward.Exchange(q, 2);
                const double dForward = std::max(std::fabs(q[0] - px), std::fabs(q[1] - py)) * crs->unitFactor;
                EXPECT_LE(dForward, kPlaneTolerance) << argv << " at " << longitude << "," << latitude << ": " << q[0]
                                                     << "," << q[1] << " against PROJ's " << px << "," << py;
                double r[3] = {px, py, 0};
                inverse.Exchange(r, 2);
                const double dInverse = std::max(std::fabs(std::remainder(r[0] - first, 360 * unitsPerDegree)),
                                                 std::fabs(std::remainder(r[1] - second, 360 * unitsPerDegree)))
                                        / unitsPerDegree;
                EXPECT_LE(dInverse, angleTolerance) << argv << " back from " << px << "," << py << ": " << r[0] << ","
                                                    << r[1] << " for " << first << "," << second;
                if (angleTolerance != kAngleTolerance) continue;  // the worst figures are the full bound's
                if (!(dForward <= worstForward)) {
                    worstForward = dForward;
                    worstForwardCode = crs->code;
                }
                if (!(dInverse <= worstInverse)) {
                    worstInverse = dInverse;
                    worstInverseCode = crs->code;
                }
                ++points;
            }
        }
    }
    std::cout << "method " << method << " (" << codes.front()->methodName << "): " << codes.size() << " of " << held
              << " codes checked, " << points << " points; worst forward " << worstForward
              << " m (EPSG:" << worstForwardCode << "), worst inverse " << worstInverse
              << " degrees (EPSG:" << worstInverseCode << ")\n";
#endif
}

INSTANTIATE_TEST_SUITE_P(Method, EpsgRegistryAgainstProj, ::testing::ValuesIn(kMethods),
                         [](const ::testing::TestParamInfo<long>& method) { return std::to_string(method.param); });

}  // namespace
