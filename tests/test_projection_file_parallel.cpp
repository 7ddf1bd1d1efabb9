// SPDX-License-Identifier: MIT
// The file conversion on several threads (CProjection::ExchangeParallel) against the
// serial one: the same bytes, results, errno and input side afterwards, whatever the
// count of threads and wherever the chunks cut the file; progress fractions that do not
// decrease and end at 1.
#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/projection/FileConversionReport.h>
#include <geoconv/projection/Projection.h>

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kGeographic1980 = "China-1980 Gauss 6,-1,0,2 2,2 0,0";  // degrees, north first
const char* const kGeographic1954 = "China-1954 Gauss 6,-1,0,2 2,2 0,0";
const char* const kEastFirst1980 = "China-1980 Gauss 6,-1,0,2 0,2 0,0";
const char* const kPlane1980 = "China-1980 Gauss 6,-1,0,2 2,1 0,0";  // Gauss plane, metres

class RecordingProjection : public CProjection {
public:
    void SetProgressPos(double fraction) override { fractions.push_back(fraction); }
    std::vector<double> fractions;
};

// Every hook call as a line of text, with the input side the hook saw; stops at the
// call numbered stopAt (0: never).
class RecordingReport : public CFileConversionReport {
public:
    explicit RecordingReport(std::size_t stopAt = 0) : m_stopAt(stopAt) {}

    bool OnStatement(CProjection& projection, long long line, const CString& argument) override
    {
        return Note("statement " + std::to_string(line) + " '" + argument.str() + "' " + projection.GetInArgv().str());
    }
    bool OnTuple(const CProjection& projection, long long line, const double* input, const double* output,
                 int n) override
    {
        std::string text = "tuple " + std::to_string(line) + " " + std::to_string(n);
        char number[64];
        for (int i = 0; i < n; ++i) {
            std::snprintf(number, sizeof number, " %.17g>%.17g", input[i], output[i]);
            text += number;
        }
        return Note(text + " " + std::to_string(projection.m_ParameterIn.m_nEarchX));
    }
    bool OnUnconvertedLine(long long line, const CString& token, const CString& reason) override
    {
        return Note("unconverted " + std::to_string(line) + " '" + token.str() + "' " + reason.str());
    }

    std::vector<std::string> calls;

private:
    bool Note(std::string text)
    {
        calls.push_back(std::move(text));
        return calls.size() != m_stopAt;
    }

    std::size_t m_stopAt;
};

// What one conversion gave.
struct Outcome {
    int result = 0;
    int error = 0;  // errno after a failure
    std::string output;
    std::string inputSide;  // GetInArgv afterwards
    std::vector<double> fractions;
    std::vector<std::string> calls;      // of the report
    long long counts[4] = {0, 0, 0, 0};  // lines, tuples, statements, unconverted lines
    long long written[2] = {0, 0};       // after a stop: lines and bytes written
};

