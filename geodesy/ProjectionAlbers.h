// SPDX-License-Identifier: MIT
// Albers equal-area conic: declared for the hosts, its conversions do nothing.
#pragma once

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/platform/Export.h>

class GEOCONV_API CProjectionAlbers : public CEllipsoid {
public:
    CProjectionAlbers();
    CProjectionAlbers(const CProjectionAlbers& other) = default;
    CProjectionAlbers& operator=(const CProjectionAlbers& other) = default;
    ~CProjectionAlbers() override;

    void GetBL(double& x, double& y) const;  // leaves both unchanged
    void GetXY(double& B, double& L) const;  // leaves both unchanged
};
