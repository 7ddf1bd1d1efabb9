// SPDX-License-Identifier: MIT
// CArchive: the host's binary serialisation stream over a CFile, storing or loading.
// Integers are 4 bytes and doubles 8 bytes (IEEE 754), little-endian; a CString is
// a length prefix followed by its bytes. The prefix is one byte below 0xFF; else 0xFF
// and a 16-bit length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length below
// 0xFFFFFFFF; else that and a 64-bit length. On loading, 0xFF 0xFFFE in front of the
// prefix marks a string of 16-bit characters, kept as 8 bits (above 0xFF: '?').
// Reading past the end, a length longer than the data left, storing into a loading
// archive or loading from a storing one throws CArchiveException; nothing is
// allocated for a length before its bytes have been seen.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/File.h>
#include <geoconv/platform/String.h>
#include <geoconv/platform/Types.h>

#include <cstdint>
#include <exception>
#include <vector>

class GEOCONV_API CArchiveException : public std::exception {
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause = genericException);
    const char* what() const noexcept override;
    int m_cause;
};

class GEOCONV_API CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();  // flushes a storing archive (errors swallowed)

    BOOL IsStoring() const { return m_nMode == store; }
    BOOL IsLoading() const { return m_nMode == load; }
    CFile* GetFile() const { return m_pFile; }
    void Flush();
    void Close();  // flushes; the file stays open

    CArchive& operator<<(std::int32_t value);
    CArchive& operator<<(std::uint32_t value);
    CArchive& operator<<(double value);
    CArchive& operator<<(BYTE value);
    CArchive& operator<<(const CString& value);
    CArchive& operator>>(std::int32_t& value);
    CArchive& operator>>(std::uint32_t& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(CString& value);

    void Write(const void* data, UINT count);
    UINT Read(void* data, UINT count);  // at most count bytes; a short read does not throw

private:
    void CheckStoring() const;
    void CheckLoading() const;
    void ReadExactly(void* data, std::size_t count);  // throws endOfFile when short

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;  // pending output of a storing archive
    bool m_bClosed = false;
};
