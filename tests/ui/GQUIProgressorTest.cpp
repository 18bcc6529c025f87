/*
 * Checks a small progress window and the handler that knows which widgets with a help text lie
 * under the cursor. The progress tests feed values in and read the label and bar back. The help
 * tests move the real cursor and then send the notification by hand, because the list of hovered
 * widgets is brought up to date by that signal. The handler is shared by the program, so texts set
 * here are removed again or vanish with their widget.
 */
#include "ui/GQUIProgressor.h"
#include "ui/GQUIHelpHandler.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

#include <vector>

namespace {

TEST(GQUIProgressorTest, IsASmallWindowNearTheBottomRight) {
    GQUIProgressor progressor(false, GString("Loading"));
    // Equal minimum, maximum and current size mean that the user cannot resize the window.
    EXPECT_EQ(QSize(250, 70), progressor.size());
    EXPECT_EQ(QSize(250, 70), progressor.minimumSize());
    EXPECT_EQ(QSize(250, 70), progressor.maximumSize());
    EXPECT_TRUE(progressor.isVisible());
    EXPECT_FALSE(progressor.isModal());
    EXPECT_EQ(QStringLiteral("Loading"), progressor.windowTitle());
    // screenAt returns null when the cursor lies on no screen, and then the primary screen counts.
    const QRect screen = QGuiApplication::screenAt(QCursor::pos())
                             ? QGuiApplication::screenAt(QCursor::pos())->geometry()
                             : QGuiApplication::primaryScreen()->geometry();
    // QRect::right and bottom name the last pixel inside. On a 1920 by 1080 screen at the origin
    // that gives x = 1919 - 250 - 30 = 1639 and y = 1079 - 70 - 120 = 889.
    EXPECT_EQ(screen.right() - 250 - 30, progressor.x());
    EXPECT_EQ(screen.bottom() - 70 - 120, progressor.y());

    progressor.SetText(GString("Reading fonts"));
    EXPECT_EQ(QStringLiteral("Reading fonts"), progressor.GetLabel()->text());
}

TEST(GQUIProgressorTest, BusyBarCyclesThroughAHundredSteps) {
    GQUIProgressor progressor(true, GString("Busy"));
    QProgressBar* bar = progressor.GetBar();
    EXPECT_EQ(0, bar->minimum());
    EXPECT_EQ(100, bar->maximum());
    EXPECT_FALSE(bar->isTextVisible());
    std::vector<int> seen;
    // 250 values make two and a half rounds, so the wrap from 99 to 0 is met twice: 100 shows as 0
    // and 249 as 49.
    for (int i = 0; i < 250; ++i) {
        progressor.SetValue(i);
        seen.push_back(bar->value());
    }
    for (int i = 0; i < 250; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i % 100, seen[size_t(i)]);
    }
}

TEST(GQUIProgressorTest, BarMovesOncePerThousandthOfTheRange) {
    GQUIProgressor progressor(false, GString("Counting"));
    QProgressBar* bar = progressor.GetBar();
    progressor.SetMaximum(1000000);
    EXPECT_EQ(1000000, bar->maximum());
    std::vector<int> moves;
    // Connecting after SetMaximum keeps changes caused by the new range out of the list.
    QObject::connect(bar, &QProgressBar::valueChanged, [&moves](int v) { moves.push_back(v); });
    for (int v = 1; v <= 3500; ++v)
        progressor.SetValue(v);
    // A thousandth of the range is 1000, so 3500 calls move the bar three times. The first value,
    // 1, causes no move, and the bar rests at 3001 although 3500 was reported.
    EXPECT_EQ((std::vector<int>{1001, 2001, 3001}), moves);
}

TEST(GQUIProgressorTest, AZeroMaximumDoesNotStopTheBar) {
    GQUIProgressor progressor(false, GString("Nothing"));
    // The step would be a thousandth of 0, so both SetValue calls must get by without a usable
    // step. A QProgressBar starting at 0 reports -1 while it has no progress, hence the lower
    // bound.
    progressor.SetMaximum(0);
    progressor.SetValue(5);
    progressor.SetValue(6);
    EXPECT_GE(progressor.GetBar()->value(), -1);
}

class HelpHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, GetHelpHandler()); }
    // What the notification timer of the library sends.
    static void Notify() { GSignal<GEmptyMessage>::Get(100)->Send(GEmptyMessage()); }
};

TEST_F(HelpHandlerTest, TracksTheWidgetsUnderTheCursor) {
    QWidget window;
    window.resize(300, 100);
    auto* left = new QWidget(&window);
    left->setGeometry(0, 0, 150, 100);
    auto* inner = new QWidget(left);
    inner->setGeometry(10, 10, 50, 50);
    auto* right = new QWidget(&window);
    right->setGeometry(150, 0, 150, 100);
    // This widget covers the whole of left, so the first cursor position lies within its rectangle
    // too; being hidden is what keeps it off the list.
    auto* hidden = new QWidget(left);
    hidden->setGeometry(0, 0, 150, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    hidden->hide();

    for (QWidget* widget : {left, inner, right, hidden})
        SetHelpText(widget, GString("help"));
    // A widget keeps its first text.
    EXPECT_EQ(GString("help"), SetHelpText(inner, GString("other")));

    // The point (20, 20) is inside left and also inside inner, which spans 10 to 59 both ways, so
    // parent and child are hovered together.
    QCursor::setPos(window.mapToGlobal(QPoint(20, 20)));
    Notify();
    EXPECT_EQ((QList<QWidget*>{left, inner}), GetHelpHandler()->GetHoveredWidgets());

    // Leaving both at once drops both in one notification; the hidden one never counts.
    QCursor::setPos(window.mapToGlobal(QPoint(200, 50)));
    Notify();
    EXPECT_EQ(QList<QWidget*>{right}, GetHelpHandler()->GetHoveredWidgets());

    // Removing the text takes effect at once, without a notification. The one that follows must
    // not bring the widget back, although the cursor still rests on it.
    RemoveHelpText(right);
    EXPECT_TRUE(GetHelpHandler()->GetHoveredWidgets().isEmpty());
    Notify();
    EXPECT_TRUE(GetHelpHandler()->GetHoveredWidgets().isEmpty());
    for (QWidget* widget : {left, inner, hidden})
        RemoveHelpText(widget);
}

TEST_F(HelpHandlerTest, ForgetsWidgetsDestroyedWithTheirText) {
    // Other parts of the program may have registered texts, so the count is compared with its
    // starting value and not with 0.
    const int before = GetHelpHandler()->GetHelpTextCount();
    {
        QWidget window;
        window.resize(100, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        SetHelpText(&window, GString("gone soon"));
        QCursor::setPos(window.mapToGlobal(QPoint(5, 5)));
        Notify();
        EXPECT_EQ(1, GetHelpHandler()->GetHoveredWidgets().size());
    }
    // The window was destroyed while hovered and without RemoveHelpText. A pointer still held by
    // the handler would be dangling when this notification arrives.
    Notify();
    EXPECT_TRUE(GetHelpHandler()->GetHoveredWidgets().isEmpty());
    EXPECT_EQ(before, GetHelpHandler()->GetHelpTextCount());
}

} // namespace
