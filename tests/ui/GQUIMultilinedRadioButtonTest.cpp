#include "ui/GQUIMultilinedRadioButton.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const char* const kMultilinedText =
    "Use the trim box of every page when it is set, else the crop box, and the media box "
    "of pages that have neither";

// The text's own wrapped height at the width, as the toolkit's font metrics lay it out.
int MultilinedWrappedHeight(const QLabel& label, int width) {
    return QFontMetrics(label.font())
        .boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, label.text())
        .height();
}

void MultilinedClickLabel(GQUIMultilinedRadioButton& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier,
                      widget.GetLabel()->geometry().center());
}

TEST(GQUIMultilinedRadioButtonTest, LongTextWrapsWithinTheWidthAndButtonStaysOnTop) {
    GQUIMultilinedRadioButton widget(150, QString::fromUtf8(kMultilinedText));
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QLabel* label = widget.GetLabel();
    EXPECT_TRUE(label->wordWrap());
    EXPECT_TRUE(widget.GetRadioButton()->text().isEmpty());
    EXPECT_EQ(150, label->width());
    const int wrapped = MultilinedWrappedHeight(*label, 150);
    // Several lines, and the label holds them all.
    EXPECT_GT(wrapped, 3 * QFontMetrics(label->font()).height());
    EXPECT_GE(label->height(), wrapped);
    EXPECT_LE(label->height(), wrapped + 2 * QFontMetrics(label->font()).height());
    EXPECT_GE(widget.height(), label->height());
    EXPECT_EQ(widget.GetRadioButton()->y(), label->y());
    EXPECT_LT(widget.GetRadioButton()->geometry().bottom(), label->geometry().center().y());
}

TEST(GQUIMultilinedRadioButtonTest, LabelClicksActOnTheButton) {
    struct Case {
        const char* what;
        bool enabled;
        bool exclusiveGroup;
        bool checkedBefore;
        bool checkedAfter;
        int toggles;
    };
    const Case cases[] = {
        {"unchecked, checked by the click", true, false, false, true, 1},
        // Alone, the button has no partner to stay exclusive with: the click unchecks it.
        {"checked alone, unchecked", true, false, true, false, 1},
        {"checked in an exclusive group, stays checked", true, true, true, true, 0},
        {"unchecked in a group, checked", true, true, false, true, 1},
        {"disabled ignores the click", false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget holder;
        auto* widget = new GQUIMultilinedRadioButton(120, QString::fromUtf8(kMultilinedText),
                                                     &holder);
        auto* other = new QRadioButton(QStringLiteral("Other"), &holder);
        other->move(0, 300);
        QButtonGroup group;
        if (c.exclusiveGroup) {
            group.addButton(widget->GetRadioButton());
            group.addButton(other);
        }
        if (c.exclusiveGroup && !c.checkedBefore)
            other->setChecked(true);
        widget->GetRadioButton()->setChecked(c.checkedBefore);
        widget->setEnabled(c.enabled);
        holder.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
        QSignalSpy spy(widget, &GQUIMultilinedRadioButton::toggled);
        MultilinedClickLabel(*widget);
        EXPECT_EQ(c.checkedAfter, widget->GetRadioButton()->isChecked());
        ASSERT_EQ(c.toggles, spy.count());
        if (c.toggles == 1) {
            EXPECT_EQ(c.checkedAfter, spy.at(0).at(0).toBool());
        }
        if (c.exclusiveGroup && c.checkedAfter) {
            EXPECT_FALSE(other->isChecked());
        }
    }
}

// The forwarded signal follows the button itself, and a click beside the label does nothing.
TEST(GQUIMultilinedRadioButtonTest, ForwardsToggledAndIgnoresPressesOutsideTheLabel) {
    QWidget holder;
    auto* widget = new GQUIMultilinedRadioButton(120, QStringLiteral("Short"), &holder);
    widget->resize(400, widget->sizeHint().height());
    holder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    QSignalSpy spy(widget, &GQUIMultilinedRadioButton::toggled);
    widget->GetRadioButton()->setChecked(true);
    ASSERT_EQ(1, spy.count());
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    widget->GetRadioButton()->setAutoExclusive(false);
    // Right of the label, inside the stretch.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(390, 2));
    EXPECT_TRUE(widget->GetRadioButton()->isChecked());
    // Without exclusivity the label click unchecks it again.
    MultilinedClickLabel(*widget);
    EXPECT_FALSE(widget->GetRadioButton()->isChecked());
    ASSERT_EQ(2, spy.count());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
}

} // namespace
