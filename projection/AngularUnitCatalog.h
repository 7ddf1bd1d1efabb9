// SPDX-License-Identifier: MIT
// CAngularUnitCatalog: the angular units of a geographic side's coordinates: degree,
// grad and radian by their EPSG names or PROJ's short names ("deg", "grad", "rad").
// Names are exact. Factors in radians per unit. (Packed DMS values are
// textutil/AngleFormat.h's, not a unit here.)
#pragma once

#include <geoconv/platform/Export.h>

#include <string>
#include <string_view>

class GEOCONV_API CAngularUnitCatalog {
public:
    // The unit named name: true, radiansPerUnit and its EPSG name ("degree" for "deg")
    // stored; else false and both untouched.
    static bool Find(std::string_view name, double& radiansPerUnit, std::string& epsgName);
};