// The first lines lines of text (each output line ends in "\n").
std::string FirstLines(const std::string& text, long long lines)
{
    std::size_t end = 0;
    for (long long n = 0; n < lines; ++n) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

class ParallelFileConversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini = dir / "Projection.ini";
        WriteFileBytes(ini, std::string(NProjectionParameterFile::DefaultParameterFileText()));
    }

    // A fresh object between the two sides, as a caller sets it up.
    void Prepare(RecordingProjection& proj) const
    {
        ASSERT_NE(proj.SetArgv(CString(from), CString(to)), 0);
        ASSERT_NE(proj.Initial(CString(ini.string())), 0);
    }

    // jobs 0 runs the serial call; report (when given) goes with the conversion.
    Outcome Run(const fs::path& in, const fs::path& out, unsigned jobs, std::size_t chunkBytes = 0,
                const char* mode = "w", RecordingReport* report = nullptr) const
    {
        RecordingProjection proj;
        Prepare(proj);
        Outcome o;
        errno = 0;
        const CString input(in.string()), output(out.string());
        if (report != nullptr)
            o.result = jobs == 0 ? proj.Exchange(input, output, mode, *report)
                                 : proj.ExchangeParallel(input, output, mode, *report, jobs, chunkBytes);
        else
            o.result = jobs == 0 ? proj.Exchange(input, output, mode)
                                 : proj.ExchangeParallel(input, output, mode, jobs, chunkBytes);
        if (report != nullptr) {
            o.calls = report->calls;
            const long long counts[4] = {report->m_nLines, report->m_nTuples, report->m_nStatements,
                                         report->m_nUnconvertedLines};
            std::copy(counts, counts + 4, o.counts);
            o.written[0] = report->m_nLinesWritten;
            o.written[1] = report->m_nBytesWritten;
        }
        o.error = o.result != 0 ? errno : 0;
        std::error_code ec;
        if (fs::is_regular_file(out, ec)) o.output = ReadFileBytes(out);
        o.inputSide = proj.GetInArgv().str();
        o.fractions = proj.fractions;
        return o;
    }

    // The parallel conversion of text at every count of threads and chunk size given
    // equals the serial one.
    void ExpectSameAsSerial(const std::string& text, const std::vector<unsigned>& jobCounts,
                            const std::vector<std::size_t>& chunkSizes) const
    {
        const fs::path in = dir / "in.dat", out = dir / "out.dat";
        WriteFileBytes(in, text);
        const Outcome serial = Run(in, out, 0);
        ASSERT_EQ(serial.result, 0);
        for (const unsigned jobs : jobCounts) {
            for (const std::size_t chunk : chunkSizes) {
                SCOPED_TRACE("jobs " + std::to_string(jobs) + ", chunks of " + std::to_string(chunk) + " bytes");
                fs::remove(out);
                const Outcome parallel = Run(in, out, jobs, chunk);
                EXPECT_EQ(parallel.result, 0);
                EXPECT_EQ(parallel.output, serial.output);
                EXPECT_EQ(parallel.inputSide, serial.inputSide);
                ASSERT_FALSE(parallel.fractions.empty());
                for (std::size_t i = 1; i < parallel.fractions.size(); ++i)
                    EXPECT_LE(parallel.fractions[i - 1], parallel.fractions[i]) << "fraction " << i;
                EXPECT_EQ(parallel.fractions.back(), 1.0);
            }
        }

        // With a report: the same hooks in the same order, and the same stops.
        RecordingReport serialReport;
        const Outcome reported = Run(in, out, 0, 0, "w", &serialReport);
        ASSERT_EQ(reported.output, serial.output);
        const std::size_t calls = reported.calls.size();
        for (const std::size_t stopAt : {std::size_t{0}, std::size_t{1}, calls / 2, calls}) {
            if (stopAt == 0 && calls == 0) continue;
            RecordingReport serialStop(stopAt);
            const fs::path kept = dir / "kept.dat";
            WriteFileBytes(kept, "old\n");
            const Outcome expected = Run(in, kept, 0, 0, "w", &serialStop);
            for (const unsigned jobs : jobCounts) {
                for (const std::size_t chunk : chunkSizes) {
                    SCOPED_TRACE("report stopping at call " + std::to_string(stopAt) + ", jobs " + std::to_string(jobs)
                                 + ", chunks of " + std::to_string(chunk) + " bytes");
                    WriteFileBytes(kept, "old\n");
                    RecordingReport parallelReport(stopAt);
                    const Outcome parallel = Run(in, kept, jobs, chunk, "w", &parallelReport);
                    EXPECT_EQ(parallel.result, expected.result);
                    EXPECT_EQ(parallel.output, expected.output);
                    EXPECT_EQ(parallel.calls, expected.calls);
                    EXPECT_EQ(std::vector<long long>(parallel.counts, parallel.counts + 4),
                              std::vector<long long>(expected.counts, expected.counts + 4));
                    EXPECT_EQ(parallel.inputSide, expected.inputSide);
                }
            }

            // An output that keeps what was written (appended to here, as a FIFO or a
            // device is written directly) ends right before the line of the stop, or
            // after the last line for a statement that ends the file, on any thread.
            if (expected.result != 3) continue;
            WriteFileBytes(kept, "old\n");
            RecordingReport appendStop(stopAt);
            const Outcome appended = Run(in, kept, 0, 0, "a", &appendStop);
            ASSERT_EQ(appended.result, 3);
            const long long stopLine = appended.counts[0];
            EXPECT_TRUE(appended.written[0] == stopLine - 1 || appended.written[0] == stopLine) << stopLine;
            EXPECT_EQ(appended.output, "old\n" + FirstLines(reported.output, appended.written[0]));
            EXPECT_EQ(appended.written[1] + 4, static_cast<long long>(appended.output.size()));
            EXPECT_EQ(expected.written[0], 0);  // a replaced output: nothing
            for (const unsigned jobs : jobCounts) {
                for (const std::size_t chunk : chunkSizes) {
                    SCOPED_TRACE("appending, report stopping at call " + std::to_string(stopAt) + ", jobs "
                                 + std::to_string(jobs) + ", chunks of " + std::to_string(chunk) + " bytes");
                    WriteFileBytes(kept, "old\n");
                    RecordingReport parallelReport(stopAt);
                    const Outcome parallel = Run(in, kept, jobs, chunk, "a", &parallelReport);
                    EXPECT_EQ(parallel.result, 3);
                    EXPECT_EQ(parallel.output, appended.output);
                    EXPECT_EQ(parallel.written[0], appended.written[0]);
                    EXPECT_EQ(parallel.written[1], appended.written[1]);
                }
            }
        }
    }

    TempDir temp;
    const fs::path dir = temp.Path();
    fs::path ini;
    std::string from = kGeographic1980;  // degrees on China-1980
    std::string to = kPlane1980;         // to the Gauss plane
};

