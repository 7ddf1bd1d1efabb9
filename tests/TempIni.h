// A parameter file written into a fresh temporary folder for one test, removed with it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class TempIni {
public:
    // Writes text as the file Projection.ini of a new folder named after the running test.
    explicit TempIni(const std::string& text)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "geoconv_";
        name += info ? info->test_suite_name() : "test";
        name += '_';
        name += info ? info->name() : "case";
        m_dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "Projection.ini").string();
        std::ofstream out(m_path, std::ios::binary);
        out << text;
    }
    ~TempIni()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    TempIni(const TempIni&) = delete;
    TempIni& operator=(const TempIni&) = delete;

    const char* Path() const { return m_path.c_str(); }
    // A path in the same folder that names no file.
    std::string MissingPath() const { return (m_dir / "Missing.ini").string(); }

private:
    std::filesystem::path m_dir;
    std::string m_path;
};
