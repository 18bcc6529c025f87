// Tiling patterns used as colours: the colour-space answers and their failures, equivalence
// under the pattern tolerance, the cell's initial state, reading, walking and committing the
// cell, the cell's place on the context stacks, and cells that paint their own pattern.

#include "model/elements/GOTilingColorSpace.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GORGBValue.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotilingcolorspacetest {

namespace {

// Exercises GOTilingColorSpace on small patterns built in memory. A test usually shapes a
// dictionary with PatternDict, wraps it with PatternStream and gets the space through Tiling; the
// cell is then read by GetContent or walked by Process, marked changed and committed. The order of
// these steps matters: an initial state counts only before the cell is read, and a commit yields a
// pattern only for a cell that is loaded and changed. The default graphics state, the context
// stacks and the comparison tolerance outlive a single space, so the tests restore them or check
// that they are empty again.
constexpr const char* kCell = "0 0 1 rg 0 0 5 5 re f";

class GOTilingColorSpaceTest : public specialspaces::SpecialSpaceFixture {
protected:
    // The content writer starts every element from the default graphics state.
    void SetUp() override {
        // Has to be read before CreateDefault: it records whether the default state is this test's
        // to release. One that existed already is left in place by TearDown.
        mOwnDefault = GOGraphicsState::Default() == nullptr;
        GOGraphicsState::CreateDefault();
        specialspaces::SpecialSpaceFixture::SetUp();
    }
    void TearDown() override {
        specialspaces::SpecialSpaceFixture::TearDown();
        if (mOwnDefault)
            GOGraphicsState::ReleaseDefault();
    }
    bool mOwnDefault = false;
    // matrixShift counts only together with withMatrix: PatternDict(3e-05, true) has a Matrix that
    // moves by (20.00003, 30), while PatternDict(3e-05) has no Matrix at all. XStep and YStep
    // differ, so mixing them up would be noticed.
    GADict PatternDict(double matrixShift = 0, bool withMatrix = false) {
        GADict dict = Dict({{"PatternType", Num(1)},
                            {"PaintType", Num(1)},
                            {"TilingType", Num(1)},
                            {"BBox", Numbers({0, 0, 10, 10})},
                            {"XStep", Num(10)},
                            {"YStep", Num(12)},
                            {"Resources", Dict({})}});
        if (withMatrix)
            dict.Put(GName("Matrix"), Numbers({1, 0, 0, 1, 20 + matrixShift, 30}));
        return dict;
    }
    GAStream PatternStream(const GADict& dict, const char* data = kCell) {
        return Stream(dict, data);
    }
    // Returns null after recording a failure, because a fatal ASSERT cannot be used in a function
    // that returns a value. A test that goes on to use the space has to stop on null itself.
    GOTilingColorSpace* Tiling(const GAObject& pattern) {
        auto* space = dynamic_cast<GOTilingColorSpace*>(Space(pattern));
        EXPECT_NE(space, nullptr);
        return space;
    }
    // GetData gives the decoded bytes: operators are found here in plain text even for a stream
    // whose Filter is FlateDecode.
    static std::string DataOf(const GAStream& stream) {
        GBuffer data;
        stream.GetData(data);
        return GBuffer::ToStdString(data);
    }
};

// Wants every kind, tiling contents among them.
class WalkingVisitor : public GORecordingVisitor {
public:
    WalkingVisitor() { mStrategy.AddKinds(GOObjectKindSet::FromKinds({1, 5, 9, 31, 32})); }
    // Optional. It runs while the cell is on the context stacks, so it is the place to look at the
    // stack tops or to walk the same space again from inside.
    std::function<void(GOTilingPatternContent*)> mOnEnter;
    void EnterTilingPatternContent(GOTilingPatternContent* content) override {
        GORecordingVisitor::EnterTilingPatternContent(content);
        if (mOnEnter)
            mOnEnter(content);
    }
};

TEST_F(GOTilingColorSpaceTest, AnswersAsAPatternSpaceWithoutBaseSpace) {
    GOTilingColorSpace* space = Tiling(PatternStream(PatternDict()));
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->GetType(), 4096);
    std::vector<int32_t> kinds;
    space->GetKindSet().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 31, 32, 71, 73}));
    GBuffer family;
    space->GetFamilyName(family);
    EXPECT_EQ(GBuffer::ToStdString(family), "TilingPattern");
    EXPECT_FALSE(space->IsUniform());
    EXPECT_EQ(space->CreateDefaultValue(), nullptr);
    EXPECT_EQ(space->AdoptValue(std::make_unique<GORGBValue>(0.1, 0.2, 0.3)), nullptr);
    EXPECT_EQ(FailureOf([&] { space->GetBaseSpace(); }), 1118000);
    EXPECT_EQ(space->GetProcessSpace(), nullptr);
    EXPECT_FALSE(GOColorSpaceResource::IsGrayOnly(space));
    EXPECT_TRUE(space->IsColored());
    EXPECT_DOUBLE_EQ(space->GetXStep(), 10);
    EXPECT_DOUBLE_EQ(space->GetYStep(), 12);
    GRectBase<double> box;
    space->GetBBox(box);
    EXPECT_TRUE(box.IsNearlyEqual(GRectBase<double>(0, 0, 10, 10)));
    // Starts as a scaling by 2, so the identity checked below shows that GetMatrix writes its
    // result even when the pattern has no Matrix entry.
    GMatrix matrix(2, 0, 0, 2, 0, 0);
    space->GetMatrix(matrix);
    EXPECT_TRUE(matrix.IsNearlyEqual(GMatrix()));
    space->SetMatrix(GMatrix(1, 0, 0, 1, 3, 4));
    // A dictionary fresh from PatternDict has no Matrix, so the array found in the space's own
    // object comes from SetMatrix.
    const GAObject written = PatternStream(PatternDict()).GetDict().Get(GName("Matrix"));
    const GAObject stored = GAStream(space->GetPDFObject()).GetDict().Get(GName("Matrix"));
    EXPECT_TRUE(written.IsNull() || !written.IsValid());
    ASSERT_EQ(stored.GetType(), GAObjectImp::kArray);
    EXPECT_TRUE(stored.IsDirect());
    space->GetMatrix(matrix);
    EXPECT_TRUE(matrix.IsNearlyEqual(GMatrix(1, 0, 0, 1, 3, 4)));
}

