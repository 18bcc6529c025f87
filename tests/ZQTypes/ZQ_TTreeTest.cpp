// The tree: keys and paths, subtrees made on the way, merges and containment, a bucket count
// that never grows by insertion, packing (with the counts check before buckets are made), the
// text forms and the cursor.

#include "ZQPackedTestSupport.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_ttree.h"

#include <memory>
#include <string>

namespace {

class ZQ_TTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZQPackedInitialize();
        ASSERT_TRUE(ZQ_TTree::StaticClassInfo()->Initialize());
    }
};

// {x: 1, s: {y: 2}}
ZQ_TTree ZQTTreeTestXSY() {
    ZQ_TTree tree;
    tree.Set("x", ZQ_TAny(ZQ_TInt32(1)));
    tree.GetOrAddSubtree("s").Set("y", ZQ_TAny(ZQ_TInt32(2)));
    return tree;
}

std::string ZQTTreeTestText(const ZQ_IHumanReadable& value) {
    ZQ_TMemoryStream memory;
    ZQ_THumanReadableStream stream(&memory);
    stream.WriteObject(value);
    return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize());
}

} // namespace

TEST_F(ZQ_TTreeTest, KeysPathsAndSubtrees) {
    ZQ_TTree tree;
    EXPECT_TRUE(tree.IsEmpty());
    EXPECT_EQ(tree.GetLeafCount(), 0u);
    EXPECT_EQ(tree.GetDepth(), 1u);
    EXPECT_THROW(tree.Get("k"), ZQ_ENoMatchingTreeKey);
    EXPECT_EQ(tree.Find("k"), nullptr);
    EXPECT_EQ(&tree.GetOrAdd("k"), &tree.GetOrAdd("k"));
    EXPECT_EQ(tree.GetCount(), 1u);

    // A key given by reference stays the caller's.
    const ZQ_TString key("mine");
    tree.GetOrAdd(key) = ZQ_TAny(ZQ_TInt32(4));
    EXPECT_EQ(key, "mine");
    EXPECT_TRUE(tree.Get("mine") == ZQ_TAny(ZQ_TInt32(4)));

    ZQ_TTree paths;
    paths.GetOrAddPath(ZQ_TString("a/b/c"), u'/') = ZQ_TAny(ZQ_TInt32(3));
    EXPECT_EQ(paths.GetDepth(), 3u);
    EXPECT_EQ(paths.GetLeafCount(), 1u);
    EXPECT_TRUE(paths.GetSubtree("a").GetSubtree("b").Get("c") == ZQ_TAny(ZQ_TInt32(3)));
    EXPECT_TRUE(paths.GetPath(ZQ_TString("/a//b/c/"), u'/') == ZQ_TAny(ZQ_TInt32(3)));
    EXPECT_THROW(paths.GetOrAddSubtree(ZQ_TString("a")).GetSubtree("b").GetOrAddSubtree("c"),
                 ZQ_EEntryIsNotASubtree);
    EXPECT_EQ(&paths.GetSubtreePath(ZQ_TString("a/b"), u'/'),
              &paths.GetSubtree("a").GetSubtree("b"));
    EXPECT_EQ(&paths.GetSubtreePath(ZQ_TString(""), u'/'), &paths);

    ZQ_TTree walk;
    walk.GetOrAddPath(ZQ_TString("/a//b/"), u'/') = ZQ_TAny(ZQ_TInt32(9));
    EXPECT_TRUE(walk.GetSubtree("a").Get("b") == ZQ_TAny(ZQ_TInt32(9)));
    EXPECT_TRUE(walk.ContainsPath(ZQ_TString(""), u'/'));
    ZQ_TTree empty;
    EXPECT_THROW(empty.ContainsPath(ZQ_TString("x/y"), u'/'), ZQ_ENoMatchingTreeKey);
    EXPECT_EQ(empty.FindPath(ZQ_TString("p/q"), u'/'), nullptr);
    EXPECT_TRUE(empty.Contains("p"));
    ZQ_TTree removed;
    removed.RemovePath(ZQ_TString("p/q"), u'/');
    EXPECT_TRUE(ZQ_TTree::IsSubtree(removed.Get("p")));
    EXPECT_TRUE(removed.IsEmpty());
    EXPECT_EQ(removed.GetLeafCount(), 0u);

    ZQ_TTree many;
    for (int i = 0; i < 1000; ++i) {
        many.Set(ZQ_TString::Format("key%d", i).GetUTF8(), ZQ_TAny(ZQ_TInt32(i)));
    }
    EXPECT_EQ(many.GetBucketCount(), 8u);
    EXPECT_EQ(many.GetLeafCount(), 1000u);
    EXPECT_TRUE(many.ContainsValue(ZQ_TAny(ZQ_TInt32(500))));
    EXPECT_TRUE(many.FindKey(ZQ_TAny(ZQ_TInt32(500)))
                    .IsEqual(&static_cast<const ZQ_IPackable&>(ZQ_TString("key500"))));
    EXPECT_THROW(many.FindKey(ZQ_TAny(ZQ_TInt32(5000))), ZQ_ENoMatchingTreeValue);
    many.Remove("key1").Remove("absent");
    EXPECT_EQ(many.GetLeafCount(), 999u);
}

