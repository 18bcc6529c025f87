/*
 * The tests drive a real QSlider and QLineEdit and check that the synchroniser keeps the two in
 * step and reports a finished number at the right moment. The fixture builds a fresh coupled pair
 * for each test. A slider move reaches the text through a power curve, typed text reaches the
 * slider through its inverse, and signal spies count what is announced. A one-second timer among
 * the synchroniser's children decides when typing counts as finished, so the tests watch it too.
 */
#include "ui/paneframework/widgets/GQUISliderSynchronizer.h"

#include "tests/ui/TryCompare.h"
#include "ui/GQUIValidators.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gquislidersynchronizertest {

// A slider and a line edit coupled over 1 to 500 with the exponent 2.5 and whole numbers, as the
// trace-path pane couples them.
class GQUISliderSynchronizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mWindow = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(mWindow.get());
        mSlider = new QSlider(Qt::Horizontal, mWindow.get());
        mSlider->setMinimumWidth(300);
        mEdit = new QLineEdit(mWindow.get());
        // The edit gets a validator before the synchroniser exists, so that a test can see it
        // replaced and deleted; the QPointer turns null by itself when that happens.
        mOldValidator = new QIntValidator(mEdit);
        mEdit->setValidator(mOldValidator);
        layout->addWidget(mSlider);
        layout->addWidget(mEdit);
        // The synchroniser becomes a child of the slider, so the window owns it with everything
        // else made here, and the raw pointers stay valid until mWindow goes.
        mSync = new GQUISliderSynchronizer(mSlider, mEdit);
        mSync->SetRange(1, 500);
        mSync->SetExponent(2.5);
        mSync->SetDecimals(0);
    }

    QTimer* FinishTimer() const { return mSync->findChild<QTimer*>(); }

    // Selecting first makes the first key replace the old text. The keys arrive one at a time, so
    // typing 250 passes through 2 and 25.
    void Type(const char* text) {
        mEdit->selectAll();
        QTest::keyClicks(mEdit, QLatin1String(text));
    }

    std::unique_ptr<QWidget> mWindow;
    QSlider* mSlider = nullptr;
    QLineEdit* mEdit = nullptr;
    QPointer<QValidator> mOldValidator;
    GQUISliderSynchronizer* mSync = nullptr;
};

TEST_F(GQUISliderSynchronizerTest, SetUpTakesOverSliderAndValidator) {
    EXPECT_EQ(mSync->parent(), mSlider);
    EXPECT_EQ(mSlider->minimum(), 0);
    EXPECT_EQ(mSlider->maximum(), 1000);
    EXPECT_EQ(mSlider->tickInterval(), 1);
    EXPECT_TRUE(mOldValidator.isNull()) << "the line edit's former validator is deleted";
    const auto* validator = dynamic_cast<const GQUIDoubleValidator*>(mEdit->validator());
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->GetMinimum(), 1.0);
    EXPECT_EQ(validator->GetMaximum(), 500.0);
    EXPECT_EQ(validator->GetDecimals(), 0);
    EXPECT_EQ(mSlider->style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons, nullptr, mSlider),
              int(Qt::LeftButton));
    ASSERT_NE(FinishTimer(), nullptr);
    EXPECT_TRUE(FinishTimer()->isSingleShot());
    EXPECT_EQ(FinishTimer()->interval(), 1000);

    // A new synchroniser keeps the defaults 0 to 255.
    QSlider slider;
    QLineEdit edit;
    // No pointer is kept: the synchroniser belongs to the slider on the stack and is deleted with
    // it.
    new GQUISliderSynchronizer(&slider, &edit);
    const auto* defaults = dynamic_cast<const GQUIDoubleValidator*>(edit.validator());
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->GetMinimum(), 0.0);
    EXPECT_EQ(defaults->GetMaximum(), 255.0);
    slider.setValue(1000);
    EXPECT_EQ(edit.text(), QStringLiteral("255"));
}

