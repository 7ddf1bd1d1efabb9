// SPDX-License-Identifier: MIT
// PROJ's ellipsoids from the generated tables.
#include <geoconv/projection/EllipsoidCatalog.h>

#include "projection/detail/CatalogTables.inc"

#include <iterator>

using geoconv::detail::EllipsoidRow;
using geoconv::detail::kEllipsoidRows;

// Looks ellipsoids up by exact name with a linear scan of a generated table, and lists its rows by
// index; nothing is kept between calls.
bool CEllipsoidCatalog::Find(std::string_view name, double& a, double& f)
{
    for (const EllipsoidRow& row : kEllipsoidRows) {
        if (name != row.name) continue;
        a = row.a;
        // A row with rf 0 is defined by its two axes instead; b equal to a then gives f = 0, a
        // sphere.
        f = row.rf != 0 ? 1 / row.rf : (row.a - row.b) / row.a;
        return true;
    }
    return false;
}

std::size_t CEllipsoidCatalog::Count() { return std::size(kEllipsoidRows); }

const char* CEllipsoidCatalog::NameAt(std::size_t i)
{
    return i < std::size(kEllipsoidRows) ? kEllipsoidRows[i].name : nullptr;
}

const char* CEllipsoidCatalog::DescriptionAt(std::size_t i)
{
    return i < std::size(kEllipsoidRows) ? kEllipsoidRows[i].description : nullptr;
}
