// The standard-stream adapter: bytes to and from string streams, the modes' capabilities, and
// the standard stream's error state as the foundation's exceptions.

#include "ZQTypes/zq_tcxxstream.h"
#include "ZQTypes/zq_exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

// Puts standard string streams under the adapter and checks both the bytes that pass through and
// the exceptions that replace the standard error state. The way a stream is handed over, by
// constructor, SetInput or SetInputOutput, decides which side exists, and using a missing side
// throws. An adapter can be given another stream later, which the input test does to start again
// from a fresh one.
TEST(ZQ_TCxxStreamTest, OutputStreamTakesExactlyTheBytes) {
    std::ostringstream out;
    ZQ_TCxxStream stream(out);
    stream.Write("ab\0c", 4);
    stream.Write(ZQ_TUInt8('!'));
    EXPECT_TRUE(stream.Flush());
    EXPECT_EQ(out.str(), std::string("ab\0c!", 5));
    EXPECT_FALSE(stream.IsReadable());
    EXPECT_TRUE(stream.IsWritable());
    EXPECT_FALSE(stream.IsSeekable());
    EXPECT_EQ(stream.Available(), 0u);
    EXPECT_THROW(stream.Read(), ZQ_EStreamIsNotReadable);
    EXPECT_THROW(stream.SetMark(1), ZQ_EStreamIsNotMarkable);
}

TEST(ZQ_TCxxStreamTest, InputStreamReadsAndReportsItsEnd) {
    std::istringstream five("12345");
    ZQ_TCxxStream stream;
    stream.SetInput(five);
    // Five bytes are waiting, yet the answer is 1, and 0 at the end: it says whether something is
    // there, not how much.
    EXPECT_EQ(stream.Available(), 1u);
    char buffer[10];
    EXPECT_EQ(stream.Read(buffer, 1, 10), 5u);
    EXPECT_EQ(std::string(buffer, 5), "12345");
    EXPECT_EQ(stream.Available(), 0u);
    EXPECT_THROW(stream.Read(), ZQ_EStreamEndReached);

    std::istringstream again("12345");
    stream.SetInput(again);
    // Caught by hand because the exception's file is checked as well. Running short inside a block
    // read is an I/O error, while a single-byte read at the end above raises ZQ_EStreamEndReached.
    try {
        stream.Read(buffer, 10);
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EStreamIOError& e) {
        EXPECT_EQ(e.GetFile(), "ZQTypes/Private/Source/zq_tcxxstream");
    }
    EXPECT_THROW(stream.Write(buffer, 1), ZQ_EStreamIsNotWritable);
    EXPECT_FALSE(stream.IsWritable());
    std::istringstream short3("abc");
    stream.SetInput(short3);
    EXPECT_THROW(stream.Read(buffer, 4, 10), ZQ_EStreamIOError);
}

TEST(ZQ_TCxxStreamTest, BothSidesSkipAndAnUnboundAdapter) {
    std::stringstream both("0123456789");
    ZQ_TCxxStream stream;
    stream.SetInputOutput(both);
    EXPECT_TRUE(stream.IsReadable());
    EXPECT_TRUE(stream.IsWritable());
    // Skip moves the read and the write position together. The one-byte read then moves the read
    // position alone to 4, so AB is written at 3 and replaces the 3 and the 4.
    EXPECT_TRUE(stream.Skip(3));
    EXPECT_EQ(both.tellg(), 3);
    EXPECT_EQ(both.tellp(), 3);
    EXPECT_EQ(stream.Read(), '3');
    stream.Write("AB", 2);
    EXPECT_EQ(both.str(), "012AB56789");

    ZQ_TCxxStream unbound;
    EXPECT_FALSE(unbound.IsMarkable());
    char buffer[2];
    // Without a stream even the query IsReadable throws, while IsMarkable above still answers. The
    // calls are wrapped so one loop can check them.
    const std::function<void()> calls[] = {
        [&] { unbound.Close(); }, [&] { unbound.IsReadable(); },
        [&] { unbound.Flush(); }, [&] { unbound.Available(); },
        [&] { unbound.Read(); },  [&] { unbound.Write(buffer, 1); },
        [&] { unbound.Skip(1); },
    };
    for (const auto& call : calls) {
        EXPECT_THROW(call(), ZQ_EStreamIsNotBound);
    }
    // Assignment takes over the mode of the bound adapter.
    unbound = stream;
    EXPECT_EQ(unbound.GetMode(), ZQ_TCxxStream::kInputOutput);
}
