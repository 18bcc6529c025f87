/*
 * Checks the CFF number code in both directions: bytes are decoded and compared with known values,
 * and numbers are encoded and compared with known bytes or read back. Many cases sit on the limits
 * where one operand form gives way to the next. Decoding reports the bytes used or -1, and a
 * refused value must not reach the output. The last test looks up predefined tables and standard
 * strings.
 */
#include "fonts/formats/GFCFFOperands.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFPredefinedTables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using FCFFOperandsBytes = std::vector<uint8_t>;

GBuffer Buffer(const FCFFOperandsBytes& bytes) {
    return GBuffer(bytes.data(), int32_t(bytes.size()));
}

FCFFOperandsBytes FCFFOperandsToBytes(const GBuffer& buffer) {
    return FCFFOperandsBytes(buffer.Data(), buffer.Data() + buffer.Length());
}

int32_t Decode(const FCFFOperandsBytes& bytes, double& value) {
    return DecodeCFFNumber(bytes.data(), bytes.data() + bytes.size(), value);
}

// The two-byte forms add 108 to what the bytes count: 0xFA 0xFF is 3 * 256 + 255 + 108 = 1131.
// Reals hold a digit or sign in each half byte: a is the point, b is E, c is E-, e is minus and f
// ends the number, so 1C 3F reads 1E-3. The rejected reals lack the end, have two points, put a
// minus inside the number or use the reserved d.
TEST(GFCFFOperandsTest, DecodesEveryOperandForm) {
    const struct {
        FCFFOperandsBytes bytes;
        int32_t used;
        double value;
    } cases[] = {
        {{0x8B}, 1, 0},
        {{0x20}, 1, -107},
        {{0xF6}, 1, 107},
        {{0xF7, 0x00}, 2, 108},
        {{0xFA, 0xFF}, 2, 1131},
        {{0xFB, 0x00}, 2, -108},
        {{0xFE, 0xFF}, 2, -1131},
        {{28, 0xFF, 0x38}, 3, -200},
        {{29, 0xFF, 0xFF, 0xFF, 0xFF}, 5, -1},
        {{29, 0x7F, 0xFF, 0xFF, 0xFF}, 5, 2147483647.0},
        {{0x1E, 0x1C, 0x3F}, 3, 0.001},
        {{0x1E, 0xE2, 0xA2, 0x5F}, 4, -2.25},
        {{0x1E, 0x2A, 0x5F}, 3, 2.5},
        {{0x1E, 0x1B, 0x2F}, 3, 100},
        // Trailing bytes are not the number's.
        {{0x1E, 0x0A, 0x5F, 0x8B}, 3, 0.5},
        // Not numbers, or cut short.
        {{0x1E, 0x1C}, -1, 0},
        {{0x1E, 0x1A, 0xAF}, -1, 0},
        {{0x1E, 0x1E, 0x2F}, -1, 0},
        {{0x1E, 0x1D, 0x2F}, -1, 0},
        {{28, 0x01}, -1, 0},
        {{29, 0, 0, 0}, -1, 0},
        {{0xF7}, -1, 0},
        {{0xFF}, -1, 0},
        {{0x16}, -1, 0},
        {{31}, -1, 0},
        {{}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        // No case expects 12345, so a decoder that returns the right length without storing a
        // value is caught.
        double value = 12345;
        EXPECT_EQ(Decode(c.bytes, value), c.used);
        if (c.used > 0) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST(GFCFFOperandsTest, LongRealsKeepTheirMagnitudeAndHugeExponentsEndQuickly) {
    double value = 0;
    // Eleven integer digits: 12345678901.
    ASSERT_EQ(Decode({0x1E, 0x12, 0x34, 0x56, 0x78, 0x90, 0x1F}, value), 7);
    EXPECT_NEAR(value, 12345678901.0, 10);
    // A long run of exponent digits must neither loop per unit nor overflow.
    FCFFOperandsBytes huge = {0x1E, 0x1B};
    // Each 0x99 holds two nines, so the exponent has 200000 digits; the result is infinity and the
    // whole run is still consumed.
    huge.insert(huge.end(), 100000, 0x99);
    huge.push_back(0xFF);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Decode(huge, value), int32_t(huge.size()) - 0);
    EXPECT_TRUE(std::isinf(value));
    FCFFOperandsBytes tiny = {0x1E, 0x1C};
    // Ten nines as a negative exponent are already too large for 32 bits, and the value becomes 0.
    tiny.insert(tiny.end(), 5, 0x99);
    tiny.push_back(0xFF);
    ASSERT_GT(Decode(tiny, value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(GFCFFOperandsTest, IntegersAreExactlyOneNumberInTheIntegerRange) {
    int32_t value = 0;
    // Bytes left over after the first number make the read fail. Reals are cut towards zero: 2.5
    // gives 2 and -2.25 gives -2, where rounding down would give -3.
    EXPECT_FALSE(ReadCFFInteger(Buffer({0x8B, 0x8B}), value));
    ASSERT_TRUE(ReadCFFInteger(Buffer({0x1E, 0x2A, 0x5F}), value));
    EXPECT_EQ(value, 2);
    ASSERT_TRUE(ReadCFFInteger(Buffer({0x1E, 0xE2, 0xA2, 0x5F}), value));
    EXPECT_EQ(value, -2);
    // 1e10 and -3e9 are outside the 32-bit range: no integer, and no undefined conversion.
    EXPECT_FALSE(ReadCFFInteger(Buffer({0x1E, 0x1B, 0x10, 0xFF}), value));
    EXPECT_FALSE(ReadCFFInteger(Buffer({0x1E, 0xE3, 0xB9, 0xFF}), value));
    EXPECT_FALSE(ReadCFFInteger(Buffer({}), value));

    GTable<int> numbers;
    // The result is the number of bytes not read: 0xFF starts no number, so 1 byte is left after 0
    // and 1. In the next call 1e10 does not fit an int32_t, and its 4 bytes are left after the 1.
    EXPECT_EQ(ReadCFFIntegers(Buffer({0x8B, 0x8C, 0xFF}), numbers), 1);
    ASSERT_EQ(numbers.GetCount(), 2);
    EXPECT_EQ(numbers[0], 0);
    EXPECT_EQ(numbers[1], 1);
    numbers.RemoveAll();
    EXPECT_EQ(ReadCFFIntegers(Buffer({0x8C, 0x1E, 0x1B, 0x10, 0xFF}), numbers), 4);
    EXPECT_EQ(numbers.GetCount(), 1);

    int32_t first = 0;
    int32_t second = 0;
    ASSERT_TRUE(ReadCFFIntegerPair(Buffer({0x8C, 28, 0x01, 0x00}), first, second));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 256);
    EXPECT_FALSE(ReadCFFIntegerPair(Buffer({0x8C}), first, second));
    EXPECT_FALSE(ReadCFFIntegerPair(Buffer({0x8C, 0x8C, 0x8C}), first, second));
}

// One byte reaches from -107 to 107, two bytes reach 1131 either way, three bytes cover 16 bits,
// and the rest takes five. 1132 is the first value past two bytes: 28, then 0x046C.
TEST(GFCFFOperandsTest, IntegersAreWrittenInTheShortestForm) {
    const struct {
        int32_t value;
        FCFFOperandsBytes bytes;
    } cases[] = {
        {0, {0x8B}},
        {107, {0xF6}},
        {-107, {0x20}},
        {108, {0xF7, 0x00}},
        {1131, {0xFA, 0xFF}},
        {1132, {28, 0x04, 0x6C}},
        {-1131, {0xFE, 0xFF}},
        {-1132, {28, 0xFB, 0x94}},
        {32767, {28, 0x7F, 0xFF}},
        {-32768, {28, 0x80, 0x00}},
        {32768, {29, 0x00, 0x00, 0x80, 0x00}},
        {-2147483647 - 1, {29, 0x80, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        GBuffer out;
        AppendCFFInteger(out, c.value);
        EXPECT_EQ(FCFFOperandsToBytes(out), c.bytes);
        double back = 0;
        EXPECT_EQ(Decode(c.bytes, back), int32_t(c.bytes.size()));
        EXPECT_EQ(back, c.value);
    }
}

// The one- and two-byte forms do not overlap, so 100 is refused in 2 bytes, while 5 fits in 3
// because the 16-bit form takes small values too. Widths 0 and 4 have no form. The smallest
// int32_t is a special case, as its absolute value does not fit the type.
TEST(GFCFFOperandsTest, FixedWidthIntegersRefuseValuesOfOtherWidths) {
    const struct {
        int32_t value;
        int32_t width;
        FCFFOperandsBytes bytes;
    } cases[] = {
        {100, 1, {0xEF}},
        {108, 1, {}},
        {100, 2, {}},
        {-1131, 2, {0xFE, 0xFF}},
        {1132, 2, {}},
        {-2147483647 - 1, 2, {}},
        {5, 3, {28, 0x00, 0x05}},
        {40000, 3, {}},
        {40000, 5, {29, 0x00, 0x00, 0x9C, 0x40}},
        {1, 4, {}},
        {1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.width));
        uint8_t place[5] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        const bool written = PutCFFInteger(place, c.value, c.width);
        EXPECT_EQ(written, !c.bytes.empty());
        if (written) {
            EXPECT_EQ(FCFFOperandsBytes(place, place + c.width), c.bytes);
        } else {
            EXPECT_EQ(place[0], 0xAA);
        }
    }
}

// Whole numbers in the integer range take the integer form, so 2.0 is the single byte 0x8D. The
// fractions here are spelled out with a leading zero: 0.001 is the half bytes 0 a 0 0 1 f.
TEST(GFCFFOperandsTest, RealsAreWrittenShortAndReadBackUnchanged) {
    const struct {
        double value;
        FCFFOperandsBytes bytes;
    } cases[] = {
        {0.5, {0x1E, 0x0A, 0x5F}},
        {-0.25, {0x1E, 0xE0, 0xA2, 0x5F}},
        {2.0, {0x8D}},
        {0.001, {0x1E, 0x0A, 0x00, 0x1F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        GBuffer out;
        ASSERT_TRUE(AppendCFFReal(out, c.value));
        EXPECT_EQ(FCFFOperandsToBytes(out), c.bytes);
    }
    // Values that six decimals would change: each must read back as the same double.
    for (const double value : {1.0 / 2048, 0.000488281, -1e-7, 3.0e12, 0.039625, 1.5e-30}) {
        SCOPED_TRACE(value);
        GBuffer out;
        ASSERT_TRUE(AppendCFFReal(out, value));
        double back = 0;
        ASSERT_TRUE(ReadCFFReal(out, back));
        EXPECT_EQ(back, value);
    }
    GBuffer out;
    EXPECT_FALSE(AppendCFFReal(out, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(AppendCFFReal(out, std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(out.IsEmpty());
}

TEST(GFCFFOperandsTest, BigEndianFieldsRefuseValuesTooLargeForThem) {
    GBuffer out;
    EXPECT_FALSE(AppendBigEndian(out, 256, 1));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_TRUE(AppendBigEndian(out, 255, 1));
    EXPECT_TRUE(AppendBigEndian(out, 0x010203, 3));
    EXPECT_EQ(FCFFOperandsToBytes(out), (FCFFOperandsBytes{0xFF, 0x01, 0x02, 0x03}));
    const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    EXPECT_EQ(ReadBigEndian(bytes, 4), 0x01020304u);
    EXPECT_EQ(ReadBigEndian(bytes, 2), 0x0102u);
    // Widths 5 and 0 give 0, which looks the same as a real zero, so a caller cannot tell a
    // refused width from the result.
    EXPECT_EQ(ReadBigEndian(bytes, 5), 0u);
    EXPECT_EQ(ReadBigEndian(bytes, 0), 0u);
}

TEST(GFCFFPredefinedTablesTest, KindsSizesAndKnownEntries) {
    const int32_t sizes[] = {256, 256, 229, 166, 87, 0};
    for (int32_t kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        // Kinds 0 to 4 have tables; 5 and -1 have size 0, and for 5 the table pointer is null as
        // well.
        EXPECT_EQ(GFCFFPredefinedTableSize(kind), sizes[kind]);
        EXPECT_EQ(GFCFFPredefinedTable(kind) != nullptr, sizes[kind] > 0);
    }
    EXPECT_EQ(GFCFFPredefinedTableSize(-1), 0);
    EXPECT_EQ(GFCFFPredefinedTable(2)[228], 228);
    const uint16_t* standard = GFCFFPredefinedTable(0);
    EXPECT_EQ(standard[0x41], 34);
    for (int32_t code = 0; code < 32; ++code)
        EXPECT_EQ(standard[code], 0) << code;
    // In this range string ids follow the character codes: 'A' is 65, 65 - 31 = 34, and standard
    // string 34 is "A".
    for (int32_t code = 32; code <= 126; ++code)
        EXPECT_EQ(standard[code], code - 31) << code;
    EXPECT_EQ(std::vector<uint16_t>(GFCFFPredefinedTable(3), GFCFFPredefinedTable(3) + 5),
              (std::vector<uint16_t>{0, 1, 229, 230, 231}));
    EXPECT_EQ(std::vector<uint16_t>(GFCFFPredefinedTable(4), GFCFFPredefinedTable(4) + 5),
              (std::vector<uint16_t>{0, 1, 231, 232, 235}));
    EXPECT_STREQ(kCFFStandardStrings[34], "A");
    EXPECT_STREQ(kCFFStandardStrings[390], "Semibold");
}

} // namespace
