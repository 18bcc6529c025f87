#include "ui/GQUIMultilinedRadioButton.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kMultilinedRadioLongText = QStringLiteral(
    "There is no crop box or crop box is equal to media box, and the text goes on for a while");

TEST(GQUIMultilinedRadioButtonTest, TextWrapsWithinTheWidthAndTheButtonStaysAtTheTop) {
    GQUIMultilinedRadioButton radio(110, kMultilinedRadioLongText);
    radio.show();
    QLabel* label = radio.GetLabel();
    EXPECT_TRUE(radio.GetRadioButton()->text().isEmpty());
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->width(), 110);
    const QFontMetrics metrics(label->font());
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, 110, 10000), Qt::TextWordWrap, kMultilinedRadioLongText);
    EXPECT_GE(wrapped.height(), 3 * metrics.lineSpacing()) << "several lines at 110 pixels";
    EXPECT_GE(label->height(), wrapped.height());
    EXPECT_LT(label->height(), wrapped.height() + metrics.lineSpacing());
    EXPECT_GE(radio.height(), label->height());
    EXPECT_EQ(radio.GetRadioButton()->y(), label->y()) << "both aligned to the top";
    EXPECT_LT(radio.GetRadioButton()->x(), label->x());
}

TEST(GQUIMultilinedRadioButtonTest, PressOnTheLabelActsOnTheButton) {
    QWidget window;
    auto* first = new GQUIMultilinedRadioButton(110, kMultilinedRadioLongText, &window);
    auto* second = new GQUIMultilinedRadioButton(110, QStringLiteral("Second"), &window);
    second->move(0, 120);
    QButtonGroup group;
    group.addButton(first->GetRadioButton());
    group.addButton(second->GetRadioButton());
    window.show();
    QSignalSpy toggles(first, &GQUIMultilinedRadioButton::toggled);

    QTest::mouseClick(first, Qt::LeftButton, {}, first->GetLabel()->geometry().center());
    EXPECT_TRUE(first->GetRadioButton()->isChecked());
    ASSERT_EQ(toggles.count(), 1);
    EXPECT_TRUE(toggles.at(0).at(0).toBool());

    // The checked button of an exclusive group stays checked.
    QTest::mouseClick(first, Qt::LeftButton, {}, first->GetLabel()->geometry().center());
    EXPECT_TRUE(first->GetRadioButton()->isChecked());
    EXPECT_EQ(toggles.count(), 1);

    QTest::mouseClick(second, Qt::LeftButton, {}, second->GetLabel()->geometry().center());
    EXPECT_TRUE(second->GetRadioButton()->isChecked());
    EXPECT_FALSE(first->GetRadioButton()->isChecked());
    ASSERT_EQ(toggles.count(), 2);
    EXPECT_FALSE(toggles.at(1).at(0).toBool());
}

TEST(GQUIMultilinedRadioButtonTest, PressesOutsideTheLabelOrWhileDisabledDoNothing) {
    struct Case {
        const char* what;
        bool widgetEnabled;
        bool radioEnabled;
        bool onLabel;
    };
    const Case cases[] = {
        {"disabled widget", false, true, true},
        {"disabled radio button", true, false, true},
        {"beside the label", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GQUIMultilinedRadioButton radio(110, kMultilinedRadioLongText);
        radio.resize(300, radio.sizeHint().height());
        radio.show();
        radio.setEnabled(c.widgetEnabled);
        radio.GetRadioButton()->setEnabled(c.radioEnabled);
        QSignalSpy toggles(&radio, &GQUIMultilinedRadioButton::toggled);
        const QRect label = radio.GetLabel()->geometry();
        const QPoint at = c.onLabel ? label.center() : QPoint(label.right() + 40, label.top() + 2);
        QTest::mouseClick(&radio, Qt::LeftButton, {}, at);
        EXPECT_FALSE(radio.GetRadioButton()->isChecked());
        EXPECT_EQ(toggles.count(), 0);
    }
}

} // namespace
