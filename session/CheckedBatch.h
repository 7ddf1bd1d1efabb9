// SPDX-License-Identifier: MIT
// CCheckedBatch: a front end's conversion of coordinate arrays in place, through the
// library's batch interface (ExchangeArray), on one thread or the threads of a worker
// pool, each thread with a copy of the conversion object of its own; with check, each
// block of tuples then asked whether they are coordinates (CSideCheck::CPointCheck)
// against a copy of its input taken before, and what was refused counted with the
// first refused tuple's index and reason. A tuple is converted as Exchange(values,
// count) converts it: with a third array its value is the height, without one 0 is
// what the pipeline reads there. An object holds the checks of one loaded conversion,
// prepared once, for a front end that asks them tuple by tuple (the tool's point
// command, which prints each refused tuple's reason in its place).
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/SideCheck.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class CProjection;
class CWorkerPool;

class GEOCONV_API CCheckedBatch {
public:
    // One coordinate array: a base pointer and a stride in bytes between consecutive values.
    struct CColumn {
        double* base = nullptr;
        std::ptrdiff_t stride = 0;
    };

    // The tuples that a range refused: how many, and the first one's index and reason.
    struct CRefusals {
        std::size_t count = 0;
        std::size_t first = 0;
        std::string reason;

        // refused tuples from index on, the first of them at index.
        void Add(std::size_t index, std::size_t refused, const CString& why);
        void Add(const CRefusals& other);
    };

    // Tuples of one slice that the threads of a checked conversion take in turn.
    static constexpr std::size_t kTuplesPerSlice = 16384;
    // Tuples a thread gets at least: fewer tuples run on fewer threads.
    static constexpr std::size_t kMinTuplesPerThread = 4096;

    // The checks of the loaded conversion projection (see CSideCheck::CPointCheck for
    // what a copy of it may be asked).
    explicit CCheckedBatch(const CProjection& projection) : m_check(projection) {}

    // Why the tuple of n values (2 to 4), input as read and output as converted, is no
    // coordinate (CSideCheck::Point); empty when it is one.
    CString Refusal(const CProjection& projection, const double* input, const double* output, int n) const
    {
        return m_check.Point(projection, input, output, n);
    }

    // Converts the tuples [first, last) in place with projection; with check (the
    // checks of the conversion, made once for all threads), counts what they refuse.
    static void ExchangeRange(CProjection& projection, std::size_t first, std::size_t last, const CColumn& x,
                              const CColumn& y, const CColumn* z, const CSideCheck::CPointCheck* check,
                              CRefusals& refusals);

    // Converts count tuples in place on threads threads (0: all cores), those of the
    // pool that pool() gives (made for that many threads; called only when more than
    // one thread runs), each with a copy of projection; returns what the checks refused
    // (nothing without check).
    static CRefusals Exchange(const CProjection& projection, std::size_t count, const CColumn& x, const CColumn& y,
                              const CColumn* z, unsigned threads, bool check,
                              const std::function<std::shared_ptr<CWorkerPool>()>& pool);

private:
    CSideCheck::CPointCheck m_check;
};
