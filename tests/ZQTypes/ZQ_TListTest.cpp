// ZQ_TList, its cursor and the two iterators.

#include "ZQPackingRecorder.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tlist.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Walks the list with the const iterator, which stands on the first element once attached; an
// empty list is out of range at once and gives an empty vector.
std::vector<int> ZQTListTestValues(const ZQ_TList& list) {
    std::vector<int> values;
    for (ZQ_TConstIterator it(&list); !it.IsOutOfRange(); ++it) {
        values.push_back(it.GetCurrent().ToInt32());
    }
    return values;
}

// Stores each number as Int32. The kind matters to Contains and Remove, which compare it along
// with the value.
ZQ_TList ZQTListTestOf(std::initializer_list<int> values) {
    ZQ_TList list;
    for (int v : values) {
        list.Append(ZQ_TAny(ZQ_TInt32(v)));
    }
    return list;
}

} // namespace

TEST(ZQ_TListTest, AddingAndPositions) {
    ZQ_TList list;
    // The returned node stays a valid handle while other elements are added or moved around it; it
    // is used again at the end of the test.
    ZQ_TListNode* two = list.Append(ZQ_TAny(ZQ_TInt32(2)));
    list.Prepend(ZQ_TAny(ZQ_TInt32(1)));
    list.InsertAfter(two, ZQ_TAny(ZQ_TInt32(4)));
    list.InsertBefore(list.GetLastNode(), ZQ_TAny(ZQ_TInt32(3)));
    // A null position means the far end: before null appends and after null prepends. So 5 goes to
    // the back and 0 to the front.
    list.InsertBefore(nullptr, ZQ_TAny(ZQ_TInt32(5)));
    list.InsertAfter(nullptr, ZQ_TAny(ZQ_TInt32(0)));
    list += ZQ_TAny(ZQ_TInt32(6));
    EXPECT_EQ(ZQTListTestValues(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list.GetCount(), 7U);
    EXPECT_EQ(list.GetAt(3).ToInt32(), 3);
    EXPECT_EQ(list[6].ToInt32(), 6);
    EXPECT_EQ(list.GetFirst().ToInt32(), 0);
    EXPECT_EQ(list.GetLast().ToInt32(), 6);
    EXPECT_TRUE(list.Contains(ZQ_TAny(ZQ_TInt32(4))));
    // The same number as UInt32 is not equal to the Int32 4 in the list.
    EXPECT_FALSE(list.Contains(ZQ_TAny(ZQ_TUInt32(4))));
    // The first argument is the place, the second the node that moves. 6 goes before 0, giving 6 0
    // 1 2 3 4 5; then 2 goes after 5.
    list.MoveBefore(list.GetFirstNode(), list.GetLastNode());
    list.MoveAfter(list.GetLastNode(), two);
    EXPECT_EQ(ZQTListTestValues(list), (std::vector<int>{6, 0, 1, 3, 4, 5, 2}));
}

TEST(ZQ_TListTest, FailuresLeaveTheListAlone) {
    ZQ_TList list = ZQTListTestOf({1, 2, 3});
    ZQ_TList other = ZQTListTestOf({9});
    EXPECT_THROW(list.GetAt(3), ZQ_EOutOfBoundsOfList);
    // As an unsigned index, -1 is 4294967295, which is past the end like any other large index.
    EXPECT_THROW(list.GetAt(static_cast<ZQ_TUInt32>(-1)), ZQ_EOutOfBoundsOfList);
    EXPECT_THROW(list.RemoveAt(3), ZQ_EListException);
    // A node is accepted only by the list that holds it, so one from another list is refused and
    // both lists keep their elements.
    EXPECT_THROW(list.RemoveNode(other.GetFirstNode()), ZQ_EElementNotInList);
    EXPECT_THROW(list.RemoveNode(nullptr), ZQ_EElementNotInList);
    EXPECT_THROW(list.Remove(ZQ_TAny(ZQ_TInt32(7))), ZQ_EElementNotInList);
    EXPECT_THROW(list.MoveBefore(list.GetFirstNode(), other.GetFirstNode()), ZQ_EElementNotInList);
    EXPECT_EQ(ZQTListTestValues(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ZQTListTestValues(other), (std::vector<int>{9}));
    ZQ_TList empty;
    EXPECT_THROW(empty.GetFirstNode(), ZQ_EOutOfBoundsOfList);
    EXPECT_THROW(empty.GetLast(), ZQ_EOutOfBoundsOfList);
    EXPECT_THROW(empty.RemoveFirst(), ZQ_EOutOfBoundsOfList);
    EXPECT_THROW(empty.RemoveLast(), ZQ_EOutOfBoundsOfList);
    try {
        empty.GetFirst();
    } catch (const ZQ_EOutOfBoundsOfList& e) {
        EXPECT_EQ(e.GetFile(), "ZQTypes/Private/Source/zq_tlist");
        EXPECT_EQ(e.GetMessage(), "ZQ_EOutOfBoundsOfList");
    }
}

TEST(ZQ_TListTest, RemovingCopyingMovingAndEquality) {
    ZQ_TList list = ZQTListTestOf({1, 2, 1, 3});
    // Removes only the first match: of the two ones in 1 2 1 3 the second stays.
    list.Remove(ZQ_TAny(ZQ_TInt32(1)));
    EXPECT_EQ(ZQTListTestValues(list), (std::vector<int>{2, 1, 3}));
    list.RemoveFirst().RemoveLast();
    EXPECT_EQ(ZQTListTestValues(list), (std::vector<int>{1}));
    ZQ_TList a = ZQTListTestOf({1, 2});
    ZQ_TList b = ZQTListTestOf({2, 1});
    EXPECT_FALSE(a == b);
    ZQ_TList c(a);
    EXPECT_TRUE(a == c);
    EXPECT_TRUE(a.IsEqual(static_cast<const ZQ_IPackable*>(&c)));
    const ZQ_TString text("x");
    // An object of another class is simply unequal; no exception is raised.
    EXPECT_FALSE(a.IsEqual(&text));
    // Has to come before Duplicate, which moves the elements into the new list and leaves a empty.
    // The clone is then the only full copy left to compare with.
    ZQ_IPackable* clone = a.Clone();
    EXPECT_EQ(a.GetCount(), 2U);
    ZQ_IPackable* duplicate = a.Duplicate();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(duplicate->IsEqual(clone));
    auto* taken = static_cast<ZQ_TList*>(duplicate->CastTo("ZQ_TList"));
    // Works only if the moved nodes now count as the new list's own, since a node of another list
    // is refused. taken is another pointer to duplicate and is not deleted itself.
    taken->RemoveNode(taken->GetFirstNode());
    EXPECT_EQ(taken->GetCount(), 1U);
    delete clone;
    delete duplicate;
    // Strings in a list are deep copies.
    ZQ_TList strings;
    strings.Append(ZQ_TAny("s"));
    ZQ_TList copy;
    copy = strings;
    EXPECT_NE(copy.GetFirst().GetObjectValue(), strings.GetFirst().GetObjectValue());
    EXPECT_TRUE(copy == strings);
}

TEST(ZQ_TListTest, PackUnpackAndPrint) {
    ZQ_TList list = ZQTListTestOf({7, 8, 9});
    ZQPackingRecorder packer;
    list.Pack(packer);
    // The count comes first, then each element as an any of its own: one byte, then the value.
    EXPECT_EQ(packer.lines,
              (std::vector<std::string>{"u32 3", "object ZQ_TAny", "u8 4", "i32 7", "end object",
                                        "object ZQ_TAny", "u8 4", "i32 8", "end object",
                                        "object ZQ_TAny", "u8 4", "i32 9", "end object"}));
    ZQ_TList five = ZQTListTestOf({1, 2, 3, 4, 5});
    ZQPackingReplayer unpacker(packer.lines);
    // Unpacking replaces the old contents, so three of the five elements are not merely
    // overwritten with two left over.
    five.Unpack(unpacker);
    EXPECT_EQ(ZQTListTestValues(five), (std::vector<int>{7, 8, 9}));
    std::ostringstream out;
    ZQ_TList printed;
    printed.Append(ZQ_TAny(ZQ_TInt32(1)));
    printed.Append(ZQ_TAny("two"));
    printed.Print(out);
    // Print shows the string without quotes and ends at the brace, with no line break after it.
    EXPECT_EQ(out.str(), "LIST\n{\n  1\n  two\n}");
    std::ostringstream empty;
    ZQ_TList().Print(empty);
    EXPECT_EQ(empty.str(), "LIST\n{\n}");
}

TEST(ZQ_TListTest, IteratorsWalkAndRemove) {
    ZQ_TConstIterator unattached;
    EXPECT_THROW(unattached.First(), ZQ_EIteratorNotInitialized);
    EXPECT_THROW(unattached.Next(), ZQ_EIteratorNotInitialized);
    EXPECT_THROW(unattached.IsAfterEnd(), ZQ_EIteratorNotInitialized);
    EXPECT_THROW(unattached.GetCurrent(), ZQ_EIteratorNotInitialized);
    EXPECT_EQ(unattached.GetContainer(), nullptr);
    ZQ_TIterator unattachedMutable;
    EXPECT_THROW(unattachedMutable.Remove(), ZQ_EIteratorNotInitialized);

    ZQ_TList empty;
    ZQ_TConstIterator onEmpty(&empty);
    // With no elements, both ends hold at the same time.
    EXPECT_TRUE(onEmpty.IsBeforeBegin());
    EXPECT_TRUE(onEmpty.IsAfterEnd());
    EXPECT_THROW(onEmpty.GetCurrent(), ZQ_EIteratorOutOfBounds);

    ZQ_TList list = ZQTListTestOf({1, 2, 3, 4});
    ZQ_TConstIterator it(&list);
    ++it;
    ++it;
    EXPECT_EQ(it.GetCurrent().ToInt32(), 3);
    ZQ_TConstIterator assigned;
    // Assignment takes over the list but not the position: the new iterator starts at the first
    // element. Assigning an iterator to itself, below, keeps its place.
    assigned = it;
    EXPECT_EQ(assigned.GetCurrent().ToInt32(), 1);
    it = *&it; // self-assignment
    EXPECT_EQ(it.GetCurrent().ToInt32(), 3);
    // The postfix form also returns the iterator itself, not a copy of the old position. It now
    // stands on 4.
    EXPECT_EQ(&(it++), &it);
    it.Next().Next();
    EXPECT_TRUE(it.IsAfterEnd());
    // Steps past the end are not counted, so a single Previous gets back to 4. The same holds
    // before the beginning.
    it.Next();
    EXPECT_TRUE(it.IsAfterEnd());
    it.Previous();
    EXPECT_EQ(it.GetCurrent().ToInt32(), 4);
    it.First().Previous();
    EXPECT_TRUE(it.IsBeforeBegin());
    it.Next();
    EXPECT_EQ(it.GetCurrent().ToInt32(), 1);
    auto* key = static_cast<ZQ_TAny*>(it.GetKey()->CastTo("ZQ_TAny"));
    // The key of a position is the address of its node, wrapped in an any.
    EXPECT_EQ(key->ToPointer(), static_cast<void*>(list.GetFirstNode()));
    it.Attach(nullptr);
    EXPECT_THROW(it.First(), ZQ_EIteratorNotInitialized);

    ZQ_TIterator walker(&list);
    walker.Next();
    // Removing 2 leaves the iterator on the element before it, so the next step reaches 3 and
    // skips nothing. For the first element, below, that place is before the beginning.
    walker.Remove();
    walker.Next();
    EXPECT_EQ(walker.GetCurrent().ToInt32(), 3);
    EXPECT_EQ(ZQTListTestValues(list), (std::vector<int>{1, 3, 4}));
    ZQ_TIterator head(&list);
    head.Remove();
    EXPECT_TRUE(head.IsBeforeBegin());
    head.Next();
    EXPECT_EQ(head.GetCurrent().ToInt32(), 3);
    head.Last();
    // The mutable iterator gives a reference into the list, so the assignment changes 4 to 40 in
    // place.
    head.GetCurrent() = ZQ_TInt32(40);
    EXPECT_EQ(ZQTListTestValues(list), (std::vector<int>{3, 40}));

    ZQ_TListIterationInfo factoryMade;
    EXPECT_THROW(factoryMade.Next(), ZQ_EIteratorNotInitialized);
    // A cursor without a list reports its value as out of bounds, where GetCurrent on an
    // unattached iterator reports it as not initialized.
    EXPECT_THROW(factoryMade.GetValue(), ZQ_EIteratorOutOfBounds);
}