TEST_F(GOTilingColorSpaceTest, UnreadableEntriesFailWithTheirIds) {
    struct Case {
        const char* name;
        const char* key;
        GAObject value; // the invalid object: the key removed
        int32_t id;
        std::function<void(GOTilingColorSpace&)> call;
    };
    GRectBase<double> box;
    const Case cases[] = {
        {"no BBox", "BBox", GAObject(), 1118002, [&](GOTilingColorSpace& s) { s.GetBBox(box); }},
        {"BBox of names", "BBox", Names({"a", "b", "c", "d"}), 1118002,
         [&](GOTilingColorSpace& s) { s.GetBBox(box); }},
        {"no XStep", "XStep", GAObject(), 1118001, [](GOTilingColorSpace& s) { s.GetXStep(); }},
        {"YStep a name", "YStep", N("big"), 1118001, [](GOTilingColorSpace& s) { s.GetYStep(); }},
        {"no PaintType", "PaintType", GAObject(), 1118000,
         [](GOTilingColorSpace& s) { s.IsColored(); }},
        {"Resources a number", "Resources", Num(4), 1118001,
         [](GOTilingColorSpace& s) { s.GetResourceManager(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dictionary for each case keeps one broken entry from reaching the next. The const
        // covers the handle only: Put and Remove still change the dictionary.
        const GADict dict = PatternDict();
        if (c.value.IsValid())
            dict.Put(GName(c.key), c.value);
        else
            dict.Remove(GName(c.key));
        // The space is built despite the bad entry; the failure comes only when the accessor of
        // that entry is called.
        GOTilingColorSpace* space = Tiling(PatternStream(dict));
        ASSERT_NE(space, nullptr);
        if (std::string(c.key) == "Resources") {
            // A number is no dictionary: the pattern gets empty resources of its own.
            EXPECT_NE(space->GetResourceManager(), nullptr);
            continue;
        }
        EXPECT_EQ(FailureOf([&] { c.call(*space); }), c.id);
    }
    const GADict uncoloured = PatternDict();
    uncoloured.Put(GName("PaintType"), Num(2));
    EXPECT_FALSE(Tiling(PatternStream(uncoloured))->IsColored());
}

TEST_F(GOTilingColorSpaceTest, EquivalenceUsesThePatternToleranceAndRestoresTheOldOne) {
    struct Case {
        const char* name;
        double shift;
        bool equivalent;
    };
    // The shift goes into the horizontal translation, so the middle case compares 20 with
    // 20.00003. That is far more than the 2e-07 set below allows, even taken relative to 20
    // (1.5e-06), so the two are equal only under the looser pattern tolerance.
    const Case cases[] = {
        {"same", 0, true},
        {"3e-05 apart", 3e-05, true},
        {"1e-4 apart", 1e-4, false},
    };
    const double tolerance = 2e-07;
    GComparisonTolerance::SetTolerance(tolerance);
    // The opposite of the mode restored at the end, so a comparison that left the default mode
    // behind instead of the caller's would be caught.
    GComparisonTolerance::SetRelative(true);
    GOTilingColorSpace* base = Tiling(PatternStream(PatternDict(0, true)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOTilingColorSpace* other = Tiling(PatternStream(PatternDict(c.shift, true)));
        EXPECT_EQ(base->IsEquivalent(*other), c.equivalent);
        EXPECT_EQ(base->IsEqual(*other), c.equivalent);
        // Checked for equal and unequal pairs alike: leaving the comparison early on a difference
        // must not skip putting the old settings back.
        EXPECT_EQ(GComparisonTolerance::GetTolerance(), tolerance);
        EXPECT_TRUE(GComparisonTolerance::GetRelative());
    }
    EXPECT_FALSE(base->IsEquivalent(*Factory().GetDeviceRGBSpace()));
    // The settings are static and outlive the test. The checks in the loop are EXPECTs, so a
    // failed one does not keep the test from reaching this reset.
    GComparisonTolerance::SetTolerance(GComparisonTolerance::kDefaultTolerance);
    GComparisonTolerance::SetRelative(false);
}

TEST_F(GOTilingColorSpaceTest, TheInitialStateIsTakenOnlyBeforeTheCellIsRead) {
    GOTilingColorSpace* space = Tiling(PatternStream(PatternDict()));
    GOGraphicsState state;
    if (const GOGraphicsState* defaults = GOGraphicsState::Default())
        state.Assign(*defaults);
    state.SetLineWidth(7);
    // This part of the state is not taken over: the cell starts with the identity, although the
    // painting state scales by 2 and moves by 10.
    state.SetMatrix(GMatrix(2, 0, 0, 2, 10, 10));
    space->SetInitialGraphicsState(state);
    GOGraphicsState initial;
    space->GetInitialGraphicsState(initial, 1);
    EXPECT_DOUBLE_EQ(initial.GetLineWidth(), 7);
    EXPECT_TRUE(initial.GetMatrix().IsNearlyEqual(GMatrix()));
    EXPECT_EQ(initial.GetClipState(), nullptr);

    // Reading the cell fixes its initial state: the width stays 7 although 3 is offered
    // afterwards.
    ASSERT_NE(space->GetContent(), nullptr);
    EXPECT_TRUE(space->IsContentLoaded());
    state.SetLineWidth(3);
    space->SetInitialGraphicsState(state);
    space->GetInitialGraphicsState(initial, 1);
    EXPECT_DOUBLE_EQ(initial.GetLineWidth(), 7);
}

TEST_F(GOTilingColorSpaceTest, AVisitorWithoutTilingContentsNeverReadsTheCell) {
    GOTilingColorSpace* space = Tiling(PatternStream(PatternDict()));
    // Used as it comes, without the kinds that WalkingVisitor adds, so Process reports the space
    // itself and goes no further.
    GORecordingVisitor visitor;
    space->Process(visitor);
    EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitColorSpaceResource"});
    EXPECT_FALSE(space->IsContentLoaded());
    EXPECT_EQ(space->CommitContent(true, false), nullptr);
    // A cell read but unchanged commits nothing either.
    space->GetContent();
    EXPECT_EQ(space->CommitContent(true, false), nullptr);
    EXPECT_EQ(space->CommitContent(true, true), nullptr);
}

TEST_F(GOTilingColorSpaceTest, AChangedCellGoesToANewPatternAndTheOldStreamStays) {
    const GAStream stream = PatternStream(PatternDict(0, true));
    GOTilingColorSpace* space = Tiling(stream);
    WalkingVisitor visitor;
    GMatrix entered;
    int32_t tilingCount = 0;
    visitor.mOnEnter = [&](GOTilingPatternContent* content) {
        // Taken inside the hook because the cell's entries on the context stacks last only as long
        // as the walk; after Process the tiling count is 0 again.
        entered = GOContextStack::TopContentMatrix();
        tilingCount = GOContextStack::GetTilingCount();
        // A change marked during the walk is taken up by Process itself: the test makes no commit
        // of its own before it finds the cell unloaded.
        content->SetChanged();
    };
    space->Process(visitor);
    EXPECT_EQ(visitor.mHandled, 0);
    // The cell maps through the pattern matrix and counts as a tiling content.
    EXPECT_TRUE(entered.IsNearlyEqual(GMatrix(1, 0, 0, 1, 20, 30)));
    EXPECT_EQ(tilingCount, 1);
    EXPECT_EQ(GOContextStack::GetTilingCount(), 0);
    EXPECT_EQ(DataOf(stream), kCell);
    EXPECT_FALSE(stream.GetDict().HasKey(GName("Filter")));
    // The cell was handed on with the changes: it is read again from the unchanged stream.
    EXPECT_FALSE(space->IsContentLoaded());

    // Committing directly shows the new pattern.
    space->GetContent()->SetChanged();
    // With (true, false) a different space comes back, holding the new content, while the changed
    // one keeps its old stream.
    GOTilingColorSpace* fresh = space->CommitContent(true, false);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, space);
    const GAStream written(fresh->GetPDFObject());
    const GAObject filter = written.GetDict().Get(GName("Filter"));
    ASSERT_EQ(filter.GetType(), GAObjectImp::kName);
    EXPECT_TRUE(GAName(filter).EqualsChars("FlateDecode"));
    const std::string operators = DataOf(written);
    EXPECT_NE(operators.find("re"), std::string::npos) << operators;
    EXPECT_NE(operators.find("f"), std::string::npos) << operators;
    EXPECT_DOUBLE_EQ(fresh->GetXStep(), 10);
    EXPECT_EQ(DataOf(stream), kCell);

    // In place the pattern's own stream is rewritten.
    space->GetContent()->SetChanged();
    // With (false, true) the same space comes back and its stream is overwritten; no Filter is
    // added, unlike in the new pattern above.
    EXPECT_EQ(space->CommitContent(false, true), space);
    EXPECT_NE(DataOf(stream).find("re"), std::string::npos);
    EXPECT_FALSE(stream.GetDict().HasKey(GName("Filter")));
}

// Renderers start a cell from states of their own: a parameter the cell sets is written back
// even where it equals the state the cell was first painted in, which stays the cell's.
TEST_F(GOTilingColorSpaceTest, ACellWrittenBackKeepsWhatItSetsToThePaintingState) {
    struct Case {
        const char* name;
        const char* cell;
        std::function<void(GOGraphicsState&)> paint;
        const char* kept;
    };
    // Each case paints with exactly the value the cell sets itself. A writer that left out
    // whatever equals the painting state would drop the operator, so the rewritten stream is
    // searched for it: " w" is found in "3 w".
    const Case cases[] = {
        {"line width", "3 w 0 0 m 5 5 l S", [](GOGraphicsState& s) { s.SetLineWidth(3); }, " w"},
        {"fill colour", "0 0 1 rg 0 0 5 5 re f",
         [this](GOGraphicsState& s) {
             s.SetFillColor(
                 GOColorSpec(Factory().GetDeviceRGBSpace(), std::make_unique<GORGBValue>(0, 0, 1)));
         },
         " rg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GAStream stream = PatternStream(PatternDict(), c.cell);
        GOTilingColorSpace* space = Tiling(stream);
        GOGraphicsState painted;
        painted.Assign(*GOGraphicsState::Default());
        c.paint(painted);
        // Has to come before GetContent, which fixes the initial state; the other way round the
        // painting state would be ignored and the case would prove nothing.
        space->SetInitialGraphicsState(painted);
        space->GetContent()->SetChanged();
        ASSERT_EQ(space->CommitContent(false, true), space);
        EXPECT_NE(DataOf(stream).find(c.kept), std::string::npos) << DataOf(stream);
        GOGraphicsState initial;
        space->GetInitialGraphicsState(initial, 0);
        GOGraphicsState expected;
        expected.Assign(painted);
        expected.SetMatrix(GMatrix());
        EXPECT_DOUBLE_EQ(initial.GetLineWidth(), expected.GetLineWidth());
        EXPECT_TRUE(initial.GetFillColor() == expected.GetFillColor());
    }
}

TEST_F(GOTilingColorSpaceTest, ACellPaintingItsOwnPatternIsNotEnteredAgain) {
    const GADict dict = PatternDict();
    // The stream is made before the resources because P0 has to name the stream itself. It shares
    // its dictionary with dict, so the Put that follows closes the circle.
    const GAStream stream = PatternStream(dict, "/Pattern cs /P0 scn 0 0 5 5 re f");
    dict.Put(GName("Resources"), Dict({{"Pattern", Dict({{"P0", stream}})}}));
    GOTilingColorSpace* space = Tiling(stream);
    WalkingVisitor visitor;
    int32_t inner = 0;
    // Walks the same space again from inside its own cell, on the first entry only. If the cell
    // were entered a second time, the count of 2 would stop the recursion and fail the check after
    // the walk.
    visitor.mOnEnter = [&](GOTilingPatternContent*) {
        // What the walk of the cell meets again.
        if (++inner == 1) {
            const int32_t before = visitor.mHandled;
            space->Process(visitor);
            // The refusal reaches the visitor as one handled failure, not as an exception that
            // would break off the outer walk.
            EXPECT_EQ(visitor.mHandled, before + 1);
        }
    };
    space->Process(visitor);
    EXPECT_EQ(inner, 1);
    // The walk reached the end, the failure given to the handler.
    EXPECT_GE(visitor.mHandled, 1);
    EXPECT_EQ(GOContextStack::GetTilingCount(), 0);
}

// What the reader does where a pattern is painted: a tiling cell takes the state of that place,
// and a shading pattern's own parameters apply to what it paints.
TEST_F(GOTilingColorSpaceTest, TheReaderGivesCellsTheirStateAndShadingsTheirParameters) {
    const GAStream inner = PatternStream(PatternDict());
    const GADict shading = Dict({{"ShadingType", Num(2)},
                                 {"ColorSpace", N("DeviceGray")},
                                 {"Coords", Numbers({0, 0, 10, 0})},
                                 {"Function", Type2({0}, {1})}});
    const GADict gradient = Dict(
        {{"PatternType", Num(2)}, {"Shading", shading}, {"ExtGState", Dict({{"ca", Num(0.25)}})}},
        GAObjectImp::kCreateIndirect);
    const GADict dict = PatternDict();
    dict.Put(GName("Resources"), Dict({{"Pattern", Dict({{"In", inner}, {"Sh", gradient}})}}));
    GOTilingColorSpace* outer =
        Tiling(PatternStream(dict, "4 w 2 0 0 2 5 5 cm /Pattern cs /In scn 0 0 5 5 re f "
                                   "/Pattern cs /Sh scn 0 0 6 6 re f"));
    // Asking for the same pattern object gives the same space, so this is the one the reader meets
    // as /In. It is fetched but not read, since a cell already read would no longer take the
    // state.
    GOTilingColorSpace* cell = Tiling(inner);
    ASSERT_NE(outer->GetContent(), nullptr);
    GOGraphicsState initial;
    cell->GetInitialGraphicsState(initial, 1);
    EXPECT_DOUBLE_EQ(initial.GetLineWidth(), 4);
    EXPECT_TRUE(initial.GetMatrix().IsNearlyEqual(GMatrix()));
    ASSERT_EQ(outer->GetContent()->GetCount(), 2);
    GOGraphicsState painted;
    if (const GOGraphicsState* defaults = GOGraphicsState::Default())
        painted.Assign(*defaults);
    auto* first = dynamic_cast<GOElement*>(outer->GetContent()->GetAt(0));
    auto* second = dynamic_cast<GOElement*>(outer->GetContent()->GetAt(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // One state object is filled from both elements in turn. The alpha of 1 after the first shows
    // that the 0.25 belongs to the shading pattern and is not in force for the whole cell.
    first->FillGraphicsState(painted);
    EXPECT_DOUBLE_EQ(painted.GetFillAlpha(), 1);
    second->FillGraphicsState(painted);
    EXPECT_DOUBLE_EQ(painted.GetFillAlpha(), 0.25);
}

// A pattern whose resources name itself (or another pattern naming it) as a default space is
// built once, without that default space; building it never goes round.
TEST_F(GOTilingColorSpaceTest, DefaultSpacesLeadingBackToThePatternAreLeftOut) {
    const GADict dict = PatternDict();
    const GAStream self = PatternStream(dict);
    const GADict other = PatternDict();
    const GAStream second = PatternStream(other);
    // Put in after both streams exist, which makes the circles possible: self names itself as
    // DefaultRGB and second as DefaultGray, and second names self as DefaultCMYK.
    dict.Put(GName("Resources"),
             Dict({{"ColorSpace", Dict({{"DefaultRGB", self}, {"DefaultGray", second}})}}));
    other.Put(GName("Resources"), Dict({{"ColorSpace", Dict({{"DefaultCMYK", self}})}}));
    GOTilingColorSpace* space = Tiling(self);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->GetDefaultRGB(), nullptr);
    EXPECT_EQ(Space(self), space);
    GOTilingColorSpace* next = Tiling(second);
    ASSERT_NE(next, nullptr);
    // The link to the other pattern is kept, and it leads to the same object that asking for
    // second gives directly.
    EXPECT_EQ(space->GetDefaultGray(), next);
}

// A cell whose content breaks off (a dictionary never closed) fails each time it is asked for:
// the part read before the break is not handed to a later painting, which would paint what the
// first one did not.
TEST_F(GOTilingColorSpaceTest, ACellThatCannotBeReadWholeFailsEveryTime) {
    // The operators before the break are complete and paint a rectangle, so there is a partial
    // cell that could wrongly be kept.
    GOTilingColorSpace* space = Tiling(PatternStream(PatternDict(), "0 0 1 rg 0 0 5 5 re f <<"));
    // A single attempt would pass even if the partial cell were kept; the later ones show that a
    // failed read leaves nothing to hand out.
    for (int32_t attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_THROW(space->GetContent(), GException);
    }
}

TEST_F(GOTilingColorSpaceTest, ReleasingDropsTheCellAndTheInitialState) {
    GOTilingColorSpace* space = Tiling(PatternStream(PatternDict()));
    GOGraphicsState state;
    if (const GOGraphicsState* defaults = GOGraphicsState::Default())
        state.Assign(*defaults);
    state.SetLineWidth(9);
    space->SetInitialGraphicsState(state);
    space->GetContent();
    space->ReleaseCachedContent();
    EXPECT_FALSE(space->IsContentLoaded());
    GOGraphicsState initial;
    space->GetInitialGraphicsState(initial, 1);
    // Compared with 9 only, so the test does not depend on the width a cell starts from when no
    // state was given.
    EXPECT_NE(initial.GetLineWidth(), 9);
}

} // namespace

} // namespace gotilingcolorspacetest
