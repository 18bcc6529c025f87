#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

std::string AsciiText(const GString& s) {
    EXPECT_EQ(s.Encoding(), GAsciiEncodingGet());
    const GBuffer& b = s.Bytes();
    return std::string(b.Data() ? b.Data() : "", static_cast<size_t>(b.Length()));
}

GString StringNumbersUtf16(const std::u16string& text) {
    return GString(text.data(), static_cast<int>(text.size() * 2), GUnicodeEncodingGet(), true);
}

TEST(GStringNumbersTest, NumbersMakeAsciiText) {
    EXPECT_EQ(AsciiText(GString(-42)), "-42");
    EXPECT_EQ(AsciiText(GString(4000000000u)), "4000000000");
    EXPECT_EQ(AsciiText(GString(-9000000000LL)), "-9000000000");
    EXPECT_EQ(AsciiText(GString(18446744073709551615ULL)), "18446744073709551615");
    EXPECT_EQ(AsciiText(GString(2.5, 0)), "3.");
    EXPECT_EQ(AsciiText(GString(3.14159, 2)), "3.14");
    EXPECT_EQ(AsciiText(GString(2.0, GBuffer("%f"))), "2");

    GString s = StringNumbersUtf16(u"old text");
    s.SetInt(7);
    EXPECT_EQ(AsciiText(s), "7");
    s.SetIntZeroPadded(-7, 3);
    EXPECT_EQ(AsciiText(s), "-007");
    s.SetDoublePrecise(150000);
    EXPECT_EQ(AsciiText(s), "1.5e05");
    s.SetDoubleFixed(1.0 / 3.0, 17);
    EXPECT_EQ(AsciiText(s), "0.3333333333333333");
}

TEST(GStringNumbersTest, TextIsReadFromItsAsciiForm) {
    EXPECT_EQ(StringNumbersUtf16(u"123").ToInt(), 123);
    EXPECT_EQ(StringNumbersUtf16(u"\t+42abc").ToInt64(), 42);
    EXPECT_EQ(StringNumbersUtf16(u"4294967297").ToInt32(), 1);
    EXPECT_EQ(StringNumbersUtf16(u"1e3x").ToDouble(), 1000.0);
    EXPECT_EQ(GString("-17").ToInt(), -17);
    // A character outside ASCII stops the number like any other non-digit.
    EXPECT_EQ(StringNumbersUtf16(u"12\u00e934").ToInt64(), 12);
    EXPECT_EQ(GString().ToInt(), 0);
    EXPECT_EQ(GString().ToDouble(), 0.0);
}

} // namespace
