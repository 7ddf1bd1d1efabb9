// SPDX-License-Identifier: MIT
// Internal to the projection engine: the lane kernels of the batch conversion, written
// once for every instruction set. Included by one translation unit per instruction set,
// each compiled for it, which names its set with GEOCONV_LANE_TARGET first; everything
// here lies in that set's namespace (geodesy/detail/Lanes.h), so no copy compiled for a
// wider set can stand in for another's. Nothing here may call an inline function of
// another header outside that namespace (such a function would be emitted by each unit
// in its own set).
//
// The formulas are kernels over a lane type, which the point pipeline instantiates at
// width 1: the sines and cosines, the meridian arc and footpoint, the Gauss-Krueger
// series, the accurate transverse Mercator, the Lambert cone, geocentric coordinates, the Helmert steps, the geodetic
// datum routes and the longitude reduction in geodesy/detail/*Kernel.h, the units in
// projection/detail/UnitKernel.h, the plane rules of a compiled side in
// projection/detail/PlaneRuleKernel.h. What is left here is the order of the stages
// and the blocks of the arrays.
//
// Method: each lane follows one tuple through the point pipeline's formulas, with the
// same IEEE operations (add, subtract, multiply, divide, square root, negation, absolute
// value, comparison) on the same operands in the same order, the elementary functions of
// geodesy/detail/LaneMath.h (the geocentric latitude's and longitude's arc tangents, the
// geodetic routes' sines and cosines), and the same library calls (remainder, the
// Lambert cone's functions, the packed DMS conversions) lane by lane; no operation is
// fused or reassociated (the units are built with -ffp-contract=off, and the kernels are
// one text for every width). Branches of the point pipeline become per-lane selections:
// every lane computes each candidate and keeps the one its own tuple's branch takes.
// Iterations run while any lane is active; a lane that leaves the domain followed here
// is marked and converted afterwards by the point pipeline itself.
// Accuracy: that of the point pipeline, bit for bit. Domain: any double; lanes outside
// the followed paths go per tuple.
#pragma once

#include "geodesy/detail/GaussKrugerKernel.h"
#include "geodesy/detail/GeocentricKernel.h"
#include "geodesy/detail/GeodeticDatumKernel.h"
#include "geodesy/detail/HelmertKernel.h"
#include "geodesy/detail/LambertKernel.h"
#include "geodesy/detail/Lanes.h"
#include "geodesy/detail/LongitudeKernel.h"
#include "geodesy/detail/TransverseMercatorKernel.h"
#include "projection/detail/BatchPlan.h"
#include "projection/detail/DefinedRouteKernel.h"
#include "projection/detail/UnitKernel.h"
#include "projection/kinds/KindRegistry.h"