// Every construct a chunk may cut or start in; chunks of 1 byte (one line each) to a few
// lines, at several counts of threads.
TEST_F(ParallelFileConversion, EveryConstructCutAnywhere)
{
    const std::string statement1954 = std::string("PROJECTION\n") + kGeographic1954 + "\n";
    const std::string cases[] = {
        "",
        "36.5,117.25\n",
        "36.5,117.25",  // no line end
        "a 36.5,117.25 b  36.25,117.5,10\n\n   \n36.0,118.0 ",
        "NEW\n36.5,117.25\nENDNEW\n36.5,117.25\n",
        "NEW\nNEW\n36.5,117\nENDNEW\n36.5,117\nENDNEW\n36.5,117\n",  // nested
        "ENDNEW\n36.5,117\nNEW\n36.5,117\nENDNEW\n36.5,117\n",       // below depth 0
        "36.5,117.25\n" + statement1954 + "36.5,117.25\n",
        "36.5,117.25\n" + statement1954 + "36.5,117.25\nPROJECTION\n" + kEastFirst1980 + "\n117.25,36.5\n",
        "NEW\nPROJECTION\n" + std::string(kGeographic1954) + "\nENDNEW\n36.5,117.25\n",  // inside a block
        "PROJECTION\nNEW\n36.5,117.25\n",  // an argument line that reads as NEW
        "36.5,117.25\nPROJECTION",         // statement ends the file
        "36.5,117.25\nPROJECTION\n",
        "36.5,117.25\nPROJECTION\n" + std::string(kGeographic1954),              // argument without line end
        "1,2\r\r\n36.5,117\r\n\r\n",                                             // a carriage return kept in the line
        "36.5 117.25\n36.5;117.25\nNEW\n36.5\nENDNEW\n36.5,\n",                  // numbers copied unchanged
        "36.5,117,1,2,3 x 36.5,117abc\n36.5,117;5\n36.5,117,\n1e1,2e1;3 1,2\n",  // tuples cut from tokens
        std::string(3000, 'w') + " 36.5,117.25\n36.5,117.25\n",                  // a line longer than chunks
        "36.5,117.25\n" + std::string(90, ' ') + "36.5,117.25",  // and the last line, without a line end
        "36.5,117\nPROJECTION\n" + std::string(kGeographic1954) + std::string(60, ' ') + "\n36.5,117.25\n",
        "Nothing 36.5,117.25\nEast 36.5,117.25\npoint 36.5,117.25\nNEWS\n36.5,117\nENDNEWS\n36.5,117\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        ExpectSameAsSerial(text, {2, 3, 8}, {1, 5, 13, 40});
        ExpectSameAsSerial(ToCrlf(text), {2, 5}, {1, 13});
    }

    // Keyword lines after lines of every length, so that they start at every place
    // of the blocks in which the reader looks for them, in both letter cases.
    std::string offsets;
    for (int k = 0; k < 40; ++k) {
        offsets += "36.5,117.25" + std::string(static_cast<std::size_t>(k), ' ') + "\n";
        const char* const keywords[] = {"NEW\n", "endnew\n", "Projection\n", "PROJECTION\n"};
        offsets += keywords[k % 4];
        if (k % 4 >= 2) offsets += std::string(k % 8 < 4 ? kGeographic1954 : kGeographic1980) + "\n";
    }
    ExpectSameAsSerial(offsets, {2, 4}, {1, 17, 64, 0});
}

