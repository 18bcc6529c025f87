// Outline items through the model: navigation, the link edits and the counts they leave, the
// open state, flags and colour, the factory's cache of items, and outlines whose links loop.
#include "model/native/GOBookmark.h"

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/native/GONativeBookmarkImp.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gobookmarktest {

using Bookmark = GSharedObject<GOBookmark>;

class GOBookmarkTest : public GOFactoryFixture {
protected:
    Bookmark Item(const char* title, int count = 0) {
        GADict dict(mDoc, GAObjectImp::kCreateIndirect);
        dict.Put("Title", GAString(mDoc, GBuffer(title), GAObjectImp::kCreateDirect));
        if (count != 0)
            dict.Put("Count", GANumber(mDoc, count, GAObjectImp::kCreateDirect));
        return Bookmark(Factory().GetBookmark(dict));
    }
    static std::string Title(const Bookmark& item) {
        if (item.IsNull())
            return "-";
        return GBuffer::ToStdString(item->GetDict().GetString("Title").GetBytes());
    }
    // The titles of the children along First and Next.
    static std::string Children(const Bookmark& item) {
        std::string out;
        for (Bookmark child = item->GetFirst(); !child.IsNull(); child = child->GetNext())
            out += (out.empty() ? "" : " ") + Title(child);
        return out;
    }
    static bool Has(const Bookmark& item, const char* key) { return item->GetDict().HasKey(key); }
    // Every link of a well-formed child list agrees: Prev mirrors Next, Parent names the item,
    // First and Last are the ends.
    static void ExpectLinked(const Bookmark& item) {
        Bookmark prev;
        for (Bookmark child = item->GetFirst(); !child.IsNull(); child = child->GetNext()) {
            EXPECT_EQ(child->GetParent(), item) << Title(child);
            EXPECT_EQ(child->GetPrev(), prev) << Title(child);
            prev = child;
        }
        EXPECT_EQ(item->GetLast(), prev);
    }
};

TEST_F(GOBookmarkTest, AppendingTheFirstAndAFurtherChild) {
    const Bookmark root = Item("root");
    const Bookmark a = Item("a");
    const Bookmark b = Item("b");
    root->AppendChild(*a);
    EXPECT_EQ(root->GetFirst(), a);
    EXPECT_EQ(root->GetLast(), a);
    EXPECT_EQ(a->GetParent(), root);
    EXPECT_EQ(root->GetCount(), 1);

    root->AppendChild(*b);
    EXPECT_EQ(Children(root), "a b");
    EXPECT_EQ(a->GetNext(), b);
    EXPECT_EQ(b->GetPrev(), a);
    EXPECT_TRUE(b->GetNext().IsNull());
    EXPECT_EQ(root->GetCount(), 2);
    ExpectLinked(root);

    const Bookmark c = Item("c");
    const Bookmark d = Item("d");
    a->InsertAfter(*c);
    a->InsertBefore(*d);
    EXPECT_EQ(Children(root), "d a c b");
    EXPECT_EQ(root->GetFirst(), d);
    ExpectLinked(root);
    EXPECT_EQ(root->GetCount(), 4);
}

// Appends after the last child carry the parent's total on instead of counting the siblings
// again; between them other edits change the list and the counts. After every step each item's
// count is what a recount of its children gives (an open item's positive, a closed one's
// negative), and the outline root's is the number of visible items.
TEST_F(GOBookmarkTest, AppendsBetweenOtherEditsKeepEveryCountARecount) {
    const Bookmark root = Item("root");
    const Bookmark open = Item("open");
    std::vector<Bookmark> items;
    const auto check = [&](const std::string& step) {
        SCOPED_TRACE(step);
        ExpectLinked(root);
        ExpectLinked(open);
        EXPECT_EQ(root->GetCount(), GONativeBookmarkImp::CountVisible(root->GetDict()));
        const int32_t inner = GONativeBookmarkImp::CountVisible(open->GetDict());
        EXPECT_EQ(std::abs(open->GetCount()), inner);
    };
    root->AppendChild(*open);
    for (int32_t i = 0; i < 5; ++i) {
        items.push_back(Item("x"));
        root->AppendChild(*items.back());
        check("append " + std::to_string(i));
    }
    const struct {
        const char* name;
        std::function<void()> edit;
    } kSteps[] = {
        {"a grandchild under an open item", [&] { open->AppendChild(*Item("g1")); }},
        {"another grandchild", [&] { open->AppendChild(*Item("g2")); }},
        {"closing the item", [&] { open->SetOpen(false); }},
        {"a grandchild under the closed item", [&] { open->AppendChild(*Item("g3")); }},
        {"opening it again", [&] { open->SetOpen(true); }},
        {"the last child removed", [&] { root->RemoveLastChild(); }},
        {"an append after the removal", [&] { root->AppendChild(*Item("y")); }},
        {"an insert before the last", [&] { root->GetLast()->InsertBefore(*Item("z")); }},
        {"an append after the insert", [&] { root->AppendChild(*Item("w")); }},
        {"an item with children appended",
         [&] {
             const Bookmark parent = Item("p");
             parent->AppendChild(*Item("c1"));
             parent->AppendChild(*Item("c2"));
             root->AppendChild(*parent);
         }},
        {"an append after it", [&] { root->AppendChild(*Item("v")); }},
        {"the first child removed", [&] { root->RemoveFirstChild(); }},
        {"an append after that", [&] { root->AppendChild(*Item("u")); }},
    };
    for (const auto& step : kSteps) {
        step.edit();
        check(step.name);
    }
    // root: x x x x (4, the fifth removed), z, y, w, p with c1 c2 (3), v, u; "open" went first.
    EXPECT_EQ(root->GetCount(), 4 + 1 + 1 + 1 + 3 + 1 + 1);
}

TEST_F(GOBookmarkTest, RemovalsHandBackDetachedItems) {
    struct Case {
        const char* name;
        std::string remaining;
        std::string removed;
    };
    const Case cases[] = {
        {"RemoveFirstChild", "b c", "a"},  {"RemoveLastChild", "a b", "c"},
        {"RemoveNext of a", "a c", "b"},   {"RemovePrev of c", "a c", "b"},
        {"RemoveNext of c", "a b c", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bookmark root = Item("root");
        const Bookmark items[] = {Item("a"), Item("b"), Item("c")};
        for (const Bookmark& item : items)
            root->AppendChild(*item);
        Bookmark removed;
        const std::string name = c.name;
        if (name == "RemoveFirstChild")
            removed = root->RemoveFirstChild();
        else if (name == "RemoveLastChild")
            removed = root->RemoveLastChild();
        else if (name == "RemoveNext of a")
            removed = items[0]->RemoveNext();
        else if (name == "RemovePrev of c")
            removed = items[2]->RemovePrev();
        else
            removed = items[2]->RemoveNext();
        EXPECT_EQ(Children(root), c.remaining);
        EXPECT_EQ(Title(removed), c.removed);
        ExpectLinked(root);
        EXPECT_EQ(root->GetCount(), c.removed == "-" ? 3 : 2);
        if (!removed.IsNull()) {
            for (const char* key : {"Parent", "Prev", "Next"})
                EXPECT_FALSE(Has(removed, key)) << key;
        }
    }
}

TEST_F(GOBookmarkTest, RemovingTheOnlyChildEmptiesTheItem) {
    const Bookmark root = Item("root");
    const Bookmark a = Item("a");
    const Bookmark grandchild = Item("g");
    root->AppendChild(*a);
    a->AppendChild(*grandchild);
    EXPECT_EQ(root->GetCount(), 2);
    const Bookmark removed = root->RemoveFirstChild();
    EXPECT_EQ(removed, a);
    EXPECT_FALSE(Has(root, "First"));
    EXPECT_FALSE(Has(root, "Last"));
    EXPECT_EQ(root->GetCount(), 0);
    // The removed item keeps its own children.
    EXPECT_EQ(a->GetFirst(), grandchild);
    EXPECT_TRUE(root->RemoveLastChild().IsNull());
}

TEST_F(GOBookmarkTest, SetOpenChangesOnlyTheSignOfANonZeroCount) {
    struct Case {
        int count;
        bool open;
        int expected;
    };
    const Case cases[] = {{3, false, -3},  {-3, true, 3}, {3, true, 3},
                          {-3, false, -3}, {0, true, 0},  {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.open ? " open" : " close"));
        const Bookmark root = Item("root");
        const Bookmark item = Item("item");
        root->AppendChild(*item);
        item->GetDict().Put("Count", GANumber(mDoc, c.count, GAObjectImp::kCreateDirect));
        GONativeBookmarkImp::UpdateCounts(item->GetDict());
        item->SetOpen(c.open);
        EXPECT_EQ(item->GetCount(), c.expected);
        EXPECT_EQ(item->IsOpen(), c.expected > 0);
        EXPECT_EQ(root->GetCount(), c.expected > 0 ? 1 + c.expected : 1);
    }
}

TEST_F(GOBookmarkTest, AClosedAncestorKeepsItsSignAndStopsTheCount) {
    // root > a (closed, two children) > b > new child
    const Bookmark root = Item("root");
    const Bookmark a = Item("a");
    const Bookmark b = Item("b");
    const Bookmark c = Item("c");
    root->AppendChild(*a);
    a->AppendChild(*b);
    a->AppendChild(*c);
    EXPECT_EQ(root->GetCount(), 3);
    a->SetOpen(false);
    EXPECT_EQ(a->GetCount(), -2);
    EXPECT_EQ(root->GetCount(), 1);

    b->AppendChild(*Item("d"));
    b->AppendChild(*Item("e"));
    EXPECT_EQ(b->GetCount(), 2);
    // The closed item counts what would show once opened; the root sees it as one line.
    EXPECT_EQ(a->GetCount(), -4);
    EXPECT_EQ(root->GetCount(), 1);
    a->SetOpen(true);
    EXPECT_EQ(a->GetCount(), 4);
    EXPECT_EQ(root->GetCount(), 5);
}

TEST_F(GOBookmarkTest, SiblingInsertionWithoutParentWritesNothing) {
    const Bookmark root = Item("root");
    const Bookmark loose = Item("loose");
    EXPECT_THROW(root->InsertAfter(*loose), GAExWrongObjectType);
    EXPECT_THROW(root->InsertBefore(*loose), GAExWrongObjectType);
    EXPECT_FALSE(Has(root, "Next"));
    EXPECT_FALSE(Has(root, "Prev"));
    EXPECT_EQ(loose->GetDict().GetCount(), 1);
}

TEST_F(GOBookmarkTest, NavigationAnswersNullForMissingAndForeignLinks) {
    const Bookmark root = Item("root");
    const Bookmark a = Item("a");
    root->AppendChild(*a);
    EXPECT_TRUE(a->GetNext().IsNull());
    EXPECT_EQ(a->GetParent(), root);
    EXPECT_TRUE(root->GetParent().IsNull());
    a->GetDict().Put("Next", GANumber(mDoc, 4, GAObjectImp::kCreateDirect));
    EXPECT_TRUE(a->GetNext().IsNull());
    EXPECT_EQ(Factory().GetBookmark(GANumber(mDoc, 1, GAObjectImp::kCreateDirect)), nullptr);
    EXPECT_EQ(Factory().GetBookmark(a->GetDict()), a.Get());
}

TEST_F(GOBookmarkTest, FlagsColourKindAndVisit) {
    const Bookmark a = Item("a");
    a->SetFlags(3);
    a->SetColor(GORGBValue(1, 0.5, 0));
    EXPECT_EQ(a->GetDict().GetNumber("F").GetInt(), 3);
    const GAArray color = a->GetDict().GetArray("C");
    ASSERT_EQ(color.GetCount(), 3);
    EXPECT_DOUBLE_EQ(color.GetNumber(1).GetReal(), 0.5);
    EXPECT_TRUE(a->GetKindSet().Intersects(GOObjectKindSet(51)));
    EXPECT_TRUE(a->GetKindSet().Intersects(GOObjectKindSet(1)));

    GORecordingVisitor visitor;
    a->Process(visitor);
    EXPECT_EQ(visitor.mCalls, (std::vector<std::string>{"VisitObject"}));
}

TEST_F(GOBookmarkTest, ACloneIsANewRegisteredItem) {
    const Bookmark a = Item("a");
    GOCloneStrategyShallow strategy(mDoc);
    const Bookmark copy = a->CloneBookmark(strategy);
    ASSERT_FALSE(copy.IsNull());
    EXPECT_NE(copy->GetDict(), a->GetDict());
    EXPECT_EQ(Title(copy), "a");
    EXPECT_EQ(Factory().GetBookmark(copy->GetDict()), copy.Get());
    EXPECT_THROW(a->Clone(strategy), GOSimpleException);
}

TEST_F(GOBookmarkTest, PurgeKeepsHeldItemsAndForgetDropsAll) {
    const Bookmark held = Item("held");
    Item("dropped");
    EXPECT_EQ(Factory().GetBookmarkCount(), 2);
    Factory().PurgeCache(3, mDoc);
    EXPECT_EQ(Factory().GetBookmarkCount(), 1);
    Factory().ForgetDocument(mDoc);
    EXPECT_EQ(Factory().GetBookmarkCount(), 0);
    EXPECT_NE(Factory().GetBookmark(held->GetDict()), held.Get());
}

TEST_F(GOBookmarkTest, LinksThatLoopEndWithTheWrongTypeError) {
    const Bookmark root = Item("root");
    const Bookmark a = Item("a");
    const Bookmark b = Item("b");
    root->AppendChild(*a);
    a->AppendChild(*b);
    // b's Next comes back to b: the recount over a's children must end.
    b->GetDict().Put("Next", b->GetDict());
    EXPECT_THROW(a->AppendChild(*Item("c")), GAExWrongObjectType);
    // a Parent chain that loops
    b->GetDict().Remove("Next");
    root->GetDict().Put("Parent", b->GetDict());
    b->GetDict().Put("Count", GANumber(mDoc, 1, GAObjectImp::kCreateDirect));
    EXPECT_THROW(b->SetOpen(false), GAExWrongObjectType);
}

} // namespace gobookmarktest
