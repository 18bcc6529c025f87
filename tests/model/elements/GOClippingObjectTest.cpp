// The clipping-object base: its kinds, the private copy MakeUnique hands out while the clip is
// shared, and the hit test without the fill flag.

#include "model/elements/GOClippingObject.h"

#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Clips live in the model's pool, where the leak checker does not look: they count themselves.
int32_t gLiveClips = 0;

// A clip that records how it was copied and what it was asked.
class RecordingClip : public GOClippingObject {
public:
    RecordingClip() { ++gLiveClips; }
    RecordingClip(const RecordingClip& other, GOCloneStrategy& strategy)
        : GOClippingObject(other, strategy), mIntersects(other.mIntersects) {
        ++gLiveClips;
        mCopiedWithDocument = strategy.GetTargetDoc().IsValid();
        mCopiedWithLowLevel = strategy.GetLowLevelStrategy() != nullptr;
        // The strategy of a private copy keeps clip states and resources.
        mKeptClipState = strategy.CloneClipState(this) == this;
    }
    ~RecordingClip() override { --gLiveClips; }

    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override {
        ++mClones;
        if (mCloneGivesNothing)
            return nullptr;
        return std::make_unique<RecordingClip>(*this, strategy);
    }
    void Process(GOVisitor&) override {}
    bool Contains(const GOClippingObject* clip) const override { return !clip || clip == this; }
    bool IntersectsQuad(const GQuad&, bool fill) override {
        mFlags.push_back(fill);
        return mIntersects;
    }
    using GOClippingObject::IntersectsQuad;
    bool HasClips() const override { return true; }
    bool ContainsText() const override { return false; }
    void GetBBox(GRectBase<double>&, int32_t) override {}

    bool mIntersects = false;
    bool mCloneGivesNothing = false;
    mutable int32_t mClones = 0;
    std::vector<bool> mFlags;
    bool mCopiedWithDocument = false;
    bool mCopiedWithLowLevel = false;
    bool mKeptClipState = false;
};

class GOClippingObjectTest : public ::testing::Test {
protected:
    void SetUp() override { gLiveClips = 0; }
    void TearDown() override { EXPECT_EQ(gLiveClips, 0) << "clips left behind"; }
};

TEST_F(GOClippingObjectTest, KindSetIsTheContentObjectsAndTheClippingKind) {
    const GSharedObject<RecordingClip> clip(new RecordingClip);
    std::vector<int32_t> kinds;
    clip->GetKindSet().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 12, 47}));
    EXPECT_TRUE(
        clip->GetKindSet().Intersects(GOObjectKindSet(GOObjectKindSet::kAllClippingObjects)));
    EXPECT_TRUE(
        clip->GetKindSet().Intersects(GOObjectKindSet(GOObjectKindSet::kAllContentObjects)));
}

// Held by fewer than two, the clip is its own private copy; shared, it hands out a copy that
// nobody holds yet and leaves its own count alone.
TEST_F(GOClippingObjectTest, MakeUniqueCopiesOnlyWhileShared) {
    struct Case {
        const char* name;
        int holders;
        bool copies;
    };
    const Case cases[] = {
        {"held by nobody", 0, false},
        {"held once", 1, false},
        {"held twice", 2, true},
        {"held three times", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* clip = new RecordingClip;
        clip->mIntersects = true;
        std::vector<GSharedObject<GOClippingObject>> holders;
        for (int i = 0; i < c.holders; ++i)
            holders.emplace_back(clip);
        EXPECT_EQ(clip->GetRefCount(), c.holders);
        GOClippingObject* unique = clip->MakeUnique();
        EXPECT_EQ(clip->GetRefCount(), c.holders);
        EXPECT_EQ(clip->mClones, c.copies ? 1 : 0);
        if (!c.copies) {
            EXPECT_EQ(unique, clip);
            if (c.holders == 0)
                delete clip;
            continue;
        }
        ASSERT_NE(unique, clip);
        EXPECT_EQ(unique->GetRefCount(), 0);
        auto* copy = dynamic_cast<RecordingClip*>(unique);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->mIntersects);
        EXPECT_FALSE(copy->mCopiedWithDocument);
        EXPECT_FALSE(copy->mCopiedWithLowLevel);
        EXPECT_TRUE(copy->mKeptClipState);
        // The caller puts the copy in place of the shared clip.
        holders[0] = unique;
        EXPECT_EQ(unique->GetRefCount(), 1);
        EXPECT_EQ(clip->GetRefCount(), c.holders - 1);
    }
}

TEST_F(GOClippingObjectTest, MakeUniqueWithoutACopyRaisesInsteadOfLosingTheClip) {
    auto* clip = new RecordingClip;
    clip->mCloneGivesNothing = true;
    const GSharedObject<GOClippingObject> first(clip);
    const GSharedObject<GOClippingObject> second(clip);
    try {
        clip->MakeUnique();
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1111008);
    }
    EXPECT_EQ(clip->GetRefCount(), 2);
}

TEST_F(GOClippingObjectTest, HitTestWithoutTheFlagAsksWithFalse) {
    const GQuad quad({0, 0}, {1, 0}, {1, 1}, {0, 1});
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        const GSharedObject<RecordingClip> clip(new RecordingClip);
        clip->mIntersects = answer;
        GOClippingObject& base = *clip;
        EXPECT_EQ(base.IntersectsQuad(quad, true), answer);
        EXPECT_EQ(base.IntersectsQuad(quad), answer);
        EXPECT_EQ(clip->mFlags, (std::vector<bool>{true, false}));
    }
}

} // namespace
