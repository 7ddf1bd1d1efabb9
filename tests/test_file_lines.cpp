// SPDX-License-Identifier: MIT
// The lines of a data file as the file conversion cuts them: one rule for the whole
// text and for the chunks its reader gives, however large the chunks are. A line ends
// at a line feed, a carriage return right before it belongs to the line end, and the
// reader cuts the input at line ends only, so that a chunk holds whole lines and a
// "\r\n" is never cut between two chunks.
#include "projection/detail/ChunkReader.h"
#include "projection/detail/LineSplitter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace file = geoconv::file;

// A line as the splitter gives it, its end marked.
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    file::ForEachLine(text, [&](std::string_view line, bool hasEnd, std::size_t /*next*/) {
        lines.push_back(std::string(line) + (hasEnd ? "|" : ""));
        return true;
    });
    return lines;
}

struct SplitCase {
    const char* text;
    std::vector<std::string> lines;  // "|": the line had a line end
};

TEST(FileLines, OneRuleCutsTheLines)
{
    const SplitCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a|"}},
        {"a\r\nb", {"a|", "b"}},
        {"a\rb\n", {"a\rb|"}},  // a carriage return inside the line is the line's
        {"a\r", {"a\r"}},       // and so is one at the end of the file
        {"a\r\r\n", {"a\r|"}},
        {"\n\r\n\n", {"|", "|", "|"}},
        {"36.5,117\n\nNEW x\r\n", {"36.5,117|", "|", "NEW x|"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(Lines(c.text), c.lines);
        // The first n lines' bytes end where the splitter went on after line n.
        std::size_t expected = 0;
        long long n = 0;
        file::ForEachLine(c.text, [&](std::string_view, bool, std::size_t next) {
            EXPECT_EQ(file::LinesBytes(c.text, ++n), next);
            expected = next;
            return true;
        });
        EXPECT_EQ(file::LinesBytes(c.text, n + 5), expected);
        EXPECT_EQ(file::LinesBytes(c.text, 0), 0u);
    }
}

// The text read through the chunk reader with chunks of chunkBytes, each chunk's lines
// in order; the chunks' bytes counted as the reader counts them.
std::vector<std::string> ReadLines(const std::string& text, std::size_t chunkBytes, std::size_t maxLine, bool& failed,
                                   int& error)
{
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    if (f == nullptr) return {};
    std::fwrite(text.data(), 1, text.size(), f);
    std::fflush(f);
    std::rewind(f);
    file::ChunkReader reader(fileno(f), maxLine);
    file::InputBytes buffer;
    std::size_t size = 0;
    std::vector<std::string> lines;
    unsigned long long consumed = 0;
    while (reader.Next(buffer, size, chunkBytes)) {
        const std::string_view chunk(buffer.data(), size);
        consumed += size;
        EXPECT_EQ(reader.Consumed(), consumed);
        // Whole lines: only the file's last line may end a chunk without its line end.
        if (consumed < text.size()) {
            EXPECT_EQ(chunk.back(), '\n') << "chunk of " << chunkBytes << " bytes";
        }
        for (std::string& line : Lines(chunk)) lines.push_back(std::move(line));
    }
    failed = reader.Failed();
    error = reader.Error();
    std::fclose(f);
    return lines;
}

TEST(FileLines, ChunksHoldWholeLinesOfAnySize)
{
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += std::to_string(i) + "," + std::string(static_cast<std::size_t>(i % 37), 'x');
        text += i % 3 == 0 ? "\r\n" : i % 7 == 0 ? "\r" : "\n";
    }
    text += std::string(5000, 'y') + "\r\n" + "last\r";
    const std::vector<std::string> whole = Lines(text);
    for (const std::size_t chunkBytes : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                         std::size_t{64}, std::size_t{4096}, std::size_t{1} << 16}) {
        SCOPED_TRACE("chunks of " + std::to_string(chunkBytes) + " bytes");
        bool failed = true;
        int error = -1;
        EXPECT_EQ(ReadLines(text, chunkBytes, SIZE_MAX, failed, error), whole);
        EXPECT_FALSE(failed);
        EXPECT_EQ(error, 0);
    }
}

// A line longer than the bound ends the input as a read error after the lines before
// it, whatever the chunk size; a line of the bound's length passes (its carriage
// return counted, its line feed not).
TEST(FileLines, TheLineBoundIsOneRuleForAnyChunkSize)
{
    constexpr std::size_t kBound = 100;
    for (const std::size_t chunkBytes :
         {std::size_t{1}, std::size_t{10}, std::size_t{99}, std::size_t{100}, std::size_t{101}, std::size_t{4096}}) {
        SCOPED_TRACE("chunks of " + std::to_string(chunkBytes) + " bytes");
        bool failed = false;
        int error = 0;
        const std::string fits = std::string(kBound - 1, 'x') + "\r";
        EXPECT_EQ(ReadLines("a\n" + fits + "\nb\n", chunkBytes, kBound, failed, error),
                  (std::vector<std::string>{"a|", std::string(kBound - 1, 'x') + "|", "b|"}));
        EXPECT_FALSE(failed);

        EXPECT_EQ(ReadLines("a\n" + fits + "\r\nb\n", chunkBytes, kBound, failed, error),
                  (std::vector<std::string>{"a|"}));
        EXPECT_TRUE(failed);
        EXPECT_EQ(error, EMSGSIZE);

        EXPECT_EQ(ReadLines("a\n" + std::string(kBound + 1, 'x'), chunkBytes, kBound, failed, error),
                  (std::vector<std::string>{"a|"}));
        EXPECT_TRUE(failed);
        EXPECT_EQ(error, EMSGSIZE);
    }
}

}  // namespace
