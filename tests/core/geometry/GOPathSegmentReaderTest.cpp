#include "core/geometry/GOPathSegmentReader.h"

#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using OPathSegmentReaderBytes = std::vector<unsigned char>;

// Records written by hand, independently of the writer: opcode, then little-endian doubles.
void Put(OPathSegmentReaderBytes& out, unsigned char opcode, std::initializer_list<double> values) {
    out.push_back(opcode);
    for (double v : values) {
        unsigned char raw[8];
        std::memcpy(raw, &v, 8);
        out.insert(out.end(), raw, raw + 8); // the test machines are little-endian
    }
}

GBuffer ToBuffer(const OPathSegmentReaderBytes& bytes) {
    return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

TEST(GOPathSegmentReaderTest, EmptyBuffer) {
    const GBuffer empty;
    GOPathSegmentReader reader(empty);
    EXPECT_FALSE(reader.Next());
    EXPECT_EQ(reader.GetOpcode(), 0);
}

TEST(GOPathSegmentReaderTest, DecodesEveryRecordKind) {
    OPathSegmentReaderBytes bytes;
    Put(bytes, 1, {1, 2});
    Put(bytes, 2, {2, 3, 4, 5});
    Put(bytes, 3, {6, 7});
    Put(bytes, 4, {1, 1, 2, 2, 3, 3});
    Put(bytes, 5, {4, 4, 5, 5});
    Put(bytes, 6, {6, 6, 7, 7});
    Put(bytes, 3, {8, 9});
    Put(bytes, 7, {});
    const GBuffer buffer = ToBuffer(bytes);
    GOPathSegmentReader reader(buffer);
    GPointBase<double> a, b, c;

    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.GetOpcode(), 1);
    EXPECT_EQ(reader.GetPoint().mX, 1);
    EXPECT_EQ(reader.GetPoint().mY, 2);

    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.GetOpcode(), 2);
    EXPECT_EQ(reader.GetPoint().mX, 2);
    EXPECT_EQ(reader.GetPoint().mY, 3);
    EXPECT_EQ(reader.GetRectSize().mX, 4);
    EXPECT_EQ(reader.GetRectSize().mY, 5);
    const GRectBase<double>& box = reader.GetRectBox();
    EXPECT_EQ(box.mX0, 2);
    EXPECT_EQ(box.mY0, 3);
    EXPECT_EQ(box.mX1, 6);
    EXPECT_EQ(box.mY1, 8);

    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.GetOpcode(), 3);
    EXPECT_EQ(reader.GetPoint().mX, 6);

    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.GetOpcode(), 4);
    reader.GetCurvePoints(a, b, c);
    EXPECT_EQ(a.mX, 1);
    EXPECT_EQ(b.mX, 2);
    EXPECT_EQ(c.mY, 3);

    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.GetOpcode(), 5);
    reader.GetTwoPoints(a, b);
    EXPECT_EQ(a.mX, 4);
    EXPECT_EQ(b.mY, 5);

    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.GetOpcode(), 6);
    reader.GetTwoPoints(a, b);
    EXPECT_EQ(a.mX, 6);
    EXPECT_EQ(b.mY, 7);

    // A lineto replaces only the first pair: the curve's later pairs stay readable.
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.GetOpcode(), 3);
    reader.GetCurvePoints(a, b, c);
    EXPECT_EQ(a.mX, 8);
    EXPECT_EQ(b.mX, 7);
    EXPECT_EQ(c.mX, 3);

    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.GetOpcode(), 7);
    EXPECT_FALSE(reader.Next());
    EXPECT_EQ(reader.GetOpcode(), 0);
}

TEST(GOPathSegmentReaderTest, StrayBytesAndCutRecords) {
    struct Case {
        const char* name;
        OPathSegmentReaderBytes bytes;
        std::vector<int> opcodes;
    } cases[] = {
        {"stray byte then closepath", {9, 7}, {0, 7}},
        {"zero byte", {0}, {0}},
        {"moveto then closepath", {}, {1, 7}},
        {"cut-off lineto", {3, 1, 2, 3}, {0}},
        {"closepath then cut-off curve", {7, 4, 0, 0, 0, 0, 0, 0, 0, 0}, {7, 0}},
    };
    Put(cases[2].bytes, 1, {0, 0});
    Put(cases[2].bytes, 7, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GBuffer buffer = ToBuffer(c.bytes);
        GOPathSegmentReader reader(buffer);
        for (int opcode : c.opcodes) {
            ASSERT_TRUE(reader.Next());
            EXPECT_EQ(reader.GetOpcode(), opcode);
        }
        EXPECT_FALSE(reader.Next());
    }
}

TEST(GOPathSegmentReaderTest, OperandsSurviveLaterRecords) {
    GPointBase<double> a, b, c;
    {
        SCOPED_TRACE("curveto then lineto");
        OPathSegmentReaderBytes bytes;
        Put(bytes, 4, {1, 2, 3, 4, 5, 6});
        Put(bytes, 3, {7, 8});
        const GBuffer buffer = ToBuffer(bytes);
        GOPathSegmentReader reader(buffer);
        ASSERT_TRUE(reader.Next());
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.GetOpcode(), 3);
        reader.GetCurvePoints(a, b, c);
        EXPECT_EQ(a.mX, 7);
        EXPECT_EQ(a.mY, 8);
        EXPECT_EQ(b.mX, 3);
        EXPECT_EQ(b.mY, 4);
        EXPECT_EQ(c.mX, 5);
        EXPECT_EQ(c.mY, 6);
    }
    {
        // The stray byte is skipped alone: the moveto behind it is read whole.
        SCOPED_TRACE("stray byte then moveto");
        OPathSegmentReaderBytes bytes{9};
        Put(bytes, 1, {-2.5, 1e300});
        const GBuffer buffer = ToBuffer(bytes);
        GOPathSegmentReader reader(buffer);
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.GetOpcode(), 0);
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.GetOpcode(), 1);
        EXPECT_EQ(reader.GetPoint().mX, -2.5);
        EXPECT_EQ(reader.GetPoint().mY, 1e300);
        EXPECT_FALSE(reader.Next());
        EXPECT_EQ(reader.GetOpcode(), 0);
    }
}

} // namespace
