// SPDX-License-Identifier: MIT
// The commands of the geoconv tool, one source file each (ConvertCommand.cpp,
// PointCommand.cpp, IniCommand.cpp, ArgvCommand.cpp, CrsCommand.cpp); CliRunner dispatches
// to them.
// Each returns the exit code or throws CliError.
#pragma once

#include "CliOptions.h"
#include "CliRunner.h"

namespace geoconv::cli {

int RunConvert(const Options& options, CliStreams& s);
// convert --geojson (GeoJsonConvert.cpp).
int RunGeoJsonConvert(const Options& options, CliStreams& s);
int RunConvertTable(const Options& options, CliStreams& s);  // convert --csv
int RunPoint(const Options& options, CliStreams& s);
int RunIniCreate(const Options& options, CliStreams& s);
int RunIniList(const Options& options, CliStreams& s);
int RunIniFind(const Options& options, CliStreams& s);
int RunIniShow(const Options& options, CliStreams& s);
int RunArgv(const Options& options, CliStreams& s);
int RunCrsShow(const Options& options, CliStreams& s);
int RunCrsSearch(const Options& options, CliStreams& s);
int RunCrsAt(const Options& options, CliStreams& s);

}  // namespace geoconv::cli