TEST_F(ZQ_TTreeTest, TextKeysOfEitherEncodingNameTheSameEntries) {
    ZQ_TTree tree;
    // "\u00e9t\u00e9" once as UTF-16 units, once as UTF-8 bytes.
    tree.Set(u"\u00e9t\u00e9", ZQ_TAny(ZQ_TInt32(1)));
    EXPECT_TRUE(tree.Get("\xc3\xa9t\xc3\xa9") == ZQ_TAny(ZQ_TInt32(1)));
    EXPECT_TRUE(tree.Contains(u"\u00e9t\u00e9"));
    EXPECT_EQ(tree.Find(u"\u00e9t\u00e9"), tree.Find("\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(&tree.GetOrAdd(u"\u00e9t\u00e9"), &tree.Get("\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(tree.GetCount(), 1u);
    ZQ_TAny moved(ZQ_TInt32(2));
    tree.Set(u"k", std::move(moved));
    EXPECT_TRUE(tree.Get(u"k") == ZQ_TAny(ZQ_TInt32(2)));
    tree.GetOrAddSubtree(u"s").Set(u"x", ZQ_TAny(ZQ_TInt32(3)));
    EXPECT_TRUE(tree.GetSubtree("s").Get("x") == ZQ_TAny(ZQ_TInt32(3)));
    EXPECT_TRUE(tree.GetPath(u"s/x", u'/') == ZQ_TAny(ZQ_TInt32(3)));
    EXPECT_EQ(&tree.GetSubtree(u"s"), &tree.GetSubtree("s"));
    tree.Remove(u"k").Remove(u"\u00e9t\u00e9");
    EXPECT_EQ(tree.Find("k"), nullptr);
    EXPECT_EQ(tree.GetCount(), 1u);
    EXPECT_THROW(tree.Get(u"absent"), ZQ_ENoMatchingTreeKey);
}

TEST_F(ZQ_TTreeTest, MergesAndContainment) {
    const struct {
        const char* name;
        ZQ_TTree (*into)();
        ZQ_TTree (*expected)();
    } cases[] = {
        {"into {s: {z: 3}}",
         [] {
             ZQ_TTree t;
             t.GetOrAddSubtree("s").Set("z", ZQ_TAny(ZQ_TInt32(3)));
             return t;
         },
         [] {
             ZQ_TTree t = ZQTTreeTestXSY();
             t.GetSubtree("s").Set("z", ZQ_TAny(ZQ_TInt32(3)));
             return t;
         }},
        {"into {s: 5}",
         [] {
             ZQ_TTree t;
             t.Set("s", ZQ_TAny(ZQ_TInt32(5)));
             return t;
         },
         [] { return ZQTTreeTestXSY(); }},
    };
    for (const auto& c : cases) {
        ZQ_TTree tree = c.into();
        tree.Merge(ZQTTreeTestXSY());
        EXPECT_TRUE(tree.IsEqualTo(c.expected())) << c.name << "\n" << ZQTTreeTestText(tree);
    }
    ZQ_TTree a;
    a.Set("a", ZQ_TAny(ZQ_TInt32(1)));
    ZQ_TTree ab = a;
    ab.Set("b", ZQ_TAny(ZQ_TInt32(2)));
    EXPECT_TRUE(a.IsContainedIn(ab));
    EXPECT_TRUE(ab.Includes(a));
    EXPECT_FALSE(a.IsEqualTo(ab));
    EXPECT_TRUE(a.IsNotEqualTo(ab));
    EXPECT_FALSE(ab.IsContainedIn(a));
}

TEST_F(ZQ_TTreeTest, PackingAndTextFormsReadBack) {
    const ZQ_TTree tree = ZQTTreeTestXSY();
    EXPECT_EQ(ZQPackedObjectHex(ZQ_TTree()), "49 07 00 00 00 00");
    ZQ_TMemoryStream memory;
    ZQ_TDataStream stream(&memory);
    static_cast<ZQ_IPacking&>(stream).PackObject(tree);
    memory.Seek(0);
    std::unique_ptr<ZQ_IPackable> back(static_cast<ZQ_IUnpacking&>(stream).UnpackNewObject());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsEqual(&tree));

    // An unpack of n entries makes max(n, buckets) buckets.
    ZQ_TTree twenty;
    for (int i = 0; i < 20; ++i) {
        twenty.Set(ZQ_TString::Format("k%d", i).GetUTF8(), ZQ_TAny(ZQ_TInt32(i)));
    }
    for (ZQ_TUInt32 buckets : {8u, 32u}) {
        ZQ_TMemoryStream packed;
        ZQ_TDataStream packer(&packed);
        twenty.Pack(packer);
        packed.Seek(0);
        ZQ_TTree read(buckets);
        read.Unpack(packer);
        EXPECT_EQ(read.GetBucketCount(), buckets < 20 ? 20u : buckets);
        EXPECT_TRUE(read.IsEqualTo(twenty));
    }
    // A count the input cannot hold is refused before its buckets are made.
    ZQPackedReader huge{std::string("07 ff ff ff ff 41")};
    ZQ_TTree refused;
    EXPECT_THROW(refused.Unpack(huge.Unpacker()), ZQ_EWrongPacketSize);
    EXPECT_EQ(refused.GetBucketCount(), 8u);
    // A null object where a key belongs is refused (fuzzing found it dereferenced).
    ZQPackedReader nullKey{std::string("07 00 00 00 01 00 41 05 00")};
    EXPECT_THROW(refused.Unpack(nullKey.Unpacker()), ZQ_EIllegalCast);

    EXPECT_EQ(ZQTTreeTestText(ZQ_TTree()), "ZQ_TTree {  }");
    ZQ_TTree one;
    one.Set("k", ZQ_TAny("v"));
    EXPECT_EQ(ZQTTreeTestText(one), "ZQ_TTree {\n  [ \"k\" ] = \"v\"\n}");
    const std::string text = ZQTTreeTestText(tree);
    ZQ_TMemoryStream in;
    in.Write(text.data(), static_cast<ZQ_TUInt32>(text.size()));
    in.Seek(0);
    ZQ_THumanReadableStream reader(&in);
    std::unique_ptr<ZQ_IHumanReadable> read(reader.ReadValue());
    EXPECT_TRUE(static_cast<const ZQ_IPackable*>(read->CastTo("ZQ_IPackable"))->IsEqual(&tree))
        << text;
}

TEST_F(ZQ_TTreeTest, TheCursorWalksBothWaysAndRemoves) {
    ZQ_TTree empty;
    std::unique_ptr<ZQ_IIterationInfo> none(empty.CreateIterationInfo());
    EXPECT_TRUE(none->IsBeforeBegin());
    EXPECT_TRUE(none->IsAfterEnd());
    EXPECT_THROW(none->GetValue(), ZQ_EIteratorOutOfBounds);

    ZQ_TTree tree;
    for (int i = 0; i < 12; ++i) {
        tree.Set(ZQ_TString::Format("k%d", i).GetUTF8(), ZQ_TAny(ZQ_TInt32(i)));
    }
    std::unique_ptr<ZQ_IIterationInfo> cursor(tree.CreateIterationInfo());
    std::string forward;
    for (; !cursor->IsAfterEnd(); cursor->Next()) {
        forward += std::to_string(cursor->GetValue().ToInt32()) + ",";
    }
    std::string backward;
    for (cursor->Last(); !cursor->IsBeforeBegin(); cursor->Previous()) {
        backward = std::to_string(cursor->GetValue().ToInt32()) + "," + backward;
    }
    EXPECT_EQ(forward, backward);
    int visited = 0;
    for (cursor->First(); !cursor->IsAfterEnd(); cursor->Next()) {
        cursor->Remove();
        ++visited;
    }
    EXPECT_EQ(visited, 12);
    EXPECT_EQ(tree.GetCount(), 0u);
}
