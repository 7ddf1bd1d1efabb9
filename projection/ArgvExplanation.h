// SPDX-License-Identifier: MIT
// CArgvExplanation: what an argument string's side means to the conversion, token by
// token, in words that match what the point pipeline does with it: the central meridian
// it takes, the false easting, the zone prefix and the southern false northing it adds,
// the scale factor, and for a Lambert side that no coordinate rules apply. PlaneNumbers
// gives the same numbers as values, for a host (and the tests) to hold them against a
// conversion; Defaults names what a short argument string leaves to the defaults; Text
// and Notes give the whole explanation of a side as the tool's argv command prints it.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>
#include <geoconv/projection/ProjectionParameter.h>

#include <string>
#include <utility>
#include <vector>

class GEOCONV_API CArgvExplanation {
public:
    // The rows of an explanation, in their order.
    enum Row { kProjection, kZone, kFlags, kCone, kAxisUnit, kRules, kDefinition, kRowCount };

    // The name of a row ("projection", "zone", "flags", "cone", "axis,unit", "rules",
    // "definition": the keys of a defined kind's definition, what each one sets).
    static const char* RowName(int row);

    // The explanation of one row for side, empty when the row does not belong to its
    // type (no zone for Lambert, no cone for Gauss).
    static CString Explain(const CProjectionParameter& side, int row);

    // What the plane stages do between the kernel's x (north) and y (east from the
    // central meridian) and the side's plane values, for a side whose central meridian
    // is fixed (a zone number, a custom meridian, a Lambert cone):
    //   Gauss and UTM: X = rule(scale x + falseNorthing), Y = falseEasting + zonePrefix
    //   + scale y (east rule 0), zonePrefix + falseEasting - scale y (east rule 1), or
    //   scale y (any other east rule, which has no false easting and no prefix); north
    //   rule 1 mirrors X to 10000000 - X.
    //   Lambert: X = x and Y = y about the central meridian and the latitude of origin,
    //   no false easting or northing, no rules, scale 1.
    struct Numbers {
        bool lambert = false;
        double centralMeridian = 0;  // degrees
        double originLatitude = 0;   // degrees, Lambert
        double scale = 1;
        double falseEasting = 0;   // metres
        double zonePrefix = 0;     // metres: zone number x 1000000
        double falseNorthing = 0;  // metres: 10000000 south, else 0
        int northRule = 0;
        int eastRule = 0;
    };
    // False when the side has no fixed meridian (automatic zone), no plane values, no
    // kernel (Mercator, Albers) or no zone rule for its width.
    static bool PlaneNumbers(const CProjectionParameter& side, Numbers& numbers);

    // The defaults that the argument string text leaves to the description, in one
    // sentence ("no axis,unit token: east value first, kilometres (1,3)"); empty when
    // every token that matters is given.
    static CString Defaults(const CString& text);

    // The explanation of a side as a whole, in the lines the tool's argv command prints:
    // the argument string as the library reads it back (GetArgv), then a table of the
    // side's ellipsoid (a and 1/f from its section of the parameter file file, which the
    // text names fileName), the rows of Explain that belong to its type, and what a
    // conversion refuses of the side (CSideCheck::Side, as output, else as input). Each
    // line ends in '\n'. text: an argument string with its shorthands expanded, as
    // SetArgv reads it. unknownHint follows the ellipsoid row of a name the file has
    // no section of (a caller's pointer to its list of the file's ellipsoids, e.g.
    // " (see ...)"); empty for none.
    static CString Text(const CString& text, const CString& file, const CString& fileName,
                        const CString& unknownHint = CString());

    // The notes to the explanation of text, a sentence a line (each line ending in '\n';
    // empty when there is none): the defaults it takes (Defaults), and for a Mercator or
    // Albers description of four tokens that its third token was skipped.
    static CString Notes(const CString& text);

    // The name of a datum conversion type of the parameter file's [OldToNew] lines.
    static const char* ConversionKind(int type);

private:
    static std::string DefinedRow(const CProjectionParameter& side, int row);
    static std::string Rows(const std::vector<std::pair<std::string, std::string>>& rows);
};
