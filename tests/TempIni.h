// SPDX-License-Identifier: MIT
// A parameter file written into a fresh temporary folder for one test, removed with it.
#pragma once

#include "TempDirTest.h"

#include <fstream>
#include <string>

class TempIni {
public:
    // Writes text as the file Projection.ini of a new folder of the running test.
    explicit TempIni(const std::string& text) : m_path(m_dir.File("Projection.ini"))
    {
        std::ofstream out(m_path, std::ios::binary);
        out << text;
    }
    TempIni(const TempIni&) = delete;
    TempIni& operator=(const TempIni&) = delete;

    const char* Path() const { return m_path.c_str(); }
    // A path in the same folder that names no file.
    std::string MissingPath() const { return m_dir.File("Missing.ini"); }

private:
    TempDir m_dir;
    std::string m_path;
};
