// SPDX-License-Identifier: MIT
#include "DescriptorStreamBuffer.h"

#include <unistd.h>

#include <cerrno>

namespace geoconv::cli {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;

}  // namespace

DescriptorStreamBuffer::DescriptorStreamBuffer(int fd) : m_fd(fd), m_buffer(kBufferSize)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

DescriptorStreamBuffer::~DescriptorStreamBuffer() { Drain(); }

bool DescriptorStreamBuffer::WriteAll(const char* data, std::size_t size)
{
    if (m_nError != 0) return false;  // a failed stream writes nothing more
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_nError = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool DescriptorStreamBuffer::Drain()
{
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return WriteAll(m_buffer.data(), size);
}

DescriptorStreamBuffer::int_type DescriptorStreamBuffer::overflow(int_type ch)
{
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

std::streamsize DescriptorStreamBuffer::xsputn(const char* data, std::streamsize count)
{
    const auto size = static_cast<std::size_t>(count);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        traits_type::copy(pptr(), data, size);
        pbump(static_cast<int>(count));
        return count;
    }
    if (!Drain() || !WriteAll(data, size)) return 0;
    return count;
}

int DescriptorStreamBuffer::sync() { return Drain() ? 0 : -1; }

}  // namespace geoconv::cli
