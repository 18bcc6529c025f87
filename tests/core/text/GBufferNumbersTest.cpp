#include "core/text/GAsciiSpace.h"
#include "core/text/GBuffer.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

std::string BufferNumbersStr(const GBuffer& b) {
    return std::string(b.Data() ? b.Data() : "", static_cast<size_t>(b.Length()));
}

GBuffer BufferNumbersBytes(const std::string& text) {
    return GBuffer(text.data(), static_cast<int32_t>(text.size()));
}

const double kNegativeNan = std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0);
const double kNan = std::copysign(std::numeric_limits<double>::quiet_NaN(), 1.0);
const double kBufferNumbersInf = std::numeric_limits<double>::infinity();

TEST(GAsciiSpaceTest, SetIsBackspaceTabLineFeedVerticalTabReturnAndSpace) {
    for (int value = 0; value <= 0xFFFF; ++value) {
        const bool expected =
            value == 8 || value == 9 || value == 10 || value == 11 || value == 13 || value == 32;
        ASSERT_EQ(IsAsciiSpaceUnit(static_cast<uint16_t>(value)), expected) << value;
        if (value <= 0xFF) {
            ASSERT_EQ(IsAsciiSpace(static_cast<uint8_t>(value)), expected) << value;
        }
    }
}

TEST(GBufferNumbersTest, IntegersPrintAsTheCLibraryDoes) {
    const long long values[] = {0,         1,         -1,       9,         10,
                                -10,       123456,    INT_MAX,  INT_MIN,   UINT_MAX,
                                LLONG_MAX, LLONG_MIN, -9999999, 100000000, 2147483648LL};
    for (const long long value : values) {
        SCOPED_TRACE(value);
        char expected[64];
        if (value >= INT_MIN && value <= INT_MAX) {
            std::snprintf(expected, sizeof expected, "%d", static_cast<int>(value));
            EXPECT_EQ(BufferNumbersStr(GBuffer(static_cast<int>(value))), expected);
            GBuffer set("old content");
            set.SetInt(static_cast<int>(value));
            EXPECT_EQ(BufferNumbersStr(set), expected);
            EXPECT_TRUE(set.IsOwned());
        }
        std::snprintf(expected, sizeof expected, "%u", static_cast<unsigned>(value));
        EXPECT_EQ(BufferNumbersStr(GBuffer(static_cast<unsigned>(value))), expected);
        std::snprintf(expected, sizeof expected, "%lld", value);
        EXPECT_EQ(BufferNumbersStr(GBuffer(value)), expected);
        std::snprintf(expected, sizeof expected, "%llu", static_cast<unsigned long long>(value));
        EXPECT_EQ(BufferNumbersStr(GBuffer(static_cast<unsigned long long>(value))), expected);
    }
}

TEST(GBufferNumbersTest, ZeroPaddedIntegers) {
    struct Case {
        int value;
        int digits;
        const char* expected;
    };
    const Case cases[] = {
        {7, 3, "007"},
        {-7, 3, "-007"},
        {1234, 2, "1234"},
        {0, 1, "0"},
        {0, 0, ""},
        {5, 0, "5"},
        {0, -3, "0"},
        {42, -1, "42"},
        {0, 4, "0000"},
        {-1, 1, "-1"},
        {INT_MIN, 12, "-002147483648"},
        {INT_MAX, 10, "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with " + std::to_string(c.digits) + " digits");
        GBuffer b("x");
        b.SetIntZeroPadded(c.value, c.digits);
        EXPECT_EQ(BufferNumbersStr(b), c.expected);
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.*d", c.digits, c.value);
        EXPECT_EQ(BufferNumbersStr(b), printed);
    }

    GBuffer wide;
    wide.SetIntZeroPadded(-7, 1000);
    EXPECT_EQ(wide.Length(), 1001);
    EXPECT_EQ(BufferNumbersStr(wide), "-" + std::string(999, '0') + "7");
    // Beyond the supported width the number itself is kept whole.
    wide.SetIntZeroPadded(7, 5000);
    EXPECT_EQ(wide.Length(), 1000);
    EXPECT_EQ(BufferNumbersStr(wide).back(), '7');
}

struct RealCase {
    double value;
    const char* expected;
};

