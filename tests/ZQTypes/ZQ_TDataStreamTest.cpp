// The packed form through ZQ_TDataStream: golden bytes of the scalar items, the float and double
// words, type checks, skipping, pushing back, every foundation class byte for byte, unknown
// classes and hostile sizes. Expected bytes come from zq_packed_model.py (Python's struct and
// codecs) or stand as the format fixes them.

#include "ZQPackedTestSupport.h"

#include "ZQTypes/zq_exceptions.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// Packs values and objects into memory and compares the hex text with fixed strings, then feeds
// such strings to a reader and checks the values, the exceptions and the position where reading
// stops. An item starts with a type byte; an object starts with the index of its class or with the
// class name, and a named one closes with ff. The class records decide whether a name can be
// turned into an object, so the unknown-class test depends on when a record is created. Pack
// indices are shared by the tests too, and a test that adds one takes it back.
class ZQTDataStreamTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZQPackedInitialize(); }
};

// Hands the data stream to the callback as a packing interface and returns what reached the memory
// stream, with no bytes besides those the callback packs.
std::string ZQTDataStreamTestPacked(const std::function<void(ZQ_IPacking&)>& pack) {
    ZQ_TMemoryStream memory;
    ZQ_TDataStream stream(&memory);
    pack(stream);
    return ZQPackedHex(memory.GetBuffer(), memory.GetSize());
}

// A plain packable class of the tests, registered only when its record is first asked for.
class ZQTestPoint : public ZQ_TObject, public virtual ZQ_IPackable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQTestPoint() = default;
    ZQTestPoint(ZQ_TInt32 x, ZQ_TInt32 y) : m_x(x), m_y(y) {}
    // The two items carry no names, so Unpack must read them in the same order.
    void Pack(ZQ_IPacking& packer) const override { packer.Pack(m_x).Pack(m_y); }
    void Unpack(ZQ_IUnpacking& unpacker) override { unpacker.Unpack(m_x).Unpack(m_y); }
    ZQ_IPackable* Clone() const override { return new ZQTestPoint(*this); }
    bool IsEqual(const ZQ_IPackable* other) const override {
        // CastTo looks the class up by name and yields null for an object of another class. That
        // makes the cast from void* valid, where a direct static_cast down from a virtual base
        // would not compile.
        const auto* point = other == nullptr
                                ? nullptr
                                : static_cast<const ZQTestPoint*>(other->CastTo("ZQTestPoint"));
        return point != nullptr && point->m_x == m_x && point->m_y == m_y;
    }
    ZQ_TInt32 m_x = 0;
    ZQ_TInt32 m_y = 0;
};

// Creates the empty object that an unpacker fills; the class record keeps a pointer to this
// function, and whoever receives the object deletes it.
ZQ_TObject* ZQTestPointFactory() {
    return new ZQTestPoint;
}

} // namespace

ZQ_DEFINE_CLASS_RECORD(ZQTestPoint, ZQ_TObject, &ZQTestPointFactory, nullptr,
                       &ZQ_IPackable::StaticClassInfo)

void* ZQTestPoint::QueryInterface(const char* name) const {
    // The null name asks for the class record, and the class's own name yields the full object.
    // Other names go first to the ZQ_TObject part and then to the packable interface, whose
    // address may differ from that of the object.
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQTestPoint")) {
        return const_cast<ZQTestPoint*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IPackable::QueryPart(this, name);
}

TEST_F(ZQTDataStreamTest, GoldenBytesOfTheItems) {
    struct Case {
        const char* name;
        std::function<void(ZQ_IPacking&)> pack;
        const char* hex;
    };
    // Packed twice below: PackBytes puts a type byte and a 32-bit length in front, PackRaw writes
    // the two bytes alone, so a reader must know their number.
    const ZQ_TUInt8 block[] = {0xAB, 0xCD};
    // Numbers are stored with the high byte first: 4660 is 0x1234 and becomes 12 34. Negative zero
    // loses its sign, and NaNs arrive as one fixed pattern whatever their sign or payload. A
    // string starts with its class index 41, holds a count of 2 units and then 4 bytes, and needs
    // no end byte, while the data block goes by name and ends with ff.
    const Case cases[] = {
        {"int32 -2", [](ZQ_IPacking& p) { p.Pack(ZQ_TInt32(-2)); }, "03 ff ff ff fe"},
        {"uint16 4660", [](ZQ_IPacking& p) { p.Pack(ZQ_TUInt16(4660)); }, "06 12 34"},
        {"int64 -1", [](ZQ_IPacking& p) { p.Pack(ZQ_TInt64(-1)); }, "04 ff ff ff ff ff ff ff ff"},
        {"bool true", [](ZQ_IPacking& p) { p.Pack(true); }, "09 01"},
        {"bool false", [](ZQ_IPacking& p) { p.Pack(false); }, "09 00"},
        {"double 1.0", [](ZQ_IPacking& p) { p.Pack(1.0); }, "0c 3f f0 00 00 00 00 00 00"},
        {"double -2.5", [](ZQ_IPacking& p) { p.Pack(-2.5); }, "0c c0 04 00 00 00 00 00 00"},
        {"float 1.0", [](ZQ_IPacking& p) { p.Pack(1.0F); }, "0b 3f 80 00 00"},
        {"float NaN", [](ZQ_IPacking& p) { p.Pack(-std::numeric_limits<float>::quiet_NaN()); },
         "0b 7f c0 00 00"},
        {"float -0.0", [](ZQ_IPacking& p) { p.Pack(-0.0F); }, "0b 00 00 00 00"},
        {"double -0.0", [](ZQ_IPacking& p) { p.Pack(-0.0); }, "0c 00 00 00 00 00 00 00 00"},
        {"double NaN", [](ZQ_IPacking& p) { p.Pack(std::nan("1")); }, "0c 7f f8 00 00 00 00 00 00"},
        {"float -inf", [](ZQ_IPacking& p) { p.Pack(-std::numeric_limits<float>::infinity()); },
         "0b ff 80 00 00"},
        {"int8 -128", [](ZQ_IPacking& p) { p.Pack(ZQ_TInt8(-128)); }, "01 80"},
        {"int16 -2", [](ZQ_IPacking& p) { p.Pack(ZQ_TInt16(-2)); }, "02 ff fe"},
        {"uint8 200", [](ZQ_IPacking& p) { p.Pack(ZQ_TUInt8(200)); }, "05 c8"},
        {"uint32", [](ZQ_IPacking& p) { p.Pack(ZQ_TUInt32(0x01020304)); }, "07 01 02 03 04"},
        {"uint64", [](ZQ_IPacking& p) { p.Pack(ZQ_TUInt64(0x0102030405060708ULL)); },
         "08 01 02 03 04 05 06 07 08"},
        {"char", [](ZQ_IPacking& p) { p.Pack('A'); }, "0a 41"},
        {"null", [](ZQ_IPacking& p) { p.PackNull(); }, "00"},
        {"bytes", [&block](ZQ_IPacking& p) { p.PackBytes(block, 2); }, "0f 00 00 00 02 ab cd"},
        {"raw", [&block](ZQ_IPacking& p) { p.PackRaw(block, 2); }, "ab cd"},
        {"section", [](ZQ_IPacking& p) { p.BeginClass("AB").EndClass("AB"); },
         "0e 00 00 00 02 41 42 ff"},
        {"string ab", [](ZQ_IPacking& p) { p.PackObject(ZQ_TString("ab")); },
         "41 07 00 00 00 02 0f 00 00 00 04 00 61 00 62"},
        {"string empty", [](ZQ_IPacking& p) { p.PackObject(ZQ_TString()); },
         "41 07 00 00 00 00 0f 00 00 00 00"},
        {"object by name", [](ZQ_IPacking& p) { p.PackObject(ZQ_TDataBlock()); },
         "0d 00 00 00 0d 5a 51 5f 54 44 61 74 61 42 6c 6f 63 6b 07 00 00 00 00 ff"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZQTDataStreamTestPacked(c.pack), c.hex) << c.name;
    }
}

