// The stream interface's defaults, the memory stream and the data block: growth rules, caller
// buffers, marks, seeking, and the block's own operations.

#include "ZQPackedTestSupport.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"

#include <cstring>
#include <functional>

namespace {

// A stream that overrides only the two abstract operations.
class ZQTMemoryStreamTestBare : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    bool Close() override { return true; }
    bool Flush() override { return true; }
};

} // namespace

ZQ_DEFINE_CLASS_RECORD(ZQTMemoryStreamTestBare, ZQ_TObject, nullptr, nullptr,
                       &ZQ_IStream::StaticClassInfo)

void* ZQTMemoryStreamTestBare::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}

TEST(ZQ_IStreamTest, DefaultsRaiseTheirFamilysException) {
    ZQTMemoryStreamTestBare bare;
    ZQ_IStream& stream = bare;
    EXPECT_FALSE(stream.IsReadable());
    EXPECT_FALSE(stream.IsWritable());
    EXPECT_FALSE(stream.IsMarkable());
    EXPECT_FALSE(stream.IsSeekable());
    ZQ_TUInt8 buffer[4] = {};
    const struct {
        const char* name;
        std::function<void()> call;
        const char* exception;
    } cases[] = {
        {"Available", [&] { stream.Available(); }, "ZQ_EStreamIsNotReadable"},
        {"Read bounded", [&] { stream.Read(buffer, 1, 2); }, "ZQ_EStreamIsNotReadable"},
        {"Read exact", [&] { stream.Read(buffer, 2); }, "ZQ_EStreamIsNotReadable"},
        {"Read byte", [&] { stream.Read(); }, "ZQ_EStreamIsNotReadable"},
        {"Skip", [&] { stream.Skip(1); }, "ZQ_EStreamIsNotReadable"},
        {"Write block", [&] { stream.Write(buffer, 2); }, "ZQ_EStreamIsNotWritable"},
        {"Write byte", [&] { stream.Write(ZQ_TUInt8(1)); }, "ZQ_EStreamIsNotWritable"},
        {"SetMark", [&] { stream.SetMark(1); }, "ZQ_EStreamIsNotMarkable"},
        {"ClearMark", [&] { stream.ClearMark(1); }, "ZQ_EStreamIsNotMarkable"},
        {"GotoMark", [&] { stream.GotoMark(1); }, "ZQ_EStreamIsNotMarkable"},
        {"Tell", [&] { stream.Tell(); }, "ZQ_EStreamIsNotSeekable"},
        {"Seek", [&] { stream.Seek(1); }, "ZQ_EStreamIsNotSeekable"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << " did not raise";
        } catch (const ZQ_EStreamException& e) {
            EXPECT_STREQ(e.GetClassName(), c.exception) << c.name;
            EXPECT_TRUE(e.GetFile() == "ZQTypes/zq_istream") << c.name;
        }
    }
    EXPECT_NE(bare.CastTo("ZQ_IStream"), nullptr);
    EXPECT_TRUE(ZQ_IStream::StaticClassInfo()->kind == 1);
}

TEST(ZQ_TMemoryStreamTest, OwnedBufferGrowsToTwiceTheEnd) {
    ZQ_TMemoryStream stream;
    stream.Write(ZQ_TUInt8(7));
    EXPECT_EQ(stream.GetCapacity(), 1024U);
    EXPECT_EQ(stream.GetSize(), 1U);
    EXPECT_EQ(stream.Tell(), 1U);
    std::vector<ZQ_TUInt8> more(1024, 9);
    stream.Write(more.data(), 1024);
    EXPECT_EQ(stream.GetCapacity(), 3072U); // twice 1025, rounded up to 1024
    ZQ_TMemoryStream six;
    six.Write(more.data(), 600);
    EXPECT_EQ(six.GetCapacity(), 2048U);
    // Writing before the end cuts the data there.
    ZQ_TMemoryStream ten;
    ten.Write(more.data(), 10);
    ten.Seek(0);
    ten.Write(more.data(), 3);
    EXPECT_EQ(ten.GetSize(), 3U);
    EXPECT_EQ(ten.Available(), 0U);
    ten.Seek(1);
    ten.Write(more.data(), 0);
    EXPECT_EQ(ten.GetSize(), 1U);
}

