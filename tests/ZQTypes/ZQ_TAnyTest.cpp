// ZQ_TAny: conversions, equality, hashing, printing, casts and packing.

#include "ZQPackingRecorder.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Turns the state of an any into plain strings and numbers and compares them with expected values,
// mostly kept in tables. One helper catches what Print writes, the other probes the conversions
// and returns a mask of the accepted ones. The tests build or copy anys, pass them through a
// helper or a direct call and compare the outcome. Packing goes through a recorder whose text
// lines then feed a replayer, so writing and reading are held to the same list.
std::string ZQTAnyTestPrint(const ZQ_TAny& any) {
    std::ostringstream out;
    any.Print(out);
    return out.str();
}

// Which conversions accept an any: a letter per conversion in the order
// i8 i16 i32 i64 u8 u16 u32 u64 bool char float double pointer cpointer.
std::string ZQTAnyTestAccepted(const ZQ_TAny& any) {
    // The order here fixes the meaning of the mask: entry i of this array becomes letter i of the
    // result. The last two entries are ToObjectPointer and ToCObjectPointer, which makes 16
    // letters, so a conversion added or moved here shifts the masks in ConversionMatrix.
    const std::function<void()> conversions[] = {
        [&] { any.ToInt8(); },          [&] { any.ToInt16(); },    [&] { any.ToInt32(); },
        [&] { any.ToInt64(); },         [&] { any.ToUInt8(); },    [&] { any.ToUInt16(); },
        [&] { any.ToUInt32(); },        [&] { any.ToUInt64(); },   [&] { any.ToBool(); },
        [&] { any.ToChar(); },          [&] { any.ToFloat(); },    [&] { any.ToDouble(); },
        [&] { any.ToPointer(); },       [&] { any.ToCPointer(); }, [&] { any.ToObjectPointer(); },
        [&] { any.ToCObjectPointer(); }};
    std::string accepted;
    for (const auto& convert : conversions) {
        try {
            // The converted value is dropped, as what counts is whether the call throws. An
            // exception of another type is not caught below and leaves the helper, which fails the
            // calling test instead of counting as a refusal.
            convert();
            accepted += 'x';
        } catch (const ZQ_EIllegalCastFromAny&) {
            accepted += '.';
        }
    }
    return accepted;
}

} // namespace

