// Colour patches rendered through a form image of 100 x 50 pixels over DeviceCMYK paper: the
// patch colour fills the image and the inner colour its middle half.
#include "visitors/services/GOColorPatchContents.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "graphics/render/GprModule.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorpatchrendertest {

GOColorSpec PatchCMYK(double c, double m, double y, double k) {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                       std::make_unique<GOCMYKValue>(c, m, y, k));
}

// The patches paint process colours only: no special space brings inks of its own. (The real
// gatherer is the visitor library's.)
void GatherNoPatchSpaces(GOPage*, GOForm*, GTable<GSharedObject<GOColorSpaceResource>>&) {}

class GOColorPatchRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GprStartup()); }
    static void TearDownTestSuite() { GprShutdown(); }
    void SetUp() override {
        mPreviousGatherer = GprGetSpaceGatherer();
        GprSetSpaceGatherer(&GatherNoPatchSpaces);
    }
    void TearDown() override { GprSetSpaceGatherer(mPreviousGatherer); }

    // The colour values of the pixel (x, y), y counted from the top.
    static std::vector<double> PixelOf(GprRenderedImage& image, int32_t x, int32_t y) {
        const int64_t index = int64_t(y) * image.GetWidth() + x;
        GTable<double> values;
        image.ReadColorValues(index, index + 1, values);
        return std::vector<double>(values.GetElements(), values.GetElements() + values.GetCount());
    }

    GprSpaceGatherer mPreviousGatherer = nullptr;
};

TEST_F(GOColorPatchRenderTest, ThePatchShowsItsColourAndTheInnerSquareTheMiddleHalf) {
    const GOColorSpec inner = PatchCMYK(0, 1, 0, 0);
    GOColorPatchContents contents(&inner);
    contents.SetColor(PatchCMYK(1, 0, 0, 0));
    contents.SetSize(GRectBase<int32_t>(0, 0, 100, 50));
    // The renderer paints what is selected, as a preview widget has it.
    contents.GetPatchPath()->PushSelection(true);
    contents.GetInnerPath()->PushSelection(true);

    const GOColorSpec paper(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                            std::make_unique<GOColorNValue>(4));
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(contents.GetForm(), GMatrix(), GRectBase<double>(0, 0, 100, 50),
                           GprResolutionSettings(100, 50), paper, 0, nullptr, none);
    ASSERT_EQ(image.GetWidth(), 100);
    ASSERT_EQ(image.GetHeight(), 50);

    // Pixel (x, y) counts y from the top; the inner square covers x 25..75 and y 12.5..37.5.
    for (int32_t y = 0; y < 50; ++y) {
        for (int32_t x = 0; x < 100; ++x) {
            const bool insideMiddle = x >= 25 && x < 75 && y >= 13 && y < 37;
            const bool outsideMiddle = x < 24 || x >= 76 || y < 12 || y >= 38;
            if (!insideMiddle && !outsideMiddle)
                continue;
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            const std::vector<double> pixel = PixelOf(image, x, y);
            ASSERT_GE(pixel.size(), 4u);
            const double expected[4] = {insideMiddle ? 0.0 : 1.0, insideMiddle ? 1.0 : 0.0, 0, 0};
            for (size_t k = 0; k < 4; ++k)
                ASSERT_NEAR(pixel[k], expected[k], 1e-6) << "component " << k;
        }
    }
}

} // namespace gocolorpatchrendertest
