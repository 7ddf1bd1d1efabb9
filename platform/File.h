// SPDX-License-Identifier: MIT
// CFile and CMemFile: byte sinks and sources under an archive. CFile is a binary
// file on disk; CMemFile a growable block of memory. Reading returns the count of
// bytes delivered (0 at the end); a failed write, seek or open of the constructor
// form throws CFileException. Opening with modeNoTruncate appends. A file closed
// after it was changed is made known to the INI functions' cache (its modification
// time set to the precise present time, see ini/detail/ProfileCache.h), through
// platform/detail/WriteNotice.h.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>
#include <geoconv/platform/Types.h>

#include <cstdio>
#include <exception>
#include <vector>

class GEOCONV_API CFileException : public std::exception {
public:
    enum { none, genericException, fileNotFound, badPath, accessDenied, diskFull, endOfFile };
    explicit CFileException(int cause = genericException, CString fileName = CString());
    const char* what() const noexcept override;
    int m_cause;
    CString m_strFileName;
};

class GEOCONV_API CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile();
    CFile(const char* fileName, UINT openFlags);  // throws CFileException on failure
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();  // closes the file if open

    virtual BOOL Open(const char* fileName, UINT openFlags);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual unsigned long long Seek(long long offset, UINT from);
    virtual unsigned long long GetPosition() const;
    virtual unsigned long long GetLength() const;
    virtual void Flush();
    virtual void Close();
    bool IsOpen() const { return m_pFile != nullptr; }
    CString GetFilePath() const { return m_strFileName; }

protected:
    std::FILE* m_pFile = nullptr;
    CString m_strFileName;
};

class GEOCONV_API CMemFile : public CFile {
public:
    CMemFile() = default;
    CMemFile(const BYTE* data, UINT size);  // a copy of the bytes, positioned at 0

    BOOL Open(const char*, UINT) override { return FALSE; }
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    unsigned long long Seek(long long offset, UINT from) override;
    unsigned long long GetPosition() const override { return m_nPosition; }
    unsigned long long GetLength() const override { return m_data.size(); }
    void Flush() override {}
    void Close() override {}

    const std::vector<BYTE>& GetData() const { return m_data; }
    void SeekToBegin() { m_nPosition = 0; }

private:
    std::vector<BYTE> m_data;
    std::size_t m_nPosition = 0;
};
