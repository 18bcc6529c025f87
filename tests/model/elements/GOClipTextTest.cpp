// Clip texts: made from a text, their matrix part and its sharing with graphics states, what
// they put into a state and take from one, copies, processing with the font offered, and the
// hit test that decides by the bounding rectangle before it looks at glyphs.
#include "model/elements/GOClipText.h"

#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/content/GOMatrixState.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextState.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/ModelTestObjects.h"
#include "tests/model/TextTestFonts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocliptexttest {

using texttestfonts::CountingEncoding;
using texttestfonts::StandInSimpleFont;
using Box = GRectBase<double>;
using Point = GPointBase<double>;
constexpr int32_t kStagedFailure = 1121015;

// Counts what the clip text tells its owner.
class CountingContent : public PlainContent {
public:
    void SetChanged() override {
        ++mChanges;
        PlainContent::SetChanged();
    }
    int32_t mChanges = 0;
};

bool SameMatrix(const GMatrix& a, const GMatrix& b) {
    return a.mA == b.mA && a.mB == b.mB && a.mC == b.mC && a.mD == b.mD && a.mE == b.mE &&
           a.mF == b.mF;
}

void ExpectBox(const Box& actual, const Box& expected) {
    // The glyph boxes start a few hundred-millionths off the origin.
    EXPECT_NEAR(actual.mX0, expected.mX0, 1e-7);
    EXPECT_NEAR(actual.mY0, expected.mY0, 1e-7);
    EXPECT_NEAR(actual.mX1, expected.mX1, 1e-9);
    EXPECT_NEAR(actual.mY1, expected.mY1, 1e-9);
}

class GOClipTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mFont = new StandInSimpleFont;
        mOtherFont = new StandInSimpleFont;
    }
    void TearDown() override {
        mFont = nullptr;
        mOtherFont = nullptr;
        GOLibraryShutdown();
    }

    // "AB" at size 10 in the stand-in font: the box (0, 0)-(10, 7) in text space.
    void Prepare(GOTextBase& text) {
        text.SetFontResource(mFont.Get());
        text.SetFontSize(10);
        text.AppendSegment(GBuffer("AB"), GMatrix());
    }

    GSharedObject<StandInSimpleFont> mFont;
    GSharedObject<StandInSimpleFont> mOtherFont;
};

TEST_F(GOClipTextTest, AClipTextFromATextCopiesItsBaseUnderTheIdentity) {
    GOText text;
    Prepare(text);
    text.SetMatrix(GMatrix(2, 0, 0, 2, 0, 0));
    GOMarkedContentLevels levels;
    levels.Append(
        GSharedObject<GOMarkedContentProperty>(new GOMarkedContentProperty(GBuffer("Span"))));
    text.SetMarkedContentState(
        GSharedObject<GOMarkedContentState>(new GOMarkedContentState(levels)));
    text.SetCompatibilityLevel(2);
    GQuad quad;
    text.GetQuad(quad, 0);
    const int32_t chars = text.GetCharCount();

    const GOClipText clip(text);
    EXPECT_EQ(clip.GetTextState(), text.GetTextState());
    ASSERT_EQ(clip.GetSegmentCount(), 1);
    GBuffer codes;
    clip.CopySegmentCodes(0, codes);
    EXPECT_EQ(codes, GBuffer("AB"));
    EXPECT_NE(&clip.GetGlyphRun(), &text.GetGlyphRun());
    EXPECT_EQ(const_cast<GOClipText&>(clip).GetCharCount(), chars);
    EXPECT_EQ(clip.GetMarkedContentState().Get(), text.GetMarkedContentState().Get());
    EXPECT_EQ(clip.GetCompatibilityLevel(), 2);
    // The text's element matrix stays with the text: the clip text starts from the identity of
    // the default state's shared matrix part.
    EXPECT_EQ(clip.GetMatrixState(), GOGraphicsState::Default()->GetMatrixState());
    EXPECT_TRUE(SameMatrix(clip.GetMatrix(), GMatrix()));
    std::vector<int32_t> kinds;
    clip.GetKindSet().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 12, 24, 26, 47}));
}