// Integers widen within their own signedness: an int16 is accepted by int16, int32 and int64 but
// by no unsigned conversion, even when the value would fit. Integers also go to float and double,
// while bool and char convert to themselves alone.
TEST(ZQ_TAnyTest, ConversionMatrix) {
    int pointee = 0;
    ZQ_TString object("o");
    const struct {
        const char* what;
        ZQ_TAny any;
        const char* accepted;
    } cases[] = {
        //                                          i i i i u u u u b c f d p c o c
        {"int8", ZQ_TAny(ZQ_TInt8(-1)), "xxxx....  ..xx...."},
        {"int16", ZQ_TAny(ZQ_TInt16(-2)), ".xxx......xx...."},
        {"int32", ZQ_TAny(ZQ_TInt32(-3)), "..xx......xx...."},
        {"int64", ZQ_TAny(ZQ_TInt64(-4)), "...x......xx...."},
        {"uint8", ZQ_TAny(ZQ_TUInt8(255)), "....xxxx..xx...."},
        {"uint16", ZQ_TAny(ZQ_TUInt16(2)), ".....xxx..xx...."},
        {"uint32", ZQ_TAny(ZQ_TUInt32(3)), "......xx..xx...."},
        {"uint64", ZQ_TAny(ZQ_TUInt64(4)), ".......x..xx...."},
        {"bool", ZQ_TAny(ZQ_TBool(true)), "........x......."},
        {"char", ZQ_TAny(ZQ_TChar('c')), ".........x......"},
        {"float", ZQ_TAny(ZQ_TFloat(1.5f)), "..........xx...."},
        {"double", ZQ_TAny(ZQ_TDouble(2.5)), "..........xx...."},
        {"pointer", ZQ_TAny(), "............xx.."},
        {"cpointer", ZQ_TAny(), ".............x.."},
        {"object pointer", ZQ_TAny(static_cast<ZQ_IInterface*>(&object)), "..............xx"},
        {"const object pointer", ZQ_TAny(), "...............x"},
        {"illegal", ZQ_TAny(), "................"},
        {"string", ZQ_TAny("text"), "................"},
    };
    // The rows for plain, const and const object pointers hold an empty any as a placeholder. The
    // loop works on a copy, because the table is const, and assigns the real pointer there by the
    // row's name. Renaming such a row would leave its any empty and its mask all dots.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZQ_TAny any(c.any);
        const std::string what(c.what);
        if (what == "pointer") {
            any = static_cast<void*>(&pointee);
        } else if (what == "cpointer") {
            any = static_cast<const void*>(&pointee);
        } else if (what == "const object pointer") {
            any = static_cast<const ZQ_IInterface*>(&object);
        }
        std::string expected(c.accepted);
        // Blanks in a mask are for reading and are removed before the comparison: the int8 row is
        // 18 characters long with its two blanks and 16 without them.
        expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
        EXPECT_EQ(ZQTAnyTestAccepted(any), expected);
    }
    EXPECT_EQ(ZQ_TAny(ZQ_TInt8(-1)).ToInt64(), -1);
    EXPECT_EQ(ZQ_TAny(ZQ_TUInt8(255)).ToUInt64(), 255U);
    const ZQ_TAny max(std::numeric_limits<ZQ_TUInt64>::max());
    // 2^64 - 1 needs 64 significant bits and a double has 53, so the nearest double is 2^64 =
    // 18446744073709551616. The float below, with 24 bits, rounds to the same value.
    EXPECT_EQ(max.ToDouble(), 18446744073709551616.0);
    EXPECT_EQ(max.ToFloat(), 18446744073709551616.0f);
    EXPECT_EQ(ZQ_TAny(0.1).ToFloat(), 0.1f);
    // Widening keeps the value the float really has, about 0.10000000149, and not the double 0.1.
    // The expected side therefore starts from 0.1f too.
    EXPECT_EQ(ZQ_TAny(0.1f).ToDouble(), static_cast<double>(0.1f));
    EXPECT_STREQ(ZQ_TAny("text").ToUTF8(), "text");
    EXPECT_EQ(std::u16string(ZQ_TAny("t\xC3\xA9").ToUTF16()), u"t\u00e9");
    // The braces keep this from being parsed as a function declaration. An any holding an object
    // that is not a string raises ZQ_EIllegalCast from ToUTF8, not the ZQ_EIllegalCastFromAny seen
    // for the scalar conversions.
    ZQ_TAny entryAny{ZQ_EException()};
    EXPECT_THROW(entryAny.ToUTF8(), ZQ_EIllegalCast);
}

// A moved-from any is in a state of its own, apart from the empty one. It prints as TEMPORARY and
// refuses to be hashed, whereas an empty any prints as ILLEGAL and hashes to the seed.
// GetClassName answers ILLEGAL for both.
TEST(ZQ_TAnyTest, MovedFromAnyHasNoHolder) {
    ZQ_TAny b(ZQ_TInt32(7));
    ZQ_TAny a(std::move(b));
    EXPECT_EQ(a.ToInt32(), 7);
    EXPECT_EQ(ZQTAnyTestPrint(b), "[ZQ_TANY::TEMPORARY]");
    EXPECT_THROW(b.ToInt32(), ZQ_EIllegalCastFromAny);
    EXPECT_THROW(b.Hash(0), ZQ_EAnyContainsUnhashableType);
    ZQ_TAny c(ZQ_TInt8(1));
    ZQ_TAny d(std::move(c));
    // Two moved-from anys are equal although one held an int32 and the other an int8: nothing of
    // the former value or type takes part.
    EXPECT_TRUE(b == c);
    EXPECT_FALSE(b == a);
    EXPECT_STREQ(b.GetClassName(), "ILLEGAL");
    // Assigning a value makes a moved-from any fully usable again. Tag 4 is the one for int32, the
    // same number that precedes an int32 in the any's packed form.
    b = ZQ_TInt32(5);
    EXPECT_EQ(b.GetTag(), 4);
    EXPECT_EQ(b.ToInt32(), 5);
}

