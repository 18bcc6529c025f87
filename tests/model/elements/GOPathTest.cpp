/*
 * Drives a path through its constructors, setters, cloning, visiting and hit testing, and checks
 * what it shares with other paths and with the graphics state it was read under. Line and colour
 * settings live in reference-counted parts, so many tests compare part addresses and reference
 * counts to show when a setter gives the path a part of its own. Small subclasses count
 * notifications, bounding-box requests, copy requests and visits, which makes otherwise hidden
 * work visible. The fixture starts the library before a test body and shuts it down afterwards,
 * and the object factory is used between the two.
 */
#include "model/elements/GOPath.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GQuad.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOSubPath.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopathtest {

using Point = GPointBase<double>;
// The code ThrowingVisitor throws, so that Process has a failure to pass to the visitor's handler.
constexpr int32_t kStagedTest = 1121015;

// The first sub-path is an open line through (0, 0), (10, 0) and (10, 10), three segments with its
// move. AddRect starts the second one. Later tests rely on the count of two, on the three
// segments, and on the line along y = 0 that the hit test crosses.
GOPathSegments TwoSubPaths() {
    GOPathSegments segments;
    segments.MoveTo(Point(0, 0));
    segments.LineTo(Point(10, 0));
    segments.LineTo(Point(10, 10));
    segments.AddRect(Point(20, 20), Point(5, 5));
    return segments;
}

// Counts what the path tells its content.
class CountingPath : public GOPath {
public:
    using GOPath::GOPath;
    // The base version is not called, so counting is the whole effect. A call made while the
    // GOPath constructor runs does not reach this override, so the count is 0 right after
    // construction.
    void NotifyChanged() override { ++mNotified; }
    int32_t mNotified = 0;
};

// A sub-path whose box is a fixed one, counting how often it is asked.
class FixedBoxSubPath : public GOSubPath {
public:
    // The sub-path's own segments play no part in the answer. If the count stays the same after
    // the path is asked for its box, the path answered from the bounds it had kept.
    void GetBBox(GRectBase<double>& box, int32_t) override {
        ++mAsked;
        box = GRectBase<double>(1, 2, 3, 4);
    }
    int32_t mAsked = 0;
};

// Every test gets a library of its own, so device spaces fetched in one test must not be kept for
// another.
class GOPathTest : public ::testing::Test {
protected:
    // A failed startup is a fatal failure here, which makes the test framework skip the test body;
    // TearDown still runs.
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }

    // Tests compare these pointers by address, which relies on the factory handing out the same
    // object for a device space at every call.
    GOColorSpaceResource* Rgb() { return GOObjectFactory::Instance()->GetDeviceRGBSpace(); }
    GOColorSpaceResource* Cmyk() { return GOObjectFactory::Instance()->GetDeviceCMYKSpace(); }
};

// The vectors are compared element by element, so the order in which GetKinds lists the kinds
// counts as well as the set itself.
TEST_F(GOPathTest, AnswersTheKindsOfElementPathBaseAndPath) {
    GOPath path;
    std::vector<int32_t> kinds;
    path.GetKindSet().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 12, 18, 20, 21}));
}

// Both paths start with the very parts of the state. A setter must first give its path a private
// copy of the part it changes, or the new width would show in the second path and in the state
// too.
TEST_F(GOPathTest, PathsReadUnderOneStateShareTheirPartsUntilOneChanges) {
    GOGraphicsState state;
    GOPath first(state, TwoSubPaths(), GMatrix());
    GOPath second(state, TwoSubPaths(), GMatrix());
    EXPECT_EQ(first.GetLinePart().Get(), state.GetLineState());
    EXPECT_EQ(second.GetLinePart().Get(), state.GetLineState());
    EXPECT_EQ(first.GetColorPart().Get(), state.GetColorState());

    first.SetLineWidth(2);
    EXPECT_EQ(first.GetLineWidth(), 2);
    EXPECT_EQ(second.GetLineWidth(), 1);
    // A count of 1 means that no one else holds the new part. The second path still points at the
    // state's part, so the split happened on the writer's side.
    EXPECT_EQ(first.GetLinePart()->GetRefCount(), 1);
    EXPECT_EQ(second.GetLinePart().Get(), state.GetLineState());

    // Colours sit in a part apart from the line settings, so this splits the colour part in the
    // same way, and the sub-paths are not affected.
    first.SetFillColorSpace(Rgb());
    EXPECT_EQ(first.GetFillColor().GetColorSpace(), Rgb());
    EXPECT_NE(second.GetFillColor().GetColorSpace(), Rgb());
    EXPECT_EQ(second.GetColorPart().Get(), state.GetColorState());
    EXPECT_EQ(first.GetSubPathCount(), 2);
}

