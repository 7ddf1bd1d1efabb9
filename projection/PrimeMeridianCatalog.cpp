// SPDX-License-Identifier: MIT
// Prime meridians from the generated tables.
#include <geoconv/projection/PrimeMeridianCatalog.h>

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/platform/Runtime.h>

#include "projection/detail/CatalogTables.inc"

#include <cmath>

using geoconv::detail::kPrimeMeridianRows;
using geoconv::detail::PrimeMeridianRow;

// Finds prime meridians by scanning one table in which an epsgCode of 0 marks PROJ's rows. Find
// takes the first exact name from either source, while FindForProjString starts from PROJ's row
// and may swap in the EPSG value. Table degrees become radians through kRho.
bool CPrimeMeridianCatalog::Find(std::string_view name, double& radians)
{
    for (const PrimeMeridianRow& row : kPrimeMeridianRows) {
        if (name != row.name) continue;
        radians = row.degrees / geoconv::kRho;
        return true;
    }
    return false;
}

bool CPrimeMeridianCatalog::IsProjName(std::string_view name)
{
    for (const PrimeMeridianRow& row : kPrimeMeridianRows)
        if (row.epsgCode == 0 && name == row.name) return true;
    return false;
}

bool CPrimeMeridianCatalog::FindForProjString(std::string_view name, double& radians)
{
    // About 6 cm along the equator; the two Paris values differ by some 6e-11 radians, well within
    // it.
    constexpr double kSameMeridian = 1e-8;  // radians
    const PrimeMeridianRow* proj = nullptr;
    for (const PrimeMeridianRow& row : kPrimeMeridianRows)
        if (row.epsgCode == 0 && name == row.name) proj = &row;
    if (proj == nullptr) return false;
    double value = proj->degrees / geoconv::kRho;
    for (const PrimeMeridianRow& row : kPrimeMeridianRows) {
        // Equal lengths keep the index i inside both names in the loop below.
        if (row.epsgCode == 0 || std::string_view(row.name).size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size(); ++i)
            same = same && geoconv::AsciiLower(row.name[i]) == geoconv::AsciiLower(name[i]);
        // A namesake further away than the tolerance is passed over, leaving PROJ's value in
        // place.
        if (same && std::fabs(row.degrees / geoconv::kRho - value) < kSameMeridian) value = row.degrees / geoconv::kRho;
    }
    radians = value;
    return true;
}
