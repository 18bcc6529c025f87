#include "core/streams/GBitWriter.h"
#include "core/streams/GException.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Records every write as its own block; can be told to fail.
class RecordingStream : public GOutStream {
public:
    int32_t Write(const GBuffer& bytes) override {
        if (mThrow)
            throw GSimpleException(2464);
        mWrites.push_back(GBuffer::ToStdString(bytes));
        return mShort ? bytes.Length() - 1 : bytes.Length();
    }
    void Flush() override { ++mFlushes; }

    std::string All() const {
        std::string all;
        for (const std::string& w : mWrites)
            all += w;
        return all;
    }

    std::vector<std::string> mWrites;
    int mFlushes = 0;
    bool mThrow = false;
    bool mShort = false;
};

std::string BitWriterHex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        hex += digits[static_cast<uint8_t>(c) >> 4];
        hex += digits[static_cast<uint8_t>(c) & 15];
    }
    return hex;
}

TEST(GBitWriterTest, PacksMostSignificantBitFirst) {
    struct Case {
        const char* name;
        void (*write)(GBitWriter&);
        const char* hex;
    };
    const Case cases[] = {
        {"3 then 5 bits",
         [](GBitWriter& w) {
             w.WriteBits(0b101, 3);
             w.WriteBits(0b00001, 5);
         },
         "A1"},
        {"reset pads the byte",
         [](GBitWriter& w) {
             w.WriteBits(1, 1);
             w.Reset();
             w.WriteBits(0xFF, 8);
         },
         "80FF"},
        {"only the low bits count", [](GBitWriter& w) { w.WriteBits(0xFFFFFFF0u, 6); }, "C0"},
        {"32 bits unaligned",
         [](GBitWriter& w) {
             w.WriteBits(0, 4);
             w.WriteBits(0xDEADBEEF, 32);
         },
         "0DEADBEEF0"},
        {"64 bits", [](GBitWriter& w) { w.WriteBits64(0x0123456789ABCDEFull, 64); },
         "0123456789ABCDEF"},
        {"40 bits", [](GBitWriter& w) { w.WriteBits64(0xFF0123456789ull, 40); }, "0123456789"},
        {"20 bits as 64", [](GBitWriter& w) { w.WriteBits64(0xFFFFFABCDEull, 20); }, "ABCDE0"},
        {"zero run",
         [](GBitWriter& w) {
             w.WriteBits(1, 1);
             w.WriteRun(0, 128);
             w.WriteBits(1, 1);
         },
         "80000000000000000000000000000000"
         "40"},
        {"one run", [](GBitWriter& w) { w.WriteRun(1, 12); }, "FFF0"},
        {"nothing written", [](GBitWriter& w) { w.WriteBits(7, 0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStream target;
        {
            GBitWriter writer(target);
            c.write(writer);
        }
        EXPECT_EQ(BitWriterHex(target.All()), c.hex);
        EXPECT_LE(target.mWrites.size(), 1u);
    }
}

TEST(GBitWriterTest, WritesFullBlocksAsTheyFill) {
    RecordingStream target;
    {
        GBitWriter writer(target);
        for (int i = 0; i < 1025; ++i)
            writer.WriteBits(static_cast<uint32_t>(i), 8);
        ASSERT_EQ(target.mWrites.size(), 1u);
        EXPECT_EQ(target.mWrites[0].size(), 1024u);
        EXPECT_EQ(target.mWrites[0][255], '\xFF');
    }
    ASSERT_EQ(target.mWrites.size(), 2u);
    EXPECT_EQ(target.mWrites[1], std::string(1, '\0'));
}

TEST(GBitWriterTest, FlushWritesTheLastBytesAndStartsANewByte) {
    RecordingStream target;
    GBitWriter writer(target);
    writer.WriteBits(0b11, 2);
    writer.Flush();
    EXPECT_EQ(BitWriterHex(target.All()), "C0");
    EXPECT_EQ(target.mFlushes, 1);
    writer.WriteBits(1, 1);
    writer.Flush();
    writer.Flush();
    EXPECT_EQ(BitWriterHex(target.All()), "C080");
    EXPECT_EQ(target.mWrites.size(), 2u);
}

// Write errors reach a caller who flushes; the destructor swallows them.
TEST(GBitWriterTest, FlushReportsWriteErrorsAndTheDestructorSwallowsThem) {
    for (const bool shortWrite : {false, true}) {
        SCOPED_TRACE(shortWrite);
        RecordingStream target;
        target.mThrow = !shortWrite;
        target.mShort = shortWrite;
        {
            GBitWriter writer(target);
            writer.WriteBits(5, 3);
            try {
                writer.Flush();
                ADD_FAILURE() << "no exception";
            } catch (const GSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 2464);
            }
            writer.WriteBits(5, 3);
        }
        EXPECT_EQ(target.mWrites.size(), shortWrite ? 2u : 0u);
    }
}

TEST(GBitWriterTest, RefusesWidthsOutOfRange) {
    RecordingStream target;
    GBitWriter writer(target);
    EXPECT_THROW(writer.WriteBits(1, 33), GSimpleException);
    EXPECT_THROW(writer.WriteBits(1, -1), GSimpleException);
    EXPECT_THROW(writer.WriteBits64(1, 65), GSimpleException);
    writer.WriteRun(0, -5);
    writer.Flush();
    EXPECT_EQ(target.All(), "");
}

} // namespace
