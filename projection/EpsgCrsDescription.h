// SPDX-License-Identifier: MIT
// CEpsgCrsDescription: one system of the EPSG registry as the front ends show it to a
// user who looks a system up: its registry entry, its kind in words, its axes in order
// with their directions, the argument string it stands for, the parameters of its
// method (the keys of its defined side's parameter token, angles in degrees, lengths in
// metres) and the PROJ string it equals where PROJ can express it. Also the texts by
// which users name a system in a search: its code in the registry's forms or as bare
// digits. A description only: nothing here converts a coordinate or chooses a datum
// shift.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/EpsgRegistry.h>

#include <string>
#include <vector>

class GEOCONV_API CEpsgCrsDescription {
public:
    // One axis as the EPSG dataset names it: "Northing", "X", "north"; the axes of a
    // polar system run north or south along a meridian ("Easting", "E", "north",
    // "90°E" of EPSG's "North along 90°E").
    struct CAxis {
        std::string name;
        std::string abbreviation;
        std::string direction;  // lower case: north, east, south, west, ...
        std::string meridian;   // empty for none
    };
    // One key of the method's parameters as the parameter token writes it ("lon_0",
    // "117"); the values of towgs84 keep their commas.
    struct CParameter {
        std::string key;
        std::string value;
    };
    struct CDescription {
        const CEpsgRegistry::CCrs* crs = nullptr;
        std::string typeName;     // "Projected CRS", "Geographic 2D CRS"
        std::vector<CAxis> axes;  // in EPSG's order
        std::string unitName;     // of the axes: "metre", "US survey foot", "degree"
        std::string argv;         // the argument string it stands for (CEpsgRegistry::SideArgv)
        std::string definedArgv;  // the defined kind's argument string (the same when argv is one)
        std::vector<CParameter> parameters;
        std::string primeMeridianName;    // "greenwich", "paris"; empty when not read
        double primeMeridianDegrees = 0;  // east of Greenwich
        std::string projString;           // with +axis where the order is not east, north; empty
                                          // when PROJ cannot express the side
        std::string projStringWhy;        // why there is none (a sentence without a final full stop)
    };

    // The description of code: true and description set; false and why (a sentence
    // without a final full stop) when the registry does not hold it. parameterFile: the
    // parameter file the argument string is to be read with (CSideForm::parameterFile;
    // empty: the built-in default content).
    static bool Describe(long code, const std::string& parameterFile, CDescription& description, std::string& why);

    // Reads a code as the registry does ("EPSG:4548", "epsg:4548",
    // "urn:ogc:def:crs:EPSG::4548") or as bare digits ("4548"), blanks around it
    // ignored. 1: code set; 0: text is none of these forms; -1: of these forms but no
    // readable code (message says why).
    static int ReadCode(const std::string& text, long& code, std::string& message);

    // The axes of the registry's text "Northing (X):north, Easting (Y):east" (or
    // "Easting (E):North along 90°E, ...").
    static std::vector<CAxis> ReadAxes(const std::string& text);

    // The EPSG spelling of a code: "EPSG:4548".
    static std::string CodeText(long code);
};
