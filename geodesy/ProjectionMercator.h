// SPDX-License-Identifier: MIT
// Mercator: declared for the hosts, its conversions do nothing.
#pragma once

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/platform/Export.h>

class GEOCONV_API CProjectionMercator : public CEllipsoid {
public:
    CProjectionMercator();
    CProjectionMercator(const CProjectionMercator& other) = default;
    CProjectionMercator& operator=(const CProjectionMercator& other) = default;
    ~CProjectionMercator() override;

    void GetBL(double& x, double& y) const;  // leaves both unchanged
    void GetXY(double& B, double& L) const;  // leaves both unchanged
};
