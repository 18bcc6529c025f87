// The block stream: positions over an owned or attached data block, reads that fail without
// moving, writes past the end that grow the block with zero bytes, lengths and marks.

#include "ZQTypes/zq_tblockstream.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdatablock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives a block stream through reads, writes and seeks and compares the bytes of the block
// beneath it with literal strings. The helper returns the entire block whatever the position is,
// so gaps filled with zeros become visible. Position and length are separate: seeking past the end
// changes the first alone, and the next write extends the second. The last test follows which
// block a stream works on, its own or the caller's, when streams are attached, assigned or copied.
std::string ZQTBlockStreamTestBytes(const ZQ_TBlockStream& stream) {
    const ZQ_TDataBlock& block = stream.GetBlock();
    return std::string(reinterpret_cast<const char*>(block.GetData()), block.GetLength());
}

} // namespace

TEST(ZQ_TBlockStreamTest, ReadsWritesAndPositions) {
    ZQ_TBlockStream stream;
    EXPECT_EQ(stream.Available(), 0u);
    EXPECT_THROW(stream.Read(), ZQ_EStreamEndReached);
    stream.Write("abc", 3);
    EXPECT_EQ(stream.GetLength(), 3u);
    EXPECT_EQ(stream.Tell(), 3u);
    // Seek returns the position it leaves, 3 here, not the new one.
    EXPECT_EQ(stream.Seek(0), 3u);
    EXPECT_EQ(stream.Read(), 'a');
    EXPECT_EQ(stream.Tell(), 1u);

    char buffer[10] = {};
    stream.Seek(0);
    EXPECT_THROW(stream.Read(buffer, 5), ZQ_EStreamEndReached);
    // The three arguments are buffer, minimum and maximum. With 3 bytes left a minimum of 4 cannot
    // be met, so nothing is copied; the minimum of 1 further down is satisfied with the 3 bytes
    // there are.
    EXPECT_THROW(stream.Read(buffer, 4, 10), ZQ_EStreamEndReached);
    EXPECT_EQ(stream.Tell(), 0u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(stream.Read(buffer, 1, 10), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_FALSE(stream.Skip(1));
    EXPECT_EQ(stream.Tell(), 3u);

    // Past the end: nothing to read; a write grows the block and the gap is zero.
    stream.Seek(10);
    EXPECT_EQ(stream.Available(), 0u);
    EXPECT_THROW(stream.Read(), ZQ_EStreamEndReached);
    stream.Write(ZQ_TUInt8('z'));
    EXPECT_EQ(stream.GetLength(), 11u);
    // The length is passed because the literal contains zero bytes. Writing one byte at position
    // 10 of a 3-byte block leaves seven zeros at 3 to 9.
    EXPECT_EQ(ZQTBlockStreamTestBytes(stream), std::string("abc\0\0\0\0\0\0\0z", 11));
    stream.Seek(20);
    stream.Write("yy", 2);
    EXPECT_EQ(ZQTBlockStreamTestBytes(stream).substr(11), std::string(9, '\0') + "yy");

    stream.Seek(0);
    // Writing zero bytes changes nothing, even at a position inside the block.
    stream.Write("", 0);
    EXPECT_EQ(stream.GetLength(), 22u);
}

TEST(ZQ_TBlockStreamTest, LengthsClearAndMarks) {
    // Shortening pulls the position, 3 after the write, back to the new end; lengthening leaves it
    // and appends zeros.
    const struct {
        ZQ_TUInt32 length;
        ZQ_TUInt32 position;
        const char* bytes;
        ZQ_TUInt32 size;
    } cases[] = {{1, 1, "a", 1}, {5, 3, "abc\0\0", 5}, {3, 3, "abc", 3}, {0, 0, "", 0}};
    for (const auto& c : cases) {
        ZQ_TBlockStream stream;
        stream.Write("abc", 3);
        stream.SetLength(c.length);
        EXPECT_EQ(stream.GetLength(), c.length);
        EXPECT_EQ(stream.Tell(), c.position);
        EXPECT_EQ(ZQTBlockStreamTestBytes(stream), std::string(c.bytes, c.size));
    }

    ZQ_TBlockStream stream;
    EXPECT_THROW(stream.ClearMark(3), ZQ_EIllegalStreamMark);
    EXPECT_THROW(stream.GotoMark(3), ZQ_EIllegalStreamMark);
    stream.Write("0123456789", 10);
    stream.Seek(4);
    stream.SetMark(3);
    stream.Seek(9);
    // 259 cut to 8 bits is 3, the mark set above.
    stream.GotoMark(static_cast<ZQ_TUInt8>(259));
    EXPECT_EQ(stream.Tell(), 4u);
    stream.ClearMark(3);
    // A cleared mark is not an unknown one: it leads to position 0. After Clear the marks are gone
    // and the same call throws.
    stream.GotoMark(3);
    EXPECT_EQ(stream.Tell(), 0u);
    stream.Clear();
    EXPECT_EQ(stream.GetLength(), 0u);
    EXPECT_EQ(stream.Tell(), 0u);
    EXPECT_THROW(stream.GotoMark(3), ZQ_EIllegalStreamMark);
}

TEST(ZQ_TBlockStreamTest, OwnedAttachedSharedAndCopiedBlocks) {
    ZQ_TDataBlock mine;
    mine.Append("xyz", 3);
    {
        // The inner scope destroys these streams while the block lives on, so an attached stream
        // that deleted its block would show up after it.
        ZQ_TBlockStream attached;
        attached.Attach(&mine);
        EXPECT_FALSE(attached.OwnsBlock());
        attached.Seek(3);
        attached.Write("!", 1);
        EXPECT_EQ(mine.GetLength(), 4u);

        ZQ_TBlockStream shared;
        // Assignment shares the attached block and takes over the position; CopyFrom gives the
        // target an equal block of its own.
        shared = attached;
        EXPECT_EQ(&shared.GetBlock(), &mine);
        EXPECT_EQ(shared.Tell(), 4u);
        ZQ_TBlockStream copied;
        copied.CopyFrom(attached);
        EXPECT_NE(&copied.GetBlock(), &mine);
        EXPECT_TRUE(copied.GetBlock() == mine);
        EXPECT_TRUE(copied.OwnsBlock());
    }
    // Destroying the streams left the caller's block alive.
    EXPECT_EQ(mine.GetLength(), 4u);

    ZQ_TBlockStream owner;
    // SetBlock copies the bytes, so the write at position 0 changes the stream's copy and not the
    // caller's x.
    owner.SetBlock(mine);
    owner.Write("A", 1);
    EXPECT_EQ(mine.GetData()[0], 'x');
    EXPECT_EQ(owner.GetBlock().GetData()[0], 'A');
    ZQ_TBlockStream empty;
    owner = empty;
    EXPECT_EQ(owner.GetLength(), 0u);
    EXPECT_THROW(owner.Read(), ZQ_EStreamEndReached);
}
