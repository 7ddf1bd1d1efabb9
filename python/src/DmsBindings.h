// SPDX-License-Identifier: MIT
// The angle texts of the Python package (geoconv.parse_dms, parse_dms_pair and
// format_dms): the library's CDmsText, its messages raised as ValueError.
#pragma once

#include <pybind11/pybind11.h>

namespace geoconv::python {

// Adds parse_dms, parse_dms_pair and format_dms to the module.
void RegisterDmsText(pybind11::module_& m);

}  // namespace geoconv::python