TEST_F(ZQTDataStreamTest, ScalarsReadBack) {
    // The items stand in the order of the Unpack calls below, and the type byte of an item must
    // match the type of the variable it is read into.
    ZQPackedReader reader("03 ff ff ff fe 06 12 34 04 ff ff ff ff ff ff ff ff 09 07 0a 41 "
                          "01 80 08 01 02 03 04 05 06 07 08 0c c0 04 00 00 00 00 00 00 ");
    ZQ_TInt32 i32 = 0;
    ZQ_TUInt16 u16 = 0;
    ZQ_TInt64 i64 = 0;
    bool b = false;
    char c = 0;
    ZQ_TInt8 i8 = 0;
    ZQ_TUInt64 u64 = 0;
    double d = 0;
    reader.Unpacker().Unpack(i32).Unpack(u16).Unpack(i64).Unpack(b).Unpack(c).Unpack(i8);
    reader.Unpacker().Unpack(u64).Unpack(d);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(u16, 4660);
    EXPECT_EQ(i64, -1);
    EXPECT_TRUE(b); // any byte but 0 is true
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(i8, -128);
    EXPECT_EQ(u64, 0x0102030405060708ULL);
    EXPECT_EQ(d, -2.5);
}

// Words from Python's struct.pack('>f') and ('>d') (zq_packed_model.py).
TEST_F(ZQTDataStreamTest, NormalFloatsAndDoublesMatchIeeeWords) {
    // The largest and the smallest normal float are in the table to cover the ends of the exponent
    // range. As an example, -2.5 is -1.25 * 2^1: the sign bit, exponent 127 + 1 = 128 and fraction
    // 0.25 give 0xC0200000.
    const struct {
        float value;
        ZQ_TUInt32 word;
    } floats[] = {
        {1.0F, 0x3F800000U},
        {-2.5F, 0xC0200000U},
        {0.10000000149011612F, 0x3DCCCCCDU},
        {3.4028234663852886e+38F, 0x7F7FFFFFU},
        {1.1754943508222875e-38F, 0x00800000U},
        {-7.25F, 0xC0E80000U},
        {65504.0F, 0x477FE000U},
        {1.000000013351432e-10F, 0x2EDBE6FFU},
        {123456.7890625F, 0x47F12065U},
    };
    for (const auto& f : floats) {
        // Checked in both directions, so an error that cancels out in a round trip is still found.
        EXPECT_EQ(ZQ_TDataStream::FloatWord(f.value), f.word) << f.value;
        EXPECT_EQ(ZQ_TDataStream::FloatFromWord(f.word), f.value) << f.value;
    }
    // The same checks for 64 bits, where the exponent is offset by 1023: 1.0 has exponent field
    // 0x3FF and an empty fraction.
    const struct {
        double value;
        ZQ_TUInt64 words;
    } doubles[] = {
        {1.0, 0x3FF0000000000000ULL},
        {-2.5, 0xC004000000000000ULL},
        {0.1, 0x3FB999999999999AULL},
        {1.7976931348623157e+308, 0x7FEFFFFFFFFFFFFFULL},
        {2.2250738585072014e-308, 0x0010000000000000ULL},
        {-1e-300, 0x81A56E1FC2F8F359ULL},
        {1e+300, 0x7E37E43C8800759CULL},
        {3.141592653589793, 0x400921FB54442D18ULL},
        {6.02214076e+23, 0x44DFE185CA57C517ULL},
    };
    for (const auto& d : doubles) {
        EXPECT_EQ(ZQ_TDataStream::DoubleWords(d.value), d.words) << d.value;
        EXPECT_EQ(ZQ_TDataStream::DoubleFromWords(d.words), d.value) << d.value;
    }
    // Through the stream as well.
    ZQ_TMemoryStream memory;
    ZQ_TDataStream stream(&memory);
    static_cast<ZQ_IPacking&>(stream).Pack(0.1F).Pack(0.1);
    // Writing and reading share the position of the memory stream, so it goes back to the start in
    // between.
    memory.Seek(0);
    float f = 0;
    double d = 0;
    static_cast<ZQ_IUnpacking&>(stream).Unpack(f).Unpack(d);
    EXPECT_EQ(f, 0.1F);
    EXPECT_EQ(d, 0.1);
}

