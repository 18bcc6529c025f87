#include "core/streams/GBufferedInStreamDecorator.h"

#include "StreamTestHelpers.h"
#include "core/streams/GMemoryInStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace {

using streamtest::Bytes;
using streamtest::Numbered;
using streamtest::Str;

std::string BufferedInStreamDecoratorRead(GInStream& stream, int32_t n) {
    GBuffer out;
    const int32_t got = stream.Read(out, n);
    EXPECT_EQ(got, got > 0 ? out.Length() : -1);
    return Str(out);
}

TEST(GBufferedInStreamDecoratorTest, PushBackCrossesIntoThePreviousChunk) {
    const GBuffer data = Bytes(Numbered(8));
    GMemoryInStream source(data);
    GBufferedInStreamDecorator stream(source, 4);
    EXPECT_EQ(BufferedInStreamDecoratorRead(stream, 6), Numbered(6));
    EXPECT_EQ(stream.PushBack(5), 5);
    EXPECT_EQ(BufferedInStreamDecoratorRead(stream, 5), Numbered(6).substr(1));
    EXPECT_EQ(BufferedInStreamDecoratorRead(stream, 5), Numbered(8).substr(6));
    EXPECT_EQ(BufferedInStreamDecoratorRead(stream, 5), "");
}

TEST(GBufferedInStreamDecoratorTest, PushBackReachesOneChunkBack) {
    struct Case {
        int32_t read;
        int32_t pushBack;
        int32_t answer;
    };
    // Chunk size 4 over 20 bytes. A read over several chunks can always be pushed back whole.
    const Case cases[] = {
        {6, 10, 6}, {6, 6, 6},  {3, 10, 3}, {4, 4, 4},   {4, 10, 4},   {8, 10, 8}, {9, 10, 9},
        {9, 0, 0},  {9, -3, 0}, {20, 2, 2}, {20, 9, 9}, {20, 25, 20}, {13, 99, 13}, {0, 1, 0},
    };
    const GBuffer data = Bytes(Numbered(20));
    for (const Case& c : cases) {
        SCOPED_TRACE("read " + std::to_string(c.read) + ", push back " +
                     std::to_string(c.pushBack));
        GMemoryInStream source(data);
        GBufferedInStreamDecorator stream(source, 4);
        if (c.read > 0) {
            ASSERT_EQ(BufferedInStreamDecoratorRead(stream, c.read), Numbered(c.read));
        }
        EXPECT_EQ(stream.PushBack(c.pushBack), c.answer);
        EXPECT_EQ(BufferedInStreamDecoratorRead(stream, 100),
                  Numbered(20).substr(size_t(c.read - c.answer)));
    }
}

// Random reads and push-backs against the plain data: every read must deliver the bytes at the
// position that the answers so far imply.
TEST(GBufferedInStreamDecoratorTest, RandomReadsAndPushBacksStayConsistent) {
    const std::string text = Numbered(5000);
    const GBuffer data = Bytes(text);
    const int32_t chunkSizes[] = {1, 2, 7, 64, 1024, 6000};
    for (int32_t chunkSize : chunkSizes) {
        SCOPED_TRACE(chunkSize);
        std::mt19937 random(static_cast<unsigned>(chunkSize));
        GMemoryInStream source(data);
        GBufferedInStreamDecorator stream(source, chunkSize);
        int64_t position = 0;
        for (int step = 0; step < 3000; ++step) {
            const int32_t n = static_cast<int32_t>(random() % (2 * chunkSize + 3));
            if (random() % 3 == 0) {
                const int32_t back = stream.PushBack(n);
                ASSERT_GE(back, 0);
                ASSERT_LE(back, std::min<int64_t>(n, position));
                position -= back;
            } else {
                const std::string got = BufferedInStreamDecoratorRead(stream, n);
                const size_t expected = std::min<size_t>(size_t(n), text.size() - size_t(position));
                ASSERT_EQ(got, text.substr(size_t(position), expected));
                position += int64_t(got.size());
            }
        }
    }
}

TEST(GBufferedInStreamDecoratorTest, ALongReadThenAShortOneReachesOneChunkBack) {
    const GBuffer data = Bytes(Numbered(40));
    GMemoryInStream source(data);
    GBufferedInStreamDecorator stream(source, 4);
    ASSERT_EQ(BufferedInStreamDecoratorRead(stream, 13), Numbered(13));
    EXPECT_EQ(stream.PushBack(13), 13);
    ASSERT_EQ(BufferedInStreamDecoratorRead(stream, 13), Numbered(13));
    // Bytes 13 to 17 come from the next chunks; the long read's chunks are behind them.
    ASSERT_EQ(BufferedInStreamDecoratorRead(stream, 5), Numbered(18).substr(13));
    EXPECT_EQ(stream.PushBack(40), 6);
    EXPECT_EQ(BufferedInStreamDecoratorRead(stream, 100), Numbered(40).substr(12));
}

