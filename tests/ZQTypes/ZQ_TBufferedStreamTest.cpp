// The buffered stream: writes reach the stream below in 4096-byte pieces, reads refill only
// while the minimum is not met, skips and positions across the buffer, marks by seeking.

#include "ZQTypes/zq_tbufferedstream.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tmemorystream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A memory stream that records the sizes of the block reads and writes it is asked for.
class ZQTBufferedStreamTestBelow : public ZQ_TMemoryStream {
public:
    // Counts calls, not bytes, and then passes them to the memory stream by its qualified name; an
    // unqualified call would come back here. Block writes made directly on this object are
    // recorded too.
    ZQ_IStream& Write(const void* bytes, ZQ_TUInt32 count) override {
        writes.push_back(count);
        return ZQ_TMemoryStream::Write(bytes, count);
    }
    ZQ_TUInt32 Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override {
        // Counts the three-argument form that a refill uses, so the tests can tell whether a read
        // was served from the buffer.
        ++reads;
        return ZQ_TMemoryStream::Read(buffer, minimum, maximum);
    }
    std::vector<ZQ_TUInt32> writes;
    int reads = 0;
};

std::string ZQTBufferedStreamTestText(size_t size) {
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        // The letters repeat after 26 characters, and 4096 leaves a remainder of 14 when divided
        // by 26. A piece of 4096 bytes that is lost or repeated therefore changes the text that
        // follows.
        text += static_cast<char>('a' + i * 7 % 26);
    }
    return text;
}

} // namespace

TEST(ZQ_TBufferedStreamTest, WritesReachTheStreamBelowInPieces) {
    ZQTBufferedStreamTestBelow below;
    const std::string text = ZQTBufferedStreamTestText(10000);
    {
        // The inner scope ends the buffered stream while the stream below still exists, which the
        // flush in the destructor needs.
        ZQ_TBufferedStream buffered;
        buffered.Bind(&below);
        for (char c : text) {
            buffered.Write(static_cast<ZQ_TUInt8>(c));
        }
        // 10000 single bytes make two full pieces, 8192 bytes, and 1808 stay in the buffer until
        // Flush.
        EXPECT_EQ(below.writes, (std::vector<ZQ_TUInt32>{4096, 4096}));
        EXPECT_TRUE(buffered.Flush());
        EXPECT_EQ(below.writes, (std::vector<ZQ_TUInt32>{4096, 4096, 1808}));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(below.GetBuffer()), below.GetSize()),
                  text);
        EXPECT_EQ(buffered.Tell(), 10000u);
        buffered.Write("xyz", 3);
    }
    // The destructor flushed the last bytes.
    EXPECT_EQ(below.GetSize(), 10003u);
    ZQ_TBufferedStream unbound;
    EXPECT_THROW(unbound.Read(), ZQ_EStreamIsNotBound);
    EXPECT_FALSE(unbound.IsSeekable());
}

TEST(ZQ_TBufferedStreamTest, ReadsRefillOnlyForTheMinimum) {
    ZQTBufferedStreamTestBelow below;
    const std::string text = ZQTBufferedStreamTestText(4096 + 100);
    below.Write(text.data(), static_cast<ZQ_TUInt32>(text.size()));
    // The write left the position at the end, so without this there would be nothing to read.
    below.Seek(0);
    ZQ_TBufferedStream buffered;
    buffered.Bind(&below);
    std::vector<char> large(4066);
    char buffer[200];
    // A minimum of 0 is met by an empty buffer, so the stream below is not touched even though
    // data is there.
    EXPECT_EQ(buffered.Read(buffer, 0, 100), 0u);
    EXPECT_EQ(below.reads, 0);
    // One refill brings in 4096 bytes, of which 4066 are taken and 30 remain.
    buffered.Read(large.data(), 4066);
    EXPECT_EQ(std::string(large.data(), large.size()), text.substr(0, 4066));
    EXPECT_EQ(below.reads, 1);
    // 30 bytes wait in the buffer: a minimum of 1 takes them without a refill.
    EXPECT_EQ(buffered.Read(buffer, 1, 100), 30u);
    EXPECT_EQ(below.reads, 1);
    EXPECT_EQ(buffered.Tell(), 4096u);
    // The buffer is empty now; the 100 bytes, 4196 - 4096, still lie in the stream below and are
    // counted.
    EXPECT_EQ(buffered.Available(), 100u);

    buffered.Seek(4066);
    // The result depends on how much lies in the buffer after the seek, so the check accepts the
    // range from 50 to 60 and compares the text for the count returned.
    const ZQ_TUInt32 got = buffered.Read(buffer, 50, 60);
    EXPECT_GE(got, 50u);
    EXPECT_LE(got, 60u);
    EXPECT_EQ(std::string(buffer, got), text.substr(4066, got));
    EXPECT_EQ(buffered.Tell(), 4066u + got);
}

TEST(ZQ_TBufferedStreamTest, SkipsSeeksAndMarks) {
    ZQ_TMemoryStream below;
    const std::string text = ZQTBufferedStreamTestText(9000);
    below.Write(text.data(), static_cast<ZQ_TUInt32>(text.size()));
    below.Seek(0);
    ZQ_TBufferedStream buffered;
    buffered.Bind(&below);
    EXPECT_THROW(buffered.GotoMark(5), ZQ_EIllegalStreamMark);
    EXPECT_EQ(buffered.Read(), static_cast<ZQ_TUInt8>(text[0]));
    EXPECT_TRUE(buffered.Skip(10));
    EXPECT_EQ(buffered.Tell(), 11u);
    // Goes beyond what the first refill can hold, so the skip must continue in the stream below.
    // The byte read next shows that both positions still agree.
    EXPECT_TRUE(buffered.Skip(5000));
    EXPECT_EQ(buffered.Tell(), 5011u);
    EXPECT_EQ(buffered.Read(), static_cast<ZQ_TUInt8>(text[5011]));

    buffered.SetMark(3);
    char once[100];
    char twice[100];
    buffered.Read(once, 100);
    // 259 cut to 8 bits is 3, so this returns to position 5012 and the same 100 bytes are read
    // again.
    buffered.GotoMark(static_cast<ZQ_TUInt8>(259));
    buffered.Read(twice, 100);
    EXPECT_EQ(std::string(once, 100), std::string(twice, 100));
    EXPECT_EQ(std::string(once, 100), text.substr(5012, 100));
    // Seek returns the old position: 5012 + 100.
    EXPECT_EQ(buffered.Seek(0), 5112u);
    EXPECT_EQ(buffered.Read(), static_cast<ZQ_TUInt8>(text[0]));
}
