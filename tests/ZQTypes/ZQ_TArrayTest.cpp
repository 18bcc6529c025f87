// ZQ_TArray and its cursor: growing and fixed bounds, holes, removal, iteration and packing.

#include "ZQPackedTestSupport.h"

#include "ZQTypes/zq_exceptions.h"

#include <sstream>

namespace {

// Builds arrays through GetAt, Append and the bound setters and checks bounds, count and content
// after each kind of change. Writing through GetAt can move the bounds and leave empty elements
// between them, and these holes run through the tests: iteration passes over them, while count,
// printing and packing include them. The fixture initialises the packed-form support once for the
// suite before the first test runs. Packed arrays are compared as hex text and read back into
// arrays that already hold something.
class ZQTArrayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZQPackedInitialize(); }
};

// Joins the keys the cursor visits, so holes show up as missing numbers: elements at 0, 2 and 4
// give "0 2 4 ". The key arrives as an interface pointer and goes through CastTo to reach the any
// inside.
std::string ZQTArrayTestWalk(ZQ_TArray& array) {
    std::string keys;
    for (ZQ_TConstIterator it(&array); !it.IsAfterEnd(); ++it) {
        keys +=
            std::to_string(static_cast<const ZQ_TAny*>(it.GetKey()->CastTo("ZQ_TAny"))->ToInt32()) +
            " ";
    }
    return keys;
}

} // namespace

TEST_F(ZQTArrayTest, BoundsGrowUnlessFixed) {
    const struct {
        const char* name;
        ZQ_TInt32 index;
        ZQ_TInt32 low;
        ZQ_TInt32 high;
    } cases[] = {{"5", 5, 0, 5}, {"-3", -3, -3, -1}, {"0", 0, 0, 0}};
    for (const auto& c : cases) {
        ZQ_TArray array;
        // Access alone extends the bounds to the index. From an empty array, 5 gives 0 to 5, six
        // elements with five holes, and -3 gives -3 to -1, so growing downwards does not include
        // index 0.
        array.GetAt(c.index) = ZQ_TInt32(1);
        EXPECT_EQ(array.GetLow(), c.low) << c.name;
        EXPECT_EQ(array.GetHigh(), c.high) << c.name;
        EXPECT_EQ(array.GetCount(), c.high - c.low + 1) << c.name;
        for (ZQ_TInt32 i = c.low; i <= c.high; ++i) {
            EXPECT_EQ(array.GetAt(i).GetTag(), i == c.index ? ZQ_TAny::kInt32 : ZQ_TAny::kIllegal);
        }
    }
    ZQ_TArray fixed(3);
    EXPECT_TRUE(fixed.IsLowFixed() && fixed.IsHighFixed());
    EXPECT_THROW(fixed.GetAt(3), ZQ_EOutOfBoundsOfArray);
    EXPECT_THROW(fixed.GetAt(-1), ZQ_EOutOfBoundsOfArray);
    EXPECT_THROW(fixed.Append(ZQ_TAny(ZQ_TInt32(1))), ZQ_EOutOfBoundsOfArray);
    EXPECT_EQ(fixed.GetCount(), 3);
    // SetCount may move a fixed high bound, from 2 to 4 here, whereas GetAt and Append may not.
    // The flag stays set afterwards.
    fixed.SetCount(5);
    EXPECT_EQ(fixed.GetLow(), 0);
    EXPECT_EQ(fixed.GetHigh(), 4);
    EXPECT_TRUE(fixed.IsHighFixed());
    // The later elements move down after each removal, so index 1 is valid three times. The count
    // goes from 5 to 2 and the high bound from 4 to 1.
    fixed.RemoveAt(1);
    fixed.RemoveAt(1);
    fixed.RemoveAt(1);
    EXPECT_EQ(fixed.GetHigh(), 1); // shrinks although fixed
    // Refused here, where both bounds are fixed, but accepted below for an array whose bounds are
    // free; that call then fixes both.
    EXPECT_THROW(fixed.SetCount(0), ZQ_EOutOfBoundsOfArray);
    ZQ_TArray emptied;
    emptied.GetAt(2) = ZQ_TInt32(1);
    emptied.SetLow(0, false).SetCount(0);
    EXPECT_EQ(emptied.GetCount(), 0);
    EXPECT_TRUE(emptied.IsLowFixed() && emptied.IsHighFixed());
    const ZQ_TArray& constant = emptied;
    EXPECT_THROW(constant.GetAt(0), ZQ_EOutOfBoundsOfArray);
}

