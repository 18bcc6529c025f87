#include "model/content/GOPathNode.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopathnodetest {

TEST(GOPathNodeTest, KindWordAnswersTheNodeQuestions) {
    struct Case {
        int32_t kind;
        bool anchor;
        bool leading;
        bool trailing;
    };
    const Case cases[] = {
        {GOPathNode::kMove, true, false, false},  {GOPathNode::kLine, true, false, false},
        {GOPathNode::kCurve, true, true, true},   {GOPathNode::kCurveY, true, true, false},
        {GOPathNode::kCurveV, true, false, true}, {GOPathNode::kControl, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (bool closing : {false, true}) {
            GOPathNode node(c.kind, GPointBase<double>(1, 2), closing);
            EXPECT_EQ(node.GetKind(), c.kind);
            EXPECT_EQ(node.IsClosing(), closing);
            EXPECT_EQ(node.IsAnchor(), c.anchor);
            EXPECT_EQ(node.HasLeadingControl(), c.leading);
            EXPECT_EQ(node.HasTrailingControl(), c.trailing);
            EXPECT_EQ(node.GetUserFlags(), 0u);
            EXPECT_EQ(node.GetSelectionStack(), 0);
        }
    }
}

TEST(GOPathNodeTest, SetKindKeepsTheClosingFlagAndSetClosingKeepsTheKind) {
    GOPathNode node(GOPathNode::kLine, GPointBase<double>(0, 0), true);
    node.SetKind(GOPathNode::kCurveV);
    EXPECT_EQ(node.GetKind(), GOPathNode::kCurveV);
    EXPECT_TRUE(node.IsClosing());
    node.SetKind(0xFF); // only the six kind bits are taken
    EXPECT_EQ(node.GetKind(), 0x3F);
    EXPECT_TRUE(node.IsClosing());
    node.SetClosing(false);
    EXPECT_EQ(node.GetKind(), 0x3F);
    EXPECT_FALSE(node.IsClosing());
    node.Point().mX = 7;
    GPointBase<double> point;
    node.GetPoint(point);
    EXPECT_EQ(point.mX, 7);
}

} // namespace gopathnodetest
