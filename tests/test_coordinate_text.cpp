// SPDX-License-Identifier: MIT
// Coordinate tuple texts: values joined by a separator, and the comma forms with DMS.
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/CoordinateText.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Two overloads of dfPrintXYZ are told apart by argument order: text before values joins them with
// a separator, values before text prints the comma forms chosen by a mode. Joined and Comma wrap
// one overload each and return the text as a string, so the tables can be compared row by row. The
// remaining tests run the same calls on very long values and from several threads at once.
constexpr std::size_t kTextSize = 4 * kNumberTextCapacity;

std::string Joined(std::vector<double> values, int count, int digits, char separator)
{
    char text[kTextSize];
    // The marker shows whether the call wrote anything: a count of 0 or below must leave it, while
    // an unsupported comma mode must replace it with an empty text.
    std::strcpy(text, "untouched");
    dfPrintXYZ(text, values.data(), count, digits, separator);
    return text;
}

std::string Comma(std::vector<double> values, int mode, int digits)
{
    // Modes 4 and 104 print four values, so shorter rows are padded with zeros.
    values.resize(4, 0.0);
    char text[kTextSize];
    std::strcpy(text, "untouched");
    dfPrintXYZ(values.data(), text, mode, digits);
    return text;
}

// clang-format off
struct JoinedCase { std::vector<double> values; int count; int digits; char separator; const char* text; };
const JoinedCase kJoinedCases[] = {
    {{1.5, 2.25, 7}, 3, 3, ' ', "1.5 2.25 7"},
    {{1.5, 2.25, 7}, 1, 3, ' ', "1.5"},
    {{1.5, 2.25, 7}, 2, 0, ';', "2;2"},
    {{-0.0, 12.5}, 2, 3, '\t', "0\t12.5"},
    {{1.5, 2.25, 7}, 0, 3, ' ', "untouched"},
    {{1.5, 2.25, 7}, -4, 3, ' ', "untouched"},
    {{0.1, 0.2}, 2, 15, ' ', "0.1 0.2"},
};
// clang-format on

TEST(CoordinateText, ValuesJoinedBySeparator)
{
    for (const auto& c : kJoinedCases) EXPECT_EQ(Joined(c.values, c.count, c.digits, c.separator), c.text) << c.count;
}

TEST(CoordinateText, ManyLongValuesFitTheirArea)
{
    // The old 1024-byte copy area would have overflowed here; every text is kept whole.
    std::vector<double> values(12, -1.2345678901234567e250);
    // One kNumberTextCapacity per value has to hold the number and its separator or final null.
    std::vector<char> text(values.size() * kNumberTextCapacity);
    dfPrintXYZ(text.data(), values.data(), static_cast<int>(values.size()), 15, ',');
    const std::string joined = text.data();
    std::string expected = "-1.2345678901234567e+250";
    for (int i = 1; i < 12; ++i) expected += ",-1.2345678901234567e+250";
    EXPECT_EQ(joined, expected);
}

struct CommaCase {
    std::vector<double> values;
    int mode;
    int digits;
    const char* text;
};
// Modes 102 to 104 swap the first two values and print them as degrees, minutes and seconds: 39.5,
// 16.5 gives 163000.00,393000.00. Third and fourth values stay plain numbers.
const CommaCase kCommaCases[] = {
    {{1.5, 2.25, 7}, 2, 3, "1.5,2.25"},
    {{1.5, 2.25, 7}, 3, 3, "1.5,2.25,7"},
    {{1.5, 2.25, 7, 0.5}, 4, 9, "1.5,2.25,7,0.5"},
    {{12.5, 12.25}, 2, 3, "12.5,12.25"},
    {{39.5, 16.5, 4.75}, 102, 2, "163000.00,393000.00"},
    {{39.5, 16.5, 4.75}, 103, 2, "163000.00,393000.00,4.75"},
    {{39.5, 16.5, 4.75, 100}, 104, 2, "163000.00,393000.00,4.75,100"},
    {{39.9, 116.5}, 102, 2, "1163000.00,395360.00"},
    {{39.9, 116.5}, 102, 0, "1163000,395360"},
    {{1.5, 2.25, 7}, 5, 3, ""},
    {{1.5, 2.25, 7}, 101, 3, ""},
    {{1.5, 2.25, 7}, 1, 3, ""},
    {{1.5, 2.25, 7}, 0, 3, ""},
    {{1.5, 2.25, 7}, -102, 3, ""},
    {{1.5, 2.25, 7}, 105, 3, ""},
};

TEST(CoordinateText, CommaModes)
{
    for (const auto& c : kCommaCases) EXPECT_EQ(Comma(c.values, c.mode, c.digits), c.text) << "mode " << c.mode;
}

TEST(CoordinateText, ThreadsPrintAtOnce)
{
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // Each thread counts in its own element of failures, which is read after the joins, so no
        // lock is needed.
        threads.emplace_back([t, &failures] {
            const std::string joined = std::to_string(t) + ".5 " + std::to_string(t) + ".25";
            // For t = 3 this is 133000.00,333000.00, from 33.5 and 13.5 swapped. The pattern needs
            // t to be a single digit.
            const std::string dms = std::to_string(10 + t) + "3000.00,3" + std::to_string(t) + "3000.00";
            for (int i = 0; i < 20000; ++i) {
                if (Joined({t + 0.5, t + 0.25}, 2, 3, ' ') != joined) ++failures[t];
                if (Comma({30.5 + t, 10.5 + t}, 102, 2) != dms) ++failures[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

}  // namespace
