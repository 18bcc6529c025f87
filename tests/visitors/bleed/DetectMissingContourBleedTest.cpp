// The raster step of the check of bleed around a contour with a test hook installed: the
// regions and pixel sizes it renders, the counts it hands on in pixels, the regions it keeps
// and its refusal of regions above 100000000 pixels.
#include "visitors/bleed/DetectMissingContourBleed.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOGraphicsState.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/library/CVContourSet.h"
#include "visitors/library/GOVComputerVisionCheckBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace detectmissingcontourbleedtest {

GAutoPtr<GpgCompound> Square(double x, double y, double size) {
    GOPathSegments segments;
    segments.AddRect(GRectBase<double>(x, y, x + size, y + size));
    GOGraphicsState state;
    state.SetFillMode(GOLineState::kNonZero);
    return GpgCompound::CreateFromSegments(segments, state);
}

class Image : public GOVComputerVisionImage {
public:
    void Prepare() override {}
    void Encode(GBuffer&) const override {}
};

struct Call {
    GRectBase<int32_t> pixels;
    bool inner, outer, extra;
    int32_t offset, innerOffset, minimumSize;
    double tolerance;
};

// Answers an image for the calls whose number (from 0) is listed.
class Hook : public GOVComputerVisionCheckBleedAroundContourSupport {
public:
    Hook(std::vector<Call>* calls, std::vector<int> answering)
        : mCalls(calls), mAnswering(std::move(answering)) {}
    bool IsAvailable() const override { return true; }
    void DetectMissingBleed(GOVComputerVisionImageHandle& result, GInStream&,
                            const GRectBase<int32_t>& pixels, const CVContourSet* inner,
                            const CVContourSet* outer, const CVContourSet* extra, int32_t offset,
                            int32_t innerOffset, int32_t minimumSize, double tolerance, double,
                            double, double, double, double, double) override {
        const int number = int(mCalls->size());
        mCalls->push_back({pixels, inner != nullptr, outer != nullptr, extra != nullptr, offset,
                           innerOffset, minimumSize, tolerance});
        for (int n : mAnswering)
            if (n == number)
                result = new Image;
    }

private:
    std::vector<Call>* mCalls;
    std::vector<int> mAnswering;
};

// Makes plain contour sets.
class Contours : public GOVComputerVisionContourSupport {
public:
    bool IsAvailable() const override { return true; }
    void CreateContours(CVContourSetHandle& out, int32_t) override { out = new CVContourSet; }
};

class DetectTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_guard_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVLibraryStartup());
        GOVComputerVisionContourSupport::SetInstance(new Contours);
    }
    void TearDown() override { GOVLibraryShutdown(); }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> DetectTest::sFolder;

const double kHighlight[3] = {1, 0, 0};
const double kBackground[3] = {1, 1, 1};

TEST_F(DetectTest, RegionsWithAnImageAreKept) {
    std::vector<Call> calls;
    GOVComputerVisionCheckBleedAroundContourSupport::SetInstance(new Hook(&calls, {1}));
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("guard.pdf")));
    const GAutoPtr<GpgCompound> a = Square(10, 10, 20);
    const GAutoPtr<GpgCompound> b = Square(100, 100, 40);
    const GAutoPtr<GpgCompound> ai = Square(12, 12, 16);
    const GAutoPtr<GpgCompound> bi = Square(102, 102, 36);
    GTable<GpgCompound*> outer{a.Get(), b.Get()};
    GTable<GpgCompound*> inner{ai.Get(), bi.Get()};
    GTable<GpgCompound*> none;
    GTable<GRectBase<double>> regions{GRectBase<double>(1, 1, 2, 2)};
    GTable<GOVComputerVisionImageHandle> images;
    const int32_t answer = DetectMissingContourBleed(document.GetPage(2).Get(), 0.5, 3, 1.2, 0.1,
                                                     1e300, kHighlight, kBackground, inner, outer,
                                                     none, GOVBleedObjectSet(), regions, images);
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(calls.size(), 2u);
    // A 20-point square grown by 0.5 on every side: 21 points, 42 pixels of 0.5.
    EXPECT_EQ(calls[0].pixels.mX1, 42);
    EXPECT_EQ(calls[0].pixels.mY1, 42);
    EXPECT_EQ(calls[1].pixels.mX1, 82);
    EXPECT_TRUE(calls[0].inner && calls[0].outer);
    EXPECT_FALSE(calls[0].extra);
    EXPECT_EQ(calls[0].offset, 6);
    EXPECT_EQ(calls[0].innerOffset, 2);
    EXPECT_EQ(calls[0].minimumSize, std::numeric_limits<int32_t>::max());
    EXPECT_DOUBLE_EQ(calls[0].tolerance, 0.1);
    ASSERT_EQ(regions.GetCount(), 1);
    EXPECT_NEAR(regions[0].mX0, 99.5, 1e-3);
    EXPECT_NEAR(regions[0].mX1, 140.5, 1e-3);
    EXPECT_EQ(images.GetCount(), 1);
}

TEST_F(DetectTest, ARegionAboveTheLimitEndsTheStep) {
    std::vector<Call> calls;
    GOVComputerVisionCheckBleedAroundContourSupport::SetInstance(new Hook(&calls, {0}));
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("guard.pdf")));
    const GAutoPtr<GpgCompound> small = Square(10, 10, 1);
    // 10002 pixels of 0.01 points along each side once grown: over 100000000.
    const GAutoPtr<GpgCompound> large = Square(20, 20, 100);
    GTable<GpgCompound*> outer{small.Get(), large.Get()};
    GTable<GpgCompound*> none;
    GTable<GRectBase<double>> regions;
    GTable<GOVComputerVisionImageHandle> images;
    EXPECT_EQ(DetectMissingContourBleed(document.GetPage(2).Get(), 0.01, 0, 0, 0.1, 0, kHighlight,
                                        kBackground, none, outer, none, GOVBleedObjectSet(),
                                        regions, images),
              2);
    // The first region stays.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(regions.GetCount(), 1);
    EXPECT_EQ(images.GetCount(), 1);
}

TEST_F(DetectTest, NoImageAnswersZero) {
    std::vector<Call> calls;
    GOVComputerVisionCheckBleedAroundContourSupport::SetInstance(new Hook(&calls, {}));
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("guard.pdf")));
    const GAutoPtr<GpgCompound> a = Square(10, 10, 20);
    GTable<GpgCompound*> outer{a.Get()};
    GTable<GpgCompound*> none;
    GTable<GRectBase<double>> regions;
    GTable<GOVComputerVisionImageHandle> images;
    EXPECT_EQ(DetectMissingContourBleed(document.GetPage(2).Get(), 1, 0, 0, 0.1, 0, kHighlight,
                                        kBackground, none, outer, outer, GOVBleedObjectSet(),
                                        regions, images),
              0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].extra);
    EXPECT_FALSE(calls[0].inner);
    EXPECT_EQ(regions.GetCount(), 0);
}

} // namespace detectmissingcontourbleedtest
