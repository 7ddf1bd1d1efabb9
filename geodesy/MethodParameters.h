// SPDX-License-Identifier: MIT
// MethodParameters: the defining parameters of a map projection method as the EPSG
// dataset and IOGP's Guidance Note 7-2 name them, the one input from which every
// projection method of the library derives its constants (CProjection<Method> classes,
// geodesy/detail/<Method>Kernel.h). Angles in radians, lengths in metres; longitudes
// from the prime meridian of the side (the caller subtracts a prime meridian other than
// Greenwich before a forward call and adds it after an inverse call).
//
// Each method reads only the fields it names in its header; the others are ignored.
#pragma once

namespace geoconv {

struct MethodParameters {
    double a = 6378137.0;          // semi-major axis; the sphere's radius where f = 0
    double f = 1 / 298.257223563;  // flattening (0: a sphere)
    // phi0: latitude of natural origin or false origin (lat_0); Hotine oblique Mercator
    // and Krovak: latitude of the projection centre.
    double latitudeOfOrigin = 0;
    // lambda0: longitude of natural origin or false origin, the central meridian (lon_0);
    // Hotine oblique Mercator: longitude of the projection centre (lonc); Krovak: the
    // longitude of origin.
    double centralMeridian = 0;
    // k0: scale factor at the natural origin; Hotine oblique Mercator: on the initial
    // line; Krovak: on the pseudo standard parallel.
    double scaleFactor = 1;
    // FE, FN: false easting and northing; Hotine variant B: easting and northing at the
    // projection centre; Lambert with two parallels and Albers: at the false origin.
    double falseEasting = 0;
    double falseNorthing = 0;
    // phi1, phi2: first and second standard parallels (lat_1, lat_2); Mercator variant B
    // and polar stereographic variants B and C: the latitude of true scale (lat_ts) in
    // standardParallel1; Krovak: the pseudo standard parallel in standardParallel1.
    double standardParallel1 = 0;
    double standardParallel2 = 0;
    // alpha_c: Hotine oblique Mercator, azimuth of the initial line at the centre;
    // Krovak: co-latitude of the cone axis.
    double azimuth = 0;
    // gamma_c: Hotine oblique Mercator, angle from the rectified to the skew grid.
    double rectifiedGridAngle = 0;
};

}  // namespace geoconv
