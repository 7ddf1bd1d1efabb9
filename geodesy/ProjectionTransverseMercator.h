// SPDX-License-Identifier: MIT
// Transverse Mercator on an ellipsoid, accurate to a few nanometres: Krueger's series to
// the sixth order in the third flattening n (Karney 2011), forward and inverse. Angles in
// radians, lengths in metres; x is the northing from the equator, y the easting from the
// central meridian, scale 1 on the meridian. No zones, false origin or scale factor here:
// the caller adds them around the calls.
//
// Accuracy, measured against GeographicLib's exact transverse Mercator
// (TransverseMercatorExact, scale 1) on WGS 84 and GRS 1980 (tests/oracle_transverse_
// mercator.cpp keeps the figures as bounds), over every latitude out to 3,900 km from the
// central meridian: within 5 nm and four units in the last place of the coordinates,
// forward and inverse (on the ground). Worst measured: forward 9.3 nm on WGS 84 and
// 7.5 nm on GRS 1980 beyond 60 degrees of latitude, where one unit in the last place of
// a northing is 1.9 nm (4.2 nm below 15 degrees), inverse 7.6 nm; GeographicLib's own
// series (TransverseMercator) shows 7.5 nm on the same grid, and the two agree within
// 4.7 nm forward and 5.9 nm inverse. A round trip returns within 8e-16 rad and 6 nm.
// The meridian convergence is within 1.3e-14 rad and the point scale within 4e-15 of the
// exact projection's on that grid.
//
// Domain: |phi| <= 90 degrees and |lambda| < 90 degrees; the figures hold within 3,900 km
// of the meridian, beyond which the series loses accuracy (it no longer converges to the
// projection as lambda nears 90 degrees). The inverse's poles give phi = +-pi/2, lambda = 0.
// NaN gives NaN. A shape that is no usable shape (CEllipsoid::IsUsableShape) makes every
// call return 0 with NaN results.
// Each call returns 1 otherwise.
//
// Floating point: IEEE 754 binary64, round to nearest, no -ffast-math, no contraction
// into fused multiply-adds; the array calls give every point the bits of the point calls,
// whichever instruction set they run on.
#pragma once

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/platform/Export.h>

#include <cstddef>

namespace geoconv {
struct TransverseMercatorConstants;
}

class GEOCONV_API CProjectionTransverseMercator {
public:
    CProjectionTransverseMercator();                    // WGS 84: a = 6378137, f = 1/298.257223563
    CProjectionTransverseMercator(double a, double f);  // f is the flattening itself
    CProjectionTransverseMercator(const CProjectionTransverseMercator& other) = default;
    CProjectionTransverseMercator& operator=(const CProjectionTransverseMercator& other) = default;
    ~CProjectionTransverseMercator();

    // The ellipsoid the constants were derived from.
    const CEllipsoid& GetEllipsoid() const { return m_Ellipsoid; }
    bool IsUsable() const { return m_bUsable; }

    // Forward: latitude phi and longitude difference lambda become x and y.
    int Forward(double& phi, double& lambda) const;
    // Forward, with the meridian convergence gamma (radians, from grid north to true north,
    // positive east of the meridian in the northern hemisphere, as GeographicLib's) and the
    // point scale k (1 on the meridian); x and y are those of the call above to the bit.
    int Forward(double& phi, double& lambda, double& gamma, double& k) const;
    // Inverse: x and y become phi and lambda (relative to the central meridian).
    int Inverse(double& x, double& y) const;
    // The same over n points in place, in the lanes of the best instruction set of the
    // processor.
    int Forward(double* phi, double* lambda, std::size_t n) const;
    int Inverse(double* x, double* y, std::size_t n) const;

    // The millimetre reach: where the series stays within 1 mm of the exact transverse
    // Mercator (GeographicLib's TransverseMercatorExact), for a caller that refuses points
    // beyond it. Measured on WGS 84, GRS 1980 and Clarke 1880 (1/f = 293.465, the largest
    // flattening of the Earth's ellipsoids in use) over latitudes 0 to 40 degrees every
    // 0.05 and longitude differences to 89.9995 degrees every 0.002 (forward), and over
    // northings from the equator to the pole and eastings every 2 km (inverse);
    // tests/oracle_transverse_mercator.cpp holds the reach to the exact projection on a
    // coarser grid (inside: within 1 mm; 5% beyond: more than 1 mm off).
    //
    // Forward, from phi and lambda: the plane error passes 1 mm only near the equator,
    // where eta', the easting on the conformal sphere (tanh eta' = cos chi sin lambda, chi
    // the conformal latitude), reaches 1.6229 on WGS 84 and GRS 1980 (10,267 km of easting
    // at scale 1, at 22.45 degrees of latitude; 1.627 and 10,432 km on the equator) and
    // 1.6147 on Clarke 1880; beyond 25 degrees of latitude the series stays within 1 mm
    // out to lambda = 90 degrees. The reach eta' <= kMillimetreEtaPrime is thus tight
    // (within 2%) from the equator to 22 degrees and conservative beyond; inside it the
    // worst error is 0.73 mm (0.82 mm on Clarke 1880).
    static constexpr double kMillimetreEtaPrime = 1.60;
    // Inverse, from x and y at scale 1 (a grid with k0, FE and FN: x = (N - FN) / k0 + M0,
    // y = (E - FE) / k0): the error on the ground passes 1 mm beyond 12,382 km of easting
    // on WGS 84 and GRS 1980 near the equator (12,490 km near the pole), 12,326 km on
    // Clarke 1880; the reach |y| <= kMillimetreEasting (metres) is within 2.4% of that at
    // every northing; inside it the worst error is 0.69 mm (0.77 mm on Clarke 1880).
    static constexpr double kMillimetreEasting = 12.2e6;
    // True where the forward of phi, lambda (radians) is within 1 mm: |phi| <= 90 degrees,
    // |lambda| < 90 degrees and eta' <= kMillimetreEtaPrime. False for NaN. The domain of
    // the general transverse Mercator (CProjectionTransverseMercatorOrigin) to the bit.
    bool WithinMillimetre(double phi, double lambda) const;
    // True where the inverse of x, y (metres, scale 1) is within 1 mm: |x| up to the pole's
    // northing and a millimetre, |y| <= kMillimetreEasting. False for NaN.
    bool WithinMillimetreInverse(double x, double y) const;

private:
    geoconv::TransverseMercatorConstants Constants() const;

    CEllipsoid m_Ellipsoid;
    bool m_bUsable;
    double m_dA;            // rectifying radius
    double m_dE;            // eccentricity
    double m_dAlpha[6];     // forward series coefficients
    double m_dBeta[6];      // inverse series coefficients
    double m_dChiToPhi[6];  // latitude from the conformal latitude
};
