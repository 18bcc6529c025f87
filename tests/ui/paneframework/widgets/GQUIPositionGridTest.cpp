/*
 * Clicks the anchor buttons and types lengths into the fields of the position grids, then checks
 * the anchor code, the rectangle and the number of signals. The checked anchor decides which point
 * of the rectangle the X and Y fields show. An edit of X or Y moves the rectangle by that point,
 * and an edit of W or H resizes it around that point. Whether the other size follows depends on a
 * lock that a grid takes from the shared GQUIPreferenceBridge when it is created, so a test has to
 * set the lock before it builds its grid.
 */
#include "ui/paneframework/widgets/GQUIPositionGrid.h"
#include "ui/paneframework/widgets/GQUIEditPositionGrid.h"
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"

#include "ui/GQUISpinBoxes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gquipositiongridtest {

// The anchor buttons in reading order, from the top left.
const char* const kAnchorNames[9] = {"AnchorTopLeft",    "AnchorTop",    "AnchorTopRight",
                                     "AnchorLeft",       "AnchorCentre", "AnchorRight",
                                     "AnchorBottomLeft", "AnchorBottom", "AnchorBottomRight"};

// Uses EXPECT_NE because an ASSERT can't stand in a function that returns a value. A missing
// button is recorded as a failure and still returned as null.
QToolButton* Anchor(QWidget& grid, const char* name) {
    auto* button = grid.findChild<QToolButton*>(QLatin1String(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// The names of the checked anchor buttons.
std::vector<std::string> CheckedAnchors(QWidget& grid) {
    std::vector<std::string> checked;
    // Goes through the names in reading order, so the result comes in that order whichever button
    // was checked first.
    for (const char* name : kAnchorNames) {
        QToolButton* button = Anchor(grid, name);
        if (button && button->isChecked())
            checked.push_back(name);
    }
    return checked;
}

// Null comes back after a recorded failure, as with Anchor.
GQUIUnitSpinBox* Field(QWidget& grid, const char* name) {
    auto* field = grid.findChild<GQUIUnitSpinBox*>(QLatin1String(name));
    EXPECT_NE(field, nullptr) << name;
    return field;
}

// Types a length as the user does and commits it with Return.
void TypeLength(GQUIUnitSpinBox* field, const char* text) {
    // Selects the old text first, so the typed keys replace it together with its unit. The new
    // text therefore brings its own unit, as in "100 pt".
    field->selectAll();
    QTest::keyClicks(field, QLatin1String(text));
    QTest::keyClick(field, Qt::Key_Return);
}

// (x0, y0) is the bottom left corner and (x1, y1) the top right one, as y grows upwards. The
// tolerance absorbs rounding in the sums and is far below the smallest size of 0.0001.
void ExpectRect(const GRectBase<double>& rect, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(rect.mX0, x0, 1e-9);
    EXPECT_NEAR(rect.mY0, y0, 1e-9);
    EXPECT_NEAR(rect.mX1, x1, 1e-9);
    EXPECT_NEAR(rect.mY1, y1, 1e-9);
}

// The lock is process-wide: every test here starts with it set and leaves it set.
class GQUIPositionGridTest : public ::testing::Test {
protected:
    void SetUp() override { GQUIPreferenceBridge::Instance().SetLockPositionGridSize(true); }
    // Runs after a fatal failure too, so a test that stops while the lock is off doesn't pass that
    // state on.
    void TearDown() override { GQUIPreferenceBridge::Instance().SetLockPositionGridSize(true); }
};

TEST_F(GQUIPositionGridTest, BareGridStartsAtBottomLeftAndSetPositionIsSilent) {
    GQUIPositionGrid grid(nullptr);
    EXPECT_EQ(grid.GetPosition(), 1);
    EXPECT_EQ(CheckedAnchors(grid), std::vector<std::string>{"AnchorBottomLeft"});
    for (const char* name : kAnchorNames) {
        SCOPED_TRACE(name);
        QToolButton* button = Anchor(grid, name);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isCheckable());
        EXPECT_EQ(button->styleSheet(),
                  QStringLiteral("QToolButton { border:0;padding:0;spacing:0;margin:0; }"));
    }

    QSignalSpy changed(&grid, &GQUIPositionGrid::PositionGridChanged);
    // One grid takes all the codes in turn. 9 and -1 have no button and leave none checked, and
    // the codes after them show that a button can be checked again from that state.
    const struct {
        int32_t code;
        std::vector<std::string> checked;
    } cases[] = {
        {4, {"AnchorTopRight"}}, {0, {"AnchorCentre"}}, {9, {}}, {8, {"AnchorBottom"}}, {-1, {}},
        {2, {"AnchorTopLeft"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        grid.SetPosition(c.code);
        EXPECT_EQ(grid.GetPosition(), c.code) << "a code without a button is kept all the same";
        EXPECT_EQ(CheckedAnchors(grid), c.checked);
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(GQUIPositionGridTest, BareGridClickGivesTheAnchorCodeEveryTime) {
    GQUIPositionGrid grid(nullptr);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy changed(&grid, &GQUIPositionGrid::PositionGridChanged);
    // The engine's codes: 0 centre, 1 bottom left, 2 top left, 3 bottom right, 4 top right,
    // 5 left, 6 top, 7 right, 8 bottom.
    const int32_t codes[9] = {2, 6, 4, 5, 0, 7, 1, 8, 3};
    // codes[i] belongs to kAnchorNames[i], so both arrays must keep the same order; the first pair
    // is AnchorTopLeft with code 2.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(kAnchorNames[i]);
        QTest::mouseClick(Anchor(grid, kAnchorNames[i]), Qt::LeftButton);
        EXPECT_EQ(grid.GetPosition(), codes[i]);
        EXPECT_EQ(CheckedAnchors(grid), std::vector<std::string>{kAnchorNames[i]});
        // The spy is never cleared, so the count grows by one with each click.
        EXPECT_EQ(changed.count(), i + 1);
    }
    // The checked button clicked again stays checked and reports again.
    QTest::mouseClick(Anchor(grid, "AnchorBottomRight"), Qt::LeftButton);
    EXPECT_EQ(CheckedAnchors(grid), std::vector<std::string>{"AnchorBottomRight"});
    EXPECT_EQ(grid.GetPosition(), 3);
    // Nine clicks in the loop and the repeated one make ten.
    EXPECT_EQ(changed.count(), 10);
}

TEST_F(GQUIPositionGridTest, EditGridShowsTheRectangleAtTheCheckedAnchorWithoutSignal) {
    GQUIEditPositionGrid grid(nullptr);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(CheckedAnchors(grid), std::vector<std::string>{"AnchorBottomLeft"});
    QSignalSpy changed(&grid, &GQUIEditPositionGrid::PositionGridChanged);
    // The spy is already listening, so the zero count at the end covers SetRect as well as the
    // clicks.
    grid.SetRect(GRectBase<double>(10, 20, 110, 70));
    // The rectangle (10, 20, 110, 70): left 10, middle 60, right 110; top 70, middle 45,
    // bottom 20.
    const struct {
        // The last anchor stands here twice on purpose: clicking the checked button again must
        // leave the fields and the rectangle alone.
        const char* anchor;
        double x;
        double y;
    } cases[] = {
        {"AnchorBottomLeft", 10, 20},   {"AnchorCentre", 60, 45},    {"AnchorTopLeft", 10, 70},
        {"AnchorTop", 60, 70},          {"AnchorTopRight", 110, 70}, {"AnchorLeft", 10, 45},
        {"AnchorRight", 110, 45},       {"AnchorBottom", 60, 20},    {"AnchorBottomRight", 110, 20},
        {"AnchorBottomRight", 110, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        QTest::mouseClick(Anchor(grid, c.anchor), Qt::LeftButton);
        EXPECT_EQ(CheckedAnchors(grid), std::vector<std::string>{c.anchor});
        EXPECT_DOUBLE_EQ(Field(grid, "XField")->value(), c.x);
        EXPECT_DOUBLE_EQ(Field(grid, "YField")->value(), c.y);
        // The sizes are differences of the edges, 110 - 10 and 70 - 20, and so don't depend on the
        // anchor.
        EXPECT_DOUBLE_EQ(Field(grid, "WField")->value(), 100);
        EXPECT_DOUBLE_EQ(Field(grid, "HField")->value(), 50);
        ExpectRect(grid.GetRect(), 10, 20, 110, 70);
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(GQUIPositionGridTest, EditedPositionMovesTheRectangleFromTheCheckedAnchor) {
    const struct {
        const char* anchor;
        const char* field;
        const char* typed;
        // The whole rectangle shifts by the difference between the typed and the shown coordinate.
        // The centre stands at x 60, so typing 100 adds 40 and the edges go from 10 and 110 to 50
        // and 150. On the right edge, typing 0 subtracts 110.
        double x0, y0, x1, y1;
    } cases[] = {
        {"AnchorCentre", "XField", "100 pt", 50, 20, 150, 70},
        {"AnchorBottomLeft", "XField", "100 pt", 100, 20, 200, 70},
        {"AnchorTopRight", "YField", "100 pt", 10, 50, 110, 100},
        {"AnchorRight", "XField", "0 pt", -100, 20, 0, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.anchor) + " " + c.field);
        GQUIEditPositionGrid grid(nullptr);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.SetRect(GRectBase<double>(10, 20, 110, 70));
        QTest::mouseClick(Anchor(grid, c.anchor), Qt::LeftButton);
        // Created after SetRect and the anchor click, so the count covers the typing alone.
        QSignalSpy changed(&grid, &GQUIEditPositionGrid::PositionGridChanged);
        TypeLength(Field(grid, c.field), c.typed);
        EXPECT_EQ(changed.count(), 1);
        ExpectRect(grid.GetRect(), c.x0, c.y0, c.x1, c.y1);
    }
}

TEST_F(GQUIPositionGridTest, SizeLockKeepsProportionsAndTheAnchorPoint) {
    const struct {
        const char* name;
        bool locked;
        const char* anchor;
        const char* field;
        double width, height;
        // The anchor point stays where it is. Doubling the locked width around the centre (60, 45)
        // gives x from 60 - 100 to 60 + 100 and y from 45 - 50 to 45 + 50. The unlocked height of
        // 200 at the top anchor keeps y 70 and puts the bottom at 70 - 200 = -130.
        double x0, y0, x1, y1;
    } cases[] = {
        {"locked width", true, "AnchorBottomLeft", "WField", 200, 100, 10, 20, 210, 120},
        {"locked width, centre", true, "AnchorCentre", "WField", 200, 100, -40, -5, 160, 95},
        {"locked width, top right", true, "AnchorTopRight", "WField", 200, 100, -90, -30, 110, 70},
        {"locked height", true, "AnchorBottomLeft", "HField", 400, 200, 10, 20, 410, 220},
        {"unlocked width", false, "AnchorBottomLeft", "WField", 200, 50, 10, 20, 210, 70},
        {"unlocked height", false, "AnchorTop", "HField", 100, 200, 10, -130, 110, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the grid is created, since a grid that already exists keeps its own
        // lock state.
        GQUIPreferenceBridge::Instance().SetLockPositionGridSize(c.locked);
        GQUIEditPositionGrid grid(nullptr);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        EXPECT_EQ(grid.findChild<QToolButton*>(QStringLiteral("LockButton"))->isChecked(),
                  c.locked);
        grid.SetRect(GRectBase<double>(10, 20, 110, 70));
        QTest::mouseClick(Anchor(grid, c.anchor), Qt::LeftButton);
        QSignalSpy changed(&grid, &GQUIEditPositionGrid::PositionGridChanged);
        TypeLength(Field(grid, c.field), "200 pt");
        EXPECT_EQ(changed.count(), 1) << "the other size follows without a signal of its own";
        EXPECT_DOUBLE_EQ(Field(grid, "WField")->value(), c.width);
        // Under the lock both sizes grow by the same factor: typing 200 for a height of 50 means
        // four times as much, so the width goes from 100 to 400.
        EXPECT_DOUBLE_EQ(Field(grid, "HField")->value(), c.height);
        ExpectRect(grid.GetRect(), c.x0, c.y0, c.x1, c.y1);
    }
}

TEST_F(GQUIPositionGridTest, SizeChangedBeforeAnyRectangleWasShownLeavesTheOtherSizeAlone) {
    GQUIEditPositionGrid grid(nullptr);
    // The lock is on, so an unchanged height can't be explained by an open lock. Without a
    // rectangle there are no proportions to keep.
    ASSERT_TRUE(grid.findChild<QToolButton*>(QStringLiteral("LockButton"))->isChecked());
    GQUIUnitSpinBox* width = Field(grid, "WField");
    GQUIUnitSpinBox* height = Field(grid, "HField");
    EXPECT_DOUBLE_EQ(height->value(), 0.0001);
    QSignalSpy changed(&grid, &GQUIEditPositionGrid::PositionGridChanged);
    TypeLength(width, "200 pt");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(width->value(), 200);
    EXPECT_DOUBLE_EQ(height->value(), 0.0001);
    // With no SetRect before it, the rectangle grows from the origin, which is its bottom left
    // corner and the anchor a new grid starts with.
    ExpectRect(grid.GetRect(), 0, 0, 200, 0.0001);
}

TEST_F(GQUIPositionGridTest, ZeroWidthIsShownAsTheSmallestWidthButKeptUntilAnEdit) {
    GQUIEditPositionGrid grid(nullptr);
    QSignalSpy changed(&grid, &GQUIEditPositionGrid::PositionGridChanged);
    grid.SetRect(GRectBase<double>(10, 20, 10, 70));
    EXPECT_DOUBLE_EQ(Field(grid, "WField")->value(), 0.0001);
    EXPECT_DOUBLE_EQ(Field(grid, "HField")->value(), 50);
    // The field shows 0.0001, but GetRect still returns equal edges: showing a rectangle must not
    // alter it.
    const GRectBase<double> kept = grid.GetRect();
    EXPECT_EQ(kept.mX0, 10.0);
    EXPECT_EQ(kept.mX1, 10.0);
    EXPECT_EQ(changed.count(), 0);

    TypeLength(Field(grid, "YField"), "30 pt");
    EXPECT_EQ(changed.count(), 1);
    // The edit builds the rectangle from the shown fields, so the smallest width now becomes real
    // and the right edge moves to 10.0001. Y moves from 20 to 30 and takes the top from 70 to 80.
    ExpectRect(grid.GetRect(), 10, 30, 10.0001, 80);
}

TEST_F(GQUIPositionGridTest, LockStatePassesToGridsCreatedLater) {
    GQUIEditPositionGrid first(nullptr);
    // Created while the lock is still set, to show that the click on the first grid's button
    // doesn't reach it.
    GQUIEditPositionGrid open(nullptr);
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    auto* lock = first.findChild<QToolButton*>(QStringLiteral("LockButton"));
    ASSERT_TRUE(lock->isChecked());
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_FALSE(lock->isChecked());
    EXPECT_FALSE(GQUIPreferenceBridge::Instance().LockPositionGridSize());
    EXPECT_TRUE(open.findChild<QToolButton*>(QStringLiteral("LockButton"))->isChecked())
        << "a grid already open keeps its own state";
    // Takes its state from the bridge, which the click has just changed.
    GQUIEditPositionGrid later(nullptr);
    EXPECT_FALSE(later.findChild<QToolButton*>(QStringLiteral("LockButton"))->isChecked());

    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_TRUE(GQUIPreferenceBridge::Instance().LockPositionGridSize());
    GQUIEditPositionGrid again(nullptr);
    EXPECT_TRUE(again.findChild<QToolButton*>(QStringLiteral("LockButton"))->isChecked());
}

} // namespace gquipositiongridtest
