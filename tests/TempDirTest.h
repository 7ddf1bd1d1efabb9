// SPDX-License-Identifier: MIT
// The tests' one temporary folder: a fresh folder of its own, named after the running
// test with a unique suffix (mkdtemp) under GoogleTest's temporary folder, so that
// tests of parallel processes and of several build trees never share one, and removed
// with its content when the object goes. TempDirTest is the fixture of a test that
// needs one folder for its whole run.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// The bytes of the file at path (empty when it cannot be read).
inline std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the file at path hold exactly bytes.
// The text with every line feed preceded by a carriage return.
inline std::string ToCrlf(const std::string& text)
{
    std::string crlf;
    for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "geoconv_";
        name += info ? std::string(info->test_suite_name()) + "_" + info->name() : "test";
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterised test names
        }
        std::string pattern = ::testing::TempDir() + name + "_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
            throw std::runtime_error("no temporary folder");
        }
        m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    // The number of entries in the folder (files left behind show here).
    std::size_t CountEntries() const
    {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_path)) ++n;
        return n;
    }

private:
    std::filesystem::path m_path;
};

// A fixture with a TempDir, whole-file writing and reading of the bytes of a path, and
// the listing of the folder.
class TempDirTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return m_temp.File(name); }

    static void Put(const std::string& path, const std::string& bytes) { WriteFileBytes(path, bytes); }
    static std::string Get(const std::string& path) { return ReadFileBytes(path); }
    // The names in the test's folder (files left behind show here).
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TempDir m_temp;
    const std::string m_dir = m_temp.Path().string();
};
