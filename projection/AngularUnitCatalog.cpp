// SPDX-License-Identifier: MIT
// Angular units from the generated tables.
#include <geoconv/projection/AngularUnitCatalog.h>

#include "projection/detail/CatalogTables.inc"

using geoconv::detail::AngularUnitRow;
using geoconv::detail::kAngularUnitRows;

// Scans the generated rows in table order and takes the first whose EPSG or PROJ name equals name
// exactly; both outputs are written only on that match.
bool CAngularUnitCatalog::Find(std::string_view name, double& radiansPerUnit, std::string& epsgName)
{
    for (const AngularUnitRow& row : kAngularUnitRows) {
        if (name != row.name && name != row.projName) continue;
        radiansPerUnit = row.radiansPerUnit;
        epsgName = row.name;
        return true;
    }
    return false;
}
