// SPDX-License-Identifier: MIT
// Text data file conversion and coordinate tuple texts of CProjection.
//
// Both file conversions are drivers over the same parts (projection/detail/): the
// input read in chunks of whole lines (ChunkReader), cut into lines by one rule
// (LineSplitter.h), each line written by the line grammar (CFileLines) and what the
// lines met told to the report in one place (ReportReplay). The serial conversion runs
// the grammar on every line in the order of the file on the calling thread, telling
// the report and the progress as it goes. The parallel one converts the chunks side by
// side (ChunkPipeline), each from the state at its first line (ChunkSource), writes
// them in order and replays their events to the report in the order of the file.
// Memory is bounded by the chunks and the longest line, whatever the file's size, and
// nothing is allocated per tuple once the line and output areas have grown to their
// size. A device (/dev/zero, /dev/urandom, a terminal) is no data file and is not read.
#include <geoconv/projection/Projection.h>

#include <geoconv/projection/DatumShiftChoice.h>
#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/projection/ProjStringReader.h>

#include <geoconv/projection/FileConversionReport.h>

#include "projection/detail/ChunkPipeline.h"
#include "projection/detail/ChunkReader.h"
#include "projection/detail/ChunkSource.h"
#include "projection/detail/FileEnds.h"
#include "projection/detail/FileLines.h"
#include "projection/detail/LineSplitter.h"
#include "projection/detail/OutputBuffer.h"
#include "projection/detail/ProgressFractions.h"
#include "projection/detail/ReportReplay.h"
#include "projection/detail/TupleText.h"
#include <geoconv/textutil/CoordinateText.h>
#include <geoconv/textutil/NumberScan.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

using namespace geoconv::file;

namespace {

// Bytes of lines per chunk that the serial conversion reads at a time.
constexpr std::size_t kReadBlock = std::size_t{1} << 16;

// Whether a side of a defined kind is written with a shift to WGS 84 (its towgs84 key).
bool CarriesShiftToWgs84(const CProjectionParameter& side)
{
    if (!CProjectionParameter::IsDefinedType(side.m_nProjectionType)) return false;
    const std::string_view token = side.m_strDefinition.str();
    return token.rfind("towgs84=", 0) == 0 || token.find(",towgs84=") != std::string_view::npos;
}

}  // namespace

void CProjection::TakeStatementArgument(CString argument)
{
    // The new input side takes effect whole: its ellipsoid, cone and datum parameters
    // are loaded again from the parameter file of the last Initial.
    // A PROJ string stands for the argument string of its defined kind; one that is not
    // served leaves the side as it was (the statement checks of a host say why).
    // An EPSG code stands for its argument string on the parameter file of the last
    // Initial; a code not held leaves the side as it was too. Beside an output side
    // written with its shift to WGS 84 the code's side takes its own transformation to
    // WGS 84 (CDatumShiftChoice::ChooseToWgs84, for the centre of its area of use), as a
    // front end gives it to a code beside such a side.
    if (CProjStringReader::IsProjString(argument.str())) {
        std::string expanded, why;
        if (!CProjStringReader::ToArgumentString(argument.str(), expanded, why)) return;
        argument = CString(expanded);
    } else {
        long code = 0;
        std::string why;
        const int read = CEpsgRegistry::ReadCode(std::string(argument.str()), code, why);
        if (read != 0) {
            CEpsgRegistry::CSideForm form;
            form.parameterFile = std::string(m_strParameterFile.str());
            std::string expanded;
            if (read < 0) return;
            CDatumShiftChoice::COptions options;
            options.parameterFile = form.parameterFile;
            CDatumShiftChoice::CChoice choice;
            if (CarriesShiftToWgs84(m_ParameterOut) && CDatumShiftChoice::ChooseToWgs84(code, options, choice, why)
                && choice.route != CDatumShiftChoice::routeNone)
                expanded = choice.source;
            else if (!CEpsgRegistry::SideArgv(code, form, expanded, why))
                return;
            argument = CString(expanded);
        }
    }
    if (m_ParameterIn.SetArgv(argument) != 0 && !m_strParameterFile.IsEmpty()) Initial(m_strParameterFile);
}

int CProjection::Exchange(CString input, CString output, const char* mode)
{
    return ExchangeFile(input, output, mode, nullptr);
}

int CProjection::Exchange(CString input, CString output, const char* mode, CFileConversionReport& report)
{
    return ExchangeFile(input, output, mode, &report);
}

int CProjection::ExchangeFile(CString input, CString output, const char* mode, CFileConversionReport* report,
                              bool tellEnd)
{
    FileEnds ends;
    const int opened = ends.Open(input, output, mode);
    if (opened != kDone) return opened;

    ChunkReader reader(fileno(ends.in.get()), ends.MaxLine());
    // An output that keeps what was written gets nothing of a line that a hook may
    // still stop the conversion in.
    OutputBuffer out(ends.out, report != nullptr && ends.out.KeepsWrites());
    std::optional<ReportReplay> replay;
    if (report != nullptr) replay.emplace(*report);
    CFileLines lines(*this, out, replay ? &*replay : nullptr, report != nullptr && report->m_bFixedDecimals);
    ProgressFractions fractions(ends.size);
    const auto stop = [&]() {
        out.WriteMarked();
        return replay->Stop(lines.LineNumber(), lines.LinesBeforeMark(), ends.out);
    };
    InputBytes block;
    std::size_t size = 0;
    while (reader.Next(block, size, kReadBlock)) {
        const unsigned long long start = reader.Consumed() - size;
        const bool go = ForEachLine(std::string_view(block.data(), size),
                                    [&](std::string_view line, bool hasEnd, std::size_t next) {
                                        // An argument line is read with its statement.
                                        if (!lines.ArgumentPending()) fractions.Tell(*this, start + next);
                                        return lines.Line(line, hasEnd);
                                    });
        if (!go) return stop();
    }
    if (!lines.Finish()) return stop();
    if (report != nullptr) report->m_nLines = lines.LineNumber();
    out.Put("\n\n");
    const bool written = out.Finish();
    if (tellEnd && written && !reader.Failed()) fractions.End(*this);
    return ends.Close(written, !reader.Failed(), reader.Error(), report);
}

