// SPDX-License-Identifier: MIT
// CProjStringReader: a PROJ string ("+proj=tmerc +lat_0=49 +lon_0=-2 +k_0=0.9996012717
// +x_0=400000 +y_0=-100000 +ellps=airy +units=m") read into a SideDefinition as PROJ's
// CRS reads it (PROJ 9.1). Degrees (or PROJ's DMS forms, "49d30'N") in, radians out;
// x_0 and y_0 in metres whatever +units says, as PROJ takes them. Where PROJ's CRS and
// its operations read a key differently by a hair, the CRS's reading is taken: +units
// by proj.db's factors, +pm=paris as EPSG's Paris (CPrimeMeridianCatalog::
// FindForProjString). +datum gives the ellipsoid and +towgs84 of PROJ's datum list
// (PROJ 9's CRS takes the EPSG datum and finds EPSG's own transformation instead, 3 mm
// from the list's for OSGB36, the same for GGRS87). A string without an ellipsoid is
// refused (PROJ's CRS takes WGS 84 then, its operations GRS80), but krovak's, which
// PROJ puts on Bessel's.
//
// Served: +proj=tmerc, utm, lcc, merc, webmerc, aea, laea, stere (polar only), sterea,
// cass, omerc, krovak, longlat (latlong, lonlat, latlon) with the keys each method takes,
// and +ellps +a +b +rf +f +R +datum +towgs84 +nadgrids=@null +pm +units +to_meter
// +axis +type=crs +no_defs +wktext +title. Every other key, and every key PROJ would
// ignore or read two ways for the method given, is refused with a message that names it:
// nothing that changes a result is dropped. Which EPSG method a string is:
//   tmerc, utm              9807; with +axis=wsu 9808 (x_0 and y_0 0: PROJ's CRS and
//                           its operation read other values two ways)
//   lcc one parallel        9801 (+lat_1 with +lat_0 equal to it and no +lat_2, or an
//                           equal one with a scale); +axis=wnu stays 9801 with its axes,
//                           as PROJ's CRS reads it (the same values as 9826 with FE = -x_0)
//   lcc two parallels       9802 (+lat_1 and +lat_2; no scale factor other than 1);
//                           +lat_1 alone, or with another +lat_0, is refused: PROJ's CRS
//                           takes a missing +lat_2 as 0, its operations as +lat_1
//   merc                    9804; with +lat_ts 9805; the sphere a = 6378137 with
//                           +nadgrids=@null (PROJ's form of EPSG:3857) 1024 on WGS 84
//   webmerc                 1024
//   aea, laea, cass, sterea 9822, 9820, 9806, 9809; cass +hyperbolic 9833
//   stere +lat_0=90 or -90  9810; with +lat_ts 9829
//   omerc                   9815; with +no_uoff (or +no_off) 9812
//   krovak                  1041; with +axis=swu 9819 (x_0 and y_0 0, as for 9808)
//   longlat                 Geographic, in degrees
// CProjStringWriter writes a side back as such a string.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/SideDefinition.h>

#include <string>
#include <string_view>

class GEOCONV_API CProjStringReader {
public:
    // Reads text: true and side replaced; or false, side untouched and message a
    // sentence without a final full stop that names the key and its value
    // ("+proj=tmerc: the key +foo is not served").
    static bool Read(std::string_view text, geoconv::SideDefinition& side, std::string& message);

    // Whether text is written as a PROJ string (its first token begins with '+').
    static bool IsProjString(std::string_view text);
    // The argument string of the side text describes, for SetArgv: its ellipsoid token
    // (CSideToken::WriteEllipsoid), the defined kind of its method, its definition
    // (CSideToken::WriteParameters, "-" for none), the axis,unit token of its order
    // (east or west first 1, else 2; metres of its unit 1, decimal degrees 2) and the
    // rules 0,0, which a defined kind does not apply. false with message as Read.
    static bool ToArgumentString(std::string_view text, std::string& argv, std::string& message);
};