TEST(GBufferNumbersTest, ShortFixedForm) {
    const RealCase cases[] = {
        {1.05, "1.05"},
        {100, "100.0"},
        {0.9999999, "1.0"},
        {1e20, "100000000000000000000.0"},
        {1.23456789, "1.234568"},
        {-0.0000004, "0.0"},
        {-1.5, "-1.5"},
        {0.0, "0.0"},
        {-0.0, "0.0"},
        {0.000001, "0.000001"},
        {-0.05, "-0.05"},
        {2.5, "2.5"},
        {123456789.125, "123456789.125"},
        {1e15, "1000000000000000.0"},
        {9223372036854775807.0, "9223372036854775808.0"},
        {18446744073709551616.0, "18446744073709551616.0"},
        {-36893488147419103232.0, "-36893488147419103232.0"},
        {kNan, "nan"},
        {kNegativeNan, "-nan"},
        {kBufferNumbersInf, "inf"},
        {-kBufferNumbersInf, "-inf"},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(BufferNumbersStr(GBuffer(c.value)), c.expected);
        GBuffer set("old");
        set.SetDouble(c.value);
        EXPECT_EQ(BufferNumbersStr(set), c.expected);
    }
}

TEST(GBufferNumbersTest, ShortFixedFormPrintsEveryDigitOfTheLargestValues) {
    const std::string max = BufferNumbersStr(GBuffer(DBL_MAX));
    EXPECT_EQ(max, "17976931348623157081452742373170435679807056752584499659891747680315726078002"
                   "85387605895586327668781715404589535143824642343213268894641827684675467035375"
                   "16986049910576551282076245490090389328944075868508455133942304583236903222948"
                   "16580855933212334827479782620414472316873817718091929988125040402618412485836"
                   "8.0");
    EXPECT_EQ(BufferNumbersStr(GBuffer(-1e300)).substr(0, 25), "-100000000000000005250476");
    EXPECT_EQ(BufferNumbersStr(GBuffer(-1e300)).size(), 1u + 301u + 2u);
}

TEST(GBufferNumbersTest, PreciseForm) {
    const RealCase cases[] = {
        {150000, "1.5e05"},
        {0.0005, "5.0e-04"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.001, "0.001"},
        {100000, "1.0e05"},
        {99999.5, "99999.5"},
        {0.0001, "1.0e-04"},
        {-150000, "-1.5e05"},
        {-0.0005, "-5.0e-04"},
        {0.0, "0.0"},
        {-0.0, "0.0"},
        {1.0, "1.0"},
        {-2.25, "-2.25"},
        {12345.678, "12345.677999999999884"},
        {1.23456789, "1.23456789"},
        {1e20, "1.0e20"},
        {1e300, "1.0e300"},
        {1.5e-300, "1.5e-300"},
        {DBL_MAX, "1.797693134862316e308"},
        {DBL_MIN, "2.225073858507201e-308"},
        {5e-324, "4.940656458412466e-324"},
        {0.000999, "9.99e-04"},
        {kNan, "nan"},
        {kNegativeNan, "-nan"},
        {kBufferNumbersInf, "inf"},
        {-kBufferNumbersInf, "-inf"},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.expected);
        GBuffer b("old");
        b.SetDoublePrecise(c.value);
        EXPECT_EQ(BufferNumbersStr(b), c.expected);
    }
}

TEST(GBufferNumbersTest, FixedDecimalsForm) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {3.14159, 2, "3.14"},
        {2.5, 2, "2.5"},
        {2.0, 2, "2.0"},
        {2.999, 2, "3.0"},
        {2.5, 0, "3."},
        {-2.5, 0, "-3."},
        {0.4, 0, "0."},
        {-0.4, 0, "0."},
        {-0.0000001, 2, "0.0"},
        {-0.0000001, 7, "-0.0000001"},
        {0.125, 2, "0.13"},
        {1e20, 3, "100000000000000000000.0"},
        {0.1000000000000001, 16, "0.1000000000000001"},
        {0.0100000000000001, 16, "0.0100000000000001"},
        {1.0 / 3.0, 16, "0.3333333333333333"},
        {1.0 / 3.0, 17, "0.3333333333333333"},
        {1.0 / 3.0, -1, "0.3333333333333333"},
        {1.0 / 3.0, INT_MIN, "0.3333333333333333"},
        {123456.0, 5, "123456.0"},
        {kNegativeNan, 3, "-nan"},
        {-kBufferNumbersInf, 3, "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " with " + std::to_string(c.decimals));
        GBuffer b("old");
        b.SetDoubleFixed(c.value, c.decimals);
        EXPECT_EQ(BufferNumbersStr(b), c.expected);
    }
}

TEST(GBufferNumbersTest, PrintfFormTrimsZerosAfterThePoint) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {2.5, "%f", "2.5"},
        {2.0, "%f", "2"},
        {1.5e20, "%.15g", "1.5e+20"},
        {100.0, "%.15g", "100"},
        {2.5, "%.0f", "2"},
        {3.14159, "%.2f", "3.14"},
        {3.10001, "%.4f", "3.1"},
        {0.0, "%.4f", "0"},
        {-0.0, "%f", "-0"},
        {1e-5, "%.15g", "1e-05"},
        {1.5e-5, "%.2E", "1.50E-05"},
        {120.0, "%#.0f", "120"},
        {100.0, "%5.1f pt", "100.0 pt"},
        {2.5, "%.1f%%", "2.5%"},
        {2.5, "%+08.3lf", "+002.5"},
        {kNan, "%f", "nan"},
        {-kBufferNumbersInf, "%f", "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(BufferNumbersStr(GBuffer(c.value, GBuffer(c.format))), c.expected);
    }
}

