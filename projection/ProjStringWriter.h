// SPDX-License-Identifier: MIT
// CProjStringWriter: a SideDefinition as its canonical PROJ string, for explanations
// and for PROJ itself: "+proj=NAME", the method's keys in PROJ's order, the ellipsoid
// (+datum, +ellps, +R or +a with +rf or +f), the shift (+towgs84 in PROJ's position
// vector convention, +nadgrids=@null), +pm, +units or +to_meter, +axis when not "enu",
// and "+type=crs". Angles in decimal degrees, every number in its shortest text that
// reads back to the same double, so CProjStringReader reads the string back to the same
// side (a coordinate frame shift comes back as the same shift in position vector form).
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/SideDefinition.h>

#include <string>

class GEOCONV_API CProjStringWriter {
public:
    // true and text set; or false, text untouched and message a sentence without a
    // final full stop saying what PROJ cannot express (polar stereographic variant C,
    // Krovak with another cone axis or pseudo standard parallel than PROJ's, Krovak and
    // the south-orientated transverse Mercator with a false easting or northing, a
    // geographic side in another unit than the degree, an unknown method).
    static bool Write(const geoconv::SideDefinition& side, std::string& text, std::string& message);
};
