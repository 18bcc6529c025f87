// The work slots of the built-in computer-vision hooks answer "nothing", and the contour
// adaptors feed a host's contour the polygon vertices of a compound, in page units or in the
// pixels of a rendered rectangle.
#include "visitors/library/CompoundToCVContourVisitor.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOGraphicsState.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionCheckBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionCheckBleedSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"
#include "visitors/library/GOVComputerVisionFindAreasOfInterestSupport.h"
#include "visitors/library/GOVComputerVisionFindImageSupport.h"
#include "visitors/library/GOVComputerVisionSupport.h"
#include "visitors/library/GOVComputerVisionTraceImageSupport.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace govcomputervisionhookstest {

using P = GPointBase<double>;

// A host's contour that writes down what reaches it.
class RecordingContour : public GOVComputerVisionContour {
public:
    explicit RecordingContour(std::vector<std::string>* calls) : mCalls(calls) {}
    void MoveTo(double x, double y) override { mCalls->push_back("m " + Num(x, y)); }
    void LineTo(double x, double y) override { mCalls->push_back("l " + Num(x, y)); }
    void EndContour() override { mCalls->push_back("h"); }

private:
    static std::string Num(double x, double y) {
        char text[64];
        std::snprintf(text, sizeof text, "%g %g", x, y);
        return text;
    }
    std::vector<std::string>* mCalls;
};

// A host's contour hook: makes recording contours and keeps what CreateContour was asked.
class RecordingContourHook : public GOVComputerVisionContourSupport {
public:
    explicit RecordingContourHook(std::vector<std::string>* calls) : mCalls(calls) {}
    bool IsAvailable() const override { return true; }
    void CreateContour(GOVComputerVisionContourHandle& out, bool imageMode,
                       const GRectBase<double>& page) override {
        out = new RecordingContour(mCalls);
        mImageMode = imageMode;
        mPage = page;
    }
    bool mImageMode = false;
    GRectBase<double> mPage;

private:
    std::vector<std::string>* mCalls;
};

class CountedObject : public GOVComputerVisionObject {
public:
    explicit CountedObject(int* deletions) : mDeletions(deletions) {}
    ~CountedObject() override { ++*mDeletions; }

private:
    int* mDeletions;
};

GAutoPtr<GpgCompound> CompoundOf(const GOPathSegments& segments) {
    GOGraphicsState state;
    state.SetFillMode(GOLineState::kNonZero);
    return GpgCompound::CreateFromSegments(segments, state);
}

class GOVComputerVisionHooksTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOVLibraryStartup()); }
    void TearDown() override { GOVLibraryShutdown(); }
};

TEST_F(GOVComputerVisionHooksTest, BuiltInWorkSlotsProduceNothing) {
    const GBuffer bytes("abc");
    GMemoryInStream stream(bytes);
    GOVComputerVisionImageHandle image(nullptr);
    int deletions = 0;

    GOVComputerVisionSupport& general = *GOVComputerVisionSupport::Instance();
    for (int32_t slot = 2; slot <= 7; ++slot) {
        SCOPED_TRACE(slot);
        // A stale image in the handle goes, whatever the slot.
        struct StaleImage : GOVComputerVisionImage {
            explicit StaleImage(int* d) : deletions(d) {}
            ~StaleImage() override { ++*deletions; }
            void Prepare() override {}
            void Encode(GBuffer&) const override {}
            int* deletions;
        };
        image = new StaleImage(&deletions);
        switch (slot) {
        case 2:
            general.CreateImageFromData(image, bytes, 0);
            break;
        case 3:
            general.CreateImageFromDataRegion(image, bytes, {0, 0, 1, 1});
            break;
        case 4:
            general.CreateImageFromStream(image, stream, 1, 1);
            break;
        case 5:
            general.CreateImageFromStreamRegion(image, stream, 1, 1, {0, 0, 1, 1});
            break;
        case 6:
            general.CreateImageFromRaster(image, bytes, {0, 0, 1, 1});
            break;
        default:
            general.CreateEmptyImage(image);
            break;
        }
        EXPECT_TRUE(image.IsNull());
        EXPECT_EQ(deletions, slot - 1);
    }

    GOVComputerVisionContourHandle contour;
    GBuffer output;
    GTable<int64_t> targets;
    GTable<int32_t> columns;
    GTable<int32_t> rows;
    const GOVDefaultRemove settings;
    EXPECT_FALSE(GOVComputerVisionAddBleedAroundContourSupport::Instance()->ExtendAroundContour(
        stream, 0, 4, output, contour, contour, 3, settings, targets, columns, rows));
    EXPECT_EQ(output.Length() + targets.GetCount() + columns.GetCount() + rows.GetCount(), 0);

    GOVComputerVisionCheckBleedAroundContourSupport& aroundContour =
        *GOVComputerVisionCheckBleedAroundContourSupport::Instance();
    const auto outcome = aroundContour.CheckAroundContour(image, contour, contour, 1, 2);
    EXPECT_EQ(outcome.first, 0);
    EXPECT_TRUE(outcome.second.IsNull());

    GTable<GRectBase<double>> missing;
    GTable<GRectBase<double>> thin;
    GOVComputerVisionCheckBleedSupport::Instance()->CheckBleed(stream, 1, 1, {0, 0, 1, 1},
                                                               {0, 0, 1, 1}, missing, thin);
    EXPECT_EQ(missing.GetCount() + thin.GetCount(), 0);

    GOVComputerVisionContourSupport& contours = *GOVComputerVisionContourSupport::Instance();
    contours.CreateContour(contour, true, {0, 0, 10, 10});
    EXPECT_TRUE(contour.IsNull());
    // The engine handle is taken by value: the slot's copy is released when it returns.
    GOVComputerVisionHandle engine(new CountedObject(&deletions));
    const int before = deletions;
    GTable<double> record;
    EXPECT_EQ(contours.Evaluate(engine, contour, contour, contour, record), 0);
    EXPECT_EQ(engine->GetRefCount(), 1);
    engine = nullptr;
    EXPECT_EQ(deletions, before + 1);

    GTable<GRectBase<double>> areas;
    GOVComputerVisionFindAreasOfInterestSupport::Instance()->FindAreasOfInterest(image, areas);
    EXPECT_EQ(areas.GetCount(), 0);

    GOVComputerVisionImageFinderHandle matcher;
    GOVComputerVisionFindImageSupport::Instance()->CreateMatcher(matcher);
    EXPECT_TRUE(matcher.IsNull());

    GTable<GOPathSegments> traced;
    GOVComputerVisionTraceImageSupport::Instance()->TraceImage(image, traced);
    EXPECT_EQ(traced.GetCount(), 0);
}