// A generated file with blocks, statements and data lines in every form, cut into
// chunks of several sizes.
TEST_F(ParallelFileConversion, GeneratedFileWithBlocksAndStatements)
{
    std::mt19937 random(20261223);
    std::uniform_real_distribution<double> latitude(30.0, 42.0), longitude(114.5, 119.5);
    const char* const sides[] = {kGeographic1980, kGeographic1954, kEastFirst1980};
    std::string text;
    char number[64];
    for (int line = 0; line < 6000; ++line) {
        const auto what = static_cast<unsigned>(random() % 200);
        if (what == 0) {
            text += "PROJECTION\n" + std::string(sides[random() % 3]) + (random() % 2 ? "\r\n" : "\n");
        } else if (what == 1) {
            text += "NEW\n36.5,117.25\nPROJECTION\n" + std::string(kGeographic1954) + "\nEndNew\n";
        } else if (what == 2) {
            text += "ENDNEW\n";  // below depth 0 until a NEW
        } else if (what == 3) {
            text += "new\n";
        } else if (what < 10) {
            text += "POINT P" + std::to_string(line) + " 1.5;2.5 word\n";
        } else {
            std::snprintf(number, sizeof number, "%.7f,%.7f", latitude(random), longitude(random));
            text += number;
            text += what % 7 == 0 ? ",45.25 x" : "";
            text += what % 11 == 0 ? "\r\n" : "\n";
        }
    }
    text += "36.5,117.25";  // the last line without a line end
    ExpectSameAsSerial(text, {2, 4, 7}, {1, 97, 4096, 0});
}

// A report whose OnTuple notes the tuples east of 118 degrees (by the input side's axis
// order) with the count of tuples so far, and whose filter picks those on the worker
// threads, by the side Start gave it; stops at the note numbered stopAt (0: never).
class EastOf118Report : public CFileConversionReport {
public:
    // What the filters saw, from every thread.
    struct Seen {
        std::mutex mutex;
        std::set<std::thread::id> threads;  // that ran Picks
        long long starts = 0;
    };

    EastOf118Report(Seen& seen, std::size_t stopAt) : m_seen(seen), m_stopAt(stopAt) {}

    static bool EastFirst(const CProjection& projection)
    {
        return projection.m_ParameterIn.m_nAxisOrder == 0 || projection.m_ParameterIn.m_nAxisOrder == 1;
    }
    static double Longitude(const CProjection& projection, const double* input)
    {
        return EastFirst(projection) ? input[0] : input[1];
    }

    bool OnTuple(const CProjection& projection, long long line, const double* input, const double* /*output*/,
                 int /*n*/) override
    {
        ++heard;
        if (!(Longitude(projection, input) > 118.0)) return true;
        notes.push_back(std::to_string(line) + " " + std::to_string(m_nTuples) + " "
                        + std::to_string(Longitude(projection, input)));
        return notes.size() != m_stopAt;
    }

    std::unique_ptr<CTupleFilter> NewTupleFilter() const override { return std::make_unique<Filter>(m_seen); }