#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/textutil/AngleFormat.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace geoconv::GEOCONV_LANE_NAMESPACE {
namespace {

using geoconv::batch::Arrays;
using geoconv::batch::EllipsoidPlan;
using geoconv::batch::PerTupleFunction;
using geoconv::batch::Plan;
using geoconv::batch::PlaneKind;

// The point pipeline's constants, from their homes (values only: nothing of those
// headers is called here).
constexpr double kPi = geoconv::kPi;
constexpr std::int32_t kShift3 = CConversionParameter::typeShift3;
constexpr std::int32_t kSimilarity7 = CConversionParameter::typeSimilarity7;

// ---- Lanes -------------------------------------------------------------------------

// The block's lanes: the pack of the unit's instruction set (geodesy/detail/Lanes.h).
using P = Pack;
using M = PackMask;
constexpr int kLanes = kPackLanes;  // tuples per block

GEOCONV_LANE_INLINE P Broadcast(double d) { return Splat<P>(d); }
GEOCONV_LANE_INLINE P LoadLanes(const double* p) { return LaneTraits<P>::Load(p); }
GEOCONV_LANE_INLINE void StoreLanes(double* p, const P& a) { LaneTraits<P>::Store(p, a); }
GEOCONV_LANE_INLINE M NoLanes() { return LaneTraits<P>::None(); }
GEOCONV_LANE_INLINE M AllLanes() { return LaneTraits<P>::All(); }

// ---- Kernels of the geodesy layer ----------------------------------------------------

// The point pipeline's sine table, as the kernels take it.
GEOCONV_LANE_INLINE SinCosTables TablesOf(const Plan& plan) { return SinCosTables{plan.sine, plan.cosine}; }

// ---- Stages ------------------------------------------------------------------------

// Lanes that enter the stages of the library calls with NaN or an infinity: which NaN
// leaves (the input's, or one the calls or the arithmetic make) may depend on the order
// of the operands of a sum or a product, which the compiler may swap; such lanes go per
// tuple. (The stages that take sines from the table mark them already.)
GEOCONV_LANE_INLINE M NotFiniteLanes(const P& a, const P& b) { return NotFinite(a) | NotFinite(b); }

// The lanes' kernels of one side, as the kinds take them (projection/kinds/): the
// Gauss-Krueger series, the accurate transverse Mercator and the Lambert cone on the
// side's constants; lanes they do not follow are marked in bad (the accurate kernel's:
// an angle beyond the sine table, an argument beyond its function tables, NaN).
struct LaneKernels {
    const Plan& plan;
    const EllipsoidPlan& gauss;
    const TransverseMercatorConstants& accurate;
    const LambertConstants& cone;
    M& bad;
    GEOCONV_LANE_INLINE void GaussInverse(P& x, P& y) const
    {
        geoconv::GEOCONV_LANE_NAMESPACE::GaussInverse(gauss, TablesOf(plan), x, y, bad);
    }
    GEOCONV_LANE_INLINE void GaussForward(P& B, P& l) const
    {
        geoconv::GEOCONV_LANE_NAMESPACE::GaussForward(gauss, TablesOf(plan), B, l, bad);
    }
    GEOCONV_LANE_INLINE void AccurateInverse(P& x, P& y) const
    {
        TransverseMercatorInverse(accurate, TablesOf(plan), x, y, bad);
    }
    GEOCONV_LANE_INLINE void AccurateForward(P& B, P& l) const
    {
        TransverseMercatorForward(accurate, TablesOf(plan), B, l, bad);
    }
    GEOCONV_LANE_INLINE void LambertEnter(const P& north, const P& east) const
    {
        bad = bad | NotFiniteLanes(north, east);
    }
    GEOCONV_LANE_INLINE void LambertInverse(P& x, P& y) const
    {
        geoconv::GEOCONV_LANE_NAMESPACE::LambertInverse(cone, x, y);
    }
    GEOCONV_LANE_INLINE void LambertForward(P& B, P& l) const
    {
        geoconv::GEOCONV_LANE_NAMESPACE::LambertForward(cone, B, l);
    }
};

// Plane input to B and L by the input side's kind.
void PlaneToGeodetic(const Plan& plan, P& north, P& east, M& bad)
{
    const LaneKernels kernels{plan, plan.kernelIn, plan.accurateIn, plan.lambertIn, bad};
    kinds::VisitKind(plan.in.type, [&](auto kind) GEOCONV_LANE_LAMBDA_INLINE {
        decltype(kind)::Inverse(plan.in, kernels, north, east);
    });
}

// B and L to plane output by the output side's kind.
void GeodeticToPlane(const Plan& plan, P& north, P& east, M& bad)
{
    const LaneKernels kernels{plan, plan.kernelOut, plan.accurateOut, plan.lambertOut, bad};
    kinds::VisitKind(plan.out.type, [&](auto kind) GEOCONV_LANE_LAMBDA_INLINE {
        decltype(kind)::Forward(plan.out, kernels, north, east);
    });
}

// The geocentric datum route: B, L (height 0) to X, Y, Z on the source, the shift or
// similarity, B and L on the target (or the transformed X and Y without one).
void Geocentric(const Plan& plan, P& north, P& east, M& bad)
{
    P w0 = north, w1 = east, w2 = Broadcast(0.0);
    GeodeticToGeocentric(plan.source, TablesOf(plan), w0, w1, w2, bad);
    if (plan.conversionType == kShift3)
        Shift3(plan.helmert, w0, w1, w2);
    else if (plan.conversionType == kSimilarity7)
        Similarity7(plan.helmert, w0, w1, w2);
    if (plan.hasTarget) {
        const P B = GeocentricLatitudeIterating(plan.target, w0, w1, w2, bad);
        w1 = GeocentricLongitude(w0, w1);
        w0 = B;
    }
    north = w0;
    east = w1;
}

// One block: first and second values (and the heights, which only the geodetic datum
// routes read and change) in place; returns the lanes to convert per tuple.
unsigned ConvertBlock(const Plan& plan, double* first, double* second, double* heights)
{
    if (plan.defined != nullptr) {
        P a = LoadLanes(first);
        P b = LoadLanes(second);
        P h = LoadLanes(heights);
        M bad = NotFiniteLanes(a, b) | NotFinite(h);
        DefinedRouteConvert(*plan.defined, a, b, h, bad);
        StoreLanes(first, a);
        StoreLanes(second, b);
        StoreLanes(heights, h);
        return LaneBits(bad);
    }
    double* northIn = plan.in.eastFirst ? second : first;
    double* eastIn = plan.in.eastFirst ? first : second;
    P north = DecodeUnit(plan.in.unit, LoadLanes(northIn));
    P east = DecodeUnit(plan.in.unit, LoadLanes(eastIn));
    M bad = NoLanes();
    if (plan.middle) {
        if (plan.in.kind != PlaneKind::None) PlaneToGeodetic(plan, north, east, bad);
        if (plan.geocentric) {
            Geocentric(plan, north, east, bad);
        } else if (plan.geodetic) {
            P height = LoadLanes(heights);
            bad = bad | NotFiniteLanes(north, east) | NotFinite(height);
            GeodeticDatumShift(plan.datum, north, east, height);
            StoreLanes(heights, height);
        }
        if (plan.out.kind != PlaneKind::None) GeodeticToPlane(plan, north, east, bad);
    }
    // North and east in the output order: east first or north first.
    StoreLanes(plan.out.eastFirst ? second : first, EncodeUnit(plan.out.unit, north));
    StoreLanes(plan.out.eastFirst ? first : second, EncodeUnit(plan.out.unit, east));
    return LaneBits(bad);
}

// Element i of a strided array (any alignment).
double Get(double* base, std::ptrdiff_t stride, std::size_t i)
{
    double v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(base) + static_cast<std::ptrdiff_t>(i) * stride, sizeof v);
    return v;
}

