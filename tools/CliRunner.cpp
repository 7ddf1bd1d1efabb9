// SPDX-License-Identifier: MIT
// The geoconv tool's entry without its process: the command line parsed, the command
// run, its failure turned into a message and an exit code.
#include "CliRunner.h"

#include "CliOptions.h"
#include "CliText.h"
#include "Commands.h"
#include "SideSetup.h"

#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/textutil/NumberScan.h>

#include <cerrno>
#include <fstream>
#include <string>

#ifndef GEOCONV_VERSION
#define GEOCONV_VERSION "unknown"
#endif

namespace geoconv::cli {
namespace {

int Dispatch(const Options& options, CliStreams& s)
{
    switch (options.command) {
    case Command::Usage:
        if (options.help) {
            s.out << HelpText(Command::Usage);
            return kExitSuccess;
        }
        s.err << HelpText(Command::Usage);
        return kExitUsageError;
    case Command::Version:
        s.out << "geoconv " << GEOCONV_VERSION << '\n'
              << "EPSG Geodetic Parameter Dataset " << CEpsgRegistry::DatasetVersion() << ", https://epsg.org\n";
        return kExitSuccess;
    case Command::Convert: return RunConvert(options, s);
    case Command::Point: return RunPoint(options, s);
    case Command::Ini: return kExitUsageError;  // refused by the parser
    case Command::IniCreate: return RunIniCreate(options, s);
    case Command::IniList: return RunIniList(options, s);
    case Command::IniFind: return RunIniFind(options, s);
    case Command::IniShow: return RunIniShow(options, s);
    case Command::Argv: return RunArgv(options, s);
    case Command::Crs: return kExitUsageError;  // refused by the parser
    case Command::CrsShow: return RunCrsShow(options, s);
    case Command::CrsSearch: return RunCrsSearch(options, s);
    case Command::CrsAt: return RunCrsAt(options, s);
    }
    return kExitUsageError;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, CliStreams& streams)
{
    int code = kExitSuccess;
    std::string shown;  // the message of a failure
    try {
        const Options options = ParseCommandLine(args);
        if (options.help && options.command != Command::Usage)
            streams.out << HelpText(options.command);
        else
            code = Dispatch(options, streams);
    } catch (const CliError& error) {
        shown = error.what();
        code = error.ExitCode();
    } catch (const CSessionError& error) {
        shown = ToolText(error.Diagnostic());
        code = ExitCode(error);
    } catch (const std::exception& error) {
        shown = error.what();
        code = kExitDataError;
    }
    if (!shown.empty()) streams.err << "geoconv: " << shown << '\n';
    // What standard output did not take (a full device, a pipe whose reader went
    // while SIGPIPE is ignored) fails the run, whatever the command.
    errno = 0;
    streams.out.flush();
    if (!streams.out) {
        const std::string message = WriteErrorMessage(streams.out);
        if (message != shown) streams.err << "geoconv: " << message << '\n';
        if (code == kExitSuccess) code = kExitDataError;
    }
    return code;
}

}  // namespace geoconv::cli
