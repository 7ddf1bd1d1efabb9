// SPDX-License-Identifier: MIT
// CArchive over CMemFile and CFile: every item kind round-trips, the byte form is
// little-endian with the host framework's string length prefixes, hand-made byte
// sequences of that form read back, and bad data throws instead of crashing or
// allocating what the data does not hold.
#include <geoconv/platform/Archive.h>
#include <geoconv/platform/File.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Runs the callback on a storing archive over a memory file and returns the bytes that arrived
// there. Later tests compare these bytes or feed them to a loading archive.
Bytes Stored(const std::function<void(CArchive&)>& store)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        // The archive holds items back until it is flushed or closed, so the bytes are complete
        // only after this.
        ar.Close();
    }
    return file.GetData();
}

// Takes ints so that the tables can write values such as 0xFF without a cast. Only the low eight
// bits of a number are kept.
Bytes B(std::initializer_list<int> bytes)
{
    Bytes out;
    for (int b : bytes) out.push_back(static_cast<BYTE>(b));
    return out;
}

// Works on its own copy of the first argument. The text is appended without a terminating zero, so
// a prefix must count exactly its characters.
Bytes Cat(Bytes a, const std::string& text)
{
    a.insert(a.end(), text.begin(), text.end());
    return a;
}

TEST(PlatformArchive, StoresLittleEndianItems)
{
    // In two's complement -2 is 0xFFFFFFFE, so the low byte FE comes first.
    EXPECT_EQ(Stored([](CArchive& ar) { ar << std::int32_t{-2}; }), B({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Stored([](CArchive& ar) { ar << std::uint32_t{0x01020304}; }), B({4, 3, 2, 1}));
    // As an IEEE 754 double 1.0 is 0x3FF0000000000000, which puts F0 and 3F last.
    EXPECT_EQ(Stored([](CArchive& ar) { ar << 1.0; }), B({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(Stored([](CArchive& ar) { ar << BYTE{7}; }), B({7}));
}

// A text length with the prefix bytes expected in front of a text that long.
struct StringForm {
    std::size_t length;
    Bytes prefix;
};
// The rows sit on both sides of each limit. One byte reaches to 254, because FF announces a 16-bit
// length. That one reaches to 0xFFFD, because FF FF announces a 32-bit length. So 0x10000 becomes
// FF, FF FF, then 00 00 01 00.
const StringForm kStringForms[] = {
    {0, B({0})},
    {3, B({3})},
    {254, B({0xFE})},
    {255, B({0xFF, 0xFF, 0x00})},
    {0xFFFD, B({0xFF, 0xFD, 0xFF})},
    {0xFFFE, B({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},  // 0xFFFE in 16 bits marks UTF-16
    {0x10000, B({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
};

TEST(PlatformArchive, StringsCarryTheShortestLengthPrefixAndRoundTrip)
{
    for (const auto& c : kStringForms) {
        std::string text(c.length, 'x');
        // Changing letters make lost or shifted characters visible, which a run of one letter
        // would hide.
        for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
        const Bytes bytes = Stored([&](CArchive& ar) { ar << CString(text); });
        // This has to stop the test on a mismatch, since the next line cuts the prefix off the
        // front and would run past the end of a shorter result.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix) << c.length;

        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back.str(), text) << c.length;
        EXPECT_EQ(file.GetPosition(), bytes.size());
    }
}

// Byte sequences as another writer of the same form makes them, also longer prefixes
// than needed and the UTF-16 form.
struct HandMade {
    Bytes bytes;
    const char* text;
};
// Rows two to four put short texts behind 16, 32 and 64-bit lengths. The UTF-16 rows begin with FF
// and the 16-bit mark 0xFFFE, then count units, not bytes: 02 covers four bytes. Unit 0x00E4
// becomes the single byte E4, while 0x1234 does not fit in one byte and becomes a question mark.
const HandMade kHandMade[] = {
    {Cat(B({3}), "abc"), "abc"},
    {Cat(B({0xFF, 0x04, 0x00}), "abcd"), "abcd"},
    {Cat(B({0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x00, 0x00}), "hello"), "hello"},
    {Cat(B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0, 0, 0}), "hi"), "hi"},
    {B({0xFF, 0xFE, 0xFF, 0x02, 'h', 0, 'i', 0}), "hi"},
    {B({0xFF, 0xFE, 0xFF, 0x02, 0xE4, 0, 0x34, 0x12}), "\xe4?"},
    {B({0}), ""},
};

TEST(PlatformArchive, ReadsHandMadeStringForms)
{
    for (const auto& c : kHandMade) {
        CMemFile file(c.bytes.data(), static_cast<UINT>(c.bytes.size()));
        CArchive ar(&file, CArchive::load);
        CString text;
        ar >> text;
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(file.GetPosition(), c.bytes.size());
    }
}

TEST(PlatformArchive, RoundTripsEveryItemKindThroughAFileOnDisk)
{
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path = ::testing::TempDir() + "geoconv_archive_" + std::to_string(getpid()) + ".bin";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(ar.IsStoring());
        // The values are edge cases: -1 and 0xFFFFFFFF have the same four bytes and differ only by
        // type, and the 300 letters need the 16-bit length prefix.
        ar << CString("China-1954") << std::int32_t{1} << std::int32_t{-1} << std::uint32_t{0xFFFFFFFFu}
           << std::numeric_limits<std::int32_t>::min() << 117.5 << -0.0 << nan
           << std::numeric_limits<double>::infinity() << std::numeric_limits<double>::denorm_min() << BYTE{255}
           << CString(std::string(300, 'L'));
        // The archive goes first, because its pending bytes still need an open file. The file is
        // then closed before it is opened again for reading.
        ar.Close();
        file.Close();
    }
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(ar.IsLoading());
    CString name, longText;
    // The starting values differ from the expected ones, which is why negZero begins at 1: an item
    // that was not loaded cannot pass.
    std::int32_t one = 0, minusOne = 0, min = 0;
    std::uint32_t max = 0;
    double lon = 0, negZero = 1, notANumber = 0, inf = 0, denorm = 0;
    BYTE b = 0;
    // The bytes carry no type marks, so types and order must match the storing statement exactly.
    ar >> name >> one >> minusOne >> max >> min >> lon >> negZero >> notANumber >> inf >> denorm >> b >> longText;
    EXPECT_STREQ(name, "China-1954");
    EXPECT_EQ(one, 1);
    EXPECT_EQ(minusOne, -1);
    EXPECT_EQ(max, 0xFFFFFFFFu);
    EXPECT_EQ(min, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(lon, 117.5);
    // Negative zero compares equal to zero, so the sign bit is checked as well. NaN equals
    // nothing, itself included, and needs isnan.
    EXPECT_TRUE(negZero == 0 && std::signbit(negZero));
    EXPECT_TRUE(std::isnan(notANumber));
    EXPECT_EQ(inf, std::numeric_limits<double>::infinity());
    EXPECT_EQ(denorm, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(b, 255);
    EXPECT_EQ(longText.str(), std::string(300, 'L'));
    std::int32_t more;
    EXPECT_THROW(ar >> more, CArchiveException);
    unlink(path.c_str());
}

// Truncated data and length prefixes beyond the data: the archive's exception, with
// nothing allocated for a length before its bytes are seen (a sanitizer build would
// report an allocation of gigabytes).
const Bytes kBadData[] = {
    B({}),
    B({1, 2, 3}),                                   // a 32-bit integer cut short
    Cat(B({10}), "abc"),                            // a string longer than the data
    B({0xFF, 0x10}),                                // a prefix cut short
    B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),  // 0xFFFFFFFF: the 64-bit length is missing
    Cat(B({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}), "abc"),
    Cat(B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "abc"),
    B({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}),
};

TEST(PlatformArchive, ThrowsOnTruncatedDataAndHugeLengthPrefix)
{
    // Rows count from 1. Row 2, the three bytes, is the one read as an integer, so moving rows in
    // the table means changing the test below.
    int row = 0;
    for (const auto& bytes : kBadData) {
        ++row;
        // For the first row the size is 0 and data() may be null.
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CString text("unchanged");
        std::int32_t value = 0;
        try {
            if (row == 2)
                ar >> value;
            else
                ar >> text;
            // Reached only if the load returned normally.
            ADD_FAILURE() << "row " << row << ": no exception";
        } catch (const CArchiveException& e) {
            // Huge lengths must end the same way as short data. Row 6 announces 0xFFFFFFFE
            // characters and holds three, and still has to report the end of the file.
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << "row " << row;
        }
        // A failed load leaves its target alone, with no partial text in it.
        EXPECT_STREQ(text, "unchanged") << "row " << row;
    }
    double d;
    CMemFile empty;
    CArchive ar(&empty, CArchive::load);
    EXPECT_THROW(ar >> d, CArchiveException);
}

TEST(PlatformArchive, WrongDirectionThrows)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    std::int32_t value;
    CString text;
    try {
        storing >> value;
        ADD_FAILURE() << "loading from a storing archive";
    } catch (const CArchiveException& e) {
        // The cause names what the archive can do, not what was tried: a storing archive reports
        // writeOnly, a loading one readOnly.
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    EXPECT_THROW(storing >> text, CArchiveException);
    // Refused loads must not spoil the archive; closing it still has to work.
    storing.Close();

    const Bytes bytes = B({1, 0, 0, 0});
    CMemFile source(bytes.data(), 4);
    CArchive loading(&source, CArchive::load);
    try {
        loading << std::int32_t{1};
        ADD_FAILURE() << "storing into a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    EXPECT_THROW(loading << CString("x"), CArchiveException);
    EXPECT_THROW(loading << 1.0, CArchiveException);
}

TEST(PlatformArchive, StoringArchiveWritesOnCloseOrDestruction)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << std::int32_t{5};
        EXPECT_EQ(file.GetLength(), 0u);  // pending until flushed
        ar.Flush();
        EXPECT_EQ(file.GetLength(), 4u);
        // Left pending on purpose, so that the destructor at the end of the block has to write it.
        ar << std::int32_t{6};
    }
    EXPECT_EQ(file.GetData(), B({5, 0, 0, 0, 6, 0, 0, 0}));

    CArchive closed(&file, CArchive::store);
    closed.Close();
    // The direction is right here; the refusal comes from the archive being closed.
    EXPECT_THROW(closed << std::int32_t{7}, CArchiveException);
    EXPECT_THROW(CArchive(nullptr, CArchive::load), CArchiveException);
}

TEST(PlatformMemFile, ReadsWritesAndSeeksWithinItsData)
{
    CMemFile file;
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetPosition(), 6u);
    EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
    // Starting at offset 2, five bytes replace cdef and add one, so the length grows from 6 to 7.
    file.Write("XYZWV", 5);  // overwrites and extends
    EXPECT_EQ(std::string(file.GetData().begin(), file.GetData().end()), "abXYZWV");
    EXPECT_EQ(file.Seek(-3, CFile::end), 4u);
    // Zero-filled, so that the three bytes read below form a terminated string.
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u);
    EXPECT_STREQ(buffer, "ZWV");
    // Reading at the end gives 0 and does not throw, unlike a seek beyond the data.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    EXPECT_THROW(file.Seek(1, CFile::end), CFileException);
    EXPECT_THROW(file.Seek(-8, CFile::current), CFileException);
    // The offset has no positive counterpart in long long, so a range check that negated it would
    // overflow.
    EXPECT_THROW(file.Seek(std::numeric_limits<long long>::min(), CFile::current), CFileException);
    // The three refused seeks left the position at 7, where the read had ended.
    EXPECT_EQ(file.GetPosition(), 7u);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buffer, 2), 2u);
}

}  // namespace
