// SPDX-License-Identifier: MIT
#include <geoconv/platform/Archive.h>

#include <cstring>

namespace {

// Stores and loads numbers and strings as little-endian bytes over a CFile. Storing operators turn
// a value into bytes and pass them to Write, which collects them in m_buffer until Flush hands
// them to the file; loading is not buffered here and goes through ReadExactly straight to the
// file. Both string operators must agree on the length prefix, or everything after the string is
// misread. Call Close after the last store: the destructor flushes too, but swallows a failure.
constexpr std::size_t kFlushSize = 4096;     // pending bytes written out at once
constexpr std::size_t kStringChunk = 65536;  // a string is read in pieces of this size

constexpr BYTE kByteEscape = 0xFF;                  // the length does not fit the byte
constexpr std::uint16_t kWordEscape = 0xFFFF;       // nor the 16-bit word
constexpr std::uint16_t kUnicodeMark = 0xFFFE;      // the string's characters are UTF-16
constexpr std::uint32_t kDwordEscape = 0xFFFFFFFF;  // nor the 32-bit word: 64 bits follow

template <class T>
void PutLittleEndian(BYTE* out, T value)
{
    // Shifting the value instead of copying its memory keeps the format independent of the host's
    // byte order: 0x12345678 goes out as 78 56 34 12.
    for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<BYTE>(value >> (8 * i));
}

template <class T>
T GetLittleEndian(const BYTE* in)
{
    T value = 0;
    // T{in[i]} widens the byte before the shift; a plain BYTE would be promoted to int only, too
    // narrow for the shifts by 32 and more of a 64-bit value.
    for (std::size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | static_cast<T>(T{in[i]} << (8 * i)));
    return value;
}

}  // namespace

CArchiveException::CArchiveException(int cause) : m_cause(cause) {}

const char* CArchiveException::what() const noexcept
{
    switch (m_cause) {
    case none: return "no archive error";
    case readOnly: return "archive error: storing into a loading archive";
    case endOfFile: return "archive error: unexpected end of the data";
    case writeOnly: return "archive error: loading from a storing archive";
    case badIndex: return "archive error: bad index";
    case badClass: return "archive error: bad class";
    case badSchema: return "archive error: bad schema";
    default: return "archive error";
    }
}

// A mode other than store means loading.
CArchive::CArchive(CFile* file, UINT mode) : m_pFile(file), m_nMode(mode == store ? store : load)
{
    if (!m_pFile) throw CArchiveException(CArchiveException::genericException);
}

CArchive::~CArchive()
{
    if (IsStoring() && !m_bClosed) {
        try {
            Flush();
        } catch (...) {
            // a destructor cannot report it; Close reports it
        }
    }
}

void CArchive::CheckStoring() const
{
    // Tested before the direction, so a closed archive reports genericException whichever way it
    // was opened.
    if (m_bClosed) throw CArchiveException(CArchiveException::genericException);
    if (!IsStoring()) throw CArchiveException(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    if (m_bClosed) throw CArchiveException(CArchiveException::genericException);
    if (!IsLoading()) throw CArchiveException(CArchiveException::writeOnly);
}

void CArchive::Flush()
{
    if (!IsStoring() || m_buffer.empty()) return;
    std::vector<BYTE> pending;
    // The buffer is emptied before the write: if Write throws, these bytes are dropped, and a
    // later Flush, such as the destructor's, does not send them a second time.
    pending.swap(m_buffer);
    m_pFile->Write(pending.data(), static_cast<UINT>(pending.size()));
}

void CArchive::Close()
{
    if (m_bClosed) return;
    // Flushed before the flag is set, so a write error reaches the caller and leaves the archive
    // open.
    Flush();
    m_bClosed = true;
}

void CArchive::Write(const void* data, UINT count)
{
    CheckStoring();
    if (count == 0) return;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + count);
    // The limit is a trigger, not a maximum: with 4000 bytes pending, a write of 65536 makes one
    // flush of 69536.
    if (m_buffer.size() >= kFlushSize) Flush();
}

UINT CArchive::Read(void* data, UINT count)
{
    CheckLoading();
    BYTE* bytes = static_cast<BYTE*>(data);
    UINT done = 0;
    // A short read is continued; only a read of 0 bytes ends the loop, so a result below count
    // means that the file gave no more.
    while (done < count) {
        const UINT n = m_pFile->Read(bytes + done, count - done);
        if (n == 0) break;
        done += n;
    }
    return done;
}

void CArchive::ReadExactly(void* data, std::size_t count)
{
    if (Read(data, static_cast<UINT>(count)) != count) throw CArchiveException(CArchiveException::endOfFile);
}

CArchive& CArchive::operator<<(std::uint32_t value)
{
    BYTE bytes[4];
    PutLittleEndian(bytes, value);
    Write(bytes, sizeof bytes);
    return *this;
}

CArchive& CArchive::operator<<(std::int32_t value) { return *this << static_cast<std::uint32_t>(value); }

CArchive& CArchive::operator<<(double value)
{
    std::uint64_t bits;
    // The bit pattern is copied, not converted, so each double comes back exactly: 1.0 is stored
    // as 00 00 00 00 00 00 F0 3F.
    std::memcpy(&bits, &value, sizeof bits);
    BYTE bytes[8];
    PutLittleEndian(bytes, bits);
    Write(bytes, sizeof bytes);
    return *this;
}

