// SPDX-License-Identifier: MIT
#include <geoconv/platform/StdioFile.h>

#include <cerrno>
#include <cstring>

CStdioFile::CStdioFile(const char* fileName, UINT openFlags)
{
    if (!Open(fileName, openFlags)) {
        const int error = errno;
        throw CFileException(error == ENOENT                     ? CFileException::fileNotFound
                             : error == EACCES || error == EPERM ? CFileException::accessDenied
                                                                 : CFileException::genericException,
                             fileName);
    }
}

BOOL CStdioFile::Open(const char* fileName, UINT openFlags)
{
    return CFile::Open(fileName, openFlags & ~static_cast<UINT>(typeText));
}

BOOL CStdioFile::ReadString(CString& text)
{
    std::string& line = text.str();
    line.clear();
    if (!m_pFile) return FALSE;

    flockfile(m_pFile);
    int c = getc_unlocked(m_pFile);
    const bool any = c != EOF;
    while (c != EOF && c != '\n') {
        line += static_cast<char>(c);
        c = getc_unlocked(m_pFile);
    }
    funlockfile(m_pFile);

    if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
    return any ? TRUE : FALSE;
}

void CStdioFile::WriteString(const char* text)
{
    if (!m_pFile) throw CFileException(CFileException::genericException, m_strFileName);
    if (!text) return;
    const std::size_t n = std::strlen(text);
    if (std::fwrite(text, 1, n, m_pFile) != n) throw CFileException(CFileException::diskFull, m_strFileName);
}

void CStdioFile::Close() { CFile::Close(); }
