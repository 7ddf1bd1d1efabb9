// geoconv: the command-line host of the library. Everything but the wiring of the
// process's streams is in the geoconv_cli library (CliRunner.h).
#include "CliRunner.h"

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    geoconv::cli::CliStreams streams{std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0,
                                     isatty(STDERR_FILENO) != 0};
    const int code = geoconv::cli::RunCommandLine(args, streams);
    std::cout.flush();
    return code;
}