TEST(ZQ_TMemoryStreamTest, ReadsSkipsAndSeeks) {
    ZQ_TMemoryStream stream;
    const ZQ_TUInt8 bytes[] = {1, 2, 3, 4, 5};
    stream.Write(bytes, 5);
    EXPECT_EQ(stream.Seek(1), 5U);
    ZQ_TUInt8 out[8] = {};
    EXPECT_EQ(stream.Read(out, 1, 8), 4U);
    EXPECT_EQ(out[0], 2);
    stream.Seek(0);
    EXPECT_THROW(stream.Read(out, 6, 8), ZQ_EStreamEndReached);
    EXPECT_EQ(stream.Tell(), 0U); // a failed read changes nothing
    EXPECT_THROW(stream.Read(out, 6), ZQ_EStreamEndReached);
    EXPECT_FALSE(stream.Skip(6));
    EXPECT_TRUE(stream.Skip(4));
    EXPECT_EQ(stream.Read(), 5);
    EXPECT_THROW(stream.Read(), ZQ_EStreamEndReached);
    // Beyond the end: accepted, nothing to read; a write there leaves zeros in the gap.
    stream.Seek(8);
    EXPECT_EQ(stream.Available(), 0U);
    EXPECT_THROW(stream.Read(), ZQ_EStreamEndReached);
    stream.Write(ZQ_TUInt8(0xEE));
    EXPECT_EQ(stream.GetSize(), 9U);
    EXPECT_EQ(ZQPackedHex(stream.GetBuffer(), 9), "01 02 03 04 05 00 00 00 ee");
    EXPECT_THROW(stream.GetPointer(9), ZQ_EStreamEndReached);
    EXPECT_EQ(*stream.GetPointer(8), 0xEE);
}

TEST(ZQ_TMemoryStreamTest, SetSizeAndPointersForWrite) {
    ZQ_TMemoryStream stream;
    stream.SetSize(4);
    EXPECT_EQ(stream.GetSize(), 4U);
    EXPECT_EQ(stream.Tell(), 0U);
    stream.Seek(4);
    stream.Write(ZQ_TUInt8(9));
    for (ZQ_TUInt32 i = 0; i < 4; ++i) {
        *stream.GetPointerForWrite(i) = static_cast<ZQ_TUInt8>(i + 1);
    }
    EXPECT_EQ(stream.GetSize(), 5U);
    EXPECT_EQ(ZQPackedHex(stream.GetBuffer(), 5), "01 02 03 04 09");
    *stream.GetPointerForWrite(6) = 7;
    EXPECT_EQ(stream.GetSize(), 7U);
}

