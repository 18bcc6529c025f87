#include "visitors/textedit/GtxTextInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(GtxTextInfoTest, KeepsWhatItWasMadeWith) {
    const GMatrix matrix(2, 0, 0, 2, 5, 6);
    GtxTextInfo item(nullptr, matrix, GPointBase<double>(1, 2), GPointBase<double>(30, 2),
                     GPointBase<double>(30, 2), 12, 10, 9, -3, 0.5, 1.5, 0.25, 1);
    GPointBase<double> start;
    GPointBase<double> end;
    item.GetStartEnd(start, end);
    EXPECT_EQ(start.mX, 1);
    EXPECT_EQ(start.mY, 2);
    EXPECT_EQ(end.mX, 30);
    EXPECT_EQ(item.GetFirstSpace().mX, 30);
    EXPECT_EQ(item.GetFontSize(), 12);
    EXPECT_EQ(item.GetCapHeight(), 10);
    EXPECT_DOUBLE_EQ(item.GetScaledCapHeight(), 6.6);
    EXPECT_EQ(item.GetTop(), 9);
    EXPECT_EQ(item.GetBottom(), -3);
    EXPECT_EQ(item.GetCharSpacing(), 0.5);
    EXPECT_EQ(item.GetWordSpacing(), 1.5);
    EXPECT_EQ(item.GetAngle(), 0.25);
    EXPECT_EQ(item.GetMatrix().mE, 5);
    EXPECT_TRUE(item.IsSelected());
    EXPECT_EQ(item.GetText(), nullptr);

    GtxTextInfo unselected(nullptr, matrix, start, end, end, 12, 10, 9, -3, 0, 0, 0, 0);
    EXPECT_FALSE(unselected.IsSelected());
}

} // namespace
