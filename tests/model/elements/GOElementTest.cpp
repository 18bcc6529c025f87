// The element base: its transparency part shared and copied on write, the clip state, the
// hit test, and the exchange of parts with a graphics state.

#include "model/elements/GOElement.h"

#include "core/geometry/GQuad.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOTransparencyGroup.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/GOPaintedStandIns.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/ProfileBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goelementtest {

namespace {

class Element : public GOPaintedStandIn<GOElement> {
public:
    Element() = default;
    // The state is taken over in the constructor body, when mNotified is already zero, so
    // notifications sent meanwhile are counted. Tests therefore compare with a count taken after
    // construction.
    explicit Element(const GOGraphicsState& state) { SetFromGraphicsState(state); }
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void NotifyChanged() override { ++mNotified; }
    // The element's own matrix part, not the stand-in's field.
    GMatrix GetMatrix() const override { return GOElement::GetMatrix(); }
    void SetMatrix(const GMatrix& m) override { GOElement::SetMatrix(m); }
    int32_t mNotified = 0;
};

// An element made as the copy of another under a strategy.
class ClonedElement : public GOPaintedStandIn<GOElement> {
public:
    // Runs the base's copy under a strategy, which Element offers no constructor for.
    ClonedElement(const GOElement& other, GOCloneStrategy& strategy)
        : GOPaintedStandIn<GOElement>(other, strategy) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

class Clip : public GOPaintedStandIn<GOClippingObject> {
public:
    Clip() = default;
    Clip(const Clip& other) : GOPaintedStandIn<GOClippingObject>(other) {}
    // The strategy plays no part: the result is a new Clip. A VisitedClip inherits this and so
    // clones to a plain Clip, without its counters or its throwing.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override {
        return std::make_unique<Clip>(*this);
    }
    void Process(GOVisitor&) override {}
};

// A clip that records its visits, and can fail in them.
class VisitedClip : public Clip {
public:
    void Process(GOVisitor& visitor) override {
        // Counted before the throw, so a failed visit is still seen as a visit.
        ++mVisits;
        if (mThrows)
            throw GOSimpleException(1121015);
        // The cast is unchecked, so this clip may be processed with a GORecordingVisitor and no
        // other visitor.
        static_cast<GORecordingVisitor&>(visitor).mCalls.push_back("clip");
    }
    int32_t mVisits = 0;
    bool mThrows = false;
};

// A soft mask whose content walk is recorded with what the context stacks show during it.
class RecordedSoftMask : public GOSoftMaskDict {
public:
    // Over no dictionary: the walk never reads it.
    RecordedSoftMask() : GOSoftMaskDict(GAObject()) {}
    // There is no content behind the mask. Process below stands in for the whole walk and records
    // that it was reached.
    GOContent* GetContent() override { return nullptr; }
    GOResourceManager* GetResources() override { return nullptr; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}
    void Process(GOVisitor&) override {
        ++mVisits;
        // Depth and current object are noted before the possible throw, because by the time the
        // test looks, the stacks have been unwound again.
        mObjectDepth = GOContextStack::GetObjectDepth();
        mCurrentObject = GOContextStack::CurrentObject();
        if (mThrows)
            throw GOSimpleException(1121015);
    }
    int32_t mVisits = 0;
    // The starting value cannot be mistaken for a recorded one: the test expects the outer depth
    // plus one.
    int32_t mObjectDepth = -1;
    GOObject* mCurrentObject = nullptr;
    bool mThrows = false;
};

class GOElementTest : public GOFactoryFixture {
protected:
    void SetUp() override {
        GOFactoryFixture::SetUp();
        // The default state is created on top of the base fixture and released before it in
        // TearDown. A fresh element reads its values from this shared object, so it must exist
        // before the first Element is made.
        GOGraphicsState::CreateDefault();
    }
    void TearDown() override {
        GOGraphicsState::ReleaseDefault();
        GOFactoryFixture::TearDown();
    }
};

TEST_F(GOElementTest, AFreshElementReadsTheDefaults) {
    Element e;
    EXPECT_TRUE(e.GetKindSet().Intersects(GOObjectKindSet(GOElement::kKind)));
    // Compared by address: a fresh element points at the default state's own transparency part,
    // and reading values does not make a copy.
    EXPECT_EQ(e.GetTransparencyState(), GOGraphicsState::Default()->GetTransparencyState());
    EXPECT_FALSE(e.GetStrokeOverprint());
    EXPECT_FALSE(e.GetFillOverprint());
    EXPECT_FALSE(e.GetOverprintMode());
    EXPECT_EQ(e.GetRenderingIntent(), GBuffer());
    EXPECT_EQ(e.GetBlendMode(), GBuffer("Normal"));
    EXPECT_EQ(e.GetFillAlpha(), 1.0);
    EXPECT_EQ(e.GetStrokeAlpha(), 1.0);
    EXPECT_EQ(e.GetSmoothness(), -1.0);
    EXPECT_FALSE(e.GetAlphaIsShape());
    EXPECT_EQ(e.GetSoftMask(), nullptr);
    EXPECT_TRUE(e.GetSoftMaskMatrix().IsNearlyEqual(GMatrix()));
    EXPECT_TRUE(e.GetHalftone().IsNull());
    EXPECT_TRUE(e.GetHalftoneOriginMode());
    // The value reads 1 although none has been set. Whether one was set is a separate question,
    // answered by HasBlackPointCompensation.
    EXPECT_EQ(e.GetBlackPointCompensation(), 1);
    EXPECT_FALSE(e.HasBlackPointCompensation());
    EXPECT_EQ(e.GetClipState(), nullptr);
}

TEST_F(GOElementTest, EachTransparencySetterNotifiesAndCopiesASharedPart) {
    struct Case {
        const char* name;
        std::function<void(Element&)> write;
        // Tells whether the written value is visible. It must be false for an untouched element,
        // so a row has to write something that differs from the default. Black point 1 equals the
        // default reading, which is why that row asks for presence and not for the value.
        std::function<bool(const Element&)> changed;
    };
    const std::vector<Case> cases = {
        {"fill alpha", [](Element& e) { e.SetFillAlpha(0.5); },
         [](const Element& e) { return e.GetFillAlpha() == 0.5; }},
        {"stroke overprint", [](Element& e) { e.SetStrokeOverprint(true); },
         [](const Element& e) { return e.GetStrokeOverprint(); }},
        {"blend mode", [](Element& e) { e.SetBlendMode(GBuffer("Multiply")); },
         [](const Element& e) { return e.GetBlendMode() == GBuffer("Multiply"); }},
        {"black point on", [](Element& e) { e.SetBlackPointCompensation(1); },
         [](const Element& e) { return e.HasBlackPointCompensation(); }},
        {"smoothness", [](Element& e) { e.SetSmoothness(0.1); },
         [](const Element& e) { return e.GetSmoothness() == 0.1; }},
        {"halftone phase", [](Element& e) { e.SetHalftonePhase(2, 3); },
         [](const Element& e) {
             // The phase comes back through reference arguments, so both variables start at zero,
             // which is not the expected 2 and 3.
             uint16_t x = 0, y = 0;
             e.GetHalftonePhase(x, y);
             return x == 2 && y == 3;
         }},
        // The phase is two unsigned 16-bit values: the upper half of the range reads back as set.
        {"halftone phase above 32767", [](Element& e) { e.SetHalftonePhase(40000, 65535); },
         [](const Element& e) {
             // Kept in signed 16-bit values, 40000 would come back as -25536 and 65535 as -1 once
             // widened.
             uint16_t x = 0, y = 0;
             e.GetHalftonePhase(x, y);
             return x == 40000 && y == 65535;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two elements made from one state hold the same transparency part, which is the shared
        // situation the setters have to deal with.
        GOGraphicsState state;
        Element a(state);
        Element b(state);
        // Read after construction, so the setter's single notification is what gets measured.
        const int32_t notified = a.mNotified;
        // The old part stays alive after the write because the state and the second element still
        // hold it, so comparing against this address is meaningful.
        GOTransparencyState* shared = a.GetTransparencyState();
        EXPECT_EQ(b.GetTransparencyState(), shared);
        c.write(a);
        EXPECT_EQ(a.mNotified, notified + 1);
        EXPECT_NE(a.GetTransparencyState(), shared);
        // The new part belongs to the written element alone. A count above one would mean that a
        // later write had to copy again.
        EXPECT_EQ(a.GetTransparencyState()->GetRefCount(), 1);
        EXPECT_TRUE(c.changed(a));
        EXPECT_FALSE(c.changed(b));
    }
}

TEST_F(GOElementTest, BlackPointAndSoftMaskMatrix) {
    Element e;
    e.SetBlackPointCompensation(1);
    EXPECT_TRUE(e.HasBlackPointCompensation());
    EXPECT_EQ(e.GetBlackPointCompensation(), 1);
    e.RemoveBlackPointCompensation();
    EXPECT_FALSE(e.HasBlackPointCompensation());
    // Removing the setting clears its presence; the value falls back to the default 1, the same
    // number that was set before, so the value alone could not show the removal.
    EXPECT_EQ(e.GetBlackPointCompensation(), 1);
    // The element has no soft mask, so the matrix is not kept and the default one is still
    // reported.
    e.SetSoftMaskMatrix(GMatrix(2, 0, 0, 2, 0, 0));
    EXPECT_TRUE(e.GetSoftMaskMatrix().IsNearlyEqual(GMatrix()));
    // The name Default reads back as no halftone at all: a null object and no halftone resource.
    e.SetHalftone(Name("Default"));
    EXPECT_TRUE(e.GetHalftone().IsNull());
    EXPECT_EQ(e.GetHalftoneObject(), nullptr);
    // An empty list of blend modes does not leave the element without one: it reads back as the
    // single entry Normal.
    GTable<GBuffer> none;
    e.SetBlendModes(none);
    GTable<GBuffer> modes;
    e.GetBlendModes(modes);
    ASSERT_EQ(modes.GetCount(), 1);
    EXPECT_EQ(modes[0], GBuffer("Normal"));
}

TEST_F(GOElementTest, MatrixIsCopiedWhileShared) {
    GOGraphicsState state;
    Element a(state);
    Element b(state);
    // The matrix part is shared by the state and both elements here, so this write has to give the
    // element a part of its own. Writing in place would move the others by 5 as well.
    a.SetMatrix(GMatrix(1, 0, 0, 1, 5, 5));
    EXPECT_EQ(a.GetMatrix().mE, 5);
    EXPECT_EQ(b.GetMatrix().mE, 0);
    EXPECT_EQ(state.GetMatrix().mE, 0);
    // After the first write the element is the sole holder, so the second write may change the
    // part in place and its address stays the same.
    GOMatrixState* own = a.GetMatrixState();
    a.SetMatrix(GMatrix(1, 0, 0, 1, 6, 6));
    EXPECT_EQ(a.GetMatrixState(), own);
}

TEST_F(GOElementTest, ClipsAccumulateAndASharedGroupIsCopied) {
    Element a;
    Clip* path = new Clip;
    // A first clip becomes the clip state directly, with no group around it. The group appears
    // with the second clip and keeps the earlier one as member 0.
    a.AddClip(path);
    EXPECT_EQ(a.GetClipState(), path);
    a.AddClip(new Clip);
    auto* group = dynamic_cast<GOClippingGroup*>(a.GetClipState());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMemberCount(), 2);
    EXPECT_EQ(group->GetMember(0), path);
    // Gives the group a second holder. From here on, adding to it in place would also clip this
    // element further.
    Element b;
    b.SetClipState(group);
    EXPECT_EQ(group->GetRefCount(), 2);
    // The shared group is copied before the new clip goes in: the copy has three members, the old
    // group still two. The old pointer remains valid below because the other element holds that
    // group.
    a.AddClip(new Clip);
    auto* own = dynamic_cast<GOClippingGroup*>(a.GetClipState());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, group);
    EXPECT_EQ(own->GetMemberCount(), 3);
    EXPECT_EQ(group->GetMemberCount(), 2);
    EXPECT_EQ(b.GetClipState(), group);
}

TEST_F(GOElementTest, SetClipStateAndRemoveClipNotifications) {
    Element e;
    // The test keeps its own reference, so the clip outlives its removal and its count can be
    // checked: back to 1 means that the element has let go.
    GSharedObject<GOClippingObject> clip(new Clip);
    e.SetClipState(clip.Get());
    const int32_t notified = e.mNotified;
    // Setting the clip that is already there is no change and sends no notification.
    e.SetClipState(clip.Get());
    EXPECT_EQ(e.mNotified, notified);
    // Never part of the element. The failed removal still notifies, so the return value and not
    // the notification tells whether something was removed.
    Clip other;
    EXPECT_FALSE(e.RemoveClip(&other));
    EXPECT_EQ(e.mNotified, notified + 1);
    EXPECT_TRUE(e.RemoveClip(clip.Get()));
    EXPECT_EQ(e.GetClipState(), nullptr);
    EXPECT_EQ(clip->GetRefCount(), 1);
    EXPECT_FALSE(e.RemoveClip(clip.Get()));
    // Three removals were tried, one of them successful, and each has notified once; that includes
    // the last, made with no clip state left.
    EXPECT_EQ(e.mNotified, notified + 3);
}

TEST_F(GOElementTest, HitTest) {
    struct Case {
        const char* name;
        GRectBase<double> rect;
        // What the exact test would answer. In the first two rows it is the opposite of the
        // expected result, so consulting it where the box alone decides would give a wrong answer
        // as well as a wrong call count.
        bool quadAnswer;
        bool expected;
        int32_t quadCalls;
    };
    const std::vector<Case> cases = {
        {"box inside", {0, 0, 100, 100}, false, true, 0},
        {"apart", {200, 200, 300, 300}, true, false, 0},
        {"overlap, exact miss", {15, 15, 40, 40}, false, false, 1},
        {"overlap, exact hit", {15, 15, 40, 40}, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Element e;
        // The box is (10, 10, 20, 20). The first rectangle contains it: a hit without the exact
        // test. The second lies apart: a miss without it. The rectangle from 15 to 40 overlaps one
        // corner, so the quad test is asked once and decides.
        e.mBox = GRectBase<double>(10, 10, 20, 20);
        e.mIntersects = c.quadAnswer;
        EXPECT_EQ(e.HitTest(c.rect, 0), c.expected);
        EXPECT_EQ(e.mQuadCalls, c.quadCalls);
    }
}

TEST_F(GOElementTest, GraphicsStateExchange) {
    GOGraphicsState state;
    state.AddClip(new Clip);
    state.SetFillAlpha(0.3);
    Element e(state);
    // Compared by address: taking over a state shares its parts and does not copy them.
    EXPECT_EQ(e.GetTransparencyState(), state.GetTransparencyState());
    EXPECT_EQ(e.GetMatrixState(), state.GetMatrixState());
    EXPECT_EQ(e.GetClipState(), state.GetClipState());
    EXPECT_EQ(e.GetFillAlpha(), 0.3);
    GOGraphicsState out;
    // The way back shares too, so transparency and clip can pass from state to element to state
    // without a new part being made.
    e.FillGraphicsState(out);
    EXPECT_EQ(out.GetTransparencyState(), state.GetTransparencyState());
    EXPECT_EQ(out.GetClipState(), state.GetClipState());
}

TEST_F(GOElementTest, ACopySharesTheMatrixAndCopiesTheTransparencyPart) {
    GOGraphicsState state;
    state.AddClip(new Clip);
    state.SetStrokeAlpha(0.4);
    Element e(state);
    GOCloneStrategyShallow strategy;
    ClonedElement copy(e, strategy);
    // The matrix part can stay shared since it is copied on a later write. The transparency part
    // is already the copy's own, with a count of 1, and carries the 0.4 over.
    EXPECT_EQ(copy.GetMatrixState(), e.GetMatrixState());
    EXPECT_NE(copy.GetTransparencyState(), e.GetTransparencyState());
    EXPECT_EQ(copy.GetTransparencyState()->GetRefCount(), 1);
    EXPECT_EQ(copy.GetStrokeAlpha(), 0.4);
    // Under this shallow strategy the clip is the same object, reached through element and state
    // alike.
    EXPECT_EQ(copy.GetClipState(), state.GetClipState());
}

TEST_F(GOElementTest, ProcessClipStateVisitsOnceAndInstallsTheReplacement) {
    struct Case {
        const char* name;
        bool clipped;
        bool replaced;
        bool throws;
        int32_t visits;
        int32_t handled;
        int32_t notified;
    };
    const std::vector<Case> cases = {
        {"no clip", false, false, false, 0, 0, 0},
        {"clip kept", true, false, false, 1, 0, 0},
        {"clip replaced", true, true, false, 1, 0, 1},
        {"visit fails", true, false, true, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GORecordingVisitor visitor;
        GSharedObject<VisitedClip> clip(new VisitedClip);
        clip->mThrows = c.throws;
        GSharedObject<GOClippingObject> replacement(new Clip);
        Element e;
        if (c.clipped)
            e.SetClipState(clip.Get());
        // The replacement is announced before the clip is processed. The clip still has to be
        // visited: the row for it expects one visit as well as the exchange.
        if (c.replaced)
            visitor.mStrategy.FirstVisitOfClipChange(clip.Get(), replacement.Get(), false);
        const int32_t notified = e.mNotified;
        e.ProcessClipState(visitor);
        // A second element with the same clip: the strategy has processed it already.
        Element other;
        other.SetClipState(c.clipped ? clip.Get() : nullptr);
        other.ProcessClipState(visitor);
        // The count covers both elements, so 1 means that the second found the clip already done.
        // This holds after a failed visit too, which is not tried again.
        EXPECT_EQ(clip->mVisits, c.visits);
        // The failure does not escape from ProcessClipState; it is handed to the visitor and
        // counted there.
        EXPECT_EQ(visitor.mHandled, c.handled);
        // The element reports a change when its clip is exchanged, not when the clip was merely
        // visited.
        EXPECT_EQ(e.mNotified - notified, c.notified);
        GOClippingObject* expected = !c.clipped   ? nullptr
                                     : c.replaced ? replacement.Get()
                                                  : clip.Get();
        // Both elements end with the replacement if there is one, though the second caused no
        // visit. After a failed visit both keep the original clip.
        EXPECT_EQ(e.GetClipState(), expected);
        EXPECT_EQ(other.GetClipState(), expected);
    }
}

TEST_F(GOElementTest, ProcessSoftMaskWalksTheMaskOnceUnderTheElement) {
    struct Case {
        const char* name;
        bool masked;
        bool wanted;
        bool throws;
        int32_t visits;
        int32_t handled;
    };
    const std::vector<Case> cases = {
        {"no mask", false, true, false, 0, 0},
        {"mask contents not wanted", true, false, false, 0, 0},
        {"mask walked", true, true, false, 1, 0},
        {"walk fails", true, true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GORecordingVisitor visitor;
        // Kind 10 has to be among the strategy's kinds for the contents of a soft mask to be
        // walked; without it the mask is passed over.
        if (c.wanted)
            visitor.mStrategy.AddKinds(GOObjectKindSet(10));
        GSharedObject<RecordedSoftMask> mask(new RecordedSoftMask);
        mask->mThrows = c.throws;
        Element e;
        // The matrix is in place before the mask is set, and the mask matrix checked below is
        // expected to equal it.
        e.SetMatrix(GMatrix(2, 0, 0, 2, 5, 5));
        if (c.masked)
            e.SetSoftMask(mask.Get());
        const int32_t depth = GOContextStack::GetObjectDepth();
        e.ProcessSoftMask(visitor);
        // Another element with the same mask: the strategy walks a mask once.
        Element other;
        if (c.masked)
            other.SetSoftMask(mask.Get());
        other.ProcessSoftMask(visitor);
        EXPECT_EQ(mask->mVisits, c.visits);
        EXPECT_EQ(visitor.mHandled, c.handled);
        // The stack must be back at its old depth in every row, also in the one where the walk
        // throws halfway.
        EXPECT_EQ(GOContextStack::GetObjectDepth(), depth);
        if (c.visits > 0) {
            // The element is on the object stack in the soft-mask mode, which the current
            // object skips.
            EXPECT_EQ(mask->mObjectDepth, depth + 1);
            EXPECT_EQ(mask->mCurrentObject, nullptr);
            EXPECT_TRUE(e.GetSoftMaskMatrix().IsNearlyEqual(GMatrix(2, 0, 0, 2, 5, 5)));
        }
    }
}

} // namespace

// Hit tests in the walk's spaces, under a page turned by 90 degrees and a content matrix.
class GOElementWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library has to be up before a document is made. TearDown goes the other way: page
        // reference first, then the document, then the library.
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = std::make_unique<GODocument>(true);
        // 200 x 100 turned 90: the page matrix is [0 -1 1 0 0 200].
        mDoc->InsertNewPage(0, GRectBase<double>(0, 0, 200, 100));
        mPage = mDoc->GetPage(0);
        // With that page matrix a point (x, y) goes to (y, 200 - x). The far corner (200, 100)
        // lands at (100, 0), so the turned page is 100 wide and 200 high.
        mPage->SetRotate(90);
    }
    void TearDown() override {
        mPage = nullptr;
        mDoc.reset();
        GOLibraryShutdown();
    }

    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
};

TEST_F(GOElementWalkTest, HitTestMapsTheRectangleBackFromTheWalksSpaces) {
    using Point = GPointBase<double>;
    struct Case {
        const char* name;
        int32_t space;
        // The corners of the mapped quad, in the order in which the rectangle's corners were
        // mapped. In page space the quarter turn makes the first edge run along y, so the list
        // must not be sorted or started at another corner.
        Point corners[4];
    };
    // The rectangle (15, 15, 40, 40). Content matrix [2 0 0 3 10 20]: x' = (x - 10) / 2,
    // y' = (y - 20) / 3. Page matrix, the content matrix times the page's [0 -1 1 0 0 200],
    // is [0 -2 3 0 20 190]: x' = (190 - y) / 2, y' = (x - 20) / 3.
    const std::vector<Case> cases = {
        {"element space", 0, {{15, 15}, {40, 15}, {40, 40}, {15, 40}}},
        {"content space", 1, {{2.5, -5.0 / 3}, {15, -5.0 / 3}, {15, 20.0 / 3}, {2.5, 20.0 / 3}}},
        {"page space", 2, {{87.5, -5.0 / 3}, {87.5, 20.0 / 3}, {75, 20.0 / 3}, {75, -5.0 / 3}}},
    };
    // The content matrix goes on top of the page it belongs to, and the two tokens are popped in
    // the reverse order at the end.
    const GOContextStack::Token page = GOContextStack::PushPage(mPage.Get());
    const GOContextStack::Token matrix = GOContextStack::PushMatrix(GMatrix(2, 0, 0, 3, 10, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Element e;
        // This box and the rectangle from 15 to 40 overlap without containment, so the quad test
        // is reached and leaves its argument to be inspected.
        e.mBox = GRectBase<double>(10, 10, 20, 20);
        e.mIntersects = true;
        EXPECT_TRUE(e.HitTest(GRectBase<double>(15, 15, 40, 40), c.space));
        EXPECT_EQ(e.mLastSpace, c.space);
        // Has to hold before the corners are read, because the recorded quad has no meaning unless
        // the quad test ran.
        ASSERT_EQ(e.mQuadCalls, 1);
        for (int k = 0; k < 4; ++k) {
            // Thirds such as -5/3 have no exact binary form, hence a tolerance instead of
            // equality.
            EXPECT_NEAR(e.mLastQuad.mPoints[k].mX, c.corners[k].mX, 1e-12) << "corner " << k;
            EXPECT_NEAR(e.mLastQuad.mPoints[k].mY, c.corners[k].mY, 1e-12) << "corner " << k;
        }
    }
    GOContextStack::Pop(matrix);
    GOContextStack::Pop(page);
}

// A placed form element that is a transparency group or not, with the group colour space it is
// given, holding a form content of its own.
class GroupForm : public GOPaintedStandIn<GOForm> {
public:
    // The colour space is borrowed, so the caller keeps it alive for as long as the form is in
    // use. It may be null, and it is reported even when the form is no group.
    GroupForm(bool group, GOColorSpaceResource* space)
        : mContent(this), mGroup(group), mSpace(space) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    GOContent* GetContent() override { return &mContent; }
    GOResourceManager* GetResources() override { return nullptr; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}
    bool IsTransparencyGroup() const override { return mGroup; }
    void RemoveTransparencyGroup() override {}
    void MakeTransparencyGroup() override {}
    GOColorSpaceResource* GetGroupColorSpace() override { return mSpace; }
    void SetGroupColorSpace(GOColorSpaceResource*) override {}
    bool IsKnockout() const override { return false; }
    void SetKnockout(bool) override {}
    bool IsIsolated() const override { return false; }
    void SetIsolated(bool) override {}
    // The group answers as a form and not as a page, so exactly one of the two lookups yields
    // something.
    GOPage* GetPage() override { return nullptr; }
    GOForm* GetForm() override { return this; }

    GOFormContent mContent;
    bool mGroup;
    GOColorSpaceResource* mSpace;
};

// A content of a kind that is neither a page's nor a form's.
class OtherContent : public GOContent {
public:
    // Bound to no container, so a search outward from an object in it finds neither a page nor a
    // form.
    OtherContent() : GOContent(nullptr) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

// Whether a stroke must become an object apart from its fill: by the stroke's transparency and
// overprint, and for ICCBased strokes by the colour space of the innermost enclosing group.
class GOElementSeparateStrokeTest : public GOElementWalkTest {
protected:
    // [/ICCBased stream] in the page's document, the profile stored unfiltered.
    GOColorSpaceResource* IccSpace(const std::string& profile, int32_t n) {
        const GADoc& file = mDoc->GetPDFDoc();
        GADict dict(file, GAObjectImp::kCreateDirect);
        // N is the number of colour components and has to match the profile: 3 for sRGB, 1 for
        // gray.
        dict.Put(GName("N"), GANumber(file, n, GAObjectImp::kCreateDirect));
        const GAStream stream(file, dict, GBuffer(profile.data(), int32_t(profile.size())), false,
                              GTable<GAFilter>());
        // A new array object is made on each call, so building from the same profile twice gives
        // two distinct resources with equal definitions. The test relies on that for its
        // equivalent space.
        GAArray array(file, GAObjectImp::kCreateIndirect);
        array.Append(GAName(file, GBuffer("ICCBased"), GAObjectImp::kCreateDirect));
        array.Append(stream);
        return GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
    }
};

TEST_F(GOElementSeparateStrokeTest, NeedsSeparateStroke) {
    // sRGB twice, as two objects of the same definition; a gray profile; DeviceCMYK.
    enum Space { kNone, kCMYK, kRGB, kRGBCopy, kGray };
    // Indexed by the Space enumerators, so the order of the entries has to follow the enumeration,
    // with null for kNone.
    GOColorSpaceResource* const spaces[] = {
        nullptr, GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
        IccSpace(profilebytes::SRGB(), 3), IccSpace(profilebytes::SRGB(), 3),
        IccSpace(profilebytes::GrayWithBlackPoint(), 1)};
    ASSERT_NE(spaces[kRGB], nullptr);
    ASSERT_NE(spaces[kRGBCopy], nullptr);
    // The row with an equivalent space proves something only if the two resources are different
    // objects; with one object a comparison of addresses would pass as well.
    ASSERT_NE(spaces[kRGB], spaces[kRGBCopy]);
    // The group's colour space matters for ICCBased strokes alone, so a stroke of another type
    // would make the rows below pass or fail for the wrong reason.
    ASSERT_EQ(spaces[kRGB]->GetType(), GOColorSpaceResource::kICCBased);
    ASSERT_EQ(spaces[kGray]->GetType(), GOColorSpaceResource::kICCBased);

    // Where the element sits: in no content, on the page, in a form on the page that is no
    // group, in a group form on the page, in a content of another kind, in a form content
    // without its form.
    enum Where { kNowhere, kPage, kPlainForm, kGroupForm, kOther, kFormless };
    struct Case {
        const char* name;
        double strokeAlpha;
        double fillAlpha;
        const char* blend;
        bool mask;
        bool strokeOverprint;
        bool fillOverprint;
        Space stroke;
        // Selects the owner of the element in the switch below, and so which group, if any, is the
        // innermost around it.
        Where where;
        Space pageGroup;
        // Given to the form in both form placements. In a form that is no group it has to be
        // ignored: an RGB stroke in a plain form with RGB on a gray page still needs separating,
        // because the page decides.
        Space formGroup;
        bool expected;
    };
    // Overprint on for both with equal alphas leaves the decision to the blending space.
    const Case cases[] = {
        {"opaque, normal, no overprint: whatever the fill does", 1, 0.2, "Normal", false, false,
         true, kGray, kPage, kRGB, kNone, false},
        {"Compatible blends normally", 1, 1, "Compatible", false, false, false, kCMYK, kPage, kNone,
         kNone, false},
        {"stroke alpha just below 1", 0.9999999, 0.9999999, "Normal", false, false, false, kCMYK,
         kPage, kNone, kNone, true},
        {"Multiply", 1, 1, "Multiply", false, false, false, kCMYK, kPage, kNone, kNone, true},
        {"soft mask", 1, 1, "Normal", true, false, false, kCMYK, kPage, kNone, kNone, true},
        {"stroke overprint without fill overprint", 1, 1, "Normal", false, true, false, kCMYK,
         kPage, kNone, kNone, true},
        {"translucent, overprint off, same space", 0.5, 0.5, "Normal", false, false, false, kRGB,
         kPage, kRGB, kNone, true},
        {"overprint both, equal alphas, DeviceCMYK", 1, 1, "Normal", false, true, true, kCMYK,
         kPage, kRGB, kNone, false},
        {"overprint both, alphas differ", 0.5, 0.4, "Normal", false, true, true, kCMYK, kPage,
         kNone, kNone, true},
        {"ICC stroke, page group of an equivalent space", 0.5, 0.5, "Multiply", false, true, true,
         kRGBCopy, kPage, kRGB, kNone, false},
        {"ICC stroke, page group of another space", 1, 1, "Normal", false, true, true, kRGB, kPage,
         kGray, kNone, true},
        {"ICC stroke, page group without a space", 1, 1, "Normal", false, true, true, kRGB, kPage,
         kNone, kNone, true},
        {"ICC stroke, page group DeviceCMYK", 1, 1, "Normal", false, true, true, kRGB, kPage, kCMYK,
         kNone, true},
        {"ICC stroke in no content", 1, 1, "Normal", false, true, true, kRGB, kNowhere, kGray,
         kNone, false},
        {"ICC stroke, group form of the same space inside another page space", 1, 1, "Normal",
         false, true, true, kRGB, kGroupForm, kGray, kRGBCopy, false},
        {"ICC stroke, group form of another space inside the same page space", 1, 1, "Normal",
         false, true, true, kRGB, kGroupForm, kRGB, kGray, true},
        {"ICC stroke, group form without a space", 1, 1, "Normal", false, true, true, kRGB,
         kGroupForm, kRGB, kNone, true},
        {"ICC stroke, a form that is no group passes on to the page", 1, 1, "Normal", false, true,
         true, kRGB, kPlainForm, kRGB, kGray, false},
        {"ICC stroke, a form that is no group, page of another space", 1, 1, "Normal", false, true,
         true, kRGB, kPlainForm, kGray, kRGB, true},
        {"ICC stroke in a content of another kind", 1, 1, "Normal", false, true, true, kRGB, kOther,
         kGray, kNone, false},
        {"ICC stroke in a form content without its form", 1, 1, "Normal", false, true, true, kRGB,
         kFormless, kGray, kNone, false},
        {"no stroke space", 1, 1, "Normal", false, true, true, kNone, kPage, kGray, kNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every row, null included, so that no row sees the group space left on the page
        // by the one before.
        mPage->SetGroupColorSpace(spaces[c.pageGroup]);
        GOPageContent pageContent(mPage.Get());
        OtherContent other;
        GOFormContent formless(nullptr);
        auto* element = new Element;
        // Owns the element until it is moved into a content. In the row without any content it
        // stays the owner to the end of the pass. The raw pointer is good in both cases.
        std::unique_ptr<GOContentObject> loose(element);
        switch (c.where) {
        case kNowhere:
            break;
        case kPage:
            pageContent.Append(std::move(loose));
            break;
        case kPlainForm:
        case kGroupForm: {
            // The form goes into the page's content and the element into the form's, which gives
            // the chain from element to form to page that the search for the innermost group
            // climbs.
            auto* form = new GroupForm(c.where == kGroupForm, spaces[c.formGroup]);
            pageContent.Append(std::unique_ptr<GOContentObject>(form));
            form->mContent.Append(std::move(loose));
            break;
        }
        case kOther:
            other.Append(std::move(loose));
            break;
        case kFormless:
            // The content is of the form kind but has no form behind it, so there is no group to
            // compare with and the stroke stays with its fill.
            formless.Append(std::move(loose));
            break;
        }
        element->SetStrokeAlpha(c.strokeAlpha);
        element->SetFillAlpha(c.fillAlpha);
        element->SetBlendMode(GBuffer(c.blend));
        const GSharedObject<GOSoftMaskDict> mask(new RecordedSoftMask);
        if (c.mask)
            element->SetSoftMask(mask.Get());
        element->SetStrokeOverprint(c.strokeOverprint);
        element->SetFillOverprint(c.fillOverprint);
        // An opaque, normally blended, unmasked stroke without overprint stays with its fill.
        // Otherwise it is separated unless overprint is on for both and the alphas are equal. In
        // that remaining case an ICCBased stroke is compared with the innermost group's space: a
        // different or absent space separates, an equivalent one does not, and having no group
        // owner to ask does not either. A missing stroke space or DeviceCMYK also stays together.
        EXPECT_EQ(GOElement::NeedsSeparateStroke(*element, spaces[c.stroke]), c.expected);
        // Drops the element's reference while the local holder still has the mask, so the mask is
        // released through that holder.
        element->SetSoftMask(nullptr);
    }
}

} // namespace goelementtest
