#include "core/containers/GTable.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class Counted : public GRefCount {
public:
    explicit Counted(int32_t value) : mValue(value) {}
    int32_t mValue;
};

using Handle = GSharedObject<Counted>;

TEST(GTableTest, GrowthDoublesFromTwo) {
    struct Case {
        int32_t appends;
        int32_t capacity;
    };
    const Case cases[] = {{0, 0}, {1, 2}, {2, 2}, {3, 4}, {5, 8}, {9, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appends);
        GTable<int32_t> table;
        for (int32_t i = 0; i < c.appends; ++i)
            EXPECT_EQ(table.Append(i * 10), i * 10);
        EXPECT_EQ(table.GetCount(), c.appends);
        EXPECT_EQ(table.GetCapacity(), c.capacity);
        for (int32_t i = 0; i < c.appends; ++i)
            EXPECT_EQ(table[i], i * 10);
    }
}

TEST(GTableTest, CopiesAreSizedToTheSourceCount) {
    GTable<int32_t> source{1, 2, 3, 4, 5};
    source.Append(6);
    source.RemoveLast();
    ASSERT_EQ(source.GetCapacity(), 10);
    GTable<int32_t> copy(source);
    EXPECT_EQ(copy.GetCapacity(), 5);
    EXPECT_EQ(copy.GetCount(), 5);
    EXPECT_EQ(copy[4], 5);

    const int32_t values[] = {7, 8, 9};
    GTable<int32_t> fromList(values, 3);
    EXPECT_EQ(fromList.GetCapacity(), 3);
    copy = fromList;
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy[0], 7);
}

TEST(GTableTest, AppendArrayGrowsOnceWithoutIterators) {
    struct Case {
        int32_t capacity;
        int32_t count;
        int32_t capacityAfter;
    };
    const Case cases[] = {{4, 3, 13}, {8, 7, 17}, {16, 3, 16}, {0, 0, 10}};
    const int32_t values[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        GTable<int32_t> table;
        table.Reserve(c.capacity);
        for (int32_t i = 0; i < c.count; ++i)
            table.Append(-1);
        table.AppendArray(values, 10);
        EXPECT_EQ(table.GetCapacity(), c.capacityAfter);
        EXPECT_EQ(table.GetCount(), c.count + 10);
        EXPECT_EQ(table[c.count + 9], 9);
    }
}

TEST(GTableTest, AppendArrayWithAnIteratorInsertsOneByOne) {
    GTable<int32_t> table{1, 2, 3};
    const int32_t values[] = {4, 5, 6};
    GTableIterator it(table);
    ASSERT_TRUE(it.Next());
    table.AppendArray(values, 3);
    EXPECT_EQ(table.GetCapacity(), 6);
    int32_t visited = 1;
    while (it.Next())
        ++visited;
    EXPECT_EQ(visited, 6);
}

// The storage is large enough to come from the heap, so a read of the freed block after growth
// is caught by AddressSanitizer, not just hidden by the pool.
struct Record {
    int32_t mId;
    int32_t mPayload[7];
};

TEST(GTableTest, InsertingAnElementOfTheSameTableCopiesItFirst) {
    GTable<Record> table;
    table.Reserve(256);
    for (int32_t i = 0; i < 256; ++i)
        table.Append(Record{i, {}});
    ASSERT_EQ(table.GetCount(), table.GetCapacity());

    table.Append(table[0]);
    EXPECT_EQ(table[256].mId, 0);
    table.InsertAt(0, table[200]);
    EXPECT_EQ(table[0].mId, 200);
    EXPECT_EQ(table[1].mId, 0);

    table.AppendArray(&table[1], 3);
    EXPECT_EQ(table[258].mId, 0);
    EXPECT_EQ(table[260].mId, 2);
}

TEST(GTableTest, SharedElementsHoldOneReferenceEach) {
    Handle keep(new Counted(1));
    {
        GTable<Handle> table;
        table.Append(keep);
        table.Append(keep);
        table.Append(table[0]); // grows while the value lies in the old storage
        EXPECT_EQ(keep->GetRefCount(), 4);
        table.RemoveAt(1);
        EXPECT_EQ(keep->GetRefCount(), 3);
        GTable<Handle> copy(table);
        EXPECT_EQ(keep->GetRefCount(), 5);
        copy.RemoveAll();
        EXPECT_EQ(keep->GetRefCount(), 3);
        EXPECT_EQ(copy.GetCapacity(), 2);
    }
    EXPECT_EQ(keep->GetRefCount(), 1);
}

