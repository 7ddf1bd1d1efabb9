// SPDX-License-Identifier: MIT
// CArgvShorthand: the EPSG codes and PROJ strings that stand for an argument string of
// this library, for callers that let their users name a side by its code (the geoconv
// tool takes them in --from and --to and in PROJECTION statements). The library's own
// calls (SetArgv, SetInArgv, ...) read argument strings only: a host that wants the
// shorthands expands them first.
//
// "EPSG:NNNN", "epsg:NNNN" and "urn:ogc:def:crs:EPSG::NNNN" name a CRS of the EPSG
// registry (CEpsgRegistry: every geographic 2D CRS and every projected CRS of a served
// method), in its EPSG axis order unless the form asks for east first. Some codes keep
// the strings of the older kinds that they have always stood for:
//
//   EPSG:4326    WGS-84 latitude, longitude in decimal degrees, latitude first:
//                "WGS-84 Gauss 6,-1,0,2 2,2 0,0"
//   EPSG:326NN   WGS-84 UTM zone NN (1 to 60) north, east and north in metres, east first:
//                "WGS-84 UTM 6,NN,0,0 1,1 0,0"
//   EPSG:327NN   the same zone south (flag bit 2, N = 10000000 + x):
//                "WGS-84 UTM 6,NN,0,4 1,1 0,0"
//   the Chinese Gauss-Kruger zones (Beijing 1954, New Beijing, Xian 1980, CGCS2000) and
//   their geographic CRSs, where the parameter file holds a section of their ellipsoid
//   (by its values): "China-1954 Gauss 6,13,0,10 2,1 0,0" for EPSG:21413 (flag bit 1 the
//   zone prefix of its false easting, bit 3 the accurate transverse Mercator)
//
// Every other code stands for the argument string of its defined kind:
// "a=6378137;rf=298.257222101 TransverseMercator lat_0=0,lon_0=117,k_0=1,x_0=500000,y_0=0 2,1 0,0"
// for EPSG:4548. "EPSG:" is read in any letter case; blanks around the whole text are
// ignored. The geodetic side's type and zone take no part in its conversion.
//
// A PROJ string ("+proj=utm +zone=33 +datum=WGS84") of a served method stands for the
// argument string of its defined kind (CProjStringReader::ToArgumentString).
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>
#include <geoconv/projection/EpsgRegistry.h>

class GEOCONV_API CArgvShorthand {
public:
    // 1: text is an EPSG code of the registry or a served PROJ string, argv receives its
    // argument string. -1: text is an EPSG code that cannot be read or is not held
    // (deprecated, of a method no kind serves, of another kind of CRS, not in the
    // dataset), or a PROJ string that is not served ("+proj=..." with a key it refuses,
    // "proj=" without '+', "+init="); message receives a sentence (no final full stop)
    // that says why and, for a code, what to write instead. 0: text is neither (an
    // argument string, or anything else): argv and message are not touched.
    static int Expand(const CString& text, CString& argv, CString& message);
    // The same with the form a code's side is to take (east first, a datum shift, the
    // parameter file whose sections the older kinds' form names); the form above is the
    // default one (EPSG axis order, the built-in parameter file).
    static int Expand(const CString& text, const CEpsgRegistry::CSideForm& form, CString& argv, CString& message);

    // True when a message of Expand ends with the form of an argument string and its
    // example (what to write instead of the text), after which a caller may point its
    // user to where that form is explained.
    static bool EndsWithArgumentStringForm(const CString& message);
};