TEST(GBufferNumbersTest, PrintfFormWithoutExactlyOneRealConversionGivesEmptyText) {
    const char* formats[] = {"",     "no conversion", "%d", "%s", "%n", "%f %f", "%*f",
                             "%.*f", "%Lf",           "%%", "%",  "%q", "%llf",  "%5"};
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        EXPECT_EQ(GBuffer(1.5, GBuffer(format)).Length(), 0);
    }
}

TEST(GBufferNumbersTest, PrintfFormIsBoundedAndReadsAnUnterminatedFormat) {
    EXPECT_EQ(GBuffer(1.5, GBuffer("%1023.1f")).Length(), 1023);
    const std::string longFormat = "%1000.1f" + std::string(40, 'x');
    EXPECT_EQ(BufferNumbersStr(GBuffer(1.5, GBuffer(longFormat.c_str()))),
              std::string(997, ' ') + "1.5" + std::string(23, 'x'));
    // Wider fields could only be cut off, and the C library would allocate for all of them.
    EXPECT_EQ(GBuffer(1.0, GBuffer("%1024f")).Length(), 0);
    EXPECT_EQ(GBuffer(1.0, GBuffer("%+08.2147438364e")).Length(), 0);
    GBuffer format;
    format.AssignBorrowed("%.2fXYZ", 4);
    EXPECT_EQ(BufferNumbersStr(GBuffer(1.25, format)), "1.25");
}

// The application sets the user's locale for its interface; numbers must not follow it.
TEST(GBufferNumbersTest, NumbersIgnoreADecimalCommaLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    QZV_NEED(std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE"),
             "a locale with a decimal comma (de_DE.UTF-8)");
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string localPrint = probe;
    const std::string printf = BufferNumbersStr(GBuffer(1234.5, GBuffer("%.2f")));
    const std::string precise = [] {
        GBuffer b;
        b.SetDoublePrecise(1234.5);
        return BufferNumbersStr(b);
    }();
    const double parsed = GBuffer("1.5").ToDouble();
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_EQ(localPrint, "1,5"); // the locale really was in effect
    EXPECT_EQ(printf, "1234.5");
    EXPECT_EQ(precise, "1234.5");
    EXPECT_EQ(parsed, 1.5);
}

TEST(GBufferNumbersTest, ToIntReadsAsAtolWithin32Bits) {
    struct Case {
        std::string text;
        int32_t expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"  -42x", -42},
        {"+7", 7},
        {"\t\n\v\f\r 12", 12},
        {"\b12", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"", 0},
        {"abc", 0},
        {"007", 7},
        {std::string("12\0 34", 6), 12},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999999", INT32_MAX},
        {"-99999999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BufferNumbersBytes(c.text).ToInt(), c.expected);
    }
    EXPECT_EQ(GBuffer().ToInt(), 0);
}

TEST(GBufferNumbersTest, ToInt64AndToInt32WrapWithoutChecks) {
    struct Case {
        std::string text;
        int64_t expected64;
        int32_t expected32;
    };
    const Case cases[] = {
        {"\t+42abc", 42, 42},
        {"-", 0, 0},
        {"+", 0, 0},
        {"", 0, 0},
        {"\v7", 7, 7},
        {"\b 9", 9, 9},
        {"\f7", 0, 0},
        {"\x1c"
         "7",
         0, 0},
        {"-0", 0, 0},
        {"--1", 0, 0},
        {"12 34", 12, 12},
        {"2147483647", 2147483647, INT32_MAX},
        {"2147483648", 2147483648LL, INT32_MIN},
        {"-2147483648", -2147483648LL, INT32_MIN},
        {"4294967297", 4294967297LL, 1},
        {"9223372036854775807", INT64_MAX, -1},
        {"9223372036854775808", INT64_MIN, 0},
        {"-9223372036854775808", INT64_MIN, 0},
        {"18446744073709551617", 1, 1},
        {"-18446744073709551615", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BufferNumbersBytes(c.text).ToInt64(), c.expected64);
        EXPECT_EQ(BufferNumbersBytes(c.text).ToInt32(), c.expected32);
    }
}

