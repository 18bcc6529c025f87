/*
 * Exercises a dictionary through its handle: lookup, replacement, removal, growth, iteration and
 * copying into another document. The fixture supplies one test document and a maker of numbers, so
 * a value read back can be told from the others. Two tests cast to the inline implementation to
 * watch its slot count, because the order of a walk follows the slots. The chain tests share one
 * builder and copy, walk and drop a structure too deep to handle with one nested call per level.
 */
#include "pdf/objects/GADict.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADictInlineImp.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAString.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

namespace {

class GADictTest : public ::testing::Test {
protected:
    GANumber Number(double value) { return GANumber(mTest.mDoc, value, 0); }

    GATestDocument mTest;
};

TEST_F(GADictTest, GetPutRemoveAndAbsentKeys) {
    const GADict dict(mTest.mDoc, 0);
    dict.Put("A", Number(1));
    dict.Put("B", GAName(mTest.mDoc, "X", 0));
    EXPECT_EQ(dict.GetCount(), 2);
    EXPECT_EQ(dict.GetNumber("A").GetInt(), 1);
    EXPECT_TRUE(dict.GetName("B").EqualsChars("X"));

    // An absent key reads as the null object, never as an empty handle.
    const GAObject absent = dict.Get("C");
    ASSERT_TRUE(absent.IsValid());
    EXPECT_EQ(absent.GetType(), GAObjectImp::kNull);
    // An absent key and a value of another type fail alike: the absent one reads as null, and null
    // is not a dictionary either.
    EXPECT_THROW(dict.GetDict("C"), GAExWrongObjectType);
    EXPECT_THROW(dict.GetDict("A"), GAExWrongObjectType);

    // Putting null removes a present key and leaves an absent one absent.
    dict.Put("A", GAObject());
    EXPECT_FALSE(dict.HasKey("A"));
    dict.Put("Z", GAObject());
    EXPECT_EQ(dict.GetCount(), 1);

    dict.Put("B", Number(2));
    EXPECT_EQ(dict.GetNumber("B").GetInt(), 2);
    dict.Remove("Q");
    dict.Remove("B");
    EXPECT_EQ(dict.GetCount(), 0);
}

TEST_F(GADictTest, ReplacedValueIsReleasedAndNewOneKept) {
    const GADict dict(mTest.mDoc, 0);
    GANumber first = Number(1);
    dict.Put("K", first);
    // The count is taken after Put, so it includes the dictionary's own reference. Replacing the
    // value must give back exactly that one and leave the handle first valid.
    const int32_t held = first->GetRefCount();
    dict.Put("K", Number(2));
    EXPECT_EQ(first->GetRefCount(), held - 1);
    EXPECT_EQ(dict.GetNumber("K").GetInt(), 2);
}

TEST_F(GADictTest, KeyOrderIsSlotOrder) {
    const GADict dict(mTest.mDoc, 0);
    const GName keys[] = {"Type", "Subtype", "Length"};
    for (const GName& key : keys)
        dict.Put(key, Number(0));
    // The order the hashes give for seven slots, whatever the order of insertion.
    GTable<GName> expected;
    // A key's home slot is its hash modulo the slot count: a hash of 16 gives 16 % 7 = 2. Going
    // through slots 0 to 6 lists the keys by home slot.
    for (int32_t slot = 0; slot < 7; ++slot) {
        for (const GName& key : keys) {
            if (static_cast<int32_t>(key.Hash() % 7) == slot && expected.IndexOf(key) < 0)
                expected.Append(key);
        }
    }
    auto* imp = static_cast<GADictInlineImp*>(dict->AsDict());
    ASSERT_EQ(imp->GetSlotCount(), 7);
    GTable<GName> seen;
    GADictIterator it(dict);
    GName key;
    while (it.NextKey(key))
        seen.Append(key);
    ASSERT_EQ(seen.GetCount(), 3);
    // Without collisions the slot order is the order of the home slots.
    if (expected.GetCount() == 3) {
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_TRUE(seen[i] == expected[i]) << "position " << i;
    }
}

TEST_F(GADictTest, GrowsOnFifthKeyAndWalksEachKeyOnce) {
    const GADict dict(mTest.mDoc, 0);
    const GName keys[] = {"K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9", "K10"};
    // imp is fetched once and read again after growth, so growing has to replace the slots inside
    // this object and not the object itself.
    auto* imp = static_cast<GADictInlineImp*>(dict->AsDict());
    for (int32_t i = 0; i < 10; ++i) {
        dict.Put(keys[i], Number(i));
        if (i == 3) {
            EXPECT_EQ(imp->GetSlotCount(), 7);
        } else if (i == 4) {
            EXPECT_GT(imp->GetSlotCount(), 7);
        }
    }
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(dict.GetNumber(keys[i]).GetInt(), i);
    GSet<GName> seen;
    GADictIterator it(dict);
    GName key;
    GAObject value;
    // Add returns false for a key already seen, which catches a repeated key. The count below
    // catches a missed one.
    while (it.Next(key, value))
        EXPECT_TRUE(seen.Add(key));
    EXPECT_EQ(seen.Count(), 10);
}

TEST_F(GADictTest, RemovingTheCurrentEntryDuringAWalkSkipsNothing) {
    const GADict dict(mTest.mDoc, 0);
    const GName keys[] = {"A", "B", "C", "D", "E", "F"};
    for (const GName& key : keys)
        dict.Put(key, Number(1));
    int32_t visited = 0;
    GADictIterator it(dict);
    GName key;
    // The key is removed while the iterator stands on it. If a removal moved later entries into
    // the freed slot, the walk would pass over them and visited would stay below 6.
    while (it.NextKey(key)) {
        ++visited;
        dict.Remove(key);
    }
    EXPECT_EQ(visited, 6);
    EXPECT_EQ(dict.GetCount(), 0);
}

TEST_F(GADictTest, TryGettersNeverThrow) {
    const GADict dict(mTest.mDoc, 0);
    dict.Put("S", GAString(mTest.mDoc, GBuffer("abc"), 0));
    dict.Put("N", Number(1));
    dict.Put("T", GABool(mTest.mDoc, true, 0));
    bool flag = false;
    EXPECT_TRUE(dict.TryGetBool("T", flag));
    EXPECT_TRUE(flag);
    // A failed try getter clears its output instead of leaving the old value: flag was true before
    // this call, and bytes holds abc before the failing call on N.
    EXPECT_FALSE(dict.TryGetBool("N", flag));
    EXPECT_FALSE(flag);
    GBuffer bytes("junk");
    EXPECT_TRUE(dict.TryGetBytes("S", bytes));
    EXPECT_EQ(bytes, GBuffer("abc"));
    EXPECT_FALSE(dict.TryGetBytes("N", bytes));
    EXPECT_TRUE(bytes.IsEmpty());
    GString text;
    EXPECT_TRUE(dict.TryGetText("S", text));
    EXPECT_EQ(text, GString("abc"));
    EXPECT_FALSE(dict.TryGetStreamData("S", bytes));
}

// Builds a chain of dictionaries, each under key "Next" of the one before.
GADict BuildChain(const GADoc& doc, int32_t depth) {
    // The head counts as the first link, so the loop starts at 1: a depth of 3 gives the head and
    // two more. A depth of 0 still returns one dictionary.
    const GADict head(doc, 0);
    GADict current = head;
    for (int32_t i = 1; i < depth; ++i) {
        const GADict next(doc, 0);
        current.Put("Next", next);
        current = next;
    }
    return head;
}

TEST_F(GADictTest, DeepChainsAreCopiedAndDestroyedWithoutRecursion) {
    constexpr int32_t kDepth = 300000;
    GADict head = BuildChain(mTest.mDoc, kDepth);
    GATestDocument target;
    GADict copy = head->CopyToDoc(0, target.mDoc, nullptr);
    int32_t depth = 1;
    GADict walk = copy;
    while (walk.HasKey("Next")) {
        walk = walk.GetDict("Next");
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    // walk still holds the last link, so it is let go first. Clearing copy and then head drops the
    // last handle to each chain, and destruction has to run through all 300000 links.
    walk = GADict();
    copy = GADict();
    head = GADict();
}

// The same chain copied into a new document's file storage and stored under its catalog, where
// every link takes the catalog's number, then taken out and dropped.
TEST_F(GADictTest, DeepChainsGoIntoFileStorageWithoutRecursion) {
    constexpr int32_t kDepth = 300000;
    const GADict head = BuildChain(mTest.mDoc, kDepth);
    GADoc target(GAMakeNewDocument());
    {
        // copy and walk live in this inner scope so that no handle into the chain is left when
        // target is closed.
        const GADict copy = head->CopyToDoc(0, target, nullptr);
        ASSERT_TRUE(copy->IsFileBacked());
        target.GetRoot().Put("Chain", copy);
        int32_t depth = 1;
        GADict walk = target.GetRoot().GetDict("Chain");
        while (walk.HasKey("Next")) {
            walk = walk.GetDict("Next");
            ++depth;
        }
        EXPECT_EQ(depth, kDepth);
        target.GetRoot().Remove("Chain");
    }
    target.Close();
}

TEST_F(GADictTest, CopyKeepsSharedObjectsAndRefusesCycles) {
    const GADict shared(mTest.mDoc, 0);
    shared.Put("V", Number(7));
    const GADict root(mTest.mDoc, 0);
    root.Put("A", shared);
    root.Put("B", shared);
    const GAArray list(mTest.mDoc, 0);
    // With this, shared is reached by A, by B and twice through the list. Meeting a finished
    // object again is no cycle, so a copier must not refuse it.
    list.Append(shared);
    list.Append(shared);
    root.Put("L", list);
    GATestDocument target;
    const GADict copy = root->CopyToDoc(0, target.mDoc, nullptr);
    EXPECT_EQ(copy.GetDict("A").GetNumber("V").GetInt(), 7);
    EXPECT_EQ(copy.GetDict("B").GetNumber("V").GetInt(), 7);
    EXPECT_EQ(copy.GetArray("L").GetCount(), 2);
    EXPECT_TRUE(copy.GetDoc() == target.mDoc);

    const GADict loop(mTest.mDoc, 0);
    const GADict inner(mTest.mDoc, 0);
    loop.Put("Inner", inner);
    inner.Put("Back", loop);
    EXPECT_THROW(loop->CopyToDoc(0, target.mDoc, nullptr), GASimpleException);
    // Broken by hand: in-memory cycles are not collected.
    inner.Remove("Back");
}

} // namespace
