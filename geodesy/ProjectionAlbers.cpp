// SPDX-License-Identifier: MIT
// The Albers kernel: declared for the hosts; its conversions leave their arguments alone.
#include <geoconv/geodesy/ProjectionAlbers.h>

CProjectionAlbers::CProjectionAlbers() = default;

CProjectionAlbers::~CProjectionAlbers() = default;

void CProjectionAlbers::GetBL(double& /*x*/, double& /*y*/) const {}

void CProjectionAlbers::GetXY(double& /*B*/, double& /*L*/) const {}
