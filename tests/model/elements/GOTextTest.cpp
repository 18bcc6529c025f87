// The text element: its parts and their sharing, construction, bounding box, processing and the
// setters that clear the outline.
#include "model/elements/GOText.h"
#include "model/elements/GOTextState.h"

#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GShortString.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/TextTestFonts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotexttest {

using texttestfonts::StandInSimpleFont;
// Carried by the exception that ThrowingVisitor raises. The tests count handled exceptions and
// don't compare this value.
constexpr int32_t kStagedTest = 1121015;

// Runs each test between a library startup and shutdown and keeps two fonts alive throughout. Two
// are needed so that a font replacement shows up as a changed pointer.
class GOTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the framework skip the rest of SetUp and the test body, while
        // TearDown still runs.
        ASSERT_TRUE(GOLibraryStartup());
        mFont = new StandInSimpleFont;
        mOtherFont = new StandInSimpleFont;
    }
    // The fonts are released by hand because members are destroyed only with the fixture, after
    // TearDown, which would be after the library has shut down.
    void TearDown() override {
        mFont = nullptr;
        mOtherFont = nullptr;
        GOLibraryShutdown();
    }
    // The tests compare these spaces by address, so they rely on the factory handing out the same
    // object on every call.
    GOColorSpaceResource* Rgb() { return GOObjectFactory::Instance()->GetDeviceRGBSpace(); }
    GOColorSpaceResource* Cmyk() { return GOObjectFactory::Instance()->GetDeviceCMYKSpace(); }

    // "AB" at size 10: the box (0, 0)-(10, 7).
    void Prepare(GOText& text) {
        text.SetFontSize(10);
        // This adds to the segment the constructor already made and doesn't replace it.
        text.AppendSegment(GBuffer("AB"), GMatrix());
    }

    GSharedObject<StandInSimpleFont> mFont;
    GSharedObject<StandInSimpleFont> mOtherFont;
};

TEST_F(GOTextTest, ATextFromCodesIsFilledBlackGrayWidthOneUnderTheIdentity) {
    GOText text(GShortString(static_cast<unsigned char>(0x41)), mFont.Get());
    EXPECT_TRUE(text.IsTextFilled());
    EXPECT_FALSE(text.IsTextStroked());
    EXPECT_EQ(text.GetTextFillMode(), 1);
    EXPECT_EQ(text.GetLineWidth(), 1.0);
    // The helper reports a difference, so expecting false means equal within its tolerance.
    EXPECT_FALSE(text.GetMatrix().IsNotNearlyEqual(GMatrix()));
    EXPECT_FALSE(text.GetTextMatrix().IsNotNearlyEqual(GMatrix()));
    // Asserted, not just expected, because the next line dereferences the pointer. The same goes
    // for the value below and for the component count before index 0 is read.
    ASSERT_NE(text.GetFillColor().GetColorSpace(), nullptr);
    EXPECT_EQ(text.GetFillColor().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    ASSERT_NE(text.GetFillColor().GetValue(), nullptr);
    GTable<double> components;
    text.GetFillColor().GetValue()->GetComponents(components);
    ASSERT_EQ(components.GetCount(), 1);
    EXPECT_EQ(components[0], 0.0);
    EXPECT_EQ(text.GetTextObjectNumber(), 0);
    EXPECT_EQ(text.GetFontResource(), mFont.Get());
    EXPECT_EQ(text.GetSegmentCount(), 1);
    std::vector<int32_t> kinds;
    text.GetKindSet().GetKinds(kinds);
    // Vectors compare element by element, so this fixes the order in which the kinds are listed as
    // well as their membership.
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 12, 18, 24, 25}));
    // The default state's parts are shared, not copied.
    EXPECT_EQ(text.GetLinePart().Get(), GOGraphicsState::Default()->GetLineState());
    EXPECT_EQ(text.GetColorPart().Get(), GOGraphicsState::Default()->GetColorState());
}

