// SPDX-License-Identifier: MIT
// What the PROJ string reader and writer share: the values PROJ's krovak takes unless
// told (and, for the cone axis and the pseudo standard parallel, always). Radians.
#pragma once

#include <geoconv/geodesy/GeodesyConstants.h>

namespace geoconv::detail {

// 49d30'N, the latitude of the projection centre.
constexpr double kKrovakCentreLatitude = 49.5 / kRho;
// 42d30' east of Ferro (17d40'W) as PROJ writes it: 24d50' east of Greenwich.
constexpr double kKrovakOriginLongitude = 0.7417649320975901 - 0.308341501185665;
constexpr double kKrovakScale = 0.9999;
// 30d17'17.30311", the co-latitude of the cone axis.
constexpr double kKrovakConeAxisColatitude = (30 + 17 / 60.0 + 17.30311 / 3600.0) / kRho;
// 78d30'N, the pseudo standard parallel.
constexpr double kKrovakPseudoStandardParallel = 78.5 / kRho;

}  // namespace geoconv::detail
