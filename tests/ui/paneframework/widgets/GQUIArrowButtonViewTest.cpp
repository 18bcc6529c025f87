/*
 * Drives a pager widget by mouse clicks, key presses and direct calls, then compares the field's
 * text, the reported position, the enabled state of the four arrows and the number of ValueChanged
 * announcements. Each test builds its own Pager, which owns the widget together with a signal spy
 * and finds the child widgets by object name. Text and position are checked apart because they can
 * differ: an empty field still has a position. Tests that send input show the widget first.
 */
#include "ui/paneframework/widgets/GQUIArrowButtonView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <limits>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gquiarrowbuttonviewtest {

// The members are built in the order of their declaration, so view has to stay above changed: the
// spy connects to a widget that already exists. Announcements made while the widget is being
// constructed are therefore not counted.
struct Pager {
    Pager(int32_t minimum, int32_t maximum)
        : view(nullptr, minimum, maximum), changed(&view, &GQUIArrowButtonView::ValueChanged) {}

    QToolButton* Button(const char* name) {
        return view.findChild<QToolButton*>(QLatin1String(name));
    }
    QLineEdit* Field() { return view.findChild<QLineEdit*>(QStringLiteral("PositionField")); }
    QString MaximumText() {
        return view.findChild<QLabel*>(QStringLiteral("MaximumLabel"))->text();
    }
    // First, previous, next, last.
    std::vector<bool> Enabled() {
        return {Button("FirstButton")->isEnabled(), Button("PrevButton")->isEnabled(),
                Button("NextButton")->isEnabled(), Button("LastButton")->isEnabled()};
    }
    void Show() {
        view.show();
        // A failed ASSERT returns from Show alone; the calling test carries on with its next line.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }

    GQUIArrowButtonView view;
    QSignalSpy changed;
};

using Buttons = std::vector<bool>;

TEST(GQUIArrowButtonViewTest, ASingleStepShowsOneWithEveryButtonDisabled) {
    Pager p(1, 1);
    EXPECT_EQ(p.Field()->text(), QStringLiteral("1"));
    EXPECT_EQ(p.Enabled(), Buttons({false, false, false, false}));
    EXPECT_EQ(p.MaximumText(), QStringLiteral("1"));
    EXPECT_EQ(p.view.GetPosition(), 1);
    EXPECT_EQ(p.Field()->width(), 20);
    QStringList texts;
    for (const QLabel* label : p.view.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("of")));
    for (const char* name : {"FirstButton", "PrevButton", "NextButton", "LastButton"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(p.Button(name)->styleSheet(), QStringLiteral("QToolButton { border: none }"));
        EXPECT_FALSE(p.Button(name)->icon().isNull());
    }
    EXPECT_EQ(p.changed.count(), 0);
}

TEST(GQUIArrowButtonViewTest, ArrowsStepThroughTheRange) {
    const struct {
        const char* click;
        const char* shown;
        Buttons enabled;
    } steps[] = {
        {"NextButton", "2", {true, true, true, true}},
        {"LastButton", "5", {true, true, false, false}},
        {"PrevButton", "4", {true, true, true, true}},
        {"FirstButton", "1", {false, false, true, true}},
        {"NextButton", "2", {true, true, true, true}},
    };
    Pager p(1, 5);
    p.Show();
    EXPECT_EQ(p.Enabled(), Buttons({false, false, true, true}));
    // The spy is not cleared between clicks, so its count is a running total: 1 after the first
    // click, 5 after the last.
    int announced = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.click);
        p.Click(s.click);
        EXPECT_EQ(p.Field()->text(), QLatin1String(s.shown));
        EXPECT_EQ(p.Enabled(), s.enabled);
        EXPECT_EQ(p.changed.count(), ++announced);
    }
}