void Put(double* base, std::ptrdiff_t stride, std::size_t i, double v)
{
    std::memcpy(reinterpret_cast<char*>(base) + static_cast<std::ptrdiff_t>(i) * stride, &v, sizeof v);
}

void ConvertSlice(const Plan& plan, const Arrays& a, std::size_t begin, std::size_t end, PerTupleFunction perTuple,
                  void* context)
{
    // x and y each in consecutive doubles: a whole block is copied in and out at once.
    constexpr auto kValue = static_cast<std::ptrdiff_t>(sizeof(double));
    const bool consecutive = a.strideX == kValue && a.strideY == kValue;
    // The heights: read and written where the geodetic datum routes change them.
    const bool heights = (plan.middle && plan.geodetic) || (plan.defined != nullptr && plan.defined->shift);
    double first[kLanes], second[kLanes], third[kLanes] = {};
    for (std::size_t i = begin; i < end; i += kLanes) {
        const std::size_t n = end - i < static_cast<std::size_t>(kLanes) ? end - i : kLanes;
        const bool whole = consecutive && n == static_cast<std::size_t>(kLanes);
        char* const x = reinterpret_cast<char*>(a.x) + static_cast<std::ptrdiff_t>(i) * a.strideX;
        char* const y = reinterpret_cast<char*>(a.y) + static_cast<std::ptrdiff_t>(i) * a.strideY;
        if (whole) {
            std::memcpy(first, x, sizeof first);
            std::memcpy(second, y, sizeof second);
        } else {
            for (std::size_t j = 0; j < static_cast<std::size_t>(kLanes); ++j) {
                const std::size_t k = i + (j < n ? j : 0);  // a short block repeats its first tuple
                first[j] = Get(a.x, a.strideX, k);
                second[j] = Get(a.y, a.strideY, k);
            }
        }
        if (heights)  // without heights the point pipeline's are 0
            for (std::size_t j = 0; j < static_cast<std::size_t>(kLanes); ++j)
                third[j] = a.z != nullptr ? Get(a.z, a.strideZ, i + (j < n ? j : 0)) : 0.0;
        const unsigned bad = ConvertBlock(plan, first, second, third);
        if (whole && bad == 0) {
            std::memcpy(x, first, sizeof first);
            std::memcpy(y, second, sizeof second);
            if (heights && a.z != nullptr)
                for (std::size_t j = 0; j < n; ++j) Put(a.z, a.strideZ, i + j, third[j]);
            continue;
        }
        for (std::size_t j = 0; j < n; ++j) {
            if ((bad >> j) & 1u) {
                double p[3] = {Get(a.x, a.strideX, i + j), Get(a.y, a.strideY, i + j),
                               a.z != nullptr ? Get(a.z, a.strideZ, i + j) : 0.0};
                perTuple(context, p, a.z != nullptr ? 3 : 2);
                Put(a.x, a.strideX, i + j, p[0]);
                Put(a.y, a.strideY, i + j, p[1]);
                if (a.z != nullptr) Put(a.z, a.strideZ, i + j, p[2]);
            } else {
                Put(a.x, a.strideX, i + j, first[j]);
                Put(a.y, a.strideY, i + j, second[j]);
                if (heights && a.z != nullptr) Put(a.z, a.strideZ, i + j, third[j]);
            }
        }
    }
}

}  // namespace
}  // namespace geoconv::GEOCONV_LANE_NAMESPACE
