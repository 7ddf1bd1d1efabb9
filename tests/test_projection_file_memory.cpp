// SPDX-License-Identifier: MIT
// The file conversion when memory runs out: an allocation refused on a thread of the
// parallel conversion (a worker that converts a long line) reaches the caller as
// std::bad_alloc, as it does from the serial conversion, instead of ending the
// process; a replaced output stays as it was and no temporary file is left.
// This program replaces the global operator new, so that an allocation above a size
// the test sets fails as on a host whose memory is exhausted.
#include <geoconv/projection/FileConversionReport.h>
#include <geoconv/projection/Projection.h>

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// The largest allocation that succeeds; the test program's only shared setting.
std::atomic<std::size_t> largestAllocation{SIZE_MAX};

// Allocations above bytes fail while an object lives.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes) { largestAllocation = bytes; }
    ~AllocationLimit() { largestAllocation = SIZE_MAX; }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace

// The replacements allocate with malloc, which the compiler, seeing free in delete
// inlined where the built-in new was meant, would call a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size)
{
    if (size > largestAllocation.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

class FileConversionMemory : public TempDirTest {
protected:
    static void Prepare(CProjection& projection)
    {
        ASSERT_EQ(projection.SetArgv(CString("China-1980 Gauss 6,-1,0,2 2,2 0,0"),
                                     CString("China-1980 Gauss 6,-1,0,2 2,1 0,0")),
                  1);
        projection.Initial(6378137.0, 1 / 298.257);
    }
};

// A line of 3 MiB of tuples: the serial conversion holds the line (4 MiB of room) and
// writes its output as it goes; a worker of the parallel conversion collects its
// output of about 9 MiB in memory, which an allocation limit of 12 MiB refuses there.
TEST_F(FileConversionMemory, AWorkerOutOfMemoryStopsTheParallelConversion)
{
    std::string line;
    while (line.size() < (std::size_t{3} << 20)) line += "36.5,117 ";
    const std::string text = "36.25,117.5\n" + line + "\n36.5,117.25\n";
    Put(Path("in.dat"), text);
    const CString input(Path("in.dat")), output(Path("out.dat"));

    CProjection unlimited;
    Prepare(unlimited);
    ASSERT_EQ(unlimited.Exchange(input, output, "w"), 0);
    const std::string converted = Get(Path("out.dat"));

    for (const bool withReport : {false, true}) {
        SCOPED_TRACE(withReport ? "with a report" : "without a report");
        Put(Path("out.dat"), "old\n");
        CProjection serial;
        Prepare(serial);
        CFileConversionReport serialReport;
        {
            const AllocationLimit limit(std::size_t{12} << 20);
            EXPECT_EQ(withReport ? serial.Exchange(input, output, "w", serialReport)
                                 : serial.Exchange(input, output, "w"),
                      0);
        }
        EXPECT_EQ(Get(Path("out.dat")), converted);

        for (const unsigned jobs : {2u, 4u}) {
            SCOPED_TRACE("jobs " + std::to_string(jobs));
            Put(Path("out.dat"), "old\n");
            CProjection parallel;
            Prepare(parallel);
            CFileConversionReport report;
            {
                const AllocationLimit limit(std::size_t{12} << 20);
                EXPECT_THROW(withReport ? parallel.ExchangeParallel(input, output, "w", report, jobs)
                                        : parallel.ExchangeParallel(input, output, "w", jobs),
                             std::bad_alloc);
            }
            EXPECT_EQ(Get(Path("out.dat")), "old\n");
            EXPECT_EQ(Listing().size(), 2u) << "in.dat and out.dat only";
            // The object serves the next conversion.
            ASSERT_EQ(parallel.ExchangeParallel(input, output, "w", jobs), 0);
            EXPECT_EQ(Get(Path("out.dat")), converted);
        }
    }
}

}  // namespace
