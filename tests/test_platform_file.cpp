// SPDX-License-Identifier: MIT
// CFile and CStdioFile on disk, and AfxMessageBox: opening modes, line reading with
// both line ends and a last line without one, writing and appending, closing by RAII,
// errors as exceptions; the INI functions see what these classes write.
#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/platform/File.h>
#include <geoconv/platform/MessageBox.h>
#include <geoconv/platform/StdioFile.h>

#include "TempDirTest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Path, Put, Get and m_dir, used throughout these tests, come from the base fixture.
class FileTest : public TempDirTest {};

struct LinesCase {
    const char* content;
    std::vector<std::string> lines;
};
// Only a line feed ends a line, and one carriage return directly before it goes with it. An empty
// file has no lines, while a lone line feed makes one empty line.
const LinesCase kLinesCases[] = {
    {"a\nb\n", {"a", "b"}},
    {"a\r\nb\r\n", {"a", "b"}},
    {"a\r\nb", {"a", "b"}},              // a last line without a line end
    {"a\n\n\r\nb", {"a", "", "", "b"}},  // empty lines are lines
    {"", {}},
    {"\n", {""}},
    {"x\ry\r\n", {"x\ry"}},  // a carriage return inside stays
    {"x\r", {"x\r"}},        // one not before a line feed too
};

TEST_F(FileTest, ReadStringDeliversEachLineWithoutItsLineEnd)
{
    int row = 0;
    for (const auto& c : kLinesCases) {
        // Each row gets its own file. The increment happens here, so the messages below count from
        // 1: lines0.txt is reported as row 1.
        const std::string path = Path("lines" + std::to_string(row++) + ".txt");
        Put(path, c.content);
        CStdioFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
        std::vector<std::string> lines;
        // Not empty at first, so that even for an empty file the failing read has to clear it.
        CString line("previous");
        while (file.ReadString(line)) lines.push_back(line.str());
        EXPECT_TRUE(line.IsEmpty()) << "row " << row;
        // Reading again at the end must keep failing.
        EXPECT_FALSE(file.ReadString(line)) << "row " << row;
        EXPECT_EQ(lines, c.lines) << "row " << row;
        file.Close();
    }
}

TEST_F(FileTest, ReadStringReadsLongLinesWhole)
{
    const std::string path = Path("long.txt");
    const std::string longLine(100000, 'q');
    Put(path, longLine + "\r\nend");
    CStdioFile file(path.c_str(), CFile::modeRead);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line.str(), longLine);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "end");
}

TEST_F(FileTest, WriteStringCreatesTruncatesAndAppends)
{
    const std::string path = Path("out.txt");
    // With 27 bytes against the 20 written next, leftovers would show if the file were not
    // truncated.
    Put(path, "old content that is longer\n");
    {
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("[ellipsoid]\n");
        // Both line ends reach the disk as given, in spite of typeText.
        file.WriteString("WGS-84\r\n");
    }  // the destructor closes
    EXPECT_EQ(Get(path), "[ellipsoid]\nWGS-84\r\n");
    {
        CStdioFile file;
        // With modeNoTruncate the old content stays and writing starts behind it, without a seek.
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
        file.WriteString("\n[OldToNew]\n");
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeNoTruncate | CFile::modeWrite));
        file.WriteString("1:A->B=1 2 3\n");
        // A null text writes nothing and does not throw.
        file.WriteString(nullptr);
    }
    EXPECT_EQ(Get(path), "[ellipsoid]\nWGS-84\r\n\n[OldToNew]\n1:A->B=1 2 3\n");
}

