#include "core/text/GNumberFormat.h"

#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

std::string Pdf(double x, bool trailingSpace = false) {
    GBuffer out("previous contents");
    FormatPDFNumber(x, out, trailingSpace);
    return GBuffer::ToStdString(out);
}

const char kOneE50[] = "100000000000000007629769841091887003294964970946560";

TEST(GNumberFormatTest, FormatPDFNumberWritesEachRangeShortAndWithoutExponent) {
    struct Case {
        double x;
        std::string text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-2, "-2"},
        {3, "3"},
        {0.123456, "0.12346"},
        {0.1, "0.1"},
        {-0.1, "-0.1"},
        {12345.678, "12345.678"},
        {0.05, "0.05"},
        {1e-20, "0"},
        {1e-16, "0"},
        {-0.000000000000000001, "0"},
        {9999.99999, "9999.99999"},
        {-9999.99999, "-9999.99999"},
        {9999.999996, "10000"},
        {10000.5, "10000.5"},
        {-123456.25, "-123456.25"},
        {1e60, kOneE50},
        {-1e60, std::string("-") + kOneE50},
        {std::numeric_limits<double>::infinity(), kOneE50},
        {-0.000004, "-0.000004"},
        {0.000123456789, "0.000123456"},
        {-0.0123, "-0.0123"},
        {0.09999999, "0.0999999"},
        {0.0000000001234567, "0.000000000123456"},
        {1234.000004, "1234"},
        {0.000004, "0.000004"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {-std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Pdf(c.x), c.text);
    }
    EXPECT_EQ(Pdf(3, true), "3 ");
    EXPECT_EQ(Pdf(-0.5, true), "-0.5 ");
    EXPECT_EQ(Pdf(1e-20, true), "0 ");
}

// Whatever the range, the text must read back as the value to within what the range keeps.
TEST(GNumberFormatTest, FormatPDFNumberReadsBackWithinItsPrecision) {
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> exponent(-15.0, 8.0);
    for (int i = 0; i < 20000; ++i) {
        const double x = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        const std::string text = Pdf(x);
        SCOPED_TRACE(text);
        ASSERT_EQ(text.find_first_not_of("-0123456789."), std::string::npos);
        double back = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(r.ptr, text.data() + text.size());
        const double magnitude = std::fabs(x);
        const double tolerance =
            magnitude < 0.1 ? magnitude * 1.1e-5 + 1e-16 : 5.0001e-6 + magnitude * 1e-15;
        ASSERT_NEAR(back, x, tolerance);
    }
}

std::string Precise(double x, bool trailingSpace = false) {
    GBuffer out("previous contents");
    FormatPDFNumberPrecise(x, out, trailingSpace);
    return GBuffer::ToStdString(out);
}

TEST(GNumberFormatTest, FormatPDFNumberPreciseWritesTheShortestExactText) {
    struct Case {
        double x;
        std::string text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-2, "-2"},
        {0.123456789, "0.123456789"},
        {-0.123456789, "-0.123456789"},
        {612.123456789, "612.123456789"},
        {0.000123456789, "0.000123456789"},
        {1e-7, "0.0000001"},
        // Products keep the digits that make them the value a reader computes.
        {0.12 * 4810, "577.1999999999999"},
        {0.12 * 6624, "794.88"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-70, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Precise(c.x), c.text);
    }
    EXPECT_EQ(Precise(0.25, true), "0.25 ");
    const std::string large = Precise(1e60);
    EXPECT_EQ(large.size(), 51u);
    EXPECT_EQ(large.substr(0, 4), "1000");
}

// Every magnitude a matrix holds reads back as the same value.
TEST(GNumberFormatTest, FormatPDFNumberPreciseReadsBackExactly) {
    std::mt19937_64 random(54321);
    std::uniform_real_distribution<double> exponent(-12.0, 9.0);
    for (int i = 0; i < 20000; ++i) {
        const double x = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        const std::string text = Precise(x);
        SCOPED_TRACE(text);
        ASSERT_EQ(text.find_first_not_of("-0123456789."), std::string::npos);
        ASSERT_TRUE(text.find('.') == std::string::npos || text.back() != '0');
        double back = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(r.ptr, text.data() + text.size());
        ASSERT_EQ(back, x);
    }
}

