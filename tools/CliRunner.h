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
    bool inIsTerminal = false;          // flush each converted tuple at once
    bool errIsTerminal = false;         // draw the progress bar
};

// args excludes the program name. Messages go to streams.err as "geoconv: ...".
int RunCommandLine(const std::vector<std::string>& args, CliStreams& streams);

}  // namespace geoconv::cli
