// SPDX-License-Identifier: MIT
// geoconv convert --geojson: a GeoJSON file from one side to the other, streamed
// through the library's CGeoJsonConversion, the output put in place only when complete.
#include "Commands.h"

#include "CliText.h"
#include "DescriptorStreamBuffer.h"
#include "ParameterFileSource.h"
#include "SideSetup.h"
#include "TempFile.h"

#include <geoconv/projection/Projection.h>
#include <geoconv/session/GeoJsonConversion.h>
#include <geoconv/system/FileReplacement.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace geoconv::cli {
namespace {

// The N of a side named "EPSG:N" (any case); 0 for a side named otherwise.
int EpsgCode(const std::string& side)
{
    // At least one digit must follow the five characters of the prefix, and at most nine may, so
    // the largest code, 999999999, still fits an int and the sum below cannot overflow.
    if (side.size() < 6 || side.size() > 14) return 0;
    for (std::size_t i = 0; i < 5; ++i)
        if (static_cast<char>(side[i] | 0x20) != "epsg:"[i] && side[i] != ':') return 0;
    if (side[4] != ':') return 0;
    int code = 0;
    for (std::size_t i = 5; i < side.size(); ++i) {
        if (side[i] < '0' || side[i] > '9') return 0;
        // Builds the number digit by digit: "EPSG:4326" goes through 4, 43 and 432 to 4326.
        // "EPSG:0" yields 0 as well, which callers take as a side without a code.
        code = code * 10 + (side[i] - '0');
    }
    return code;
}

// The name that a "crs" member gives the system of EPSG code: CRS84 for 4326, whose
// GeoJSON positions are longitude first.
std::string CrsName(int code)
{
    // Code 25832, for example, gives "urn:ogc:def:crs:EPSG::25832"; the version field between the
    // last two colons stays empty.
    return code == 4326 ? std::string("urn:ogc:def:crs:OGC:1.3:CRS84")
                        : "urn:ogc:def:crs:EPSG::" + std::to_string(code);
}

// The private file's content onto out.
void CopyDescriptorTo(int fd, std::ostream& out)
{
    // The conversion has just written through this same descriptor, so its offset has to go back
    // to the start; read from where writing stopped, the file would seem to have ended.
    if (::lseek(fd, 0, SEEK_SET) != 0)
        throw CliError(kExitDataError, "cannot read the converted temporary file" + Reason(errno));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read before any byte arrives is no failure, so the same
        // read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw CliError(kExitDataError, "cannot read the converted temporary file" + Reason(errno));
        if (n == 0) break;
        out.write(buffer, n);
    }
    // Writes in the loop go unchecked because a failed stream keeps its state. Flushing before the
    // test makes an error in bytes still buffered show up here too.
    out.flush();
    if (!out) throw CliError(kExitDataError, WriteErrorMessage(out));
}

}  // namespace

// Refuses bad option combinations first, then sets up the sides, opens the input and only then the
// output, so a fault in an earlier step leaves no output begun. Failures leave as exceptions; the
// return value is only success.
int RunGeoJsonConvert(const Options& options, CliStreams& s)
{
    if (!options.geojson) throw CliError(kExitUsageError, "--geojson-crs needs --geojson");
    if (options.fixed) throw CliError(kExitUsageError, "--fixed does not apply to --geojson (JSON numbers)");
    const bool fromStandardInput = options.operands[0] == "-";
    const std::string& input = options.operands[0];
    const std::string& output = options.operands[1];
    const bool toStandardOutput = output == "-";

    CGeoJsonConversion::COptions conversion;
    // A side given in another form leaves 0 here, which is accepted for the input; only the output
    // side must have a code, and only with --geojson-crs.
    conversion.inputCode = EpsgCode(*options.from);
    if (options.geojsonCrs) {
        const int code = EpsgCode(*options.to);
        if (code == 0)
            throw CliError(kExitUsageError,
                           "--geojson-crs needs an output side named by its EPSG code (--to EPSG:N), not "
                               + Quoted(*options.to));
        conversion.crsName = CrsName(code);
    }

    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    CProjection projection;
    // GeoJSON positions are east first: longitude, latitude.
    CSideSetup::CPairOptions pair = PairOptions(options);
    // Set after PairOptions, which fills this from --xy, so the east-first order holds whether or
    // not that option was given.
    pair.eastFirst = true;
    SetUpSides(projection, *options.from, *options.to, file, s.err, options.verbose, pair);
    if (options.digits) projection.SetDecimalDigits(*options.digits);

    const std::string inputName = fromStandardInput ? std::string("standard input") : Quoted(input);
    // Declared outside the branch because the stream reference below may refer to it until the
    // conversion ends.
    std::ifstream inputFile;
    if (!fromStandardInput) {
        CheckReadableFile(input, "input file", true);
        inputFile.open(input, std::ios::binary);
        if (!inputFile) throw CliError(kExitDataError, "cannot open input file " + inputName + Reason(errno));
    }
    std::istream& in = fromStandardInput ? s.in : inputFile;
    if (!toStandardOutput) CheckOutputFile(fromStandardInput ? std::string() : input, output);

    // A file output is written beside it and put in place once complete; standard
    // output gets the output once complete, from a private file without a name.
    std::unique_ptr<PendingFile> standardOutput;
    CFileReplacement replacement;
    int fd = -1;
    if (toStandardOutput) {
        // The pointer lives to the end of the function, which keeps the descriptor open for
        // CopyDescriptorTo after the conversion block.
        standardOutput = std::make_unique<PendingFile>("geoconv-output");
        fd = standardOutput->Descriptor();
    } else {
        if (!replacement.Open(output.c_str()))
            throw CliError(kExitDataError,
                           "cannot open output file " + Quoted(output) + Reason(replacement.GetError()));
        fd = replacement.GetDescriptor();
    }

    CGeoJsonConversion converter(projection, conversion);
    std::string message;
    bool converted = false;
    int writeError = 0;
    {
        // The block ends the life of the stream and its buffer before the descriptor is read back
        // or the replacement committed.
        DescriptorStreamBuffer buffer(fd);
        std::ostream out(&buffer);
        converted = converter.Convert(in, out, message);
        out.flush();
        // Read after the flush, since the last buffered bytes may be the ones that fail.
        writeError = buffer.Error();
    }
    if (!toStandardOutput) CFileReplacement::RemoveLeftovers(output.c_str());
    // Tested before the write error, so the converter's own message is the one shown when both are
    // set. Either throw comes before Commit and CopyDescriptorTo, so neither a file nor standard
    // output receives partial content.
    if (!converted)
        throw CliError(kExitDataError, "cannot convert " + inputName + ": " + message + " (nothing written)");
    if (writeError != 0)
        throw CliError(kExitDataError, "cannot write output file "
                                           + (toStandardOutput ? std::string("'-'") : Quoted(output))
                                           + Reason(writeError));
    if (toStandardOutput) {
        CopyDescriptorTo(fd, s.out);
    } else if (!replacement.Commit()) {
        throw CliError(kExitDataError, "cannot write output file " + Quoted(output) + Reason(replacement.GetError()));
    }
    if (options.verbose)
        s.err << "geoconv: converted " << Counted(converter.GetPositions(), "position") << " in "
              << Counted(converter.GetFeatures(), "feature") << " from " << inputName << " to "
              << (toStandardOutput ? std::string("standard output") : Quoted(output)) << "\n";
    return kExitSuccess;
}

}  // namespace geoconv::cli