// The application runs in the user's locale; content streams must not follow it.
TEST(GNumberFormatTest, FormatPDFNumberIgnoresADecimalCommaLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    QZV_NEED(std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE"),
             "a locale with a decimal comma (de_DE.UTF-8)");
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string local = probe;
    const std::string large = Pdf(12345.5);
    const std::string common = Pdf(1.25);
    const std::string small = Pdf(0.0125);
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_EQ(local, "1,5");
    EXPECT_EQ(large, "12345.5");
    EXPECT_EQ(common, "1.25");
    EXPECT_EQ(small, "0.0125");
}

TEST(GNumberFormatTest, FormatSixDigitsPadsAndCountsSignificantDigits) {
    struct Case {
        unsigned n;
        const char* digits;
        int significant;
    };
    const Case cases[] = {
        {0, "000000", 0},      {7, "000007", 1},      {42, "000042", 2},
        {999, "000999", 3},    {1000, "001000", 4},   {12345, "012345", 5},
        {100000, "100000", 6}, {999999, "999999", 6}, {1234567, "234567", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        char out[6];
        EXPECT_EQ(FormatSixDigits(c.n, out), c.significant);
        EXPECT_EQ(std::string(out, 6), c.digits);
    }
}

TEST(GNumberFormatTest, IsRealNumberTextAcceptsTheDecimalForms) {
    struct Case {
        const char* text;
        bool real;
    };
    const Case cases[] = {
        {"1", true},       {"-12", true},   {"+0", true},      {"1.", true},     {".5", true},
        {"-1.5e+3", true}, {"2E7", true},   {"3.25e-2", true}, {"-.5E5", true},  {"1.e2", true},
        {"1e", false},     {".", false},    {"+", false},      {"", false},      {"-", false},
        {"e5", false},     {".e5", false},  {"1e+", false},    {"1.5.2", false}, {" 1", false},
        {"1 ", false},     {"0x10", false}, {"1,5", false},    {"++1", false},   {"1e5.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsRealNumberText(GBuffer(c.text)), c.real);
    }
    EXPECT_FALSE(IsRealNumberText(GBuffer("1\0", 2)));
}

TEST(GNumberFormatTest, RomanNumeralsAreSubtractiveWithoutUpperLimit) {
    struct Case {
        unsigned n;
        const char* upper;
    };
    const Case cases[] = {
        {0, ""},        {1, "I"},         {4, "IV"},   {9, "IX"},         {14, "XIV"},
        {40, "XL"},     {90, "XC"},       {400, "CD"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"},
        {4000, "MMMM"}, {2024, "MMXXIV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(GBuffer::ToStdString(RomanNumeralUpper(c.n)), c.upper);
        std::string lower = c.upper;
        for (char& ch : lower)
            ch = static_cast<char>(ch - 'A' + 'a');
        EXPECT_EQ(GBuffer::ToStdString(RomanNumeralLower(c.n)), lower);
    }
    EXPECT_EQ(RomanNumeralLower(1000000).Length(), 1000);
}

TEST(GNumberFormatTest, NegateComparisonTypeSwapsEachOperatorWithItsOpposite) {
    const int32_t negations[][2] = {{1, 5}, {2, 6}, {3, 4}, {4, 3}, {5, 1}, {6, 2}};
    for (const auto& pair : negations) {
        SCOPED_TRACE(pair[0]);
        EXPECT_EQ(NegateComparisonType(pair[0]), pair[1]);
        EXPECT_EQ(NegateComparisonType(NegateComparisonType(pair[0])), pair[0]);
    }
    for (int32_t unknown : {0, 7, -1, 1000})
        EXPECT_EQ(NegateComparisonType(unknown), unknown);
}

} // namespace