// The outline the text cached lies in the text's space; under the clip text's own matrix it
// is measured anew, so that the box and the glyph test agree.
TEST_F(GOClipTextTest, TheBoxIsMeasuredUnderTheClipTextsOwnMatrix) {
    struct Case {
        const char* name;
        GMatrix textMatrix;
        bool outlineKept;
    };
    const Case cases[] = {
        {"a text under the identity", GMatrix(), true},
        {"a scaled text", GMatrix(2, 0, 0, 2, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOText text;
        Prepare(text);
        text.SetMatrix(c.textMatrix);
        GQuad quad;
        text.GetQuad(quad, 0);
        GOClipText clip(text);
        EXPECT_EQ(clip.GetCachedOutline().mValid, c.outlineKept ? 1 : 0);
        Box box;
        clip.GetBBox(box, 0);
        ExpectBox(box, Box(0, 0, 10, 7));
    }
}

TEST_F(GOClipTextTest, ContainsOnlyItselfAndAnswersAsAClipWithText) {
    GOClipText clip;
    GOClipText other;
    EXPECT_TRUE(clip.Contains(nullptr));
    EXPECT_TRUE(clip.Contains(&clip));
    EXPECT_FALSE(clip.Contains(&other));
    EXPECT_TRUE(clip.HasClips());
    EXPECT_TRUE(clip.ContainsText());
}

// The matrix part is the identity until a part is installed or a matrix set; setting a matrix
// on a part shared with a state gives the clip text a part of its own. Every change clears the
// outline and tells the owner.
TEST_F(GOClipTextTest, TheMatrixPartIsSharedUntilAMatrixIsSet) {
    enum Step { kNone, kInstall, kSetShared, kSetOwn };
    struct Case {
        const char* name;
        Step step;
        GMatrix matrix;
        bool sharesStatePart;
        GMatrix stateMatrix;
        Box box;
        int32_t changes;
    };
    const GMatrix scale(2, 0, 0, 3, 1, 1);
    const Case cases[] = {
        {"as built", kNone, GMatrix(), false, scale, Box(0, 0, 10, 7), 0},
        {"a state's part installed", kInstall, scale, true, scale, Box(1, 1, 21, 22), 1},
        {"set while shared with the state", kSetShared, GMatrix(1, 0, 0, 1, 5, 0), false, scale,
         Box(5, 0, 15, 7), 2},
        {"set on a part of its own", kSetOwn, GMatrix(1, 0, 0, 1, 0, 5), false, scale,
         Box(0, 5, 10, 12), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOText text;
        Prepare(text);
        GOClipText clip(text);
        CountingContent content;
        clip.SetOwnerContent(&content);
        GOGraphicsState state;
        state.SetMatrix(scale);
        Box before;
        clip.GetBBox(before, 0);
        GOMatrixState* ownPart = nullptr;
        switch (c.step) {
        case kNone:
            break;
        case kInstall:
            clip.SetMatrixState(state.GetMatrixState());
            break;
        case kSetShared:
            clip.SetMatrixState(state.GetMatrixState());
            clip.SetMatrix(c.matrix);
            break;
        case kSetOwn:
            clip.SetMatrix(GMatrix(4, 0, 0, 4, 0, 0));
            ownPart = clip.GetMatrixState();
            clip.SetMatrix(c.matrix);
            EXPECT_EQ(clip.GetMatrixState(), ownPart) << "overwritten in place";
            break;
        }
        EXPECT_TRUE(SameMatrix(clip.GetMatrix(), c.matrix));
        EXPECT_EQ(clip.GetMatrixState() == state.GetMatrixState(), c.sharesStatePart);
        EXPECT_TRUE(SameMatrix(state.GetMatrix(), c.stateMatrix));
        EXPECT_EQ(state.GetMatrixState()->GetRefCount(), c.sharesStatePart ? 2 : 1);
        Box box;
        clip.GetBBox(box, 0);
        ExpectBox(box, c.box);
        EXPECT_EQ(content.mChanges, c.changes);
        clip.SetOwnerContent(nullptr);
    }
}

TEST_F(GOClipTextTest, NoMatrixPartLeavesTheClipTextAsItWas) {
    GOClipText clip;
    GOMatrixState* part = clip.GetMatrixState();
    clip.SetMatrixState(nullptr);
    EXPECT_EQ(clip.GetMatrixState(), part);
}

// A state filled by a clip text turns text clipping on; one filled by a text turns it off.
TEST_F(GOClipTextTest, FillingAStateSetsTheTextClipFlagOfAClipTextOnly) {
    GOText text;
    Prepare(text);
    GOClipText clip(text);
    GOGraphicsState source;
    source.SetMatrix(GMatrix(3, 0, 0, 3, 0, 0));
    clip.SetMatrixState(source.GetMatrixState());
    struct Case {
        const char* name;
        const GOTextBase* base;
        bool flagBefore;
        bool flagAfter;
    };
    const Case cases[] = {
        {"a clip text", &clip, false, true},
        {"a clip text, flag already set", &clip, true, true},
        {"a text", &text, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOGraphicsState state;
        state.SetTextClip(c.flagBefore);
        c.base->FillGraphicsState(state);
        EXPECT_EQ(state.GetTextClip(), c.flagAfter);
        EXPECT_EQ(state.GetTextState(), c.base->GetTextState());
    }
    GOGraphicsState state;
    clip.FillGraphicsState(state);
    EXPECT_EQ(state.GetMatrixState(), source.GetMatrixState());
}

TEST_F(GOClipTextTest, TakingAStateSharesItsMatrixAndTextParts) {
    GOText text;
    Prepare(text);
    GOClipText clip(text);
    GQuad quad;
    clip.GetQuad(quad, 0);
    CountingContent content;
    clip.SetOwnerContent(&content);
    GOGraphicsState state;
    state.SetMatrix(GMatrix(2, 0, 0, 2, 0, 0));
    state.SetTextState(clip.GetTextState());
    state.SetFontSize(20);
    clip.SetFromGraphicsState(state);
    EXPECT_EQ(clip.GetMatrixState(), state.GetMatrixState());
    EXPECT_EQ(clip.GetTextState(), state.GetTextState());
    EXPECT_EQ(clip.GetFontSize(), 20);
    EXPECT_EQ(clip.GetCachedOutline().mValid, 0);
    // Once for the matrix part and once for the text part.
    EXPECT_EQ(content.mChanges, 2);
    Box box;
    clip.GetBBox(box, 0);
    ExpectBox(box, Box(0, 0, 40, 28));
    clip.SetOwnerContent(nullptr);
}

TEST_F(GOClipTextTest, ACopySharesTheMatrixPartAndCopiesTheText) {
    GOText text;
    Prepare(text);
    GOClipText clip(text);
    GOGraphicsState state;
    state.SetMatrix(GMatrix(2, 0, 0, 2, 0, 0));
    clip.SetMatrixState(state.GetMatrixState());
    GOCloneStrategyShallow strategy;
    const std::unique_ptr<GOObject> object = clip.Clone(strategy);
    auto* copy = dynamic_cast<GOClipText*>(object.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMatrixState(), clip.GetMatrixState());
    EXPECT_NE(copy->GetTextState(), nullptr);
    EXPECT_EQ(copy->GetFontResource(), mFont.Get());
    EXPECT_EQ(copy->GetFontSize(), 10);
    EXPECT_NE(&copy->GetGlyphRun(), &clip.GetGlyphRun());
    GBuffer codes;
    copy->CopySegmentCodes(0, codes);
    EXPECT_EQ(codes, GBuffer("AB"));
    EXPECT_EQ(copy->GetRefCount(), 0);
    Box box;
    copy->GetBBox(box, 0);
    ExpectBox(box, Box(0, 0, 20, 14));
}

// Writes down which object the walk's context names while the clip text is visited.
class ContextVisitor : public GORecordingVisitor {
public:
    void VisitClipText(GOClipText* clip) override {
        GORecordingVisitor::VisitClipText(clip);
        mCurrent = GOContextStack::CurrentObject();
        mDepth = GOContextStack::GetObjectDepth();
        if (mFails)
            throw GOSimpleException(kStagedFailure);
    }
    GOObject* mCurrent = nullptr;
    int32_t mDepth = 0;
    bool mFails = false;
};

TEST_F(GOClipTextTest, ProcessingVisitsTheClipTextInsideItsObjectContext) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the visit fails" : "the visit succeeds");
        GOClipText clip;
        ContextVisitor visitor;
        visitor.mFails = fails;
        const int32_t depth = GOContextStack::GetObjectDepth();
        clip.Process(visitor);
        EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitClipText"});
        EXPECT_EQ(visitor.mCurrent, &clip);
        EXPECT_EQ(visitor.mDepth, depth + 1);
        EXPECT_EQ(GOContextStack::GetObjectDepth(), depth);
        EXPECT_EQ(visitor.mHandled, fails ? 1 : 0);
    }
}

// A handler that passes the failure on (as the rasteriser's does) still finds the walk's
// object context as it was before the clip text.
TEST_F(GOClipTextTest, AFailurePassedOnByTheHandlerLeavesTheObjectContext) {
    GOClipText clip;
    ContextVisitor visitor;
    visitor.mFails = true;
    visitor.mRethrow = true;
    const int32_t depth = GOContextStack::GetObjectDepth();
    int32_t error = 0;
    try {
        clip.Process(visitor);
    } catch (const GException& e) {
        error = e.GetErrorId();
    }
    EXPECT_EQ(error, kStagedFailure);
    EXPECT_EQ(visitor.mHandled, 1);
    EXPECT_EQ(GOContextStack::GetObjectDepth(), depth);
    EXPECT_EQ(GOContextStack::CurrentObject(), nullptr);
}

// Offers every resource a replacement and writes down the requests.
class ReplacingStrategy : public GOProcessingStrategyDefault {
public:
    bool FirstVisitOfResource(GOResource* resource, GOVisitor&) override {
        mOffered.push_back(resource);
        return true;
    }
    GSharedObject<GOResource> ReplaceResource(GOResource*) override {
        return GSharedObject<GOResource>(mReplacement);
    }
    void Stop() override { ++mStops; }

    GOResource* mReplacement = nullptr;
    std::vector<GOResource*> mOffered;
    int32_t mStops = 0;
};

class ReplacingVisitor : public GORecordingVisitor {
public:
    GOProcessingStrategy& GetProcessingStrategy() override { return mReplacing; }
    ReplacingStrategy mReplacing;
};

TEST_F(GOClipTextTest, OnlyTheFontIsOfferedAndReplacedOnASelectedClipText) {
    struct Case {
        const char* name;
        std::vector<int32_t> kinds;
        bool selected;
        int32_t offered;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {"no font kinds", {9, 22, 26, 47}, true, 0, false},
        {"font kind, not selected", {34}, false, 1, false},
        {"font kind, selected", {34}, true, 1, true},
        {"Type 3 glyph content, selected", {8}, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOText text;
        Prepare(text);
        GOClipText clip(text);
        GQuad quad;
        clip.GetQuad(quad, 0);
        if (c.selected)
            clip.PushSelection(true);
        CountingContent content;
        clip.SetOwnerContent(&content);
        ReplacingVisitor visitor;
        visitor.mReplacing.mReplacement = mOtherFont.Get();
        visitor.mReplacing.AddKinds(GOObjectKindSet::FromKinds(c.kinds));
        clip.Process(visitor);
        EXPECT_EQ(int32_t(visitor.mReplacing.mOffered.size()), c.offered);
        if (c.offered > 0) {
            EXPECT_EQ(visitor.mReplacing.mOffered[0], mFont.Get());
        }
        EXPECT_EQ(clip.GetFontResource(), c.replaced ? mOtherFont.Get() : mFont.Get());
        // The text's own part keeps its font: the clip text got a part of its own.
        EXPECT_EQ(text.GetFontResource(), mFont.Get());
        EXPECT_EQ(visitor.mReplacing.mStops, c.replaced ? 1 : 0);
        EXPECT_EQ(clip.GetCachedOutline().mValid, c.replaced ? 0 : 1);
        EXPECT_EQ(content.IsChanged(), c.replaced);
        EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitClipText"});
        clip.SetOwnerContent(nullptr);
    }
}

// A rectangle that holds the whole text, or lies apart from it, is answered from the bounding
// rectangle; only one that overlaps it asks for glyphs. "A" spans 0..5 and "B" 7..12 (character
// spacing 2), both 0..7 high.
TEST_F(GOClipTextTest, TheHitTestLooksAtGlyphsOnlyForARectangleOverlappingTheText) {
    GSharedObject<CountingEncoding> encoding(new CountingEncoding);
    mFont->mEncoding = encoding.Get();
    struct Case {
        const char* name;
        Box rect;
        bool hit;
        bool glyphsAsked;
    };
    const Case cases[] = {
        {"holding the whole text", Box(-1, -1, 20, 20), true, false},
        {"apart to the right", Box(13, 0, 20, 7), false, false},
        {"apart above", Box(0, 8, 12, 9), false, false},
        {"on the first glyph", Box(1, 1, 2, 2), true, true},
        {"in the gap between the glyphs", Box(5.5, 1, 6.5, 2), false, true},
        {"across the gap into the second glyph", Box(5.5, 1, 8, 2), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOText text;
        Prepare(text);
        text.GetTextState()->SetCharSpacing(2);
        GOClipText clip(text);
        Box box;
        clip.GetBBox(box, 0);
        ExpectBox(box, Box(0, 0, 12, 7));
        const int32_t before = encoding->mFetches;
        EXPECT_EQ(clip.HitTest(c.rect, 0), c.hit);
        EXPECT_EQ(encoding->mFetches > before, c.glyphsAsked);
    }
    mFont->mEncoding = nullptr;
}

// The glyph test the hit test ends in, recorded.
class RecordingClipText : public GOClipText {
public:
    using GOClipText::IntersectsQuad;
    bool IntersectsQuad(const GQuad& quad, bool fill) override {
        ++mCalls;
        mQuad = quad;
        mFill = fill;
        return true;
    }
    int32_t mCalls = 0;
    GQuad mQuad;
    bool mFill = true;
};

TEST_F(GOClipTextTest, TheHitTestMapsTheRectangleBackFromTheWalksSpaces) {
    // The rectangle (15, 15, 40, 40). Content matrix [2 0 0 3 10 20]: x' = (x - 10) / 2,
    // y' = (y - 20) / 3. Page matrix, the content matrix times the page's [0 -1 1 0 0 200],
    // is [0 -2 3 0 20 190]: x' = (190 - y) / 2, y' = (x - 20) / 3.
    struct Case {
        const char* name;
        int32_t mode;
        Point corners[4];
    };
    const Case cases[] = {
        {"the clip's space", 0, {{15, 15}, {40, 15}, {40, 40}, {15, 40}}},
        {"content space", 1, {{2.5, -5.0 / 3}, {15, -5.0 / 3}, {15, 20.0 / 3}, {2.5, 20.0 / 3}}},
        {"page space", 2, {{87.5, -5.0 / 3}, {87.5, 20.0 / 3}, {75, 20.0 / 3}, {75, -5.0 / 3}}},
    };
    GODocument document(true);
    document.InsertNewPage(0, Box(0, 0, 200, 100));
    GSharedObject<GOPage> page = document.GetPage(0);
    page->SetRotate(90);
    const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
    const GOContextStack::Token matrixToken =
        GOContextStack::PushMatrix(GMatrix(2, 0, 0, 3, 10, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "AB" at size 100: (0, 0)-(100, 70), which overlaps the rectangle in every space
        // without lying inside it.
        RecordingClipText clip;
        clip.SetFontResource(mFont.Get());
        clip.SetFontSize(100);
        clip.AppendSegment(GBuffer("AB"), GMatrix());
        EXPECT_TRUE(clip.HitTest(Box(15, 15, 40, 40), c.mode));
        ASSERT_EQ(clip.mCalls, 1);
        EXPECT_FALSE(clip.mFill);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(clip.mQuad.mPoints[k].mX, c.corners[k].mX, 1e-12) << "corner " << k;
            EXPECT_NEAR(clip.mQuad.mPoints[k].mY, c.corners[k].mY, 1e-12) << "corner " << k;
        }
    }
    GOContextStack::Pop(matrixToken);
    GOContextStack::Pop(pageToken);
}

} // namespace gocliptexttest
