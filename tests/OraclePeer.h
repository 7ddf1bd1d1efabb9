// SPDX-License-Identifier: MIT
// What a cross-check does when its peer (GeographicLib, PROJ, or a part of one such as
// PROJ's EPSG database) is missing: on a developer's machine the case is skipped with
// the reason; in continuous integration (the environment variable CI set to "true" or
// "1", as CI services set it) it fails, because there a missing peer would let every
// cross-check pass unseen.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

inline bool InContinuousIntegration()
{
    const char* ci = std::getenv("CI");
    if (ci == nullptr) return false;
    std::string value(ci);
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return value == "true" || value == "1";
}

// PEER_MISSING(reason): skips (or in CI fails) the running test and returns from the
// function, as GTEST_SKIP does; reason is streamed, as a GTEST_SKIP message is.
#define PEER_MISSING(reason)                                                            \
    do {                                                                                \
        if (InContinuousIntegration()) {                                                \
            GTEST_FAIL() << reason << " (CI is set: a cross-check must find its peer)"; \
        } else {                                                                        \
            GTEST_SKIP() << reason;                                                     \
        }                                                                               \
    } while (0)
