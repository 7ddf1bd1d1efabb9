// SPDX-License-Identifier: MIT
#include "ParameterFileSource.h"

#include "CliText.h"

#include <utility>

namespace geoconv::cli {

ParameterFileSource ParameterFileSource::FromPath(const std::string& path)
{
    // The private constructor moves the session layer's object into the base class; this class
    // adds no state of its own.
    return ParameterFileSource(CParameterFileSource::FromPath(path));
}

ParameterFileSource ParameterFileSource::Resolve(const std::optional<std::string>& given)
{
    return ParameterFileSource(CParameterFileSource::Resolve(given, true));
}

std::string ParameterFileSource::Explain() const
{
    // Only the built-in case leaves out Path() and names instead the file that was looked for
    // beside the program.
    switch (GetKind()) {
    case Kind::Given: return "parameter file: " + Quoted(Path()) + " (from --ini)";
    case Kind::Environment: return "parameter file: " + Quoted(Path()) + " (from " + kEnvironmentVariable + ")";
    case Kind::BesideProgram: return "parameter file: " + Quoted(Path()) + " (beside the program)";
    case Kind::BuiltIn:
        return "parameter file: the built-in default content (no --ini given and no " + Quoted(BesideProgramPath())
               + ")";
    }
    // Reached only for a value outside the four kinds.
    return "";
}

}  // namespace geoconv::cli
