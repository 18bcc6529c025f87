// The package: Put keeps one value, packing through it keeps all, its own packed form is the
// size and one byte block, equality by bytes.

#include "ZQPackedTestSupport.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tpackage.h"

#include <memory>

namespace {

class ZQ_TPackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZQPackedInitialize(); }
};

std::string ZQTPackageTestHex(const ZQ_TPackage& package) {
    return ZQPackedHex(package.GetData(), package.GetSize());
}

} // namespace

TEST_F(ZQ_TPackageTest, PutKeepsTheLastValueAndPackingKeepsAll) {
    ZQ_TPackage package;
    EXPECT_EQ(package.GetSize(), 0u);
    package.Put(ZQ_TInt32(5));
    EXPECT_EQ(ZQTPackageTestHex(package), "03 00 00 00 05");
    EXPECT_THROW(package.GetInt32(), ZQ_EStreamEndReached);
    package.Seek(0);
    EXPECT_EQ(package.GetInt32(), 5);

    package.Put(ZQ_TUInt8(7)).Put(ZQ_TBool(true));
    EXPECT_EQ(ZQTPackageTestHex(package), "09 01");

    package.Clear();
    static_cast<ZQ_IPacking&>(package).Pack(ZQ_TInt32(1)).Pack(ZQ_TUInt32(2));
    package.PackObject(ZQ_TString("a"));
    EXPECT_EQ(ZQTPackageTestHex(package),
              "03 00 00 00 01 07 00 00 00 02 41 07 00 00 00 01 0f 00 00 00 02 00 61");
    package.Seek(0);
    EXPECT_EQ(package.GetInt32(), 1);
    EXPECT_EQ(package.GetUInt32(), 2u);
    std::unique_ptr<ZQ_IPackable> text(package.GetNewObject());
    EXPECT_TRUE(text->IsEqual(&static_cast<const ZQ_IPackable&>(ZQ_TString("a"))));
    EXPECT_THROW(package.GetDouble(), ZQ_EStreamEndReached);
    package.Seek(0);
    EXPECT_THROW(package.GetDouble(), ZQ_EWrongPackedType);
}

TEST_F(ZQ_TPackageTest, PacksAsSizeAndBlockAndComparesBytes) {
    EXPECT_EQ(ZQPackedObjectHex(ZQ_TPackage()).substr(ZQPackedObjectHex(ZQ_TPackage()).size() - 32),
              "07 00 00 00 00 0f 00 00 00 00 ff");
    ZQ_TPackage twelve;
    twelve.SetContent("0123456789ab", 12);
    EXPECT_EQ(twelve.GetPosition(), 0u);
    std::unique_ptr<ZQ_IPackable> clone(twelve.Clone());
    EXPECT_TRUE(clone->IsEqual(&twelve));
    ZQ_TPackage moved(twelve);
    moved.Seek(5);
    EXPECT_TRUE(moved.IsEqual(&twelve));
    const ZQ_TString text("0123456789ab");
    EXPECT_FALSE(twelve.IsEqual(&text));

    ZQ_TMemoryStream memory;
    ZQ_TDataStream stream(&memory);
    twelve.Pack(stream);
    EXPECT_EQ(ZQPackedHex(memory.GetBuffer(), memory.GetSize()),
              "07 00 00 00 0c 0f 00 00 00 0c 30 31 32 33 34 35 36 37 38 39 61 62");
    memory.Seek(0);
    ZQ_TPackage back;
    back.Unpack(stream);
    EXPECT_TRUE(back.IsEqual(&twelve));
    EXPECT_EQ(back.GetPosition(), 0u);

    ZQPackedReader wrong{std::string("07 00 00 00 03 0f 00 00 00 02 aa bb")};
    ZQ_TPackage bad;
    EXPECT_THROW(bad.Unpack(wrong.Unpacker()), ZQ_EWrongPacketSize);

    // Over the caller's bytes, read in place.
    unsigned char bytes[] = {0x03, 0x00, 0x00, 0x00, 0x2a};
    ZQ_TPackage over(bytes, sizeof(bytes));
    EXPECT_EQ(over.GetInt32(), 42);
    EXPECT_EQ(over.GetData(), bytes);
}