// Below 2^-126 the words follow the format's own rule: exponent 0 keeps an implicit 1.
TEST_F(ZQTDataStreamTest, TinyMagnitudesFollowTheFormatsRule) {
    const float p127 = std::ldexp(1.0F, -127);
    // With exponent 0 a word stands for (1 + fraction) * 2^-127, so 1.5 * 2^-127 becomes
    // 0x00400000. Smaller magnitudes keep their sign alone: -2^-140 is stored as 0x80000000 and
    // arrives as -2^-127. The word 0 is reserved for zero, so positive 2^-127 is lost and arrives
    // as 0.
    const struct {
        float value;
        ZQ_TUInt32 word;
        float arrives;
    } cases[] = {
        {p127, 0x00000000U, 0.0F},
        {-p127, 0x80000000U, -p127},
        {-std::ldexp(1.0F, -140), 0x80000000U, -p127},
        {std::ldexp(1.0F, -140), 0x00000000U, 0.0F},
        {std::ldexp(1.5F, -127), 0x00400000U, std::ldexp(1.5F, -127)},
        {-std::ldexp(1.75F, -127), 0x80600000U, -std::ldexp(1.75F, -127)},
        {std::ldexp(1.0F, -126), 0x00800000U, std::ldexp(1.0F, -126)},
    };
    for (const auto& c : cases) {
        const ZQ_TUInt32 word = ZQ_TDataStream::FloatWord(c.value);
        EXPECT_EQ(word, c.word) << c.value;
        EXPECT_EQ(ZQ_TDataStream::FloatFromWord(word), c.arrives) << c.value;
    }
    // A full exponent with a nonzero fraction is a NaN, whichever bits are set; with an empty
    // fraction it is an infinity.
    EXPECT_TRUE(std::isnan(ZQ_TDataStream::FloatFromWord(0x7F800001U)));
    EXPECT_EQ(ZQ_TDataStream::FloatFromWord(0xFF800000U), -std::numeric_limits<float>::infinity());
    // Doubles: the sign alone below 2^-1023 reads back as -2^-1023.
    EXPECT_EQ(ZQ_TDataStream::DoubleWords(-std::ldexp(1.0, -1030)), 0x8000000000000000ULL);
    EXPECT_EQ(ZQ_TDataStream::DoubleFromWords(0x8000000000000000ULL), -std::ldexp(1.0, -1023));
    // The positive counterpart has no sign to keep and becomes plain zero.
    EXPECT_EQ(ZQ_TDataStream::DoubleWords(std::ldexp(1.0, -1030)), 0U);
    EXPECT_TRUE(std::isnan(ZQ_TDataStream::DoubleFromWords(0x7FF0000000000001ULL)));
}

TEST_F(ZQTDataStreamTest, TypeMismatchesConsumeTheirItem) {
    {
        ZQPackedReader reader("09 07 05");
        ZQ_TUInt8 value = 0;
        EXPECT_THROW(reader.Unpacker().Unpack(value), ZQ_EWrongPackedType);
        // One type byte and one byte of value are gone although the type was wrong.
        EXPECT_EQ(reader.Position(), 2U);
    }
    {
        ZQPackedReader reader("05 07 00 00 00 00 00");
        ZQ_TInt32 value = 0;
        EXPECT_THROW(reader.Unpacker().Unpack(value), ZQ_EWrongPackedType);
        // The amount consumed follows the type asked for, not the one found: 1 + 4 bytes for an
        // int32, although the uint8 item in the stream has only 2.
        EXPECT_EQ(reader.Position(), 5U);
    }
    {
        ZQPackedReader reader("0f 00 00 00 09 01 02 03 04 05 06 07 08 09");
        ZQ_TUInt8 buffer[8];
        EXPECT_THROW(reader.Unpacker().UnpackBytes(buffer, 4, 8), ZQ_EWrongPacketSize);
        // The length 9 exceeds the maximum of 8 and is refused once the type byte and the four
        // length bytes are read, before any content is copied.
        EXPECT_EQ(reader.Position(), 5U);
    }
    {
        ZQPackedReader reader("0f 00 00 00 05 01 02 03 04 05");
        ZQ_TUInt8 buffer[8] = {};
        EXPECT_EQ(reader.Unpacker().UnpackBytes(buffer, 4, 8), 5U);
        EXPECT_EQ(buffer[4], 5);
    }
    {
        // The section is named AC where AB is expected. In the next block the name fits, but a 05
        // stands where the end byte ff should be.
        ZQPackedReader reader("0e 00 00 00 02 41 43 ff");
        EXPECT_THROW(reader.Unpacker().BeginClass("AB"), ZQ_EWrongPackedType);
    }
    {
        ZQPackedReader reader("0e 00 00 00 02 41 42 05");
        reader.Unpacker().BeginClass("AB");
        EXPECT_THROW(reader.Unpacker().EndClass("AB"), ZQ_EWrongPackedType);
    }
    {
        ZQPackedReader reader("07 00 00 00 01");
        ZQ_TString target("kept");
        EXPECT_THROW(reader.Unpacker().UnpackObject(target), ZQ_EWrongPackedType);
        // The mismatch is found at the first byte, before the target is changed.
        EXPECT_TRUE(target == "kept");
    }
}

