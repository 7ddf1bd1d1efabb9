// SPDX-License-Identifier: MIT
// CDatumCatalog: PROJ's datum names for +datum ("WGS84", "NAD83", "GGRS87", "OSGB36",
// "ire65", "nzgd49", "hermannskogel", "carthage", "NAD27", "potsdam"), each an ellipsoid
// of CEllipsoidCatalog and a shift to WGS 84: PROJ's +towgs84 values (position vector),
// or grids for NAD27 and potsdam, which this library does not apply. Names are exact.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/SideDefinition.h>

#include <string>
#include <string_view>

class GEOCONV_API CDatumCatalog {
public:
    // The datum named name: true, its ellipsoid's catalog name, its shift (count 0 for a
    // grid datum) and its grids (empty unless a grid datum) stored; else false and
    // nothing touched.
    static bool Find(std::string_view name, std::string& ellipsoidName, geoconv::DatumShiftToWgs84& shift,
                     std::string& grids);
};
