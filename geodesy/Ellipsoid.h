// CEllipsoid: a reference ellipsoid from its semi-major axis a (metres) and its
// flattening f itself (not 1/f), with the derived first eccentricity squared and the
// meridian-arc series coefficients A, B, C, D (to e^8). It gives the meridian arc and
// the footpoint latitude, the radii of curvature, geodetic <-> geocentric coordinates,
// and loads an ellipsoid by name from the parameter file. Angles in radians, lengths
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

    CEllipsoid();                                  // a = 6378245, f = 1/298.3
    CEllipsoid(const CEllipsoid& other);
    CEllipsoid& operator=(const CEllipsoid& other);
    virtual ~CEllipsoid();

    // Sets a and the flattening f; tolerance 1e-10; derives the constants. Returns 1,
    // or 0 when (a, f) is no usable shape (IsUsableShape).
    int Initial(double a, double f);
    // Loads the section name of the parameter file (keys "a" and "1/f"). Returns 1, or 0
    // when the values loaded are no usable shape or the file is no regular file.
    int Initial(CString file, CString name);
    // Fills m_Conversion for the pair from -> to; 1 found, 0 not found.
    int Initial(CString file, CString from, CString to);

    // True when a is finite and positive and 0 <= f < 1 (1/f above 1, or infinite).
    static bool IsUsableShape(double a, double f);

    double GetN(double B) const;                   // prime-vertical radius
    double GetM(double B) const;                   // meridian radius
    double GetR(double B) const;                   // sqrt(M N)
    double GetRA(double B) const;                  // 1 / (cos^2 B / M + sin^2 B / N)

    void toXYZ(double& B, double& L, double& H) const;          // (B, L, H) -> (X, Y, Z)
    double GetB(double& X, double& Y, double& Z) const;         // latitude of (X, Y, Z)
    void toBLH(double& X, double& Y, double& Z) const;          // (X, Y, Z) -> (B, L, H)

protected:
    int Initial();                                 // derives e2 and A, B, C, D from f; 1 or 0 as above
    double arc_length_of_meridian(double B) const;
    double arc_length_of_meridian_reverse(double X) const;

    // The same two with the sine and cosine of the latitude at hand: the meridian arc of
    // B from sin B and cos B, and the footpoint latitude together with its sine and cosine.
    double MeridianArc(double B, double sinB, double cosB) const;
    double FootpointLatitude(double X, double& sinB, double& cosB) const;

private:
    // The bisections taken by the shapes the fixed-point iterations do not serve.
    double BisectedFootpoint(double q, double& sinB, double& cosB) const;
    double BisectedLatitude(double p, double Z) const;

    // 1 / ((1 - e2) a A) as the last derivation of the constants left it, with the three
    // values it came from: the footpoint takes it while the fields still hold them.
    double m_dFootpointScale = 0;
    double m_dScaleE2 = 0;
    double m_dScaleSemiMajor = 0;
    double m_dScaleArcA = 0;
};
