// SPDX-License-Identifier: MIT
// Which parameter file a run of the tool uses: the session layer's search
// (<geoconv/session/ParameterFileSource.h>) with the rule of the file beside the
// program: the file named by --ini; else the file that GEOCONV_PARAMETER_FILE names;
// else Projection.ini beside the program when it exists; else the built-in default
// content, in a private file for the run, gone with the object.
#pragma once

#include "TempFile.h"

#include <geoconv/session/ParameterFileSource.h>

#include <optional>
#include <string>

namespace geoconv::cli {

class ParameterFileSource : public CParameterFileSource {
public:
    using Kind = CParameterFileSource::Kind;

    // Throws CSessionError (exit 1) when the given file cannot be read or the temporary
    // file cannot be written.
    static ParameterFileSource Resolve(const std::optional<std::string>& given);
    // path is taken as given (ini list PATH); throws CSessionError when it cannot be read.
    static ParameterFileSource FromPath(const std::string& path);

    // For --verbose: which file and why.
    std::string Explain() const;

private:
    explicit ParameterFileSource(CParameterFileSource&& source) : CParameterFileSource(std::move(source)) {}
};

// Throws CSessionError (exit 1) naming path when it is no readable regular file (with
// streams, a readable FIFO or socket passes too, without being opened).
using session::CheckReadableFile;

}  // namespace geoconv::cli
