// SPDX-License-Identifier: MIT
// CSideToken: the tokens of an argument string that describe a side of one of the EPSG
// methods of SideDefinition.
//
// The parameter token: key=value pairs separated by commas, PROJ's keys without the
// "+", meaning the EPSG method's parameters directly (no PROJ reading of the keys):
//   "lat_0=49,lon_0=-2,k_0=0.9996012717,x_0=400000,y_0=-100000,units=ft"
// Keys of every projected side: x_0 y_0 (false easting and northing in metres), units
// (a name of CLinearUnitCatalog without blanks, or "EPSG:9005") or to_meter (metres per
// unit), pm (a name of CPrimeMeridianCatalog or an angle), axis (PROJ's letters; the
// default is the method's NaturalAxis: "wsu" for 9808, "swu" for 9819, "wnu" for 9826),
// towgs84 (3 or 7 numbers, its commas kept: "towgs84=446.448,-125.157,542.06") and
// convention (position_vector, PROJ's and the default, or coordinate_frame). A
// geographic side takes units=degree|grad|radian, pm, axis, towgs84 and convention.
// Each method's own keys, angles in degrees or PROJ's DMS forms:
//   9807 9808 9801 9826 9809   lat_0 lon_0 k_0
//   9806 9820                  lat_0 lon_0
//   9802 9822                  lat_0 lon_0 lat_1 lat_2 (both needed)
//   9804                       lon_0 k_0           9805 lon_0 lat_ts (needed)
//   1024                       lon_0
//   9810                       lat_0 (90 or -90, needed) lon_0 k_0
//   9829 9830                  lat_ts (needed; the pole is on its side) lon_0
//   9812 9815                  lat_0 lonc alpha (needed) gamma (default alpha) k_0
//   9819 1041                  lat_0 lon_0 alpha lat_ts k_0 (default PROJ's: 49.5,
//                              24.8333333333333, 30d17'17.30311", 78.5, 0.9999)
// A key left out takes 0 (k_0: 1). A key given twice, one the method does not take, or
// a value that is not one is refused with a message naming the key and the value.
//
// The ellipsoid token: a name of CEllipsoidCatalog ("GRS80"), or its values as pairs
// separated by semicolons: "a=6378137;rf=298.257222101", "a=...;b=...", "a=...;f=...",
// or "R=6371000" for a sphere. Lengths in metres.
//
// The writers give the canonical tokens: every key of the method, then the side's
// units, prime meridian, axes and shift where not the defaults (m or degree,
// greenwich, the natural axes, none), each number in its shortest text that reads back to the same
// double, so the readers give back the same side.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/SideDefinition.h>

#include <string>
#include <string_view>

class GEOCONV_API CSideToken {
public:
    // Reads the parameter token of method into side: true and the method, its
    // parameters, units, prime meridian, axes and shift replaced (the ellipsoid,
    // parameters.a and .f and ellipsoidName, kept); or false, side untouched and message
    // a sentence without a final full stop.
    static bool ReadParameters(geoconv::ProjectionMethod method, std::string_view token, geoconv::SideDefinition& side,
                               std::string& message);
    static std::string WriteParameters(const geoconv::SideDefinition& side);

    // Reads the ellipsoid token into side: true and parameters.a, .f and ellipsoidName
    // replaced (datumName cleared); or false, side untouched and message set.
    static bool ReadEllipsoid(std::string_view token, geoconv::SideDefinition& side, std::string& message);
    static std::string WriteEllipsoid(const geoconv::SideDefinition& side);
};
