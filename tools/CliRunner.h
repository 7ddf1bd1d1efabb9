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

// Counts of a text data file as the file conversion sees it.
struct DataFileCounts {
    long long lines = 0;                // all lines of the file
    long long tuples = 0;               // coordinate tuples that are converted
};
// Reads path and counts its lines and the tuples outside blocks (not after a
// projection statement's argument line). Returns false when it cannot be read.
bool CountDataFile(const std::string& path, DataFileCounts& counts);

}  // namespace geoconv::cli
