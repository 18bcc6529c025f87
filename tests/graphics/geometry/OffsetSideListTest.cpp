#include "graphics/geometry/OffsetSideList.h"

#include <gtest/gtest.h>

#include <vector>

namespace offsetsidelisttest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;
using Offset::OffsetPiece;
using Offset::SideList;

OffsetPiece Line(TDoublePoint a, TDoublePoint b, int32_t ka, int32_t kb) {
    OffsetPiece p;
    p.Segment.Degree = 1;
    p.Segment.ControlPoints[0] = a;
    p.Segment.ControlPoints[1] = b;
    p.StartKind = ka;
    p.EndKind = kb;
    return p;
}

OffsetPiece Cubic(TDoublePoint a, TDoublePoint d, int32_t ka, int32_t kb) {
    OffsetPiece p;
    p.Segment.Degree = 3;
    p.Segment.ControlPoints[0] = a;
    p.Segment.ControlPoints[1] = a;
    p.Segment.ControlPoints[2] = d;
    p.Segment.ControlPoints[3] = d;
    p.StartKind = ka;
    p.EndKind = kb;
    return p;
}

// Each piece as (start x, end x, start kind, end kind).
std::vector<std::vector<double>> Describe(const SideList& list) {
    std::vector<std::vector<double>> out;
    for (const OffsetPiece& p : list.Items())
        out.push_back({p.First().x, p.Last().x, double(p.StartKind), double(p.EndKind)});
    return out;
}

using Rows = std::vector<std::vector<double>>;

TEST(OffsetSideListTest, AppendAndPrependMerges) {
    struct Case {
        const char* name;
        std::vector<OffsetPiece> pieces;
        bool prepend;
        Rows expected;
    } cases[] = {
        {"smooth straight pieces merge",
         {Line({0, 0}, {5, 0}, 0, 2), Line({5, 0}, {10, 0}, 2, 1)},
         false,
         {{0, 10, 0, 2}}},
        {"a corner start takes over the smooth end",
         {Line({0, 0}, {5, 0}, 0, 2), Line({5, 0}, {10, 0}, 1, 0)},
         false,
         {{0, 5, 0, 1}, {5, 10, 1, 0}}},
        {"a smooth start after a corner end takes the corner kind",
         {Line({0, 0}, {5, 0}, 0, 1), Line({5, 0}, {10, 0}, 2, 2)},
         false,
         {{0, 5, 0, 1}, {5, 10, 1, 2}}},
        {"a cubic is never merged",
         {Line({0, 0}, {5, 0}, 0, 2), Cubic({5, 0}, {10, 0}, 2, 2)},
         false,
         {{0, 5, 0, 2}, {5, 10, 2, 2}}},
        {"prepend merges at the front",
         {Line({5, 0}, {10, 0}, 2, 0), Line({0, 0}, {5, 0}, 1, 2)},
         true,
         {{0, 10, 2, 0}}},
        {"prepend with a corner end",
         {Line({5, 0}, {10, 0}, 2, 0), Line({0, 0}, {5, 0}, 2, 1)},
         true,
         {{0, 5, 2, 1}, {5, 10, 1, 0}}},
        {"prepend a smooth end before a corner start",
         {Line({5, 0}, {10, 0}, 0, 0), Line({0, 0}, {5, 0}, 2, 2)},
         true,
         {{0, 5, 2, 0}, {5, 10, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SideList list;
        for (const OffsetPiece& p : c.pieces) {
            if (c.prepend)
                list.PrependToSide(p);
            else
                list.AppendToSide(p);
        }
        EXPECT_EQ(Describe(list), c.expected);
    }
}

TEST(OffsetSideListTest, AddLineAndCurveKeepPathOrder) {
    SideList list;
    list.AddLine({0, 0}, {5, 0}, 0, 1, true, 0.5);
    list.AddLine({-1, 0}, {-5, 0}, 1, 0, false, 0.5); // piece -5 -> -1 with kinds (0, 1)
    OffsetPiece cubic = Cubic({5, 0}, {9, 0}, 0, 0);
    cubic.Segment.ControlPoints[1] = {6, 1};
    list.AddCurve(cubic.Segment, 1, 0, false);
    EXPECT_EQ(Describe(list), (Rows{{9, 5, 0, 1}, {-5, -1, 0, 1}, {0, 5, 0, 1}}));
    EXPECT_EQ(list.Items().front().Segment.ControlPoints[2].x, 6);
    EXPECT_EQ(list.Items().back().Segment.Tolerance, 0.5);
}

TEST(OffsetSideListTest, ClosingAndButtMerges) {
    // A ring whose last straight piece runs on into its first: the two become one.
    SideList ring;
    ring.AppendToSide(Line({2, 0}, {5, 0}, 2, 0));
    ring.AppendToSide(Line({5, 0}, {5, 5}, 0, 0));
    ring.AppendToSide(Line({0, 5}, {2, 0}, 0, 2));
    ring.ClosingMerge();
    EXPECT_EQ(Describe(ring), (Rows{{5, 5, 0, 0}, {0, 5, 0, 0}}));
    SideList single;
    single.AppendToSide(Line({0, 0}, {5, 0}, 2, 2));
    single.ClosingMerge();
    EXPECT_EQ(single.Size(), 1u);
    // The butt-cap halves of both sides fuse into single lines across the ends: the right
    // side's first piece then starts where the left side's first piece ended, and its last piece
    // ends where the left side's last piece started.
    SideList right, left;
    right.AppendToSide(Line({0, 0}, {0, -1}, 2, 0));
    right.AppendToSide(Line({0, -1}, {10, -1}, 0, 0));
    right.AppendToSide(Line({10, -1}, {10, 0}, 0, 2));
    left.AppendToSide(Line({0, 7}, {0, 1}, 2, 1));
    left.AppendToSide(Line({0, 1}, {10, 1}, 0, 0));
    left.AppendToSide(Line({10, 1}, {10, 8}, 1, 2));
    SideList::ButtMerge(right, left);
    ASSERT_EQ(right.Size(), 3u);
    EXPECT_EQ(right.Items().front().First().y, 1);
    EXPECT_EQ(right.Items().front().StartKind, 1);
    EXPECT_EQ(right.Items().back().Last().y, 1);
    EXPECT_EQ(right.Items().back().EndKind, 1);
    EXPECT_EQ(Describe(left), (Rows{{0, 10, 0, 0}}));
    // With one side empty the butt merge is the closing merge of the other.
    SideList empty, one;
    one.AppendToSide(Line({2, 0}, {5, 0}, 2, 0));
    one.AppendToSide(Line({5, 0}, {5, 5}, 0, 0));
    one.AppendToSide(Line({0, 5}, {2, 0}, 0, 2));
    SideList::ButtMerge(empty, one);
    EXPECT_EQ(Describe(one), (Rows{{5, 5, 0, 0}, {0, 5, 0, 0}}));
}

} // namespace offsetsidelisttest
