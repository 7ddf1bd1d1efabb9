// SPDX-License-Identifier: MIT
// geoconv convert: a text data file from one side to the other.
#include "Commands.h"

#include "CliText.h"
#include "ParameterFileSource.h"
#include "ProgressProjection.h"
#include "SideSetup.h"
#include "TempFile.h"

#include <geoconv/platform/String.h>
#include <geoconv/projection/FileConversionReport.h>
#include <geoconv/projection/TableFormat.h>
#include <geoconv/session/CheckedFileReport.h>
#include <geoconv/system/FileReplacement.h>

#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <utility>

namespace geoconv::cli {
namespace {

// The file conversion's result when the report stopped it at a statement.
constexpr int kStoppedAtStatement = 3;

// Standard input for the file conversion: the descriptor itself, by its name
// "/proc/self/fd/N", where it is a pipe (read as a stream, as a FIFO is) or a regular
// file read from its start that is not OUTPUT (read as that file); else (a terminal, a
// socket, a FIFO of a name, a file read from the middle, the output file itself, or
// no descriptor) a copy in a temporary file without a name.
std::string StandardInput(const CliStreams& s, const std::string& output, std::unique_ptr<PendingFile>& copy)
{
#ifdef __linux__
    struct stat st {};
    const int fd = s.inDescriptor;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    struct stat named {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && ::stat(path.c_str(), &named) == 0 && named.st_ino == st.st_ino
        && named.st_dev == st.st_dev) {
        struct statfs fs {};
        const bool pipe = S_ISFIFO(st.st_mode) && ::fstatfs(fd, &fs) == 0 && fs.f_type == PIPEFS_MAGIC;
        struct stat out {};
        const bool isOutput = ::stat(output.c_str(), &out) == 0 && out.st_dev == st.st_dev && out.st_ino == st.st_ino;
        const bool wholeFile = S_ISREG(st.st_mode) && ::lseek(fd, 0, SEEK_CUR) == 0 && !isOutput
                               && ::access(path.c_str(), R_OK) == 0;
        if (pipe || wholeFile) return path;
    }
#endif
    copy = std::make_unique<PendingFile>("geoconv-input");
    CopyStreamTo(s.in, *copy);
    return copy->Path();
}

// What the tool makes of a file conversion: the session layer's checked report
// (<geoconv/session/CheckedFileReport.h>: each PROJECTION statement held to the rules
// of --from, each converted tuple checked, the lines of numbers that were not wholly
// converted collected), its diagnostics printed with the progress bar cleared first,
// and the tool's own notes of a statement that changes the input side.
// The sink, a base made before the report that reports to it.
struct ConvertReportSink {
    PrintingSink m_printer;
};

class ConvertReport : private ConvertReportSink, public CCheckedFileReport {
public:
    ConvertReport(ProgressProjection& projection, const Options& options, const ParameterFileSource& file,
                  std::string inputName, std::ostream& err)
        : ConvertReportSink{PrintingSink(err, [&projection] { projection.Finish(); })},
          CCheckedFileReport(file, std::move(inputName), options.strict, m_printer, options.verbose),
          m_progress(projection), m_options(options), m_err(err), m_from(projection.GetInArgv().str())
    {}

    bool OnStatement(CProjection& projection, long long line, const CString& argument) override
    {
        m_progress.Finish();
        if (!CCheckedFileReport::OnStatement(projection, line, argument)) return false;
        const std::string where = InputName() + ", line " + std::to_string(line);
        const std::string side = projection.GetInArgv().str();
        if (m_nStatements == 1 && side != m_from)
            m_err << "geoconv: note: " << where << ": the file's PROJECTION statement replaces --from: its side "
                  << Quoted(side) << " is the input side from here on (--from was " << Quoted(m_from) << ")\n";
        else if (m_options.verbose)
            m_err << "geoconv: " << where << ": the input side is now " << Quoted(side) << "\n";
        return true;
    }

