// SPDX-License-Identifier: MIT
// Writers of one INI or parameter file at the same time, in two processes and in
// several threads: every write that reported success is in the final file, and the
// entries another writer added between a Read and a Write are kept.
#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/paramfile/EllipsoidFile.h>
#include <geoconv/system/FileLock.h>

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using NProjectionParameterFile::CEllipsoidFile;
using NProjectionParameterFile::CEllipsoidItem;
using NProjectionParameterFile::CConversionItem;

namespace {

constexpr int kWriters = 2;
constexpr int kKeysEach = 1000;
constexpr int kEntriesEach = 200;

// One writer's results: 1 for each write that reported success, 0 for a failure.
using Outcomes = std::vector<char>;

// Runs work(writer, outcomes) in kWriters processes started together (each waits on a
// pipe that the parent closes once all are forked) and collects their outcomes.
template <class Work>
std::vector<Outcomes> RunInProcesses(int count, Work work)
{
    int start[2];
    if (pipe(start) != 0) return {};
    std::vector<pid_t> children;
    std::vector<int> results;
    for (int w = 0; w < kWriters; ++w) {
        int result[2];
        if (pipe(result) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(start[1]);
            close(result[0]);
            char go;
            if (read(start[0], &go, 1) < 0) _exit(2);
            Outcomes outcomes(static_cast<std::size_t>(count), 0);
            work(w, outcomes);
            const char* data = outcomes.data();
            std::size_t left = outcomes.size();
            while (left > 0) {
                const ssize_t n = write(result[1], data, left);
                if (n <= 0) _exit(3);
                data += n;
                left -= static_cast<std::size_t>(n);
            }
            _exit(0);
        }
        close(result[1]);
        children.push_back(pid);
        results.push_back(result[0]);
    }
    close(start[0]);
    close(start[1]);  // all start now
    std::vector<Outcomes> all;
    for (std::size_t c = 0; c < children.size(); ++c) {
        Outcomes outcomes(static_cast<std::size_t>(count), 0);
        std::size_t got = 0;
        while (got < outcomes.size()) {
            const ssize_t n = read(results[c], outcomes.data() + got, outcomes.size() - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        close(results[c]);
        int status = 0;
        waitpid(children[c], &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << c << " ended badly";
        EXPECT_EQ(got, outcomes.size()) << "writer " << c << " reported too little";
        all.push_back(std::move(outcomes));
    }
    return all;
}

template <class Work>
std::vector<Outcomes> RunInThreads(int writers, int count, Work work)
{
    std::vector<Outcomes> all(static_cast<std::size_t>(writers), Outcomes(static_cast<std::size_t>(count), 0));
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) threads.emplace_back([&, w] { work(w, all[static_cast<std::size_t>(w)]); });
    for (auto& thread : threads) thread.join();
    return all;
}

// The writers' keys alternate between two sections, so that both the in-place append
// (a new key at the end of the last section) and the rewrite of the whole file run.
std::string SectionOf(int k) { return k % 2 ? "odd" : "even"; }
std::string KeyOf(int writer, int k) { return "w" + std::to_string(writer) + "k" + std::to_string(k); }

void WriteKeys(const std::string& path, int writer, Outcomes& outcomes)
{
    for (int k = 0; k < static_cast<int>(outcomes.size()); ++k) {
        const std::string key = KeyOf(writer, k);
        outcomes[static_cast<std::size_t>(k)] =
            WritePrivateProfileStringA(SectionOf(k).c_str(), key.c_str(), key.c_str(), path.c_str()) ? 1 : 0;
    }
}

// The writes that reported success and are not in the file, and the failures.
void ExpectKeysKept(const std::string& path, const std::vector<Outcomes>& all)
{
    int missing = 0, failed = 0;
    for (std::size_t w = 0; w < all.size(); ++w)
        for (std::size_t k = 0; k < all[w].size(); ++k) {
            const std::string key = KeyOf(static_cast<int>(w), static_cast<int>(k));
            char buffer[32];
            GetPrivateProfileStringA(SectionOf(static_cast<int>(k)).c_str(), key.c_str(), "", buffer, sizeof buffer,
                                     path.c_str());
            if (!all[w][k])
                ++failed;
            else if (key != buffer)
                ++missing;
        }
    EXPECT_EQ(missing, 0) << "writes that reported success but are not in the file";
    EXPECT_EQ(failed, 0) << "writes that failed under contention";
}

std::string EntryName(int writer, int i) { return "W" + std::to_string(writer) + "-" + std::to_string(i); }

// Read, add one ellipsoid and one conversion, Write; either with a Read before every
// entry or with one Read at the start and a Write after each entry.
void AddEntries(const std::string& path, int writer, bool readEach, Outcomes& outcomes)
{
    CEllipsoidFile file;
    if (!readEach) file.Read(path.c_str());
    for (int i = 0; i < static_cast<int>(outcomes.size()); ++i) {
        if (readEach) file.Read(path.c_str());
        CEllipsoidItem item;
        item.m_strName = EntryName(writer, i).c_str();
        item.m_dA = 6378000 + i;
        item.m_dF = 298 + writer;
        item.m_strDate = "2000";
        file.m_listEllipsoid.AddTail(item);
        CConversionItem conversion;
        conversion.m_nType = 1;
        conversion.m_strFrom = item.m_strName;
        conversion.m_strTo = "WGS-84";
        conversion.m_dParameter[0] = i;
        file.m_listConversion.AddTail(conversion);
        outcomes[static_cast<std::size_t>(i)] = file.Write(path.c_str()) ? 1 : 0;
    }
}

void ExpectEntriesKept(const std::string& path, const std::vector<Outcomes>& all)
{
    CEllipsoidFile file;
    ASSERT_EQ(file.Read(path.c_str()), 1);
    int missing = 0, wrong = 0, failed = 0, conversionsMissing = 0;
    for (std::size_t w = 0; w < all.size(); ++w)
        for (std::size_t i = 0; i < all[w].size(); ++i) {
            if (!all[w][i]) {
                ++failed;
                continue;
            }
            const std::string name = EntryName(static_cast<int>(w), static_cast<int>(i));
            const POSITION pos = file.FindEquation(name.c_str());
            if (!pos) {
                ++missing;
                continue;
            }
            const CEllipsoidItem& item = file.GetEllipsoidAt(pos);
            if (item.m_dA != 6378000.0 + static_cast<double>(i) || item.m_dF != 298.0 + static_cast<double>(w)) ++wrong;
            bool found = false;
            for (POSITION c = file.m_listConversion.GetHeadPosition(); c && !found;)
                found = file.m_listConversion.GetNext(c).m_strFrom == name.c_str();
            if (!found) ++conversionsMissing;
        }
    EXPECT_EQ(missing, 0) << "entries whose Write reported success but are not in the file";
    EXPECT_EQ(conversionsMissing, 0) << "conversions whose Write reported success but are not in the file";
    EXPECT_EQ(wrong, 0) << "entries with other values than written";
    EXPECT_EQ(failed, 0) << "writes that failed under contention";
}

class ConcurrentWritersTest : public TempDirTest {};

TEST_F(ConcurrentWritersTest, TwoProcessesWritingDistinctKeysKeepAll)
{
    const std::string path = Path("keys.ini");
    const auto all = RunInProcesses(kKeysEach, [&](int w, Outcomes& outcomes) { WriteKeys(path, w, outcomes); });
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kWriters));
    ExpectKeysKept(path, all);
    // The file written and nothing else: no lock file, no temporary file.
    EXPECT_EQ(Listing(), std::vector<std::string>{"keys.ini"});
}

TEST_F(ConcurrentWritersTest, ThreadsWritingDistinctKeysKeepAll)
{
    constexpr int kThreads = 4;
    const std::string path = Path("keys.ini");
    ExpectKeysKept(path, RunInThreads(kThreads, kKeysEach / 4,
                                      [&](int w, Outcomes& outcomes) { WriteKeys(path, w, outcomes); }));
}

TEST_F(ConcurrentWritersTest, TwoProcessesReadAddWriteKeepEveryEntry)
{
    for (const bool readEach : {true, false}) {
        SCOPED_TRACE(readEach ? "a Read before each entry" : "one Read, a Write after each entry");
        const std::string path = Path(readEach ? "each.ini" : "once.ini");
        const auto all =
            RunInProcesses(kEntriesEach, [&](int w, Outcomes& outcomes) { AddEntries(path, w, readEach, outcomes); });
        ASSERT_EQ(all.size(), static_cast<std::size_t>(kWriters));
        ExpectEntriesKept(path, all);
    }
    auto names = Listing();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"each.ini", "once.ini"}));
}

