// SPDX-License-Identifier: MIT
// The EPSG Dataset's Helmert transformations as geoconv applies them, against PROJ given
// the same operation (EPSG:<transformation code> from PROJ's database, axes normalised to
// longitude, latitude): a sample across geocentric translations (9603), position vector
// (9606) and coordinate frame (9607), between their two geographic CRSs in both
// directions, at the centre and near two corners of each area of use; within 1 mm.
// GEOCONV_EVERY_TRANSFORMATION=1 runs every one the registry's CRSs in degrees take.
#include <geoconv/projection/DatumShiftChoice.h>
#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/projection/Projection.h>

#include "OraclePeer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#ifdef GEOCONV_HAVE_PROJ
#include <proj.h>
#endif

namespace {

#ifdef GEOCONV_HAVE_PROJ

constexpr double kMetresPerDegree = 111320;  // on the meridian, near enough for a 1 mm bound
constexpr double kTolerance = 1e-3;          // metres
constexpr std::size_t kPerMethod = 17;       // transformations sampled of each method

// GEOCONV_EVERY_TRANSFORMATION=1 takes all of them instead of the sample.
bool EveryTransformation()
{
    const char* every = std::getenv("GEOCONV_EVERY_TRANSFORMATION");
    return every != nullptr && std::string(every) == "1";
}

// The transformations of the sample: of each method, kPerMethod spread evenly over
// the table, between two CRSs the registry holds in degrees.
std::vector<const CDatumShiftChoice::CTransformation*> Sample()
{
    std::map<long, std::vector<const CDatumShiftChoice::CTransformation*>> byMethod;
    for (std::size_t i = 0; i < CDatumShiftChoice::Count(); ++i) {
        const auto& t = CDatumShiftChoice::Entry(i);
        const CEpsgRegistry::CCrs* a = CEpsgRegistry::Find(t.sourceCrs);
        const CEpsgRegistry::CCrs* b = CEpsgRegistry::Find(t.targetCrs);
        const auto inDegrees = [](const CEpsgRegistry::CCrs* crs) {
            return crs != nullptr && std::fabs(crs->unitFactor - M_PI / 180) < 1e-15;
        };
        if (!inDegrees(a) || !inDegrees(b)) continue;
        byMethod[t.methodCode].push_back(&t);
    }
    std::vector<const CDatumShiftChoice::CTransformation*> sample;
    for (const auto& [method, list] : byMethod) {
        const std::size_t count = EveryTransformation() ? list.size() : kPerMethod;
        const std::size_t step = std::max<std::size_t>(1, list.size() / count);
        for (std::size_t i = 0; i < list.size() && i / step < count; i += step) sample.push_back(list[i]);
    }
    return sample;
}

// Points of an area: its centre and two points a tenth inside opposite corners, east first.
std::vector<std::pair<double, double>> PointsOf(const CEpsgRegistry::CArea& area)
{
    const double east = area.west > area.east ? area.east + 360 : area.east;
    const double width = east - area.west, height = area.north - area.south;
    std::vector<std::pair<double, double>> points;
    for (const double f : {0.5, 0.1, 0.9}) {
        double longitude = area.west + f * width;
        if (longitude > 180) longitude -= 360;
        points.emplace_back(longitude, area.south + f * height);
    }
    return points;
}

class ProjOperation {
public:
    // A transformation of the geocentric domain takes geocentric coordinates: it runs
    // here between the geodetic coordinates of its two CRSs' ellipsoids (the height
    // dropped, as a geographic 2D operation drops it).
    explicit ProjOperation(long code) : m_context(proj_context_create())
    {
        PJ* op = proj_create_from_database(m_context, "EPSG", std::to_string(code).c_str(),
                                           PJ_CATEGORY_COORDINATE_OPERATION, 0, nullptr);
        if (op == nullptr) return;
        PJ* source = proj_get_source_crs(m_context, op);
        PJ* target = proj_get_target_crs(m_context, op);
        if (source != nullptr && target != nullptr && proj_get_type(source) == PJ_TYPE_GEOCENTRIC_CRS) {
            const char* helmert = proj_as_proj_string(m_context, op, PJ_PROJ_5, nullptr);
            const std::string pipeline = std::string("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad")
                                         + " +step +proj=cart " + Shape(source) + " +step " + (helmert ? helmert : "")
                                         + " +step +inv +proj=cart " + Shape(target)
                                         + " +step +proj=unitconvert +xy_in=rad +xy_out=deg";
            m_op = proj_create(m_context, pipeline.c_str());
        } else {
            m_op = proj_normalize_for_visualization(m_context, op);
        }
        if (source != nullptr) proj_destroy(source);
        if (target != nullptr) proj_destroy(target);
        proj_destroy(op);
    }
    ~ProjOperation()
    {
        if (m_op != nullptr) proj_destroy(m_op);
        proj_context_destroy(m_context);
    }
    ProjOperation(const ProjOperation&) = delete;
    ProjOperation& operator=(const ProjOperation&) = delete;
    bool Valid() const { return m_op != nullptr; }
    PJ_COORD Trans(PJ_DIRECTION direction, double longitude, double latitude) const
    {
        return proj_trans(m_op, direction, proj_coord(longitude, latitude, 0, 0));
    }

private:
    std::string Shape(PJ* crs) const
    {
        PJ* ellipsoid = proj_get_ellipsoid(m_context, crs);
        double a = 0, b = 0, rf = 0;
        int computed = 0;
        proj_ellipsoid_get_parameters(m_context, ellipsoid, &a, &b, &computed, &rf);
        proj_destroy(ellipsoid);
        char text[96];
        std::snprintf(text, sizeof text, "+a=%.17g +b=%.17g", a, b);
        return text;
    }