// Each row runs one setter on a fresh path and checks three things: exactly one notification, the
// new value, and whether the kept bounds were dropped. Width, cap, join, dash and miter limit
// shape the outline of a stroke, so they clear the bounds; flatness, stroke adjustment and colours
// leave them.
TEST_F(GOPathTest, SettersNotifyAndClearTheBoundsWhereThePaintedAreaChanges) {
    struct Case {
        const char* name;
        std::function<void(GOPath&)> set;
        bool clearsBounds;
        // Reads back through the const interface, so the check itself cannot split a part or
        // notify.
        std::function<bool(const GOPath&)> holds;
    };
    const GTable<double> dashes{3, 1};
    // Written by the setter of the "fill colour taken" row and read by its check. The lambdas
    // capture it by reference, which works because the loop runs set before holds.
    const GOColorValue* taken = nullptr;
    // Fill rule 3 is the odd row: neither paint flag ends up set, yet the call still notifies and
    // clears the bounds.
    const std::vector<Case> cases = {
        {"stroke", [](GOPath& p) { p.SetPaintStroke(true); }, true,
         [](const GOPath& p) { return p.IsStroked(); }},
        {"fill nonzero", [](GOPath& p) { p.SetPaintFill(1); }, true,
         [](const GOPath& p) { return p.IsFilled() && p.GetFillRule() == 1; }},
        {"fill even-odd", [](GOPath& p) { p.SetPaintFill(2); }, true,
         [](const GOPath& p) { return p.IsFilled() && p.GetFillRule() == 2; }},
        {"fill rule 3 changes no flag", [](GOPath& p) { p.SetPaintFill(3); }, true,
         [](const GOPath& p) { return !p.IsFilled() && !p.IsStroked(); }},
        {"width", [](GOPath& p) { p.SetLineWidth(3); }, true,
         [](const GOPath& p) { return p.GetLineWidth() == 3; }},
        {"cap", [](GOPath& p) { p.SetLineCap(1); }, true,
         [](const GOPath& p) { return p.GetLineCap() == 1; }},
        {"join", [](GOPath& p) { p.SetLineJoin(2); }, true,
         [](const GOPath& p) { return p.GetLineJoin() == 2; }},
        {"dash", [&](GOPath& p) { p.SetDash(dashes, 1); }, true,
         [](const GOPath& p) { return p.GetDashArray().GetCount() == 2 && p.GetDashPhase() == 1; }},
        {"miter", [](GOPath& p) { p.SetMiterLimit(4); }, true,
         [](const GOPath& p) { return p.GetMiterLimit() == 4; }},
        {"flatness", [](GOPath& p) { p.SetFlatness(5); }, false,
         [](const GOPath& p) { return p.GetFlatness() == 5; }},
        {"stroke adjustment", [](GOPath& p) { p.SetStrokeAdjustment(2); }, false,
         [](const GOPath& p) { return p.GetStrokeAdjustment() == 2; }},
        {"fill space", [&](GOPath& p) { p.SetFillColorSpace(Cmyk()); }, false,
         [&](const GOPath& p) { return p.GetFillColor().GetColorSpace() == Cmyk(); }},
        {"stroke space", [&](GOPath& p) { p.SetStrokeColorSpace(Rgb()); }, false,
         [&](const GOPath& p) { return p.GetStrokeColor().GetColorSpace() == Rgb(); }},
        {"stroke colour", [&](GOPath& p) { p.SetStrokeColor(GOColorSpec(Cmyk())); }, false,
         [&](const GOPath& p) { return p.GetStrokeColor().GetColorSpace() == Cmyk(); }},
        // The value itself becomes the path's.
        {"fill colour taken",
         [&](GOPath& p) {
             auto value = std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4);
             // The address has to be noted before the move, since the unique_ptr is empty
             // afterwards.
             taken = value.get();
             p.TakeFillColor(Cmyk(), std::move(value));
         },
         false,
         [&](const GOPath& p) {
             return p.GetFillColor().GetColorSpace() == Cmyk() &&
                    p.GetFillColor().GetValue() == taken;
         }},
        {"fill components",
         [&](GOPath& p) {
             const double c[4] = {0.1, 0.2, 0.3, 0.4};
             p.SetFillDeviceComponents(Cmyk(), c, 4);
         },
         false,
         [&](const GOPath& p) {
             GTable<double> components;
             p.GetFillColor().GetValue()->GetComponents(components);
             return p.GetFillColor().GetColorSpace() == Cmyk() && components.GetCount() == 4 &&
                    components[0] == 0.1 && components[1] == 0.2 && components[2] == 0.3 &&
                    components[3] == 0.4;
         }},
        // As the space adopts it: DeviceRGB takes no CMYK value.
        {"stroke colour taken, of another kind",
         [&](GOPath& p) { p.TakeStrokeColor(Rgb(), std::make_unique<GOCMYKValue>(0, 0, 0, 1)); },
         false,
         [&](const GOPath& p) {
             return p.GetStrokeColor().GetColorSpace() == Rgb() &&
                    p.GetStrokeColor().GetValue() == nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOGraphicsState state;
        // The path starts without segments, so the fixed-box sub-path added next is its only
        // content and its counter tells the whole story.
        CountingPath path(state, GOPathSegments(), GMatrix());
        auto* subPath = new FixedBoxSubPath;
        path.AddSubPath(subPath);
        GRectBase<double> box;
        // Fills the kept bounds. Without this first request the later one would reach the sub-path
        // whatever the setter did.
        path.GetBBox(box, 0);
        ASSERT_EQ(subPath->mAsked, 1);
        // Adding the sub-path may already have notified, so the setter is measured against this
        // count and not against zero.
        const int32_t notified = path.mNotified;
        c.set(path);
        EXPECT_EQ(path.mNotified, notified + 1);
        EXPECT_TRUE(c.holds(path));
        path.GetBBox(box, 0);
        // Dropped bounds make the path ask again, giving 2; kept bounds answer directly and the
        // count stays at 1.
        EXPECT_EQ(subPath->mAsked, c.clearsBounds ? 2 : 1);
        // The state the path was read under keeps its parts as they were.
        EXPECT_EQ(state.GetLineWidth(), 1);
        EXPECT_FALSE(state.IsFilled());
    }
}

// Device components go into the value a path holds on its own: the paths and the state that
// share its colour part keep their colours, and a count of no device kind changes nothing.
TEST_F(GOPathTest, DeviceComponentsGoIntoTheValueThePathHoldsOnItsOwn) {
    GOColorSpaceResource* gray = GOObjectFactory::Instance()->GetDeviceGraySpace();
    // Gives -1 when there is not exactly one component. No tint in this test is negative, so a
    // value of the wrong size cannot pass as a match.
    const auto tint = [](const GOColorSpec& colour) {
        GTable<double> components;
        colour.GetValue()->GetComponents(components);
        return components.GetCount() == 1 ? components[0] : -1.0;
    };
    GOGraphicsState state;
    CountingPath first(state, TwoSubPaths(), GMatrix());
    const GOPath second(state, TwoSubPaths(), GMatrix());
    // The starting colour must already be a gray tint of 0, so that the later 0.25 and 0.75 are
    // real changes within the same space.
    ASSERT_EQ(first.GetFillColor().GetColorSpace(), gray);
    ASSERT_EQ(tint(first.GetFillColor()), 0);

    const double quarter = 0.25;
    // The colour part is still shared at this point, so the path has to get its own part and value
    // before the 0.25 is written; otherwise the second path would turn to 0.25 as well.
    first.SetFillDeviceComponents(gray, &quarter, 1);
    EXPECT_EQ(tint(first.GetFillColor()), 0.25);
    EXPECT_EQ(tint(second.GetFillColor()), 0);
    EXPECT_EQ(second.GetColorPart().Get(), state.GetColorState());
    EXPECT_EQ(first.GetColorPart()->GetRefCount(), 1);

    // From here the path owns its colour part, so the next fill components are written into this
    // same value object. The equal address below shows that no new value was made.
    const GOColorValue* held = first.GetFillColor().GetValue();
    const double threeQuarters = 0.75;
    first.SetStrokeDeviceComponents(gray, &threeQuarters, 1);
    first.SetFillDeviceComponents(gray, &threeQuarters, 1);
    EXPECT_EQ(first.GetFillColor().GetValue(), held);
    EXPECT_EQ(tint(first.GetFillColor()), 0.75);
    EXPECT_EQ(tint(first.GetStrokeColor()), 0.75);
    EXPECT_EQ(tint(second.GetStrokeColor()), 0);
    // Three accepted calls so far, two for the fill and one for the stroke. No baseline is needed
    // because the counter starts at 0 and the constructor does not raise it.
    EXPECT_EQ(first.mNotified, 3);

    // Two components fit none of the device spaces, which take one, three or four. The call is
    // dropped before anything changes: no notification, the old space, and the same value object
    // still holding 0.75.
    const double pair[2] = {0.5, 0.5};
    first.SetFillDeviceComponents(Rgb(), pair, 2);
    EXPECT_EQ(first.mNotified, 3);
    EXPECT_EQ(first.GetFillColor().GetColorSpace(), gray);
    EXPECT_EQ(first.GetFillColor().GetValue(), held);
}

// The first call sets real dashes, so the second has something to remove. The line part then holds
// a null array, while the path's own getter answers with an empty table, so callers of the path
// need no null check. The phase of 3 is stored although there are no dashes to shift.
TEST_F(GOPathTest, AnEmptyDashListMakesTheLineSolidAndKeepsThePhase) {
    GOPath path;
    path.SetDash(GTable<double>{2, 4}, 1);
    path.SetDash(GTable<double>(), 3);
    EXPECT_EQ(path.GetDashArray().GetCount(), 0);
    EXPECT_EQ(path.GetDashPhase(), 3);
    EXPECT_EQ(path.GetLinePart()->GetDashArray(), nullptr);
}

// The scale is how much the diagonal (1, 1) grows. The rotated matrix sends it to (-2, 2), twice
// as long, so width 1 reads as 2 and setting 4 stores 4 / 2 = 2. The offset of 5, 5 has no
// influence. The flattened matrix sends the diagonal to (0, 0): the scale is 0, nothing can be
// divided by it, and the stored width stays 1.
TEST_F(GOPathTest, TransformedWidthFollowsTheDiagonalScaleOfTheMatrix) {
    struct Case {
        const char* name;
        GMatrix matrix;
        double read;   // width 1 through the matrix
        double stored; // what setting 4 stores
    };
    const std::vector<Case> cases = {
        {"scale 2", GMatrix(2, 0, 0, 2, 0, 0), 2, 2},
        {"rotated scale 2", GMatrix(0, 2, -2, 0, 5, 5), 2, 2},
        {"mirrored", GMatrix(-1, 0, 0, -1, 0, 0), 1, 4},
        {"flattened diagonal keeps the width", GMatrix(1, 0, -1, 0, 0, 0), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh path for each row keeps the stored width at its default of 1, which the expected
        // readings build on.
        GOPath path;
        path.SetMatrix(c.matrix);
        EXPECT_NEAR(path.GetTransformedLineWidth(), c.read, 1e-12);
        path.SetTransformedLineWidth(4);
        EXPECT_NEAR(path.GetLineWidth(), c.stored, 1e-12);
    }
}

// A strategy that copies every resource into a space of its own choice, counting the requests.
class SpaceSwappingStrategy : public GOCloneStrategy {
public:
    explicit SpaceSwappingStrategy(GOColorSpaceResource* target)
        : GOCloneStrategy(GADoc(), nullptr), mTarget(target) {}
    GOClippingObject* CloneClipState(GOClippingObject* clip) override { return clip; }
    // Null stays null, but the request is still counted.
    GOResource* CloneResource(GOResource* resource) override {
        ++mRequests;
        return resource != nullptr ? mTarget : nullptr;
    }
    GOColorSpaceResource* mTarget;
    int32_t mRequests = 0;
};

// The line part refers to no resources and can be shared as it is. The colour part names colour
// spaces, which the strategy may replace, so the copy needs a part of its own or the original
// would change along with it.
TEST_F(GOPathTest, CloneSharesTheLinePartAndCopiesColoursAndSubPathsThroughTheStrategy) {
    GOGraphicsState state;
    GOPath path(state, TwoSubPaths(), GMatrix());
    // Both colours start as CMYK, so RGB in the copy can only have come from the strategy.
    path.SetFillColorSpace(Cmyk());
    path.SetStrokeColorSpace(Cmyk());
    SpaceSwappingStrategy strategy(Rgb());
    const std::unique_ptr<GOObject> object = path.Clone(strategy);
    auto* copy = dynamic_cast<GOPath*>(object.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLinePart().Get(), path.GetLinePart().Get());
    EXPECT_NE(copy->GetColorPart().Get(), path.GetColorPart().Get());
    EXPECT_EQ(copy->GetFillColor().GetColorSpace(), Rgb());
    EXPECT_EQ(copy->GetStrokeColor().GetColorSpace(), Rgb());
    EXPECT_EQ(path.GetFillColor().GetColorSpace(), Cmyk());
    // One request for the fill space and one for the stroke space; the strategy answers each
    // separately although both are the same CMYK object.
    EXPECT_EQ(strategy.mRequests, 2);
    ASSERT_EQ(copy->GetSubPathCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy->GetSubPath(i), path.GetSubPath(i));
        // A copied sub-path has to point back to the copy. If it kept the original as its owner,
        // it would refer to a path that may be gone before it.
        EXPECT_EQ(copy->GetSubPath(i)->GetOwnerPath(), copy);
        EXPECT_EQ(copy->GetSubPath(i)->GetSegments(), path.GetSubPath(i)->GetSegments());
    }
}

// The call is recorded before the throw, so "VisitPath" appears in the list although the visit
// failed.
class ThrowingVisitor : public GORecordingVisitor {
public:
    void VisitPath(GOPath* path) override {
        GORecordingVisitor::VisitPath(path);
        throw GOSimpleException(kStagedTest);
    }
};

// The order is fixed: the clip with its content, then the path's own sub-paths, then the path. The
// strategy's kinds switch the clip and sub-path visits on, while the path itself is visited even
// when no kinds are given.
TEST_F(GOPathTest, ProcessVisitsClipSubPathsAndPathAsTheStrategyWants) {
    struct Case {
        const char* name;
        std::vector<int32_t> kinds;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"nothing wanted", {}, {"VisitPath"}},
        {"sub-paths", {17}, {"VisitSubPath", "VisitSubPath", "VisitPath"}},
        {"clips", {22}, {"VisitClipPath", "VisitPath"}},
        // The clip path's own sub-paths come first, inside the clip's visit.
        {"clips and sub-paths",
         {47, 17},
         {"VisitSubPath", "VisitSubPath", "VisitClipPath", "VisitSubPath", "VisitSubPath",
          "VisitPath"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPath path(GOGraphicsState(), TwoSubPaths(), GMatrix());
        // The clip has two sub-paths of its own. With clips and sub-paths wanted this gives 2 + 1
        // for the clip and 2 + 1 for the path, six calls in all.
        path.SetClipState(new GOClipPath(TwoSubPaths()));
        ThrowingVisitor visitor;
        visitor.mStrategy.AddKinds(GOObjectKindSet::FromKinds(c.kinds));
        path.Process(visitor);
        EXPECT_EQ(visitor.mCalls, c.calls);
        // The failure of the visit went to the handler.
        EXPECT_EQ(visitor.mHandled, 1);
    }
}

// Offers every colour space a replacement, and writes down the requests.
class ReplacingStrategy : public GOProcessingStrategyDefault {
public:
    // Answering true each time lets the same space be offered twice. The fill and stroke of the
    // test path share one CMYK space, and both offers are to be counted.
    bool FirstVisitOfResource(GOResource* resource, GOVisitor&) override {
        mOffered.push_back(resource);
        return true;
    }
    GSharedObject<GOResource> ReplaceResource(GOResource*) override {
        return GSharedObject<GOResource>(mReplacement);
    }
    // Writes down each translation and checks that none is reported as a repeat.
    void TranslateObject(GOResource* from, GOResource* to, bool revisit) override {
        mTranslated.push_back({from, to});
        EXPECT_FALSE(revisit);
    }
    void Stop() override { ++mStops; }

    GOResource* mReplacement = nullptr;
    std::vector<GOResource*> mOffered;
    std::vector<std::pair<GOResource*, GOResource*>> mTranslated;
    int32_t mStops = 0;
};

// Hands out its own strategy in place of the recording visitor's, so the path consults the
// replacing one while calls and failures are still recorded by the base class.
class ReplacingVisitor : public GORecordingVisitor {
public:
    GOProcessingStrategy& GetProcessingStrategy() override { return mReplacing; }
    ReplacingStrategy mReplacing;
};

// Three conditions decide about a space: the path must paint with it, its use must be open to
// offers, and the path must be selected before a replacement is taken. An unselected path still
// offers its space but keeps it.
TEST_F(GOPathTest, ColourSpacesAreOfferedAndReplacedOnlyOnSelectedPaths) {
    struct Case {
        const char* name;
        int32_t fill;
        bool stroke;
        bool selected;
        bool offerFill;
        int32_t offered;
        bool fillReplaced;
        bool strokeReplaced;
    };
    const std::vector<Case> cases = {
        {"filled and stroked, selected", 1, true, true, true, 2, true, true},
        {"filled, not selected", 2, false, false, true, 1, false, false},
        {"fill spaces not offered", 1, true, true, false, 1, false, true},
        {"painting nothing", 0, false, true, true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPath path(GOGraphicsState(), TwoSubPaths(), GMatrix());
        // Setting both spaces to CMYK makes a replacement by RGB visible on either side.
        path.SetFillColorSpace(Cmyk());
        path.SetStrokeColorSpace(Cmyk());
        path.SetPaintFill(c.fill);
        path.SetPaintStroke(c.stroke);
        if (c.selected)
            path.PushSelection(true);
        ReplacingVisitor visitor;
        visitor.mReplacing.mReplacement = Rgb();
        visitor.mReplacing.AddKinds(GOObjectKindSet(9));
        visitor.mReplacing.SetOfferFillColorSpaces(c.offerFill);
        path.Process(visitor);
        EXPECT_EQ(int32_t(visitor.mReplacing.mOffered.size()), c.offered);
        // As many translations as offers are expected, also in the unselected row, where one space
        // is offered and translated but not replaced.
        EXPECT_EQ(int32_t(visitor.mReplacing.mTranslated.size()), c.offered);
        EXPECT_EQ(path.GetFillColor().GetColorSpace(), c.fillReplaced ? Rgb() : Cmyk());
        EXPECT_EQ(path.GetStrokeColor().GetColorSpace(), c.strokeReplaced ? Rgb() : Cmyk());
        // Stop is called once for each space actually replaced: twice in the first row, once where
        // only the stroke may change, and not at all in the other two.
        EXPECT_EQ(visitor.mReplacing.mStops, (c.fillReplaced ? 1 : 0) + (c.strokeReplaced ? 1 : 0));
    }
}

// Testing an unpainted path needs a stroke setting for the moment. That must not reach the path,
// its shared line part or its listeners, so notifications, addresses and counts are compared
// around the call.
TEST_F(GOPathTest, HitTestOfAPathThatPaintsNothingLeavesThePathUntouched) {
    GOGraphicsState state;
    CountingPath path(state, TwoSubPaths(), GMatrix());
    const GOLineState* linePart = path.GetLinePart().Get();
    // Taken while the state and this path share the part; compared again at the end of the test.
    const int32_t references = linePart->GetRefCount();
    // Spans x 1 to 2 and y -1 to 1, so it meets only the path's first line and stays clear of the
    // vertical line at x = 10 and the rectangle at (20, 20).
    const GQuad quad(Point(1, -1), Point(2, -1), Point(2, 1), Point(1, 1));
    struct Case {
        const char* name;
        std::function<void(GOPath&)> paint;
    };
    const std::vector<Case> cases = {
        {"painting nothing", [](GOPath&) {}},
        {"stroked", [](GOPath& p) { p.SetPaintStroke(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.paint(path);
        const int32_t notified = path.mNotified;
        // Read after the row's own setter has run, so any difference below comes from the hit test
        // alone.
        const GOLineState* before = path.GetLinePart().Get();
        // The quad lies across the line from (0, 0) to (10, 0): the outline of a path that paints
        // nothing is found as a stroke one unit wide.
        EXPECT_TRUE(path.IntersectsQuad(quad));
        EXPECT_EQ(path.mNotified, notified);
        EXPECT_EQ(path.GetLinePart().Get(), before);
    }
    // Before any setter ran, the unpainted test left the shared part shared.
    GOPath untouched(state, TwoSubPaths(), GMatrix());
    EXPECT_TRUE(untouched.IntersectsQuad(quad));
    EXPECT_EQ(untouched.GetLinePart().Get(), linePart);
    // The count is back where it began: the first path gave up its share when it was set to
    // stroke, and this new path took one.
    EXPECT_EQ(linePart->GetRefCount(), references);
    EXPECT_EQ(untouched.GetLineWidth(), 1);
    EXPECT_FALSE(untouched.IsStroked());
}

// The source's parts pass through the state to the target by reference, so afterwards all three
// hold the same two objects. Copying equal values would fail these address checks.
TEST_F(GOPathTest, GraphicsStateRoundTripSharesLineAndColourParts) {
    GOPath source;
    source.SetLineWidth(7);
    source.SetFillColorSpace(Rgb());
    GOGraphicsState state;
    source.FillGraphicsState(state);
    EXPECT_EQ(state.GetLineState(), source.GetLinePart().Get());
    EXPECT_EQ(state.GetColorState(), source.GetColorPart().Get());
    CountingPath target;
    target.SetFromGraphicsState(state);
    EXPECT_EQ(target.GetLinePart().Get(), source.GetLinePart().Get());
    EXPECT_EQ(target.GetColorPart().Get(), source.GetColorPart().Get());
    // Applying a state may notify more than once, so the test asks only that it happens.
    EXPECT_GT(target.mNotified, 0);
}

// Shape, marked content and compatibility level come from the clip, while the line width comes
// from the state. The sub-paths are copied because each has one owner, which for the copies is the
// new path.
TEST_F(GOPathTest, APathMadeFromAClipCopiesItsSubPathsAndMarkedContent) {
    GOClipPath clip(TwoSubPaths());
    clip.SetCompatibilityLevel(2);
    GOGraphicsState state;
    state.SetLineWidth(3);
    GOPath path(clip, state);
    ASSERT_EQ(path.GetSubPathCount(), 2);
    EXPECT_NE(path.GetSubPath(0), clip.GetSubPath(0));
    EXPECT_EQ(path.GetSubPath(0)->GetOwnerPath(), &path);
    EXPECT_EQ(path.GetMarkedContentState(), clip.GetMarkedContentState());
    EXPECT_EQ(path.GetCompatibilityLevel(), 2);
    EXPECT_EQ(path.GetLineWidth(), 3);
    // Lengthens the clip's sub-path to four segments. The path's copy still has its three, the
    // move and two lines, which shows that no segments are shared.
    clip.GetSubPath(0)->LineTo(Point(50, 50));
    EXPECT_EQ(path.GetSubPath(0)->CountSegments(), 3);
}

} // namespace gopathtest