TEST_F(ZQTDataStreamTest, NullItemsAndSkipping) {
    {
        ZQPackedReader reader("00 05");
        ZQ_TString target("kept");
        // A null item leaves an existing object as it was and uses up its one byte. Where a new
        // object is wanted, it gives a null pointer.
        reader.Unpacker().UnpackObject(target);
        EXPECT_TRUE(target == "kept");
        EXPECT_EQ(reader.Position(), 1U);
        EXPECT_EQ(ZQPackedReader("00").Unpacker().UnpackNewObject(), nullptr);
    }
    // The rows go on after the item to be skipped, so reading too far changes the position. The
    // last row counts as 6 bytes of object header, 6 of section header, 2 + 1 to the end of the
    // section and 5 + 1 to the end of the object, 21 in total.
    const struct {
        const char* hex;
        ZQ_TUInt32 consumed;
    } skips[] = {
        {"c8 05 01", 1},                                         // unassigned index
        {"ff 05 01", 1},                                         // a stray end byte
        {"00 05 01", 1},                                         // null
        {"04 ff ff ff ff ff ff ff ff 05", 9},                    // a scalar
        {"0f 00 00 00 02 ab cd 05", 7},                          // a byte block
        {"41 07 00 00 00 02 0f 00 00 00 04 00 61 00 62 05", 15}, // a registered index
        {"0d 00 00 00 01 58 0e 00 00 00 01 59 05 01 ff 03 00 00 00 01 ff 05", 21}, // by name
    };
    for (const auto& s : skips) {
        ZQPackedReader reader(s.hex);
        reader.Unpacker().SkipValue();
        EXPECT_EQ(reader.Position(), s.consumed) << s.hex;
    }
    // The length promises 9 bytes and one follows, so skipping must fail instead of stopping
    // short.
    ZQPackedReader shortBlock("0f 00 00 00 09 01");
    EXPECT_THROW(shortBlock.Unpacker().SkipValue(), ZQ_EWrongPackedType);
}

TEST_F(ZQTDataStreamTest, PeekAndPushBack) {
    ZQPackedReader reader("07 08 09");
    // Asking twice and then counting 3 available bytes shows that Peek consumes nothing.
    EXPECT_EQ(reader.Unpacker().Peek(), 7);
    EXPECT_EQ(reader.Unpacker().Peek(), 7);
    EXPECT_EQ(reader.stream.Available(), 3U);
    EXPECT_EQ(reader.stream.Read(), 7);
    const ZQ_TUInt8 abc[] = {'a', 'b', 'c'};
    // A block comes back in its own order, and what is pushed later is read first: z, a, b, c,
    // then the 08 and 09 still in the stream, 6 bytes in total.
    reader.stream.PushBack(abc, 3);
    reader.stream.PushBack(ZQ_TUInt8('z'));
    EXPECT_EQ(reader.stream.Available(), 6U);
    EXPECT_EQ(reader.stream.Read(), 'z');
    EXPECT_EQ(reader.stream.Read(), 'a');
    EXPECT_EQ(reader.stream.Read(), 'b');
    ZQ_TUInt8 two[2] = {};
    EXPECT_EQ(reader.stream.Read(two, 1, 2), 2U); // c from the store, 08 from the stream
    EXPECT_EQ(two[0], 'c');
    EXPECT_EQ(two[1], 8);
    EXPECT_TRUE(reader.stream.Skip(1));
    // The skip before this one took the last byte, so there is nothing left to skip and the answer
    // is false.
    EXPECT_FALSE(reader.stream.Skip(1));
    EXPECT_THROW(reader.stream.Read(), ZQ_EStreamEndReached);
}

TEST_F(ZQTDataStreamTest, UnboundStreamAnswersQueriesAndRaisesOtherwise) {
    ZQ_TDataStream stream;
    // These four queries answer false without a stream, while the calls that need one throw.
    // Packing an object must reach the same exception as packing a number.
    EXPECT_FALSE(stream.IsReadable());
    EXPECT_FALSE(stream.IsWritable());
    EXPECT_FALSE(stream.IsMarkable());
    EXPECT_FALSE(stream.IsSeekable());
    EXPECT_THROW(stream.Read(), ZQ_EStreamIsNotBound);
    EXPECT_THROW(stream.Tell(), ZQ_EStreamIsNotBound);
    EXPECT_THROW(stream.Close(), ZQ_EStreamIsNotBound);
    EXPECT_THROW(static_cast<ZQ_IPacking&>(stream).Pack(1), ZQ_EStreamIsNotBound);
    EXPECT_THROW(static_cast<ZQ_IPacking&>(stream).PackObject(ZQ_TString("a")),
                 ZQ_EStreamIsNotBound);
    EXPECT_THROW(static_cast<ZQ_IUnpacking&>(stream).UnpackNewObject(), ZQ_EStreamIsNotBound);
    ZQ_TMemoryStream memory;
    stream.Attach(&memory);
    EXPECT_TRUE(stream.IsReadable());
    EXPECT_TRUE(stream.IsSeekable());
    // A stream bound to itself would pass its calls back to itself, so the earlier binding must
    // survive.
    stream.Attach(&stream); // ignored
    EXPECT_EQ(stream.GetStream(), &memory);
}

TEST_F(ZQTDataStreamTest, PackIndicesOfTheValueClasses) {
    // These numbers are the first bytes of packed objects: 65 is the 41 in front of a string, 69
    // the 45 in front of a dictionary. Changing one makes existing packed data unreadable.
    EXPECT_EQ(ZQ_GetPackClass(64), ZQ_TAny::StaticClassInfo());
    EXPECT_EQ(ZQ_GetPackClass(65), ZQ_TString::StaticClassInfo());
    EXPECT_EQ(ZQ_GetPackClass(69), ZQ_TDict::StaticClassInfo());
    EXPECT_EQ(ZQ_GetPackClass(70), ZQ_TArray::StaticClassInfo());
    EXPECT_EQ(ZQ_GetPackClass(71), ZQ_TList::StaticClassInfo());
    // No index is assigned to this class, and so its objects are written with their name.
    EXPECT_EQ(ZQ_GetPackIndex(ZQ_TDataBlock::StaticClassInfo()), -1);
    // The index is cut to 8 bits: 0x145 becomes 0x45 = 69, which already belongs to the
    // dictionary, so the call changes nothing for other tests.
    EXPECT_EQ(ZQ_TDataStream::RegisterPackIndex(0x145, ZQ_TDict::StaticClassInfo()), 0x45);
}

