/*
 * Exercises clip paths on their own and as the clip of a painted path: construction, copying,
 * matrix and fill rule changes, visiting, cloning and the exact hit test. Nearly every test builds
 * its clip from the same three sub-paths, so expected counts and boxes can be worked out from one
 * set of coordinates. Pointer comparisons tell a shared part from a copied one, while a counting
 * subclass and a throwing visitor expose notifications and the object context during a walk. The
 * fixture starts the library before each test and shuts it down after the test's locals are gone.
 */
#include "model/elements/GOClipPath.h"

#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GQuad.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOCloneStrategyDeepClipping.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocliptest {

using Point = GPointBase<double>;

// One closed line, one rectangle and one open line, in that order; tests rely on both the count
// and the indexes. The rectangle runs from (10, 10) to (12, 12), since the second point is its
// size, and the open line reaches left to -3, so the box of all three is (-3, 0, 12, 12).
GOPathSegments ThreeSubPaths() {
    GOPathSegments segments;
    segments.MoveTo(Point(0, 0));
    segments.LineTo(Point(4, 0));
    segments.ClosePath();
    segments.AddRect(Point(10, 10), Point(2, 2));
    segments.MoveTo(Point(-3, 5));
    segments.LineTo(Point(1, 1));
    return segments;
}

// Counts change notifications instead of passing them on to the base class. Calls made while the
// base is being constructed don't reach this override, so each count starts at 0 once the clip is
// built.
class CountingClip : public GOClipPath {
public:
    using GOClipPath::GOClipPath;
    void NotifyChanged() override { ++mNotified; }
    int32_t mNotified = 0;
};

class GOClipPathTest : public ::testing::Test {
protected:
    // A failed startup skips the test body, but TearDown still runs.
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOClipPathTest, StartsWithTheDefaultMatrixPartAndNoFillRule) {
    GOClipPath clip;
    std::vector<int32_t> kinds;
    clip.GetKindSet().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 12, 20, 22, 47}));
    // Compares pointers: a new clip holds the default state's own matrix part, not an equal copy.
    EXPECT_EQ(clip.GetMatrixState(), GOGraphicsState::Default()->GetMatrixState());
    EXPECT_EQ(clip.GetFillRule(), 0);
    EXPECT_TRUE(clip.HasClips());
    EXPECT_FALSE(clip.ContainsText());
    EXPECT_TRUE(clip.Contains(nullptr));
    EXPECT_TRUE(clip.Contains(&clip));
    EXPECT_FALSE(clip.Contains(GSharedObject<GOClipPath>(new GOClipPath).Get()));
}

TEST_F(GOClipPathTest, AClipFromAPathHoldsCopiesThatDoNotFollowThePath) {
    GOPath path(GOGraphicsState(), ThreeSubPaths(), GMatrix());
    path.SetCompatibilityLevel(1);
    GSharedObject<GOClipPath> clip(new GOClipPath(path));
    ASSERT_EQ(clip->GetSubPathCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_NE(clip->GetSubPath(i), path.GetSubPath(i));
        EXPECT_EQ(clip->GetSubPath(i)->GetOwnerPath(), clip.Get());
    }
    EXPECT_EQ(clip->GetMarkedContentState(), path.GetMarkedContentState());
    EXPECT_EQ(clip->GetCompatibilityLevel(), 1);
    // Both edits come after the copy was made. Had the clip shared its sub-paths, the third would
    // count 3 segments and the box would reach 50.
    path.GetSubPath(2)->LineTo(Point(50, 50));
    path.DeleteSubPathAt(0);
    EXPECT_EQ(clip->GetSubPathCount(), 3);
    EXPECT_EQ(clip->GetSubPath(2)->CountSegments(), 2);
    GRectBase<double> box;
    clip->GetBBox(box, 0);
    EXPECT_TRUE(box.IsNearlyEqual(GRectBase<double>(-3, 0, 12, 12)));
}

