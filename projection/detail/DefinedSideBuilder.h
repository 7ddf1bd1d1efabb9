// SPDX-License-Identifier: MIT
// Internal to the projection engine: a side of a defined kind built from its
// CProjectionParameter fields (type, ellipsoid token, definition, unit and axis order)
// into the record the defined route reads (projection/detail/DefinedSide.h).
#pragma once

#include "projection/detail/DefinedSide.h"

#include <geoconv/platform/String.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/projection/SideDefinition.h>

#include <string>

namespace geoconv::detail {

// Builds side from its fields; file: the parameter file whose ellipsoid sections may
// name the ellipsoid (may be empty); shape: null, or {a, f} in place of the side's own
// ellipsoid. False with the reason in why.
bool BuildDefinedSide(const CProjectionParameter& parameter, const CString& file, const double* shape,
                      DefinedSide& side, std::string& why);

// How a defined side holds its two values: the order and directions its definition's
// axis key gives (against the method's own axes), else the order of its axis,unit token;
// for a geographic side the unit its units key gives. The one reading of these keys
// that the defined route and CGeographicAxes share.
struct DefinedAxes {
    bool eastFirst;         // the east (or west) value first
    bool negateNorth;       // the value in the north slot points against the method's north
    bool negateEast;        // the value in the east slot points against the method's east
    double radiansPerUnit;  // a geographic side's units key; 0 without one: the unit code's
};

// The axes of parameter whose definition text (the definition, "" for "-") read into
// definition (CSideToken::ReadParameters).
DefinedAxes AxesOfDefinition(const CProjectionParameter& parameter, const std::string& text,
                             const SideDefinition& definition);

// Whether the parameter file has an ellipsoid section of that name (a key "a").
bool HasEllipsoidSection(const CString& file, const CString& name);

}  // namespace geoconv::detail
