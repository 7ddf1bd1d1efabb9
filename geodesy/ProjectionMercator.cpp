// SPDX-License-Identifier: MIT
// The Mercator kernel: declared for the hosts; its conversions leave their arguments alone.
#include <geoconv/geodesy/ProjectionMercator.h>

CProjectionMercator::CProjectionMercator() = default;

CProjectionMercator::~CProjectionMercator() = default;

void CProjectionMercator::GetBL(double& /*x*/, double& /*y*/) const {}

void CProjectionMercator::GetXY(double& /*B*/, double& /*L*/) const {}
