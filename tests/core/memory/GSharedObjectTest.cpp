#include "core/memory/GSharedObject.h"
#include "core/memory/GRefCount.h"

#include <gtest/gtest.h>

namespace {

class Other {
public:
    virtual ~Other() = default;
    int32_t mPadding = 7;
};

// The counted part deliberately not first, so that handles must reach it by conversion.
class SharedObjectCounted : public Other, public GRefCount {
public:
    explicit SharedObjectCounted(int32_t* deaths) : mDeaths(deaths) {}
    ~SharedObjectCounted() override { ++*mDeaths; }

private:
    int32_t* mDeaths;
};

TEST(GSharedObjectTest, LastHandleDeletesTheObjectOnce) {
    int32_t deaths = 0;
    SharedObjectCounted* object = new SharedObjectCounted(&deaths);
    EXPECT_EQ(object->GetRefCount(), 0);
    {
        GSharedObject<SharedObjectCounted> a(object);
        EXPECT_EQ(object->GetRefCount(), 1);
        {
            GSharedObject<SharedObjectCounted> b(a);
            EXPECT_EQ(object->GetRefCount(), 2);
        }
        EXPECT_EQ(object->GetRefCount(), 1);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(GSharedObjectTest, SelfAssignmentKeepsTheLastReference) {
    int32_t deaths = 0;
    GSharedObject<SharedObjectCounted> a(new SharedObjectCounted(&deaths));
    GSharedObject<SharedObjectCounted>& alias = a;
    a = alias;
    a = a.Get();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(a->GetRefCount(), 1);
}

TEST(GSharedObjectTest, AssignmentDeletesTheOldObjectAfterTakingTheNew) {
    int32_t deathsX = 0;
    int32_t deathsY = 0;
    GSharedObject<SharedObjectCounted> a(new SharedObjectCounted(&deathsX));
    GSharedObject<SharedObjectCounted> b(new SharedObjectCounted(&deathsY));
    a = b;
    EXPECT_EQ(deathsX, 1);
    EXPECT_EQ(deathsY, 0);
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(a, b);
    a = static_cast<SharedObjectCounted*>(nullptr);
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(b->GetRefCount(), 1);
}

// A handle assigned from a handle that lives inside the object it releases.
class Holder : public GRefCount {
public:
    GSharedObject<Holder> mNext;
};

TEST(GSharedObjectTest, AssigningFromInsideTheDyingObjectIsSafe) {
    GSharedObject<Holder> head(new Holder);
    head->mNext = new Holder;
    head = head->mNext;
    EXPECT_EQ(head->GetRefCount(), 1);
    EXPECT_TRUE(head->mNext.IsNull());
}

} // namespace