TEST(ZQ_TAnyTest, EqualityByTagAndValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(ZQ_TAny() == ZQ_TAny());
    // Both hold 1, but under different tags, and no numeric conversion is tried before comparing.
    EXPECT_FALSE(ZQ_TAny(ZQ_TInt32(1)) == ZQ_TAny(ZQ_TUInt32(1)));
    // Floating values follow the rules of ==, so a NaN is unequal even to itself, and the two
    // zeros below are equal despite their different bits.
    EXPECT_FALSE(ZQ_TAny(nan) == ZQ_TAny(nan));
    EXPECT_TRUE(ZQ_TAny(0.0) == ZQ_TAny(-0.0));
    EXPECT_TRUE(ZQ_TAny(0.0f) == ZQ_TAny(-0.0f));
    EXPECT_TRUE(ZQ_TAny("abc") == ZQ_TAny("abc"));
    EXPECT_FALSE(ZQ_TAny("abc") == ZQ_TAny("abd"));
    const ZQ_TAny one("abc");
    const ZQ_TAny two("abc");
    EXPECT_TRUE(one.IsEqual(&two));
    const ZQ_TString text("abc");
    // IsEqual also takes an object that is not an any and compares it with the held one. The int64
    // any further down finds no match in the same string and answers false instead of throwing.
    EXPECT_TRUE(one.IsEqual(&text));
    ZQ_TAny five(ZQ_TInt64(5));
    ZQ_TAny alsoFive(ZQ_TInt64(5));
    EXPECT_TRUE(five.IsEqual(&alsoFive));
    EXPECT_FALSE(five.IsEqual(&text));
}

TEST(ZQ_TAnyTest, HashTable) {
    // Float hashes from tests/ZQTypes/zq_foundation_model.py.
    const ZQ_TUInt32 seed = 100;
    // A scalar's hash is the seed plus a small number for its type plus its value, in 32 bits. The
    // 64-bit integers share the type number of their 32-bit counterparts and the high word does
    // not count: 0x100000005 gives 100 + 4 + 5 = 109. The two zeros must hash alike because they
    // compare equal.
    const struct {
        const char* what;
        ZQ_TAny any;
        ZQ_TUInt32 hash;
    } cases[] = {
        {"illegal", ZQ_TAny(), seed},
        {"int8", ZQ_TAny(ZQ_TInt8(-3)), seed + 2 - 3},
        {"int16", ZQ_TAny(ZQ_TInt16(300)), seed + 3 + 300},
        {"int32", ZQ_TAny(ZQ_TInt32(-1)), seed + 4 - 1},
        {"int64", ZQ_TAny(ZQ_TInt64(0x100000005LL)), seed + 4 + 5},
        {"uint8", ZQ_TAny(ZQ_TUInt8(200)), seed + 5 + 200},
        {"uint16", ZQ_TAny(ZQ_TUInt16(60000)), seed + 6 + 60000},
        {"uint32", ZQ_TAny(ZQ_TUInt32(7)), seed + 7 + 7},
        {"uint64", ZQ_TAny(ZQ_TUInt64(0x200000003ULL)), seed + 7 + 3},
        {"bool", ZQ_TAny(ZQ_TBool(true)), seed + 9},
        {"char", ZQ_TAny(ZQ_TChar(-2)), seed + 9 - 2},
        {"float 1.5", ZQ_TAny(1.5f), seed + 10 + 36090},
        {"double -1.5", ZQ_TAny(-1.5), seed + 11 + 20746},
        {"double 0.1", ZQ_TAny(0.1), seed + 11 + 6552},
        {"double 12345.678", ZQ_TAny(12345.678), seed + 11 + 45022},
        {"double 0.0", ZQ_TAny(0.0), seed + 11},
        {"double -0.0", ZQ_TAny(-0.0), seed + 11},
        {"double 1e300", ZQ_TAny(1e300), seed + 11 + 56835},
        {"double -1e300", ZQ_TAny(-1e300), seed + 11},
        {"double 3e10", ZQ_TAny(3.0e10), seed + 11 + 37030},
        {"string", ZQ_TAny("ab"), 6355635},
    };
    for (const auto& c : cases) {
        // The string row was computed for seed 0, unlike the others. Its name is compared as a
        // std::string, since comparing the two char pointers would compare addresses.
        EXPECT_EQ(c.any.Hash(c.what == std::string("string") ? 0 : seed), c.hash) << c.what;
    }
    // NaN and the infinities hash to fixed values of their own.
    const double inf = std::numeric_limits<double>::infinity();
    const ZQ_TUInt32 nanHash = ZQ_TAny(std::nan("")).Hash(0);
    // The sign of a NaN does not reach the hash, while the two infinities must differ.
    EXPECT_EQ(nanHash, ZQ_TAny(-std::nan("")).Hash(0));
    EXPECT_NE(ZQ_TAny(inf).Hash(0), ZQ_TAny(-inf).Hash(0));
    EXPECT_EQ(ZQ_TAny(inf).Hash(0), ZQ_TAny(inf).Hash(0));
    ZQ_EException exception;
    // An any may hold an object that has no hash. The refusal comes when Hash is called, not when
    // the any is built.
    ZQ_TAny unhashable(exception);
    EXPECT_THROW(unhashable.Hash(0), ZQ_EAnyContainsUnhashableType);
}

