// Lambert conformal conic projection with two standard parallels on an ellipsoid.
// Create fixes the cone; GetXY projects latitude and longitude difference from the
// central meridian to x (northing from the latitude of origin) and y (easting), and
// GetBL inverts it. Radians and metres; no false easting or northing. The cone
// fields are zero until Create. The kernel serves cones opening towards the north.
#pragma once

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/platform/Export.h>

class GEOCONV_API CProjectionLambert : public CEllipsoid {
public:
    double m_dConeConstant = 0;                    // n
    double m_dRadiusFactor = 0;                    // a F
    double m_dOriginRadius = 0;                    // rho0

    CProjectionLambert();                          // a = 6378245, f = 1/298.3
    CProjectionLambert(const CProjectionLambert& other) = default;
    CProjectionLambert& operator=(const CProjectionLambert& other) = default;
    ~CProjectionLambert() override;

    // First and second standard parallel, latitude of origin. Returns 1.
    int Create(double phi1, double phi2, double phi0);
    double EquateLatitude(double phi) const;       // isometric latitude psi
    double EquateRadius(double phi) const;         // radius of the parallel N cos phi
    double Radius(double phi) const;               // cone radius rho(phi)
    // Latitude whose isometric latitude is psi, iterating from the value in B;
    // returns the count of corrections (1000 at the cap).
    int GetB(double psi, double& B) const;
    void GetXY(double& B, double& L) const;
    void GetBL(double& x, double& y) const;
};
