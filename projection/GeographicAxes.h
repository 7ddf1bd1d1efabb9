// SPDX-License-Identifier: MIT
// CGeographicAxes: where a side that takes latitude and longitude holds them among its
// two values, in which unit and in which direction, so that a front end can put angles
// it read as text (decimal degrees, north and east positive; textutil/DmsText.h) into a
// side's values and take them out again. The side's values are those the conversion
// reads and writes (its axis,unit token, and for a LongLat side the axis and units keys
// of its definition); the height, a third value, is not touched here.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/ProjectionParameter.h>

#include <cstdint>
#include <string>

class GEOCONV_API CGeographicAxes {
public:
    // The axes of side: true and axes stored when its values are a latitude and a
    // longitude (a side of the older kinds with a geodetic unit: packed DMS, decimal
    // degrees or radians; a LongLat side with a geodetic unit code or a units key);
    // false, axes untouched and message a sentence without a final full stop for a side
    // of plane values (or a LongLat definition that does not read).
    static bool Of(const CProjectionParameter& side, CGeographicAxes& axes, std::string& message);

    // The latitude is the first of the two values.
    bool LatitudeFirst() const { return m_bLatitudeFirst; }
    // The meridian the side's longitudes are counted from, degrees east of Greenwich (a
    // LongLat side's pm key; 0 for every other side). ToValues and FromValues take and
    // give the side's own longitudes: add it for one from Greenwich.
    double PrimeMeridian() const { return m_dPrimeMeridian; }

    // latitude and longitude (degrees, north and east positive) as the side's values[0]
    // and values[1].
    void ToValues(double latitude, double longitude, double* values) const;
    // The side's values[0] and values[1] as latitude and longitude in degrees.
    void FromValues(const double* values, double& latitude, double& longitude) const;

private:
    double ToUnit(double degrees) const;
    double FromUnit(double value) const;

    bool m_bLatitudeFirst = true;
    std::int32_t m_nUnit = CProjectionParameter::unitDegrees;
    double m_dRadiansPerUnit = 0;  // a LongLat units key; 0: the unit code's
    bool m_bNegateNorth = false;   // the latitude value points south
    bool m_bNegateEast = false;    // the longitude value points west
    double m_dPrimeMeridian = 0;   // degrees east of Greenwich
};