TEST(GQUIArrowButtonViewTest, ChangingTheMaximumMovesThePositionOnlyWhenItWouldBeBeyond) {
    // The maximum goes from 5 to the listed value. With it at 3, a position of 4 moves and is
    // announced once, while a position of 3 stays and nothing is announced. A maximum of 0 lies
    // under the minimum of 1: the field goes empty, GetPosition gives 1 and no announcement comes.
    // The field is 20 wide for the one-digit maximums and 40 for 120.
    const struct {
        const char* name;
        int32_t at;
        int32_t maximum;
        const char* shown;
        int32_t position;
        Buttons enabled;
        int announcements;
        int width;
    } cases[] = {
        {"shrink below the position", 4, 3, "3", 3, {true, true, false, false}, 1, 20},
        {"shrink to the position", 3, 3, "3", 3, {true, true, false, false}, 0, 20},
        {"grow", 3, 7, "3", 3, {true, true, true, true}, 0, 20},
        {"grow to three digits", 5, 120, "5", 5, {true, true, true, true}, 0, 40},
        {"shrink to the minimum", 4, 1, "1", 1, {false, false, false, false}, 1, 20},
        {"below the minimum", 4, 0, "", 1, {false, false, false, false}, 0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pager p(1, 5);
        p.view.SetPosition(c.at);
        // Drops anything SetPosition announced, so that the count below belongs to SetMaximum.
        p.changed.clear();
        p.view.SetMaximum(c.maximum);
        EXPECT_EQ(p.Field()->text(), QLatin1String(c.shown));
        EXPECT_EQ(p.view.GetPosition(), c.position);
        EXPECT_EQ(p.MaximumText(), QString::number(c.maximum));
        EXPECT_EQ(p.Enabled(), c.enabled);
        EXPECT_EQ(p.changed.count(), c.announcements);
        EXPECT_EQ(p.Field()->width(), c.width);
    }
}

TEST(GQUIArrowButtonViewTest, ReturnInTheFieldGoesToTheTypedNumber) {
    // Return leaves the typed text as it is, while the position is held to the range: 9 with a
    // maximum of 5 keeps showing 9 but reports 5. An empty field reports the minimum, hence the
    // rows with minimums 1 and 0.
    const struct {
        int32_t minimum;
        const char* typed;
        const char* shown;
        int32_t position;
        Buttons enabled;
    } cases[] = {
        {1, "9", "9", 5, {true, true, false, false}},
        {1, "3", "3", 3, {true, true, true, true}},
        {1, "", "", 1, {false, false, true, true}},
        {0, "", "", 0, {false, false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Pager p(c.minimum, 5);
        p.Show();
        // Starting at 2, which is no row's result, makes each expected position a real change.
        p.view.SetPosition(2);
        p.changed.clear();
        p.Field()->setFocus();
        p.Field()->selectAll();
        // Sending no keys would leave the selected 2 in place, so the empty case deletes the
        // selection instead.
        if (*c.typed)
            QTest::keyClicks(p.Field(), QLatin1String(c.typed));
        else
            QTest::keyClick(p.Field(), Qt::Key_Backspace);
        EXPECT_EQ(p.changed.count(), 0) << "typing alone announces nothing";
        QTest::keyClick(p.Field(), Qt::Key_Return);
        EXPECT_EQ(p.changed.count(), 1);
        EXPECT_EQ(p.Field()->text(), QLatin1String(c.shown)) << "Return is the pager's own";
        EXPECT_EQ(p.view.GetPosition(), c.position);
        EXPECT_EQ(p.Enabled(), c.enabled);
    }
}

TEST(GQUIArrowButtonViewTest, LeavingTheFieldFixesAnOutOfRangeNumberUp) {
    Pager p(1, 5);
    p.Show();
    p.Field()->setFocus();
    p.Field()->selectAll();
    QTest::keyClicks(p.Field(), QStringLiteral("9"));
    // The event is sent straight to the field, so the test doesn't depend on the window system
    // moving the focus. Unlike Return, leaving rewrites the text: 9 becomes 5.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(p.Field(), &leave);
    EXPECT_EQ(p.Field()->text(), QStringLiteral("5"));
    EXPECT_EQ(p.changed.count(), 1);
    EXPECT_EQ(p.Enabled(), Buttons({true, true, false, false}));
}

TEST(GQUIArrowButtonViewTest, NextAfterTheLargestNumberStaysANumber) {
    Pager p(1, std::numeric_limits<int32_t>::max());
    p.Show();
    p.Click("LastButton");
    EXPECT_EQ(p.Field()->text(), QStringLiteral("2147483647"));
    // The button is disabled there; its slot still runs when called through the meta-object.
    ASSERT_TRUE(QMetaObject::invokeMethod(&p.view, "NextButtonClicked"));
    // One more than 2147483647 doesn't fit an int32_t, so a step taken here would show up as a
    // different text.
    EXPECT_EQ(p.Field()->text(), QStringLiteral("2147483647"));
    EXPECT_EQ(p.view.GetPosition(), std::numeric_limits<int32_t>::max());
}

} // namespace gquiarrowbuttonviewtest
