// What the datum stage of a conversion does, told to the user: which [OldToNew] line
// is applied (with --verbose), and what is applied when the parameter file has none
// for the pair (the arc-weighted correction with zero values, and how far it moves a
// point), with the line that would serve when only the reverse line exists.
#pragma once

#include "ParameterFileSource.h"

#include <ostream>
#include <string>

class CProjection;

namespace geoconv::cli {

// Writes the datum messages of the loaded projection's two sides to err; where, when
// not empty, goes in front of each ("'x.dat', line 2: ").
void ReportDatum(const CProjection& projection, const ParameterFileSource& file, std::ostream& err, bool verbose,
                 const std::string& where);

}  // namespace geoconv::cli