// Expected bytes from zq_packed_model.py.
TEST_F(ZQTDataStreamTest, EveryClassPacksByteForByte) {
    ZQ_TList list;
    list.Append(ZQ_TAny(ZQ_TInt32(1)));
    list.Append(ZQ_TAny("ab"));
    ZQ_TDataBlock block;
    const ZQ_TUInt8 three[] = {1, 2, 3};
    block.SetBytes(three, 3);
    ZQ_TDict dict;
    dict.Set("a", ZQ_TAny(ZQ_TInt32(1)));
    dict.Set("e", ZQ_TAny(ZQ_TInt32(2)));
    dict.Set("i", ZQ_TAny(ZQ_TInt32(3)));
    // Bounds -1 to 1 with a hole at 0. The packed form holds the low bound -1 and then 2, one past
    // the high bound, so 2 - (-1) = 3 elements follow the two flags for fixed bounds. The hole is
    // packed as an empty any.
    ZQ_TArray array;
    array.GetAt(-1) = ZQ_TInt32(5);
    array.GetAt(1) = "x";
    ZQ_TDict inner;
    inner.Set("x", ZQ_TAny(ZQ_TUInt32(1)));
    ZQ_TDict request;
    request.Set("M", ZQ_TAny("Login"));
    request.Set("P1", ZQ_TAny("user"));
    request.Set("P2", ZQ_TAny(ZQ_TInt32(7)));
    request.Set("P3", ZQ_TAny(inner));
    // Its bytes show how a derived class is packed: the section of each class contains the one of
    // its base, so four end bytes close the three sections and the object.
    ZQ_EZipIOError zipError;
    const struct {
        const char* name;
        // A reference, so the table can mix classes. The temporaries in the rows live as long as
        // the table, because the brace initialisation of an aggregate extends their lifetime.
        const ZQ_IPackable& object;
        const char* hex;
    } cases[] = {
        {"any int32 -2", ZQ_TAny(ZQ_TInt32(-2)), "40 05 04 03 ff ff ff fe"},
        {"any string ab", ZQ_TAny("ab"), "40 05 12 41 07 00 00 00 02 0f 00 00 00 04 00 61 00 62"},
        {"any illegal", ZQ_TAny(), "40 05 00"},
        {"any double 1.0", ZQ_TAny(1.0), "40 05 0d 0c 3f f0 00 00 00 00 00 00"},
        {"list of 1 and ab", list,
         "47 07 00 00 00 02 40 05 04 03 00 00 00 01 40 05 12 41 07 00 00 00 02 0f 00 00 00 04 "
         "00 61 00 62"},
        {"exception ZQ_EZipIOError", zipError,
         "0d 00 00 00 0e 5a 51 5f 45 5a 69 70 49 4f 45 72 72 6f 72 0e 00 00 00 16 5a 51 5f 45 "
         "5a 69 70 53 74 72 65 61 6d 45 78 63 65 70 74 69 6f 6e 0e 00 00 00 13 5a 51 5f 45 53 "
         "74 72 65 61 6d 45 78 63 65 70 74 69 6f 6e 0e 00 00 00 0d 5a 51 5f 45 45 78 63 65 70 "
         "74 69 6f 6e 47 07 00 00 00 01 40 05 12 0d 00 00 00 0e 5a 51 5f 54 53 74 61 63 6b 45 "
         "6e 74 72 79 41 07 00 00 00 00 0f 00 00 00 00 41 07 00 00 00 00 0f 00 00 00 00 07 00 "
         "00 00 00 ff 41 07 00 00 00 00 0f 00 00 00 00 40 05 00 ff ff ff ff"},
        {"data block 3", block,
         "0d 00 00 00 0d 5a 51 5f 54 44 61 74 61 42 6c 6f 63 6b 07 00 00 00 03 0f 00 00 00 03 "
         "01 02 03 ff"},
        {"dict a=1 e=2 i=3", dict,
         "45 07 00 00 00 03 41 07 00 00 00 01 0f 00 00 00 02 00 65 40 05 04 03 00 00 00 02 41 "
         "07 00 00 00 01 0f 00 00 00 02 00 69 40 05 04 03 00 00 00 03 41 07 00 00 00 01 0f 00 "
         "00 00 02 00 61 40 05 04 03 00 00 00 01"},
        {"array -1..1 hole", array,
         "46 03 ff ff ff ff 03 00 00 00 02 09 00 09 00 40 05 04 03 00 00 00 05 40 05 00 40 05 "
         "12 41 07 00 00 00 01 0f 00 00 00 02 00 78"},
        {"request", request,
         "45 07 00 00 00 04 41 07 00 00 00 01 0f 00 00 00 02 00 4d 40 05 12 41 07 00 00 00 05 "
         "0f 00 00 00 0a 00 4c 00 6f 00 67 00 69 00 6e 41 07 00 00 00 02 0f 00 00 00 04 00 50 "
         "00 33 40 05 12 45 07 00 00 00 01 41 07 00 00 00 01 0f 00 00 00 02 00 78 40 05 08 07 "
         "00 00 00 01 41 07 00 00 00 02 0f 00 00 00 04 00 50 00 32 40 05 04 03 00 00 00 07 41 "
         "07 00 00 00 02 0f 00 00 00 04 00 50 00 31 40 05 12 41 07 00 00 00 04 0f 00 00 00 08 "
         "00 75 00 73 00 65 00 72"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZQPackedObjectHex(c.object), c.hex);
        // Read back as a new object: equal, of the same class, packing to the same bytes.
        ZQPackedReader reader(c.hex);
        ZQ_IPackable* back = reader.Unpacker().UnpackNewObject(false);
        ASSERT_NE(back, nullptr);
        EXPECT_STREQ(back->GetPackClassName(), c.object.GetPackClassName());
        EXPECT_TRUE(c.object.IsEqual(back));
        // Entries are inserted in the packed order, so keys sharing a bucket come back in the
        // other order within it (the model's order for e, i, a inserted in turn: e a i).
        if (std::strcmp(c.name, "dict a=1 e=2 i=3") != 0) {
            EXPECT_EQ(ZQPackedObjectHex(*back), c.hex);
        }
        // Reading must end exactly at the last byte; equality alone would not notice an end byte
        // left behind.
        EXPECT_EQ(reader.Position(), reader.bytes.size());
        delete back;
    }
}

