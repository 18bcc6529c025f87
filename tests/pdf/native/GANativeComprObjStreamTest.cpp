/*
 * Checks that the stream delivers its source's bytes between "[ " and " ]" as one unbroken text,
 * however the reads cut it. Both tests drain streams through one helper and compare the joined
 * pieces.
 */
#include "pdf/native/GANativeComprObjStream.h"

#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string ReadAllInChunks(GInStream& stream, int32_t chunk) {
    std::string all;
    GBuffer part;
    int32_t got;
    while ((got = stream.Read(part, chunk)) > 0) {
        all += GBuffer::ToStdString(part);
        // Every read but the last one delivers the whole request.
        if (got < chunk)
            break;
    }
    // Reading again past the end must keep giving -1 and empty the buffer, so no bytes of the last
    // piece linger.
    EXPECT_EQ(stream.Read(part, chunk), -1);
    EXPECT_TRUE(part.IsEmpty());
    return all;
}

TEST(GANativeComprObjStreamTest, FramesTheDataWhateverTheReadSize) {
    struct Case {
        const char* data;
        int32_t chunk;
    };
    // "(x)" makes a frame of 7 bytes: chunk 2 reads 2, 2, 2 and 1, while chunk 100 gets everything
    // in one short read.
    const Case cases[] = {
        {"1 0 obj", 1}, {"<</A 1>> 2", 3}, {"", 1}, {"", 7}, {"(x)", 2}, {"(x)", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " / " + std::to_string(c.chunk));
        const GBuffer data(c.data);
        GANativeComprObjStream stream(new GMemoryInStream(data));
        EXPECT_EQ(ReadAllInChunks(stream, c.chunk), "[ " + std::string(c.data) + " ]");
    }
}

TEST(GANativeComprObjStreamTest, RewindAndCloneRestartOrContinueTheFrame) {
    const GBuffer data("/A /B");
    GANativeComprObjStream stream(new GMemoryInStream(data));
    GBuffer part;
    ASSERT_EQ(stream.Read(part, 3), 3);
    EXPECT_EQ(GBuffer::ToStdString(part), "[ /");
    // The clone starts mid-source, after two frame bytes and one data byte, and must still close
    // the frame.
    std::unique_ptr<GInStream> clone(stream.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(ReadAllInChunks(*clone, 4), "A /B ]");
    stream.Rewind();
    EXPECT_EQ(ReadAllInChunks(stream, 64), "[ /A /B ]");
}

} // namespace
