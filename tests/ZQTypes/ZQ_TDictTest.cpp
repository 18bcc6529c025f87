// ZQ_TDict and its cursor: growth points, visiting and iteration orders, access, removal,
// merging, comparison, printing and packing. A one-letter key's bucket is its code modulo the
// bucket count (the string hash of one unit is the unit).

#include "ZQPackedTestSupport.h"

#include "ZQTypes/zq_exceptions.h"

#include <sstream>

namespace {

class ZQTDictTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZQPackedInitialize(); }
};

std::string ZQTDictTestKey(const ZQ_IPackable* key) {
    const auto* text = static_cast<const ZQ_TString*>(key->CastTo("ZQ_TString"));
    return text == nullptr ? "?" : text->GetUTF8();
}

// Keys in the packed order, from the dictionary's own packing.
std::string ZQTDictTestPackedKeys(const ZQ_TDict& dict) {
    ZQ_TMemoryStream memory;
    ZQ_TDataStream stream(&memory);
    dict.Pack(stream);
    memory.Seek(0);
    ZQ_TUInt32 count = 0;
    stream.Unpack(count);
    std::string keys;
    for (ZQ_TUInt32 i = 0; i < count; ++i) {
        ZQ_IPackable* key = stream.UnpackNewObject();
        keys += ZQTDictTestKey(key);
        delete key;
        stream.SkipValue();
    }
    return keys;
}

std::string ZQTDictTestIterated(ZQ_TDict& dict) {
    std::string keys;
    for (ZQ_TConstIterator it(&dict); !it.IsAfterEnd(); ++it) {
        keys += ZQTDictTestKey(it.GetKey());
    }
    return keys;
}

} // namespace

TEST_F(ZQTDictTest, BucketsDoubleWhenTheCountReachesThem) {
    ZQ_TDict dict;
    const struct {
        int inserted;
        ZQ_TUInt32 buckets;
    } steps[] = {{8, 8}, {9, 16}, {16, 16}, {17, 32}, {33, 64}};
    int inserted = 0;
    for (const auto& step : steps) {
        for (; inserted < step.inserted; ++inserted) {
            dict.Set(ZQ_TString::Format("k%d", inserted).GetUTF8(), ZQ_TAny(ZQ_TInt32(inserted)));
        }
        EXPECT_EQ(dict.GetBucketCount(), step.buckets) << step.inserted;
        EXPECT_EQ(dict.GetCount(), static_cast<ZQ_TUInt32>(step.inserted));
    }
    for (int i = 0; i < 9000; ++i) {
        dict.Set(ZQ_TString::Format("m%d", i).GetUTF8(), ZQ_TAny(ZQ_TInt32(i)));
    }
    EXPECT_EQ(dict.GetBucketCount(), 8192U);
    EXPECT_EQ(dict.Get("m8999").ToInt32(), 8999);
    EXPECT_EQ(dict.Get("k3").ToInt32(), 3);
    EXPECT_EQ(ZQ_TDict(3).GetBucketCount(), 3U);
    EXPECT_EQ(ZQ_TDict(0U).GetBucketCount(), 8U);
}

