#include "core/streams/GInStream.h"

#include "StreamTestHelpers.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using streamtest::Bytes;
using streamtest::Numbered;
using streamtest::Str;

// Records the size of every request, so that the chunking of the shared operations shows.
class CountingInStream : public GMemoryInStream {
public:
    explicit CountingInStream(const GBuffer& data) : GMemoryInStream(data) {}
    int32_t Read(GBuffer& out, int32_t n) override {
        requests.push_back(n);
        return GMemoryInStream::Read(out, n);
    }
    // Leaves skipping to the reading default.
    int64_t Skip(int64_t n) override { return GInStream::Skip(n); }
    std::vector<int32_t> requests;
};

class InStreamRecordingOutStream : public GOutStream {
public:
    int32_t Write(const GBuffer& bytes) override {
        writes.push_back(bytes.Length());
        all += Str(bytes);
        return bytes.Length();
    }
    std::vector<int32_t> writes;
    std::string all;
};

TEST(GInStreamTest, DefaultSkipReadsInChunksOfAtMostOneMebibyte) {
    const GBuffer data = Bytes(std::string(2500000, 'x'));
    CountingInStream stream(data);
    EXPECT_EQ(stream.Skip(0), 0);
    EXPECT_EQ(stream.Skip(-1), 0);
    EXPECT_TRUE(stream.requests.empty());
    EXPECT_EQ(stream.Skip(10), 10);
    EXPECT_EQ(stream.requests, std::vector<int32_t>{10});
    stream.requests.clear();
    // A count beyond 32 bits is not narrowed.
    EXPECT_EQ(stream.Skip((int64_t(1) << 32) + 1), 2500000 - 10);
    // The short third read is not taken as the end; the fourth answers -1.
    EXPECT_EQ(stream.requests, (std::vector<int32_t>{1048576, 1048576, 1048576, 1048576}));
    EXPECT_EQ(stream.Skip(1), 0);
}

TEST(GInStreamTest, CopyToWritesChunksFromTheCurrentPosition) {
    const GBuffer data = Bytes(Numbered(250000));
    CountingInStream stream(data);
    GBuffer first;
    ASSERT_EQ(stream.Read(first, 1000), 1000);
    InStreamRecordingOutStream out;
    EXPECT_EQ(stream.CopyTo(out), 249000);
    EXPECT_EQ(out.writes, (std::vector<int32_t>{102400, 102400, 44200}));
    EXPECT_EQ(out.all, Numbered(250000).substr(1000));
    // Neither rewound nor flushed.
    EXPECT_EQ(stream.Read(first, 1), -1);
}

TEST(GInStreamTest, CopyAllToAppendsTheWholeDataAndRewinds) {
    const int32_t sizes[] = {0, 1, 102399, 102400, 102401, 204800, 300000};
    for (int32_t size : sizes) {
        SCOPED_TRACE(size);
        const GBuffer data = Bytes(Numbered(size));
        GMemoryInStream stream(data);
        GBuffer skipped;
        if (size > 0)
            stream.Read(skipped, 1);
        GBuffer out = Bytes("pre");
        EXPECT_EQ(stream.CopyAllTo(out), size);
        EXPECT_EQ(Str(out), "pre" + Numbered(size));
        EXPECT_EQ(streamtest::ReadAll(stream), Numbered(size));
    }
}

TEST(GInStreamTest, SkipToEndAnswersTheRemainingLengthAndRewinds) {
    const GBuffer data = Bytes(Numbered(300001));
    GMemoryInStream stream(data);
    EXPECT_EQ(stream.SkipToEnd(), 300001);
    GBuffer out;
    ASSERT_EQ(stream.Read(out, 5), 5);
    EXPECT_EQ(stream.SkipToEnd(), 300001 - 5);
    EXPECT_EQ(streamtest::ReadAll(stream), Numbered(300001));

    const GBuffer empty;
    GMemoryInStream none(empty);
    EXPECT_EQ(none.SkipToEnd(), 0);
}

TEST(GInStreamTest, ReadPrefixCompletesThePrefix) {
    struct Case {
        const char* held;
        int32_t n;
        const char* prefix;
        const char* next; // what the stream delivers afterwards
    };
    const Case cases[] = {
        {"", 4, "abcd", "efgh"},
        {"ab", 4, "abcd", "efgh"},
        {"abc", 100, "abcdefgh", ""},
        {"abcd", 4, "abcd", "abcd"}, // untouched: the stream is still at the start
        {"abcdefgh", 3, "abcdefgh", "abcd"},
        {"abcdefgh", 20, "abcdefgh", ""},
    };
    const GBuffer data = Bytes("abcdefgh");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + "/" + std::to_string(c.n));
        GMemoryInStream stream(data);
        GBuffer prefix = Bytes(c.held);
        stream.ReadPrefix(prefix, c.n);
        EXPECT_EQ(Str(prefix), c.prefix);
        GBuffer next;
        stream.Read(next, 4);
        EXPECT_EQ(Str(next), c.next);
    }
}

TEST(GInStreamTest, ContentEquals) {
    struct Case {
        std::string a;
        std::string b;
        bool equal;
    };
    const std::string big = Numbered(250000);
    std::string bigChanged = big;
    bigChanged[240000] ^= 1;
    const Case cases[] = {
        {"", "", true},
        {"abc", "abc", true},
        {"abc", "abcd", false},
        {"abcd", "abc", false},
        {"", "a", false},
        {"abd", "abc", false},
        {big, big, true},
        {big, bigChanged, false},
        {big, big.substr(0, 204800), false},
        {big.substr(0, 204800), big, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.size()) + " vs " + std::to_string(c.b.size()));
        const GBuffer a = Bytes(c.a);
        const GBuffer b = Bytes(c.b);
        GMemoryInStream sa(a);
        GMemoryInStream sb(b);
        EXPECT_EQ(sa.ContentEquals(sb), c.equal);
    }
    // From the current positions.
    const GBuffer a = Bytes("xxabc");
    const GBuffer b = Bytes("yabc");
    GMemoryInStream sa(a);
    GMemoryInStream sb(b);
    sa.Skip(2);
    sb.Skip(1);
    EXPECT_TRUE(sa.ContentEquals(sb));
}

TEST(GMemoryOutStreamTest, AppendsAndKeepsTheBaseSkipAndRewind) {
    GBuffer target = Bytes("pre");
    GMemoryOutStream out(&target);
    EXPECT_EQ(out.Write(Bytes("abc")), 3);
    EXPECT_EQ(out.Write(GBuffer()), 0);
    EXPECT_EQ(out.Skip(10), 0);
    out.Rewind();
    out.Flush();
    EXPECT_EQ(out.Write(Bytes("de")), 2);
    EXPECT_EQ(Str(target), "preabcde");
}

TEST(GMemoryOutStreamTest, OwnedTargetIsDeleted) {
    // ASan reports the buffer as leaked when the stream forgets it.
    GMemoryOutStream out(new GBuffer(), true);
    out.Write(Bytes("abc"));
}

} // namespace
