// Pattern colours inherited by a form, re-expressed in the form's coordinates: the patterns of a
// file written by pikepdf (a shading, a coloured and an uncoloured tiling pattern) transformed
// by a placement, the colour part of a painting state with them, and the state a form's content
// starts from. The copies are new; the file's patterns and its modified flag stay as they were.
#include "model/elements/GOForm.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorState.h"
#include "model/content/GOContentParser.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOPatternResource.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goformpatternoverridetest {

// The placement every case uses, and its inverse.
const GMatrix kPlacement(2, 0, 0, 2, 10, 0);

GMatrix MatrixOf(GOColorSpaceResource* space) {
    GMatrix m;
    if (auto* pattern = dynamic_cast<GOPatternResource*>(space))
        pattern->GetMatrix(m);
    return m;
}

void ExpectMatrix(const GMatrix& m, const GMatrix& expected) {
    EXPECT_NEAR(m.mA, expected.mA, 1e-9);
    EXPECT_NEAR(m.mB, expected.mB, 1e-9);
    EXPECT_NEAR(m.mC, expected.mC, 1e-9);
    EXPECT_NEAR(m.mD, expected.mD, 1e-9);
    EXPECT_NEAR(m.mE, expected.mE, 1e-9);
    EXPECT_NEAR(m.mF, expected.mF, 1e-9);
}

class GOFormPatternOverrideTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_form_painting_fixtures.py", mFixtures));
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
        mDoc =
            std::make_unique<GODocument>(pikepdffixtures::PathOf(mFixtures->Path("painting.pdf")));
        mPage = mDoc->GetPage(2);
        GOResourceManager& resources = *mPage->GetResources();
        mShading = resources.GetPattern(GBuffer("Sh0"));
        mTiling = resources.GetPattern(GBuffer("T0"));
        // The uncoloured tiling space as the reader makes it for a fill with U0.
        GTable<GAObject> streams;
        streams.Append(CreateStreamFromBuffer(
            mDoc->GetPDFDoc(), GBuffer("/CSU cs 0.2 0.4 0.6 /U0 scn 0 0 1 1 re f\n")));
        GOPageContent content(mPage.Get());
        GOContentParser parser;
        parser.Parse(streams, resources, content);
        auto* path = dynamic_cast<GOPath*>(content.GetAt(0));
        ASSERT_NE(path, nullptr);
        mUncolored =
            dynamic_cast<GOUncoloredTilingColorSpace*>(path->GetFillColor().GetColorSpace());
        ASSERT_FALSE(mUncolored.IsNull());
        ASSERT_NE(mUncolored->GetPattern(), nullptr);
        mDoc->GetPDFDoc().SetModified(false);
    }
    void TearDown() override {
        mUncolored = nullptr;
        mPage = GSharedObject<GOPage>();
        mDoc.reset();
        if (mStarted)
            GOLibraryShutdown();
    }

    std::unique_ptr<scratch::ScratchFolder> mFixtures;
    bool mStarted = false;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
    GOColorSpaceResource* mShading = nullptr;
    GOColorSpaceResource* mTiling = nullptr;
    GSharedObject<GOUncoloredTilingColorSpace> mUncolored;
};

// Shading and coloured tiling patterns: a copy whose Matrix is the pattern's followed by the
// inverse of the placement; an uncoloured tiling space: a copy holding such a copy of its
// pattern; the empty pattern space is answered as it is, any other space with none.
TEST_F(GOFormPatternOverrideTest, PatternSpacesAreCopiedWithTheInversePlacement) {
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t type;
        GMatrix matrix;   // of the pattern as the file has it
        GMatrix expected; // of the copy
    };
    // The inverse of the placement is [0.5 0 0 0.5 -5 0].
    const Case cases[] = {
        {"shading pattern", mShading, 2048, GMatrix(1, 0, 0, 1, 5, 5),
         GMatrix(0.5, 0, 0, 0.5, -2.5, 2.5)},
        {"coloured tiling pattern", mTiling, 4096, GMatrix(2, 0, 0, 2, 0, 0),
         GMatrix(1, 0, 0, 1, -5, 0)},
        {"uncoloured tiling space", mUncolored.Get(), 8192, GMatrix(1, 0, 0, 1, 3, 4),
         GMatrix(0.5, 0, 0, 0.5, -3.5, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.space, nullptr);
        ASSERT_EQ(c.space->GetType(), c.type);
        const GSharedObject<GOColorSpaceResource> copy =
            GOForm::TransformPatternSpace(c.space, kPlacement);
        ASSERT_FALSE(copy.IsNull());
        EXPECT_NE(copy.Get(), c.space);
        EXPECT_EQ(copy->GetType(), c.type);
        EXPECT_FALSE(copy->GetPDFObject().IsEquivalent(c.space->GetPDFObject()));
        ExpectMatrix(MatrixOf(copy.Get()), c.expected);
        // The file's pattern is left alone.
        ExpectMatrix(MatrixOf(c.space), c.matrix);
        if (c.type == 8192) {
            auto* uncolored = dynamic_cast<GOUncoloredTilingColorSpace*>(copy.Get());
            ASSERT_NE(uncolored, nullptr);
            EXPECT_NE(uncolored->GetPattern(), mUncolored->GetPattern());
            ExpectMatrix(MatrixOf(mUncolored->GetPattern()), c.matrix);
        }
    }
    GOColorSpaceResource* empty = GOObjectFactory::Instance()->GetPatternSpace();
    EXPECT_EQ(GOForm::TransformPatternSpace(empty, kPlacement).Get(), empty);
    EXPECT_TRUE(
        GOForm::TransformPatternSpace(GOObjectFactory::Instance()->GetDeviceRGBSpace(), kPlacement)
            .IsNull());
    EXPECT_FALSE(mDoc->GetPDFDoc().IsModified());
}

