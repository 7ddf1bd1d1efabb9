// SPDX-License-Identifier: MIT
// CPrimeMeridianCatalog: the prime meridians by PROJ's +pm names ("greenwich", "paris",
// "ferro", ...; lower case) and by the EPSG Dataset's names ("Greenwich", "Paris",
// "Ferro", "Paris RGS", ...). Names are exact; the two sources may differ in a value
// (EPSG's Paris is 2.5969213 grad, PROJ's 2d20'14.025"E). Longitudes in radians east of
// Greenwich.
#pragma once

#include <geoconv/platform/Export.h>

#include <string_view>

class GEOCONV_API CPrimeMeridianCatalog {
public:
    // The meridian named name: true and radians stored, else false and it is untouched.
    static bool Find(std::string_view name, double& radians);

    // True when PROJ's +pm takes name (one of PROJ's names).
    static bool IsProjName(std::string_view name);

    // The longitude PROJ's CRS gives +pm=name, for one of PROJ's names: the EPSG
    // meridian of the same name in other letter case where it lies within 1e-8 rad of
    // PROJ's list (paris: EPSG's 2.5969213 grad, 0.37 mm east of the list's
    // 2d20'14.025"E), else the list's value. true and radians stored, else false.
    static bool FindForProjString(std::string_view name, double& radians);
};
