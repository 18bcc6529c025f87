/*
 * Checks regions made by set operations on rectangles or from bands written out by hand. A band
 * entry holds its top row and the index of its first span, and a last entry closes both lists.
 * BandLayoutProblem judges the structure of a result and pixel sets judge its content, with pixman
 * working on the same random rectangles as the reference. Some tests flip static switches of the
 * banded kind to compare two ways of working; a local scope object turns the switch back on, so
 * the tests that follow are not affected.
 */
#include "graphics/raster/Ress.h"
#include "graphics/raster/RessImpl_MRess.h"
#include "graphics/raster/RessImpl_Rect.h"

#include "RessChecks.h"

#include <gtest/gtest.h>

#include <pixman.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace resstest {

using GraphicsTools::MakeRectRegion;
using GraphicsTools::Ress;
using GraphicsTools::RessBand;
using GraphicsTools::RessSpan;
using GraphicsTools::Private::RessImpl_MRess;
using GraphicsTools::Private::RessImpl_Rect;
using resschecks::BandedRegion;
using resschecks::BandLayoutProblem;
using resschecks::PixelsOf;

// Asks for the kind of object behind the handle, not for the shape: a banded region can cover
// exactly a rectangle and still gives false here.
bool IsRect(const Ress& r) {
    return dynamic_cast<const RessImpl_Rect*>(r.Get()) != nullptr;
}
bool IsBanded(const Ress& r) {
    return dynamic_cast<const RessImpl_MRess*>(r.Get()) != nullptr;
}

// The box is half open: x1 and y1 are the first column and row outside.
void ExpectBox(const Ress& r, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    EXPECT_EQ(r.X0(), x0);
    EXPECT_EQ(r.Y0(), y0);
    EXPECT_EQ(r.X1(), x1);
    EXPECT_EQ(r.Y1(), y1);
}

TEST(RessTest, RectanglePairsTakeTheShortcuts) {
    const Ress a = MakeRectRegion(0, 0, 10, 10);
    // Touching along an edge shares no pixel.
    EXPECT_TRUE(a.Intersect(MakeRectRegion(10, 0, 20, 10)).IsNull());
    // The yes-or-no question has to agree with the intersection above: columns 0 to 9 and 10 to 19
    // have none in common.
    EXPECT_FALSE(a.Intersects(MakeRectRegion(10, 0, 20, 10)));
    const Ress overlap = a.Intersect(MakeRectRegion(5, 5, 20, 20));
    ASSERT_TRUE(IsRect(overlap));
    ExpectBox(overlap, 5, 5, 10, 10);

    // A union with a containing rectangle is that very object, one reference more.
    const Ress big = MakeRectRegion(-5, -5, 50, 50);
    // Counted relative to the state before, so the check holds whatever number of references the
    // region starts with.
    const int32_t before = big.Get()->References();
    const Ress united = a.Unite(big);
    EXPECT_EQ(united.Get(), big.Get());
    EXPECT_EQ(big.Get()->References(), before + 1);
    // The containing rectangle comes back as itself from either side of the union.
    EXPECT_EQ(big.Unite(a).Get(), big.Get());

    // Subtracting what shares no pixel, even with a touching box, hands back this region.
    EXPECT_EQ(a.Subtract(MakeRectRegion(10, 0, 20, 10)).Get(), a.Get());
    // The upper half taken away leaves the lower half as a tight rectangle.
    const Ress lower = a.Subtract(MakeRectRegion(0, 0, 10, 5));
    ASSERT_TRUE(IsRect(lower));
    ExpectBox(lower, 0, 5, 10, 10);
    // A rectangle inside the other leaves a banded frame; nothing taken leaves the rectangle.
    const Ress frame = a.Subtract(MakeRectRegion(2, 2, 8, 8));
    EXPECT_TRUE(IsBanded(frame));
    // The 10 by 10 square less the 6 by 6 hole.
    EXPECT_EQ(frame.Area(), 100 - 36);
    EXPECT_EQ(BandLayoutProblem(frame), "");

    // Exclusive or with itself has to end in the null region, for a rectangle as for a banded
    // region, and not in an object without pixels.
    EXPECT_TRUE(a.Xor(a).IsNull());
    EXPECT_TRUE(frame.Xor(frame).IsNull());
}

TEST(RessTest, StackedRegionsKeepGapsAndMergeEqualBands) {
    struct Case {
        const char* name;
        int32_t secondTop;
        // Read only where rect is false, so the 0 of the first case is never compared.
        size_t bandEntries; // of the union, terminator included
        bool rect;
    };
    const Case cases[] = {
        {"touching, equal spans: one band", 10, 0, true},
        {"a gap of five rows: an empty band for it", 15, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ress top = MakeRectRegion(0, 0, 10, 10);
        const Ress bottom = MakeRectRegion(0, c.secondTop, 10, c.secondTop + 10);
        const Ress u = top.Unite(bottom);
        EXPECT_EQ(IsRect(u), c.rect);
        EXPECT_EQ(BandLayoutProblem(u), "");
        EXPECT_EQ(u.Area(), 200);
        if (!c.rect) {
            const auto* banded = dynamic_cast<const RessImpl_MRess*>(u.Get());
            ASSERT_NE(banded, nullptr);
            ASSERT_EQ(banded->Bands().size(), c.bandEntries);
            // The entries are rows 0, 10, 15 and 25. The gap is a band of its own from row 10 to
            // 14, and it is empty because its first span is also the first span of the next band.
            EXPECT_EQ(banded->Bands()[1].y, 10);
            EXPECT_EQ(banded->Bands()[1].firstSpan, banded->Bands()[2].firstSpan);
        }
    }
    // Two different span lists stacked without a gap stay two bands.
    const Ress l = MakeRectRegion(0, 0, 10, 10).Unite(MakeRectRegion(20, 0, 30, 10));
    const Ress u = l.Unite(MakeRectRegion(0, 10, 30, 20));
    const auto* banded = dynamic_cast<const RessImpl_MRess*>(u.Get());
    ASSERT_NE(banded, nullptr);
    // Entries at rows 0 and 10 and the terminator at 20: {0,10}{20,30} differs from {0,30}, so the
    // bands cannot merge.
    EXPECT_EQ(banded->Bands().size(), 3u);
    EXPECT_EQ(BandLayoutProblem(u), "");
}

TEST(RessTest, EqualityRowsAndContainment) {
    const Ress rect = MakeRectRegion(0, 0, 10, 10);
    // The same pixels as the rectangle, but built by hand as a band with a single span, a form
    // that BandLayoutProblem rejects as a canonical result. Equals compares the form too, so the
    // two differ in both directions, while two of the same kind are equal.
    const Ress banded = BandedRegion({{0, 0}, {10, 1}}, {{0, 10}});
    EXPECT_FALSE(rect.Equals(banded));
    EXPECT_FALSE(banded.Equals(rect));
    EXPECT_TRUE(rect.Equals(MakeRectRegion(0, 0, 10, 10)));
    EXPECT_TRUE(banded.Equals(BandedRegion({{0, 0}, {10, 1}}, {{0, 10}})));

    // Rows 0-4 {0,4}{6,8}, a gap 5-9, rows 10-14 {2,3}.
    const Ress r = BandedRegion({{0, 0}, {5, 2}, {10, 2}, {15, 3}}, {{0, 4}, {6, 8}, {2, 3}});
    struct RowCase {
        int32_t y;
        size_t spans;
    };
    // Rows on both sides of every border: a band owns its top row but not the top row of the next
    // one, so 4 still has two spans and 5 is already in the gap. Rows -1 and 15 lie outside the
    // region and give nothing, without an error.
    const RowCase rows[] = {{-1, 0}, {0, 2}, {4, 2}, {5, 0}, {9, 0}, {10, 1}, {14, 1}, {15, 0}};
    for (const RowCase& c : rows) {
        // One span is put in beforehand to show that AppendRowSpans adds to the list and does not
        // clear it; hence the + 1 below.
        std::vector<RessSpan> runs{{100, 101}};
        r.AppendRowSpans(c.y, runs);
        EXPECT_EQ(runs.size(), c.spans + 1) << "row " << c.y;
        EXPECT_EQ(runs.front(), (RessSpan{100, 101})) << "what was there stays";
    }
    struct PointCase {
        int32_t x, y;
        bool inside;
    };
    // The right end of a span is outside it: x = 3 is in {0,4} and x = 4 is not. The point (2, 7)
    // is within the box but in the empty band.
    const PointCase points[] = {{0, 0, true},  {3, 4, true},   {4, 4, false},  {5, 2, false},
                                {6, 2, true},  {7, 2, true},   {8, 2, false},  {2, 7, false},
                                {2, 10, true}, {3, 10, false}, {2, 15, false}, {-1, 0, false}};
    for (const PointCase& p : points)
        EXPECT_EQ(r.Contains(p.x, p.y), p.inside) << p.x << "," << p.y;
    // Five rows of 4 + 2 pixels and five rows of one pixel; the empty band adds nothing.
    EXPECT_EQ(r.Area(), 5 * 6 + 5 * 1);
}

TEST(RessTest, ComplexityAndAreaInSixtyFourBits) {
    struct Case {
        int32_t spans;
        int32_t complexity;
    };
    // Both results fit whole hundreds of spans, rounded down. A plain rectangle gives 1, so it
    // does not follow that count and has its own check below.
    for (const Case& c : {Case{99, 0}, Case{250, 2}}) {
        std::vector<RessSpan> spans;
        // One pixel wide and two apart ({0,1}, {3,4}, {6,7}), so no two spans touch and the count
        // stays as given.
        for (int32_t i = 0; i < c.spans; ++i)
            spans.push_back({3 * i, 3 * i + 1});
        const Ress r = BandedRegion({{0, 0}, {1, uint64_t(c.spans)}}, spans);
        EXPECT_EQ(r.Complexity(), c.complexity) << c.spans;
    }
    EXPECT_EQ(MakeRectRegion(0, 0, 1, 1).Complexity(), 1);
    // 100000 x 100000 pixels: more than 2^31.
    EXPECT_EQ(MakeRectRegion(0, 0, 100000, 100000).Area(), int64_t(10000000000));
    // The two spans are 50000 wide each, so every row has 100000 pixels and the sum leaves 32 bits
    // in the banded kind as well.
    const Ress banded = BandedRegion({{0, 0}, {100000, 2}}, {{0, 50000}, {60000, 110000}});
    EXPECT_EQ(banded.Area(), int64_t(100000) * 100000);
}

TEST(RessTest, CloseCracksJoinsHairlineGaps) {
    struct Case {
        const char* name;
        std::vector<RessBand> bands;
        std::vector<RessSpan> spans;
        std::vector<RessSpan> expectedSpans;
        // The first-span index of each band entry, terminator included. The rows of the bands are
        // not compared.
        std::vector<uint64_t> expectedFirst;
    };
    // A gap of one pixel closes in a band of any height. A gap of two closes only in a one-row
    // band between two others whose spans cover it: in the third case columns 10 and 11 are
    // covered above and below, so {0,10}{12,20} becomes {0,20}. In the last case the band above is
    // open from 9 to 12, which lies across the gap, so it stays. The third case also shows that
    // bands made equal this way are not merged: three bands of {0,20} remain.
    const Case cases[] = {
        {"one pixel apart: merged in the first pass",
         {{0, 0}, {3, 2}},
         {{0, 10}, {11, 20}},
         {{0, 20}},
         {0, 1}},
        {"two apart, a single band: kept",
         {{0, 0}, {1, 2}},
         {{0, 10}, {12, 20}},
         {{0, 10}, {12, 20}},
         {0, 2}},
        {"two apart in a one-row middle band: joined",
         {{0, 0}, {5, 1}, {6, 3}, {10, 4}},
         {{0, 20}, {0, 10}, {12, 20}, {0, 20}},
         {{0, 20}, {0, 20}, {0, 20}},
         {0, 1, 2, 3}},
        {"middle band two rows high: kept",
         {{0, 0}, {5, 1}, {7, 3}, {10, 4}},
         {{0, 20}, {0, 10}, {12, 20}, {0, 20}},
         {{0, 20}, {0, 10}, {12, 20}, {0, 20}},
         {0, 1, 3, 4}},
        {"a neighbour's gap across it: kept",
         {{0, 0}, {5, 2}, {6, 4}, {10, 5}},
         {{0, 9}, {13, 20}, {0, 10}, {12, 20}, {0, 20}},
         {{0, 9}, {13, 20}, {0, 10}, {12, 20}, {0, 20}},
         {0, 2, 4, 5}},
    };
    // The destructor turns the switch back on even when a failed ASSERT leaves the test early.
    struct FoundFirstScope {
        ~FoundFirstScope() { RessImpl_MRess::SetCracksFoundFirst(true); }
    } restore;
    // The same table has to hold with the search for cracks beforehand and without it, so the
    // switch may change the work done but not the result.
    for (const bool foundFirst : {true, false}) {
        RessImpl_MRess::SetCracksFoundFirst(foundFirst);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (foundFirst ? "" : ", rebuilt either way"));
            Ress r = BandedRegion(c.bands, c.spans);
            r.CloseCracks();
            const auto* banded = dynamic_cast<const RessImpl_MRess*>(r.Get());
            // The kind stays banded even when a single span is left, as in the first case.
            ASSERT_NE(banded, nullptr);
            EXPECT_EQ(banded->Spans(), c.expectedSpans);
            std::vector<uint64_t> first;
            for (const RessBand& b : banded->Bands())
                first.push_back(b.firstSpan);
            EXPECT_EQ(first, c.expectedFirst);
        }
    }
}

// Random regions of rows one or two high, of spans one to four columns apart, their cracks
// closed where CloseCracks first looks for spans to join and bands to close, and rebuilt either
// way: the same bands and spans, some regions changed and some left as they were, those found
// first to have no spans to join and no one-row band to close keeping the arrays they had.
TEST(RessTest, CracksFoundFirstCloseAsTheRebuild) {
    struct FoundFirstScope {
        ~FoundFirstScope() { RessImpl_MRess::SetCracksFoundFirst(true); }
    } restore;
    // A fixed seed, so that a failing round can be run again.
    std::mt19937 random(31);
    std::uniform_int_distribution<int32_t> bandCount(1, 7), height(1, 2), spanCount(0, 3),
        gap(0, 3), width(1, 5);
    int32_t changed = 0, unchanged = 0;
    for (int32_t round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<RessBand> bands;
        std::vector<RessSpan> spans;
        int32_t y = 0;
        for (int32_t k = bandCount(random); k > 0; --k) {
            // The number of spans so far is the index of the band's first span. A band that then
            // draws no spans shares its index with the next entry, which makes it empty.
            bands.push_back({y, uint64_t(spans.size())});
            y += height(random);
            int32_t x = gap(random);
            for (int32_t n = spanCount(random); n > 0; --n) {
                const int32_t x1 = x + width(random);
                spans.push_back({x, x1});
                // The 1 keeps spans from touching: after {0,5}, a drawn gap of 2 starts the next
                // span at 8, three columns on. The distance therefore runs from one to four
                // columns, on both sides of what CloseCracks joins.
                x = x1 + 1 + gap(random);
            }
        }
        // The terminator: the row below the last band and the total number of spans.
        bands.push_back({y, uint64_t(spans.size())});
        Ress closed[2];
        // Where the region found first has nothing to close, its arrays are those it had.
        const RessSpan* spansBefore = nullptr;
        const RessBand* bandsBefore = nullptr;
        for (const bool foundFirst : {true, false}) {
            RessImpl_MRess::SetCracksFoundFirst(foundFirst);
            // BandedRegion takes its lists by value, so each region gets its own copies and the
            // originals remain for the comparison below.
            closed[foundFirst ? 0 : 1] = BandedRegion(bands, spans);
            if (foundFirst) {
                const auto* before = dynamic_cast<const RessImpl_MRess*>(closed[0].Get());
                ASSERT_NE(before, nullptr);
                // The addresses are taken before closing and are later only compared, never read
                // through.
                spansBefore = before->Spans().data();
                bandsBefore = before->Bands().data();
            }
            closed[foundFirst ? 0 : 1].CloseCracks();
        }
        const auto* a = dynamic_cast<const RessImpl_MRess*>(closed[0].Get());
        const auto* b = dynamic_cast<const RessImpl_MRess*>(closed[1].Get());
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->Bands(), b->Bands());
        EXPECT_EQ(a->Spans(), b->Spans());
        // True when closing changed nothing, seen against the lists the region was built from.
        const bool same = a->Spans() == spans && a->Bands() == bands;
        // A one-row band of two spans or more between two others may keep its gaps only after
        // they were looked at.
        bool candidate = false;
        // Runs over the bands that have a neighbour on both sides: five entries make four bands,
        // and k takes 1 and 2. The terminator is needed only for the height and span count of the
        // band before it.
        for (size_t k = 1; k + 2 < bands.size(); ++k)
            candidate = candidate || (bands[k + 1].y - bands[k].y == 1 &&
                                      bands[k + 1].firstSpan - bands[k].firstSpan >= 2);
        // Equal content is not enough here: the arrays must be at the same address, so a rebuild
        // that happens to give the same lists is noticed. Regions with a candidate band are left
        // out, as they may be rebuilt without a change.
        if (same && !candidate) {
            EXPECT_EQ(a->Spans().data(), spansBefore) << "spans rebuilt with nothing to close";
            EXPECT_EQ(a->Bands().data(), bandsBefore) << "bands rebuilt with nothing to close";
        }
        (same ? unchanged : changed) += 1;
    }
    // Makes sure that the random regions reach both outcomes often enough; if nearly all rounds
    // fell on one side, the comparison above would say little about the other.
    EXPECT_GT(changed, 40);
    EXPECT_GT(unchanged, 40);
}

TEST(RessTest, HandlesCountReferencesAndSurviveSelfAssignment) {
    Ress a = MakeRectRegion(0, 0, 4, 4);
    // Copying a handle shares the object and adds a reference; the pixels are not copied.
    Ress b = a;
    EXPECT_EQ(a.Get()->References(), 2);
    b = *&b; // self-assignment
    EXPECT_EQ(a.Get()->References(), 2);
    // Assigning a null handle gives the reference back.
    b = Ress();
    EXPECT_EQ(a.Get()->References(), 1);
    Ress& alias = a;
    // Now the handle holds the only reference. An assignment that released the old object before
    // taking the new one would destroy the region it is about to keep, so the count and the area
    // are both checked afterwards.
    a = alias;
    EXPECT_EQ(a.Get()->References(), 1);
    EXPECT_EQ(a.Area(), 16);
    // The null region is the empty set for every operation.
    const Ress none;
    EXPECT_TRUE(none.Intersect(a).IsNull());
    // Where the other operand is null, the result is the very object of a, which the pointer
    // comparison shows.
    EXPECT_EQ(none.Unite(a).Get(), a.Get());
    EXPECT_EQ(a.Subtract(none).Get(), a.Get());
    EXPECT_EQ(none.Xor(a).Get(), a.Get());
    EXPECT_FALSE(none.Contains(0, 0));
}

TEST(RessTest, SubtractionCanDropTheLeadingRows) {
    const Ress a = MakeRectRegion(0, 0, 10, 20);
    struct Case {
        const char* name;
        Ress b;
        bool drop;
        int64_t area;
        int32_t y0;
    };
    // The region has 200 pixels and b takes 5 x 2 = 10 of them. With the flag, the ten rows above
    // b's top go as well, leaving 100 - 10 from row 10 on. In the last case b lies to the right
    // and shares no pixel, so the flag has no effect and all 200 remain.
    const Case cases[] = {
        {"plain: rows above stay", MakeRectRegion(0, 10, 5, 12), false, 200 - 10, 0},
        {"dropped: rows above go", MakeRectRegion(0, 10, 5, 12), true, 100 - 10, 10},
        {"dropped, nothing shared: all of it", MakeRectRegion(20, 10, 25, 12), true, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ress r = a.Subtract(c.b, c.drop);
        EXPECT_EQ(r.Area(), c.area);
        EXPECT_EQ(r.Y0(), c.y0);
        EXPECT_EQ(BandLayoutProblem(r), "");
    }
}

// Random regions from rectangles, every operation against pixman's region32.
class PixmanRegion {
public:
    PixmanRegion() { pixman_region32_init(&mRegion); }
    ~PixmanRegion() { pixman_region32_fini(&mRegion); }
    // The object owns what pixman allocates for the region; a copied struct would have it released
    // twice.
    PixmanRegion(const PixmanRegion&) = delete;
    PixmanRegion& operator=(const PixmanRegion&) = delete;
    pixman_region32_t* Get() { return &mRegion; }

private:
    pixman_region32_t mRegion;
};

// Pixman's boxes are half open like the spans here, x2 and y2 being outside, so both kinds of
// region give comparable sets of (y, x).
std::set<resschecks::Pixel> PixelsOfPixman(pixman_region32_t* region) {
    std::set<resschecks::Pixel> pixels;
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(region, &count);
    for (int i = 0; i < count; ++i) {
        for (int32_t y = boxes[i].y1; y < boxes[i].y2; ++y) {
            for (int32_t x = boxes[i].x1; x < boxes[i].x2; ++x)
                pixels.insert({y, x});
        }
    }
    return pixels;
}

// Adds the same one to seven random rectangles to both regions, which the callers pass in empty.
// Coordinates start at -8, so negative rows and columns are covered too.
void RandomRegionPair(std::mt19937& random, Ress& ours, pixman_region32_t* theirs) {
    std::uniform_int_distribution<int32_t> coordinate(-8, 40);
    std::uniform_int_distribution<int32_t> count(1, 7);
    const int32_t n = count(random);
    for (int32_t i = 0; i < n; ++i) {
        int32_t x0 = coordinate(random), x1 = coordinate(random);
        int32_t y0 = coordinate(random), y1 = coordinate(random);
        // The corners are drawn in any order and sorted here; pixman also needs this, as it takes
        // width and height as unsigned numbers.
        if (x0 > x1)
            std::swap(x0, x1);
        if (y0 > y1)
            std::swap(y0, y1);
        // An empty rectangle is skipped for both sides, so they stay in step. If all are skipped,
        // the regions remain empty, which is a valid input for the operations.
        if (x0 == x1 || y0 == y1)
            continue;
        ours = ours.Unite(MakeRectRegion(x0, y0, x1, y1));
        pixman_region32_union_rect(theirs, theirs, x0, y0, uint32_t(x1 - x0), uint32_t(y1 - y0));
    }
}

TEST(RessTest, SetOperationsMatchPixmanPixelForPixel) {
    std::mt19937 random(150);
    int64_t differing = 0;
    int32_t cases = 0;
    for (int32_t round = 0; round < 400; ++round) {
        Ress a, b;
        PixmanRegion pa, pb;
        RandomRegionPair(random, a, pa.Get());
        RandomRegionPair(random, b, pb.Get());
        // The inputs are checked first and end the test if they are wrong, so a difference further
        // down points to the operation itself.
        ASSERT_EQ(BandLayoutProblem(a), "");
        ASSERT_EQ(PixelsOf(a), PixelsOfPixman(pa.Get()));

        PixmanRegion inter, uni, sub, both, xr, dropped;
        pixman_region32_intersect(inter.Get(), pa.Get(), pb.Get());
        pixman_region32_union(uni.Get(), pa.Get(), pb.Get());
        pixman_region32_subtract(sub.Get(), pa.Get(), pb.Get());
        // The exclusive or is made from the results before it, as the union less the intersection,
        // so those two have to be computed first.
        pixman_region32_subtract(xr.Get(), uni.Get(), inter.Get());
        // Subtraction without the rows above b's top, when the two share a pixel.
        if (pixman_region32_not_empty(inter.Get())) {
            const pixman_box32_t* eb = pixman_region32_extents(pb.Get());
            PixmanRegion below;
            // Everything from b's top row down. The rectangle reaches from -1000 to 1999 across,
            // far beyond the drawn range of -8 to 40, so it cuts off rows only.
            pixman_region32_init_rect(below.Get(), -1000, eb->y1, 3000, 3000);
            pixman_region32_intersect(dropped.Get(), sub.Get(), below.Get());
        } else {
            // With no shared pixel the leading rows are kept, and the expected result is all of a.
            pixman_region32_copy(dropped.Get(), pa.Get());
        }
        struct Op {
            const char* name;
            // The handle keeps our result alive; the pixman pointer is borrowed from the regions
            // above, which last until the round ends.
            Ress ours;
            pixman_region32_t* theirs;
        };
        Op ops[] = {{"intersect", a.Intersect(b), inter.Get()},
                    {"unite", a.Unite(b), uni.Get()},
                    {"subtract", a.Subtract(b), sub.Get()},
                    {"subtract dropping leading rows", a.Subtract(b, true), dropped.Get()},
                    {"xor", a.Xor(b), xr.Get()}};
        for (Op& op : ops) {
            SCOPED_TRACE(std::string(op.name) + " in round " + std::to_string(round));
            EXPECT_EQ(BandLayoutProblem(op.ours), "");
            const auto ours = PixelsOf(op.ours);
            const auto theirs = PixelsOfPixman(op.theirs);
            std::vector<resschecks::Pixel> diff;
            std::set_symmetric_difference(ours.begin(), ours.end(), theirs.begin(), theirs.end(),
                                          std::back_inserter(diff));
            differing += int64_t(diff.size());
            EXPECT_TRUE(diff.empty());
            // Area is checked against pixman's count on its own, since the region computes it
            // without the pixel set compared above.
            EXPECT_EQ(op.ours.Area(), int64_t(theirs.size()));
            ++cases;
        }
        // Intersects returns only yes or no and has to match whether pixman's intersection holds
        // anything.
        EXPECT_EQ(a.Intersects(b), bool(pixman_region32_not_empty(inter.Get())));
    }
    std::printf("[ pixman   ] %d operations, %lld differing pixels\n", cases,
                static_cast<long long>(differing));
}

// The spans of every row of random banded regions (of empty bands, and after CloseCracks), the
// rows asked for one after another downwards and upwards, by turns, every other one, and at random,
// with the band of the row before looked at first and with the search alone: the same spans, read
// in place by RowSpans too, and Contains agrees.
TEST(RessTest, RowsAskedInAnyOrderFindTheirBand) {
    // Turns the band cursor back on however the test ends, for the tests that run after it.
    struct CursorScope {
        ~CursorScope() { RessImpl_MRess::SetBandCursor(true); }
    } restore;
    std::mt19937 random(77);
    for (int32_t round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Ress a, b;
        PixmanRegion pa, pb;
        RandomRegionPair(random, a, pa.Get());
        RandomRegionPair(random, b, pb.Get());
        Ress regions[] = {a.Unite(b), a.Xor(b), a.Subtract(b)};
        // Only the third region has its cracks closed, so both treated and untreated regions are
        // read.
        regions[2].CloseCracks();
        for (const Ress& region : regions) {
            // The cursor switch belongs to the banded kind, so results that came out as anything
            // else are left out.
            if (!IsBanded(region))
                continue;
            std::vector<int32_t> rows;
            // Starts one row above the box and ends at Y1, the first row below it, so a row
            // without a band is asked for at both ends.
            for (int32_t y = region.Y0() - 1; y <= region.Y1(); ++y)
                rows.push_back(y);
            std::vector<int32_t> order = rows;
            std::reverse(rows.begin(), rows.end());
            order.insert(order.end(), rows.begin(), rows.end());
            for (size_t i = 0; i < rows.size(); i += 2)
                order.push_back(rows[i]);
            // The rows are in descending order by now, so 9, 8, 7, 6 are asked for as 8, 9, 6, 7:
            // a step down after each pair and a step back up within it.
            for (size_t i = 0; i + 1 < rows.size(); i += 2) {
                order.push_back(rows[i + 1]);
                order.push_back(rows[i]);
            }
            // Shuffles in place and therefore comes last; the orders above need the rows sorted.
            std::shuffle(rows.begin(), rows.end(), random);
            order.insert(order.end(), rows.begin(), rows.end());
            std::vector<std::vector<std::pair<int32_t, int32_t>>> found[2];
            std::vector<bool> inside[2];
            // Both passes ask for the same rows in the same order, so the results, index 0 with
            // the cursor and 1 without, can be compared entry by entry.
            for (const bool cursor : {true, false}) {
                RessImpl_MRess::SetBandCursor(cursor);
                for (const int32_t y : order) {
                    std::vector<RessSpan> runs;
                    region.AppendRowSpans(y, runs);
                    std::vector<std::pair<int32_t, int32_t>> spans;
                    for (const RessSpan& run : runs)
                        spans.emplace_back(run.x0, run.x1);
                    found[cursor ? 0 : 1].push_back(spans);
                    // The same spans read where the region keeps them.
                    const auto* banded = dynamic_cast<const RessImpl_MRess*>(region.Get());
                    size_t count = 0;
                    const RessSpan* kept = banded->RowSpans(y, count);
                    std::vector<std::pair<int32_t, int32_t>> keptSpans;
                    for (size_t k = 0; k < count; ++k)
                        keptSpans.emplace_back(kept[k].x0, kept[k].x1);
                    EXPECT_EQ(keptSpans, spans) << "row " << y;
                    // The pointer has to lie inside the region's own span array, which shows that
                    // the spans were not copied out. For an empty row the pointer is not looked
                    // at.
                    if (count > 0) {
                        EXPECT_GE(kept, banded->Spans().data());
                        EXPECT_LE(kept + count, banded->Spans().data() + banded->Spans().size());
                    }
                    // One column beyond the box on each side, so both the first and the last
                    // border of a row are crossed.
                    for (int32_t x = region.X0() - 1; x <= region.X1(); ++x)
                        inside[cursor ? 0 : 1].push_back(region.Contains(x, y));
                }
            }
            EXPECT_EQ(found[0], found[1]);
            EXPECT_EQ(inside[0], inside[1]);
        }
    }
}

} // namespace resstest
