// SPDX-License-Identifier: MIT
// PROJ as the peer of the projection methods' cross-checks (tests/oracle_<method>.cpp):
// one operation from a proj string, taking (longitude, latitude) in radians to its two
// plane values in metres (easting and northing, or what its +axis names) and back through
// proj_trans. Included only where GEOCONV_HAVE_PROJ is set.
#pragma once

#include "OraclePeer.h"

#include <proj.h>

#include <cmath>
#include <string>

class ProjMethodPeer {
public:
    explicit ProjMethodPeer(const std::string& definition)
        : m_definition(definition), m_context(proj_context_create()), m_op(proj_create(m_context, definition.c_str()))
    {}
    ~ProjMethodPeer()
    {
        if (m_op != nullptr) proj_destroy(m_op);
        proj_context_destroy(m_context);
    }
    ProjMethodPeer(const ProjMethodPeer&) = delete;
    ProjMethodPeer& operator=(const ProjMethodPeer&) = delete;

    // False where this installation of PROJ cannot build the operation.
    bool Valid() const { return m_op != nullptr; }
    const std::string& Definition() const { return m_definition; }

    // (lon, lat) in radians to (first, second): (E, N) by default; NaN where PROJ reports
    // no result.
    void Forward(double lon, double lat, double& first, double& second) const
    {
        Trans(PJ_FWD, lon, lat, first, second);
    }
    // (first, second) to (lon, lat) in radians; NaN where PROJ reports no result.
    void Inverse(double first, double second, double& lon, double& lat) const
    {
        Trans(PJ_INV, first, second, lon, lat);
    }

private:
    void Trans(PJ_DIRECTION direction, double a, double b, double& outA, double& outB) const
    {
        const PJ_COORD out = proj_trans(m_op, direction, proj_coord(a, b, 0, 0));
        const bool failed = out.v[0] == HUGE_VAL || out.v[1] == HUGE_VAL;
        outA = failed ? std::nan("") : out.v[0];
        outB = failed ? std::nan("") : out.v[1];
    }

    std::string m_definition;
    PJ_CONTEXT* m_context;
    PJ* m_op;
};

// REQUIRE_PROJ_PEER(peer): where PROJ cannot build the peer's operation, skips (or in CI
// fails) the running test and returns from it, as PEER_MISSING does.
#define REQUIRE_PROJ_PEER(peer)                                                         \
    do {                                                                                \
        if (!(peer).Valid()) PEER_MISSING("PROJ cannot build " << (peer).Definition()); \
    } while (0)
