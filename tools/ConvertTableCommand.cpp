// SPDX-License-Identifier: MIT
// geoconv convert --csv: a table of points from one side to the other.
#include "Commands.h"

#include "CliText.h"
#include "ParameterFileSource.h"
#include "ProgressProjection.h"
#include "SideSetup.h"
#include "TempFile.h"

#include <geoconv/projection/TableConversion.h>
#include <geoconv/system/FileReplacement.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace geoconv::cli {

// Converts a delimited table of points: sets up the two sides, hands an input path and a target
// path to CTableConversion, and turns its result code into messages. Standard input and standard
// output are bridged by temporary files, so the conversion works on paths in each case. The
// operands are checked before it runs, record faults are printed before the result is judged, and
// standard output is filled only after success. Failures leave as a CliError, so a normal return
// means kExitSuccess, even when bad records were passed through under options.skipBad.
int RunConvertTable(const Options& options, CliStreams& s)
{
    const bool fromStandardInput = options.operands[0] == "-";
    const std::string& output = options.operands[1];
    const bool toStandardOutput = output == "-";

    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    ProgressProjection projection(s.err, s.errIsTerminal && !options.quiet);
    SetUpSides(projection, *options.from, *options.to, file, s.err, options.verbose, PairOptions(options));
    if (options.digits) projection.SetDecimalDigits(*options.digits);

    // Held at function scope because input is only a path to this copy, and the conversion further
    // down still has to open it.
    std::unique_ptr<PendingFile> inputCopy;
    if (fromStandardInput) {
        inputCopy = std::make_unique<PendingFile>("geoconv-input");
        CopyStreamTo(s.in, *inputCopy);
    }
    const std::string input = fromStandardInput ? inputCopy->Path() : options.operands[0];
    const std::string inputName = fromStandardInput ? std::string("standard input") : Quoted(input);
    if (!fromStandardInput) CheckReadableFile(input, "input file", true);
    // An empty input name stands for standard input, so the check is not handed the path of the
    // temporary copy.
    if (!toStandardOutput) CheckOutputFile(fromStandardInput ? std::string() : input, output);
    std::unique_ptr<PendingFile> standardOutput;
    if (toStandardOutput) standardOutput = std::make_unique<PendingFile>("geoconv-output");
    const std::string target = toStandardOutput ? standardOutput->Path() : output;

    CTableConversion table;
    table.m_Format.m_cDelimiter = options.delimiter;
    if (options.noHeader) table.m_Format.m_nHeader = CTableFormat::headerAbsent;
    table.m_Format.m_Columns = options.columns;
    table.m_Format.m_Append = options.append;
    table.m_bSkipBad = options.skipBad;
    table.m_bFixedDecimals = options.fixed;
    table.m_nJobs = options.jobs;

    const auto start = std::chrono::steady_clock::now();
    int result = 0;
    try {
        result = table.Run(projection, input, target, toStandardOutput ? "a" : "w");
    } catch (const std::bad_alloc&) {
        // The progress display is ended before the throw, so that the error message does not run
        // into it.
        projection.Finish();
        throw CliError(kExitDataError, "cannot convert input file " + inputName + ": out of memory");
    }
    // Saved at once, since the calls that follow may change errno before the switch below reads
    // it.
    const int error = errno;
    projection.Finish();
    if (!toStandardOutput) CFileReplacement::RemoveLeftovers(output.c_str());

    // Listed before the switch, so the user sees the faulty lines even when the run is then
    // refused.
    for (const CTableConversion::CFault& fault : table.m_Faults)
        s.err << "geoconv: " << (options.skipBad ? "warning: " : "") << inputName << ", line " << fault.line << ": "
              << fault.reason << '\n';
    // m_Faults may hold fewer entries than were counted: with m_nFaults at 25 and 20 entries
    // listed, this line reports the other 5.
    if (table.m_nFaults > static_cast<long long>(table.m_Faults.size()))
        s.err << "geoconv: " << inputName << ": "
              << Counted(table.m_nFaults - static_cast<long long>(table.m_Faults.size()), "more record")
              << " that did not convert\n";
    switch (result) {
    case CTableConversion::resultDone: break;
    case CTableConversion::resultBadLayout:
        throw CliError(kExitDataError, "cannot convert input file " + inputName + ": " + table.m_strLayoutError);
    case CTableConversion::resultBadRecords:
        throw CliError(kExitDataError,
                       "cannot convert input file " + inputName + ": " + Counted(table.m_nFaults, "record")
                           + " that did not convert (--skip-bad writes them unchanged); "
                           + (toStandardOutput ? std::string("nothing written") : Quoted(output) + " left as it was"));
    case CTableConversion::resultInputFailed:
        // EMSGSIZE marks a record over the length limit, which gets its own message because the
        // system's text for that errno would mislead.
        if (error == EMSGSIZE)
            throw CliError(kExitDataError, "cannot read input file " + inputName
                                               + ": a record longer than 16 MiB (a quote left open?)");
        throw CliError(kExitDataError, "cannot read input file " + inputName + Reason(error));
    // Each result without a case above is reported as a failed write, so a new result code needs
    // its own case.
    default:
        throw CliError(kExitDataError, "cannot write output file "
                                           + (toStandardOutput ? std::string("'-'") : Quoted(output))
                                           + OutputReason(target, error));
    }
    // Reached only after resultDone, so a failed conversion sends nothing to standard output. The
    // clock is read afterwards and the copy counts towards the elapsed time.
    if (toStandardOutput) CopyFileTo(standardOutput->Path(), s.out);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (table.m_nFaults > 0)
        s.err << "geoconv: warning: " << inputName << ": " << Counted(table.m_nFaults, "record")
              << " that did not convert, written unchanged (--skip-bad)\n";
    if (options.verbose)
        s.err << "geoconv: converted " << Counted(table.m_nRecords, "record") << " of "
              << Counted(table.m_nLines, "line") << " from " << inputName << " to "
              << (toStandardOutput ? std::string("standard output") : Quoted(output)) << " in "
              << NumberText(elapsed.count(), 3) << " s\n";
    return kExitSuccess;
}

}  // namespace geoconv::cli
