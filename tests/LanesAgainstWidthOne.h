// SPDX-License-Identifier: MIT
// The check that a kernel's SSE2 packs give every lane the bits that its width-1
// instantiation (the double) gives the lane's value, and that the class's own width-1
// call gives those bits as well (tests/test_<method>.cpp). Included after the kernel's
// header, in a unit that defines GEOCONV_LANE_TARGET as 1 before it, on x86-64 only.
#pragma once

#if !defined(__x86_64__) || GEOCONV_LANE_TARGET != 1
#error "the lane checks need the SSE2 lanes: GEOCONV_LANE_TARGET 1 on x86-64"
#endif

#include "geodesy/detail/Lanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// Points (north, east) of a kernel's two slots, radians or metres.
struct LanePoints {
    std::vector<double> north, east;

    void Add(double n, double e)
    {
        north.push_back(n);
        east.push_back(e);
    }
    // The points of (north, east) pairs one after the other.
    void AddPairs(const std::vector<double>& pairs)
    {
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) Add(pairs[i], pairs[i + 1]);
    }
    // Filled up with (n, e) to whole packs.
    void PadToWholePacks(double n, double e)
    {
        while (north.size() % geoconv::lanes_sse2::LaneTraits<geoconv::lanes_sse2::Pack>::kCount != 0) Add(n, e);
    }
};

// How a NaN's bits count: as any other value's (the same bits), or as any NaN (a kernel
// that leaves a NaN's sign and payload to the operations it passes through).
enum class LaneNaN { sameBits, anyNaN };

inline bool SameLaneValue(double a, double b, LaneNaN nan)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (nan == LaneNaN::anyNaN && std::isnan(a) && std::isnan(b));
}

// kernel(north, east) over the points (padded with (0.25, 0.25) to whole packs) through
// the packs and through the double, and call(north, east), the class's width-1 call,
// point by point. Every lane must give the double's bits, the double the class's; the
// first point of each disagreement is reported with the count of such points. Returns
// the packs' results. kernel is called with Pack& and double& (a generic lambda).
template <class Kernel, class Call>
LanePoints ExpectLanesEqualWidthOne(const std::string& what, LanePoints points, Kernel kernel, Call call,
                                    LaneNaN nan = LaneNaN::sameBits)
{
    using geoconv::lanes_sse2::LaneTraits;
    using geoconv::lanes_sse2::Pack;
    constexpr int kLanes = LaneTraits<Pack>::kCount;
    points.PadToWholePacks(0.25, 0.25);
    LanePoints packed = points;
    for (std::size_t i = 0; i < points.north.size(); i += kLanes) {
        Pack n = LaneTraits<Pack>::Load(&packed.north[i]);
        Pack e = LaneTraits<Pack>::Load(&packed.east[i]);
        kernel(n, e);
        LaneTraits<Pack>::Store(&packed.north[i], n);
        LaneTraits<Pack>::Store(&packed.east[i], e);
    }
    int packMisses = 0, classMisses = 0;
    std::ostringstream firstPackMiss, firstClassMiss;
    firstPackMiss.precision(17);
    firstClassMiss.precision(17);
    for (std::size_t i = 0; i < points.north.size(); ++i) {
        double n = points.north[i], e = points.east[i];
        kernel(n, e);
        double cn = points.north[i], ce = points.east[i];
        call(cn, ce);
        if (!SameLaneValue(packed.north[i], n, nan) || !SameLaneValue(packed.east[i], e, nan)) {
            if (packMisses++ == 0)
                firstPackMiss << points.north[i] << ", " << points.east[i] << ": pack " << packed.north[i] << ", "
                              << packed.east[i] << ", double " << n << ", " << e;
        }
        if (!SameLaneValue(cn, n, nan) || !SameLaneValue(ce, e, nan)) {
            if (classMisses++ == 0)
                firstClassMiss << points.north[i] << ", " << points.east[i] << ": class " << cn << ", " << ce
                               << ", double " << n << ", " << e;
        }
    }
    EXPECT_EQ(packMisses, 0) << what << ": pack and width 1 differ, first at " << firstPackMiss.str();
    EXPECT_EQ(classMisses, 0) << what << ": width 1 and the class differ, first at " << firstClassMiss.str();
    return packed;
}