int CProjection::ExchangeParallel(CString input, CString output, const char* mode, unsigned jobs,
                                  std::size_t chunkBytes)
{
    return ExchangeFileParallel(input, output, mode, nullptr, jobs, chunkBytes);
}

int CProjection::ExchangeParallel(CString input, CString output, const char* mode, CFileConversionReport& report,
                                  unsigned jobs, std::size_t chunkBytes)
{
    return ExchangeFileParallel(input, output, mode, &report, jobs, chunkBytes);
}

int CProjection::ExchangeFileParallel(CString input, CString output, const char* mode, CFileConversionReport* report,
                                      unsigned jobs, std::size_t chunkBytes)
{
    if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
    if (jobs > kMaxJobs) jobs = kMaxJobs;
    if (jobs == 1) return ExchangeFile(input, output, mode, report, true);
    if (chunkBytes == 0) chunkBytes = kChunkBytes;
    if (chunkBytes > kMaxChunkBytes) chunkBytes = kMaxChunkBytes;

    FileEnds ends;
    const int opened = ends.Open(input, output, mode);
    if (opened != kDone) return opened;
    const bool regularOutput = ends.out.IsRegularFile();
    if (regularOutput) ends.out.StartBackgroundFlush();

    // The chunks are converted by copies of the object as the serial conversion has it
    // at each chunk's first line, written in order, and their events replayed to the
    // report before, on this thread, with the object as the serial conversion had it at
    // each line. The state as the lines read so far left it is kept on a copy of this
    // object, which this object takes at the end, so that the hooks never see it change.
    const bool fixedDecimals = report != nullptr && report->m_bFixedDecimals;
    std::optional<ReportReplay> replay;
    if (report != nullptr) replay.emplace(*report);
    ProgressFractions fractions(ends.size);
    ChunkPipeline::Steps steps;
    steps.progress = [this, &fractions](unsigned long long consumed) { fractions.Tell(*this, consumed); };
    if (replay) steps.tell = [&replay](const Chunk& chunk) { return replay->Replay(chunk); };
    // A report's tuple filter runs on the workers: the tuples it does not pick are
    // only counted.
    if (report != nullptr) steps.filter = [report]() { return report->NewTupleFilter(); };
    CProjection reading(*this);
    ChunkSource source(reading, fileno(ends.in.get()), ends.MaxLine(), chunkBytes);
    bool completed = false;  // not stopped by the report
    bool writeFailed = false;
    {
        ChunkPipeline pipeline(kChunksPerThread * jobs, jobs, fixedDecimals, ends.out, regularOutput, std::move(steps));
        // With a report the hooks take this thread's time: the input is read on a
        // thread of its own then.
        completed = pipeline.Run([&source](Chunk& chunk) { return source.Fill(chunk); }, report != nullptr);
        if (!completed) {
            // An output that keeps what was written ends where the serial conversion
            // ends it: after the chunks told, and the lines of the stop's chunk before it.
            pipeline.WriteReleased();
            if (ends.out.KeepsWrites() && !pipeline.WriteFailed() && replay->StopChunkLines() > 0) {
                const std::string before =
                    ChunkOutputBefore(replay->StopChunk(), replay->StopChunkLines(), fixedDecimals);
                ends.out.Write(before.data(), before.size());
            }
        }
        writeFailed = pipeline.WriteFailed();
    }
    if (!completed) {
        CProjection::operator=(replay->StopState());  // as the serial conversion leaves it
        return replay->Stop(replay->StopLine(), replay->LinesReplayed() + replay->StopChunkLines(), ends.out);
    }
    CProjection::operator=(reading);
    if (report != nullptr) report->m_nLines = replay->LinesReplayed();
    const ChunkReader& reader = source.Reader();
    const bool written = !writeFailed && ends.out.Write("\n\n", 2);
    if (written && !reader.Failed()) fractions.End(*this);
    return ends.Close(written, !reader.Failed(), reader.Error(), report);
}

int CProjection::Exchange(char* text)
{
    if (text == nullptr) return -1;
    double values[kMaxTupleValues] = {0, 0, 0, 0};
    const std::string_view view(text);
    const int count = geoconv::ScanCommaDoubles(view, values, kMaxTupleValues);
    if (count < 2) return count == 0 && IsBlank(view) ? -1 : count;
    const int n = Exchange(values, count);
    if (n >= 2) dfPrintXYZ(values, text, n, m_nDecimalDigits);
    return n;
}

int CProjection::Exchange(char* text, double* values)
{
    if (text == nullptr) return -1;
    const std::string_view view(text);
    const int count = geoconv::ScanCommaDoubles(view, values, kMaxTupleValues);
    if (count < 2) return count == 0 && IsBlank(view) ? -1 : count;
    return Exchange(values, count);
}