TEST(GTableTest, RemoveAtShiftsTheRest) {
    GTable<int32_t> table{10, 20, 30, 40};
    table.RemoveAt(1);
    table.RemoveLast();
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table[0], 10);
    EXPECT_EQ(table[1], 30);
    table.RemoveAll();
    table.RemoveLast();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.GetCapacity(), 4);
}

TEST(GTableTest, IndexOfPrefersARunningIterationsElement) {
    GTable<int32_t> table{7, 8, 7};
    EXPECT_EQ(table.IndexOf(7), 0);
    EXPECT_EQ(table.IndexOf(9), -1);
    GTableIterator it(table);
    while (it.Next() && it.GetIndex() < 2) {
    }
    ASSERT_EQ(it.GetIndex(), 2);
    EXPECT_EQ(table.IndexOf(7), 2);
    EXPECT_EQ(table.IndexOf(8), 1);
}

// An object that takes itself out of the table that owns it when it dies.
class SelfRemoving {
public:
    SelfRemoving(GTable<SelfRemoving*>* owner, int32_t* deaths) : mOwner(owner), mDeaths(deaths) {}
    virtual ~SelfRemoving() {
        ++*mDeaths;
        const int32_t index = mOwner->IndexOf(this);
        if (index >= 0)
            mOwner->RemoveAt(index);
        // Also drops an earlier sibling, which DeleteAll must not delete again.
        if (mOwner->GetCount() > 0 && mOwner->GetCount() % 2 == 1) {
            SelfRemoving* sibling = (*mOwner)[0];
            mOwner->RemoveAt(0);
            if (sibling) {
                sibling->mOwner = &sibling->mSpare;
                delete sibling;
            }
        }
    }

private:
    GTable<SelfRemoving*>* mOwner;
    GTable<SelfRemoving*> mSpare;
    int32_t* mDeaths;
};

TEST(GTableTest, DeleteAllSurvivesDestructorsThatChangeTheTable) {
    int32_t deaths = 0;
    GTable<SelfRemoving*> table;
    table.Append(nullptr);
    for (int32_t i = 0; i < 6; ++i)
        table.Append(new SelfRemoving(&table, &deaths));
    table.DeleteAll();
    EXPECT_EQ(deaths, 6);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.GetCapacity(), 8);
}

} // namespace

namespace {

TEST(GTableTest, ResizeZeroFillsTrimsAndSizesCapacityExactly) {
    struct Case {
        const char* name;
        int32_t before;
        int32_t after;
        int32_t capacity;
    };
    const Case cases[] = {
        {"grow from empty", 0, 5, 5},
        {"grow past capacity", 3, 7, 7},
        {"shrink keeps the storage", 6, 2, 6},
        {"same count", 4, 4, 4},
        {"to nothing", 4, 0, 4},
        {"negative is nothing", 2, -3, 2},
        {"a whole plane at once", 3, 300000, 300000},
        {"a plane trimmed to a row", 300000, 1000, 300000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<double> table;
        table.Reserve(c.before);
        for (int32_t i = 0; i < c.before; ++i)
            table.Append(i + 1.5);
        table.Resize(c.after);
        const int32_t count = c.after > 0 ? c.after : 0;
        ASSERT_EQ(table.GetCount(), count);
        EXPECT_EQ(table.GetCapacity(), c.capacity);
        for (int32_t i = 0; i < count; ++i)
            EXPECT_EQ(table[i], i < c.before ? i + 1.5 : 0.0) << "element " << i;
    }

    // Records with their own constructor are zero-filled too, shared handles start empty.
    GTable<Handle> handles;
    handles.Append(Handle(new Counted(4)));
    handles.Resize(3);
    EXPECT_EQ(handles[0]->mValue, 4);
    EXPECT_TRUE(handles[2].IsNull());
    handles.Resize(0);
    EXPECT_EQ(handles.GetCount(), 0);
}

TEST(GTableTest, ResizeAdjustsARunningIteration) {
    GTable<int32_t> table{1, 2, 3, 4, 5};
    GTableIterator it(table);
    ASSERT_TRUE(it.Next());
    ASSERT_TRUE(it.Next());
    table.Resize(2);
    EXPECT_FALSE(it.Next());

    GTable<int32_t> growing{1, 2};
    GTableIterator walker(growing);
    int32_t visited = 0;
    ASSERT_TRUE(walker.Next());
    ++visited;
    growing.Resize(4);
    while (walker.Next())
        ++visited;
    EXPECT_EQ(visited, 4);
}

} // namespace
