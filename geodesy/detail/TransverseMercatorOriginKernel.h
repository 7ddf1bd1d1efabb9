// SPDX-License-Identifier: MIT
// Internal to the library: the general transverse Mercator, with a latitude of natural
// origin, a scale factor on the central meridian and a false origin, over a lane type
// (geodesy/detail/Lanes.h). CProjectionTransverseMercatorOrigin takes it at width 1, the
// batch kernels at the width of their instruction set.
//
// Method: IOGP Guidance Note 7-2, "Transverse Mercator" (EPSG method 9807), in its
// JHS/Krueger form, which the accurate kernel of geodesy/detail/TransverseMercatorKernel.h
// computes (Krueger's series to n^6): with x(phi, lambda) the northing from the equator and
// y(phi, lambda) the easting from the central meridian at scale 1, and
// M0 = x(phi0, 0) the northing of the natural origin,
//   forward  N = FN + k0 (x(phi, lambda) - M0),  E = FE + k0 y(phi, lambda);
//   inverse  x = (N - FN) / k0 + M0,  y = (E - FE) / k0, then phi and lambda from the
//            series' inverse.
// Within the domain no lane leaves the tables of the series (TransverseMercatorKernel.h:
// sinh eta' and 2 eta stay below 8); a lane of a pack that would is converted again at
// width 1 from its input, so that every lane has the bits of the width-1 call.
//
// Accuracy: that of the series, within 5 nm and four units in the last place of
// GeographicLib's TransverseMercatorExact out to 3,900 km from the central meridian, times
// k0; against PROJ's tmerc (Poder/Engsager) within 0.1 mm there: measured worst 7.5 nm
// forward and 7.4e-13 degrees inverse (tests/oracle_transverse_mercator_origin.cpp).
// Within a millimetre out to the edge of the domain.
//
// Domain: the series' millimetre reach (CProjectionTransverseMercator::WithinMillimetre and
// WithinMillimetreInverse, the same tests): forward |phi| <= 90 degrees, |lambda| < 90
// degrees and eta' <= 1.60 on the conformal sphere (about 10,200 km of easting at scale 1
// near the equator, everywhere beyond 25 degrees of latitude); inverse |x| up to the pole's
// northing and a millimetre (xPole), |y| <= 12,200 km at scale 1. Beyond it the series
// leaves the projection fast (1 m off at 11,000 km, kilometres beyond on the equator):
// there, and for NaN, both results are NaN, the same NaN in every unit.
//
// Assumptions: binary64, round to nearest, no fusing or reassociation (-ffp-contract=off).
#pragma once

#include "geodesy/detail/TransverseMercatorKernel.h"
#include "geodesy/detail/TransverseMercatorOriginConstants.h"

