// SPDX-License-Identifier: MIT
// The worker pool: every worker runs each round once, rounds follow one another on the
// same threads, a worker's exception reaches the caller after all have returned, and two
// callers of one pool take turns.
#include <geoconv/system/WorkerPool.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(WorkerPool, EachWorkerRunsEachRoundOnceOnItsOwnThread)
{
    for (unsigned threads : {1u, 2u, 5u, 0u}) {
        CWorkerPool pool(threads);
        const unsigned n = pool.Threads();
        EXPECT_EQ(n, threads == 0 ? std::max(1u, std::thread::hardware_concurrency()) : threads);
        std::set<std::thread::id> firstRound;
        for (int round = 0; round < 50; ++round) {
            std::vector<std::atomic<int>> calls(n);
            std::mutex mutex;
            std::set<std::thread::id> ids;
            std::thread::id zero;
            pool.Run([&](unsigned w) {
                ASSERT_LT(w, n);
                ++calls[w];
                const std::lock_guard<std::mutex> lock(mutex);
                ids.insert(std::this_thread::get_id());
                if (w == 0) zero = std::this_thread::get_id();
            });
            for (unsigned w = 0; w < n; ++w) EXPECT_EQ(calls[w].load(), 1) << "worker " << w << ", round " << round;
            EXPECT_EQ(ids.size(), n);
            EXPECT_EQ(zero, std::this_thread::get_id()) << "worker 0 is the caller";
            if (round == 0) firstRound = ids;
            EXPECT_EQ(ids, firstRound) << "the same threads serve every round";
        }
    }
}

TEST(WorkerPool, AWorkersExceptionReachesTheCallerAfterAllReturned)
{
    CWorkerPool pool(4);
    for (unsigned thrower : {0u, 3u}) {
        std::atomic<int> returned{0};
        EXPECT_THROW(pool.Run([&](unsigned w) {
            if (w == thrower) throw std::runtime_error("worker failed");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++returned;
        }),
                     std::runtime_error);
        EXPECT_EQ(returned.load(), 3) << "Run returned before the other workers";
    }
    std::atomic<int> calls{0};
    pool.Run([&](unsigned) { ++calls; });
    EXPECT_EQ(calls.load(), 4) << "the pool serves on after an exception";
}

TEST(WorkerPool, CallersOfOnePoolTakeTurns)
{
    CWorkerPool pool(3);
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::atomic<long> total{0};
    const auto caller = [&] {
        for (int round = 0; round < 200; ++round) {
            pool.Run([&](unsigned) {
                const int now = ++inside;
                int seen = most.load();
                while (now > seen && !most.compare_exchange_weak(seen, now)) {}
                ++total;
                --inside;
            });
        }
    };
    std::thread a(caller), b(caller);
    a.join();
    b.join();
    EXPECT_EQ(total.load(), 2 * 200 * 3);
    EXPECT_LE(most.load(), 3) << "two rounds ran at once";
}
