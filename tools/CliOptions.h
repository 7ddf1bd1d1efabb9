// SPDX-License-Identifier: MIT
// Command line of the geoconv tool: the subcommand, its options and its operands.
// ParseCommandLine checks everything that can be checked without a file (option
// names, values, operand counts) and throws CliError with exit code 2 for a usage
// error, naming the option or operand and what was wrong with it.
#pragma once

#include <geoconv/session/SessionText.h>
#include <geoconv/textutil/DmsText.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace geoconv::cli {

// Exit codes of the tool.
constexpr int kExitSuccess = 0;
constexpr int kExitDataError = 1;   // a file or a value that cannot be converted
constexpr int kExitUsageError = 2;  // a command line that cannot be carried out

// A failure that ends the run: its message (without the "geoconv: " prefix) goes to
// standard error and its code becomes the exit code.
class CliError : public std::runtime_error {
public:
    CliError(int exitCode, const std::string& message) : std::runtime_error(message), m_nExitCode(exitCode) {}
    int ExitCode() const { return m_nExitCode; }

private:
    int m_nExitCode;
};

// Ini stands for "ini" without a subcommand: only its help ("geoconv ini --help",
// "geoconv help ini") is a command line; Crs likewise for "crs".
enum class Command {
    Usage,
    Version,
    Convert,
    Point,
    Ini,
    IniCreate,
    IniList,
    IniFind,
    IniShow,
    Argv,
    Crs,
    CrsShow,
    CrsSearch,
    CrsAt
};

// The most systems that crs search and crs at list (--limit).
constexpr int kMaxCrsLimit = 100000;
// What crs search and crs at list without --limit.
constexpr int kDefaultCrsLimit = 20;

// The largest count of decimals that --digits accepts.
constexpr int kMaxDigits = session::kMaxDigits;
// The largest count of threads that --jobs accepts.
constexpr int kMaxJobs = session::kMaxJobs;

struct Options {
    Command command = Command::Usage;
    bool help = false;  // --help: show the command's help and stop
    bool verbose = false;
    bool quiet = false;
    bool force = false;                  // ini create: replace an existing file
    bool strict = false;                 // convert: lines of numbers copied unchanged are errors;
                                         // convert, point: no datum shift or a fallback between EPSG codes is an error
    bool xy = false;                     // east / longitude first on the sides named by EPSG codes
    std::optional<std::string> via;      // the datum transformation between two EPSG codes ("EPSG:1314")
    bool fixed = false;                  // print exactly --digits decimals, trailing zeros kept
    std::optional<std::string> from;     // the input side's argument string
    std::optional<std::string> to;       // the output side's argument string
    std::optional<std::string> ini;      // the parameter file
    std::optional<int> digits;           // decimals of printed coordinates
    std::optional<CDmsText::Style> dms;  // point: geographic results as angle texts of this style
    unsigned jobs = 0;                   // convert: threads, 0 one per core
    std::optional<double> a;             // ini find: semi-major axis, metres
    std::optional<double> b;             // ini find: semi-minor axis, metres
    std::optional<double> rf;            // ini find: inverse flattening 1/f
    std::optional<std::string> filter;   // ini find: part of the name
    int limit = kDefaultCrsLimit;        // crs search, crs at: the most systems listed
    bool json = false;                   // crs show, search, at: JSON on standard output
    bool geojson = false;                // convert: INPUT and OUTPUT are GeoJSON
    bool geojsonCrs = false;             // convert --geojson: write a "crs" member naming --to
    std::vector<std::string> operands;   // what is left after the options
    // convert --csv: the input is a table of points (projection/TableFormat.h).
    bool csv = false;
    char delimiter = 0;                // --delimiter; 0: detected
    bool noHeader = false;             // --no-header
    std::vector<std::string> columns;  // --columns EAST,NORTH[,H]: names or numbers
    std::vector<std::string> append;   // --append X,Y[,H]: new columns; empty: in place
    bool skipBad = false;              // --skip-bad: records that do not convert written unchanged
};

// args excludes the program name. An empty args gives Command::Usage.
Options ParseCommandLine(const std::vector<std::string>& args);

// The name of the command as typed ("convert", "ini list", ...).
std::string CommandName(Command command);

// The help text of a command (Command::Usage: the overview of all commands).
std::string HelpText(Command command);

}  // namespace geoconv::cli