TEST_F(ConcurrentWritersTest, ThreadsReadAddWriteKeepEveryEntry)
{
    constexpr int kThreads = 4;
    for (const bool readEach : {true, false}) {
        SCOPED_TRACE(readEach ? "a Read before each entry" : "one Read, a Write after each entry");
        const std::string path = Path(readEach ? "each.ini" : "once.ini");
        ExpectEntriesKept(path, RunInThreads(kThreads, kEntriesEach / 4, [&](int w, Outcomes& outcomes) {
                              AddEntries(path, w, readEach, outcomes);
                          }));
    }
}

CEllipsoidItem Ellipsoid(const char* name, double a)
{
    CEllipsoidItem item;
    item.m_strName = name;
    item.m_dA = a;
    item.m_dF = 298;
    return item;
}

// The names and axes of the file's ellipsoids, in list order.
std::string Listed(const std::string& path)
{
    CEllipsoidFile file;
    file.Read(path.c_str());
    std::string text;
    for (POSITION pos = file.m_listEllipsoid.GetHeadPosition(); pos;) {
        const CEllipsoidItem& item = file.m_listEllipsoid.GetNext(pos);
        text += std::string(item.m_strName.GetString()) + "=" + std::to_string(static_cast<long>(item.m_dA)) + " ";
    }
    return text;
}

