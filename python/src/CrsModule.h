// SPDX-License-Identifier: MIT
// The EPSG registry's part of _geoconv: a system described by its code, and the
// registry's searches by words and by a point (Python's geoconv.CRS, crs_search,
// crs_at in geoconv/crs.py).
#pragma once

#include <pybind11/pybind11.h>

namespace geoconv::python {

// Adds the registry's functions to the module m.
void RegisterCrs(pybind11::module_& m);

}  // namespace geoconv::python