TEST_F(FileTest, OpeningWhatIsNotThereFails)
{
    CStdioFile file;
    EXPECT_FALSE(file.Open(Path("missing.txt").c_str(), CFile::modeRead));
    // Without modeCreate, opening for writing does not make a file.
    EXPECT_FALSE(file.Open(Path("missing.txt").c_str(), CFile::modeWrite | CFile::modeNoTruncate));
    EXPECT_FALSE(file.Open(Path("no/dir/x.txt").c_str(), CFile::modeCreate | CFile::modeWrite));
    // A directory is refused even for reading.
    EXPECT_FALSE(file.Open(m_dir.c_str(), CFile::modeRead));
    EXPECT_FALSE(file.Open(nullptr, CFile::modeRead));
    EXPECT_FALSE(file.IsOpen());
    CString line("x");
    // On a file that is not open, reading just returns false, but writing throws.
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_THROW(file.WriteString("x"), CFileException);
    try {
        // Open reports failure by its result; the constructor has none and throws, with the cause
        // and the path in the exception.
        CStdioFile thrown(Path("missing.txt").c_str(), CFile::modeRead);
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_strFileName.str(), Path("missing.txt"));
    }
    EXPECT_THROW(CFile(Path("missing.bin").c_str(), CFile::modeRead), CFileException);
}

TEST_F(FileTest, BinaryFileReadsWritesAndSeeks)
{
    const std::string path = Path("data.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        file.Write("0123456789", 10);
        EXPECT_EQ(file.GetLength(), 10u);
        EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
        char buffer[8] = {};
        // Eight bytes are asked for, but only four remain after offset 6. The zero-filled buffer
        // ends the string.
        EXPECT_EQ(file.Read(buffer, 8), 4u);
        EXPECT_STREQ(buffer, "6789");
        EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
        // Replaces the bytes at offsets 2 and 3, leaving the length at 10.
        file.Write("ab", 2);
        EXPECT_EQ(file.GetPosition(), 4u);
        EXPECT_EQ(file.GetFilePath().str(), path);
    }
    // Read after the block, when the destructor has closed the file.
    EXPECT_EQ(Get(path), "01ab456789");
}

// A file rewritten by CStdioFile right after the INI functions used it, with the same
// size: the next INI call reads the new content.
TEST_F(FileTest, IniFunctionsSeeWhatStdioFileWrote)
{
    const std::string path = Path("Projection.ini");
    char buffer[8];
    // Many quick rounds make it likely that both writes of a round fall into one clock tick.
    for (int i = 0; i < 100; ++i) {
        const std::string value = std::to_string(i % 10);
        // The value always differs from the one written next but is also one digit long: round 0
        // writes 3 and then expects 0, so a stale result would show.
        ASSERT_TRUE(WritePrivateProfileStringA("a", "x", std::to_string((i + 3) % 10).c_str(), path.c_str()));
        {
            CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            // The inner block closes the file before the INI function reads it.
            file.WriteString(("[a]\nx=" + value + "\n").c_str());
        }
        GetPrivateProfileStringA("a", "x", "", buffer, sizeof buffer, path.c_str());
        ASSERT_EQ(std::string(buffer), value) << "round " << i;
    }
}

// The handler is a plain function without a context argument, so Collect finds its vector through
// this pointer, which must be set before a message arrives.
std::vector<std::string>* g_seen = nullptr;
void Collect(const char* text) { g_seen->push_back(text); }

TEST(PlatformMessageBox, GoesToTheInstalledHandlerOrStandardError)
{
    std::vector<std::string> seen;
    g_seen = &seen;
    // Installing returns the previous handler, so null here also requires that no earlier test
    // left one in place.
    EXPECT_EQ(AfxSetMessageHandler(Collect), nullptr);
    EXPECT_EQ(AfxMessageBox("Open file error"), IDOK);
    // A null text must reach the handler as an empty string, since Collect builds a std::string
    // from it.
    EXPECT_EQ(AfxMessageBox(nullptr, MB_OK, 0), IDOK);
    // Passing null removes Collect, so the next message goes to standard error with a line feed
    // added.
    EXPECT_EQ(AfxSetMessageHandler(nullptr), &Collect);
    EXPECT_EQ(seen, (std::vector<std::string>{"Open file error", ""}));

    ::testing::internal::CaptureStderr();
    AfxMessageBox("Open file error");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Open file error\n");
    // The vector is local and ends with this test, so the pointer must not outlive it.
    g_seen = nullptr;
}

}  // namespace
