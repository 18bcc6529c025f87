// The sequence input stream: reads, byte reads and skips across streams, an exhausted stream
// in the middle, the end of all of them, and streams shared between sequences.

#include "ZQTypes/zq_tsequenceinputstream.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tmemorystream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::shared_ptr<ZQ_IStream> ZQTSequenceTestStream(const std::string& bytes) {
    auto memory = std::make_shared<ZQ_TMemoryStream>();
    memory->Write(bytes.data(), static_cast<ZQ_TUInt32>(bytes.size()));
    memory->Seek(0);
    return memory;
}

ZQ_TSequenceInputStream::Streams ZQTSequenceTestStreams(const std::vector<std::string>& parts) {
    ZQ_TSequenceInputStream::Streams streams;
    for (const std::string& part : parts) {
        streams.push_back(ZQTSequenceTestStream(part));
    }
    return streams;
}

} // namespace

TEST(ZQ_TSequenceInputStreamTest, ReadsOverExhaustedStreamsAndEnds) {
    // The middle stream is empty: Read and Skip step over it.
    const std::vector<std::string> parts = {"abc", "", "defg"};
    ZQ_TSequenceInputStream sequence;
    sequence.SetStreams(ZQTSequenceTestStreams(parts));
    EXPECT_EQ(sequence.Available(), 7u);
    char buffer[16] = {};
    EXPECT_EQ(sequence.Read(buffer, 0, 0), 0u);
    // The first stream gives its 3 bytes; the next as many as the maximum still allows.
    EXPECT_EQ(sequence.Read(buffer, 4, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "abcde");
    EXPECT_EQ(sequence.Read(), 'f');
    // A minimum beyond what is left reads what there was and then reports the end.
    EXPECT_THROW(sequence.Read(buffer, 3, 16), ZQ_EStreamEndReached);
    EXPECT_EQ(buffer[0], 'g');
    EXPECT_EQ(sequence.Available(), 0u);
    EXPECT_THROW(sequence.Read(), ZQ_EStreamEndReached);

    ZQ_TSequenceInputStream empty;
    EXPECT_THROW(empty.Read(), ZQ_EStreamEndReached);
    EXPECT_THROW(empty.Read(buffer, 1, 1), ZQ_EStreamEndReached);
    EXPECT_FALSE(empty.IsWritable());
    EXPECT_THROW(empty.Write(buffer, 1), ZQ_EStreamIsNotWritable);
    EXPECT_THROW(empty.Tell(), ZQ_EStreamIsNotSeekable);
}

TEST(ZQ_TSequenceInputStreamTest, ByteReadsStepOverOneExhaustedStreamOnly) {
    const struct {
        std::vector<std::string> parts;
        bool reads;
    } cases[] = {{{"a", "b"}, true}, {{"a", "", "b"}, false}, {{"a", ""}, false}};
    for (const auto& c : cases) {
        ZQ_TSequenceInputStream sequence;
        sequence.SetStreams(ZQTSequenceTestStreams(c.parts));
        EXPECT_EQ(sequence.Read(), 'a');
        if (c.reads) {
            EXPECT_EQ(sequence.Read(), 'b');
        } else {
            EXPECT_THROW(sequence.Read(), ZQ_EStreamEndReached);
        }
    }
}

TEST(ZQ_TSequenceInputStreamTest, SkipsAcrossStreamsOrNotAtAll) {
    const auto streams = ZQTSequenceTestStreams({"abc", "", "defg"});
    ZQ_TSequenceInputStream sequence;
    sequence.SetStreams(streams);
    EXPECT_TRUE(sequence.Skip(0));
    EXPECT_FALSE(sequence.Skip(8));
    EXPECT_EQ(streams[0]->Available(), 3u);
    EXPECT_TRUE(sequence.Skip(5));
    EXPECT_EQ(sequence.Read(), 'f');

    // Sequences share their streams: reading one moves the other's streams on.
    const auto shared = ZQTSequenceTestStreams({"xyz"});
    ZQ_TSequenceInputStream first;
    first.SetStreams(shared);
    ZQ_TSequenceInputStream second(first);
    char buffer[2];
    first.Read(buffer, 2);
    EXPECT_EQ(second.Read(), 'z');
    // Setting the streams again rewinds to the first one.
    first.SetStreams(ZQTSequenceTestStreams({"1", "2"}));
    first.Read();
    first.SetStreams(ZQTSequenceTestStreams({"3"}));
    EXPECT_EQ(first.Read(), '3');
}
