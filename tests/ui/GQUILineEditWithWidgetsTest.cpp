#include "ui/GQUILineEditWithWidgets.h"
#include "ui/GQUIActionsMenu.h"
#include "ui/GQUIStringConversion.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QToolButton>

namespace {

// A side widget with a known size hint.
class Box : public QWidget {
public:
    explicit Box(QSize hint) : mHint(hint) {}
    QSize sizeHint() const override { return mHint; }

private:
    QSize mHint;
};

QString Padding(int left, int right) {
    return QStringLiteral("QLineEdit { padding-left: %1px; padding-right: %2px; } ")
        .arg(left)
        .arg(right);
}

TEST(GQUILineEditWithWidgetsTest, PadsTheTextForTheShownWidgets) {
    const QSize left(16, 12);
    const QSize right(18, 14);
    const struct {
        const char* name;
        bool showLeft;
        bool showRight;
        int width;
        QString sheet;
        int leftWidth; // the left widget's width after layout, 0 when not checked
    } cases[] = {
        {"none shown", false, false, 200, QString(), 0},
        {"left only", true, false, 200, Padding(16, 0), 16},
        {"right only", false, true, 200, Padding(0, 18), 0},
        {"both", true, true, 200, Padding(16, 18), 16},
        // Narrower than both widgets: the left one gives way down to 20 pixels.
        {"narrow", true, true, 30, Padding(20, 18), 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GQUILineEditWithWidgets edit(new Box(left), new Box(right));
        edit.resize(c.width, 24);
        edit.SetLeftWidgetVisible(c.showLeft);
        edit.SetRightWidgetVisible(c.showRight);
        EXPECT_EQ(c.sheet, edit.styleSheet());
        EXPECT_EQ(!c.showLeft, edit.IsLeftWidgetHidden());
        EXPECT_EQ(!c.showRight, edit.GetRightWidget()->isHidden());
        if (c.leftWidth) {
            EXPECT_EQ(c.leftWidth, edit.GetLeftWidget()->width());
        }
        if (c.showRight) {
            const int frame =
                edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
            const QRect geometry = edit.GetRightWidget()->geometry();
            EXPECT_EQ(edit.rect().right() - frame - right.width(), geometry.x());
            EXPECT_EQ((edit.rect().bottom() - right.height() + 1) / 2, geometry.y());
            EXPECT_EQ(right, geometry.size());
        }
    }
}

TEST(GQUILineEditWithWidgetsTest, FollowsResizes) {
    GQUILineEditWithWidgets edit(new Box(QSize(10, 10)), nullptr);
    edit.show();
    edit.SetLeftWidgetVisible(true);
    edit.resize(100, 30);
    EXPECT_EQ((30 - 1 - 10 + 1) / 2, edit.GetLeftWidget()->y());
    edit.resize(100, 40);
    EXPECT_EQ((40 - 1 - 10 + 1) / 2, edit.GetLeftWidget()->y());
}

TEST(GQUILineEditWithWidgetsTest, ReplacingAWidgetDeletesTheOldOneAndHidesTheNew) {
    GQUILineEditWithWidgets edit;
    edit.resize(200, 24);
    EXPECT_TRUE(edit.IsLeftWidgetHidden());
    QPointer<QWidget> first = new Box(QSize(18, 14));
    edit.SetRightWidget(first);
    EXPECT_EQ(&edit, first->parentWidget());
    EXPECT_TRUE(first->isHidden());
    edit.SetRightWidgetVisible(true);
    EXPECT_EQ(Padding(0, 18), edit.styleSheet());

    auto* second = new Box(QSize(30, 14));
    edit.SetRightWidget(second);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second->isHidden());
    EXPECT_EQ(QString(), edit.styleSheet());
    edit.SetRightWidgetVisible(true);
    EXPECT_EQ(Padding(0, 30), edit.styleSheet());

    edit.SetRightWidget(nullptr);
    EXPECT_EQ(nullptr, edit.GetRightWidget());
    EXPECT_EQ(QString(), edit.styleSheet());
    // Nothing to show on an empty side.
    edit.SetRightWidgetVisible(true);
    EXPECT_EQ(QString(), edit.styleSheet());
}

TEST(GQUIActionsMenuTest, IsAFlatUnderlinedButtonThatOpensItsMenuAtOnce) {
    GQUIActionsMenu button;
    EXPECT_EQ(GetLocalizedQString(2100), button.text());
    EXPECT_EQ(QStringLiteral("Actions"), button.text());
    EXPECT_TRUE(button.font().underline());
    EXPECT_EQ(QToolButton::InstantPopup, button.popupMode());
    EXPECT_EQ(Qt::ToolButtonTextBesideIcon, button.toolButtonStyle());
    EXPECT_EQ(QSize(10, 10), button.iconSize());
    EXPECT_EQ(QStringLiteral("QToolButton { border: none } QToolButton::menu-indicator { "
                             "height:10;width:10;subcontrol-position: right center; }"),
              button.styleSheet());
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(QColor(123, 90, 255), button.palette().color(group, QPalette::ButtonText));
    }
    EXPECT_EQ(button.sizeHint().width() + 10, button.minimumSizeHint().width());
}

} // namespace