    // Reports what was collected; true when it makes the run fail.
    bool Finish()
    {
        bool failed = false;
        const long long bad = BadTuples();
        if (bad > kShownBadTuples)
            m_err << "geoconv: " << InputName() << ": " << (bad - kShownBadTuples) << " more "
                  << (bad - kShownBadTuples == 1 ? "tuple" : "tuples") << " that are no coordinate\n";
        if (bad > 0) {
            m_err << "geoconv: " << InputName() << ": " << Counted(bad, "tuple")
                  << " converted to values that are no coordinate (written all the same)\n";
            failed = true;
        }
        const std::string unconverted = UnconvertedSummary();
        if (!unconverted.empty()) m_err << "geoconv: warning: " << unconverted << " (--strict makes this an error)\n";
        return failed;
    }

private:
    ProgressProjection& m_progress;
    const Options& m_options;
    std::ostream& m_err;
    std::string m_from;  // --from as the library reads it
};


// A data file whose first line is a table's header (id,lat,lon,h) would be copied
// unchanged: said so, and refused under --strict. Only the first line of a regular
// file is read: a stream (a FIFO) is not read twice.
void CheckNotATable(const std::string& input, const std::string& inputName, const Options& options, std::ostream& err)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(input, ec)) return;
    std::ifstream in(input, std::ios::binary);
    std::string line;
    char c = 0;
    while (line.size() < 4096 && in.get(c) && c != '\n') line += c;
    if (!CTableFormat::LooksLikeHeader(line)) return;
    const std::string message = inputName + ": its first line looks like a CSV table's header ("
                                + Quoted(line.substr(0, 60)) + "): use --csv to convert its columns";
    if (options.strict) throw CliError(kExitDataError, message + " (--strict refuses to copy it unchanged)");
    err << "geoconv: warning: " << message << " (read as a data file, its lines would be copied unchanged)\n";
}

}  // namespace

int RunConvert(const Options& options, CliStreams& s)
{
    if (options.geojson || options.geojsonCrs) return RunGeoJsonConvert(options, s);
    if (options.csv) return RunConvertTable(options, s);
    const bool fromStandardInput = options.operands[0] == "-";
    const std::string& output = options.operands[1];
    const bool toStandardOutput = output == "-";

    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    ProgressProjection projection(s.err, s.errIsTerminal && !options.quiet);
    SetUpSides(projection, *options.from, *options.to, file, s.err, options.verbose, PairOptions(options));
    if (options.digits) projection.SetDecimalDigits(*options.digits);

    std::unique_ptr<PendingFile> inputCopy;
    const std::string input = fromStandardInput ? StandardInput(s, output, inputCopy) : options.operands[0];
    const std::string inputName = fromStandardInput ? std::string("standard input") : Quoted(input);
    if (!fromStandardInput) CheckReadableFile(input, "input file", true);
    if (!fromStandardInput) CheckNotATable(input, inputName, options, s.err);
    if (!toStandardOutput) CheckOutputFile(fromStandardInput ? std::string() : input, output);
    // A file output is written by the conversion itself (one temporary file at most,
    // see <geoconv/system/FileReplacement.h>); standard output gets the output once
    // it is complete, from a private file without a name that the conversion appends to.
    std::unique_ptr<PendingFile> standardOutput;
    if (toStandardOutput) standardOutput = std::make_unique<PendingFile>("geoconv-output");
    const std::string target = toStandardOutput ? standardOutput->Path() : output;

    const auto start = std::chrono::steady_clock::now();
    ConvertReport report(projection, options, file, inputName, s.err);
    report.m_bFixedDecimals = options.fixed;
    int result = 0;
    try {
        result = projection.ExchangeParallel(CString(input), CString(target), toStandardOutput ? "a" : "w", report,
                                             options.jobs);
    } catch (const std::bad_alloc&) {
        projection.Finish();
        throw CliError(kExitDataError, "cannot convert input file " + inputName
                                           + ": out of memory (a line is held in memory whole, with its output, "
                                             "while it is converted)");
    }
    const int error = errno;
    projection.Finish();
    // What runs killed before this one left beside the output (those whose writers are
    // provably gone: system/TemporaryFileOwner.h).
    if (!toStandardOutput) CFileReplacement::RemoveLeftovers(output.c_str());
    if (result == kStoppedAtStatement)
        throw CliError(kExitDataError,
                       ToolText(report.StopDiagnostic())
                           + WrittenBeforeStop(report.m_nLinesWritten, report.m_nBytesWritten, toStandardOutput));
    if (result == 1 && error == EMSGSIZE) throw LineTooLong(inputName);
    if (result == 1) throw CliError(kExitDataError, "cannot read input file " + inputName + Reason(error));
    if (result != 0)
        throw CliError(kExitDataError, "cannot write output file "
                                           + (toStandardOutput ? std::string("'-'") : Quoted(output))
                                           + OutputReason(target, error, report.m_nOutputBytesOverwritten));
    if (toStandardOutput) CopyFileTo(standardOutput->Path(), s.out);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    const bool failed = report.Finish();
    if (options.verbose)
        s.err << "geoconv: converted " << Counted(report.m_nLines, "line") << " with "
              << Counted(report.m_nTuples, "tuple") << " from " << inputName << " to "
              << (toStandardOutput ? std::string("standard output") : Quoted(output)) << " in "
              << NumberText(elapsed.count(), 3) << " s\n";
    return failed ? kExitDataError : kExitSuccess;
}

}  // namespace geoconv::cli
