// SPDX-License-Identifier: MIT
// Parameter and data files that are no regular files. A parameter file must be one:
// /dev/zero (one endless line), /dev/urandom (endless lines) and a FIFO (which waits
// for a writer) are not opened by CEllipsoidFile::Read, the INI functions or Initial,
// which say so where their result can. A data file may be a stream: a FIFO is
// converted as it comes, with its lines bounded; a device is not read.
#include "TempDirTest.h"

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/paramfile/EllipsoidFile.h>
#include <geoconv/projection/Projection.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

class SpecialFiles : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        std::signal(SIGPIPE, SIG_IGN);  // a writer whose reader gave up gets EPIPE
        fifo_ = Path("fifo");
        ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    }
    // Writes bytes into the FIFO once a reader opens it, piece bytes per write at most.
    std::thread Writer(std::string bytes, std::size_t piece = SIZE_MAX) const
    {
        return std::thread([path = fifo_, bytes = std::move(bytes), piece] {
            const int fd = ::open(path.c_str(), O_WRONLY);
            if (fd < 0) return;
            for (std::size_t done = 0; done < bytes.size();) {
                const ssize_t n = ::write(fd, bytes.data() + done, std::min(piece, bytes.size() - done));
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            ::close(fd);
        });
    }
    std::string fifo_;
};

// Nothing waits for a writer or reads an endless device: each call returns at once
// with what a file that cannot be read gives.
TEST_F(SpecialFiles, ParameterFilesThatAreNoRegularFilesAreNotOpened)
{
    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/urandom"), fifo_}) {
        NProjectionParameterFile::CEllipsoidFile file;
        EXPECT_EQ(file.Read(path.c_str()), 0) << path;
        EXPECT_TRUE(file.m_listEllipsoid.IsEmpty()) << path;
        EXPECT_TRUE(file.m_listConversion.IsEmpty()) << path;

        char value[32] = "";
        EXPECT_EQ(GetPrivateProfileStringA("China-1980", "a", "none", value, sizeof value, path.c_str()), 4u) << path;
        EXPECT_STREQ(value, "none");
        char section[64] = "x";
        EXPECT_EQ(GetPrivateProfileSectionA("ellipsoid", section, sizeof section, path.c_str()), 0u) << path;
        EXPECT_FALSE(WritePrivateProfileStringA("China-1980", "a", "1", path.c_str())) << path;

        // The defaults of a file that cannot be read, and 0 for the host to see.
        CEllipsoid e;
        EXPECT_EQ(e.Initial(CString(path.c_str()), CString("China-1980")), 0) << path;
        EXPECT_EQ(e.m_dSemiMajor, 6378137);
        CProjection p;
        p.SetArgv(CString("China-1980 Gauss 6,-1,0,2 1,1 0,0"), CString("China-1954 Gauss 6,-1,0,2 2,2 0,0"));
        EXPECT_EQ(p.Initial(CString(path.c_str())), 0) << path;
    }
    struct stat st {};
    ASSERT_EQ(::stat(fifo_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // no write replaced it by a file
}

// A device is refused before it is opened; a FIFO is converted as its writer sends it;
// a line of a stream beyond 16 MiB (/dev/zero sent through a FIFO) ends the conversion
// as a read error, and a replaced output stays as it was. The same on one thread and
// on several, whose reader cuts the stream into chunks.
TEST_F(SpecialFiles, DataFileInputsThatAreStreamsOrDevices)
{
    for (const unsigned jobs : {1u, 3u}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        CProjection p;
        ASSERT_EQ(p.SetArgv(CString("China-1980 Gauss 6,-1,0,2 2,2 0,0"), CString("China-1980 Gauss 6,-1,0,2 1,2 0,0")),
                  1);
        const std::string out = Path("out.dat");
        std::remove(out.c_str());
        const auto convert = [&](const std::string& input) {
            return jobs == 1 ? p.Exchange(CString(input.c_str()), CString(out.c_str()), "w")
                             : p.ExchangeParallel(CString(input.c_str()), CString(out.c_str()), "w", jobs, 7);
        };
        for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"}) {
            errno = 0;
            EXPECT_EQ(convert(device), 1) << device;
            EXPECT_EQ(errno, EINVAL) << device;
        }

        std::thread lines = Writer("30.5,117.25\n31,118\n");
        EXPECT_EQ(convert(fifo_), 0);
        lines.join();
        EXPECT_EQ(Get(out), "117.25,30.5\n118,31\n\n\n");

        std::thread zeros = Writer("30.5,117.25\n" + std::string((std::size_t{16} << 20) + 1, '\0'));
        errno = 0;
        EXPECT_EQ(convert(fifo_), 1);
        EXPECT_EQ(errno, EMSGSIZE);
        zeros.join();
        EXPECT_EQ(Get(out), "117.25,30.5\n118,31\n\n\n");

        std::thread longest = Writer(std::string(std::size_t{16} << 20, 'x') + "\n31,118");
        EXPECT_EQ(convert(fifo_), 0);
        longest.join();
        const std::string converted = Get(out);
        EXPECT_EQ(converted.size(), (std::size_t{16} << 20) + 10);
        EXPECT_EQ(converted.substr(converted.size() - 11), "x\n118,31 \n\n");  // a last line without its end
    }
}