    std::vector<std::string> notes;
    long long heard = 0;  // OnTuple calls

private:
    class Filter : public CTupleFilter {
    public:
        explicit Filter(Seen& seen) : m_seen(seen) {}
        void Start(const CProjection& projection) override
        {
            m_eastFirst = EastFirst(projection);
            const std::lock_guard<std::mutex> lock(m_seen.mutex);
            ++m_seen.starts;
        }
        bool Picks(const CProjection& /*projection*/, const double* input, const double* /*output*/, int /*n*/) override
        {
            if (!m_noted) {
                const std::lock_guard<std::mutex> lock(m_seen.mutex);
                m_seen.threads.insert(std::this_thread::get_id());
                m_noted = true;
            }
            return (m_eastFirst ? input[0] : input[1]) > 118.0;
        }

    private:
        Seen& m_seen;
        bool m_eastFirst = false;
        bool m_noted = false;
    };

    Seen& m_seen;
    std::size_t m_stopAt;
};

// A report's tuple filter runs on the worker threads: OnTuple, on the calling thread,
// hears only the tuples it picks, in the order of the file and with the tuples before
// them counted as the serial conversion (which hears them all) counts them, and each
// chunk and statement starts the filter again with its input side; the output, the
// counts and a stop at a picked tuple are the serial conversion's.
TEST_F(ParallelFileConversion, ATupleFilterPicksOnTheWorkers)
{
    std::mt19937 random(20270102);
    std::uniform_real_distribution<double> latitude(30.0, 42.0), longitude(114.5, 119.5);
    std::string text;
    char number[64];
    bool eastFirst = false;
    for (int line = 0; line < 3000; ++line) {
        if (line % 700 == 350) {
            eastFirst = !eastFirst;
            text += "PROJECTION\n" + std::string(eastFirst ? kEastFirst1980 : kGeographic1980) + "\n";
        }
        const double b = latitude(random), l = longitude(random);
        std::snprintf(number, sizeof number, "%.7f,%.7f%s", eastFirst ? l : b, eastFirst ? b : l,
                      line % 13 == 0 ? " 36.5,117.5\n" : "\n");
        text += number;
    }
    const fs::path in = dir / "in.dat", out = dir / "out.dat";
    WriteFileBytes(in, text);
    const auto run = [&](unsigned jobs, std::size_t chunk, std::size_t stopAt, EastOf118Report::Seen& seen,
                         long long counts[2]) {
        RecordingProjection proj;
        Prepare(proj);
        EastOf118Report report(seen, stopAt);
        WriteFileBytes(out, "old\n");
        const int result =
            jobs == 0 ? proj.Exchange(CString(in.string()), CString(out.string()), "w", report)
                      : proj.ExchangeParallel(CString(in.string()), CString(out.string()), "w", report, jobs, chunk);
        counts[0] = report.m_nLines;
        counts[1] = report.m_nTuples;
        return std::make_tuple(result, report.notes, report.heard, ReadFileBytes(out));
    };
    for (const std::size_t stopAt : {std::size_t{0}, std::size_t{1}, std::size_t{800}}) {
        EastOf118Report::Seen serialSeen;
        long long serialCounts[2];
        const auto serial = run(0, 0, stopAt, serialSeen, serialCounts);
        ASSERT_EQ(std::get<0>(serial), stopAt == 0 ? 0 : 3);
        EXPECT_EQ(std::get<2>(serial), serialCounts[1]);  // every tuple, and no filter
        EXPECT_EQ(serialSeen.starts, 0);
        if (stopAt == 0) {
            ASSERT_GT(std::get<1>(serial).size(), 800u);
        }
        for (const unsigned jobs : {2u, 5u}) {
            for (const std::size_t chunk : {std::size_t{64}, std::size_t{5000}, std::size_t{0}}) {
                SCOPED_TRACE("stop at " + std::to_string(stopAt) + ", jobs " + std::to_string(jobs) + ", chunks of "
                             + std::to_string(chunk) + " bytes");
                EastOf118Report::Seen seen;
                long long counts[2];
                const auto parallel = run(jobs, chunk, stopAt, seen, counts);
                EXPECT_EQ(std::get<0>(parallel), std::get<0>(serial));
                EXPECT_EQ(std::get<1>(parallel), std::get<1>(serial));
                EXPECT_EQ(std::get<2>(parallel), static_cast<long long>(std::get<1>(parallel).size()));
                EXPECT_EQ(std::get<3>(parallel), std::get<3>(serial));
                EXPECT_EQ(counts[0], serialCounts[0]);
                EXPECT_EQ(counts[1], serialCounts[1]);
                EXPECT_GT(seen.starts, 0);
                EXPECT_EQ(seen.threads.count(std::this_thread::get_id()), 0u);
            }
        }
    }
}

