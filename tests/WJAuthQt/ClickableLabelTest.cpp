#include "WJAuthQt/ClickableLabel.h"

#include <QApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void Send(QWidget& widget, QEvent::Type type) {
    QEvent event(type);
    QApplication::sendEvent(&widget, &event);
}

TEST(ClickableLabelTest, MetaObjectAndStyle) {
    WJAuthQt::ClickableLabel label;
    EXPECT_STREQ(label.metaObject()->className(), "WJAuthQt::ClickableLabel");
    EXPECT_EQ(label.styleSheet(), "QLabel { color : blue; }");
    label.setEnabled(false);
    EXPECT_EQ(label.styleSheet(), "QLabel { color : gray; }");
    label.setEnabled(true);
    EXPECT_EQ(label.styleSheet(), "QLabel { color : blue; }");
}

TEST(ClickableLabelTest, UnderlineFollowsTheMouseWhileEnabled) {
    WJAuthQt::ClickableLabel label;
    label.setText("Forgot password?");
    Send(label, QEvent::Enter);
    EXPECT_TRUE(label.font().underline());
    // Disabled under the mouse: grey, still underlined until the mouse leaves.
    label.setEnabled(false);
    EXPECT_TRUE(label.font().underline());
    Send(label, QEvent::Leave);
    EXPECT_FALSE(label.font().underline());
    Send(label, QEvent::Enter);
    EXPECT_FALSE(label.font().underline());
}

TEST(ClickableLabelTest, EveryPressClicksAndADisabledLabelNever) {
    WJAuthQt::ClickableLabel label;
    label.setText("Corp");
    label.resize(100, 20);
    label.show();
    QSignalSpy clicks(&label, &WJAuthQt::ClickableLabel::clicked);
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mousePress(&label, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 2);
    label.setEnabled(false);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
}

} // namespace
