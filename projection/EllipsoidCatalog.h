// SPDX-License-Identifier: MIT
// CEllipsoidCatalog: PROJ's ellipsoids by the names of its +ellps ("GRS80", "WGS84",
// "krass", "intl", "clrk66", "bessel", "airy", "mod_airy", ...; `proj -le`). Names are
// exact, letter case included, as PROJ reads them. Semi-major axis in metres.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>
#include <string_view>

class GEOCONV_API CEllipsoidCatalog {
public:
    // The ellipsoid named name: true, a (metres) and f (flattening, 0 for a sphere)
    // stored; else false and both untouched.
    static bool Find(std::string_view name, double& a, double& f);

    // The catalog's entries in PROJ's order, for listings: the name and description of
    // entry i (nullptr past the end).
    static std::size_t Count();
    static const char* NameAt(std::size_t i);
    static const char* DescriptionAt(std::size_t i);
};