// The data files of the examples and of the tests, between the example's sides
// (Gauss zone 20 plane coordinates east first to north first).
TEST_F(ParallelFileConversion, FixtureFiles)
{
    from = "China-1980 Gauss 6,20,0,2 1,1 0,0";
    to = "China-1980 Gauss 6,20,0,2 2,2 0,0";
    const fs::path source = fs::path(GEOCONV_TEST_DATA).parent_path().parent_path();
    std::vector<fs::path> files;
    for (const char* folder : {"examples", "tests/cli", "tests/data"})
        for (const auto& entry : fs::directory_iterator(source / folder))
            if (entry.path().extension() == ".dat" || entry.path().extension() == ".txt") files.push_back(entry.path());
    ASSERT_GE(files.size(), 3u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = ReadFileBytes(file);
        ExpectSameAsSerial(text, {2, 6}, {1, 64, 0});
        ExpectSameAsSerial(ToCrlf(text), {3}, {1, 50});
    }
}

// The same failures, with the same errno, and an existing output left as it was.
TEST_F(ParallelFileConversion, FailuresAreTheSerialOnes)
{
    const fs::path in = dir / "in.dat", out = dir / "out.dat";
    WriteFileBytes(in, "36.5,117.25\n");
    fs::create_directories(dir / "sub");
    fs::create_symlink(in, dir / "link.dat");
    struct FailureCase {
        const char* name;
        fs::path input;
        fs::path output;
        const char* mode;
    };
    const FailureCase cases[] = {
        {"missing input", dir / "missing.dat", out, "w"},
        {"input is a folder", dir / "sub", out, "w"},
        {"input is a device", "/dev/zero", out, "w"},
        {"output in a missing folder", in, dir / "no" / "out.dat", "w"},
        {"output is a folder", in, dir / "sub", "w"},
        {"output names the input", in, dir / "link.dat", "w"},
        {"no mode", in, out, nullptr},
        {"exclusive mode on an existing output", in, dir / "old.dat", "wx"},
        {"full device", in, "/dev/full", "w"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.output == "/dev/full" && !fs::exists("/dev/full")) continue;
        WriteFileBytes(dir / "old.dat", "old\n");
        const Outcome serial = Run(c.input, c.output, 0, 0, c.mode);
        for (const unsigned jobs : {2u, 5u}) {
            WriteFileBytes(dir / "old.dat", "old\n");
            const Outcome parallel = Run(c.input, c.output, jobs, 1, c.mode);
            EXPECT_NE(parallel.result, 0);
            EXPECT_EQ(parallel.result, serial.result);
            EXPECT_EQ(parallel.error, serial.error);
            EXPECT_EQ(ReadFileBytes(in), "36.5,117.25\n");
            EXPECT_EQ(ReadFileBytes(dir / "old.dat"), "old\n");
        }
        EXPECT_FALSE(fs::exists(out));
    }

    // A replaced output gets the whole new content and no temporary file is left.
    WriteFileBytes(out, std::string(1000, 'x'));
    const Outcome serial = Run(in, dir / "serial.dat", 0);
    fs::remove(dir / "old.dat");
    EXPECT_EQ(Run(in, out, 4, 1).output, serial.output);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), 6u) << "Projection.ini, in, link, sub, serial and out only";

    // Appending keeps what the output held.
    WriteFileBytes(out, "old\n");
    EXPECT_EQ(Run(in, out, 3, 1, "a").output, "old\n" + serial.output);
}

