// SPDX-License-Identifier: MIT
// Scratch directories and whole-file texts for the parameter file tests.
#pragma once

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace paramfile_test {

// A fresh directory of the running test, removed with its content.
using ScratchDir = TempDir;

inline std::string ReadWholeFile(const std::string& path)
{
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

inline void WriteWholeFile(const std::string& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
    ASSERT_EQ(std::fclose(f), 0);
}

inline std::string GoldenDefaultFile()
{
    return ReadWholeFile(std::string(GEOCONV_TEST_DATA) + "/default_projection.ini");
}

}  // namespace paramfile_test