TEST_F(GQUISliderSynchronizerTest, SliderPositionsFollowThePowerCurve) {
    // number = 1 + 499 x (p / 1000) ^ 2.5: 89.2116 at the middle.
    EXPECT_NEAR(1 + 499 * std::pow(0.5, 2.5), 89.21, 0.005);
    // Position 501 gives 1 + 499 x 0.501 ^ 2.5 = 89.65, shown as 90, while 500 gives 89.21, shown
    // as 89. Each position must differ from the one before it, because a QSlider set to the value
    // it already has emits nothing to count.
    const struct {
        int position;
        const char* text;
    } cases[] = {{1000, "500"}, {0, "1"}, {500, "89"}, {501, "90"}, {750, "244"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        QSignalSpy changed(mSync, &GQUISliderSynchronizer::valueChanged);
        mSlider->setValue(c.position);
        EXPECT_EQ(mEdit->text(), QLatin1String(c.text));
        EXPECT_EQ(changed.count(), 1);
        EXPECT_FALSE(FinishTimer()->isActive()) << "moving the slider starts no timer";
    }
}

TEST_F(GQUISliderSynchronizerTest, TypedNumbersMoveTheSliderAndStayAsTyped) {
    // Positions from p = floor(1000 x ((v - 1) / 499) ^ (1 / 2.5) + 0.5).
    const struct {
        const char* typed;
        int position;
    } cases[] = {{"89", 500}, {"90", 502}, {"250", 757}, {"600", 1000}, {"1", 0}, {"500", 1000}};
    // For 90 the formula gives floor(501.78 + 0.5) = 502, although position 501 shows 90 too, so a
    // number and its position need not map back exactly. The text check would catch a slider move
    // that writes its own number over the typed one; 600 has to stay even though the slider stops
    // at the place of 500.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        EXPECT_EQ(mSlider->value(), c.position);
        EXPECT_EQ(mEdit->text(), QLatin1String(c.typed));
    }
}

TEST_F(GQUISliderSynchronizerTest, FinishedOnlyForANewAcceptableText) {
    // The window has to be on screen so that the layout gives the slider its real size, from which
    // the click point is taken.
    mWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
    QSignalSpy finished(mSync, &GQUISliderSynchronizer::valueFinished);

    // A click on the groove jumps there; the release reports the number once.
    const QPoint middle(mSlider->width() / 2, mSlider->height() / 2);
    QTest::mousePress(mSlider, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_GT(mSlider->value(), 300) << "the click jumps instead of paging";
    EXPECT_LT(mSlider->value(), 700);
    EXPECT_FALSE(FinishTimer()->isActive());
    EXPECT_EQ(finished.count(), 0);
    QTest::mouseRelease(mSlider, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_EQ(finished.count(), 1);
    QTest::mouseClick(mSlider, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_EQ(finished.count(), 1) << "released again without a change";

    // Typing starts the timer, whose expiry reports the acceptable number.
    Type("250");
    EXPECT_TRUE(FinishTimer()->isActive());
    // The wait ends as soon as the signal comes, normally after the timer's 1000 ms; 5000 is only
    // the upper limit.
    EXPECT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.count(), 2);

    // Above the maximum the text is intermediate: the slider goes to its end, nothing finishes.
    Type("600");
    EXPECT_EQ(mSlider->value(), 1000);
    EXPECT_TRUE(FinishTimer()->isActive());
    // The count means something only once the timer has run out, and the extra 10 ms handle events
    // still queued. The acceptable 6 and 60 on the way to 600 report nothing, since the next key
    // follows long before the timer expires.
    UI_EXPECT_TRY_VERIFY(!FinishTimer()->isActive(), 5000);
    QTest::qWait(10);
    EXPECT_EQ(finished.count(), 2);
}

TEST_F(GQUISliderSynchronizerTest, UpAndDownStepTheSlider) {
    mSlider->setValue(500);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int position;
        const char* text;
    } cases[] = {
        {"Up", Qt::Key_Up, Qt::NoModifier, 501, "90"},
        {"Down", Qt::Key_Down, Qt::NoModifier, 500, "89"},
        {"Down again", Qt::Key_Down, Qt::NoModifier, 499, "89"},
        {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, 499, "89"},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, 499, "89"},
        {"Right", Qt::Key_Right, Qt::NoModifier, 499, "89"},
    };
    // Each case starts at the position the one before it left, so their order matters. Position
    // 499 gives 88.77, shown as 89 just like 500, so the second Down is visible only in the
    // slider.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(mEdit, c.key, c.modifiers);
        EXPECT_EQ(mSlider->value(), c.position);
        EXPECT_EQ(mEdit->text(), QLatin1String(c.text));
    }
}

TEST_F(GQUISliderSynchronizerTest, NumbersFarOutsideTheRangeKeepTheSliderAtAnEnd) {
    const struct {
        const char* text;
        double minimum, maximum;
        int position;
    } cases[] = {
        {"1e300", 1, 500, 1000}, {"-1e300", 1, 500, 0}, {"nan", 1, 500, 0},
        {"7", 5, 5, 1000},       {"3", 5, 5, 0},        {"5.0", 5, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        mSync->SetRange(c.minimum, c.maximum);
        // Position 300 is away from both ends, so reaching 0 or 1000 has to come from the text set
        // next.
        mSlider->setValue(300);
        // The edit signals a change only when the text differs, which is why the last case says
        // "5.0": position 300 in the range 5 to 5 already shows "5".
        mEdit->setText(QLatin1String(c.text));
        EXPECT_EQ(mSlider->value(), c.position);
    }
}

} // namespace gquislidersynchronizertest
