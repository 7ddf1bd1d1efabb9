// SPDX-License-Identifier: MIT
// The geoconv tool without its process: one run of a command line against given
// streams, returning the exit code. main() only wires up the real streams.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace geoconv::cli {

struct CliStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool inIsTerminal = false;   // flush each converted tuple at once
    bool errIsTerminal = false;  // draw the progress bar
    // The descriptor that in reads, nothing of it read yet (the process's standard
    // input), so that convert may read it itself; -1 when in is no descriptor's.
    int inDescriptor = -1;
};

// args excludes the program name. Messages go to streams.err as "geoconv: ...".
int RunCommandLine(const std::vector<std::string>& args, CliStreams& streams);

}  // namespace geoconv::cli