TEST_F(ZQTArrayTest, AppendRemoveAndShrinkingBounds) {
    ZQ_TArray array;
    for (ZQ_TInt32 i = 0; i < 20; ++i) {
        array.Append(ZQ_TAny(i * 10));
    }
    EXPECT_EQ(array.GetCount(), 20);
    EXPECT_TRUE(array.Contains(ZQ_TAny(ZQ_TInt32(190))));
    // Remove looks for a value, not an index. The element 0 goes and the rest move down by one, so
    // index 0 holds 10; no element equals 5, so the second call changes nothing.
    EXPECT_TRUE(array.Remove(ZQ_TAny(ZQ_TInt32(0))));
    EXPECT_FALSE(array.Remove(ZQ_TAny(ZQ_TInt32(5))));
    EXPECT_EQ(array.GetAt(0).ToInt32(), 10);
    EXPECT_EQ(array.GetHigh(), 18);
    EXPECT_THROW(array.RemoveAt(19), ZQ_EOutOfBoundsOfArray);
    // Shrunk and grown again: the indices come back empty.
    array.SetHigh(4, false);
    array.SetHigh(9, false);
    EXPECT_EQ(array.GetAt(4).ToInt32(), 50);
    EXPECT_EQ(array.GetAt(5).GetTag(), ZQ_TAny::kIllegal);
    // Raising the low bound drops indices 0 and 1 without renumbering the rest, so index 2 still
    // holds 30 after the bound is lowered again.
    array.SetLow(2, false);
    array.SetLow(0, false);
    EXPECT_EQ(array.GetAt(1).GetTag(), ZQ_TAny::kIllegal);
    EXPECT_EQ(array.GetAt(2).ToInt32(), 30);
    EXPECT_THROW(ZQ_TArray(2).SetLow(2, false), ZQ_EOutOfBoundsOfArray);
}

TEST_F(ZQTArrayTest, IterationSkipsHoles) {
    ZQ_TArray array;
    for (ZQ_TInt32 i : {0, 2, 4}) {
        array.GetAt(i) = i;
    }
    EXPECT_EQ(ZQTArrayTestWalk(array), "0 2 4 ");
    ZQ_IIterationInfo* info = array.CreateIterationInfo();
    info->Last();
    EXPECT_EQ(info->GetValue().ToInt32(), 4);
    info->Previous();
    EXPECT_EQ(info->GetValue().ToInt32(), 2);
    // The first of these two steps reaches index 0 and the second leaves the array, where GetValue
    // has nothing to give and throws.
    info->Previous();
    info->Previous();
    EXPECT_TRUE(info->IsBeforeBegin());
    EXPECT_THROW(info->GetValue(), ZQ_EIteratorOutOfBounds);
    delete info;
    ZQ_TArray holes;
    // This access creates four holes and no value. With nothing to stand on, the cursor is before
    // the begin and after the end at once.
    holes.GetAt(3);
    info = holes.CreateIterationInfo();
    EXPECT_TRUE(info->IsBeforeBegin());
    EXPECT_TRUE(info->IsAfterEnd());
    delete info;
    // Removing through an iterator makes a hole; the count stays.
    ZQ_TIterator it(&array);
    it.Next();
    it.Next();
    EXPECT_EQ(it.GetCurrent().ToInt32(), 4);
    it.Remove();
    EXPECT_TRUE(it.IsAfterEnd());
    EXPECT_EQ(array.GetCount(), 5);
    EXPECT_EQ(ZQTArrayTestWalk(array), "0 2 ");
    ZQ_TArrayIterationInfo unplaced;
    EXPECT_THROW(unplaced.First(), ZQ_EIteratorNotInitialized);
}

TEST_F(ZQTArrayTest, EqualityPrintingAndPacking) {
    ZQ_TArray a;
    a.GetAt(1) = "x";
    ZQ_TArray b;
    b.GetAt(0) = "x";
    EXPECT_FALSE(a == b); // the same value at other bounds
    ZQ_TArray fixed(2);
    fixed.GetAt(1) = "x";
    // Being fixed is no part of equality; bounds and elements are. This is why the round trip
    // below compares IsHighFixed separately.
    EXPECT_TRUE(fixed == a);
    b.SetLow(1, true);
    EXPECT_FALSE(a == b);
    std::ostringstream out;
    a.Print(out);
    EXPECT_EQ(out.str(), "ARRAY\n{\n  [0] = [ZQ_TANY::ILLEGAL]\n  [1] = x\n}");
    // Round trips, an empty packed array into one that held elements included.
    ZQ_TArray negative;
    negative.GetAt(-9) = ZQ_TInt32(-9);
    negative.GetAt(3) = ZQ_TAny(fixed);
    for (const ZQ_TArray* array : {&a, &fixed, &negative}) {
        const std::string hex = ZQPackedObjectHex(*array);
        ZQPackedReader reader(hex);
        ZQ_TArray back;
        // Gives the target an element far outside the packed bounds, so a leftover from before
        // unpacking would make the comparison fail.
        back.GetAt(40) = ZQ_TInt32(1);
        reader.Unpacker().UnpackObject(back);
        EXPECT_TRUE(back == *array) << hex;
        EXPECT_EQ(back.IsHighFixed(), array->IsHighFixed());
        EXPECT_EQ(ZQPackedObjectHex(back), hex);
    }
    ZQ_TArray back;
    back.GetAt(2) = ZQ_TInt32(1);
    ZQPackedReader empty(ZQPackedObjectHex(ZQ_TArray()));
    empty.Unpacker().UnpackObject(back);
    EXPECT_EQ(back.GetCount(), 0);
    back.Append(ZQ_TAny(ZQ_TInt32(3)));
    back.GetAt(-2) = ZQ_TInt32(4);
    EXPECT_EQ(back.GetLow(), -2);
    EXPECT_EQ(back.GetAt(0).ToInt32(), 3);
    ZQ_IPackable* duplicate = negative.Duplicate();
    // Duplicate moved the elements out, whereas Clone below copies them. Both results belong to
    // the caller.
    EXPECT_EQ(negative.GetCount(), 0);
    ZQ_IPackable* clone = duplicate->Clone();
    EXPECT_TRUE(clone->IsEqual(duplicate));
    delete clone;
    delete duplicate;
}
