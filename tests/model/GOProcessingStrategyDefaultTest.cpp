#include "model/GOProcessingStrategyDefault.h"

#include "core/memory/GSharedObject.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClippingObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A visitor whose walks are steered by the strategy under test.
class StrategyVisitor : public GORecordingVisitor {
public:
    // Only a reference is kept, so the strategy must outlive the visitor.
    explicit StrategyVisitor(GOProcessingStrategyDefault& strategy) : mStrategy(strategy) {}
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }

private:
    GOProcessingStrategyDefault& mStrategy;
};

// A resource over a given PDF object that counts its visits; a visit may register a
// replacement, as a changing visitor does.
class CountingResource : public GOResource {
public:
    // Several resources may be built over one PDF object; the alias in
    // ResourcesAreProcessedOncePerRun relies on it.
    explicit CountingResource(const GAObject& object) : mObject(object) {}

    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    // The count goes up before the hook runs, so a hook that reads mVisits sees 1 during the first
    // visit.
    void Process(GOVisitor& visitor) override {
        ++mVisits;
        if (mOnVisit)
            mOnVisit(visitor.GetProcessingStrategy());
    }
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return nullptr; }
    void SetPDFObject(const GAObject& object) override { mObject = object; }

    GAObject mObject;
    int mVisits = 0;
    // Empty unless a test sets it; a visit then only counts. The hooks set below capture the
    // test's locals by reference, so they must not run after those are gone.
    std::function<void(GOProcessingStrategy&)> mOnVisit;
};

// A clip state without geometry: it leaves the box it is asked for untouched and meets no quad, so
// that only the number of its Process calls matters.
class CountingClip : public GOClippingObject {
public:
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override { ++mVisits; }
    void GetBBox(GRectBase<double>&, int32_t) override {}
    // A null clip counts as contained, any other clip only if it is this very object.
    bool Contains(const GOClippingObject* clip) const override { return !clip || clip == this; }
    bool IntersectsQuad(const GQuad&, bool) override { return false; }
    bool HasClips() const override { return true; }
    bool ContainsText() const override { return false; }
    int mVisits = 0;
};

// A soft mask over a null PDF object, with neither content nor resources, so that MarkVisited can
// be watched without a group to walk.
class CountingSoftMask : public GOSoftMaskDict {
public:
    CountingSoftMask() : GOSoftMaskDict(GAObject()) {}
    GOContent* GetContent() override { return nullptr; }
    GOResourceManager* GetResources() override { return nullptr; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}
    void Process(GOVisitor&) override { ++mVisits; }
    int mVisits = 0;
};

// Sets up a fresh object factory, in-memory document and strategy for each test, so that no visit
// or setting carries over from one test to the next.
class GOProcessingStrategyDefaultTest : public ::testing::Test {
protected:
    // A soft mask records a graphics state, whose colour part asks the object factory.
    void SetUp() override {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mDoc = GADoc(GAMakeInMemoryDocument());
    }
    void TearDown() override {
        mDoc.Close();
        GOObjectFactory::SetInstance(nullptr);
    }

    // A resource over a new PDF object of its own.
    GSharedObject<CountingResource> NewResource() {
        // Each call creates another indirect object, so two resources made here are never taken
        // for the same one, unlike two resources built over one object.
        return GSharedObject<CountingResource>(
            new CountingResource(GADict(mDoc, GAObjectImp::kCreateIndirect)));
    }

    GADoc mDoc;
    GOProcessingStrategyDefault mStrategy;
    // Must stay declared after mStrategy: members are initialised in the order of declaration, and
    // the visitor binds to the strategy.
    StrategyVisitor mVisitor{mStrategy};
};

// Joins the sets of the single codes by union, starting from the empty set; an empty list
// therefore gives a set that equals GOObjectKindSet().
GOObjectKindSet OProcessingStrategyDefaultKindsOf(std::initializer_list<int32_t> codes) {
    GOObjectKindSet set;
    for (int32_t code : codes)
        set |= GOObjectKindSet(code);
    return set;
}

