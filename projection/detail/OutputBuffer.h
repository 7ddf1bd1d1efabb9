// SPDX-License-Identifier: MIT
// Internal to the file conversion: the output of its lines, collected in memory and
// written in large pieces.
#pragma once

#include "projection/detail/OutputFile.h"
#include "projection/detail/TupleText.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace geoconv::file {

constexpr std::size_t kWriteBlock = std::size_t{1} << 16;  // bytes collected per write
constexpr std::size_t kOutputSlack = kTupleRoom;           // free room beyond a full block

// Output collected in memory and written in large pieces (to the output file, or to a
// text in memory); remembers any failed write.
// Texts are copied in whole, or written in place: Room(n) gives n free characters at
// the end, of which Advance keeps those written.
// A buffer that holds lines (holdLines) writes nothing of a line before the next
// MarkLine, so that a conversion stopped in a line can end its output right before it
// (a line's output then stays in memory, however long); WriteMarked writes up to the
// last mark.
class OutputBuffer {
public:
    explicit OutputBuffer(OutputFile& file, bool holdLines = false)
        : m_file(&file), m_text(kWriteBlock + kOutputSlack), m_hold(holdLines)
    {}
    // Output collected into memory instead, appended to text.
    explicit OutputBuffer(std::string& text) : m_memory(&text), m_text(kWriteBlock + kOutputSlack) {}

    void Put(std::string_view text)
    {
        if (text.size() > m_text.size() - m_size) {
            Flush();
            if (text.size() > m_text.size() - m_size) {
                if (!m_hold) {  // a long line goes out directly
                    Write(text.data(), text.size());
                    return;
                }
                Grow(m_size + text.size());
            }
        }
        std::memcpy(m_text.data() + m_size, text.data(), text.size());
        m_size += text.size();
    }
    void Put(char ch)
    {
        if (m_size == m_text.size()) {
            Flush();
            if (m_size == m_text.size()) Grow(m_size + 1);
        }
        m_text[m_size++] = ch;
    }
    // n is at most kOutputSlack.
    char* Room(std::size_t n)
    {
        if (n > m_text.size() - m_size) {
            Flush();
            if (n > m_text.size() - m_size) Grow(m_size + n);
        }
        return m_text.data() + m_size;
    }
    void Advance(char* end)
    {
        m_size = static_cast<std::size_t>(end - m_text.data());
        if (m_size >= kWriteBlock) Flush();
    }
    // A line starts: what came before it may be written.
    void MarkLine() noexcept { m_mark = m_size; }
    // Writes what may be written: up to the last mark when holding lines, else all.
    void Flush()
    {
        const std::size_t ready = m_hold ? m_mark : m_size;
        Write(m_text.data(), ready);
        if (ready == 0) return;
        std::memmove(m_text.data(), m_text.data() + ready, m_size - ready);
        m_size -= ready;
        m_mark -= std::min(m_mark, ready);
    }
    // Writes what came before the last mark; what came after it is dropped.
    void WriteMarked()
    {
        Write(m_text.data(), m_mark);
        m_size = m_mark = 0;
    }
    // Writes what is left; false when any write failed.
    bool Finish()
    {
        m_mark = m_size;
        Flush();
        return !m_failed;
    }

private:
    void Write(const char* text, std::size_t size)
    {
        if (size == 0 || m_failed) return;
        if (m_memory != nullptr) {
            // A long line's text taken with room for what follows it, so that the
            // next small piece does not copy the whole text again.
            if (size > kWriteBlock) m_memory->reserve(m_memory->size() + size + kWriteBlock + kOutputSlack);
            m_memory->append(text, size);
        } else if (!m_file->Write(text, size)) {
            m_failed = true;
        }
    }

    // Room for size characters at least, with slack beyond: a held line that outgrew
    // the block.
    void Grow(std::size_t size) { m_text.resize(std::max(size + kOutputSlack, 2 * m_text.size())); }

    OutputFile* m_file = nullptr;
    std::string* m_memory = nullptr;
    std::vector<char> m_text;
    std::size_t m_size = 0;
    std::size_t m_mark = 0;  // where the current line starts
    bool m_hold = false;
    bool m_failed = false;
};

}  // namespace geoconv::file
