// geoconv convert: a text data file from one side to the other.
#include "Commands.h"

#include "CliText.h"
#include "ParameterFileSource.h"
#include "ProgressProjection.h"
#include "SideSetup.h"
#include "TempFile.h"

#include <geoconv/platform/String.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace geoconv::cli {
namespace {

void CopyFileTo(const std::string& path, std::ostream& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw CliError(kExitDataError, "cannot read the converted temporary file '" + path + "'" + Reason(errno));
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.write(buffer, static_cast<std::streamsize>(n));
    std::fclose(file);
    out.flush();
    if (!out) throw CliError(kExitDataError, WriteErrorMessage(out));
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) return false;
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

// The longest line of a stream, as the library's file conversion reads a FIFO.
constexpr std::size_t kMaxStreamLine = std::size_t{16} << 20;
constexpr const char* kMaxStreamLineText = "16 MiB";

// Standard input into a file of its own, for the file conversion to read; a line longer
// than kMaxStreamLine (/dev/zero as input) is refused, as the conversion of a FIFO does.
void CopyStreamTo(std::istream& in, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file != nullptr;
    int error = ok ? 0 : errno;
    char buffer[1 << 16];
    std::size_t sinceLineEnd = 0;                  // bytes after the last line end
    while (ok && (in.read(buffer, sizeof buffer) || in.gcount() > 0)) {
        const auto n = static_cast<std::size_t>(in.gcount());
        const void* last = memrchr(buffer, '\n', n);
        sinceLineEnd = last ? n - static_cast<std::size_t>(static_cast<const char*>(last) - buffer) - 1
                            : sinceLineEnd + n;
        if (sinceLineEnd > kMaxStreamLine) {
            std::fclose(file);
            throw CliError(kExitDataError, std::string("standard input has a line longer than ") + kMaxStreamLineText
                                               + ": no data file");
        }
        ok = std::fwrite(buffer, 1, n, file) == n;
        if (!ok) error = errno;
    }
    if (file && std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        throw CliError(kExitDataError, "cannot copy standard input to the temporary file '" + path + "'"
                                           + Reason(error));
}

}  // namespace

int RunConvert(const Options& options, CliStreams& s)
{
    const bool fromStandardInput = options.operands[0] == "-";
    const std::string& output = options.operands[1];
    const bool toStandardOutput = output == "-";

    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    ProgressProjection projection(s.err, s.errIsTerminal && !options.quiet);
    SetUpSides(projection, *options.from, *options.to, file, s.err);
    if (options.digits) projection.SetDecimalDigits(*options.digits);

    std::unique_ptr<PendingFile> inputCopy;
    if (fromStandardInput) {
        inputCopy = std::make_unique<PendingFile>("geoconv-input");
        CopyStreamTo(s.in, inputCopy->Path());
    }
    const std::string input = fromStandardInput ? inputCopy->Path() : options.operands[0];
    const std::string inputName = fromStandardInput ? std::string("standard input") : "'" + input + "'";
    if (!fromStandardInput) CheckReadableFile(input, "input file", true);
    if (!toStandardOutput) {
        std::error_code ec;
        if (std::filesystem::is_directory(output, ec))
            throw CliError(kExitDataError, "cannot open output file '" + output + "': it is a directory");
        if (!fromStandardInput && SameFile(input, output))
            throw CliError(kExitUsageError, "refusing to overwrite input file '" + input
                                                + "': INPUT and OUTPUT name the same file");
    }
    // A file output is written by the conversion itself (one temporary file at most,
    // see <geoconv/platform/FileReplacement.h>); standard output gets the output once
    // it is complete, from a private file that the conversion appends to.
    std::unique_ptr<PendingFile> standardOutput;
    if (toStandardOutput) standardOutput = std::make_unique<PendingFile>("geoconv-output");
    const std::string target = toStandardOutput ? standardOutput->Path() : output;

    const auto start = std::chrono::steady_clock::now();
    const int result = projection.Exchange(CString(input), CString(target), toStandardOutput ? "a" : "w");
    const int error = errno;
    projection.Finish();
    if (result == 1 && error == EMSGSIZE)
        throw CliError(kExitDataError, "cannot read input file " + inputName + ": a line longer than "
                                           + kMaxStreamLineText + " (the longest line of a stream)");
    if (result == 1) throw CliError(kExitDataError, "cannot read input file " + inputName + Reason(error));
    if (result != 0)
        throw CliError(kExitDataError, "cannot write output file '" + (toStandardOutput ? std::string("-") : output)
                                           + "'" + Reason(error));
    if (toStandardOutput) CopyFileTo(standardOutput->Path(), s.out);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    // A stream cannot be read a second time for the counts.
    std::error_code ec;
    if (options.verbose && !std::filesystem::is_regular_file(input, ec)) {
        s.err << "geoconv: converted " << inputName << " (a stream) to "
              << (toStandardOutput ? std::string("standard output") : "'" + output + "'") << " in "
              << NumberText(elapsed.count(), 3) << " s\n";
    } else if (options.verbose) {
        DataFileCounts counts;
        CountDataFile(input, counts);
        s.err << "geoconv: converted " << counts.lines << (counts.lines == 1 ? " line" : " lines") << " with "
              << counts.tuples << (counts.tuples == 1 ? " tuple" : " tuples") << " from " << inputName << " to "
              << (toStandardOutput ? std::string("standard output") : "'" + output + "'") << " in "
              << NumberText(elapsed.count(), 3) << " s\n";
    }
    return kExitSuccess;
}

}  // namespace geoconv::cli
