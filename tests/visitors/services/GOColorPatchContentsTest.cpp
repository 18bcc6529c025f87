// The colour patch of the panes' previews: its paths in the form of the scratch document, the
// scaling to the widget, the fitting of shading patterns to the patch, and one message 10 per
// effective change (11 on destruction).
#include "visitors/services/GOColorPatchContents.h"

#include "core/containers/GObserverT.h"
#include "core/geometry/GMatrix.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOContent.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOShadingImpType2.h"
#include "model/resources/GOShadingImpType3.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "visitors/services/GOVLibraryColor.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorpatchcontentstest {

// Drives GOColorPatchContents through SetSize and SetColor and checks the path matrices, colours
// and shading coordinates that result, while PatchMessages records the hints the subject sends.
// The fixture makes a GODocument current before each test and takes it off the context stack
// before destroying it. ShadingColor writes pattern dictionaries into that document and has the
// object factory turn them into colour specs; after SetColor, PatternOf reads the fitted pattern
// back from the patch. Message counts are cumulative within a test, so a step that must stay
// silent shows as an unchanged count.
class PatchMessages : public GObserverT<> {
public:
    void Update(GSubjectT<>*, int32_t hint) override { hints.push_back(hint); }
    std::vector<int32_t> hints;
};

// The list must hold six values in the order mA to mF: they are read by index with no size check,
// so a shorter list would be read past its end.
void ExpectMatrix(const GMatrix& m, std::initializer_list<double> expected) {
    const double* e = expected.begin();
    EXPECT_NEAR(m.mA, e[0], 1e-9);
    EXPECT_NEAR(m.mB, e[1], 1e-9);
    EXPECT_NEAR(m.mC, e[2], 1e-9);
    EXPECT_NEAR(m.mD, e[3], 1e-9);
    EXPECT_NEAR(m.mE, e[4], 1e-9);
    EXPECT_NEAR(m.mF, e[5], 1e-9);
}

// Gives the paths in content order, which lets a test tell the outer square (first) from the inner
// one (second). Objects that are not paths are skipped, so the size counts paths, not content
// objects. The pointers are borrowed from the contents' form and must not outlive it.
std::vector<GOPath*> PathsOf(const GOColorPatchContents& contents) {
    std::vector<GOPath*> paths;
    GOContent* content = contents.GetForm()->GetContent();
    for (int32_t i = 0; i < content->GetCount(); ++i)
        if (auto* path = dynamic_cast<GOPath*>(content->GetAt(i)))
            paths.push_back(path);
    return paths;
}

// The cast is unchecked, so this may be called only after SetColor was given a pattern colour;
// with a CMYK colour the reference would have the wrong type.
GOShadingColorSpace& PatternOf(const GOColorPatchContents& contents) {
    return static_cast<GOShadingColorSpace&>(*contents.GetColor().GetColorSpace());
}

class GOColorPatchContentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDocument = std::make_unique<GODocument>(true);
        mPdf = mDocument->GetPDFDoc();
        // The token identifies this entry of the context stack and is needed again in TearDown.
        mToken = GOContextStack::SetCurrentDocument(mDocument.get());
    }
    void TearDown() override {
        // Popping comes before the reset, so the stack is not left with a current document that
        // has been destroyed.
        GOContextStack::Pop(mToken);
        mDocument.reset();
    }

    GANumber Number(double value) const {
        return GANumber(mPdf, value, GAObjectImp::kCreateDirect);
    }
    // The values are appended in list order, which matters for Coords and Matrix, where the
    // position of a number is its meaning.
    GAArray Numbers(std::initializer_list<double> values) const {
        const GAArray array(mPdf, GAObjectImp::kCreateDirect);
        for (double v : values)
            array.Append(Number(v));
        return array;
    }
    // A shading pattern of the type over DeviceRGB from red to blue.
    GOColorSpec ShadingColor(int32_t type, std::initializer_list<double> coords,
                             std::initializer_list<double> matrix = {1, 0, 0, 1, 0, 0}) const {
        // A type 2 function computes C0 + t^N * (C1 - C0). With N = 1 the blend is linear: t =
        // 0.25 gives (0.75, 0, 0.25).
        const GADict function(mPdf, GAObjectImp::kCreateDirect);
        function.Put("FunctionType", Number(2));
        function.Put("Domain", Numbers({0, 1}));
        function.Put("C0", Numbers({1, 0, 0}));
        function.Put("C1", Numbers({0, 0, 1}));
        function.Put("N", Number(1));
        const GADict shading(mPdf, GAObjectImp::kCreateDirect);
        // The type decides how many coordinates the caller must pass, and nothing here checks it:
        // type 2 (axial) takes x0 y0 x1 y1, type 3 (radial) takes x0 y0 r0 x1 y1 r1.
        shading.Put("ShadingType", Number(type));
        shading.Put("ColorSpace", GAName(mPdf, GBuffer("DeviceRGB"), GAObjectImp::kCreateDirect));
        shading.Put("Coords", Numbers(coords));
        shading.Put("Function", function);
        // The pattern is the one indirect object here; the shading, the function and the arrays
        // are direct and nested inside it.
        const GADict pattern(mPdf, GAObjectImp::kCreateIndirect);
        pattern.Put("PatternType", Number(2));
        pattern.Put("Shading", shading);
        pattern.Put("Matrix", Numbers(matrix));
        return GOColorSpec(GOObjectFactory::Instance()->GetColorSpaceResource(pattern, false));
    }
    static GOColorSpec CMYK(double c, double m, double y, double k) {
        return GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                           std::make_unique<GOCMYKValue>(c, m, y, k));
    }

    std::unique_ptr<GODocument> mDocument;
    GADoc mPdf;
    GOContextStack::Token mToken;
};

TEST_F(GOColorPatchContentsTest, APatchHoldsItsSquaresInTheScratchForm) {
    const GOColorPatchContents plain(nullptr);
    ASSERT_EQ(PathsOf(plain).size(), 1u);
    EXPECT_EQ(PathsOf(plain)[0], plain.GetPatchPath());
    // Without an inner colour there is no second square, so callers must expect a null inner path.
    EXPECT_EQ(plain.GetInnerPath(), nullptr);
    GRectBase<double> box;
    plain.GetForm()->GetFormBBox(box);
    EXPECT_EQ(box.mX0, 0);
    EXPECT_EQ(box.mY0, 0);
    EXPECT_EQ(box.mX1, 1);
    EXPECT_EQ(box.mY1, 1);

    const GOColorSpec inner = CMYK(0, 1, 0, 0);
    const GOColorPatchContents twice(&inner);
    // The inner path has to come second in the content: later objects paint over earlier ones, and
    // the full square would otherwise cover it.
    const std::vector<GOPath*> paths = PathsOf(twice);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], twice.GetPatchPath());
    EXPECT_EQ(paths[1], twice.GetInnerPath());
    GRectBase<double> square;
    // Boxes are widened by the comparison tolerance.
    paths[0]->GetBBox(square, 0);
    EXPECT_NEAR(square.mX0, 0, 1e-6);
    EXPECT_NEAR(square.mX1, 1, 1e-6);
    paths[1]->GetBBox(square, 0);
    // The inner square spans the middle half of the unit square, 0.25 to 0.75 on both axes.
    EXPECT_NEAR(square.mX0, 0.25, 1e-6);
    EXPECT_NEAR(square.mY0, 0.25, 1e-6);
    EXPECT_NEAR(square.mX1, 0.75, 1e-6);
    EXPECT_NEAR(square.mY1, 0.75, 1e-6);
    EXPECT_TRUE(paths[1]->IsFilled());
    EXPECT_TRUE(paths[0]->IsFilled());
    // The inner colour is a copy in the scratch document.
    EXPECT_TRUE(paths[1]->GetFillColor() == inner);
}