POSITION Named(CEllipsoidFile& file, const char* name) { return file.FindEquation(name); }

// The merge rules, one writer after the other: entries the later writer changed, added
// or removed as it has them; entries it left alone as the earlier writer left them;
// entries the earlier one added kept after the later one's.
TEST_F(ConcurrentWritersTest, WriteAfterAnotherWritersChangeMergesEntryByEntry)
{
    const std::string path = Path("merge.ini");
    {
        CEllipsoidFile seed;
        for (const char* name : {"A", "B", "C", "D", "Both"}) seed.m_listEllipsoid.AddTail(Ellipsoid(name, 1));
        CConversionItem conversion;
        conversion.m_nType = 1;
        conversion.m_strFrom = "A";
        conversion.m_strTo = "B";
        seed.m_listConversion.AddTail(conversion);
        ASSERT_EQ(seed.Write(path.c_str()), 1);
    }
    CEllipsoidFile later, earlier;
    ASSERT_EQ(later.Read(path.c_str()), 1);
    ASSERT_EQ(earlier.Read(path.c_str()), 1);

    earlier.GetEllipsoidAt(Named(earlier, "B")).m_dA = 2;     // changed there
    earlier.m_listEllipsoid.RemoveAt(Named(earlier, "C"));    // removed there
    earlier.GetEllipsoidAt(Named(earlier, "both")).m_dA = 2;  // changed by both
    earlier.m_listEllipsoid.AddTail(Ellipsoid("E", 2));       // added there
    earlier.m_listConversion.GetHead().m_dParameter[0] = 5;
    ASSERT_EQ(earlier.Write(path.c_str()), 1);

    later.GetEllipsoidAt(Named(later, "A")).m_dA = 3;   // changed here
    later.m_listEllipsoid.RemoveAt(Named(later, "D"));  // removed here
    later.GetEllipsoidAt(Named(later, "Both")).m_dA = 3;
    later.m_listEllipsoid.AddTail(Ellipsoid("F", 3));  // added here
    ASSERT_EQ(later.Write(path.c_str()), 1);
    EXPECT_EQ(Listed(path), "A=3 B=2 Both=3 F=3 E=2 ");
    CEllipsoidFile result;
    result.Read(path.c_str());
    ASSERT_EQ(result.m_listConversion.GetCount(), 1);
    EXPECT_EQ(result.m_listConversion.GetHead().m_dParameter[0], 5) << "the other writer's conversion value";

    // The lists themselves stay as they were; a second Write merges again, over the
    // same Read, and keeps what the first kept.
    EXPECT_EQ(later.m_listEllipsoid.GetCount(), 5);
    later.m_listEllipsoid.AddTail(Ellipsoid("G", 3));
    ASSERT_EQ(later.Write(path.c_str()), 1);
    EXPECT_EQ(Listed(path), "A=3 B=2 Both=3 F=3 G=3 E=2 ");

    // A file that is gone has nothing to merge: the lists are written as they are.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_EQ(later.Write(path.c_str()), 1);
    EXPECT_EQ(Listed(path), "A=3 B=1 C=1 Both=3 F=3 G=3 ");
}

// A host holding the lock across a sequence of its own: its nested calls take the lock
// again without waiting for themselves, and another thread's write waits until the
// lock is let go.
TEST_F(ConcurrentWritersTest, HeldLockNestsAndKeepsOtherWritersWaiting)
{
    const std::string path = Path("held.ini");
    Put(path, "[s]\nfirst=1\n");
    std::atomic<bool> written{false};
    std::thread other;
    {
        const CFileLock lock(path.c_str());
        ASSERT_TRUE(lock.IsHeld());
        other = std::thread([&] {
            EXPECT_TRUE(WritePrivateProfileStringA("s", "theirs", "2", path.c_str()));
            written = true;
        });
        char buffer[8];
        EXPECT_EQ(GetPrivateProfileStringA("s", "first", "", buffer, sizeof buffer, path.c_str()), 1u);
        CEllipsoidFile file;
        file.Read(path.c_str());  // the shared lock, nested
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(written) << "another thread wrote while the lock was held";
        EXPECT_EQ(Get(path), "[s]\nfirst=1\n");
    }
    other.join();
    EXPECT_EQ(Get(path), "[s]\nfirst=1\ntheirs=2\n");
}

}  // namespace
