// SPDX-License-Identifier: MIT
#include <geoconv/session/CheckedBatch.h>

#include <geoconv/projection/Projection.h>
#include <geoconv/system/WorkerPool.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Converts columns of coordinates in place and, on request, has the results checked against the
// inputs they came from. Exchange picks the number of workers and either hands the whole batch to
// ExchangeArray or goes through ExchangeRange, which saves, converts and checks one block at a
// time. Refused tuples are counted in CRefusals, with the index and reason of the earliest.
// Parallel workers each fill their own record, and these are merged at the end.
constexpr std::size_t kCoordinatesWithHeight = 3;

double& At(const CCheckedBatch::CColumn& a, std::size_t i)
{
    // The stride counts bytes, not doubles, and is signed, so a column may be interleaved with
    // other data or run backwards.
    return *reinterpret_cast<double*>(reinterpret_cast<char*>(a.base) + static_cast<std::ptrdiff_t>(i) * a.stride);
}

}  // namespace

void CCheckedBatch::CRefusals::Add(std::size_t index, std::size_t refused, const CString& why)
{
    // Only the first call sets index and reason, so calls on one record must come in ascending
    // index order.
    if (count == 0) {
        first = index;
        reason = why.str();
    }
    count += refused;
}

void CCheckedBatch::CRefusals::Add(const CRefusals& other)
{
    // An empty record's first index means nothing and must not win the comparison below.
    if (other.count == 0) return;
    // The smaller index wins whatever the merge order: 5000 merged with 1200 keeps 1200 and its
    // reason.
    if (count == 0 || other.first < first) {
        first = other.first;
        reason = other.reason;
    }
    count += other.count;
}

void CCheckedBatch::ExchangeRange(CProjection& projection, std::size_t first, std::size_t last, const CColumn& x,
                                  const CColumn& y, const CColumn* z, const CSideCheck::CPointCheck* check,
                                  CRefusals& refusals)
{
    const int n = z ? static_cast<int>(kCoordinatesWithHeight) : 2;
    constexpr std::size_t kBlock = 1024;
    double inputs[kCoordinatesWithHeight][kBlock];
    CSideCheck::CPointCheck::Columns input, output;
    for (std::size_t j = 0; j < kCoordinatesWithHeight; ++j) {
        input.values[j] = inputs[j];
        input.strides[j] = static_cast<std::ptrdiff_t>(sizeof(double));
    }
    // Without a check no inputs are saved, so the whole range is one block; the minimum of 1 keeps
    // the step from being zero.
    const std::size_t block = check ? kBlock : std::max<std::size_t>(1, last - first);
    for (std::size_t start = first; start < last; start += block) {
        const std::size_t end = std::min(last, start + block);
        // The conversion overwrites the columns, so the inputs must be copied before it.
        if (check)
            for (std::size_t i = start; i < end; ++i) {
                inputs[0][i - start] = At(x, i);
                inputs[1][i - start] = At(y, i);
                inputs[2][i - start] = z ? At(*z, i) : 0.0;
            }
        projection.ExchangeArray(end - start, &At(x, start), x.stride, &At(y, start), y.stride,
                                 z ? &At(*z, start) : nullptr, z ? z->stride : 0, 1u);
        if (check) {
            output.values[0] = &At(x, start);
            output.strides[0] = x.stride;
            output.values[1] = &At(y, start);
            output.strides[1] = y.stride;
            if (z) {
                output.values[2] = &At(*z, start);
                output.strides[2] = z->stride;
            }
            std::size_t firstRefused = 0;
            CString reason;
            const std::size_t refused = check->Points(projection, end - start, n, input, output, firstRefused, reason);
            // The check counts from the block's start: refusal 6 in the block starting at 1024 is
            // tuple 1030.
            if (refused > 0) refusals.Add(start + firstRefused, refused, reason);
        }
    }
}

CCheckedBatch::CRefusals CCheckedBatch::Exchange(const CProjection& projection, std::size_t count, const CColumn& x,
                                                 const CColumn& y, const CColumn* z, unsigned threads, bool check,
                                                 const std::function<std::shared_ptr<CWorkerPool>()>& pool)
{
    unsigned workers = threads == 0 ? std::max(1u, std::thread::hardware_concurrency()) : threads;
    // The division rounds down, so a batch below twice kMinTuplesPerThread runs on one worker, and
    // an empty one too.
    workers =
        static_cast<unsigned>(std::min<std::size_t>(workers, std::max<std::size_t>(1, count / kMinTuplesPerThread)));
    CRefusals refusals;
    if (!check) {  // the library's own slices
        CProjection copy(projection);
        if (workers <= 1)
            copy.ExchangeArray(count, x.base, x.stride, y.base, y.stride, z ? z->base : nullptr, z ? z->stride : 0, 1u);
        else
            copy.ExchangeArray(count, x.base, x.stride, y.base, y.stride, z ? z->base : nullptr, z ? z->stride : 0,
                               *pool());
        return refusals;
    }
    const CSideCheck::CPointCheck checks(projection);
    if (workers <= 1) {
        CProjection copy(projection);
        ExchangeRange(copy, 0, count, x, y, z, &checks, refusals);
        return refusals;
    }
    // The threads take slices in turn (so that one the system holds back leaves its share
    // to the others), each slice after the last it took: its refusals stay in order.
    const std::shared_ptr<CWorkerPool> threadsOfPool = pool();
    // Sized by the pool's own thread count, since the worker number indexes it; no two workers
    // share a record, so no lock is needed.
    std::vector<CRefusals> shares(threadsOfPool->Threads());
    std::atomic<std::size_t> next{0};
    // Rounded up, so that a shorter last slice is not lost.
    const std::size_t slices = (count + kTuplesPerSlice - 1) / kTuplesPerSlice;
    threadsOfPool->Run([&](unsigned w) {
        CProjection copy(projection);
        for (std::size_t s = next.fetch_add(1); s < slices; s = next.fetch_add(1)) {
            const std::size_t first = s * kTuplesPerSlice;
            ExchangeRange(copy, first, std::min(count, first + kTuplesPerSlice), x, y, z, &checks, shares[w]);
        }
    });
    for (const CRefusals& r : shares) refusals.Add(r);
    return refusals;
}
