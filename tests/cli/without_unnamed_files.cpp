// SPDX-License-Identifier: MIT
// without_unnamed_files PROGRAM ARGS...: runs PROGRAM as on a file system without
// unnamed temporary files (every O_TMPFILE open fails with EOPNOTSUPP), so that the
// tests see the named temporary files that such file systems get.
#include "UnnamedFileRefusal.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: without_unnamed_files PROGRAM ARGS...\n");
        return 2;
    }
    if (!RefuseUnnamedFiles()) {
        std::fprintf(stderr, "without_unnamed_files: cannot install the filter: %s\n", std::strerror(errno));
        return 2;
    }
    ::execvp(argv[1], argv + 1);
    std::fprintf(stderr, "without_unnamed_files: cannot run '%s': %s\n", argv[1], std::strerror(errno));
    return 127;
}