TEST_F(ZQTDataStreamTest, ExceptionArrivesWithItsOwnClassAndMessage) {
    ZQ_EZipIOError error(ZQ_TString("disk gone"));
    // The origin is set by hand to recognise it afterwards: the line number 12 must travel with
    // the message.
    error.SetOrigin(12, "zq_tzipstream");
    ZQPackedReader reader(ZQPackedObjectHex(error));
    ZQ_IPackable* back = reader.Unpacker().UnpackNewObject();
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->GetClassName(), "ZQ_EZipIOError");
    // The new object is known as a packable; CastTo finds the ZQ_EException part by name, across
    // the classes in between.
    auto* exception = static_cast<ZQ_EException*>(back->CastTo("ZQ_EException"));
    ASSERT_NE(exception, nullptr);
    EXPECT_TRUE(exception->GetMessage() == "disk gone");
    EXPECT_EQ(exception->GetLine(), 12U);
    delete back;
}

// Follows one object from unknown to known. The record appears when StaticClassInfo is called
// further down, so no test that runs earlier in the process may ask for it.
TEST_F(ZQTDataStreamTest, UnknownClassPacksBackExactlyAndDecodesOnceKnown) {
    // ZQTestPoint's record does not exist yet: its objects are unknown here.
    ASSERT_EQ(ZQ_ClassRegistry::FindClass("ZQTestPoint"), nullptr);
    // The name has 11 bytes, so the header takes 1 + 4 + 11 = 16; the body is two int32 items of 5
    // bytes each, 3 and -4, and the end byte closes it.
    const std::string point = "0d 00 00 00 0b 5a 51 54 65 73 74 50 6f 69 6e 74 "
                              "03 00 00 00 03 03 ff ff ff fc ff";
    // An unknown object inside an unknown object, held by an any.
    const std::string outer = "0d 00 00 00 01 4f 40 05 12 " + point + " 05 01 ff";
    for (const std::string& hex : {point, outer}) {
        ZQPackedReader reader(hex);
        // With true, an object of an unknown class is kept as its bytes instead of being dropped.
        ZQ_IPackable* back = reader.Unpacker().UnpackNewObject(true);
        ASSERT_NE(back, nullptr);
        // QueryInterface reaches the wrapper itself. CastTo speaks for the object inside, which is
        // why it finds no ZQTestPoint below as long as the class is unknown.
        auto* unknown = static_cast<ZQ_TUnknown*>(back->QueryInterface("ZQ_TUnknown"));
        ASSERT_NE(unknown, nullptr) << hex;
        EXPECT_EQ(ZQPackedObjectHex(*back), hex);
        EXPECT_EQ(ZQPackedHex(unknown->GetData().GetData(), unknown->GetData().GetLength()), hex);
        EXPECT_EQ(reader.Position(), reader.bytes.size());
        // The content cannot be interpreted for hashing, so the seed comes back unchanged.
        EXPECT_EQ(unknown->Hash(7), 7U);
        delete back;
    }
    ZQPackedReader reader(point);
    ZQ_IPackable* back = reader.Unpacker().UnpackNewObject(true);
    auto* unknown = static_cast<ZQ_TUnknown*>(back->QueryInterface("ZQ_TUnknown"));
    EXPECT_EQ(unknown->GetHeaderLength(), 16U);
    EXPECT_EQ(unknown->GetBodyLength(), 10U);
    EXPECT_STREQ(back->GetClassName(), "ILLEGAL");
    EXPECT_EQ(back->CastTo("ZQTestPoint"), nullptr);
    EXPECT_NE(back->CastTo("ZQ_IPackable"), nullptr);
    ZQ_TUnknown copy(*unknown);
    EXPECT_TRUE(copy.IsEqual(*unknown));
    EXPECT_TRUE(ZQ_TUnknown().IsEqual(ZQ_TUnknown()));
    EXPECT_FALSE(ZQ_TUnknown().IsEqual(*unknown));
    // Known from now on: the bytes decode to the point.
    ZQTestPoint::StaticClassInfo();
    EXPECT_STREQ(back->GetClassName(), "ZQTestPoint");
    auto* decoded = static_cast<ZQTestPoint*>(back->CastTo("ZQTestPoint"));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->m_x, 3);
    EXPECT_EQ(decoded->m_y, -4);
    const ZQTestPoint same(3, -4);
    EXPECT_TRUE(back->IsEqual(&same));
    const ZQTestPoint other(3, 4);
    EXPECT_FALSE(back->IsEqual(&other));
    EXPECT_EQ(ZQPackedObjectHex(same), point);
    delete back;
    // An unknown object without bytes has no class name to write, so it cannot be packed, although
    // two of them compare equal above.
    ZQ_TUnknown nameless;
    EXPECT_THROW(ZQPackedObjectHex(nameless), ZQ_EIllegalCast);
}