TEST(GBufferedInStreamDecoratorTest, Mark) {
    const GBuffer data = Bytes(Numbered(20));
    GMemoryInStream source(data);
    GBufferedInStreamDecorator stream(source, 4);
    EXPECT_EQ(stream.ResetToMark(), -1);
    stream.SetMark();
    EXPECT_EQ(stream.ResetToMark(), 0);
    EXPECT_EQ(stream.ResetToMark(), -1); // forgotten

    BufferedInStreamDecoratorRead(stream, 3);
    stream.SetMark();
    BufferedInStreamDecoratorRead(stream, 4);
    EXPECT_EQ(stream.ResetToMark(), 4);
    EXPECT_EQ(BufferedInStreamDecoratorRead(stream, 2), Numbered(5).substr(3));

    // Pushed back beyond the mark: the mark is lost.
    stream.SetMark();
    BufferedInStreamDecoratorRead(stream, 2);
    stream.PushBack(3);
    EXPECT_EQ(stream.ResetToMark(), -1);

    // A mark further back than the history steps back only as far as the history reaches: the
    // last read and the chunk before it.
    stream.Rewind();
    stream.SetMark();
    for (int i = 0; i < 3; ++i)
        BufferedInStreamDecoratorRead(stream, 4);
    EXPECT_EQ(stream.ResetToMark(), 8);
    EXPECT_EQ(BufferedInStreamDecoratorRead(stream, 1), Numbered(5).substr(4));

    stream.SetMark();
    stream.Rewind();
    EXPECT_EQ(stream.ResetToMark(), -1);
    EXPECT_EQ(BufferedInStreamDecoratorRead(stream, 20), Numbered(20));
}

TEST(GBufferedInStreamDecoratorTest, HugeRequestDoesNotAllocateAheadOfTheData) {
    const GBuffer data = Bytes("abc");
    GMemoryInStream source(data);
    GBufferedInStreamDecorator stream(source, 16);
    GBuffer out;
    EXPECT_EQ(stream.Read(out, INT32_MAX), 3);
    EXPECT_LT(out.Capacity(), 1024);
    EXPECT_EQ(stream.Read(out, INT32_MAX), -1);
}

TEST(GBufferedInStreamDecoratorTest, SkipReadsThrough) {
    const GBuffer data = Bytes(Numbered(20));
    GMemoryInStream source(data);
    GBufferedInStreamDecorator stream(source, 4);
    EXPECT_EQ(stream.Skip(6), 6);
    EXPECT_EQ(stream.PushBack(2), 2);
    EXPECT_EQ(stream.Skip(int64_t(1) << 33), 16);
    EXPECT_EQ(stream.Skip(1), 0);
}

TEST(GBufferedInStreamDecoratorTest, CloneContinuesFromTheSamePlace) {
    const GBuffer data = Bytes(Numbered(20));
    GMemoryInStream source(data);
    GBufferedInStreamDecorator stream(source, 4);
    BufferedInStreamDecoratorRead(stream, 6);
    stream.PushBack(4); // inside the previous chunk
    stream.SetMark();
    std::unique_ptr<GInStream> clone(stream.Clone());
    ASSERT_TRUE(clone);
    auto& copy = static_cast<GBufferedInStreamDecorator&>(*clone);
    EXPECT_EQ(BufferedInStreamDecoratorRead(copy, 5), Numbered(7).substr(2));
    EXPECT_EQ(copy.ResetToMark(), 5);
    EXPECT_EQ(streamtest::ReadAll(copy, 3), Numbered(20).substr(2));
    // The original is untouched by the clone's reads.
    EXPECT_EQ(streamtest::ReadAll(stream, 3), Numbered(20).substr(2));

    streamtest::UnclonableInStream unclonable("abc");
    GBufferedInStreamDecorator over(unclonable, 4);
    EXPECT_EQ(over.Clone(), nullptr);
}

TEST(GBufferedInStreamDecoratorTest, OwnsOrBorrowsTheSource) {
    bool destroyed = false;
    {
        streamtest::WatchedInStream source("abc", &destroyed);
        {
            GBufferedInStreamDecorator stream(source, 2);
            EXPECT_EQ(BufferedInStreamDecoratorRead(stream, 3), "abc");
        }
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(BufferedInStreamDecoratorRead(source, 3), ""); // still usable
    }
    destroyed = false;
    {
        GBufferedInStreamDecorator stream(new streamtest::WatchedInStream("abc", &destroyed), 2);
        EXPECT_EQ(BufferedInStreamDecoratorRead(stream, 3), "abc");
    }
    EXPECT_TRUE(destroyed);
}

} // namespace
