// The crop-mark detection over the pages pikepdf wrote (make_crop_mark_fixtures.py gives every
// page's marks): which paths become candidate marks, how they are filed by length, and the
// boxes the corners make.
#include "visitors/marks/GOCropMarksSupport.h"

#include "core/geometry/GRectBase.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace gocropmarkssupporttest {

// The boxes that the fixture pages' marks enclose. kBleed lies 9 outside kTrim on each side.
const GRectBase<double> kTrim(100, 100, 200, 200);
const GRectBase<double> kBleed(91, 91, 209, 209);

// Opens the generated document once per test and keeps its pages and the collected paths as
// members, because the tests look at them after a detection has returned.
class GOCropMarksSupportTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOCropMarksSupportTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // A failure while the fixtures are made leaves SetUp here, so the document is not opened
        // from a file that may not exist.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/marks/make_crop_mark_fixtures.py"));
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(Fixture("detect.pdf")));
        for (int32_t i = 0; i < mDocument->GetPageCount(); ++i)
            mPages.push_back(mDocument->GetPage(i));
    }
    void TearDown() override {
        // Pages go before the document they came from, and both before the base class tears down.
        mPages.clear();
        mDocument.reset();
        PikepdfRunListTest::TearDown();
    }

    int32_t Detect(int32_t page, GOCropMarksSupport& support, GOCropMarkBox& inner,
                   GOCropMarkBox& outer) {
        // Keeps the document current while the page is processed.
        const selectionchain::DocumentScope scope(*mDocument);
        return support.Detect(*mPages[size_t(page)], mPaths, inner, outer);
    }

    // The colour the page's first path is stroked in.
    GOColorSpec FirstStrokeColor(int32_t page) {
        // Default settings are enough here: only the paths that the detection leaves in mPaths
        // matter, and its result is ignored.
        GOCropMarksSupport support;
        GOCropMarkBox inner, outer;
        Detect(page, support, inner, outer);
        // An empty table is reported, and the default colour returned below avoids reading element
        // 0 of it.
        EXPECT_GT(mPaths.GetCount(), 0);
        return mPaths.GetCount() > 0 ? mPaths[0].path->GetStrokeColor() : GOColorSpec();
    }

    // Declared before mPages: members are destroyed in reverse order, so the pages also go first
    // without TearDown.
    std::unique_ptr<GODocument> mDocument;
    std::vector<GSharedObject<GOPage>> mPages;
    GTable<GOVCollectedPath> mPaths;
};

// Allows 1e-6 per coordinate for rounding, far below the 0.002 tolerance of the detection itself.
bool SameRect(const GRectBase<double>& a, const GRectBase<double>& b) {
    return std::fabs(a.mX0 - b.mX0) < 1e-6 && std::fabs(a.mY0 - b.mY0) < 1e-6 &&
           std::fabs(a.mX1 - b.mX1) < 1e-6 && std::fabs(a.mY1 - b.mY1) < 1e-6;
}

std::string Text(const GRectBase<double>& r) {
    return std::to_string(r.mX0) + " " + std::to_string(r.mY0) + " " + std::to_string(r.mX1) + " " +
           std::to_string(r.mY1);
}