// In the scaled case the 10 by 7 box first becomes (0, 0)-(20, 14), then grows by 2 on every side
// to (-2, -2)-(22, 16). In the filled case the width of 2 must have no effect.
TEST_F(GOTextTest, TheBoxGrowsByHalfTheScaledLineWidthWhenStroked) {
    struct Case {
        const char* name;
        bool stroked;
        double width;
        GMatrix matrix;
        GRectBase<double> box;
    };
    const Case cases[] = {
        {"filled only", false, 2, GMatrix(), {0, 0, 10, 7}},
        {"stroked", true, 2, GMatrix(), {-1, -1, 11, 8}},
        // Width 2 seen through a matrix of scale 2 is 4: half of it on each side.
        {"stroked and scaled", true, 2, GMatrix(2, 0, 0, 2, 0, 0), {-2, -2, 22, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOText text(GShortString(), mFont.Get());
        // Relies on a text built from an empty string still having a segment 0 to fill.
        text.SetSegmentCodes(0, GBuffer("AB"));
        text.SetFontSize(10);
        text.SetMatrix(c.matrix);
        text.SetLineWidth(c.width);
        text.SetTextStroke(c.stroked);
        GRectBase<double> box;
        text.GetBBox(box, 0);
        EXPECT_NEAR(box.mX0, c.box.mX0, 1e-7);
        EXPECT_NEAR(box.mY0, c.box.mY0, 1e-7);
        EXPECT_NEAR(box.mX1, c.box.mX1, 1e-9);
        EXPECT_NEAR(box.mY1, c.box.mY1, 1e-9);
        // Asked as a text base, the text answers with the element's box.
        GRectBase<double> asBase;
        // The call goes through a base reference, so a version that ignored the stroke would
        // return the bare (0, 0)-(10, 7) box and fail the stroked cases.
        static_cast<GOTextBase&>(text).GetBoundingRect(asBase, 0);
        EXPECT_NEAR(asBase.mX0, c.box.mX0, 1e-7);
        EXPECT_NEAR(asBase.mY1, c.box.mY1, 1e-9);
    }
}

TEST_F(GOTextTest, ScaledLineWidthGoesThroughTheElementMatrix) {
    GOText text;
    text.SetMatrix(GMatrix(2, 0, 0, 2, 0, 0));
    // The setter takes the width as seen after the matrix and stores it divided by the scale: 1 /
    // 2 = 0.5. The scaled getter multiplies it back: 0.5 * 2 = 1.
    text.SetScaledLineWidth(1);
    EXPECT_DOUBLE_EQ(text.GetLineWidth(), 0.5);
    EXPECT_DOUBLE_EQ(text.GetScaledLineWidth(), 1);
    // An all-zero matrix has no scale to divide by, so the setter must leave the stored 0.5 alone
    // instead of producing an infinite or undefined width.
    text.SetMatrix(GMatrix(0, 0, 0, 0, 0, 0));
    text.SetScaledLineWidth(3);
    EXPECT_DOUBLE_EQ(text.GetLineWidth(), 0.5);
}

// Parts are shared until written. A setter first gives its text a separate part, so neither the
// other text nor the source state sees the change.
TEST_F(GOTextTest, SettersGiveTheTextPartsOfItsOwn) {
    GOGraphicsState state;
    GOText first(GString("A"), state);
    GOText second(GString("B"), state);
    // Establishes that both texts start on one colour part. Without this, the later checks could
    // pass with no sharing at all.
    EXPECT_EQ(first.GetColorPart().Get(), second.GetColorPart().Get());
    first.SetFillColorSpace(Cmyk());
    second.SetFillColor(GOColorSpec(Rgb()));
    EXPECT_EQ(first.GetFillColor().GetColorSpace(), Cmyk());
    EXPECT_EQ(second.GetFillColor().GetColorSpace(), Rgb());
    EXPECT_EQ(state.GetColorState()->GetFillColor().GetColorSpace()->GetType(),
              GOColorSpaceResource::kDeviceGray);
    first.SetLineWidth(4);
    EXPECT_EQ(second.GetLineWidth(), 1);
    // Editing the first text's line part must leave the second still pointing at the state's own
    // part, not at an equal copy.
    EXPECT_EQ(second.GetLinePart().Get(), state.GetLineState());
    first.SetTextKnockout(0);
    second.SetTextKnockout(1);
    EXPECT_EQ(first.GetTextKnockout(), 0);
    EXPECT_EQ(second.GetTextKnockout(), 1);
}

TEST_F(GOTextTest, OutlineChangingSettersClearTheOutline) {
    struct Case {
        const char* name;
        std::function<void(GOText&)> edit;
        bool clears;
    };
    // Dash is the case to watch: it is set beside width, cap, join and miter limit, yet unlike
    // them it leaves the cached outline valid.
    const std::vector<Case> cases = {
        {"line width", [](GOText& t) { t.SetLineWidth(3); }, true},
        {"line cap", [](GOText& t) { t.SetLineCap(1); }, true},
        {"line join", [](GOText& t) { t.SetLineJoin(2); }, true},
        {"miter limit", [](GOText& t) { t.SetMiterLimit(4); }, true},
        {"text stroke", [](GOText& t) { t.SetTextStroke(true); }, true},
        {"text fill", [](GOText& t) { t.SetTextFill(0); }, true},
        {"matrix", [](GOText& t) { t.SetMatrix(GMatrix(2, 0, 0, 2, 0, 0)); }, true},
        {"font size", [](GOText& t) { t.SetFontSize(3); }, true},
        {"flatness", [](GOText& t) { t.SetFlatness(5); }, false},
        {"stroke adjustment", [](GOText& t) { t.SetStrokeAdjustment(2); }, false},
        {"dash",
         [](GOText& t) {
             t.SetDashPattern(GTable<double>{1, 2}, 0.5);
         },
         false},
        {"fill colour", [](GOText& t) { t.SetFillColorValue(std::make_unique<GOTintValue>(0.5)); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOText text(GShortString(static_cast<unsigned char>(0x41)), mFont.Get());
        Prepare(text);
        GQuad quad;
        // Asking for the quad computes and caches the outline. The assertion below makes sure
        // there is something to clear before the edit runs.
        text.GetQuad(quad, 0);
        ASSERT_TRUE(text.GetCachedOutline().mValid);
        c.edit(text);
        // Checked in both directions: a setter that forgets to clear fails, and so does one that
        // throws the outline away needlessly.
        EXPECT_EQ(!text.GetCachedOutline().mValid, c.clears);
    }
}

// The line part is the same object in both texts, while the colour part is a new object that still
// refers to the same colour space.
TEST_F(GOTextTest, CloneSharesTheLinePartAndCopiesTheRest) {
    GOText text(GShortString(static_cast<unsigned char>(0x41)), mFont.Get());
    text.SetTextObjectNumber(7);
    text.SetTextStroke(true);
    text.SetFillColorSpace(Cmyk());
    GOCloneStrategyShallow strategy;
    std::unique_ptr<GOObject> object = text.Clone(strategy);
    auto* copy = dynamic_cast<GOText*>(object.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTextObjectNumber(), 7);
    EXPECT_EQ(copy->GetLinePart().Get(), text.GetLinePart().Get());
    EXPECT_NE(copy->GetColorPart().Get(), text.GetColorPart().Get());
    EXPECT_EQ(copy->GetFillColor().GetColorSpace(), Cmyk());
    EXPECT_EQ(copy->GetFontResource(), mFont.Get());
    // Editing the copy's codes and reading back the original's shows that the segments aren't
    // shared.
    copy->SetSegmentCodes(0, GBuffer("Z"));
    GBuffer codes;
    text.CopySegmentCodes(0, codes);
    // Built from pointer and length, so the comparison doesn't depend on a terminating zero in the
    // buffer.
    EXPECT_EQ(std::string(codes.Data(), codes.Length()), "A");
}

TEST_F(GOTextTest, ATextMadeFromAnotherTextBaseTakesTheStatesPartsAndTheMarkedContent) {
    GOText source(GShortString(static_cast<unsigned char>(0x41)), mFont.Get());
    source.SetCompatibilityLevel(3);
    GOGraphicsState state;
    // The source text keeps its default width of 1, so the 6 read back below can only have come
    // from the state.
    state.SetLineWidth(6);
    const GOText text(source, state);
    EXPECT_EQ(text.GetLinePart().Get(), state.GetLineState());
    EXPECT_EQ(text.GetLineWidth(), 6);
    EXPECT_EQ(text.GetCompatibilityLevel(), 3);
    EXPECT_EQ(text.GetMarkedContentState().Get(), source.GetMarkedContentState().Get());
    EXPECT_EQ(text.GetFontResource(), mFont.Get());
}

// Fails every text visit, to show that processing passes the exception to the visitor's handler
// and doesn't let it escape to the caller.
class ThrowingVisitor : public GORecordingVisitor {
public:
    void VisitText(GOText* text) override {
        // Recording comes before the throw; otherwise the call would be missing from mCalls.
        GORecordingVisitor::VisitText(text);
        throw GOSimpleException(kStagedTest);
    }
};

// Offers every resource a replacement and writes down the requests.
class ReplacingStrategy : public GOProcessingStrategyDefault {
public:
    bool FirstVisitOfResource(GOResource* resource, GOVisitor&) override {
        mOffered.push_back(resource);
        // Accepts every request, even for a resource seen before, so one space used for both fill
        // and stroke is counted twice.
        return true;
    }
    GSharedObject<GOResource> ReplaceResource(GOResource*) override {
        return GSharedObject<GOResource>(mReplacement);
    }
    void TranslateObject(GOResource* from, GOResource* to, bool) override {
        mTranslated.push_back({from, to});
    }
    void Stop() override { ++mStops; }

    // Not owned here: the test keeps the object alive while the visitor is in use.
    GOResource* mReplacement = nullptr;
    std::vector<GOResource*> mOffered;
    std::vector<std::pair<GOResource*, GOResource*>> mTranslated;
    int32_t mStops = 0;
};

// Inherits the throwing visit, so the replacement tests also show that a replacement holds when
// the visit itself fails.
class ReplacingVisitor : public ThrowingVisitor {
public:
    // Returns the member by reference, so what processing records can be read from the visitor
    // afterwards.
    GOProcessingStrategy& GetProcessingStrategy() override { return mReplacing; }
    ReplacingStrategy mReplacing;
};

// Two conditions apply in turn: the requested kinds decide whether the font is offered at all, and
// the selection decides whether the replacement is taken.
TEST_F(GOTextTest, FontsAreReplacedOnlyOnSelectedTextsThatAskForFontKinds) {
    struct Case {
        const char* name;
        std::vector<int32_t> kinds;
        bool selected;
        int32_t offered;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {"no font kinds", {}, true, 0, false},
        {"font kind, not selected", {34}, false, 1, false},
        {"font kind, selected", {34}, true, 1, true},
        {"Type 3 glyph content, selected", {8}, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOText text(GShortString(static_cast<unsigned char>(0x41)), mFont.Get());
        Prepare(text);
        GQuad quad;
        // Caches the outline first, so the check on mValid can tell a replaced font, which must
        // drop it, from a kept one, which must not.
        text.GetQuad(quad, 0);
        if (c.selected)
            text.PushSelection(true);
        ReplacingVisitor visitor;
        visitor.mReplacing.mReplacement = mOtherFont.Get();
        visitor.mReplacing.AddKinds(GOObjectKindSet::FromKinds(c.kinds));
        text.Process(visitor);
        EXPECT_EQ(int32_t(visitor.mReplacing.mOffered.size()), c.offered);
        EXPECT_EQ(text.GetFontResource(), c.replaced ? mOtherFont.Get() : mFont.Get());
        // Stop is expected once when a font was really replaced, and not when it was merely
        // offered.
        EXPECT_EQ(visitor.mReplacing.mStops, c.replaced ? 1 : 0);
        EXPECT_EQ(text.GetCachedOutline().mValid, c.replaced ? 0 : 1);
        // The failing visit went to the handler and ended the walk normally.
        EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitText"});
        EXPECT_EQ(visitor.mHandled, 1);
    }
}

// A colour space is offered only if its paint is in use. With fill mode 0 and a stroke, one space
// is offered and the fill keeps its CMYK space, even though the text is selected.
TEST_F(GOTextTest, ColourSpacesAreOfferedAsPaintedAndReplacedOnlyWhenSelected) {
    struct Case {
        const char* name;
        int32_t fill;
        bool stroke;
        bool selected;
        int32_t offered;
        bool fillReplaced;
        bool strokeReplaced;
    };
    const std::vector<Case> cases = {
        {"filled and stroked, selected", 1, true, true, 2, true, true},
        {"filled, not selected", 1, false, false, 1, false, false},
        {"stroked only, selected", 0, true, true, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOText text(GShortString(static_cast<unsigned char>(0x41)), mFont.Get());
        text.SetFillColorSpace(Cmyk());
        // Fill and stroke share one space, so the count of 2 in the first case shows that each use
        // is offered separately.
        text.SetStrokeColorSpace(Cmyk());
        text.SetTextFill(c.fill);
        text.SetTextStroke(c.stroke);
        if (c.selected)
            text.PushSelection(true);
        ReplacingVisitor visitor;
        visitor.mReplacing.mReplacement = Rgb();
        // Only this kind is requested, so the font is not offered and the counts below cover
        // colour spaces alone.
        visitor.mReplacing.AddKinds(GOObjectKindSet(9));
        text.Process(visitor);
        EXPECT_EQ(int32_t(visitor.mReplacing.mOffered.size()), c.offered);
        // The translation is registered whether or not the text is selected.
        EXPECT_EQ(int32_t(visitor.mReplacing.mTranslated.size()), c.offered);
        EXPECT_EQ(text.GetFillColor().GetColorSpace(), c.fillReplaced ? Rgb() : Cmyk());
        EXPECT_EQ(text.GetStrokeColor().GetColorSpace(), c.strokeReplaced ? Rgb() : Cmyk());
    }
}

TEST_F(GOTextTest, FillingTheStateCarriesEveryPartAndNoTextClip) {
    GOText text(GShortString(static_cast<unsigned char>(0x41)), mFont.Get());
    text.SetFontSize(9);
    text.SetMatrix(GMatrix(3, 0, 0, 3, 1, 1));
    text.SetLineWidth(2);
    GOGraphicsState state;
    // Set beforehand so that the false read below proves the fill resets the flag, and isn't just
    // the state's starting value.
    state.SetTextClip(true);
    text.FillGraphicsState(state);
    // Compared by address: the state takes over the text's own parts, not equal copies.
    EXPECT_EQ(state.GetTextState(), text.GetTextState());
    EXPECT_EQ(state.GetLineState(), text.GetLinePart().Get());
    EXPECT_EQ(state.GetColorState(), text.GetColorPart().Get());
    EXPECT_FALSE(state.GetMatrix().IsNotNearlyEqual(GMatrix(3, 0, 0, 3, 1, 1)));
    EXPECT_FALSE(state.GetTextClip());
    // The way back: a default text loaded from the filled state must end up with the first text's
    // font size, line width and matrix.
    GOText other;
    other.SetFromGraphicsState(state);
    EXPECT_EQ(other.GetFontSize(), 9);
    EXPECT_EQ(other.GetLineWidth(), 2);
    EXPECT_FALSE(other.GetMatrix().IsNotNearlyEqual(GMatrix(3, 0, 0, 3, 1, 1)));
}

} // namespace gotexttest
