// SPDX-License-Identifier: MIT
// PROJ's datums from the generated tables.
#include <geoconv/projection/DatumCatalog.h>

#include "projection/detail/CatalogTables.inc"

using geoconv::detail::DatumRow;
using geoconv::detail::kDatumRows;

// Scans the generated rows in order and takes the first whose name compares equal, letter case
// included. The outputs are assigned only after a match. All seven shift values are copied
// whatever count is, so a caller must look at count before using them.
bool CDatumCatalog::Find(std::string_view name, std::string& ellipsoidName, geoconv::DatumShiftToWgs84& shift,
                         std::string& grids)
{
    for (const DatumRow& row : kDatumRows) {
        if (name != row.name) continue;
        geoconv::DatumShiftToWgs84 s;
        s.count = row.count;
        s.dx = row.toWgs84[0];
        s.dy = row.toWgs84[1];
        s.dz = row.toWgs84[2];
        s.rx = row.toWgs84[3];
        s.ry = row.toWgs84[4];
        s.rz = row.toWgs84[5];
        s.ds = row.toWgs84[6];
        ellipsoidName = row.ellipsoid;
        shift = s;
        grids = row.grids;
        return true;
    }
    return false;
}