TEST_F(GOVComputerVisionHooksTest, ContourFromCompoundFeedsThePolygonInPageUnits) {
    std::vector<std::string> calls;
    auto* hook = new RecordingContourHook(&calls);
    GOVComputerVisionContourSupport::SetInstance(hook);
    GOPathSegments segments;
    segments.MoveTo(P(10, 20));
    segments.LineTo(P(110, 20));
    segments.CurveTo(P(120, 30), P(120, 60), P(110, 70));
    segments.LineTo(P(10, 70));
    segments.ClosePath();
    const GAutoPtr<GpgCompound> compound = CompoundOf(segments);
    const GOVComputerVisionContourHandle contour =
        GOVComputerVisionContourSupport::ContourFromCompound(*compound);
    ASSERT_FALSE(contour.IsNull());
    EXPECT_FALSE(hook->mImageMode);
    EXPECT_EQ(calls, (std::vector<std::string>{"m 10 20", "l 110 20", "l 10 70", "h"}));
}

TEST_F(GOVComputerVisionHooksTest, ImageContourFromCompoundMapsIntoFlippedPixels) {
    std::vector<std::string> calls;
    auto* hook = new RecordingContourHook(&calls);
    GOVComputerVisionContourSupport::SetInstance(hook);
    GOPathSegments segments;
    segments.MoveTo(P(100, 0));
    segments.LineTo(P(0, 200));
    segments.LineTo(P(50, 100));
    segments.ClosePath();
    const GAutoPtr<GpgCompound> compound = CompoundOf(segments);
    const GRectBase<double> page(0, 0, 100, 200);
    const GOVComputerVisionContourHandle contour =
        GOVComputerVisionContourSupport::ImageContourFromCompound(*compound, page, 50, 100);
    ASSERT_FALSE(contour.IsNull());
    EXPECT_TRUE(hook->mImageMode);
    EXPECT_TRUE(hook->mPage.IsNearlyEqual(page));
    EXPECT_EQ(calls, (std::vector<std::string>{"m 50 100", "l 0 0", "l 25 50", "h"}));
}

TEST_F(GOVComputerVisionHooksTest, CurvesAndOpenSubpathsGiveNoVertices) {
    std::vector<std::string> calls;
    GOVComputerVisionContourSupport::SetInstance(new RecordingContourHook(&calls));
    GOPathSegments segments;
    segments.MoveTo(P(0, 0));
    segments.CurveTo(P(10, 10), P(20, 10), P(30, 0));
    segments.CurveTo(P(20, -10), P(10, -10), P(0, 0));
    const GAutoPtr<GpgCompound> compound = CompoundOf(segments);
    GOVComputerVisionContourSupport::ContourFromCompound(*compound);
    // Only the start of the subpath comes through: no line-to vertex.
    for (const std::string& call : calls)
        EXPECT_NE(call[0], 'l') << call;
}

TEST_F(GOVComputerVisionHooksTest, InfiniteRectanglesAreInfinitelyLarge) {
    // The right edge unbounded: both sides count as infinite, so every point lands on the
    // left edge of the bottom row.
    const ConvertPageToImage convert(
        GRectBase<double>(0, 0, std::numeric_limits<double>::infinity(), 200), 50, 100);
    double x = 100;
    double y = 200;
    convert(x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 100.0);
}

TEST_F(GOVComputerVisionHooksTest, ContoursNeedAHookThatMakesThem) {
    GOPathSegments segments;
    segments.MoveTo(P(0, 0));
    segments.LineTo(P(10, 0));
    segments.LineTo(P(10, 10));
    segments.ClosePath();
    const GAutoPtr<GpgCompound> compound = CompoundOf(segments);
    EXPECT_TRUE(GOVComputerVisionContourSupport::ContourFromCompound(*compound).IsNull());
    GOVComputerVisionContourSupport::SetInstance(nullptr);
    EXPECT_TRUE(
        GOVComputerVisionContourSupport::ImageContourFromCompound(*compound, {0, 0, 1, 1}, 1, 1)
            .IsNull());
}

} // namespace govcomputervisionhookstest
