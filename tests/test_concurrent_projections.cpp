// SPDX-License-Identifier: MIT
// Conversion objects used by several threads at once, each thread with its own
// CProjection set up from one parameter file, while other threads read that file and
// write to it. Every thread must get the results a single thread gets, and no reader
// may see the file half written. Built with ThreadSanitizer (the tsan preset), any data
// race fails the test.
#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/paramfile/EllipsoidFile.h>
#include <geoconv/projection/Projection.h>

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using NProjectionParameterFile::CEllipsoidFile;
using NProjectionParameterFile::CEllipsoidItem;

namespace {

constexpr int kConverters = 4;
constexpr int kRounds = 30;
constexpr int kEntriesPerWriter = 12;

// Geodetic degrees (north first) on China-1954 to Gauss-Krueger zone 20 on China-1980:
// both ellipsoids and the datum conversion come from the parameter file.
const char* const kIn = "China-1954 Gauss 6,-1,0,2 2,2 0,0";
const char* const kOut = "China-1980 Gauss 6,20,0,2 1,1 0,0";

struct Results {
    std::vector<double> points;  // x, y, z of each converted point
    std::string file;            // the converted data file
    std::string argvIn, argvOut;
};

std::vector<double> SamplePoints()
{
    std::vector<double> points;
    for (int i = 0; i < 16; ++i) points.insert(points.end(), {28.0 + 0.25 * i, 115.5 + 0.2 * i, 10.0 * i});
    return points;
}

std::string SampleData()
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text +=
            "P" + std::to_string(i) + " " + std::to_string(30 + 0.01 * i) + "," + std::to_string(117 + 0.02 * i) + "\n";
    return text;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One thread's whole use of its own object: set up, points, a data file.
bool Convert(const std::string& iniPath, const std::string& input, const std::string& output, Results& results)
{
    CProjection projection;
    if (projection.SetArgv(kIn, kOut) == 0 || projection.Initial(CString(iniPath)) != 1) return false;
    results.points = SamplePoints();
    for (std::size_t i = 0; i < results.points.size(); i += 3) projection.Exchange(&results.points[i], 3);
    if (projection.Exchange(CString(input), CString(output), "w") != 0) return false;
    results.file = ReadAll(output);
    results.argvIn = projection.GetInArgv().GetString();
    results.argvOut = projection.GetOutArgv().GetString();
    return true;
}

class ConcurrentProjectionsTest : public TempDirTest {};

TEST_F(ConcurrentProjectionsTest, OwnObjectsBesideReadersAndWritersOfTheParameterFile)
{
    const std::string ini = Path("Projection.ini");
    const std::string input = Path("in.dat");
    Put(ini, std::string(NProjectionParameterFile::DefaultParameterFileText()));
    Put(input, SampleData());

    Results expected;
    ASSERT_TRUE(Convert(ini, input, Path("expected.dat"), expected));
    ASSERT_FALSE(expected.file.empty());

    std::atomic<int> convertersLeft{kConverters};
    std::atomic<int> failures{0}, torn{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kConverters; ++t)
        threads.emplace_back([&, t] {
            const std::string output = Path("out" + std::to_string(t) + ".dat");
            for (int round = 0; round < kRounds; ++round) {
                Results results;
                if (!Convert(ini, input, output, results) || results.points != expected.points
                    || results.file != expected.file || results.argvIn != expected.argvIn
                    || results.argvOut != expected.argvOut)
                    ++failures;
            }
            --convertersLeft;
        });
    // Writers: single keys of a section of their own, and whole entries through
    // Read, add, Write; the entries the converters use stay as they are.
    for (int w = 0; w < 2; ++w)
        threads.emplace_back([&, w] {
            const std::string section = "Scratch" + std::to_string(w);
            for (int i = 0; convertersLeft > 0 || i < kEntriesPerWriter; ++i) {
                const std::string value = std::to_string(i);
                if (!WritePrivateProfileStringA(section.c_str(), "n", value.c_str(), ini.c_str())) ++failures;
                if (i >= kEntriesPerWriter) continue;
                CEllipsoidFile file;
                file.Read(ini.c_str());
                CEllipsoidItem item;
                item.m_strName = ("Added-" + std::to_string(w) + "-" + value).c_str();
                item.m_dA = 6378000;
                item.m_dF = 298;
                file.m_listEllipsoid.AddTail(item);
                if (!file.Write(ini.c_str())) ++failures;
            }
        });
    // A reader: the values the converters rely on, whole, at every moment.
    threads.emplace_back([&] {
        while (convertersLeft > 0) {
            char buffer[64];
            GetPrivateProfileStringA("China-1980", "a", "", buffer, sizeof buffer, ini.c_str());
            if (std::string(buffer) != "6378137") ++torn;
            GetPrivateProfileStringA("OldToNew", "1:China-1954->China-1980", "", buffer, sizeof buffer, ini.c_str());
            // as the default file has it, or as CEllipsoidFile::Write writes it
            if (std::string(buffer).rfind("111.00697 ", 0) != 0
                && std::string(buffer).rfind("111.006969999999995 ", 0) != 0)
                ++torn;
            CEllipsoidFile file;
            if (file.Read(ini.c_str()) != 1 || !file.FindEquation("China-1954")) ++torn;
        }
    });
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(failures, 0) << "conversions or writes that failed or differ from a single thread's";
    EXPECT_EQ(torn, 0) << "reads that saw the parameter file incomplete";
    CEllipsoidFile file;
    ASSERT_EQ(file.Read(ini.c_str()), 1);
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < kEntriesPerWriter; ++i) {
            const std::string name = "Added-" + std::to_string(w) + "-" + std::to_string(i);
            EXPECT_NE(file.FindEquation(name.c_str()), nullptr) << name;
        }
}

}  // namespace
