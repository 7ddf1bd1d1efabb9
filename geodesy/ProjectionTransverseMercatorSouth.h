// SPDX-License-Identifier: MIT
// The transverse Mercator (South Orientated) on an ellipsoid (EPSG method 9808, IOGP
// Guidance Note 7-2): the general transverse Mercator of CProjectionTransverseMercatorOrigin
// with its axes turned to the west and the south, as the grids of southern Africa have
// them. Reads the same fields of MethodParameters. Angles in radians, lengths in metres;
// the method's own axes in the (north, east) slots as (S, W): the southing
// S = FN - k0 (x(phi, lambda) - x(phi0, 0)) and the westing W = FE - k0 y(phi, lambda).
//
// Accuracy, domain (the series' millimetre reach; the inverse's easting reach applies to
// y = (FE - W) / k0), refusals and results outside the domain: those of
// CProjectionTransverseMercatorOrigin; against PROJ's tmerc with +axis=wsu within 0.1 mm out
// to 3,900 km from the central meridian (tests/oracle_transverse_mercator_origin.cpp).
#pragma once

#include <geoconv/geodesy/MethodConstantsHolder.h>
#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

namespace geoconv {
struct TransverseMercatorOriginConstants;
using TransverseMercatorSouthConstants = TransverseMercatorOriginConstants;
}  // namespace geoconv

class GEOCONV_API CProjectionTransverseMercatorSouth
    : public CMethodConstantsHolder<geoconv::TransverseMercatorSouthConstants> {
public:
    explicit CProjectionTransverseMercatorSouth(const geoconv::MethodParameters& parameters);

    // Forward: phi and lambda - lambda0 become S (in north) and W (in east).
    int Forward(double& north, double& east) const;
    // Inverse: S (in north) and W (in east) become phi and lambda - lambda0.
    int Inverse(double& north, double& east) const;
};