CArchive& CArchive::operator<<(BYTE value)
{
    Write(&value, 1);
    return *this;
}

// The length prefix: a byte below 0xFF; else 0xFF and a 16-bit length below 0xFFFE
// (0xFFFE marks a UTF-16 string); else 0xFF, 0xFFFF and a 32-bit length below
// 0xFFFFFFFF; else that and a 64-bit length.
CArchive& CArchive::operator<<(const CString& value)
{
    const std::uint64_t length = value.str().size();
    // The longest prefix is 1 + 2 + 4 + 8 = 15 bytes.
    BYTE prefix[15];
    std::size_t n = 0;
    if (length < kByteEscape) {
        prefix[n++] = static_cast<BYTE>(length);
    } else {
        prefix[n++] = kByteEscape;
        // The limit is 0xFFFE, not 0xFFFF, as the reader would take that word for the UTF-16 mark.
        // 300 gives FF 2C 01, while 65534 already needs the 32-bit form FF FF FF FE FF 00 00.
        if (length < kUnicodeMark) {
            PutLittleEndian(prefix + n, static_cast<std::uint16_t>(length));
            n += 2;
        } else {
            PutLittleEndian(prefix + n, kWordEscape);
            n += 2;
            if (length < kDwordEscape) {
                PutLittleEndian(prefix + n, static_cast<std::uint32_t>(length));
                n += 4;
            } else {
                PutLittleEndian(prefix + n, kDwordEscape);
                PutLittleEndian(prefix + n + 4, length);
                n += 12;
            }
        }
    }
    Write(prefix, static_cast<UINT>(n));
    const char* data = value.GetString();
    // Write takes a UINT count, so a 64-bit length has to go out in pieces.
    for (std::uint64_t done = 0; done < length;) {
        const std::uint64_t piece = length - done < kStringChunk ? length - done : kStringChunk;
        Write(data + done, static_cast<UINT>(piece));
        done += piece;
    }
    return *this;
}

CArchive& CArchive::operator>>(std::uint32_t& value)
{
    BYTE bytes[4];
    ReadExactly(bytes, sizeof bytes);
    value = GetLittleEndian<std::uint32_t>(bytes);
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& value)
{
    std::uint32_t bits;
    *this >> bits;
    value = static_cast<std::int32_t>(bits);
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    BYTE bytes[8];
    ReadExactly(bytes, sizeof bytes);
    const std::uint64_t bits = GetLittleEndian<std::uint64_t>(bytes);
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
    ReadExactly(&value, 1);
    return *this;
}

// Reads the length prefix, then the characters in pieces, so that a length is never
// allocated ahead of the bytes that carry it. A UTF-16 string is read into 8 bits:
// characters below 0x100 as they are, the others as '?'.
CArchive& CArchive::operator>>(CString& value)
{
    std::size_t charSize = 1;
    // Mirrors the prefix written by operator<< and sets charSize when it meets the UTF-16 mark.
    auto readLength = [this, &charSize]() -> std::uint64_t {
        BYTE b;
        *this >> b;
        if (b < kByteEscape) return b;
        BYTE word[2];
        ReadExactly(word, 2);
        std::uint16_t w = GetLittleEndian<std::uint16_t>(word);
        if (w == kUnicodeMark) {
            // After the mark the length starts over from its one-byte form: FF FE FF 05 announces
            // five 16-bit units. A second 0xFFFE would then count as a plain length.
            charSize = 2;
            *this >> b;
            if (b < kByteEscape) return b;
            ReadExactly(word, 2);
            w = GetLittleEndian<std::uint16_t>(word);
        }
        if (w < kWordEscape) return w;
        std::uint32_t dw;
        *this >> dw;
        if (dw < kDwordEscape) return dw;
        BYTE qword[8];
        ReadExactly(qword, 8);
        return GetLittleEndian<std::uint64_t>(qword);
    };
    const std::uint64_t length = readLength();

    std::string text;
    std::vector<BYTE> piece;
    for (std::uint64_t done = 0; done < length;) {
        // Counts characters, not bytes: a length of 70000 is read as 65536 and then 4464, and each
        // piece takes twice as many bytes for UTF-16. A false huge length thus ends in endOfFile
        // once the data runs out.
        const std::uint64_t count = length - done < kStringChunk ? length - done : kStringChunk;
        piece.resize(static_cast<std::size_t>(count) * charSize);
        ReadExactly(piece.data(), piece.size());
        if (charSize == 1) {
            text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        } else {
            for (std::size_t i = 0; i < piece.size(); i += 2) {
                const std::uint16_t unit = GetLittleEndian<std::uint16_t>(&piece[i]);
                // Works per 16-bit unit: 0x00E9 becomes the byte E9, 0x20AC becomes '?', and a
                // surrogate pair becomes two '?'.
                text += unit < 0x100 ? static_cast<char>(unit) : '?';
            }
        }
        done += count;
    }
    // Assigned only after the last piece, so value keeps its old text when a read throws.
    value = CString(std::move(text));
    return *this;
}
