// SPDX-License-Identifier: MIT
// The parallel file conversion against the serial one: CProjection::ExchangeParallel
// on several threads and CProjection::Exchange, both with a report that records every
// hook and stops (at a given call, and at any statement whose argument names "Polar",
// as the tool refuses a side), on a file of fuzzed lines. Input: a header of four bytes
// (threads 2 to 9; chunk bytes 1 to 256, or the default; the call to stop at, 0 for
// none; bit 0 of the last: append to an output that holds "old\n" instead of replacing
// it), then the file. Invariants: the same result (and errno for results 1 and 2, which
// it explains), the same output bytes, the same hooks with the same lines in the same
// order, the same counts (lines written after a stop included) and the same input side
// afterwards; the same with a report whose tuple filter runs on the workers (it hears
// only the tuples the filter picks, the serial conversion all of them, and says
// something of the same ones); and the same output and result without a report.
#include "FuzzInput.h"

#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/projection/FileConversionReport.h>
#include <geoconv/projection/Projection.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& file, const std::string& serial,
                       const std::string& parallel)
{
    std::fprintf(stderr, "fuzz_file_parallel: %s\n  file     \"%s\"\n  serial   \"%s\"\n  parallel \"%s\"\n", what,
                 file.c_str(), serial.c_str(), parallel.c_str());
    std::abort();
}

// Every hook call as text; stops at call stopAt (0: never) and at a "Polar" side.
class Recording : public CFileConversionReport {
public:
    explicit Recording(std::size_t stopAt) : m_stopAt(stopAt) {}

    bool OnStatement(CProjection& projection, long long line, const CString& argument) override
    {
        const bool refused = argument.str().find("Polar") != std::string::npos;
        return Note("statement " + std::to_string(line) + " '" + argument.str() + "' " + projection.GetInArgv().str())
               && !refused;
    }
    bool OnTuple(const CProjection& projection, long long line, const double* input, const double* output,
                 int n) override
    {
        if (m_filtered && !Picked(projection, input, output, n)) return true;
        std::string text = "tuple " + std::to_string(line) + " " + std::to_string(m_nTuples) + " "
                           + std::to_string(projection.m_ParameterIn.m_nUnit) + ","
                           + std::to_string(projection.m_ParameterIn.m_nAxisOrder);
        for (int i = 0; i < n; ++i) {
            std::uint64_t a = 0, b = 0;
            std::memcpy(&a, input + i, sizeof a);
            std::memcpy(&b, output + i, sizeof b);
            text += " " + std::to_string(a) + ">" + std::to_string(b);
        }
        return Note(text);
    }
    bool OnUnconvertedLine(long long line, const CString& token, const CString& reason) override
    {
        return Note("unconverted " + std::to_string(line) + " '" + token.str() + "' " + reason.str());
    }

    std::string Summary() const
    {
        std::string s;
        for (const std::string& c : calls) s += c + "\n";
        s += "lines " + std::to_string(m_nLines) + " tuples " + std::to_string(m_nTuples) + " statements "
             + std::to_string(m_nStatements) + " unconverted " + std::to_string(m_nUnconvertedLines) + " written "
             + std::to_string(m_nLinesWritten) + " " + std::to_string(m_nBytesWritten);
        return s;
    }

    // With a filter: OnTuple notes only the tuples Picked, by bits of their values
    // and the input side, and the filter on the workers picks those and, now and then,
    // others (which OnTuple passes over as the serial conversion's does).
    void Filtered() { m_filtered = true; }
    std::unique_ptr<CTupleFilter> NewTupleFilter() const override
    {
        return m_filtered ? std::make_unique<Filter>() : nullptr;
    }

    std::vector<std::string> calls;

private:
    static bool Picked(const CProjection& projection, const double* input, const double* output, int n)
    {
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, input, sizeof a);
        std::memcpy(&b, output + n - 1, sizeof b);
        return ((a ^ (b >> 3) ^ static_cast<std::uint64_t>(projection.m_ParameterIn.m_nUnit)) & 3) == 0;
    }

    class Filter : public CTupleFilter {
    public:
        void Start(const CProjection& /*projection*/) override { m_count = 0; }
        bool Picks(const CProjection& projection, const double* input, const double* output, int n) override
        {
            return Picked(projection, input, output, n) || ++m_count % 7 == 0;
        }

    private:
        unsigned m_count = 0;
    };

    bool Note(std::string text)
    {
        calls.push_back(std::move(text));
        return calls.size() != m_stopAt;
    }

    std::size_t m_stopAt;
    bool m_filtered = false;
};

// What one conversion gave, as one text to compare.
struct Outcome {
    std::string text;
    std::string output;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string iniPath = [] {
        const std::string path = fuzzinput::ScratchPath("parallel.ini");
        fuzzinput::WriteFile(path, std::string(NProjectionParameterFile::DefaultParameterFileText()));
        return path;
    }();
    static const std::string inPath = fuzzinput::ScratchPath("parallel_in.txt");
    static const std::string outPath = fuzzinput::ScratchPath("parallel_out.txt");
    if (size < 4) return 0;
    const unsigned jobs = 2 + data[0] % 8;
    const std::size_t chunkBytes = data[1] == 0 ? 0 : data[1];
    const std::size_t stopAt = data[2];
    const bool append = (data[3] & 1) != 0;
    const std::string file(reinterpret_cast<const char*>(data) + 4, size - 4);
    if (!fuzzinput::WriteFile(inPath, file)) return 0;

    // jobs 0: the serial conversion.
    const auto run = [&](unsigned threads, bool withReport, bool filtered) {
        CProjection p;
        p.SetArgv(CString("China-1980 Gauss 6,-1,0,2 2,2 0,0"), CString("China-1980 Gauss 6,-1,0,2 2,1 0,0"));
        p.Initial(CString(iniPath.c_str()));
        fuzzinput::WriteFile(outPath, "old\n");
        Recording report(stopAt);
        if (filtered) report.Filtered();
        const CString input(inPath.c_str()), output(outPath.c_str());
        const char* const mode = append ? "a" : "w";
        errno = 0;
        int r = 0;
        if (withReport)
            r = threads == 0 ? p.Exchange(input, output, mode, report)
                             : p.ExchangeParallel(input, output, mode, report, threads, chunkBytes);
        else
            r = threads == 0 ? p.Exchange(input, output, mode)
                             : p.ExchangeParallel(input, output, mode, threads, chunkBytes);
        const int error = r == 1 || r == 2 ? errno : 0;  // the reason of a failure to read or write
        Outcome o;
        o.text = "result " + std::to_string(r) + " errno " + std::to_string(error) + " side " + p.GetInArgv().str();
        if (withReport) o.text += "\n" + report.Summary();
        fuzzinput::ReadFile(outPath, o.output);
        return o;
    };

    for (const int mode : {0, 1, 2}) {  // a report, one with a filter, none
        const Outcome serial = run(0, mode != 2, mode == 1);
        const Outcome parallel = run(jobs, mode != 2, mode == 1);
        if (serial.text != parallel.text) Fail("the results or the report differ", file, serial.text, parallel.text);
        if (serial.output != parallel.output) Fail("the outputs differ", file, serial.output, parallel.output);
    }
    return 0;
}