TEST_F(GOCropMarksSupportTest, TheDefaultsAndTheDeviation) {
    GOCropMarksSupport support;
    EXPECT_EQ(support.GetDeviation(), 0);
    EXPECT_DOUBLE_EQ(support.GetTolerance(), 0.002);
    EXPECT_DOUBLE_EQ(support.GetMaximumGap(), 25);
    EXPECT_TRUE(support.GetDetectCMYK400());
    EXPECT_TRUE(support.GetDetectSeparationAll());
    EXPECT_FALSE(support.GetDetect100PercentBlack());
    EXPECT_FALSE(support.GetDetectExtraColor());
    EXPECT_TRUE(support.GetAllowCrossingMarks());
    EXPECT_EQ(support.GetVeriformFlags(), 20480u);
    support.SetDeviation(1.5);
    // Both limits grow with the deviation: 0.002 + 1.5 = 1.502 for the tolerance, and 25 + 10 *
    // 1.5 = 40 for the gap.
    EXPECT_DOUBLE_EQ(support.GetTolerance(), 1.502);
    EXPECT_DOUBLE_EQ(support.GetMaximumGap(), 40);
    // A copy keeps every setting.
    const GOCropMarksSupport copy(support);
    EXPECT_DOUBLE_EQ(copy.GetMaximumGap(), 40);

    // A deviation that leaves no tolerance files no mark instead of dividing by it.
    for (double deviation : {-0.002, -1.0}) {
        SCOPED_TRACE(deviation);
        GOCropMarksSupport negative;
        negative.SetDeviation(deviation);
        GOCropMarkBox inner, outer;
        // Page 0 gives a box at deviation 0, so finding none here is due to the deviation alone.
        // The two values make the tolerance exactly 0 and then negative.
        EXPECT_EQ(Detect(0, negative, inner, outer), 0);
        EXPECT_EQ(negative.GetBucketCount(), 0);
    }
}