// Pins the state the other tests start from: children in forward order, fill and stroke colour
// spaces offered but group ones not, no stop pending, and an empty kind mask.
TEST_F(GOProcessingStrategyDefaultTest, NewStrategyDefaults) {
    EXPECT_EQ(mStrategy.GetContentOrder(), 0);
    EXPECT_TRUE(mStrategy.GetOfferFillColorSpaces());
    EXPECT_TRUE(mStrategy.GetOfferStrokeColorSpaces());
    EXPECT_FALSE(mStrategy.GetOfferGroupColorSpaces());
    EXPECT_EQ(mStrategy.GetMode(), 0);
    EXPECT_FALSE(mStrategy.TestAndClearStop());
    EXPECT_TRUE(mStrategy.GetKindMask() == GOObjectKindSet());
}

// WantsKinds answers whether the asked set and the strategy's mask share at least one kind, not
// whether the mask covers the whole set. AddKinds widens the mask and RemoveKinds takes kinds out
// of it.
TEST_F(GOProcessingStrategyDefaultTest, WantsKindsFollowsAddedAndRemovedKinds) {
    struct Case {
        const char* name;
        std::vector<int32_t> added;
        std::vector<int32_t> removed;
        GOObjectKindSet asked;
        bool wanted;
    };
    // With 88 added and 25 removed, this set still meets the mask in 12, 18 and 24, so it is
    // wanted although 25 is gone and 1 was never part of 88.
    const GOObjectKindSet text = OProcessingStrategyDefaultKindsOf({1, 12, 18, 24, 25});
    const Case cases[] = {
        {"a fresh strategy wants nothing, not even all kinds", {}, {}, GOObjectKindSet(82), false},
        {"a text is still wanted through 12, 18 and 24", {88}, {25}, text, true},
        {"the removed kind alone is not wanted", {88}, {25}, GOObjectKindSet(25), false},
        {"kind 1 is no content-object kind", {88}, {}, GOObjectKindSet(1), false},
        {"removing everything again", {88}, {88}, text, false},
        {"added kinds accumulate", {25, 6}, {}, GOObjectKindSet(6), true},
        {"all kinds minus one still meets the others", {82}, {25}, text, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A strategy for each case, since added kinds accumulate and would leak into the next one.
        GOProcessingStrategyDefault strategy;
        // All additions come before the removals, so a code in both lists ends up removed.
        for (int32_t code : c.added)
            strategy.AddKinds(GOObjectKindSet(code));
        for (int32_t code : c.removed)
            strategy.RemoveKinds(GOObjectKindSet(code));
        EXPECT_EQ(strategy.WantsKinds(c.asked), c.wanted);
    }
}

// Each case runs steps on two resources a and b; a visit of a may register b as its
// replacement. After the steps, a's visit count and FirstVisitOfResource's last answer are
// compared.
TEST_F(GOProcessingStrategyDefaultTest, ResourcesAreProcessedOncePerRun) {
    enum Step { kVisit, kVisitAlias, kReset, kAddReplacement, kTranslateRevisit, kResetContents };
    struct Case {
        const char* name;
        bool visitRegisters; // every visit of a registers b, or only the first one
        bool onlyFirstVisitRegisters;
        std::vector<Step> steps;
        int visits;
        // What the last visit answered: true if a replacement for the resource was registered at
        // that moment.
        bool answer;
    };
    // Take the AddReplacement case: the first visit registers b and answers true. AddReplacement
    // makes a due for another visit, whose hook registers nothing because mVisits is now 2. The
    // old replacement is dropped on the way, which leaves two visits and the answer false. In the
    // case after it the hook registers b again, so the answer is true.
    const Case cases[] = {
        {"twice without replacement", false, false, {kVisit, kVisit}, 1, false},
        {"twice with a replacement from the first visit", true, false, {kVisit, kVisit}, 1, true},
        {"a second resource over the same object counts as visited",
         true,
         false,
         {kVisit, kVisitAlias},
         1,
         true},
        {"a reset discards the replacement of the old run",
         true,
         true,
         {kVisit, kReset, kVisit},
         2,
         false},
        {"AddReplacement visits anew and the stale replacement goes",
         true,
         true,
         {kVisit, kAddReplacement, kVisit},
         2,
         false},
        {"a replacement registered again by the new visit stays",
         true,
         false,
         {kVisit, kAddReplacement, kVisit},
         2,
         true},
        {"a translation with revisit visits anew",
         false,
         false,
         {kVisit, kTranslateRevisit, kVisit},
         2,
         false},
        {"forgetting clip states keeps resources visited",
         true,
         false,
         {kVisit, kResetContents, kVisit},
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOProcessingStrategyDefault strategy;
        StrategyVisitor visitor(strategy);
        GSharedObject<CountingResource> a = NewResource();
        GSharedObject<CountingResource> b = NewResource();
        // Another resource object over the same PDF object: visits are remembered by the PDF
        // object, not by the address of the resource.
        GSharedObject<CountingResource> alias(new CountingResource(a->mObject));
        // The false registers b without asking for another visit of a. With true, as in the
        // kTranslateRevisit step, the next visit would process a again.
        a->mOnVisit = [&](GOProcessingStrategy& s) {
            if (c.visitRegisters && (!c.onlyFirstVisitRegisters || a->mVisits == 1))
                s.TranslateObject(a.Get(), b.Get(), false);
        };
        // Only the two visiting steps set this. Each list of steps ends with one of them, so the
        // value compared is that of the final visit.
        bool answer = false;
        for (Step step : c.steps) {
            switch (step) {
            case kVisit:
                answer = strategy.FirstVisitOfResource(a.Get(), visitor);
                break;
            case kVisitAlias:
                answer = strategy.FirstVisitOfResource(alias.Get(), visitor);
                break;
            case kReset:
                strategy.ResetAllVisited();
                break;
            case kAddReplacement:
                strategy.AddReplacement(a.Get());
                break;
            case kTranslateRevisit:
                strategy.TranslateObject(a.Get(), b.Get(), true);
                break;
            case kResetContents:
                strategy.ResetVisitedContents();
                break;
            }
        }
        EXPECT_EQ(a->mVisits, c.visits);
        // The alias is never processed itself, even where it is asked for, because a was visited
        // over the same object.
        EXPECT_EQ(alias->mVisits, 0);
        EXPECT_EQ(answer, c.answer);
        // Registering b as a replacement does not process it.
        EXPECT_EQ(b->mVisits, 0);
    }
}

// The two calls without an expectation only have to return: null is accepted and nothing is
// registered.
TEST_F(GOProcessingStrategyDefaultTest, NullResourceIsNeverVisited) {
    EXPECT_FALSE(mStrategy.FirstVisitOfResource(nullptr, mVisitor));
    mStrategy.TranslateObject(nullptr, nullptr, true);
    mStrategy.AddReplacement(nullptr);
}

// ReplaceResource goes through the replacing clone strategy: the
// registered replacement, else a copy in the resource's document that becomes the replacement.
class GOProcessingStrategyReplaceTest : public GOFactoryFixture {
protected:
    // An indirect [/Pattern /<base>] and its colour space.
    GOColorSpaceResource* PatternSpace(const char* base) {
        return Factory().GetColorSpaceResource(
            Names({"Pattern", base}, GAObjectImp::kCreateIndirect), false);
    }

    // This fixture builds on the factory fixture and so needs a strategy of its own. It has no
    // visitor, since ReplaceResource takes none.
    GOProcessingStrategyDefault mStrategy;
};

// The registered resource itself comes back, not a copy of it, and null is answered with null.
TEST_F(GOProcessingStrategyReplaceTest, ARegisteredReplacementIsAnswered) {
    GOColorSpaceResource* cmyk = PatternSpace("DeviceCMYK");
    GOColorSpaceResource* rgb = PatternSpace("DeviceRGB");
    mStrategy.TranslateObject(cmyk, rgb, false);
    GSharedObject<GOResource> replacement;
    ASSERT_NO_THROW(replacement = mStrategy.ReplaceResource(cmyk));
    EXPECT_EQ(replacement.Get(), rgb);
    EXPECT_TRUE(mStrategy.ReplaceResource(nullptr).IsNull());
}

// The copy must be equivalent in value and lie in the same document, yet be a different PDF
// object, so that changing it leaves the source alone.
TEST_F(GOProcessingStrategyReplaceTest, AnUnreplacedResourceIsCopiedOnceAndTheCopyRegistered) {
    GOColorSpaceResource* cmyk = PatternSpace("DeviceCMYK");
    const GSharedObject<GOResource> first = mStrategy.ReplaceResource(cmyk);
    ASSERT_FALSE(first.IsNull());
    EXPECT_NE(first.Get(), cmyk);
    EXPECT_TRUE(first->GetPDFObject().GetDoc() == mDoc);
    EXPECT_FALSE(first->GetPDFObject().GetImp() == cmyk->GetPDFObject().GetImp());
    EXPECT_TRUE(first->GetPDFObject().IsEquivalent(cmyk->GetPDFObject()));
    // The copy is the space's replacement now: asking again gives the same copy.
    EXPECT_EQ(mStrategy.ReplaceResource(cmyk).Get(), first.Get());
    // A new run forgets it.
    mStrategy.ResetAllVisited();
    // The first copy is still held here, so its address cannot be reused and comparing the
    // pointers does tell the two copies apart.
    const GSharedObject<GOResource> again = mStrategy.ReplaceResource(cmyk);
    EXPECT_NE(again.Get(), first.Get());
}

// Asking for the stop also clears it, so one Stop ends one walk and not the next.
TEST_F(GOProcessingStrategyDefaultTest, StopIsAnsweredOnce) {
    mStrategy.Stop();
    EXPECT_TRUE(mStrategy.TestAndClearStop());
    EXPECT_FALSE(mStrategy.TestAndClearStop());
}

TEST_F(GOProcessingStrategyDefaultTest, ClipStatesAreProcessedOnceAndReplaced) {
    GSharedObject<CountingClip> clip(new CountingClip);
    GSharedObject<CountingClip> other(new CountingClip);

    // Without a replacement the clip itself is the answer, both on the visit that processes it and
    // on the later one answered from memory.
    EXPECT_EQ(mStrategy.FirstVisitOfClipState(clip.Get(), mVisitor), clip.Get());
    EXPECT_EQ(mStrategy.FirstVisitOfClipState(clip.Get(), mVisitor), clip.Get());
    EXPECT_EQ(clip->mVisits, 1);
    EXPECT_EQ(clip->GetRefCount(), 2); // ours and the visited set's

    // Registers the second clip as the replacement of the first; with false the first stays
    // processed, so its count remains 1 below.
    mStrategy.FirstVisitOfClipChange(clip.Get(), other.Get(), false);
    EXPECT_EQ(mStrategy.FirstVisitOfClipState(clip.Get(), mVisitor), other.Get());
    EXPECT_EQ(clip->mVisits, 1);

    // A null replacement is an answer of its own, "no clip", and differs from having none
    // registered. The true makes the next visit process the clip again, and unlike with resources
    // the replacement outlasts that visit.
    mStrategy.FirstVisitOfClipChange(clip.Get(), nullptr, true);
    EXPECT_EQ(mStrategy.FirstVisitOfClipState(clip.Get(), mVisitor), nullptr);
    EXPECT_EQ(clip->mVisits, 2);

    // Forgetting the clip states releases the visited clip and the former replacement, so both
    // counts fall back to the test's own reference. The next visit then processes the clip anew
    // and answers with it.
    mStrategy.ResetVisitedContents();
    EXPECT_EQ(clip->GetRefCount(), 1);
    EXPECT_EQ(other->GetRefCount(), 1);
    EXPECT_EQ(mStrategy.FirstVisitOfClipState(clip.Get(), mVisitor), clip.Get());
    EXPECT_EQ(clip->mVisits, 3);
    EXPECT_EQ(mStrategy.FirstVisitOfClipState(nullptr, mVisitor), nullptr);
}

// Neither reset makes the strategy forget a soft mask, in contrast to resources and clip states:
// one strategy processes a mask once in its lifetime.
TEST_F(GOProcessingStrategyDefaultTest, SoftMasksStayProcessedAcrossResets) {
    GSharedObject<CountingSoftMask> mask(new CountingSoftMask);
    mStrategy.MarkVisited(mask.Get(), mVisitor);
    mStrategy.MarkVisited(mask.Get(), mVisitor);
    EXPECT_EQ(mask->mVisits, 1);
    mStrategy.ResetAllVisited();
    mStrategy.ResetVisitedContents();
    mStrategy.MarkVisited(mask.Get(), mVisitor);
    EXPECT_EQ(mask->mVisits, 1);
    // The strategy holds what it remembers: a freed mask's address taken by a new mask must not
    // make the new one count as processed.
    EXPECT_EQ(mask->GetRefCount(), 2);
    mStrategy.MarkVisited(nullptr, mVisitor);
}

// Every setting is moved away from its default first, so that a copy which merely started fresh
// would fail.
TEST_F(GOProcessingStrategyDefaultTest, CopyTakesSettingsButNoneOfTheVisits) {
    mStrategy.SetContentOrder(1);
    mStrategy.SetOfferFillColorSpaces(false);
    mStrategy.SetOfferStrokeColorSpaces(false);
    mStrategy.SetOfferGroupColorSpaces(true);
    mStrategy.AddKinds(GOObjectKindSet(25));
    mStrategy.SetMode(1);
    // A pending stop travels with the settings; the copy answers it below.
    mStrategy.Stop();
    GSharedObject<CountingResource> a = NewResource();
    GSharedObject<CountingResource> b = NewResource();
    a->mOnVisit = [&](GOProcessingStrategy& s) { s.TranslateObject(a.Get(), b.Get(), false); };
    mStrategy.FirstVisitOfResource(a.Get(), mVisitor);
    GSharedObject<CountingSoftMask> mask(new CountingSoftMask);
    mStrategy.MarkVisited(mask.Get(), mVisitor);

    GOProcessingStrategyDefault copy(mStrategy);
    StrategyVisitor copyVisitor(copy);
    EXPECT_EQ(copy.GetContentOrder(), 1);
    EXPECT_FALSE(copy.GetOfferFillColorSpaces());
    EXPECT_FALSE(copy.GetOfferStrokeColorSpaces());
    EXPECT_TRUE(copy.GetOfferGroupColorSpaces());
    EXPECT_TRUE(copy.GetKindMask() == GOObjectKindSet(25));
    EXPECT_EQ(copy.GetMode(), 1);
    EXPECT_TRUE(copy.TestAndClearStop());

    // Without the hook the copy's visit registers nothing, so a false answer shows that the
    // replacement of a by b was not copied.
    a->mOnVisit = nullptr;
    EXPECT_FALSE(copy.FirstVisitOfResource(a.Get(), copyVisitor));
    // One visit by the original strategy and one by the copy, which did not know that a had been
    // processed.
    EXPECT_EQ(a->mVisits, 2);
    copy.MarkVisited(mask.Get(), copyVisitor);
    EXPECT_EQ(mask->mVisits, 2);
}

// A content child that writes its name down when processed.
class NamedChild : public GOContentObject {
public:
    // The log is shared by the children and not owned; it must outlive them.
    NamedChild(std::string name, std::vector<std::string>* log)
        : mName(std::move(name)), mLog(log) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override { mLog->push_back(mName); }

private:
    std::string mName;
    std::vector<std::string>* mLog;
};

// The least that makes GOContent concrete. Its own Process stays empty because the test hands it
// to ProcessContent directly.
class OProcessingStrategyDefaultPlainContent : public GOContent {
public:
    OProcessingStrategyDefaultPlainContent() : GOContent(nullptr) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

// Order 0 walks the children forwards and 1 backwards; any other value tried here, above or below,
// processes none of them and raises no error.
TEST_F(GOProcessingStrategyDefaultTest, ProcessContentFollowsTheContentOrder) {
    struct Case {
        int32_t order;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {"a", "b", "c"}},
        {1, {"c", "b", "a"}},
        {2, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // Declared before the content, so that it is destroyed after the children that point to
        // it.
        std::vector<std::string> log;
        OProcessingStrategyDefaultPlainContent content;
        for (const char* name : {"a", "b", "c"})
            content.Append(std::make_unique<NamedChild>(name, &log));
        mStrategy.SetContentOrder(c.order);
        mStrategy.ProcessContent(content, mVisitor);
        EXPECT_EQ(log, c.expected);
    }
}

} // namespace
