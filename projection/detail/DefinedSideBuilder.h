// SPDX-License-Identifier: MIT
// Internal to the projection engine: a side of a defined kind built from its
// CProjectionParameter fields (type, ellipsoid token, definition, unit and axis order)
// into the record the defined route reads (projection/detail/DefinedSide.h).
#pragma once

#include "projection/detail/DefinedSide.h"

#include <geoconv/platform/String.h>
#include <geoconv/projection/ProjectionParameter.h>

#include <string>

namespace geoconv::detail {

// Builds side from its fields; file: the parameter file whose ellipsoid sections may
// name the ellipsoid (may be empty); shape: null, or {a, f} in place of the side's own
// ellipsoid. False with the reason in why.
bool BuildDefinedSide(const CProjectionParameter& parameter, const CString& file, const double* shape,
                      DefinedSide& side, std::string& why);

// Whether the parameter file has an ellipsoid section of that name (a key "a").
bool HasEllipsoidSection(const CString& file, const CString& name);

}  // namespace geoconv::detail