// A hook that throws: the exception reaches the caller as from the serial conversion,
// whichever chunk the thread that reads is at, the output stays as it was and no
// temporary file is left.
TEST_F(ParallelFileConversion, AThrowingHookLeavesTheOutputAsItWas)
{
    class ThrowingReport : public CFileConversionReport {
    public:
        explicit ThrowingReport(long long atTuple) : m_atTuple(atTuple) {}
        bool OnTuple(const CProjection&, long long, const double*, const double*, int) override
        {
            if (++m_seen == m_atTuple) throw std::runtime_error("hook");
            return true;
        }

    private:
        long long m_atTuple;
        long long m_seen = 0;
    };
    const fs::path in = dir / "in.dat", out = dir / "out.dat";
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "36.5,117.25\n";
    WriteFileBytes(in, text);
    for (const long long atTuple : {1LL, 1500LL, 3000LL}) {
        for (const unsigned jobs : {0u, 3u}) {
            SCOPED_TRACE("tuple " + std::to_string(atTuple) + ", jobs " + std::to_string(jobs));
            WriteFileBytes(out, "old\n");
            RecordingProjection proj;
            Prepare(proj);
            ThrowingReport report(atTuple);
            const CString input(in.string()), output(out.string());
            EXPECT_THROW(jobs == 0 ? proj.Exchange(input, output, "w", report)
                                   : proj.ExchangeParallel(input, output, "w", report, jobs, 100),
                         std::runtime_error);
            EXPECT_EQ(ReadFileBytes(out), "old\n");
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
            EXPECT_EQ(names.size(), 3u) << "Projection.ini, in and out only";
        }
    }
}

// One thread is the serial conversion, with the fraction 1 added when its last line did
// not tell it (a statement at the end).
TEST_F(ParallelFileConversion, OneJobIsTheSerialConversion)
{
    const fs::path in = dir / "in.dat", out = dir / "out.dat";
    const std::string text = "36.5,117.25\nPROJECTION\n" + std::string(kGeographic1954) + "\n";
    WriteFileBytes(in, text);
    const Outcome serial = Run(in, out, 0);
    const Outcome one = Run(in, out, 1);
    EXPECT_EQ(one.output, serial.output);
    std::vector<double> expected = serial.fractions;
    expected.push_back(1.0);
    EXPECT_EQ(one.fractions, expected);
}

