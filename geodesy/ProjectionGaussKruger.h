// Transverse Mercator (Gauss-Krueger) on an ellipsoid, power series to the sixth
// order in the longitude difference. Angles in radians, lengths in metres; x is the
// northing from the equator, y the easting from the central meridian. No zones, false
// easting or scale factor here: CProjection adds them around the calls.
#pragma once

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/platform/Export.h>

class GEOCONV_API CProjectionGaussKruger : public CEllipsoid {
public:
    CProjectionGaussKruger();                      // a = 6378137, f = 1/298.257
    CProjectionGaussKruger(double a, double f);    // f is the flattening itself
    CProjectionGaussKruger(const CProjectionGaussKruger& other) = default;
    CProjectionGaussKruger& operator=(const CProjectionGaussKruger& other) = default;
    ~CProjectionGaussKruger() override;

    // Forward: latitude B and longitude difference l become x and y. Returns 1.
    int GaussXY(double& B, double& l) const;
    // Forward in degrees: B, L and the central meridian L0 in degrees; B and L
    // receive x and y in metres. L - L0 is first brought into [-180, 180) degrees (a
    // difference already inside is used as it is). Returns the radian form's result.
    int GaussXY(double& B, double& L, double L0) const;
    // Inverse: x and y become B and l (relative to the central meridian). Returns 1.
    int GaussBL(double& x, double& y) const;
};