TEST(ZQ_TMemoryStreamTest, CallerBuffersAndTheGrowHandler) {
    ZQ_TUInt8 buffer[16];
    ZQ_TMemoryStream stream(buffer, 16, 0, nullptr);
    ZQ_TUInt8 sixteen[16];
    std::memset(sixteen, 0x5A, sizeof(sixteen));
    stream.Write(sixteen, 16);
    EXPECT_THROW(stream.Write(ZQ_TUInt8(1)), ZQ_EStreamEndReached);
    EXPECT_EQ(stream.GetSize(), 16U);
    EXPECT_EQ(stream.Tell(), 16U);
    EXPECT_EQ(stream.GetBuffer(), buffer);
    stream.Seek(0);
    ZQ_TUInt8 back[16];
    stream.Read(back, 16);
    EXPECT_EQ(std::memcmp(back, sixteen, 16), 0);
    // Growable: an owned copy from then on; the caller's buffer is left alone.
    stream.SetGrowable(true);
    stream.Write(ZQ_TUInt8(1));
    EXPECT_NE(stream.GetBuffer(), buffer);
    EXPECT_EQ(stream.GetCapacity(), 1024U);
    EXPECT_EQ(stream.GetBuffer()[0], 0x5A);
    // A handler that gives a larger buffer, and one that gives none.
    static ZQ_TUInt8 larger[64];
    ZQ_TMemoryStream handled(buffer, 16, 16,
                             [](ZQ_TMemoryStream& s, ZQ_TUInt32& capacity) -> void* {
                                 std::memcpy(larger, s.GetBuffer(), s.GetSize());
                                 capacity = 64;
                                 return larger;
                             });
    handled.Seek(16);
    handled.Write(ZQ_TUInt8(3));
    EXPECT_EQ(handled.GetBuffer(), larger);
    EXPECT_EQ(handled.GetCapacity(), 64U);
    ZQ_TMemoryStream refused(buffer, 16, 16,
                             [](ZQ_TMemoryStream&, ZQ_TUInt32&) -> void* { return nullptr; });
    refused.Seek(16);
    EXPECT_THROW(refused.Write(ZQ_TUInt8(3)), ZQ_EOutOfMemory);
    EXPECT_EQ(refused.GetCapacity(), 16U);
    EXPECT_EQ(refused.GetSize(), 16U);
}

TEST(ZQ_TMemoryStreamTest, MarksAndCopies) {
    ZQ_TMemoryStream stream;
    EXPECT_THROW(stream.GotoMark(3), ZQ_EIllegalStreamMark);
    EXPECT_THROW(stream.ClearMark(3), ZQ_EIllegalStreamMark);
    const ZQ_TUInt8 bytes[] = {1, 2, 3, 4};
    stream.Write(bytes, 2);
    stream.SetMark(255);
    stream.Write(bytes, 2);
    stream.GotoMark(255);
    EXPECT_EQ(stream.Tell(), 2U);
    stream.GotoMark(0); // never set: position 0
    EXPECT_EQ(stream.Tell(), 0U);
    stream.ClearMark(255);
    stream.Seek(3);
    stream.GotoMark(255);
    EXPECT_EQ(stream.Tell(), 0U);
    ZQ_TMemoryStream copy;
    stream.Seek(1);
    copy.CopyFrom(stream);
    EXPECT_NE(copy.GetBuffer(), stream.GetBuffer());
    EXPECT_EQ(copy.GetSize(), 4U);
    EXPECT_EQ(copy.Tell(), 1U);
    EXPECT_EQ(copy.Read(), 2);
    ZQ_TUInt8 caller[8] = {9, 8};
    ZQ_TMemoryStream shared(caller, 8, 2, nullptr);
    ZQ_TMemoryStream assigned;
    assigned.AssignFrom(shared);
    EXPECT_EQ(assigned.GetBuffer(), caller);
    assigned.Clear();
    EXPECT_EQ(assigned.GetSize(), 0U);
    EXPECT_EQ(assigned.GetBuffer(), nullptr);
}

TEST(ZQ_TDataBlockTest, GrowthInSteps) {
    ZQ_TDataBlock block;
    *block.At(0) = 1;
    EXPECT_EQ(block.GetCapacity(), 1024U);
    EXPECT_EQ(block.GetLength(), 1U);
    block.At(1023);
    EXPECT_EQ(block.GetCapacity(), 1024U);
    block.At(1024);
    EXPECT_EQ(block.GetCapacity(), 2048U);
    EXPECT_EQ(block.GetLength(), 1025U);
    ZQ_TDataBlock full;
    full.SetBytes(nullptr, 1024);
    EXPECT_EQ(full.GetCapacity(), 1024U);
    full.AppendByte(5);
    EXPECT_EQ(full.GetCapacity(), 2048U);
    ZQ_TDataBlock written;
    const char ten[] = "0123456789";
    written.Write(3000, ten, 10);
    EXPECT_EQ(written.GetCapacity(), 3072U);
    EXPECT_EQ(written.GetLength(), 3010U);
    // The bytes before the position nobody wrote are zero.
    for (ZQ_TUInt32 i = 0; i < 3000; ++i) {
        ASSERT_EQ(written.GetData()[i], 0) << i;
    }
    EXPECT_EQ(written.GetData()[3009], '9');
    ZQ_TDataBlock reached;
    reached.At(5);
    EXPECT_EQ(ZQPackedHex(reached.GetData(), reached.GetLength()), "00 00 00 00 00 00");
}

