/*
 * Checks that the slider, the number field and the delivered value of a grid row stay in step,
 * whichever of them is changed. The slider counts whole steps from 0, the field shows the number
 * in the display range, and GetValue converts that number to the value range. SliderGridChanged
 * carries the row, which the tests compare with the row they touched. A separate test covers the
 * style that makes a left click on a slider jump.
 */
#include "ui/paneframework/widgets/GQUISliderGrid.h"

#include "core/text/GString.h"
#include "ui/paneframework/widgets/AbsoluteJumpStyle.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QTest>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gquislidergridtest {

// Row 0 as the transparency pane has it: 0 to 100 % in hundredths, delivering 0 to 1. Row 1
// shows 10 to 20 in tenths.
class GQUISliderGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        mGrid.SetLabel(GString("Opacity:"), 0);
        mGrid.SetUnitLabel(GString("%"), 0);
        // The third argument is the number of steps per unit: 100 units of 100 steps each give a
        // slider from 0 to 10000 and two decimals in the field.
        mGrid.SetRange(0, 100, 100, 0);
        mGrid.SetValueRange(0, 1, 0);
        // No value range is set for this row, so GetValue returns the displayed number itself,
        // such as 14.7.
        mGrid.SetRange(10, 20, 10, 1);
    }

    QSlider* Slider(int row) {
        return mGrid.findChild<QSlider*>(QStringLiteral("Slider%1").arg(row));
    }
    GQUIDoubleSpinBox* Field(int row) {
        return mGrid.findChild<GQUIDoubleSpinBox*>(QStringLiteral("Field%1").arg(row));
    }
    // Reads the text and not the value, so the number of decimals is checked too: 50 has to appear
    // as "50.00".
    QString FieldText(int row) { return Field(row)->findChild<QLineEdit*>()->text(); }
    // Return is needed to commit, because the field doesn't take over a value while keys are being
    // typed.
    void Type(int row, const char* text) {
        Field(row)->selectAll();
        QTest::keyClicks(Field(row), QLatin1String(text));
        QTest::keyClick(Field(row), Qt::Key_Return);
    }

    GQUISliderGrid mGrid{nullptr, 2};
};

TEST_F(GQUISliderGridTest, RowsAreBuiltForTheirRanges) {
    EXPECT_EQ(mGrid.GetRowCount(), 2);
    const QList<QLabel*> labels = mGrid.findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Opacity:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("%")));
    const struct {
        int row;
        // The length of the range times the steps per unit: (100 - 0) * 100 and (20 - 10) * 10.
        // The slider starts at 0 even where the field starts at 10.
        int sliderEnd;
        int decimals;
        double minimum, maximum;
    } cases[] = {{0, 10000, 2, 0, 100}, {1, 100, 1, 10, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Slider(c.row)->minimum(), 0);
        EXPECT_EQ(Slider(c.row)->maximum(), c.sliderEnd);
        EXPECT_EQ(Slider(c.row)->orientation(), Qt::Horizontal);
        EXPECT_EQ(Slider(c.row)->style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons, nullptr,
                                                    Slider(c.row)),
                  int(Qt::LeftButton));
        EXPECT_EQ(Field(c.row)->decimals(), c.decimals);
        EXPECT_EQ(Field(c.row)->minimum(), c.minimum);
        EXPECT_EQ(Field(c.row)->maximum(), c.maximum);
        EXPECT_FALSE(Field(c.row)->keyboardTracking());
        EXPECT_EQ(Field(c.row)->buttonSymbols(), QAbstractSpinBox::NoButtons);
    }
    // A fresh row: 0 to 100 in whole units, at 0.
    GQUISliderGrid fresh(nullptr, 1);
    EXPECT_EQ(fresh.findChild<QSlider*>()->maximum(), 100);
    EXPECT_EQ(fresh.findChild<QSlider*>()->value(), 0);
    EXPECT_EQ(fresh.findChild<GQUIDoubleSpinBox*>()->decimals(), 0);
    EXPECT_EQ(fresh.findChild<GQUIDoubleSpinBox*>()->value(), 0.0);
    EXPECT_GE(fresh.minimumWidth(), fresh.sizeHint().width());
}

TEST(AbsoluteJumpStyleTest, LeftClickJumpsAndEverythingElseIsTheBaseStyle) {
    AbsoluteJumpStyle style;
    EXPECT_EQ(style.styleHint(QStyle::SH_Slider_AbsoluteSetButtons), int(Qt::LeftButton));
    ASSERT_NE(style.baseStyle(), nullptr);
    // Samples hints that the style doesn't change; each must give the same answer as the base
    // style.
    for (const QStyle::StyleHint hint :
         {QStyle::SH_Slider_PageSetButtons, QStyle::SH_Slider_SnapToValue,
          QStyle::SH_ToolTip_WakeUpDelay}) {
        SCOPED_TRACE(int(hint));
        EXPECT_EQ(style.styleHint(hint), style.baseStyle()->styleHint(hint));
    }
    QSlider plain;
    // Tests the left button's bit alone, as the hint is a set of buttons and a platform style may
    // name others.
    EXPECT_FALSE(plain.style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons) & Qt::LeftButton)
        << "without it a left click pages";
}

