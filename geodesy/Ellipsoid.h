// SPDX-License-Identifier: MIT
// CEllipsoid: a reference ellipsoid from its semi-major axis a (metres) and its
// flattening f itself (not 1/f), with the derived first eccentricity squared and the
// meridian-arc series coefficients A, B, C, D (to e^8). It gives the meridian arc and
// the footpoint latitude, the radii of curvature, geodetic <-> geocentric coordinates,
// and loads an ellipsoid by name from the parameter file (those calls are defined by the
// parameter-file layer, NProjectionParameterFile::CParameterFileReader, which hands
// the numbers to Initial(a, f): this class reads no file). Angles in radians, lengths
// in metres. Each ellipsoid carries the datum conversion from its own datum to the
// other side's (m_Conversion).
//
// A usable shape has a finite positive a and a flattening in [0, 1) (the sphere
// included): the operations that set a and f return 0 for any other values, which they
// still store. Whatever the shape, fields set directly included, every point costs a
// bounded number of steps: the fixed-point iterations serve the shapes they converge
// on quickly (flattenings below about 1/5; the Earth's is about 1/298) and stop at the
// tolerance, at their cap or at a cycle with their last estimate; flatter and hostile
// shapes take a bisection of the latitude instead.
//
// Methods and accuracy, measured against GeographicLib on China-1980, Krasovsky and
// WGS-84 (tests/oracle_geodesy.cpp keeps each figure as a bound):
// - Meridian arc: the series in sin 2B, sin 4B, sin 6B with coefficients to e^8
//   (Ellipsoid.cpp), against the exact meridian distance from -90 to 90 degrees:
//   0.090 mm at worst.
// - Footpoint latitude (the inverse of the arc): a fixed-point iteration from q / A,
//   tolerance 1e-10 rad, the correction below the tolerance not applied, so the result
//   is within about 1e-10 rad (0.64 mm) of the root; FootpointLatitude inverts the arc
//   of every latitude to that. It takes the sines of 2b from a table turned by each
//   correction and stops when the slope bound of the right-hand side shows that the
//   next correction would fall below the tolerance, without computing it; the
//   iteration as plainly written is the reference it is tested against
//   (tests/test_ellipsoid.cpp). The two agree within 4.4e-16 rad, except where
//   a correction lies within rounding of the tolerance: there one applies a step the
//   other does not, and they are one step, about the tolerance, apart. Over 2 million
//   random arcs on each of Krasovsky, WGS-84 and China-1980 that happened 1 to 3
//   times; never on the test's grid of 25,715 arcs per ellipsoid.
// - Geodetic <-> geocentric: closed formulas forward; the latitude back by fixed-point
//   iteration on the tangent (below the 45-degree cone) or the cotangent (above it),
//   tolerance 1e-10. Over both hemispheres and heights from -1000 m to 100 km: 2.1e-9 m
//   in X, Y, Z, 6.2e-13 rad in B and L, 2.0e-4 m in H (at 89 degrees, where H = p /
//   cos B - N magnifies the latitude's error by N tan B).
// - Radii of curvature: closed formulas.
// Domain: latitudes in [-90, 90] degrees and heights of the Earth's surface for the
// figures; any input ends in bounded steps (NaN gives NaN).
//
// Floating point: IEEE 754 binary64, round to nearest, no -ffast-math, no contraction
// into fused multiply-adds (the library is built with -ffp-contract=off): the early
// stop and the cycle skip reason about the rounded estimates, and the results are the
// same to the bit wherever the C library's sin and cos are (the latitude's and
// longitude's atan and atan2 are the library's own, geodesy/detail/LaneMath.h, the same
// on every machine).
#pragma once

#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

class GEOCONV_API CEllipsoid {
public:
    CConversionParameter m_Conversion;
    double m_dTolerance;
    double m_dArcA;
    double m_dArcB;
    double m_dArcC;
    double m_dArcD;
    double m_dE2;
    double m_dSemiMajor;
    double m_dFlattening;

    CEllipsoid();  // a = 6378245, f = 1/298.3
    CEllipsoid(const CEllipsoid& other);
    CEllipsoid& operator=(const CEllipsoid& other);
    virtual ~CEllipsoid();

    // Sets a and the flattening f; tolerance 1e-10; derives the constants. Returns 1,
    // or 0 when (a, f) is no usable shape (IsUsableShape).
    int Initial(double a, double f);
    // Loads the section name of the parameter file (keys "a" and "1/f", defaults 6378137
    // and 298.257), as Initial(a, 1 / (1/f)). A present but empty "a" sets the shape of
    // WGS-84 or WGS-72 when the name names one (any letter case), else keeps a and f,
    // and the tolerance either way. Returns 1, or 0 when the shape is no usable shape or
    // the file is no regular file. A value that is no number (geoconv::ScanValueNumber:
    // "6,378,137", "6378 137") loads as NaN, so the shape is then no usable shape.
    int Initial(CString file, CString name);
    // Fills m_Conversion for the pair from -> to; 1 found, 0 not found.
    int Initial(CString file, CString from, CString to);

    // True when a is finite and positive and 0 <= f < 1 (1/f above 1, or infinite).
    static bool IsUsableShape(double a, double f);

    double GetN(double B) const;   // prime-vertical radius
    double GetM(double B) const;   // meridian radius
    double GetR(double B) const;   // sqrt(M N)
    double GetRA(double B) const;  // 1 / (cos^2 B / M + sin^2 B / N)

    void toXYZ(double& B, double& L, double& H) const;   // (B, L, H) -> (X, Y, Z)
    double GetB(double& X, double& Y, double& Z) const;  // latitude of (X, Y, Z)
    void toBLH(double& X, double& Y, double& Z) const;   // (X, Y, Z) -> (B, L, H)

protected:
    int Initial();  // derives e2 and A, B, C, D from f; 1 or 0 as above
    double arc_length_of_meridian(double B) const;
    double arc_length_of_meridian_reverse(double X) const;

    // The same two with the sine and cosine of the latitude at hand: the meridian arc of
    // B from sin B and cos B, and the footpoint latitude together with its sine and cosine.
    double MeridianArc(double B, double sinB, double cosB) const;
    double FootpointLatitude(double X, double& sinB, double& cosB) const;

private:
    // The general loops of FootpointLatitude and GetB, for the points off their plain paths
    // (scale: q / A per metre of arc).
    double GeneralFootpoint(double X, double scale, double& sinB, double& cosB) const;
    double GeneralLatitude(double X, double Y, double Z) const;
    // The bisections taken by the shapes the fixed-point iterations do not serve.
    double BisectedFootpoint(double q, double& sinB, double& cosB) const;
    double BisectedLatitude(double p, double Z) const;

    // (1 - e2) a A as the last derivation of the constants left it, and its reciprocal,
    // which the footpoint takes while the fields still give that product.
    double m_dFootpointProduct = 0;
    double m_dFootpointScale = 0;
};