TEST_F(GOColorPatchContentsTest, SizesScaleTheSquaresAndRepeatsSayNothing) {
    const GOColorSpec inner = CMYK(0, 1, 0, 0);
    GOColorPatchContents contents(&inner);
    PatchMessages messages;
    contents.Attach(&messages, 0);
    // The count is the running total after the case, not the messages of that case alone. The
    // second case repeats the first rectangle and stays at 1. An empty or inverted side is
    // expected to scale by 1: 10..10 gives 1 beside a height of 20, and 5..4 by 5..2 gives 1 by 1.
    // In the last case the width, 100 - INT_MIN, does not fit an int32_t, and INT_MAX is expected
    // on both axes.
    struct Case {
        GRectBase<int32_t> rect;
        std::vector<double> matrix;
        size_t messages;
    } cases[] = {
        {{0, 0, 100, 50}, {100, 0, 0, 50, 0, 0}, 1},
        {{0, 0, 100, 50}, {100, 0, 0, 50, 0, 0}, 1},
        {{10, 10, 10, 30}, {1, 0, 0, 20, 0, 0}, 2},
        {{5, 5, 4, 2}, {1, 0, 0, 1, 0, 0}, 3},
        {{INT_MIN, 0, 100, 50}, {double(INT_MAX), 0, 0, double(INT_MAX), 0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matrix[0]);
        contents.SetSize(c.rect);
        const std::vector<double>& m = c.matrix;
        ExpectMatrix(contents.GetPatchPath()->GetMatrix(), {m[0], m[1], m[2], m[3], m[4], m[5]});
        ExpectMatrix(contents.GetInnerPath()->GetMatrix(), {m[0], m[1], m[2], m[3], m[4], m[5]});
        EXPECT_EQ(messages.hints.size(), c.messages);
    }
    // Parentheses make this four elements of value 10; braces would make the two elements 4 and
    // 10.
    EXPECT_EQ(messages.hints, std::vector<int32_t>(4, 10));
}

TEST_F(GOColorPatchContentsTest, ColoursChangeOnceAndSameColoursSayNothing) {
    GOColorPatchContents contents(nullptr);
    PatchMessages messages;
    contents.Attach(&messages, 0);
    const GOColorSpec cyan = CMYK(1, 0, 0, 0);
    contents.SetColor(cyan);
    EXPECT_TRUE(contents.GetColor() == cyan);
    // A separately built but equal colour must count as no change, so the comparison has to go by
    // value and not by object.
    contents.SetColor(CMYK(1, 0, 0, 0));
    // Braces make one element of value 10; parentheses would make ten zeros.
    EXPECT_EQ(messages.hints, std::vector<int32_t>{10});
    contents.SetColor(CMYK(0, 0, 0, 1));
    EXPECT_EQ(messages.hints, (std::vector<int32_t>{10, 10}));

    // A library colour's preview shows its colour.
    const GOVLibraryColor library(GString("Cyan"), cyan);
    const std::unique_ptr<GOColorPatchContents> preview = library.CreatePreviewContents();
    EXPECT_TRUE(preview->GetColor() == cyan);
    EXPECT_EQ(preview->GetInnerPath(), nullptr);
}

TEST_F(GOColorPatchContentsTest, ShadingPatternsAreFittedToThePatch) {
    GOColorPatchContents axial(nullptr);
    // The size is set before the colour, so the pattern is fitted to a patch of 100 by 50 and not
    // to the initial one.
    axial.SetSize({0, 0, 100, 50});
    axial.SetColor(ShadingColor(2, {10, 20, 300, 400}));
    auto* axis =
        dynamic_cast<GOShadingImpType2*>(PatternOf(axial).GetShading()->GetImplementation());
    ASSERT_NE(axis, nullptr);
    double x0, y0, x1, y1;
    axis->ReadAxialCoords(x0, y0, x1, y1);
    // Whatever the axis was, here (10, 20) to (300, 400), it becomes the unit axis from (0, 0) to
    // (1, 0), so the blend runs from left to right; the pattern matrix then stretches it over the
    // patch.
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(y1, 0);
    GMatrix matrix;
    PatternOf(axial).GetMatrix(matrix);
    // The horizontal scale is one more than the patch width of 100, while the vertical scale is
    // the height itself.
    ExpectMatrix(matrix, {101, 0, 0, 50, 0, 0});

    // Each radial case gives the circles, the pattern matrix and the coordinates expected after
    // fitting. In the concentric case the larger circle spans 3..7, a side of 4, so the centre
    // becomes (5 - 3) / 4 = 0.5 and the radii 1 / 4 and 2 / 4.
    struct Case {
        const char* what;
        std::initializer_list<double> coords;
        std::initializer_list<double> matrix;
        std::vector<double> fitted;
    } cases[] = {
        {"concentric", {5, 5, 1, 5, 5, 2}, {1, 0, 0, 1, 0, 0}, {0.5, 0.5, 0.25, 0.5, 0.5, 0.5}},
        // Under a matrix the centres move and the radii scale by 2: circles (12, 4, 2) and
        // (16, 4, 4) in a box 10..20 by 0..8, of side 10.
        {"scaled", {3, 1, 1, 5, 1, 2}, {2, 0, 0, 2, 6, 2}, {0.2, 0.4, 0.2, 0.6, 0.4, 0.4}},
        // Two points: the box has no size, the centres only move.
        {"points", {7, 3, 0, 7, 3, 0}, {1, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOColorPatchContents radial(nullptr);
        radial.SetSize({0, 0, 100, 50});
        radial.SetColor(ShadingColor(3, c.coords, c.matrix));
        auto* circles =
            dynamic_cast<GOShadingImpType3*>(PatternOf(radial).GetShading()->GetImplementation());
        ASSERT_NE(circles, nullptr);
        // Holds x0, y0, r0, x1, y1, r1, the same order as Coords and the fitted values.
        double v[6];
        circles->ReadRadialCoords(v[0], v[1], v[2], v[3], v[4], v[5]);
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_NEAR(v[i], c.fitted[size_t(i)], 1e-12) << "coordinate " << i;
        PatternOf(radial).GetMatrix(matrix);
        // The circles keep their shape, so both scales are the shorter side, 50. The shift centres
        // them in the width plus one: (101 - 50) / 2 = 25.5.
        ExpectMatrix(matrix, {50, 0, 0, 50, 25.5, 0});
    }
    // The copy was fitted, not the caller's pattern.
    const GOColorSpec original = ShadingColor(2, {10, 20, 300, 400});
    GOColorPatchContents other(nullptr);
    other.SetColor(original);
    auto* own = dynamic_cast<GOShadingImpType2*>(
        static_cast<GOShadingColorSpace&>(*original.GetColorSpace())
            .GetShading()
            ->GetImplementation());
    ASSERT_NE(own, nullptr);
    // The end point is still at 300; had SetColor fitted the shared pattern, it would read 1.
    own->ReadAxialCoords(x0, y0, x1, y1);
    EXPECT_EQ(x1, 300);
}

TEST_F(GOColorPatchContentsTest, DestructionSaysElevenToEveryObserver) {
    PatchMessages first;
    PatchMessages second;
    {
        // The contents live in an inner block so that they are destroyed while both observers
        // still exist and can be inspected afterwards.
        GOColorPatchContents contents(nullptr);
        contents.Attach(&first, 0);
        contents.Attach(&second, 1);
    }
    EXPECT_EQ(first.hints, std::vector<int32_t>{11});
    EXPECT_EQ(second.hints, std::vector<int32_t>{11});
}

} // namespace gocolorpatchcontentstest