TEST_F(GQUISliderGridTest, SetValueShowsTheValueInTheDisplayRange) {
    QSignalSpy changed(&mGrid, &GQUISliderGrid::SliderGridChanged);
    mGrid.SetValue(0.5, 0);
    EXPECT_EQ(FieldText(0), QStringLiteral("50.00"));
    // Half of the value range 0 to 1 is 50 in the display range, which is 5000 steps of a
    // hundredth.
    EXPECT_EQ(Slider(0)->value(), 5000);
    EXPECT_DOUBLE_EQ(mGrid.GetValue(0), 0.5);
    // Asks for at least one signal and not an exact count, so listeners must not rely on a single
    // signal per change.
    ASSERT_GE(changed.count(), 1) << "a change of the shown value is announced";
    for (const QList<QVariant>& signal : changed)
        EXPECT_EQ(signal.at(0).toInt(), 0);

    changed.clear();
    mGrid.SetValue(12.34, 1);
    EXPECT_EQ(FieldText(1), QStringLiteral("12.3"));
    // 12.34 is shown in tenths as 12.3, which lies 2.3 above the start of the range and so 23
    // steps along.
    EXPECT_EQ(Slider(1)->value(), 23);
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).toInt(), 1);

    // Rows the grid does not have are left alone.
    changed.clear();
    // The grid has rows 0 and 1, so 2 is the first index past the end. GetValue answers 0 for such
    // a row.
    mGrid.SetValue(0.5, 2);
    mGrid.SetValue(0.5, -1);
    EXPECT_EQ(mGrid.GetValue(5), 0.0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(GQUISliderGridTest, TypedValuesSnapToTheStepsAndGiveTheSliderTheStepCount) {
    const struct {
        int row;
        const char* typed;
        const char* shown;
        // The step count has to be rounded, not cut off: 0.29 * 100 comes out just below 29 in
        // double arithmetic, and cutting would give 28. Numbers outside the range go to its nearer
        // end, so 5 in row 1 becomes 10.0 at position 0.
        int position;
        double value;
    } cases[] = {
        {0, "29.57", "29.57", 2957, 0.2957},
        {0, "4.35", "4.35", 435, 0.0435},
        {0, "0.29", "0.29", 29, 0.0029},
        {0, "150", "100.00", 10000, 1.0},
        {0, "0", "0.00", 0, 0.0},
        {1, "5", "10.0", 0, 10.0},
        {1, "25", "20.0", 100, 20.0},
        {1, "14.7", "14.7", 47, 14.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QSignalSpy changed(&mGrid, &GQUISliderGrid::SliderGridChanged);
        Type(c.row, c.typed);
        EXPECT_EQ(FieldText(c.row), QLatin1String(c.shown));
        EXPECT_EQ(Slider(c.row)->value(), c.position);
        EXPECT_DOUBLE_EQ(mGrid.GetValue(c.row), c.value);
        for (const QList<QVariant>& signal : changed)
            EXPECT_EQ(signal.at(0).toInt(), c.row);
    }
}

TEST_F(GQUISliderGridTest, ADragStepShowsTheStepAndIsAnnouncedTwice) {
    QSignalSpy changed(&mGrid, &GQUISliderGrid::SliderGridChanged);
    Slider(0)->setSliderPosition(1234);
    EXPECT_EQ(FieldText(0), QStringLiteral("12.34"));
    EXPECT_DOUBLE_EQ(mGrid.GetValue(0), 0.1234);
    // Stops the test on any other count, as the next two lines read both signals by index.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 0);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 0);
}

TEST_F(GQUISliderGridTest, ArrowKeysOnASliderChangeNothing) {
    // Half way along, so a key that did work would have room to move the slider in either
    // direction.
    mGrid.SetValue(0.5, 0);
    mGrid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mGrid));
    Slider(0)->setFocus();
    // Created after SetValue, whose own signals would otherwise be counted.
    QSignalSpy changed(&mGrid, &GQUISliderGrid::SliderGridChanged);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                              Qt::Key_Home, Qt::Key_End}) {
        QTest::keyClick(Slider(0), key);
        EXPECT_EQ(Slider(0)->value(), 5000) << key;
    }
    EXPECT_EQ(changed.count(), 0);
}

} // namespace gquislidergridtest
