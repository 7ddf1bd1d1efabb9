// Setting up the two sides of a conversion from the command line: checking the
// argument strings before the library reads them, loading the ellipsoids and datum
// parameters, and telling the user what the library will silently do (no datum shift
// between two geodetic sides, a zero correction for a pair without a conversion line).
#pragma once

#include "ParameterFileSource.h"

#include <ostream>
#include <string>
#include <vector>

class CProjection;
class CProjectionParameter;

namespace geoconv::cli {

// Throws CliError (exit 2) with the library's reason when SetArgv would not take text as
// written (CArgvReading::Rejected). option names the source in the message ("--from").
void CheckArgumentString(const std::string& text, const std::string& option);

// The argument string of an EPSG shorthand (EPSG:4326, EPSG:326NN, EPSG:327NN), or text
// itself when it is none. Throws CliError (exit 2) for an EPSG code without a shorthand
// or a PROJ string, with the library's message of what to write instead.
std::string ExpandShorthand(const std::string& text, const std::string& option);

// A number as the library prints it (number text with digits decimals).
std::string NumberText(double value, int digits);

// True when the section name of the parameter file has an "a" key.
bool HasEllipsoidSection(const ParameterFileSource& file, const std::string& name);

// Describes both sides (SetInArgv, SetOutArgv) and loads them from the parameter
// file (Initial). Throws CliError (exit 2) for an unusable description or an ellipsoid
// that the file does not hold; writes warnings to err.
// verbose: also say which datum conversion is applied.
void SetUpSides(CProjection& projection, const std::string& from, const std::string& to,
                const ParameterFileSource& file, std::ostream& err, bool verbose = false);

// The input side that a PROJECTION statement of a data file (its argument line text,
// at where: "the PROJECTION statement of 'x.dat', line 2") gave projection, held to
// the rules of --from: a readable argument string, an ellipsoid in the file, the pair
// of coordinate rules of the conversion, a side the kernels serve. Throws CliError
// (exit 1: the data file is at fault); writes the warnings of SetUpSides to err.
void CheckStatementSide(CProjection& projection, const std::string& text, const ParameterFileSource& file,
                        const std::string& where, std::ostream& err, bool verbose);

}  // namespace geoconv::cli