TEST(ZQ_TAnyTest, PrintForms) {
    ZQ_TAny null;
    // A null object pointer is still a held value: its tag says object pointer, so it prints NULL.
    // The const variant below prints nothing at all, and the any from GetNull has a third form of
    // its own.
    null = static_cast<ZQ_IInterface*>(nullptr);
    ZQ_TAny constNull;
    constNull = static_cast<const ZQ_IInterface*>(nullptr);
    // Checked before the table below calls GetNull; a failure ends the test here.
    ASSERT_TRUE(ZQ_TAny::StaticClassInfo()->Initialize());
    const ZQ_TString text("words");
    // Stands in for an object that an any can point to but that has no printed form; Print then
    // writes a fixed text instead of throwing.
    ZQ_TConstIterator unprintable;
    // The 8-bit integers print as characters, not as numbers, so int8 65 comes out as A, while
    // int16 and wider print in decimal.
    const struct {
        ZQ_TAny any;
        const char* printed;
    } cases[] = {
        {ZQ_TAny(), "[ZQ_TANY::ILLEGAL]"},
        {ZQ_TAny(ZQ_TAny::GetNull()), "[ZQ_TANY::NULL]"},
        {ZQ_TAny(ZQ_TInt8(65)), "A"},
        {ZQ_TAny(ZQ_TUInt8(66)), "B"},
        {ZQ_TAny(ZQ_TChar('C')), "C"},
        {ZQ_TAny(ZQ_TInt16(-300)), "-300"},
        {ZQ_TAny(ZQ_TInt32(-70000)), "-70000"},
        {ZQ_TAny(ZQ_TUInt32(4000000000U)), "4000000000"},
        {ZQ_TAny(ZQ_TInt64(-5)), "-5"},
        {ZQ_TAny(std::numeric_limits<ZQ_TUInt64>::max()), "18446744073709551615"},
        {ZQ_TAny(ZQ_TBool(true)), "TRUE"},
        {ZQ_TAny(ZQ_TBool(false)), "FALSE"},
        {ZQ_TAny(2.5), "2.5"},
        {null, "NULL"},
        {constNull, ""},
        {ZQ_TAny(text), "words"},
        {ZQ_TAny(static_cast<ZQ_IInterface*>(&unprintable)), "<NON-PRINTABLE>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZQTAnyTestPrint(c.any), c.printed);
    }
}

// GetClassName looks through the any to its value, and through an object pointer to the object's
// own class. A null object pointer has no object to ask and answers NULL.
TEST(ZQ_TAnyTest, ClassQuestionsDescribeTheHeldValue) {
    ZQ_TString text("s");
    const struct {
        ZQ_TAny any;
        const char* className;
    } cases[] = {{ZQ_TAny(), "ILLEGAL"},
                 {ZQ_TAny(ZQ_TInt32(1)), "ZQ_TInt32"},
                 {ZQ_TAny(ZQ_TUInt64(1)), "ZQ_TUInt64"},
                 {ZQ_TAny(1.0f), "ZQ_TFloat"},
                 {ZQ_TAny("s"), "ZQ_TString"},
                 {ZQ_TAny(static_cast<ZQ_IInterface*>(&text)), "ZQ_TString"},
                 {ZQ_TAny(static_cast<ZQ_IInterface*>(nullptr)), "NULL"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(c.any.GetClassName(), c.className);
    }
    const ZQ_TAny held("s");
    EXPECT_NE(held.CastTo("ZQ_TString"), nullptr);
    // The any's own name is answered with the any itself, before the held value is asked. The
    // class record and the pack class below are the any's too, so a packed any stays an any and is
    // not replaced by its content.
    EXPECT_EQ(held.CastTo("ZQ_TAny"), static_cast<const void*>(&held));
    EXPECT_EQ(held.QueryInterface(nullptr), ZQ_TAny::StaticClassInfo());
    EXPECT_EQ(held.GetPackClassInfo(), ZQ_TAny::StaticClassInfo());
    EXPECT_TRUE(held.IsKindOf("ZQ_TString"));
}

// CastValue returns the address of the held value for an exactly matching type name and null for
// another one. An int32 is not offered as ZQ_TInt64, although ToInt64 would convert it.
TEST(ZQ_TAnyTest, CastValue) {
    const ZQ_TAny seven(ZQ_TInt32(7));
    ASSERT_NE(seven.CastValue("ZQ_TInt32"), nullptr);
    EXPECT_EQ(*static_cast<ZQ_TInt32*>(seven.CastValue("ZQ_TInt32")), 7);
    EXPECT_EQ(seven.CastValue("ZQ_TInt64"), nullptr);
    EXPECT_EQ(seven.CastValue(nullptr), ZQ_TAny::StaticClassInfo());
    EXPECT_EQ(ZQ_TAny().CastValue("ILLEGAL"), nullptr);
    int pointee = 0;
    ZQ_TAny pointer;
    pointer = static_cast<void*>(&pointee);
    // A void pointer matches a name that ends in a star, with blanks after it ignored. The result
    // is the address of the slot holding the pointer, hence the extra dereference.
    EXPECT_EQ(*static_cast<void**>(pointer.CastValue("SomeType *  ")), &pointee);
    EXPECT_EQ(*static_cast<void**>(pointer.CastValue("ZQ_TPointer")), &pointee);
    ZQ_TString text("t");
    ZQ_TAny object(static_cast<ZQ_IInterface*>(&text));
    // With a star, the result is a slot whose pointer has already been adjusted to the requested
    // part of the object. Without one, as in the ZQ_TString request below, it is the object's
    // address itself.
    void* slot = object.CastValue("ZQ_IPackable *");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*static_cast<ZQ_IInterface**>(slot),
              static_cast<void*>(static_cast<ZQ_IPackable*>(&text)));
    EXPECT_EQ(object.CastValue("ZQ_TString"), static_cast<void*>(&text));
    // A star with no class name before it throws, with or without const. So does asking a const
    // object pointer for a non-const one, which would drop the const.
    EXPECT_THROW(object.CastValue("*"), ZQ_EIllegalCastFromAny);
    EXPECT_THROW(object.CastValue("const  *"), ZQ_EIllegalCastFromAny);
    ZQ_TAny constObject;
    constObject = static_cast<const ZQ_IInterface*>(&text);
    EXPECT_THROW(constObject.CastValue("ZQ_TString*"), ZQ_EIllegalCastFromAny);
    EXPECT_EQ(*static_cast<const ZQ_IInterface**>(constObject.CastValue("const ZQ_TString *")),
              static_cast<const void*>(&text));
    EXPECT_NE(ZQ_TAny("s").CastValue("ZQ_TString"), nullptr);
}

TEST(ZQ_TAnyTest, PackingAndUnpacking) {
    // Each any is written as a u8 tag followed by its value, and the empty any is the tag 0 alone.
    // The string's two characters appear as 16-bit units, 0061 and 0062.
    ZQPackingRecorder packer;
    ZQ_TAny().Pack(packer);
    ZQ_TAny(ZQ_TInt16(-2)).Pack(packer);
    ZQ_TAny(2.5).Pack(packer);
    ZQ_TAny("ab").Pack(packer);
    EXPECT_EQ(packer.lines, (std::vector<std::string>{"u8 0", "u8 3", "i16 -2", "u8 13", "f64 2.5",
                                                      "u8 18", "object ZQ_TString", "u32 2",
                                                      "bytes 0061 0062", "end object"}));
    ZQPackingReplayer unpacker(packer.lines);
    const ZQ_TAny expected[] = {ZQ_TAny(), ZQ_TAny(ZQ_TInt16(-2)), ZQ_TAny(2.5), ZQ_TAny("ab")};
    for (const ZQ_TAny& value : expected) {
        // Starts with other content, so the comparison also shows that Unpack replaces what was
        // there, even when the packed any is empty.
        ZQ_TAny read("old");
        read.Unpack(unpacker);
        EXPECT_EQ(read, value);
    }
    EXPECT_TRUE(unpacker.AtEnd());
    int pointee = 0;
    ZQ_TAny pointer;
    pointer = static_cast<void*>(&pointee);
    ZQPackingRecorder pointerPacker;
    EXPECT_THROW(pointer.Pack(pointerPacker), ZQ_EAnyContainsUnpackableType);
    // The tag 14 is already written when the pointer is refused, so a failed Pack leaves a partial
    // item behind in the packer.
    EXPECT_EQ(pointerPacker.lines, (std::vector<std::string>{"u8 14"}));
    // Tag 16 has no value behind it in this form: the any comes back as an object pointer that is
    // null, not as an empty any.
    ZQPackingReplayer objectPointer({"u8 16"});
    ZQ_TAny read;
    read.Unpack(objectPointer);
    EXPECT_EQ(read.ToObjectPointer(), nullptr);
    EXPECT_EQ(ZQTAnyTestPrint(read), "NULL");
}

TEST(ZQ_TAnyTest, AssignmentsOwnershipAndSwap) {
    ZQ_TString source("handed over");
    ZQ_TAny moved(std::move(source));
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_STREQ(moved.ToUTF8(), "handed over");
    ZQ_TString kept("kept");
    ZQ_TAny copied(kept);
    EXPECT_EQ(kept, "kept");
    copied = ZQ_TInt32(3);
    EXPECT_EQ(copied.ToInt32(), 3);
    // The any takes over the heap string, so the test must not delete it.
    copied.Adopt(new ZQ_TString("adopted"));
    EXPECT_STREQ(copied.ToUTF8(), "adopted");
    ZQ_TAny other(ZQ_TBool(true));
    copied.Swap(other);
    EXPECT_TRUE(copied.ToBool());
    EXPECT_STREQ(other.ToUTF8(), "adopted");
    // Duplicate moves the content into a new any and leaves the source without a holder; the copy
    // constructor used further down leaves its source intact. The caller owns the result and
    // deletes it.
    ZQ_IPackable* duplicate = other.Duplicate();
    EXPECT_FALSE(other.HasHolder());
    EXPECT_STREQ(static_cast<ZQ_TAny*>(duplicate->CastTo("ZQ_TAny"))->ToUTF8(), "adopted");
    delete duplicate;
    ZQ_TAny clone(copied);
    EXPECT_EQ(clone, copied);
    clone = *&clone; // self-assignment
    EXPECT_TRUE(clone.ToBool());
}
