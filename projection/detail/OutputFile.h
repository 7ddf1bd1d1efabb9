// SPDX-License-Identifier: MIT
// Internal to the file conversion: the output file of one conversion.
#pragma once

#include <geoconv/system/FileReplacement.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace geoconv::file {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The output file of one conversion. Truncating modes ("w...") replace what the path
// held (system/FileReplacement.h): a plain file gets the whole output or stays as it
// was, a FIFO or device is written directly. Other modes ("a...", and "...x", which
// fails on an existing output) open the path with the caller's mode.
class OutputFile {
public:
    // False when the output cannot be opened; Error() tells why.
    bool Open(const std::string& path, const char* mode)
    {
        if (mode[0] == 'w' && std::strchr(mode, 'x') == nullptr) {
            m_replacing = true;
            if (m_replacement.Open(path.c_str())) return true;
            m_error = m_replacement.GetError();
            return false;
        }
        m_file.reset(std::fopen(path.c_str(), mode));
        if (!m_file) m_error = errno;
        return m_file != nullptr;
    }

    // Writes all size bytes; false on a write error.
    bool Write(const char* data, std::size_t size)
    {
        const bool written = m_replacing ? m_replacement.Write(data, size)
                                         : std::fwrite(data, 1, size, m_file.get()) == size;
        if (!written) Note(m_replacing ? m_replacement.GetError() : errno);
        if (written) m_bytesWritten += size;
        return written;
    }

    // Whether what is written stays written without a commit: an output written
    // directly (a FIFO, a device, an open descriptor) or appended to, not a replaced file.
    bool KeepsWrites() const noexcept
    {
        return !m_replacing || m_replacement.GetKind() == CFileReplacement::Kind::direct;
    }

    // The bytes written so far.
    unsigned long long BytesWritten() const noexcept { return m_bytesWritten; }

    // Puts the output in place when ok, else leaves a replaced output as it was.
    // False when writing, closing or putting in place failed.
    bool Commit(bool ok)
    {
        if (m_replacing) {
            if (!ok) {
                m_replacement.Abandon();
                return false;
            }
            if (m_replacement.Commit()) return true;
            Note(m_replacement.GetError());
            return false;
        }
        if (m_file && std::fflush(m_file.get()) != 0) {
            Note(errno);
            ok = false;
        }
        if (m_file && std::fclose(m_file.release()) != 0) {
            Note(errno);
            ok = false;
        }
        return ok;
    }

    // The errno value of the first failure, 0 when none.
    int Error() const noexcept { return m_error; }

    // After a failed Commit: the bytes of a hard-linked output overwritten in place.
    unsigned long long OverwrittenInPlace() const noexcept
    {
        return m_replacing ? m_replacement.GetTargetBytesWritten() : 0;
    }

    // Whether the output goes to a regular file (a replacement's temporary file
    // included), which a write never makes raise a signal.
    bool IsRegularFile() const noexcept
    {
        const int fd = m_replacing ? m_replacement.GetDescriptor() : m_file ? fileno(m_file.get()) : -1;
        struct stat st {};
        return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    }

    // A large output of a replaced file flushed to the disk as it is written
    // (CFileReplacement::StartBackgroundFlush).
    void StartBackgroundFlush()
    {
        if (m_replacing) m_replacement.StartBackgroundFlush();
    }

private:
    void Note(int error) noexcept
    {
        if (m_error == 0) m_error = error != 0 ? error : EIO;
    }

    bool m_replacing = false;
    CFileReplacement m_replacement;
    FileHandle m_file;
    int m_error = 0;
    unsigned long long m_bytesWritten = 0;
};

}  // namespace geoconv::file