    PJ_CONTEXT* m_context;
    PJ* m_op = nullptr;
};

#endif

TEST(EpsgHelmert, SingleTransformationsAgreeWithProj)
{
#ifndef GEOCONV_HAVE_PROJ
    PEER_MISSING("PROJ was not found at build time");
#else
    const auto sample = Sample();
    ASSERT_FALSE(sample.empty());
    std::map<long, int> methods;
    double worst = 0;
    for (const auto* t : sample) {
        SCOPED_TRACE("EPSG:" + std::to_string(t->code) + " " + t->name);
        const ProjOperation proj(t->code);
        ASSERT_TRUE(proj.Valid());
        ++methods[t->methodCode];
        for (const bool forward : {true, false}) {
            CDatumShiftChoice::COptions options;
            options.via = t->code;
            options.eastFirst = true;
            CDatumShiftChoice::CChoice choice;
            std::string why;
            ASSERT_TRUE(CDatumShiftChoice::Choose(forward ? t->sourceCrs : t->targetCrs,
                                                  forward ? t->targetCrs : t->sourceCrs, options, choice, why))
                << why;
            ASSERT_EQ(choice.steps.size(), 1u) << choice.description;
            CProjection p;
            p.SetInArgv(CString(choice.source));
            p.SetOutArgv(CString(choice.target));
            ASSERT_NE(p.Initial(CString("")), 0) << p.GetDefinitionError().str();
            for (const auto& [longitude, latitude] : PointsOf(t->area)) {
                double v[3] = {longitude, latitude, 0};
                p.Exchange(v, 2);
                const PJ_COORD expected = proj.Trans(forward ? PJ_FWD : PJ_INV, longitude, latitude);
                const double north = (v[1] - expected.lp.phi) * kMetresPerDegree;
                double dLongitude = v[0] - expected.lp.lam;
                if (dLongitude > 180) dLongitude -= 360;
                if (dLongitude < -180) dLongitude += 360;
                const double east = dLongitude * kMetresPerDegree * std::cos(latitude * M_PI / 180);
                const double off = std::hypot(north, east);
                worst = std::max(worst, off);
                EXPECT_LT(off, kTolerance)
                    << (forward ? "forward" : "reverse") << " at " << longitude << ", " << latitude << ": geoconv "
                    << v[0] << ", " << v[1] << "; PROJ " << expected.lp.lam << ", " << expected.lp.phi;
            }
        }
    }
    for (const long method : {9603L, 9606L, 9607L}) EXPECT_GT(methods[method], 0) << method;
    std::printf("worst difference from PROJ: %.3g m over %zu transformations\n", worst, sample.size());
#endif
}

}  // namespace
