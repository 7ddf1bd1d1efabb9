// SPDX-License-Identifier: MIT
// DescriptorStreamBuffer: an output stream buffer over a file descriptor (the tool's
// standard output) that remembers the system's reason of its first failed write, so
// that the tool can report "write error: No space left on device" and not just that
// the stream went bad.
#pragma once

#include <streambuf>
#include <vector>

namespace geoconv::cli {

class DescriptorStreamBuffer : public std::streambuf {
public:
    explicit DescriptorStreamBuffer(int fd);
    DescriptorStreamBuffer(const DescriptorStreamBuffer&) = delete;
    DescriptorStreamBuffer& operator=(const DescriptorStreamBuffer&) = delete;
    ~DescriptorStreamBuffer() override;  // writes what is left

    // The errno value of the first failed write, 0 when none failed.
    int Error() const { return m_nError; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    bool Drain();  // writes the buffer out
    bool WriteAll(const char* data, std::size_t size);

    int m_fd;
    std::vector<char> m_buffer;
    int m_nError = 0;
};

}  // namespace geoconv::cli
