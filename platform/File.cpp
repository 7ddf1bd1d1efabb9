// SPDX-License-Identifier: MIT
#include <geoconv/platform/File.h>

#include "platform/detail/WriteNotice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

int CauseOf(int error)
{
    switch (error) {
    case ENOENT: return CFileException::fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return CFileException::accessDenied;
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG: return CFileException::badPath;
    case ENOSPC:
    case EFBIG: return CFileException::diskFull;
    default: return CFileException::genericException;
    }
}

// The stdio mode for the open flags: read; create (truncating); append (with
// modeNoTruncate, creating the file only with modeCreate); read and write.
const char* StdioMode(UINT flags, bool exists)
{
    const bool create = (flags & CFile::modeCreate) != 0;
    const bool keep = (flags & CFile::modeNoTruncate) != 0;
    if (flags & CFile::modeReadWrite) {
        if (create && (!keep || !exists)) return "w+b";
        return "r+b";
    }
    if (flags & CFile::modeWrite) {
        if (keep) return "ab";
        if (create) return "wb";
        return "r+b";
    }
    return "rb";
}

bool OpenedForWriting(std::FILE* file)
{
    const int flags = fcntl(fileno(file), F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

}  // namespace

CFileException::CFileException(int cause, CString fileName) : m_cause(cause), m_strFileName(std::move(fileName)) {}

const char* CFileException::what() const noexcept
{
    switch (m_cause) {
    case none: return "no file error";
    case fileNotFound: return "file not found";
    case badPath: return "bad file path";
    case accessDenied: return "file access denied";
    case diskFull: return "file write failed: disk full";
    case endOfFile: return "end of file";
    default: return "file error";
    }
}

CFile::CFile() = default;

CFile::CFile(const char* fileName, UINT openFlags)
{
    if (!Open(fileName, openFlags)) throw CFileException(CauseOf(errno), fileName);
}

CFile::~CFile()
{
    if (!m_pFile) return;
    const bool written = OpenedForWriting(m_pFile);
    std::fclose(m_pFile);
    m_pFile = nullptr;
    if (written) geoconv::detail::NoteFileWritten(m_strFileName);
}

BOOL CFile::Open(const char* fileName, UINT openFlags)
{
    if (m_pFile) Close();
    if (!fileName || !*fileName) {
        errno = ENOENT;
        return FALSE;
    }
    struct stat st {};
    const bool exists = ::stat(fileName, &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return FALSE;
    }
    const bool needsFile = !(openFlags & modeCreate) && (openFlags & (modeWrite | modeReadWrite));
    if (needsFile && !exists) {
        errno = ENOENT;
        return FALSE;
    }
    m_pFile = std::fopen(fileName, StdioMode(openFlags, exists));
    if (!m_pFile) return FALSE;
    m_strFileName = fileName;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (!m_pFile || !buffer || count == 0) return 0;
    return static_cast<UINT>(std::fread(buffer, 1, count, m_pFile));
}

void CFile::Write(const void* buffer, UINT count)
{
    if (!m_pFile) throw CFileException(CFileException::genericException, m_strFileName);
    if (count == 0) return;
    if (!buffer || std::fwrite(buffer, 1, count, m_pFile) != count)
        throw CFileException(CFileException::diskFull, m_strFileName);
}

unsigned long long CFile::Seek(long long offset, UINT from)
{
    const int whence = from == current ? SEEK_CUR : (from == end ? SEEK_END : SEEK_SET);
    if (!m_pFile || fseeko(m_pFile, static_cast<off_t>(offset), whence) != 0)
        throw CFileException(CFileException::genericException, m_strFileName);
    return GetPosition();
}

unsigned long long CFile::GetPosition() const
{
    if (!m_pFile) return 0;
    const off_t pos = ftello(m_pFile);
    return pos < 0 ? 0 : static_cast<unsigned long long>(pos);
}

unsigned long long CFile::GetLength() const
{
    if (!m_pFile) return 0;
    std::fflush(m_pFile);
    struct stat st {};
    if (fstat(fileno(m_pFile), &st) != 0) return 0;
    return static_cast<unsigned long long>(st.st_size);
}

void CFile::Flush()
{
    if (m_pFile && std::fflush(m_pFile) != 0) throw CFileException(CFileException::diskFull, m_strFileName);
}

void CFile::Close()
{
    if (!m_pFile) return;
    const bool written = OpenedForWriting(m_pFile);
    const int result = std::fclose(m_pFile);
    m_pFile = nullptr;
    if (written) geoconv::detail::NoteFileWritten(m_strFileName);
    if (result != 0) throw CFileException(CFileException::diskFull, m_strFileName);
}

CMemFile::CMemFile(const BYTE* data, UINT size)
{
    if (data && size > 0) m_data.assign(data, data + size);
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    if (!buffer || m_nPosition >= m_data.size()) return 0;
    const std::size_t left = m_data.size() - m_nPosition;
    const std::size_t n = count < left ? count : left;
    std::memcpy(buffer, m_data.data() + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0) return;
    if (!buffer) throw CFileException(CFileException::genericException);
    const BYTE* bytes = static_cast<const BYTE*>(buffer);
    const std::size_t overlap = m_data.size() - m_nPosition < count ? m_data.size() - m_nPosition : count;
    if (overlap > 0) std::memcpy(m_data.data() + m_nPosition, bytes, overlap);
    m_data.insert(m_data.end(), bytes + overlap, bytes + count);
    m_nPosition += count;
}

// Positions lie between the start and the end of the data; a seek outside throws.
unsigned long long CMemFile::Seek(long long offset, UINT from)
{
    const long long base = from == current ? static_cast<long long>(m_nPosition)
                           : from == end   ? static_cast<long long>(m_data.size())
                                           : 0;
    if ((offset < 0 && offset < -base) || (offset > 0 && offset > static_cast<long long>(m_data.size()) - base))
        throw CFileException(CFileException::genericException);
    m_nPosition = static_cast<std::size_t>(base + offset);
    return m_nPosition;
}