TEST_F(GOClipPathTest, SetMatrixLeavesASharedPartToItsOtherHolders) {
    struct Case {
        const char* name;
        bool shared;
    };
    for (const Case& c : {Case{"shared with a state", true}, Case{"its own part", false}}) {
        SCOPED_TRACE(c.name);
        CountingClip clip(ThreeSubPaths());
        GOGraphicsState state;
        GSharedObject<GOMatrixState> own(new GOMatrixState);
        clip.SetMatrixState(c.shared ? state.GetMatrixState() : own.Get());
        // Drops the test's own reference, leaving the clip as sole holder. Otherwise the part
        // would still count as shared and the second case would test the same thing as the first.
        own = nullptr;
        GOMatrixState* before = clip.GetMatrixState();
        GRectBase<double> box;
        clip.GetBBox(box, 0);
        // Taken after the setup calls, so that only the notification from SetMatrix is measured.
        const int32_t notified = clip.mNotified;
        clip.SetMatrix(GMatrix(2, 0, 0, 2, 0, 0));
        EXPECT_EQ(clip.mNotified, notified + 1);
        EXPECT_EQ(clip.GetMatrix().mA, 2);
        // A shared part is replaced by a new one, while a part held by the clip alone is changed
        // in place.
        EXPECT_EQ(clip.GetMatrixState() == before, !c.shared);
        if (c.shared) {
            EXPECT_EQ(state.GetMatrix().mA, 1);
        }
        clip.GetBBox(box, 0);
        // The box was already asked for under the old matrix, so this also shows that no stale box
        // is returned: (-3, 0, 12, 12) doubled is (-6, 0, 24, 24).
        EXPECT_TRUE(box.IsNearlyEqual(GRectBase<double>(-6, 0, 24, 24)));
    }
}

