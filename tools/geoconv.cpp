// SPDX-License-Identifier: MIT
// geoconv: the command-line host of the library. Everything but the wiring of the
// process's streams is in the geoconv_cli library (CliRunner.h).
#include "CliRunner.h"
#include "DescriptorStreamBuffer.h"
#include "TempFile.h"

#include <geoconv/platform/MessageBox.h>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The library's messages, as every message of the tool, start with "geoconv: ".
void ShowLibraryMessage(const char* text)
{
    std::fprintf(stderr, "geoconv: %s\n", text);
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv)
{
    geoconv::cli::RemoveTemporaryFilesOnSignals();
    AfxSetMessageHandler(ShowLibraryMessage);
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Standard output through a buffer that keeps the reason of a failed write.
    geoconv::cli::DescriptorStreamBuffer outBuffer(STDOUT_FILENO);
    std::ostream out(&outBuffer);
    geoconv::cli::CliStreams streams{std::cin,    out, std::cerr, isatty(STDIN_FILENO) != 0, isatty(STDERR_FILENO) != 0,
                                     STDIN_FILENO};
    return geoconv::cli::RunCommandLine(args, streams);
}
