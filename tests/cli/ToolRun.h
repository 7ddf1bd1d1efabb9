// SPDX-License-Identifier: MIT
// The geoconv tool's command line run against in-memory streams, for the tool's tests:
// the exit code and what it printed on standard output and standard error.
#pragma once

#include "CliRunner.h"

#include <sstream>
#include <string>
#include <vector>

namespace cli_test {

struct ToolRun {
    int code = 0;
    std::string out;
    std::string err;
};

// Runs args with input as standard input; errIsTerminal says whether standard error
// counts as a terminal (progress display).
inline ToolRun RunTool(const std::vector<std::string>& args, const std::string& input = std::string(),
                       bool errIsTerminal = false)
{
    std::istringstream in(input);
    std::ostringstream out, err;
    geoconv::cli::CliStreams streams{in, out, err, false, errIsTerminal};
    ToolRun r;
    r.code = geoconv::cli::RunCommandLine(args, streams);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace cli_test
