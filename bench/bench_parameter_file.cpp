// SPDX-License-Identifier: MIT
// CEllipsoidFile::Read and Write of generated parameter files with 100, 1,000 and
// 10,000 ellipsoid entries and as many conversion entries; the cost should grow
// linearly with the count of entries.
#include <geoconv/paramfile/EllipsoidFile.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A parameter file of count ellipsoids E00000.. and count conversions between neighbours.
std::string GeneratedFile(int count)
{
    const fs::path path = fs::temp_directory_path() / ("geoconv_bench_entries_" + std::to_string(count) + ".ini");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto name = [](int i) {
        std::string digits = std::to_string(i);
        return "E" + std::string(5 - std::min<std::size_t>(5, digits.size()), '0') + digits;
    };
    out << "[ellipsoid]\n";
    for (int i = 0; i < count; ++i) out << name(i) << "\n";
    out << "\n";
    for (int i = 0; i < count; ++i)
        out << "[" << name(i) << "]\na=" << 6378000 + i << "\n1/f=298." << i % 1000 << "\ndate=" << 1900 + i % 100
            << "\nappend=\n\n";
    out << "[OldToNew]\n";
    for (int i = 0; i < count; ++i)
        out << "1:" << name(i) << "->" << name((i + 1) % count) << "=" << i % 97 << " -" << i % 89 << " " << i % 83
            << "\n";
    return path.string();
}

void BM_EllipsoidFile_Read(benchmark::State& state)
{
    const std::string path = GeneratedFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        NProjectionParameterFile::CEllipsoidFile file;
        benchmark::DoNotOptimize(file.Read(path.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EllipsoidFile_Write(benchmark::State& state)
{
    const std::string path = GeneratedFile(static_cast<int>(state.range(0)));
    const std::string target = path + ".out";
    NProjectionParameterFile::CEllipsoidFile file;
    file.Read(path.c_str());
    for (auto _ : state) file.Write(target.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_EllipsoidFile_Read)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EllipsoidFile_Write)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