TEST(GBufferNumbersTest, ToDoubleReadsTheLongestRealPrefix) {
    struct Case {
        std::string text;
        double expected;
    };
    const Case cases[] = {
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3x", 1000.0},
        {"INFINITY", kBufferNumbersInf},
        {"-Inf", -kBufferNumbersInf},
        {"infinit", kBufferNumbersInf},
        {"abc", 0},
        {"", 0},
        {".", 0},
        {"-", 0},
        {" 5", 0},
        {"+.5e-1", 0.05},
        {"1e", 1},
        {"1E+", 1},
        {"-12.25e2", -1225},
        {"3.14abc", 3.14},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {std::string("2.5\0"
                     "9",
                     5),
         2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BufferNumbersBytes(c.text).ToDouble(), c.expected);
    }
    EXPECT_TRUE(std::isnan(GBuffer("nan").ToDouble()));
    EXPECT_TRUE(std::isnan(GBuffer("NaN(0x1234)tail").ToDouble()));
    EXPECT_TRUE(std::signbit(GBuffer("-0").ToDouble()));

    // No terminator is needed: only the buffer's own bytes are read.
    GBuffer borrowed;
    borrowed.AssignBorrowed("123456", 3);
    EXPECT_EQ(borrowed.ToDouble(), 123.0);
    EXPECT_EQ(borrowed.ToInt64(), 123);
    EXPECT_EQ(borrowed.ToInt(), 123);
}

// The nearest double to the text, whatever its digit count, as Python's float() reads it
// (python3 -c "print(float(text).hex())"); out of range: infinity or zero with the text's sign.
TEST(GBufferNumbersTest, ToDoubleRoundsToTheNearestDouble) {
    struct Case {
        std::string text;
        double expected;
    };
    const Case cases[] = {
        {"120000000000000019461570560", 0x1.8d0bf423c03dap+86},
        {"12.e25", 0x1.8d0bf423c03d9p+86},
        {"0.1", 0x1.999999999999ap-4},
        {"3.14159265358979323846264338327950288", 0x1.921fb54442d18p+1},
        // Halfway between two doubles: ties go to the even one unless a later digit decides.
        {"9007199254740993", 0x1.0000000000000p+53},
        {"9007199254740993.0000000000000000001", 0x1.0000000000001p+53},
        {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {"2.2250738585072012e-308", 0x1.0000000000000p-1022},
        {"4.9406564584124654e-324", 0x0.0000000000001p-1022},
        {"2.4703282292062328e-324", 0x0.0000000000001p-1022},
        {"1.7976931348623158e308", 0x1.fffffffffffffp+1023},
        {"17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901"
         "79775872070963302864166928879109465555478519404026306574886715058206819089020007083836762"
         "73854845817711531764475730270069855571366959622842914819860834936475292719074168444365510"
         "704342711559699508093042880177904174497791.9999999",
         0x1.fffffffffffffp+1023},
        {"0." + std::string(312, '0') + "1e5", 0x0.730d67819e8d2p-1022},
        {"1.7976931348623159e308", kBufferNumbersInf},
        {"9.4E8189", kBufferNumbersInf},
        {"-1e400", -kBufferNumbersInf},
        {"1" + std::string(400, '0'), kBufferNumbersInf},
        {"2.4703282292062327e-324", 0.0},
        {"1e-400", 0.0},
        {"0." + std::string(400, '0') + "1", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BufferNumbersBytes(c.text).ToDouble(), c.expected);
    }
    EXPECT_TRUE(std::signbit(GBuffer("-1e-400").ToDouble())) << "underflow keeps the sign";
    EXPECT_EQ(GBuffer("+-1").ToDouble(), 0.0) << "one sign at most";
    EXPECT_EQ(GBuffer("--1").ToDouble(), 0.0);
}

TEST(GBufferNumbersTest, PreciseFormReadsBackToTheSameValue) {
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-307, 307);
    GBuffer text;
    for (int i = 0; i < 2000; ++i) {
        const double value = (i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
        text.SetDoublePrecise(value);
        SCOPED_TRACE(BufferNumbersStr(text));
        const double back = text.ToDouble();
        // Fixed layout keeps 15 decimals, so values just above 0.001 keep about 12 digits.
        EXPECT_NEAR(back, value, std::fabs(value) * 1e-12);
    }
}

} // namespace

namespace {

// Hundreds of fraction digits once tripped an assertion inside the real parser.
TEST(GBufferNumbersTest, LongFractionsDoNotAbort) {
    std::string zeros = "0." + std::string(400, '0');
    EXPECT_EQ(GBuffer(zeros.c_str()).ToDouble(), 0.0);
    std::string tiny = zeros + "1";
    EXPECT_GE(GBuffer(tiny.c_str()).ToDouble(), 0.0);
}

} // namespace