TEST_F(ZQTDictTest, VisitingAndIterationOrders) {
    // a and i share bucket 1, e is in bucket 5, c in bucket 3.
    const struct {
        const char* inserted;
        const char* visited;
        const char* iterated;
    } cases[] = {
        {"ae", "ea", "ae"},
        {"aie", "eia", "iae"},
        {"aeic", "ecia", "iace"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        ZQ_TDict dict;
        for (const char* k = c.inserted; *k != 0; ++k) {
            const char key[2] = {*k, 0};
            dict.Set(key, ZQ_TAny(ZQ_TInt32(*k)));
        }
        EXPECT_EQ(ZQTDictTestPackedKeys(dict), c.visited) << c.inserted;
        EXPECT_EQ(ZQTDictTestIterated(dict), c.iterated) << c.inserted;
    }
}

TEST_F(ZQTDictTest, CursorSteps) {
    ZQ_TDict dict;
    dict.Set("a", ZQ_TAny(ZQ_TInt32(1)));
    dict.Set("e", ZQ_TAny(ZQ_TInt32(2)));
    ZQ_IIterationInfo* info = dict.CreateIterationInfo();
    EXPECT_EQ(ZQTDictTestKey(info->GetKey()), "a");
    info->Next();
    EXPECT_EQ(ZQTDictTestKey(info->GetKey()), "e");
    info->Next();
    EXPECT_TRUE(info->IsAfterEnd());
    EXPECT_THROW(info->GetValue(), ZQ_EIteratorOutOfBounds);
    info->Previous();
    EXPECT_EQ(ZQTDictTestKey(info->GetKey()), "e");
    ZQ_IIterationInfo* clone = info->Clone();
    clone->Previous();
    EXPECT_EQ(ZQTDictTestKey(clone->GetKey()), "a");
    EXPECT_EQ(ZQTDictTestKey(info->GetKey()), "e");
    clone->Previous();
    EXPECT_TRUE(clone->IsBeforeBegin());
    clone->Next();
    EXPECT_EQ(ZQTDictTestKey(clone->GetKey()), "a");
    // Removing the first entry leaves the cursor before the first; Next reaches the new first.
    clone->Remove();
    EXPECT_TRUE(clone->IsBeforeBegin());
    EXPECT_EQ(dict.GetCount(), 1U);
    clone->Next();
    EXPECT_EQ(ZQTDictTestKey(clone->GetKey()), "e");
    info->Last();
    EXPECT_EQ(info->GetValue().ToInt32(), 2);
    delete clone;
    delete info;
    ZQ_TDict empty;
    info = empty.CreateIterationInfo();
    EXPECT_TRUE(info->IsBeforeBegin());
    EXPECT_TRUE(info->IsAfterEnd());
    EXPECT_THROW(info->GetValue(), ZQ_EIteratorOutOfBounds);
    info->Next();
    info->Previous();
    EXPECT_TRUE(info->IsBeforeBegin() && info->IsAfterEnd());
    delete info;
    ZQ_TDictIterationInfo unplaced;
    EXPECT_THROW(unplaced.First(), ZQ_EIteratorNotInitialized);
    EXPECT_THROW(unplaced.GetKey(), ZQ_EIteratorOutOfBounds);
    // Removal through the iterator goes on with the entry after the removed one.
    ZQ_TDict three;
    three.Set("a", ZQ_TAny(ZQ_TInt32(1)));
    three.Set("c", ZQ_TAny(ZQ_TInt32(2)));
    three.Set("e", ZQ_TAny(ZQ_TInt32(3)));
    std::string seen;
    for (ZQ_TIterator it(&three); !it.IsAfterEnd(); ++it) {
        const std::string key = ZQTDictTestKey(it.GetKey());
        seen += key;
        if (key == "c") {
            it.Remove();
        }
    }
    EXPECT_EQ(seen, "ace");
    EXPECT_EQ(ZQTDictTestIterated(three), "ae");
}

TEST_F(ZQTDictTest, AccessSetRemove) {
    ZQ_TDict dict;
    std::ostringstream missing;
    dict.Get("x").Print(missing);
    EXPECT_EQ(missing.str(), "[ZQ_TANY::ILLEGAL]");
    EXPECT_EQ(&dict.Get("x"), &ZQ_TAny::GetIllegal());
    EXPECT_EQ(dict.GetCount(), 0U);
    std::ostringstream added;
    dict.At("x").Print(added);
    EXPECT_EQ(added.str(), "[ZQ_TANY::ILLEGAL]");
    EXPECT_EQ(dict.GetCount(), 1U);
    dict.Set("a", ZQ_TAny(ZQ_TInt32(1)));
    dict.Set("a", ZQ_TAny(ZQ_TInt32(2)));
    EXPECT_EQ(dict.GetCount(), 2U);
    EXPECT_EQ(dict.Get(u"a").ToInt32(), 2);
    ZQ_TAny taken(ZQ_TInt32(5));
    dict.Set(ZQ_TString("b"), std::move(taken));
    EXPECT_FALSE(taken.HasHolder());
    EXPECT_TRUE(dict.HasKey("b"));
    EXPECT_TRUE(dict.HasKey(u"b"));
    EXPECT_TRUE(dict.HasValue(ZQ_TAny(ZQ_TInt32(5))));
    EXPECT_FALSE(dict.HasValue(ZQ_TAny(ZQ_TUInt32(5))));
    EXPECT_NE(dict.Find("b"), nullptr);
    EXPECT_EQ(dict.Find("q"), nullptr);
    // An any holding a string finds the entry of the equal string.
    EXPECT_EQ(dict.Get(ZQ_TAny("b")).ToInt32(), 5);
    dict.Remove("q");
    EXPECT_EQ(dict.GetCount(), 3U);
    dict.Remove("x").Remove(u"a").Remove(ZQ_TString("b"));
    EXPECT_TRUE(dict.IsEmpty());
}

TEST_F(ZQTDictTest, KeyOfComparisonsAndMerges) {
    ZQ_TDict dict;
    dict.Set("a", ZQ_TAny(ZQ_TInt32(7)));
    dict.Set("e", ZQ_TAny(ZQ_TInt32(7)));
    // Visiting order: bucket 5 (e) before bucket 1 (a).
    EXPECT_EQ(ZQTDictTestKey(&dict.GetKeyOf(ZQ_TAny(ZQ_TInt32(7)))), "e");
    EXPECT_THROW(dict.GetKeyOf(ZQ_TAny(ZQ_TInt32(8))), ZQ_ENoMatchingDictValue);
    EXPECT_THROW(ZQ_TDict().GetKeyOf(ZQ_TAny()), ZQ_ENoMatchingDictValue);
    ZQ_TDict other(64);
    other.Set("e", ZQ_TAny(ZQ_TInt32(7)));
    other.Set("a", ZQ_TAny(ZQ_TInt32(7)));
    EXPECT_TRUE(dict == other);
    EXPECT_TRUE(dict.IsEqual(&other));
    EXPECT_TRUE(dict.IsSubsetOf(other));
    other.Set("z", ZQ_TAny(ZQ_TInt32(1)));
    EXPECT_FALSE(dict == other);
    EXPECT_TRUE(dict.IsSubsetOf(other));
    EXPECT_FALSE(other.IsSubsetOf(dict));
    EXPECT_TRUE(other.IsSupersetOf(dict));
    ZQ_TDict kinds;
    kinds.Set("a", ZQ_TAny(ZQ_TInt32(7)));
    kinds.Set("e", ZQ_TAny(ZQ_TUInt32(7)));
    EXPECT_FALSE(dict == kinds);
    // Copying merge leaves the other unchanged; existing keys take the other's value.
    ZQ_TDict merged;
    merged.Set("a", ZQ_TAny(ZQ_TInt32(1)));
    merged.Merge(kinds);
    EXPECT_EQ(kinds.GetCount(), 2U);
    EXPECT_EQ(merged.Get("e").ToUInt32(), 7U);
    EXPECT_EQ(merged.Get("a").ToInt32(), 7);
    // Taking merge into an empty dictionary takes the table.
    ZQ_TDict empty;
    empty.Merge(std::move(kinds));
    EXPECT_FALSE(kinds.HasTable());
    EXPECT_EQ(empty.GetCount(), 2U);
    // Taking merge into a filled one moves keys and values.
    ZQ_TDict source;
    source.Set("q", ZQ_TAny("text"));
    merged.Merge(std::move(source));
    EXPECT_TRUE(merged.Get("q") == ZQ_TAny("text"));
    EXPECT_EQ(source.GetCount(), 1U);
    ZQ_TDict copy(merged);
    EXPECT_TRUE(copy == merged);
    ZQ_TDict assigned;
    assigned = merged;
    EXPECT_TRUE(assigned == merged);
    ZQ_IPackable* duplicate = assigned.Duplicate();
    EXPECT_FALSE(assigned.HasTable());
    EXPECT_TRUE(assigned.IsEmpty());
    EXPECT_TRUE(duplicate->IsEqual(&merged));
    delete duplicate;
}

TEST_F(ZQTDictTest, PrintsNestedBlocks) {
    ZQ_TDict dict;
    dict.Set("a", ZQ_TAny(ZQ_TInt32(1)));
    std::ostringstream out;
    dict.Print(out);
    EXPECT_EQ(out.str(), "DICT\n{\n  [a] = 1\n}");
    ZQ_TDict outer;
    outer.Set("d", ZQ_TAny(dict));
    std::ostringstream nested;
    outer.Print(nested);
    EXPECT_EQ(nested.str(), "DICT\n{\n  [d] = DICT\n      {\n        [a] = 1\n      }\n}");
}

TEST_F(ZQTDictTest, NestedContainersRoundTrip) {
    ZQ_TList list;
    list.Append(ZQ_TAny(ZQ_TInt64(-5)));
    list.Append(ZQ_TAny(2.5F));
    ZQ_TArray array;
    array.GetAt(3) = 'c';
    ZQ_TDict inner;
    inner.Set("list", ZQ_TAny(list));
    inner.Set("array", ZQ_TAny(array));
    ZQ_TDict dict;
    dict.Set("inner", ZQ_TAny(inner));
    dict.Set("flag", ZQ_TAny(true));
    dict.Set(u"\u20ac", ZQ_TAny(1.0));
    const std::string hex = ZQPackedObjectHex(dict);
    ZQPackedReader reader(hex);
    ZQ_TDict back;
    back.Set("old", ZQ_TAny(ZQ_TInt32(1)));
    reader.Unpacker().UnpackObject(back);
    EXPECT_TRUE(back == dict);
    EXPECT_FALSE(back.HasKey("old"));
    // A key that is not hashable.
    ZQPackedReader bad("45 07 00 00 00 01 47 07 00 00 00 00 40 05 00");
    EXPECT_THROW(bad.Unpacker().UnpackObject(back), ZQ_EIllegalCast);
}
