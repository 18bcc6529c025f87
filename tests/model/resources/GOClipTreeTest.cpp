// The bound and the area test of whole clip trees: plain groups intersect, text clipping groups
// unite, leaves are clip paths under their fill rule and clip texts by their glyphs.
#include "model/resources/GOClipTree.h"

#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOTextClippingGroup.h"
#include "tests/model/TextTestFonts.h"

#include <gtest/gtest.h>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocliptreetest {

using texttestfonts::StandInSimpleFont;
using Box = GRectBase<double>;
using Point = GPointBase<double>;
using ClipHandle = GSharedObject<GOClippingObject>;

constexpr int32_t kEvenOdd = 2;
constexpr int32_t kNonZero = 1;

GQuad QuadOf(const Box& r) {
    return GQuad(Point(r.mX0, r.mY0), Point(r.mX1, r.mY0), Point(r.mX1, r.mY1),
                 Point(r.mX0, r.mY1));
}

ClipHandle ClipRects(const std::vector<Box>& rects, int32_t rule) {
    GOPathSegments segments;
    for (const Box& r : rects)
        segments.AddRect(r);
    GOClipPath* clip = new GOClipPath(segments);
    clip->SetFillRule(rule);
    return ClipHandle(clip);
}

ClipHandle Group(GOClippingGroup* group, const std::vector<ClipHandle>& members) {
    for (const ClipHandle& member : members)
        group->AddMember(member.Get(), false);
    return ClipHandle(group);
}

void ExpectBox(const Box& actual, const Box& expected) {
    EXPECT_NEAR(actual.mX0, expected.mX0, 1e-7);
    EXPECT_NEAR(actual.mY0, expected.mY0, 1e-7);
    EXPECT_NEAR(actual.mX1, expected.mX1, 1e-7);
    EXPECT_NEAR(actual.mY1, expected.mY1, 1e-7);
}

class GOClipTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mFont = new StandInSimpleFont;
    }
    void TearDown() override {
        mFont = nullptr;
        GOLibraryShutdown();
    }

    // One glyph "A" at size 10 in the stand-in font, moved by x: its box is (x, 0)-(x + 5, 7).
    ClipHandle Glyph(double x) {
        GOClipText* text = new GOClipText;
        text->SetFontResource(mFont.Get());
        text->SetFontSize(10);
        text->AppendSegment(GBuffer("A"), GMatrix(1, 0, 0, 1, x, 0));
        return ClipHandle(text);
    }

    GSharedObject<StandInSimpleFont> mFont;
};

TEST_F(GOClipTreeTest, BoundsAndAreaTestOfTrees) {
    struct Probe {
        Box quad;
        bool overlaps;
    };
    struct Case {
        const char* name;
        ClipHandle tree;
        Box bound;
        std::vector<Probe> probes;
    };
    const ClipHandle left = ClipRects({Box(0, 0, 10, 10)}, kNonZero);
    const ClipHandle right = ClipRects({Box(20, 0, 30, 10)}, kNonZero);
    // An outer square with a hole of the same winding: even-odd leaves the hole open, nonzero
    // fills it.
    const std::vector<Box> ring = {Box(0, 0, 30, 30), Box(10, 10, 20, 20)};
    const Case cases[] = {
        {"two disjoint rectangles in a plain group",
         Group(new GOClippingGroup, {left, right}),
         Box(0, 0, 30, 10),
         {{Box(2, 2, 4, 4), false}, {Box(22, 2, 24, 4), false}, {Box(5, 2, 25, 4), true}}},
        {"the same rectangles as one text clipping group's members are united",
         Group(new GOTextClippingGroup, {left, right}),
         Box(0, 0, 30, 10),
         {{Box(2, 2, 4, 4), true}, {Box(22, 2, 24, 4), true}, {Box(12, 2, 18, 4), false}}},
        {"two clip glyphs",
         Group(new GOTextClippingGroup, {Glyph(0), Glyph(20)}),
         Box(0, 0, 25, 7),
         {{Box(1, 1, 2, 2), true}, {Box(21, 1, 22, 2), true}, {Box(10, 1, 12, 2), false}}},
        {"a plain group without members lets everything through",
         Group(new GOClippingGroup, {}),
         Box(),
         {{Box(500, 500, 501, 501), true}}},
        {"a text clipping group without members lets nothing through",
         Group(new GOTextClippingGroup, {}),
         Box(),
         {{Box(0, 0, 1, 1), false}}},
        {"a member with the empty box does not pull the bound to the origin",
         Group(new GOTextClippingGroup,
               {ClipRects({}, kNonZero), ClipRects({Box(40, 50, 60, 70)}, kNonZero)}),
         Box(40, 50, 60, 70),
         {{Box(45, 55, 46, 56), true}}},
        {"nested groups unite in the bound",
         Group(new GOClippingGroup, {Group(new GOClippingGroup, {left}), right}),
         Box(0, 0, 30, 10),
         {{Box(2, 2, 4, 4), false}}},
        {"an even-odd clip path leaves its hole open",
         ClipRects(ring, kEvenOdd),
         Box(0, 0, 30, 30),
         {{Box(12, 12, 18, 18), false}, {Box(2, 2, 4, 4), true}, {Box(40, 2, 44, 4), false}}},
        {"a nonzero clip path fills its hole",
         ClipRects(ring, kNonZero),
         Box(0, 0, 30, 30),
         {{Box(12, 12, 18, 18), true}}},
        {"a clip path's inside counts, not only its outline",
         ClipRects({Box(0, 0, 100, 100)}, kNonZero),
         Box(0, 0, 100, 100),
         {{Box(40, 40, 60, 60), true}}},
        {"a clip glyph away from the quadrilateral",
         Glyph(0),
         Box(0, 0, 5, 7),
         {{Box(1, 1, 2, 2), true}, {Box(8, 1, 9, 2), false}}},
        {"none", ClipHandle(), Box(), {{Box(0, 0, 1, 1), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectBox(GetClipTreeBBox(c.tree.Get(), 0), c.bound);
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(testing::Message() << "quad " << p.quad.mX0 << " " << p.quad.mY0 << " "
                                            << p.quad.mX1 << " " << p.quad.mY1);
            EXPECT_EQ(ClipTreeOverlaps(QuadOf(p.quad), c.tree.Get()), p.overlaps);
        }
    }
}

// The bound of a group is a union, where the group's own box is the intersection.
TEST_F(GOClipTreeTest, TheBoundUnitesWhereThePlainGroupsOwnBoxIntersects) {
    const ClipHandle group =
        Group(new GOClippingGroup, {ClipRects({Box(0, 0, 20, 20)}, kNonZero),
                                    ClipRects({Box(10, 10, 30, 30)}, kNonZero)});
    Box own;
    group->GetBBox(own, 0);
    ExpectBox(own, Box(10, 10, 20, 20));
    ExpectBox(GetClipTreeBBox(group.Get(), 0), Box(0, 0, 30, 30));
}

// A damaged tree nested beyond any reader's depth ends with an exception, not a stack overflow.
TEST_F(GOClipTreeTest, ATreeNestedTooDeepFails) {
    ClipHandle tree = ClipRects({Box(0, 0, 1, 1)}, kNonZero);
    for (int32_t level = 0; level < 5000; ++level)
        tree = Group(new GOClippingGroup, {tree});
    EXPECT_THROW(GetClipTreeBBox(tree.Get(), 0), GOSimpleException);
    EXPECT_THROW(ClipTreeOverlaps(QuadOf(Box(0, 0, 1, 1)), tree.Get()), GOSimpleException);
}

} // namespace gocliptreetest