TEST_F(GOCropMarksSupportTest, EachPageGivesItsBoxes) {
    // Detect indexes mPages without a check, so a wrong page count has to end the test here. The
    // cases below use pages 0 to 26; pages 27 and 28 serve other tests.
    ASSERT_EQ(mPages.size(), 29u);
    // One detection run. The number in found decides which of the two boxes is compared: neither
    // for 0, inner for 1, both for 2.
    struct Case {
        const char* name;
        int32_t page;
        double deviation;
        bool black;
        bool extra;
        int32_t found;
        GRectBase<double> inner;
        GRectBase<double> outer;
    };
    const GRectBase<double> none;
    // Many cases come in pairs around a limit. Lengths 8 and 40 are accepted, 7.99 and 40.01 are
    // not. A gap of 30 exceeds the 25 allowed at deviation 0 but fits the 35 allowed at deviation
    // 1. Gaps of 6 and 7.2 make a box only at deviation 1, so the gaps of one box have to agree
    // within a limit that widens too. With seven marks there is no box, as one needs eight lines.
    const Case cases[] = {
        {"stroked", 0, 0, false, false, 1, kTrim, none},
        {"filled rectangles", 1, 0, false, false, 1, kTrim, none},
        {"stroked and filled corners never join", 2, 0, false, false, 0, none, none},
        {"a spot colour", 3, 0, false, false, 0, none, none},
        {"a spot colour that is the extra colour", 3, 0, false, true, 1, kTrim, none},
        {"gray 0", 4, 0, false, false, 0, none, none},
        {"gray 0 as pure black", 4, 0, true, false, 1, kTrim, none},
        {"CMYK 0 0 0 1", 5, 0, false, false, 0, none, none},
        {"CMYK 0 0 0 1 as pure black", 5, 0, true, false, 1, kTrim, none},
        {"separation All", 6, 0, false, false, 1, kTrim, none},
        {"width 0.05", 7, 0, false, false, 0, none, none},
        {"width 2.5", 8, 0, false, false, 0, none, none},
        {"dashed", 9, 0, false, false, 0, none, none},
        {"dashed, also filled", 10, 0, false, false, 0, none, none},
        {"length 7.99", 11, 0, false, false, 0, none, none},
        {"length 8", 12, 0, false, false, 1, kTrim, none},
        {"length 40", 13, 0, false, false, 1, kTrim, none},
        {"length 40.01", 14, 0, false, false, 0, none, none},
        {"gap 30 at deviation 0", 15, 0, false, false, 0, none, none},
        {"gap 30 at deviation 1", 15, 1, false, false, 1, kTrim, none},
        {"gaps 6 and 7.2 at deviation 0", 16, 0, false, false, 0, none, none},
        {"gaps 6 and 7.2 at deviation 1", 16, 1, false, false, 1, kTrim, none},
        {"trim and bleed marks", 17, 0, false, false, 2, kTrim, kBleed},
        {"lengths 15 and 18", 18, 0, false, false, 0, none, none},
        {"seven marks", 19, 0, false, false, 0, none, none},
        {"crossing marks only", 20, 0, false, false, 0, none, none},
        {"a circle through a mark", 21, 0, false, false, 0, none, none},
        {"a circle touching a mark", 22, 0, false, false, 1, kTrim, none},
        {"filled L shapes", 23, 0, false, false, 1, kTrim, none},
        {"L shapes closed by closepath", 24, 0, false, false, 0, none, none},
        {"lines outside the search area", 25, 0, false, false, 0, none, none},
        {"rectangles outside the search area", 26, 0, false, false, 1,
         GRectBase<double>(500, 100, 600, 200), none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per case keeps one case's flags and colour out of the next.
        GOCropMarksSupport support;
        support.SetDeviation(c.deviation);
        support.SetDetect100PercentBlack(c.black);
        // The extra colour comes from the page itself, through a separate detection that leaves
        // this support untouched.
        if (c.extra)
            support.SetExtraColor(true, FirstStrokeColor(c.page));
        GOCropMarkBox inner, outer;
        // The boxes mean nothing when the count is wrong, so the test stops before comparing them.
        ASSERT_EQ(Detect(c.page, support, inner, outer), c.found);
        if (c.found >= 1) {
            EXPECT_TRUE(SameRect(inner.GetRect(), c.inner)) << Text(inner.GetRect());
        }
        if (c.found == 2) {
            EXPECT_TRUE(SameRect(outer.GetRect(), c.outer)) << Text(outer.GetRect());
        }
    }
}

TEST_F(GOCropMarksSupportTest, MarksAreFiledByLengthInTwoNeighbouringBuckets) {
    GOCropMarksSupport support;
    GOCropMarkBox inner, outer;
    Detect(0, support, inner, outer);
    // 15 long at tolerance 0.002: trunc((0.001 + 15) / 0.002) = 7500, and the next.
    EXPECT_EQ(support.GetBucketCount(), 2);
    // Each mark is filed under its own number and the next, so nearly equal lengths on either side
    // of a bucket limit still meet. Length 14.9995 gives 7500 and 7501, length 15.0015 gives 7501
    // and 7502, and both are found in 7501.
    for (int32_t number : {7500, 7501}) {
        const std::vector<GOCropMark>* bucket = support.GetBucket(number);
        ASSERT_NE(bucket, nullptr) << number;
        // Four corners with a horizontal and a vertical line each make eight marks.
        EXPECT_EQ(bucket->size(), 8u);
        for (const GOCropMark& mark : *bucket) {
            // The ends are stored in rising order, whichever way the path was drawn; the corner
            // test can rely on this.
            EXPECT_LE(mark.x0, mark.x1);
            EXPECT_LE(mark.y0, mark.y1);
            // A plain line has a single part, numbered 0.
            EXPECT_EQ(mark.part, 0);
        }
    }
    // The found box holds the eight lines by corner.
    EXPECT_DOUBLE_EQ(inner.bottomLeftH.x0, 79);
    // The line ends at 94, a gap of 6 before the trim edge at 100. The top right vertical line
    // mirrors this, starting at 206, 6 above 200.
    EXPECT_DOUBLE_EQ(inner.bottomLeftH.x1, 94);
    EXPECT_DOUBLE_EQ(inner.topRightV.y0, 206);
    EXPECT_DOUBLE_EQ(inner.topRightV.y1, 221);

    // Rectangles 20 wide: 2 high is no mark, 1.5 high a mark through its middle, 0.099 none.
    GOCropMarksSupport rectangles;
    Detect(27, rectangles, inner, outer);
    // Only one rectangle counts, and its length of 20 gives trunc((0.001 + 20) / 0.002) = 10000
    // and the next bucket.
    EXPECT_EQ(rectangles.GetBucketCount(), 2);
    const std::vector<GOCropMark>* bucket = rectangles.GetBucket(10000);
    ASSERT_NE(bucket, nullptr);
    ASSERT_EQ(bucket->size(), 1u);
    // The middle of a rectangle 1.5 high that spans 40 to 41.5.
    EXPECT_DOUBLE_EQ((*bucket)[0].y0, 40.75);
    EXPECT_DOUBLE_EQ((*bucket)[0].x0, 20);
    EXPECT_DOUBLE_EQ((*bucket)[0].x1, 40);

    // An L shape gives its two outer edges as the parts of one mark.
    GOCropMarksSupport shapes;
    Detect(23, shapes, inner, outer);
    EXPECT_EQ(inner.bottomLeftH.path, inner.bottomLeftV.path);
    // The parts are 0 and 1; the sum leaves open which of them is the horizontal edge.
    EXPECT_EQ(inner.bottomLeftH.part + inner.bottomLeftV.part, 1);
}

TEST_F(GOCropMarksSupportTest, CirclesAndCrossingBoxesAreKept) {
    GOCropMarksSupport support;
    GOCropMarkBox inner, outer;
    Detect(21, support, inner, outer);
    ASSERT_EQ(support.GetCircles().size(), 1u);
    const GRectBase<double>& circle = support.GetCircles()[0];
    // The circle has radius 3 around (86.5, 100), the middle of the bottom left line from 79 to
    // 94: 86.5 - 3 = 83.5 and 100 + 3 = 103.
    EXPECT_NEAR(circle.mX0, 83.5, 1e-3);
    EXPECT_NEAR(circle.mY1, 103, 1e-3);
    // The line through the circle is gone from its buckets.
    EXPECT_EQ(support.GetBucket(7500)->size(), 7u);

    GOCropMarksSupport crossing;
    EXPECT_EQ(Detect(20, crossing, inner, outer), 0);
    // A box made of crossing marks is kept with its flag although Detect returns 0, so a caller
    // has to go by the returned count and not by this list.
    ASSERT_FALSE(crossing.GetFoundBoxes().empty());
    EXPECT_TRUE(crossing.GetFoundBoxes()[0].crossing);
    EXPECT_TRUE(SameRect(crossing.GetFoundBoxes()[0].GetRect(), kTrim));
}

TEST_F(GOCropMarksSupportTest, TheCornerTestMeasuresTheGapsToTheCorner) {
    GOCropMarksSupport support;
    GOCropMark h, v;
    h.x0 = 79, h.x1 = 94, h.y0 = h.y1 = 100;
    v.x0 = v.x1 = 100, v.y0 = 79, v.y1 = 94;
    // Starts as true so that the check below proves CornerGap wrote it.
    bool crossing = true;
    // Extended, the lines meet at (100, 100), and both end at 94, which leaves a gap of 6.
    EXPECT_DOUBLE_EQ(support.CornerGap(h, v, GOCropMarksSupport::kBottomLeft, crossing), 6);
    EXPECT_FALSE(crossing);
    // The same lines make no other corner.
    for (int32_t orientation : {1, 2, 3})
        EXPECT_EQ(support.CornerGap(h, v, orientation, crossing), -1) << orientation;
    // Lines reaching 5 past the corner cross it.
    h.x0 = 90, h.x1 = 105;
    v.y0 = 90, v.y1 = 105;
    // The gap stays positive when the lines run past the corner, 105 - 100 = 5, so only the flag
    // tells crossing from stopping short.
    EXPECT_DOUBLE_EQ(support.CornerGap(h, v, GOCropMarksSupport::kBottomLeft, crossing), 5);
    EXPECT_TRUE(crossing);
}

TEST_F(GOCropMarksSupportTest, AnEndlessCornerSearchStopsAtItsBound) {
    // Forty copies of every line would make 40^8 boxes of one rectangle.
    GOCropMarksSupport support;
    GOCropMarkBox inner, outer;
    // A search that reaches its bound reports no box at all, not a partial result.
    EXPECT_EQ(Detect(28, support, inner, outer), 0);
    EXPECT_GT(support.GetCornerTests(), GOCropMarksSupport::kMaxCornerTests);
    // A real set needs few.
    GOCropMarksSupport real;
    EXPECT_EQ(Detect(17, real, inner, outer), 2);
    // Shows that the bound lies far above what a page with two nested boxes needs.
    EXPECT_LT(real.GetCornerTests(), 1000);
}

} // namespace gocropmarkssupporttest
