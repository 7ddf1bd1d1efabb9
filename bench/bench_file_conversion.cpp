// SPDX-License-Identifier: MIT
// Converts one text data file of "latitude,longitude" tuples in degrees on China-1954
// to Gauss-Krueger zone 20 with prefix, and prints "seconds bytes_in bytes_out".
//   bench_file_conversion <input> <output> [decimals [jobs [chunk_bytes]]]
// Without jobs the serial conversion (Exchange(CString, CString, const char*)) runs;
// with it the parallel one (ExchangeParallel, 0: one thread per core; chunk_bytes 0 or
// absent: its default).
// Peak memory is measured by the caller (bench/compare runs this under a timer).
#include <geoconv/projection/Projection.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_file_conversion <input> <output> [decimals [jobs [chunk_bytes]]]\n");
        return 2;
    }
    CProjection projection;
    projection.SetArgv("China-1954 Gauss 6,20,0,2 2,2 0,0", "China-1954 Gauss 6,20,0,2 2,1 0,0");
    projection.Initial(6378245.0, 1 / 298.3);
    if (argc > 3) projection.SetDecimalDigits(std::atoi(argv[3]));

    const auto start = std::chrono::steady_clock::now();
    const int result = argc > 4 ? projection.ExchangeParallel(CString(argv[1]), CString(argv[2]), "w",
                                                              static_cast<unsigned>(std::atoi(argv[4])),
                                                              argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 0)
                                : projection.Exchange(CString(argv[1]), CString(argv[2]), "w");
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (result != 0) {
        std::fprintf(stderr, "bench_file_conversion: conversion failed with %d\n", result);
        return 1;
    }
    std::printf("%.6f %llu %llu\n", elapsed.count(),
                static_cast<unsigned long long>(std::filesystem::file_size(argv[1])),
                static_cast<unsigned long long>(std::filesystem::file_size(argv[2])));
    return 0;
}
