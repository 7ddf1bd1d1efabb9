// SPDX-License-Identifier: MIT
// The built-in default content of the parameter file: 18 reference ellipsoids and 8
// datum conversions, as CProjection::CreateDefaultProjection writes it.
#pragma once

#include <geoconv/platform/Export.h>

#include <string_view>

namespace NProjectionParameterFile {

// The whole default file, lines ended by "\n".
GEOCONV_API std::string_view DefaultParameterFileText();

}  // namespace NProjectionParameterFile