namespace geoconv::GEOCONV_LANE_NAMESPACE {

// The series of TransverseMercatorKernel.h, forward ((phi, lambda) -> (x, y)) or inverse;
// the lanes of a pack that leave its tables go through the width-1 kernel from their input.
template <bool kForward, class P>
GEOCONV_LANE_INLINE void TransverseMercatorSeries(const TransverseMercatorOriginConstants& k, P& u, P& v)
{
    const SinCosTables table{k.sine, k.cosine};
    if constexpr (LaneTraits<P>::kCount == 1) {
        bool unused = false;  // one lane takes the C library beyond the tables
        if constexpr (kForward)
            TransverseMercatorForward(k.tm, table, u, v, unused);
        else
            TransverseMercatorInverse(k.tm, table, u, v, unused);
    } else {
        const P u0 = u;
        const P v0 = v;
        MaskOf<P> bad = LaneTraits<P>::None();
        if constexpr (kForward)
            TransverseMercatorForward(k.tm, table, u, v, bad);
        else
            TransverseMercatorInverse(k.tm, table, u, v, bad);
        if (Any(bad)) {
            constexpr int n = LaneTraits<P>::kCount;
            double uIn[n], vIn[n], uOut[n], vOut[n];
            LaneTraits<P>::Store(uIn, u0);
            LaneTraits<P>::Store(vIn, v0);
            LaneTraits<P>::Store(uOut, u);
            LaneTraits<P>::Store(vOut, v);
            const unsigned bits = LaneBits(bad);
            for (int i = 0; i < n; ++i)
                if ((bits >> i) & 1u) {
                    uOut[i] = uIn[i];
                    vOut[i] = vIn[i];
                    TransverseMercatorSeries<kForward>(k, uOut[i], vOut[i]);
                }
            u = LaneTraits<P>::Load(uOut);
            v = LaneTraits<P>::Load(vOut);
        }
    }
}

// The lanes of (phi, lambda) within the series' millimetre reach: |phi| <= pi/2,
// |lambda| < pi/2 and eta' <= kMillimetreEtaPrime, that is sinh^2 eta' = sin^2 lambda /
// (tau'^2 + cos^2 lambda) <= sinhEtaReach^2, tau' the tangent of the conformal latitude as
// the series has it; false on NaN. CProjectionTransverseMercator::WithinMillimetre is this
// at width 1.
template <class P>
GEOCONV_LANE_INLINE MaskOf<P> TransverseMercatorWithinReach(const TransverseMercatorConstants& k,
                                                            const SinCosTables& table, double sinhEtaReach,
                                                            const P& phi, const P& lambda)
{
    const MaskOf<P> inside =
        Both(LessEqual(Abs(phi), kTransverseMercatorHalfPi), Less(Abs(lambda), kTransverseMercatorHalfPi));
    const P phi0 = Select(inside, phi, Splat<P>(0.0));
    const P lambda0 = Select(inside, lambda, Splat<P>(0.0));
    MaskOf<P> unused = LaneTraits<P>::None();  // |angles| <= pi/2 stay within the table
    P sinPhi, cosPhi, sinLambda, cosLambda;
    SinCos(table, phi0, sinPhi, cosPhi, unused);
    SinCos(table, lambda0, sinLambda, cosLambda, unused);
    const P sigma = ConformalSigma(k, sinPhi);
    const P tauP = (Sqrt(1 + sigma * sigma) * sinPhi - sigma) / cosPhi;
    const P sinh2EtaP = (sinLambda * sinLambda) / (tauP * tauP + cosLambda * cosLambda);
    return Both(inside, LessEqual(sinh2EtaP, sinhEtaReach * sinhEtaReach));
}

// The lanes of (phi, lambda) outside the forward's domain, the millimetre reach (also NaN).
template <class P>
GEOCONV_LANE_INLINE MaskOf<P> TransverseMercatorOutside(const TransverseMercatorOriginConstants& k, const P& phi,
                                                        const P& lambda)
{
    return AndNot(TransverseMercatorWithinReach(k.tm, SinCosTables{k.sine, k.cosine}, k.sinhEtaReach, phi, lambda),
                  LaneTraits<P>::All());
}

// Both results NaN where either is (a point beyond the tables' and the C library's reach,
// such as an easting whose sinh overflows), and that NaN the one of Splat: the bits of a
// NaN made by arithmetic are the compiler's to choose, these are the same in every unit.
template <class P>
GEOCONV_LANE_INLINE void TransverseMercatorOriginNaN(P& north, P& east)
{
    const MaskOf<P> either = AndNot(Both(LessEqual(north, north), LessEqual(east, east)), LaneTraits<P>::All());
    const P nan = Splat<P>(__builtin_nan(""));
    north = Select(either, nan, north);
    east = Select(either, nan, east);
}

// The series' northing x and easting y at scale 1 of (phi, lambda) in place; NaN outside
// the forward's domain.
template <class P>
GEOCONV_LANE_INLINE void TransverseMercatorOriginSeriesForward(const TransverseMercatorOriginConstants& k, P& phi,
                                                               P& lambda)
{
    const MaskOf<P> outside = TransverseMercatorOutside(k, phi, lambda);
    const P nan = Splat<P>(__builtin_nan(""));
    P x = Select(outside, Splat<P>(0.0), phi);
    P y = Select(outside, Splat<P>(0.0), lambda);
    TransverseMercatorSeries<true>(k, x, y);
    phi = Select(outside, nan, x);
    lambda = Select(outside, nan, y);
}

// phi and lambda of the series' x and y at scale 1 in place; NaN outside the inverse's
// domain, the millimetre reach |x| <= xPole, |y| <= kMillimetreEasting.
template <class P>
GEOCONV_LANE_INLINE void TransverseMercatorOriginSeriesInverse(const TransverseMercatorOriginConstants& k, P& x, P& y)
{
    const MaskOf<P> outside =
        AndNot(Both(LessEqual(Abs(x), k.xPole), LessEqual(Abs(y), kMillimetreEasting)), LaneTraits<P>::All());
    const P nan = Splat<P>(__builtin_nan(""));
    P u = Select(outside, Splat<P>(0.0), x);
    P v = Select(outside, Splat<P>(0.0), y);
    TransverseMercatorSeries<false>(k, u, v);
    x = Select(outside, nan, u);
    y = Select(outside, nan, v);
}

// Forward: in, north = phi and east = lambda - lambda0 (radians); out, N and E (metres).
template <class P>
GEOCONV_LANE_INLINE void TransverseMercatorOriginForward(const TransverseMercatorOriginConstants& k, P& north, P& east)
{
    TransverseMercatorOriginSeriesForward(k, north, east);
    north = k.FN + k.k0 * (north - k.M0);
    east = k.FE + k.k0 * east;
    TransverseMercatorOriginNaN(north, east);
}

// Inverse: in, north = N and east = E (metres); out, phi and lambda - lambda0 (radians).
template <class P>
GEOCONV_LANE_INLINE void TransverseMercatorOriginInverse(const TransverseMercatorOriginConstants& k, P& north, P& east)
{
    north = (north - k.FN) / k.k0 + k.M0;
    east = (east - k.FE) / k.k0;
    TransverseMercatorOriginSeriesInverse(k, north, east);
    TransverseMercatorOriginNaN(north, east);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE
