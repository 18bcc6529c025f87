// The contour crossing tests against GEOS on the same polygons: a compound crosses itself where
// GEOSisSimple says its ring is not simple, two compounds cross where GEOSIntersects says their
// areas meet (the cases keep apart from mere touching, which GEOS counts and an overlap area
// does not).
#include "visitors/bleed/GOVBleedContours.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOGraphicsState.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <vector>

namespace govbleedcontourstest {

using Ring = std::vector<GPointBase<double>>;

GAutoPtr<GpgCompound> CompoundOf(const Ring& ring) {
    GOPathSegments segments;
    segments.MoveTo(ring.front());
    for (size_t i = 1; i < ring.size(); ++i)
        segments.LineTo(ring[i]);
    segments.ClosePath();
    GOGraphicsState state;
    state.SetFillMode(GOLineState::kNonZero);
    return GpgCompound::CreateFromSegments(segments, state);
}

class Geos {
public:
    Geos() : H(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(H); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    GEOSGeometry* Line(const Ring& r) const {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(H, unsigned(r.size() + 1), 2);
        for (size_t i = 0; i <= r.size(); ++i)
            GEOSCoordSeq_setXY_r(H, s, unsigned(i), r[i % r.size()].mX, r[i % r.size()].mY);
        return GEOSGeom_createLineString_r(H, s);
    }
    bool IsSimple(const Ring& r) const {
        GEOSGeometry* line = Line(r);
        const bool simple = GEOSisSimple_r(H, line) == 1;
        GEOSGeom_destroy_r(H, line);
        return simple;
    }
    GEOSGeometry* Area(const Ring& r) const {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(H, unsigned(r.size() + 1), 2);
        for (size_t i = 0; i <= r.size(); ++i)
            GEOSCoordSeq_setXY_r(H, s, unsigned(i), r[i % r.size()].mX, r[i % r.size()].mY);
        GEOSGeometry* polygon =
            GEOSGeom_createPolygon_r(H, GEOSGeom_createLinearRing_r(H, s), nullptr, 0);
        GEOSGeometry* valid = GEOSMakeValid_r(H, polygon);
        GEOSGeom_destroy_r(H, polygon);
        return valid;
    }
    bool Intersects(const Ring& a, const Ring& b) const {
        GEOSGeometry* ga = Area(a);
        GEOSGeometry* gb = Area(b);
        const bool meets = GEOSIntersects_r(H, ga, gb) == 1;
        GEOSGeom_destroy_r(H, ga);
        GEOSGeom_destroy_r(H, gb);
        return meets;
    }

private:
    GEOSContextHandle_t H;
};

Ring Square(double x, double y, double size) {
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

TEST(GOVBleedContoursTest, CrossingsAgreeWithGeos) {
    struct Case {
        const char* name;
        std::vector<Ring> rings;
    };
    const Case cases[] = {
        {"two disjoint squares", {Square(0, 0, 10), Square(20, 0, 10)}},
        {"overlapping squares", {Square(0, 0, 10), Square(5, 5, 10)}},
        {"nested squares", {Square(0, 0, 30), Square(10, 10, 5)}},
        {"a figure eight", {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}},
        {"a figure eight beside a square",
         {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}, Square(200, 0, 10)}},
        {"three, the last over the first", {Square(0, 0, 10), Square(50, 0, 10), Square(8, 8, 4)}},
        {"one triangle", {{{0, 0}, {10, 0}, {5, 8}}}},
        // The figure eight's two parts and the pair's one part add up to the three contours
        // given: the crossings cancel out in the union's count.
        {"a figure eight beside an overlapping pair",
         {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}, Square(200, 0, 20), Square(210, 10, 20)}},
    };
    const Geos geos;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GAutoPtr<GpgCompound>> owned;
        GTable<GpgCompound*> compounds;
        for (const Ring& ring : c.rings) {
            owned.push_back(CompoundOf(ring));
            compounds.Append(owned.back().Get());
        }
        size_t selfExpected = 0;
        size_t mutualExpected = 0;
        for (size_t i = 0; i < c.rings.size(); ++i) {
            if (!geos.IsSimple(c.rings[i]))
                ++selfExpected;
            for (size_t k = i + 1; k < c.rings.size(); ++k)
                if (geos.Intersects(c.rings[i], c.rings[k]))
                    ++mutualExpected;
        }
        GTable<GRectBase<double>> selfBoxes;
        GTable<GRectBase<double>> mutualBoxes;
        selfBoxes.Append(GRectBase<double>(1, 2, 3, 4));
        FindContourCrossings(compounds, selfBoxes, mutualBoxes);
        EXPECT_EQ(size_t(selfBoxes.GetCount()), selfExpected);
        EXPECT_EQ(size_t(mutualBoxes.GetCount()), mutualExpected);
        EXPECT_EQ(ContoursCross(compounds), selfExpected + mutualExpected > 0);
    }
}

// The crossing rule as it reads, over all compounds at once: the union's contour count, then
// every compound and pair.
bool CrossByTheWholeUnion(const GTable<GpgCompound*>& compounds) {
    int32_t before = 0;
    GTable<GpgCompound*> present;
    for (int32_t i = 0; i < compounds.GetCount(); ++i)
        if (compounds[i]) {
            before += compounds[i]->GetSubpathCount();
            present.Append(compounds[i]);
        }
    if (present.GetCount() == 0)
        return false;
    const GAutoPtr<GpgCompound> united = present.GetCount() == 1
                                             ? GpgCompound::Unite(*present[0], *present[0])
                                             : GpgCompound::Unite(present);
    if ((united.Get() ? united->GetSubpathCount() : 0) != before)
        return true;
    GTable<GRectBase<double>> self;
    GTable<GRectBase<double>> mutual;
    FindContourCrossings(compounds, self, mutual);
    return self.GetCount() > 0 || mutual.GetCount() > 0;
}

TEST(GOVBleedContoursTest, GroupsOfMeetingBoxesAnswerAsTheWholeUnion) {
    const Ring eight{{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    struct Case {
        const char* name;
        std::vector<Ring> rings;
    };
    const Case cases[] = {
        {"squares apart", {Square(0, 0, 10), Square(20, 0, 10), Square(40, 40, 10)}},
        {"squares sharing an edge", {Square(0, 0, 10), Square(10, 0, 10)}},
        {"squares sharing a corner", {Square(0, 0, 10), Square(10, 10, 10)}},
        {"a chain of overlaps and one apart",
         {Square(0, 0, 10), Square(8, 0, 10), Square(16, 0, 10), Square(100, 100, 5)}},
        {"nested squares", {Square(0, 0, 30), Square(10, 10, 5)}},
        {"boxes overlapping, areas not",
         {{{0, 0}, {10, 0}, {0, 10}}, {{10, 10}, {10, 2}, {2, 10}}}},
        {"a figure eight apart from squares", {eight, Square(200, 0, 10), Square(220, 0, 10)}},
        {"a figure eight beside an overlapping pair",
         {eight, Square(200, 0, 20), Square(210, 10, 20)}},
        {"a star apart from a ragged ring",
         {{{0, 10},
           {3, 3},
           {10, 3},
           {4, -1},
           {6, -8},
           {0, -4},
           {-6, -8},
           {-4, -1},
           {-10, 3},
           {-3, 3}},
          {{50, 0}, {60, 1}, {58, 9}, {52, 12}, {45, 7}}}},
        {"one square", {Square(0, 0, 10)}},
        {"one figure eight", {eight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GAutoPtr<GpgCompound>> owned;
        GTable<GpgCompound*> compounds;
        for (const Ring& ring : c.rings) {
            owned.push_back(CompoundOf(ring));
            compounds.Append(owned.back().Get());
        }
        const bool expected = CrossByTheWholeUnion(compounds);
        EXPECT_EQ(ContoursCross(compounds), expected);
        // A missing compound among them changes nothing.
        compounds.InsertAt(0, nullptr);
        EXPECT_EQ(ContoursCross(compounds), expected);
    }
}

TEST(GOVBleedContoursTest, BoxesAreThoseOfTheCrossings) {
    std::vector<GAutoPtr<GpgCompound>> owned;
    GTable<GpgCompound*> compounds;
    for (const Ring& ring :
         {Ring{{0, 0}, {100, 100}, {100, 0}, {0, 100}}, Square(0, 0, 10), Square(5, 5, 10)}) {
        owned.push_back(CompoundOf(ring));
        compounds.Append(owned.back().Get());
    }
    GTable<GRectBase<double>> selfBoxes;
    GTable<GRectBase<double>> mutualBoxes;
    FindContourCrossings(compounds, selfBoxes, mutualBoxes);
    // The figure eight once, with its whole box; its overlaps with both squares (its left
    // triangle reaches into them), then the squares' own overlap.
    ASSERT_EQ(selfBoxes.GetCount(), 1);
    EXPECT_NEAR(selfBoxes[0].mX0, 0, 1e-3);
    EXPECT_NEAR(selfBoxes[0].mY1, 100, 1e-3);
    ASSERT_EQ(mutualBoxes.GetCount(), 3);
    EXPECT_NEAR(mutualBoxes[2].mX0, 5, 1e-3);
    EXPECT_NEAR(mutualBoxes[2].mY0, 5, 1e-3);
    EXPECT_NEAR(mutualBoxes[2].mX1, 10, 1e-3);
    EXPECT_NEAR(mutualBoxes[2].mY1, 10, 1e-3);
}

} // namespace govbleedcontourstest