// The override of a colour part replaces the pattern spaces of fill and stroke by their copies
// and keeps the other space; the part it was made from is unchanged.
TEST_F(GOFormPatternOverrideTest, ColourOverridesReplaceOnlyPatternSpaces) {
    GOColorSpaceResource* rgb = GOObjectFactory::Instance()->GetDeviceRGBSpace();
    struct Case {
        const char* name;
        GOColorSpaceResource* fill;
        GOColorSpaceResource* stroke;
    };
    const Case cases[] = {
        {"fill pattern", mShading, rgb},
        {"stroke pattern", rgb, mTiling},
        {"both", mTiling, mUncolored.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOGraphicsState state = *GOGraphicsState::Default();
        state.SetFillColorSpace(c.fill);
        state.SetStrokeColorSpace(c.stroke);
        const GSharedObject<GOColorState> part =
            GOForm::MakePatternColorOverride(*state.GetColorState(), kPlacement);
        ASSERT_FALSE(part.IsNull());
        EXPECT_NE(part.Get(), state.GetColorState());
        for (const bool fill : {true, false}) {
            GOColorSpaceResource* before = fill ? c.fill : c.stroke;
            GOColorSpaceResource* after =
                (fill ? part->GetFillColor() : part->GetStrokeColor()).GetColorSpace();
            EXPECT_EQ(after == before, before == rgb);
            EXPECT_EQ(after->GetType(), before->GetType());
            EXPECT_EQ((fill ? state.GetFillColor() : state.GetStrokeColor()).GetColorSpace(),
                      before);
        }
    }
    EXPECT_FALSE(mDoc->GetPDFDoc().IsModified());
}

// A form placed under a matrix starts its content with the copy in its own coordinates; placed
// with the identity it keeps none.
TEST_F(GOFormPatternOverrideTest, AFormContentStartsWithThePatternInItsOwnCoordinates) {
    auto* resource = dynamic_cast<GOFormResource*>(mPage->GetResources()->GetXObject(GBuffer("F")));
    ASSERT_NE(resource, nullptr);
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "placed" : "identity");
        GOForm form(resource);
        GOGraphicsState painting = *GOGraphicsState::Default();
        painting.SetFillColorSpace(mShading);
        painting.SetMatrix(placed ? kPlacement : GMatrix());
        form.SetFromGraphicsState(painting);
        EXPECT_EQ(form.GetColorOverride() != nullptr, placed);
        GOGraphicsState start = *GOGraphicsState::Default();
        form.GetInitialGraphicsState(start, 1);
        GOColorSpaceResource* space = start.GetFillColor().GetColorSpace();
        EXPECT_EQ(space == mShading, !placed);
        ExpectMatrix(MatrixOf(space),
                     placed ? GMatrix(0.5, 0, 0, 0.5, -2.5, 2.5) : GMatrix(1, 0, 0, 1, 5, 5));
        // The state the form is painted in keeps the file's pattern.
        GOGraphicsState painted = *GOGraphicsState::Default();
        form.GetInitialGraphicsState(painted, 0);
        EXPECT_EQ(painted.GetFillColor().GetColorSpace(), mShading);
    }
    ExpectMatrix(MatrixOf(mShading), GMatrix(1, 0, 0, 1, 5, 5));
}

} // namespace goformpatternoverridetest
