// The work slots of the built-in computer-vision hooks answer "nothing", and the contour
// adaptors feed a host's contour set the polygon vertices of a compound, unchanged or in the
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
#include <map>
#include <string>
#include <vector>

namespace govcomputervisionhookstest {

using P = GPointBase<double>;

// The points of every polygon of a set, written down one call per vertex and "h" per end.
std::vector<std::string> Calls(const CVContourSet& set) {
    // A polygon of three points gives four entries, such as "m 10 20", "l 110 20", "l 10 70", "h";
    // one without points gives just "h". The %g format writes 25.0 as 25, so the expected texts
    // can use plain whole numbers.
    std::vector<std::string> calls;
    for (int32_t i = 0; i < set.GetContourCount(); ++i) {
        const auto& contour = set.GetContour(i);
        for (size_t k = 0; k < contour.size(); ++k) {
            char text[64];
            std::snprintf(text, sizeof text, "%s %g %g", k == 0 ? "m" : "l", contour[k].mX,
                          contour[k].mY);
            calls.push_back(text);
        }
        calls.push_back("h");
    }
    return calls;
}

// A host's contour hook: makes plain contour sets and keeps the flags it was asked with.
class RecordingContourHook : public GOVComputerVisionContourSupport {
public:
    bool IsAvailable() const override { return true; }
    void CreateContours(CVContourSetHandle& out, int32_t flags) override {
        // The set is handed out empty; the function that asked for it adds the vertices
        // afterwards.
        out = new CVContourSet;
        mFlags = flags;
        ++mCreated;
    }
    // Both start at values that no call leaves behind: the contour functions ask with flags 0, so
    // reading 0 here shows that CreateContours ran.
    int32_t mFlags = -1;
    int32_t mCreated = 0;
};

// Adds one to the test's own counter when it is destroyed, which makes the release of the last
// handle visible. The counter must outlive the object, since the destructor writes through the
// pointer.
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

// Runs each test between a start and a shutdown of the library. If the start fails, GoogleTest
// skips the test body but still calls TearDown.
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
    // Gives each of the six image makers one turn with a filled handle; the number picks the call
    // in the switch and also yields the expected count of deletions.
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
        // The previous turn left the handle null, so it is filled again. A slot that returned
        // without touching the handle would leave this image in place and fail the null check
        // below.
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
        // One stale image dies per turn and the turns begin at 2, so the count is 1 after slot 2
        // and 6 after slot 7.
        EXPECT_EQ(deletions, slot - 1);
    }

    const GRectBase<int32_t> pixels(0, 0, 1, 1);
    GOVComputerVisionImageHandle mask;
    GTable<int32_t> channels;
    // The image handle comes out of the loop null, and mask and channels start empty. The slot has
    // to return false and leave all three that way.
    EXPECT_FALSE(GOVComputerVisionAddBleedAroundContourSupport::Instance()->ExtendBleedImage(
        stream, 0, 4, pixels, nullptr, nullptr, 3, 0.1, image, mask, channels));
    EXPECT_TRUE(image.IsNull());
    EXPECT_TRUE(mask.IsNull());
    EXPECT_EQ(channels.GetCount(), 0);

    GOVComputerVisionImageHandle result;
    GOVComputerVisionCheckBleedAroundContourSupport::Instance()->DetectMissingBleed(
        result, stream, pixels, nullptr, nullptr, nullptr, 1, 2, 3, 0.1, 1, 0, 0, 1, 1, 1);
    EXPECT_TRUE(result.IsNull());

    GTable<GRectBase<int32_t>> gaps;
    GTable<GRectBase<int32_t>> exclusions;
    GOVComputerVisionCheckBleedSupport::Instance()->CheckBleed(stream, {0, 0, 3, 10}, {2, 0, 3, 10},
                                                               0, 0.1, 0.3, gaps, exclusions);
    // Counts are never negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(gaps.GetCount() + exclusions.GetCount(), 0);

    GOVComputerVisionContourSupport& contours = *GOVComputerVisionContourSupport::Instance();
    CVContourSetHandle set;
    contours.CreateContours(set, 0);
    EXPECT_TRUE(set.IsNull());
    // The status handle is taken by value: the slot's copy is released when it returns.
    GOVComputerVisionHandle engine(new CountedObject(&deletions));
    // The loop has already raised the counter to 6, so the release of the engine object is
    // measured from there.
    const int before = deletions;
    CVContourSet inner;
    CVContourSet out;
    // A slot that held on to its copy of the handle would leave the reference count at 2, and
    // clearing engine below would then delete nothing.
    EXPECT_FALSE(contours.ComputeExtension(engine, &inner, &inner, &inner, &out));
    EXPECT_TRUE(out.IsEmpty());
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
    std::map<int32_t, int32_t> containedIn;
    GOVComputerVisionTraceImageSupport::Instance()->TraceImage(image, 0.1, 0.2, false, false,
                                                               traced, containedIn);
    EXPECT_EQ(traced.GetCount(), 0);
    EXPECT_TRUE(containedIn.empty());
}