TEST_F(GOClipPathTest, FillRulesTravelThroughAGraphicsState) {
    struct Case {
        int32_t rule;
        bool filled;
        int32_t fillMode;
    };
    const std::vector<Case> cases = {
        {0, false, GOLineState::kNotFilled},
        {1, true, GOLineState::kNonZero},
        {2, true, GOLineState::kEvenOdd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        CountingClip source(ThreeSubPaths());
        source.SetFillRule(c.rule);
        // Rule 0 is already the starting value, so setting an unchanged rule notifies too.
        EXPECT_EQ(source.mNotified, 1);
        GOGraphicsState state;
        source.FillGraphicsState(state);
        EXPECT_EQ(state.GetMatrixState(), source.GetMatrixState());
        EXPECT_EQ(state.IsFilled(), c.filled);
        EXPECT_EQ(state.GetLineState()->GetFillMode(), c.fillMode);
        CountingClip target;
        // Gives the target a different matrix first, so that the pointer check below can only pass
        // if the state's part replaces it.
        target.SetMatrix(GMatrix(3, 0, 0, 3, 0, 0));
        EXPECT_EQ(target.SetFromGraphicsState(state), c.rule);
        EXPECT_EQ(target.GetFillRule(), c.rule);
        EXPECT_EQ(target.GetMatrixState(), source.GetMatrixState());
    }
}

// Records the visit before throwing, so the call list is complete even though each visit to a clip
// ends in a failure.
class ContextVisitor : public GORecordingVisitor {
public:
    void VisitClipPath(GOClipPath* clip) override {
        GORecordingVisitor::VisitClipPath(clip);
        mCurrent = GOContextStack::CurrentObject();
        throw GOSimpleException(1121015);
    }
    GOObject* mCurrent = nullptr;
};

TEST_F(GOClipPathTest, ProcessVisitsTheSubPathsOnlyWhenWantedInsideTheClipsContext) {
    struct Case {
        const char* name;
        std::vector<int32_t> kinds;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"no sub-paths wanted", {22}, {"VisitClipPath"}},
        {"sub-paths wanted",
         {17},
         {"VisitSubPath", "VisitSubPath", "VisitSubPath", "VisitClipPath"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOClipPath clip(ThreeSubPaths());
        ContextVisitor visitor;
        visitor.mStrategy.AddKinds(GOObjectKindSet::FromKinds(c.kinds));
        const int32_t depth = GOContextStack::GetObjectDepth();
        clip.Process(visitor);
        // Sub-paths come before the clip itself. The throw in the clip's visit therefore can't cut
        // their visits short.
        EXPECT_EQ(visitor.mCalls, c.calls);
        EXPECT_EQ(visitor.mCurrent, &clip);
        EXPECT_EQ(visitor.mHandled, 1);
        // The depth is compared with its value before the walk, so the context must be popped even
        // when the visit throws.
        EXPECT_EQ(GOContextStack::GetObjectDepth(), depth);
    }
}

// A handler that passes the failure on (as the rasteriser's does) still finds the walk's
// object context as it was before the clip.
TEST_F(GOClipPathTest, AFailurePassedOnByTheHandlerLeavesTheObjectContext) {
    GOClipPath clip(ThreeSubPaths());
    ContextVisitor visitor;
    visitor.mRethrow = true;
    const int32_t depth = GOContextStack::GetObjectDepth();
    // Stays 0 if the failure is swallowed, which the check below would then catch.
    int32_t error = 0;
    try {
        clip.Process(visitor);
    } catch (const GException& e) {
        error = e.GetErrorId();
    }
    EXPECT_EQ(error, 1121015);
    EXPECT_EQ(visitor.mHandled, 1);
    EXPECT_EQ(GOContextStack::GetObjectDepth(), depth);
}

TEST_F(GOClipPathTest, CloneSharesTheMatrixAndCopiesSubPathsAndRule) {
    GOClipPath clip(ThreeSubPaths());
    clip.SetFillRule(2);
    GOCloneStrategyShallow strategy;
    const std::unique_ptr<GOObject> object = clip.Clone(strategy);
    auto* copy = dynamic_cast<GOClipPath*>(object.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMatrixState(), clip.GetMatrixState());
    EXPECT_EQ(copy->GetFillRule(), 2);
    ASSERT_EQ(copy->GetSubPathCount(), 3);
    EXPECT_NE(copy->GetSubPath(0), clip.GetSubPath(0));
    // Copied sub-paths must name the copy as their owner, not the clip they came from.
    EXPECT_EQ(copy->GetSubPath(0)->GetOwnerPath(), copy);
}

TEST_F(GOClipPathTest, TheExactTestStrokesTheClipOneWideAndFillsItOnlyWhenAsked) {
    GOClipPath clip(ThreeSubPaths());
    clip.SetFillRule(1);
    // Inside the 2 x 2 rectangle at (10, 10), more than half a unit from its sides.
    const GQuad inside(Point(10.8, 10.8), Point(11.2, 10.8), Point(11.2, 11.2), Point(10.8, 11.2));
    // Across the line from (-3, 5) to (1, 1).
    const GQuad across(Point(-1.5, 3), Point(-0.5, 3), Point(-0.5, 4), Point(-1.5, 4));
    // The stroke reaches half a unit to either side of the outline, up to 10.5 and down from 11.5,
    // so it misses a quad spanning 10.8 to 11.2. Only filling the rectangle meets it.
    EXPECT_FALSE(clip.IntersectsQuad(inside));
    EXPECT_TRUE(clip.IntersectsQuad(inside, true));
    EXPECT_TRUE(clip.IntersectsQuad(across));
    // Asking with and without filling must leave the clip's own rule as it was.
    EXPECT_EQ(clip.GetFillRule(), 1);
}

TEST_F(GOClipPathTest, ADeepClippingCopyOfAClippedPathHasItsOwnClipAndSharesResources) {
    GODocument target(true);
    GOPath path(GOGraphicsState(), ThreeSubPaths(), GMatrix());
    GOColorSpaceResource* rgb = GOObjectFactory::Instance()->GetDeviceRGBSpace();
    path.SetFillColorSpace(rgb);
    path.SetClipState(new GOClipPath(ThreeSubPaths()));
    GOCloneStrategyDeepClipping strategy(target.GetPDFDoc());
    const std::unique_ptr<GOObject> object = path.Clone(strategy);
    auto* copy = dynamic_cast<GOPath*>(object.get());
    ASSERT_NE(copy, nullptr);
    auto* copiedClip = dynamic_cast<GOClipPath*>(copy->GetClipState());
    ASSERT_NE(copiedClip, nullptr);
    EXPECT_NE(copiedClip, path.GetClipState());
    EXPECT_EQ(copiedClip->GetSubPathCount(), 3);
    EXPECT_EQ(copy->GetFillColor().GetColorSpace(), rgb);
    // Mirrors the copy only; the original's matrix must still start with 1, even if both began
    // with the same matrix part.
    copiedClip->SetMatrix(GMatrix(-1, 0, 0, 1, 0, 0));
    EXPECT_EQ(path.GetClipState()->GetKindSet(), copiedClip->GetKindSet());
    EXPECT_EQ(static_cast<GOClipPath*>(path.GetClipState())->GetMatrix().mA, 1);
}

} // namespace gocliptest