// The bound of a stream's line is one: 16 MiB before the line feed pass, a byte more
// does not, on one thread and on several, however the writer cuts its writes (the
// serial reader let a line pass by up to its block of 64 KiB, the parallel one when a
// write brought the line feed along).
TEST_F(SpecialFiles, TheLineBoundOfAStreamHoldsForAnyWriter)
{
    constexpr std::size_t kBound = std::size_t{16} << 20;
    CProjection p;
    ASSERT_EQ(p.SetArgv(CString("China-1980 Gauss 6,-1,0,2 2,2 0,0"), CString("China-1980 Gauss 6,-1,0,2 1,2 0,0")), 1);
    const std::string out = Path("out.dat");
    for (const std::size_t length : {kBound, kBound + 1, kBound + 1000}) {
        const std::string bytes = "30.5,117.25\n" + std::string(length, 'x') + "\n31,118\n";
        for (const std::size_t piece : {std::size_t{1000}, std::size_t{1} << 16, SIZE_MAX}) {
            for (const unsigned jobs : {1u, 3u}) {
                SCOPED_TRACE("a line of " + std::to_string(length) + " bytes, writes of " + std::to_string(piece)
                             + " bytes, jobs " + std::to_string(jobs));
                Put(out, "old\n");
                std::thread writer = Writer(bytes, piece);
                errno = 0;
                const int result = p.ExchangeParallel(CString(fifo_.c_str()), CString(out.c_str()), "w", jobs);
                const int error = errno;
                writer.join();
                if (length <= kBound) {
                    EXPECT_EQ(result, 0);
                    EXPECT_EQ(Get(out).size(), bytes.size() + 2);
                } else {
                    EXPECT_EQ(result, 1);
                    EXPECT_EQ(error, EMSGSIZE);
                    EXPECT_EQ(Get(out), "old\n");
                }
            }
        }
    }
}

// A signal that the host catches (a handler set without SA_RESTART) while the
// conversion waits for a stream's writer interrupts the read: the conversion reads on,
// on one thread as on several (the serial reader took the interruption for a read
// error and returned 1 with errno EINTR).
TEST_F(SpecialFiles, ACaughtSignalDoesNotEndTheReadOfAStream)
{
    struct sigaction caught {};
    caught.sa_handler = [](int) {};
    sigemptyset(&caught.sa_mask);
    caught.sa_flags = 0;
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGUSR1, &caught, &before), 0);
    CProjection p;
    ASSERT_EQ(p.SetArgv(CString("China-1980 Gauss 6,-1,0,2 2,2 0,0"), CString("China-1980 Gauss 6,-1,0,2 1,2 0,0")), 1);
    const std::string out = Path("out.dat");
    for (const unsigned jobs : {1u, 3u}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        const pthread_t reader = pthread_self();
        std::thread writer([path = fifo_, reader] {
            const int fd = ::open(path.c_str(), O_WRONLY);
            if (fd < 0) return;
            const std::string first = "30.5,117.25\n", second = "31,118\n";
            // The reader waits for more (a chunk is not full yet) when the signal comes;
            // a reader that gave up makes the second write fail (EPIPE).
            if (::write(fd, first.data(), first.size()) == static_cast<ssize_t>(first.size())) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                pthread_kill(reader, SIGUSR1);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                static_cast<void>(::write(fd, second.data(), second.size()));
            }
            ::close(fd);
        });
        errno = 0;
        const int result = jobs == 1 ? p.Exchange(CString(fifo_.c_str()), CString(out.c_str()), "w")
                                     : p.ExchangeParallel(CString(fifo_.c_str()), CString(out.c_str()), "w", jobs);
        const int error = errno;
        writer.join();
        EXPECT_EQ(result, 0) << std::strerror(error);
        EXPECT_EQ(Get(out), "117.25,30.5\n118,31\n\n\n");
    }
    sigaction(SIGUSR1, &before, nullptr);
}

}  // namespace