// The fraction 1 comes once, before the output is put in place, on every path: one
// thread or several, with a report or not, whatever the file ends with (nothing, a
// statement, a data line); a SetProgressPos that throws there leaves the old output and
// no temporary file.
TEST_F(ParallelFileConversion, TheFractionOneComesOnceBeforeTheOutputIsReplaced)
{
    class EndWatchingProjection : public CProjection {
    public:
        EndWatchingProjection(fs::path output, bool throwAtEnd) : m_output(std::move(output)), m_throw(throwAtEnd) {}
        void SetProgressPos(double fraction) override
        {
            fractions.push_back(fraction);
            if (fraction != 1.0) return;
            outputAtEnd = ReadFileBytes(m_output);
            if (m_throw) throw std::runtime_error("progress");
        }
        std::vector<double> fractions;
        std::string outputAtEnd;

    private:
        fs::path m_output;
        bool m_throw;
    };
    const std::string statement = "PROJECTION\n" + std::string(kGeographic1954) + "\n";
    std::string many;
    for (int i = 0; i < 200; ++i) many += "36.5,117.25\n";
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"empty", ""},
        {"a statement at the end", "36.5,117.25\n" + statement},
        {"a statement alone", statement},
        {"a data line at the end", "36.5,117.25\n36.5,117.25"},
        {"many chunks", many + statement + many},
    };
    const fs::path in = dir / "in.dat", out = dir / "out.dat";
    for (const auto& file : files) {
        WriteFileBytes(in, file.text);
        for (const unsigned jobs : {1u, 2u, 4u}) {
            for (const bool withReport : {false, true}) {
                for (const bool throwAtEnd : {false, true}) {
                    SCOPED_TRACE(std::string(file.name) + ", jobs " + std::to_string(jobs)
                                 + (withReport ? ", report" : "") + (throwAtEnd ? ", throwing" : ""));
                    WriteFileBytes(out, "old\n");
                    EndWatchingProjection proj(out, throwAtEnd);
                    ASSERT_NE(proj.SetArgv(CString(from), CString(to)), 0);
                    ASSERT_NE(proj.Initial(CString(ini.string())), 0);
                    CFileConversionReport report;
                    const CString input(in.string()), output(out.string());
                    const auto run = [&] {
                        return withReport ? proj.ExchangeParallel(input, output, "w", report, jobs, 64)
                                          : proj.ExchangeParallel(input, output, "w", jobs, 64);
                    };
                    if (throwAtEnd) {
                        EXPECT_THROW(run(), std::runtime_error);
                        EXPECT_EQ(ReadFileBytes(out), "old\n");
                    } else {
                        EXPECT_EQ(run(), 0);
                        EXPECT_NE(ReadFileBytes(out), "old\n");
                    }
                    EXPECT_EQ(proj.outputAtEnd, "old\n");
                    EXPECT_EQ(std::count(proj.fractions.begin(), proj.fractions.end(), 1.0), 1);
                    ASSERT_FALSE(proj.fractions.empty());
                    EXPECT_EQ(proj.fractions.back(), 1.0);
                    EXPECT_TRUE(std::is_sorted(proj.fractions.begin(), proj.fractions.end()));
                    std::vector<std::string> names;
                    for (const auto& entry : fs::directory_iterator(dir))
                        names.push_back(entry.path().filename().string());
                    EXPECT_EQ(names.size(), 3u) << "Projection.ini, in and out only";
                }
            }
        }
    }
}

// An input that grows while it is converted: the fractions of the size it had when
// opened stay within [0, 1], never decrease, and tell 1 once, on every path.
TEST_F(ParallelFileConversion, FractionsOfAGrowingInputStayWithinOne)
{
    class GrowingProjection : public CProjection {
    public:
        explicit GrowingProjection(fs::path input) : m_input(std::move(input)) {}
        void SetProgressPos(double fraction) override
        {
            if (fractions.empty()) {
                std::ofstream grow(m_input, std::ios::binary | std::ios::app);
                for (int i = 0; i < 5000; ++i) grow << "36.5,117.25\n";
            }
            fractions.push_back(fraction);
        }
        std::vector<double> fractions;

    private:
        fs::path m_input;
    };
    const fs::path in = dir / "in.dat", out = dir / "out.dat";
    // More than the reader takes at once, so that it meets the lines added.
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "36.5,117.25\n";
    for (const unsigned jobs : {0u, 1u, 3u}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs) + " (0: the serial call)");
        WriteFileBytes(in, text);
        GrowingProjection proj(in);
        ASSERT_NE(proj.SetArgv(CString(from), CString(to)), 0);
        ASSERT_NE(proj.Initial(CString(ini.string())), 0);
        const CString input(in.string()), output(out.string());
        EXPECT_EQ(jobs == 0 ? proj.Exchange(input, output, "w") : proj.ExchangeParallel(input, output, "w", jobs, 4096),
                  0);
        const std::string converted = ReadFileBytes(out);
        EXPECT_EQ(std::count(converted.begin(), converted.end(), '\n'), 15000 + 2) << "the lines added converted";
        EXPECT_GT(proj.fractions.size(), 2u);
        ASSERT_FALSE(proj.fractions.empty());
        EXPECT_TRUE(std::is_sorted(proj.fractions.begin(), proj.fractions.end()));
        EXPECT_GE(proj.fractions.front(), 0.0);
        EXPECT_EQ(proj.fractions.back(), 1.0);
        EXPECT_EQ(std::count(proj.fractions.begin(), proj.fractions.end(), 1.0), 1);
    }
}

}  // namespace