TEST_F(ZQTDataStreamTest, UnknownExceptionArrivesAsItsNearestKnownBase) {
    ZQ_EStreamEndReached base;
    // Its packed form, renamed: a class "ZQ_EOtherEnd" of another module under the same bases.
    std::string hex = ZQPackedObjectHex(base);
    const std::string name = "5a 51 5f 45 53 74 72 65 61 6d 45 6e 64 52 65 61 63 68 65 64";
    // The name starts at character 15, since the type byte and the four length bytes take three
    // characters each. The check guards the splice below, which would otherwise produce a broken
    // item.
    ASSERT_EQ(hex.substr(15, name.size()), name);
    // The new name has 12 bytes, hence the 0c. A uint8 item with 42 is added at the end, so
    // reading it shows whether the whole object was consumed.
    hex = "0d 00 00 00 0c 5a 51 5f 45 4f 74 68 65 72 45 6e 64" + hex.substr(15 + name.size()) +
          " 05 2a";
    ZQPackedReader reader(hex);
    ZQ_IPackable* back = reader.Unpacker().UnpackNewObject(false);
    ASSERT_NE(back, nullptr);
    // The sections are searched from the most derived class towards the base, and the first one
    // with a known class decides. ZQ_EException would match as well but lies further out in the
    // chain.
    EXPECT_STREQ(back->GetClassName(), "ZQ_EStreamException");
    ZQ_TUInt8 next = 0;
    reader.Unpacker().Unpack(next); // the stream stands after the object's end byte
    EXPECT_EQ(next, 42);
    delete back;
    // Kept as unknown, it decodes to the same base.
    ZQPackedReader keeping(hex);
    back = keeping.Unpacker().UnpackNewObject(true);
    EXPECT_STREQ(back->GetClassName(), "ZQ_EStreamException");
    EXPECT_NE(back->CastTo("ZQ_EException"), nullptr);
    delete back;
    // Without a section of a known class: none, and the whole item is consumed.
    ZQPackedReader none("0d 00 00 00 01 58 0e 00 00 00 01 59 05 01 ff 03 00 00 00 01 ff 05 2a");
    EXPECT_EQ(none.Unpacker().UnpackNewObject(false), nullptr);
    EXPECT_EQ(none.Position(), 21U);
    // Read into an existing exception through the section of its class.
    ZQPackedReader into(hex);
    ZQ_EException target;
    // The target's class is a base of the packed one, so its section is looked up inside the
    // object and the remaining bytes up to the end are passed over.
    into.Unpacker().UnpackObject(target);
    into.Unpacker().Unpack(next);
    EXPECT_EQ(next, 42);
}

// Sizes from the wire are checked before anything is allocated, against what a memory stream
// still holds: each of these items sits in a stream of a few bytes.
TEST_F(ZQTDataStreamTest, HostileSizesRaiseBeforeAllocating) {
    // An any that holds an any, 10,000 deep. No size here is too large, so the nesting itself must
    // be refused before the recursion uses up the stack.
    std::string deep;
    for (int i = 0; i < 10000; ++i) {
        deep += "40 05 12 ";
    }
    deep += "00";
    std::string sections = "0d 00 00 00 01 58 ";
    for (int i = 0; i < 10000; ++i) {
        sections += "0e 00 00 00 01 59 ";
    }
    // The flag tells which exception belongs to a row: a size the stream cannot hold, or a nesting
    // that is too deep. In the first row the count doubled is 0x100000010, which cut to 32 bits is
    // 16, exactly the length of the byte block behind it. A check in 32-bit arithmetic would let
    // it pass.
    const struct {
        const char* name;
        std::string hex;
        bool size;
    } cases[] = {
        {"string of 0x80000008 units",
         "41 07 80 00 00 08 0f 00 00 00 10 00 61 00 62 00 63 00 64 00 65 00 66 00 67 00 68", true},
        {"name of 2^32 - 1 bytes", "0d ff ff ff ff 41 42", true},
        {"data block of 2^31 bytes",
         "0d 00 00 00 0d 5a 51 5f 54 44 61 74 61 42 6c 6f 63 6b 07 80 00 00 00 0f 80 00 00 00 01",
         true},
        {"10^9 dictionary entries", "45 07 3b 9a ca 00 41 07 00 00 00 00", true},
        {"list of 2^32 - 1", "47 07 ff ff ff ff 40 05 00", true},
        {"array of 2^32 - 1", "46 03 80 00 00 00 03 7f ff ff ff 09 01 09 01 40 05 00", true},
        {"byte block of 2^32 - 1", "0f ff ff ff ff 00", true},
        {"10,000 nested anys", deep, false},
        {"10,000 nested sections", sections, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeping unknown objects must not open a way around the limits, so both settings have to
        // throw.
        for (bool keep : {true, false}) {
            ZQPackedReader reader(c.hex);
            // This item is no object and is read with UnpackBytes. The maximum passed admits the
            // length, so the refusal must come from the bytes left in the stream.
            if (std::strcmp(c.name, "byte block of 2^32 - 1") == 0) {
                ZQ_TUInt8 buffer[1];
                EXPECT_THROW(reader.Unpacker().UnpackBytes(buffer, 0, 0xFFFFFFFFU),
                             ZQ_EWrongPacketSize);
            } else if (c.size) {
                // The delete frees the object if no exception comes, so a failing check does not
                // leak.
                EXPECT_THROW(delete reader.Unpacker().UnpackNewObject(keep), ZQ_EWrongPacketSize);
            } else {
                EXPECT_THROW(delete reader.Unpacker().UnpackNewObject(keep), ZQ_EWrongPackedType);
            }
            ZQPackedReader skipping(c.hex);
            // Skipping faces the same data, but which exception it raises is left open; the common
            // base is enough.
            EXPECT_THROW(skipping.Unpacker().SkipValue(), ZQ_EException);
        }
    }
}

namespace {

// A readable stream that is no memory stream: sizes are bounded by 256 MiB.
class ZQTDataStreamTestPipe : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    // The bytes lie in a memory stream inside the reader, but the data stream sees this class and
    // cannot ask how many are left.
    explicit ZQTDataStreamTestPipe(const std::string& hex) : m_reader(hex) {}
    bool Close() override { return true; }
    bool Flush() override { return true; }
    bool IsReadable() const override { return true; }
    ZQ_IStream& Read(void* buffer, ZQ_TUInt32 count) override {
        m_reader.memory.Read(buffer, count);
        return *this;
    }
    ZQ_TUInt8 Read() override { return m_reader.memory.Read(); }

private:
    ZQPackedReader m_reader;
};

} // namespace