TEST(ZQ_TDataBlockTest, ContentOperations) {
    ZQ_TDataBlock block;
    const ZQ_TUInt8 fifty[50] = {1};
    block.SetBytes(fifty, 50);
    const ZQ_TUInt8* buffer = block.GetData();
    block.SetBytes(fifty, 0);
    EXPECT_EQ(block.GetLength(), 0U);
    EXPECT_EQ(block.GetData(), buffer);
    block.SetBytes(fifty, 10);
    block.Truncate(100);
    EXPECT_EQ(block.GetLength(), 10U);
    block.Truncate(4);
    EXPECT_EQ(block.GetLength(), 4U);
    ZQ_TDataBlock big;
    big.SetBytes(nullptr, 2000);
    big.Truncate(5);
    ZQ_TDataBlock assigned;
    assigned.Assign(big);
    EXPECT_EQ(assigned.GetLength(), 5U);
    EXPECT_EQ(assigned.GetCapacity(), 2048U);
    // Equal by bytes only.
    ZQ_TDataBlock small;
    small.SetBytes(big.GetData(), 5);
    EXPECT_NE(small.GetCapacity(), big.GetCapacity());
    EXPECT_TRUE(small.IsEqual(big));
    *small.At(4) = 9;
    EXPECT_TRUE(small.IsDifferent(big));
    ZQ_TDataBlock taker;
    taker.TakeOver(small);
    EXPECT_EQ(small.GetLength(), 0U);
    EXPECT_EQ(small.GetCapacity(), 0U);
    EXPECT_EQ(small.GetData(), nullptr);
    EXPECT_EQ(taker.GetLength(), 5U);
    ZQ_TUInt8* released = taker.Release();
    EXPECT_EQ(taker.GetData(), nullptr);
    EXPECT_EQ(taker.GetCapacity(), 0U);
    EXPECT_EQ(released[4], 9);
    ZQ_Free(released);
    ZQ_IPackable* duplicate = big.Duplicate();
    EXPECT_EQ(big.GetLength(), 0U);
    EXPECT_TRUE(duplicate->IsEqual(&assigned));
    ZQ_IPackable* clone = assigned.Clone();
    EXPECT_TRUE(clone->IsEqual(&assigned));
    EXPECT_FALSE(clone->IsEqual(&ZQ_TString::Empty()));
    delete clone;
    delete duplicate;
}

TEST(ZQ_TDataBlockTest, PackingAndLengthChecks) {
    ZQPackedInitialize();
    ZQ_TDataBlock block;
    block.SetBytes("\x01\x02", 2);
    const std::string hex = ZQPackedObjectHex(block);
    ZQPackedReader reader(hex);
    ZQ_TDataBlock back;
    reader.Unpacker().UnpackObject(back);
    EXPECT_TRUE(back.IsEqual(block));
    EXPECT_EQ(back.GetCapacity(), 1024U);
    // A byte block of another length than the block's own.
    ZQPackedReader wrong("0d 00 00 00 0d 5a 51 5f 54 44 61 74 61 42 6c 6f 63 6b 07 00 00 00 02 "
                         "0f 00 00 00 01 01 ff");
    EXPECT_THROW(wrong.Unpacker().UnpackObject(back), ZQ_EWrongPacketSize);
}
