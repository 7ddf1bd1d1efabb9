// SPDX-License-Identifier: MIT
// CEpsgSearch: finding systems of the EPSG registry by the words a user has for them
// and by a point of their area of use, for `crs search`, `crs at` and the Python
// package's crs_search and crs_at.
//
// Search: every word must match the system, letter case ignored, in one of these ways
// (best first; a system's score is the sum over its words):
//   the code ("4548", "EPSG:4548")                                       10
//   a word of the name or a part of it between hyphens ("CGCS2000",
//   "Lambert-93", "Lambert", "33N", "39"), a number of the name's written
//   with its hemisphere ("33" for "33N", "117" for "117E"), or the
//   central meridian of the definition in degrees ("117", "117E", "75W")   3
//   and 1 more for a word of the name that follows the word before it
//   in the name ("lambert 93" in "Lambert-93")
//   a part of the name ("gauss" in "Gauss-Kruger")                        2
//   a part of the area of use's name ("france")                           1
// Systems of equal score: those on WGS 84 first (the datum most users mean), then
// those whose name has no bracket the words do not ask for (EPSG's variants,
// "(ftUS)", "(N-E)"), then the smaller area of use (the more specific), then the more
// words matched in the name as written, then the lower code.
//
// Containing: systems whose area of use holds the point, the smallest area first (by
// its area on the sphere), then the lower code. Longitude and latitude in degrees; an
// area whose west bound exceeds its east bound crosses the antimeridian.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/EpsgRegistry.h>

#include <cstddef>
#include <string>
#include <vector>

class GEOCONV_API CEpsgSearch {
public:
    static std::vector<const CEpsgRegistry::CCrs*> Search(const std::string& words, std::size_t limit);
    static std::vector<const CEpsgRegistry::CCrs*> Containing(double longitude, double latitude, std::size_t limit);

    // The area of an area of use on the unit sphere (steradians); 0 for an empty box.
    static double AreaSize(const CEpsgRegistry::CArea& area);
    // Whether the area of use holds the point (its bounds included).
    static bool Holds(const CEpsgRegistry::CArea& area, double longitude, double latitude);
};
