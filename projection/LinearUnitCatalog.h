// SPDX-License-Identifier: MIT
// CLinearUnitCatalog: the linear units of projected coordinates: PROJ's +units names
// ("m", "km", "ft", "us-ft", "ind-ft", "ch", "link", ...; `proj -lu`) and the EPSG units
// of measure of EPSG projected CRSs by their EPSG names ("metre", "Clarke's foot",
// "German legal metre", "British chain (Sears 1922)", ...) and codes. Names are exact,
// letter case included. Factors in metres per unit.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstdint>
#include <string>
#include <string_view>

class GEOCONV_API CLinearUnitCatalog {
public:
    // The unit named name (a PROJ name or an EPSG name): true and metresPerUnit stored,
    // else false and it is untouched.
    static bool Find(std::string_view name, double& metresPerUnit);

    // True when PROJ's +units takes name (a PROJ name, not an EPSG one).
    static bool IsProjName(std::string_view name);

    // The unit of an EPSG code: true, its EPSG name and factor stored; else false and
    // both untouched.
    static bool FindCode(std::int32_t epsgCode, std::string& name, double& metresPerUnit);

    // The EPSG code of a named unit (0 when it has none or is not in the catalog).
    static std::int32_t CodeOf(std::string_view name);
};
