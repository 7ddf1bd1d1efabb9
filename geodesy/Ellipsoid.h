// CEllipsoid: a reference ellipsoid from its semi-major axis a (metres) and its
// flattening f itself (not 1/f), with the derived first eccentricity squared and the
// meridian-arc series coefficients A, B, C, D (to e^8). It gives the meridian arc and
// the footpoint latitude, the radii of curvature, geodetic <-> geocentric coordinates,
// and loads an ellipsoid by name from the parameter file. Angles in radians, lengths
// in metres. Each ellipsoid carries the datum conversion from its own datum to the
// other side's (m_Conversion). No operation reports an error; iterations stop at the
// tolerance or their cap and return their last estimate.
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

    // Sets a and the flattening f; tolerance 1e-10; derives the constants. Returns 1.
    int Initial(double a, double f);
    // Loads the section name of the parameter file (keys "a" and "1/f"). Returns 1.
    int Initial(CString file, CString name);
    // Fills m_Conversion for the pair from -> to; 1 found, 0 not found.
    int Initial(CString file, CString from, CString to);

    double GetN(double B) const;                   // prime-vertical radius
    double GetM(double B) const;                   // meridian radius
    double GetR(double B) const;                   // sqrt(M N)
    double GetRA(double B) const;                  // 1 / (cos^2 B / M + sin^2 B / N)

    void toXYZ(double& B, double& L, double& H) const;          // (B, L, H) -> (X, Y, Z)
    double GetB(double& X, double& Y, double& Z) const;         // latitude of (X, Y, Z)
    void toBLH(double& X, double& Y, double& Z) const;          // (X, Y, Z) -> (B, L, H)

protected:
    int Initial();                                 // derives e2 and A, B, C, D from f
    double arc_length_of_meridian(double B) const;
    double arc_length_of_meridian_reverse(double X) const;

    // The same two with the sine and cosine of the latitude at hand: the meridian arc of
    // B from sin B and cos B, and the footpoint latitude together with its sine and cosine.
    double MeridianArc(double B, double sinB, double cosB) const;
    double FootpointLatitude(double X, double& sinB, double& cosB) const;

private:
    // 1 / ((1 - e2) a A) as the last derivation of the constants left it, with the three
    // values it came from: the footpoint takes it while the fields still hold them.
    double m_dFootpointScale = 0;
    double m_dScaleE2 = 0;
    double m_dScaleSemiMajor = 0;
    double m_dScaleArcA = 0;
};