TEST_F(GOVComputerVisionHooksTest, ContourFromCompoundFeedsThePolygonInPageUnits) {
    // The raw pointer is kept to read the recorded flags after the call; the test itself does not
    // delete the hook.
    auto* hook = new RecordingContourHook;
    GOVComputerVisionContourSupport::SetInstance(hook);
    GOPathSegments segments;
    segments.MoveTo(P(10, 20));
    segments.LineTo(P(110, 20));
    // The curve runs from (110, 20) to (110, 70), but neither its control points nor its end point
    // become vertices: the expected calls go from (110, 20) straight to (10, 70).
    segments.CurveTo(P(120, 30), P(120, 60), P(110, 70));
    segments.LineTo(P(10, 70));
    segments.ClosePath();
    const GAutoPtr<GpgCompound> compound = CompoundOf(segments);
    const CVContourSetHandle contour =
        GOVComputerVisionContourSupport::ContourFromCompound(*compound);
    ASSERT_FALSE(contour.IsNull());
    EXPECT_EQ(hook->mFlags, 0);
    EXPECT_FALSE(contour->IsEmpty());
    EXPECT_EQ(Calls(*contour), (std::vector<std::string>{"m 10 20", "l 110 20", "l 10 70", "h"}));
    // The set gives the polygon back as one closed sub-path.
    GTable<GOPathSegments> paths;
    contour->GetPaths(paths);
    ASSERT_EQ(paths.GetCount(), 1);
    EXPECT_EQ(paths[0].CountSegments(), 3);
}

TEST_F(GOVComputerVisionHooksTest, ImageContourFromCompoundMapsIntoFlippedPixels) {
    auto* hook = new RecordingContourHook;
    GOVComputerVisionContourSupport::SetInstance(hook);
    GOPathSegments segments;
    segments.MoveTo(P(100, 0));
    segments.LineTo(P(0, 200));
    segments.LineTo(P(50, 100));
    segments.ClosePath();
    const GAutoPtr<GpgCompound> compound = CompoundOf(segments);
    // Page and image have the same proportions, 100 by 200 units and 50 by 100 pixels, so both
    // axes scale by one half.
    const GRectBase<double> page(0, 0, 100, 200);
    const CVContourSetHandle contour =
        GOVComputerVisionContourSupport::ImageContourFromCompound(*compound, page, 50, 100);
    ASSERT_FALSE(contour.IsNull());
    EXPECT_EQ(hook->mCreated, 1);
    // x is halved, while y is measured down from the page's top edge before it is halved, because
    // image rows count downwards. So (100, 0) gives 50 and (200 - 0) / 2 = 100, (0, 200) gives (0,
    // 0), and (50, 100) gives (25, 50).
    EXPECT_EQ(Calls(*contour), (std::vector<std::string>{"m 50 100", "l 0 0", "l 25 50", "h"}));
}

TEST_F(GOVComputerVisionHooksTest, CurvesAndOpenSubpathsGiveNoVertices) {
    GOVComputerVisionContourSupport::SetInstance(new RecordingContourHook);
    GOPathSegments segments;
    // Two curves lead from (0, 0) to (30, 0) and back again, with no line and no ClosePath in the
    // path.
    segments.MoveTo(P(0, 0));
    segments.CurveTo(P(10, 10), P(20, 10), P(30, 0));
    segments.CurveTo(P(20, -10), P(10, -10), P(0, 0));
    const GAutoPtr<GpgCompound> compound = CompoundOf(segments);
    const CVContourSetHandle contour =
        GOVComputerVisionContourSupport::ContourFromCompound(*compound);
    // A compound without usable vertices still gets its contour set. A null handle is the answer
    // when the hook makes no set, as the last test shows.
    ASSERT_FALSE(contour.IsNull());
    const std::vector<std::string> calls = Calls(*contour);
    // Only the start of the subpath comes through: no line-to vertex.
    for (const std::string& call : calls)
        EXPECT_NE(call[0], 'l') << call;
}

TEST_F(GOVComputerVisionHooksTest, InfiniteRectanglesAreInfinitelyLarge) {
    // The right edge unbounded: both sides count as infinite, so every point lands on the
    // left edge of the bottom row.
    const ConvertPageToImage convert(
        GRectBase<double>(0, 0, std::numeric_limits<double>::infinity(), 200), 50, 100);
    // This is the top right corner of a page 100 wide and 200 high. If the right edge were at 100,
    // it would map to (50, 0).
    double x = 100;
    double y = 200;
    // The converter overwrites both variables with the pixel position.
    convert(x, y);
    EXPECT_EQ(x, 0.0);
    // The height of 200 is finite, yet y is treated like x: it ends at the image height of 100,
    // where a finite page would give 0 for its top edge.
    EXPECT_EQ(y, 100.0);
}

TEST_F(GOVComputerVisionHooksTest, ContoursNeedAHookThatMakesThem) {
    GOPathSegments segments;
    segments.MoveTo(P(0, 0));
    segments.LineTo(P(10, 0));
    segments.LineTo(P(10, 10));
    segments.ClosePath();
    const GAutoPtr<GpgCompound> compound = CompoundOf(segments);
    // The built-in hook is in place here. Its CreateContours leaves the handle null, and that null
    // comes back to the caller, so callers have to check the handle before they use it.
    EXPECT_TRUE(GOVComputerVisionContourSupport::ContourFromCompound(*compound).IsNull());
    // With a null instance the answer is the same null handle, for the page-to-pixel variant too.
    GOVComputerVisionContourSupport::SetInstance(nullptr);
    EXPECT_TRUE(
        GOVComputerVisionContourSupport::ImageContourFromCompound(*compound, {0, 0, 1, 1}, 1, 1)
            .IsNull());
}

} // namespace govcomputervisionhookstest
