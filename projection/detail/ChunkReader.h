// SPDX-License-Identifier: MIT
// Internal to the file conversion: its input, read in chunks of whole lines. Memory is
// bounded by the chunk size and the longest line, whatever the file's size. An input
// that is a stream (a FIFO, a pipe, a socket) has no size to bound its lines: a line of
// more than kMaxStreamLine bytes there ends the conversion as a read error.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace geoconv::file {

constexpr std::size_t kMaxStreamLine = std::size_t{16} << 20;  // bytes of a line of a stream

// Whether a line of bytes bytes (its line feed not counted, a carriage return before
// it counted) is longer than maxLine: the one bound of a stream's lines.
constexpr bool LineExceeds(std::size_t bytes, std::size_t maxLine) noexcept { return bytes > maxLine; }

// Bytes read from the input, grown without being filled first: the room a long line
// grows into is touched only as far as the line is read into it.
class InputBytes {
public:
    char* data() noexcept { return m_bytes.get(); }
    const char* data() const noexcept { return m_bytes.get(); }
    std::size_t size() const noexcept { return m_size; }

    // Room for size bytes, of which the first keep are kept.
    void Resize(std::size_t size, std::size_t keep)
    {
        std::unique_ptr<char[]> bytes(new char[size]);
        if (keep != 0) std::memcpy(bytes.get(), m_bytes.get(), keep);
        m_bytes = std::move(bytes);
        m_size = size;
    }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
};

// The input of a file conversion read straight into the buffers of its chunks and cut
// at line ends: a chunk gets the whole lines within its first chunkBytes bytes, or the
// one line it starts with when that is longer; what follows is carried to the next
// chunk. A line of more than maxLine bytes (LineExceeds) is a read error (EMSGSIZE),
// however the reads cut the stream: a chunk of a stream is at most maxLine bytes, and a
// longer line is measured whole. A read error ends the input after what was read; the
// last line then is what was read of it, without a line end.
class ChunkReader {
public:
    ChunkReader(int fd, std::size_t maxLine) : m_fd(fd), m_maxLine(maxLine) {}

    // The next chunk's lines into buffer, its first size bytes; false when there are no
    // more (the input all read, or a read error).
    bool Next(InputBytes& buffer, std::size_t& size, std::size_t chunkBytes)
    {
        chunkBytes = std::min(chunkBytes, m_maxLine);
        const std::size_t need = std::max(chunkBytes, m_carry.size());
        if (buffer.size() < need || buffer.size() / 4 > need) buffer.Resize(need, 0);  // a long line's room given back
        std::copy(m_carry.begin(), m_carry.end(), buffer.data());
        size = m_carry.size();
        m_carry.clear();
        while (size < chunkBytes && Read(buffer, size, chunkBytes)) {}
        if (size == 0) return false;

        const std::size_t window = std::min(size, chunkBytes);
        const void* last = memrchr(buffer.data(), '\n', window);
        std::size_t end = size;  // the file's last line: no line end
        if (last != nullptr) {
            end = static_cast<std::size_t>(static_cast<const char*>(last) - buffer.data()) + 1;
        } else {
            // A line longer than the window, to its line end.
            for (std::size_t searched = window;;) {
                const void* found = std::memchr(buffer.data() + searched, '\n', size - searched);
                if (found != nullptr) {
                    end = static_cast<std::size_t>(static_cast<const char*>(found) - buffer.data()) + 1;
                    break;
                }
                searched = size;
                if (LineExceeds(size, m_maxLine)) return TooLong(size);
                if (!Read(buffer, size, size + std::max(size, chunkBytes))) {
                    end = size;
                    break;
                }
            }
            if (LineExceeds(buffer.data()[end - 1] == '\n' ? end - 1 : end, m_maxLine)) return TooLong(size);
        }
        m_carry.assign(buffer.data() + end, buffer.data() + size);
        size = end;
        m_consumed += end;
        return true;
    }

    unsigned long long Consumed() const noexcept { return m_consumed; }
    bool Failed() const noexcept { return m_failed; }
    int Error() const noexcept { return m_error; }  // errno of the read error

private:
    // A line longer than m_maxLine: a read error that ends the input.
    bool TooLong(std::size_t& size) noexcept
    {
        m_atEnd = m_failed = true;
        m_error = EMSGSIZE;
        size = 0;
        return false;
    }

    // Reads into buffer from size on, up to limit bytes in all; false at the end of the
    // input or on a read error.
    bool Read(InputBytes& buffer, std::size_t& size, std::size_t limit)
    {
        if (m_atEnd) return false;
        if (buffer.size() < limit) buffer.Resize(limit, size);
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer.data() + size, limit - size);
            if (n > 0) {
                size += static_cast<std::size_t>(n);
                return true;
            }
            if (n < 0 && errno == EINTR) continue;
            m_atEnd = true;
            if (n < 0) {
                m_failed = true;
                m_error = errno;
            }
            return false;
        }
    }

    int m_fd;
    std::size_t m_maxLine;
    std::vector<char> m_carry;  // read beyond the last chunk
    unsigned long long m_consumed = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    int m_error = 0;
};

}  // namespace geoconv::file