// No factory is given, as an object of this class needs its hex text and is not created while
// unpacking.
ZQ_DEFINE_CLASS_RECORD(ZQTDataStreamTestPipe, ZQ_TObject, nullptr, nullptr,
                       &ZQ_IStream::StaticClassInfo)

void* ZQTDataStreamTestPipe::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}

TEST_F(ZQTDataStreamTest, OtherStreamsBoundSizesBy256MiB) {
    // 2^27 + 1 units are 256 MiB + 2 bytes.
    ZQTDataStreamTestPipe big("41 07 08 00 00 01 0f 10 00 00 02 00 61");
    ZQ_TDataStream stream(&big);
    // The stream is a few bytes long, so the exception type matters: the size must be refused by
    // the limit, and not by running into the end while reading.
    EXPECT_THROW(delete stream.UnpackNewObject(), ZQ_EWrongPacketSize);
    ZQTDataStreamTestPipe small("41 07 00 00 00 01 0f 00 00 00 02 00 61");
    stream.Attach(&small);
    ZQ_IPackable* back = stream.UnpackNewObject();
    // The same form with a count of 1 passes, which shows that the limit rejects the size and not
    // the kind of stream.
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(*static_cast<ZQ_TString*>(back->CastTo("ZQ_TString")) == "a");
    delete back;
}

// A registered class whose objects are not packable: the object made for it is destroyed and
// the cast's exception passes on, by name and when skipped.
TEST_F(ZQTDataStreamTest, UnpackableClassesRaiseTheCastsException) {
    const std::string hex = "0d 00 00 00 10 5a 51 5f 54 4d 65 6d 6f 72 79 53 74 72 65 61 6d ff";
    ZQPackedReader reader(hex);
    EXPECT_THROW(reader.Unpacker().UnpackNewObject(), ZQ_EIllegalCast);
    // 200 is the c8 that opens the two items below. SkipValue fails as well, because with a
    // registered index it has to create the object to know how much to read.
    ZQ_TDataStream::RegisterPackIndex(200, ZQ_TMemoryStream::StaticClassInfo());
    ZQPackedReader indexed("c8 05 01");
    EXPECT_THROW(indexed.Unpacker().UnpackNewObject(), ZQ_EIllegalCast);
    ZQPackedReader skipped("c8 05 01");
    EXPECT_THROW(skipped.Unpacker().SkipValue(), ZQ_EIllegalCast);
    // The registration is shared by the whole process, and the skipping test expects c8 to be
    // unassigned, so it has to be removed again.
    ZQ_TDataStream::RegisterPackIndex(200, nullptr);
}

// A name with a zero byte is no class name: it would find "ZQ_TString" here, or be kept cut short
// as an unknown class and pack back other bytes.
TEST_F(ZQTDataStreamTest, ClassNamesWithAZeroByteAreRefused) {
    // The 12 bytes of the name are ZQ_TString, a zero and an X, so a comparison that stops at the
    // zero would see a known class.
    const std::string hex = "0d 00 00 00 0c 5a 51 5f 54 53 74 72 69 6e 67 00 58 "
                            "07 00 00 00 00 0f 00 00 00 00 ff";
    for (bool keep : {true, false}) {
        ZQPackedReader reader(hex);
        EXPECT_THROW(reader.Unpacker().UnpackNewObject(keep), ZQ_EWrongPackedType);
    }
    ZQPackedReader skipped(hex);
    // Skipping does not need the class, so the item is passed over to its end without an
    // exception.
    skipped.Unpacker().SkipValue();
    EXPECT_EQ(skipped.Position(), skipped.bytes.size());
}

// The stream operations pass to the bound stream; Close also drops what was pushed back.
TEST_F(ZQTDataStreamTest, StreamOperationsPassToTheBoundStream) {
    ZQ_TMemoryStream memory;
    ZQ_TDataStream stream(&memory);
    const ZQ_TUInt8 bytes[] = {1, 2, 3, 4};
    stream.Write(bytes, 4);
    stream.Write(ZQ_TUInt8(5));
    EXPECT_EQ(memory.GetSize(), 5U);
    EXPECT_EQ(stream.Seek(1), 5U);
    EXPECT_EQ(stream.Tell(), 1U);
    stream.SetMark(9);
    EXPECT_EQ(stream.Read(), 2);
    stream.GotoMark(9);
    // Asked of the memory stream directly, which shows that the mark moved the bound stream and is
    // not kept apart in the data stream.
    EXPECT_EQ(memory.Tell(), 1U);
    stream.ClearMark(9);
    EXPECT_TRUE(stream.Flush());
    EXPECT_EQ(stream.Available(), 4U);
    stream.PushBack(ZQ_TUInt8(7));
    // Bytes pushed back count as available: 4 in the stream and 1 in front of it.
    EXPECT_EQ(stream.Available(), 5U);
    EXPECT_TRUE(stream.Close());
    // The memory stream can still be read after Close, at the same position; the 7 is gone and the
    // next byte is the 2.
    EXPECT_EQ(stream.Available(), 4U);
    EXPECT_EQ(stream.Read(), 2);
    // Attaching again drops the pushed-back bytes as well.
    stream.PushBack(ZQ_TUInt8(7));
    stream.Attach(&memory);
    // Attaching does not move the stream either, so reading goes on behind the 2.
    EXPECT_EQ(stream.Read(), 3);
}
