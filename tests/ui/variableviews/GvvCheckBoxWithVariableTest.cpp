// The check box with variable: the partially-checked face of a binding with the plain state kept
// beneath it, the room made for the variable buttons through the style sheet's spacing, and the
// multilined box whose text toggles it.
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include "tests/ui/variableviews/RecordingPane.h"
#include "ui/variableviews/GvvModule.h"
#include "ui/variableviews/GvvMultilinedCheckBoxWithVariable.h"
#include "ui/variableviews/GvvSetVariableButton.h"
#include "ui/variableviews/GvvVariableNameButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using variableviewstest::RecordingPane;

namespace {

// The text the box's sheet must hold for a spacing, as the layout writes it.
QString SheetFor(int spacing) {
    // The tests compare this with styleSheet() as an exact string, so the order of the properties,
    // the px unit and the trailing blank all count.
    return QStringLiteral("QCheckBox { spacing: %1px; padding-top: 2px; padding-bottom: 2px; } ")
        .arg(spacing);
}

// Asks the box's current style rather than a constant, because the value differs between styles.
// Once a sheet with a spacing is set, Qt answers this metric from the sheet itself, so a test that
// wants the bare label spacing must read it before a shown button widens the sheet.
int LabelSpacing(const QCheckBox& box) {
    QStyleOptionButton option;
    option.initFrom(&box);
    return box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &box);
}

// Records the box's state changes and its announcements in one sequence, to check their order.
struct EventLog : QObject {
    // Entries read "state N", N being the number of the Qt::CheckState, or "var NAME"; an ended
    // binding leaves "var " with nothing after it.
    QStringList events;
    explicit EventLog(GvvCheckBoxWithVariable& box) {
        // With the log as context object, Qt drops both connections when the log dies, so it may
        // go before the box does.
        connect(&box, &QCheckBox::stateChanged, this,
                [this](int state) { events.append(QStringLiteral("state %1").arg(state)); });
        connect(&box, &GvvCheckBoxWithVariable::VariableChanged, this,
                [this](const QString& name) { events.append(QStringLiteral("var ") + name); });
    }
};

// Holds no state of its own: each test builds its own enabler and box, so only the application's
// style is shared between them.
class GvvCheckBoxWithVariableTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the texts are registered before any box
    // here is built.
    static void SetUpTestSuite() { GvvRegisterTexts(); }
};

} // namespace

// Runs one chain of steps twice, on a checked and on an unchecked box. The steps build on each
// other: each starts from the binding the previous one left, so moving or removing one changes
// what the later ones must expect.
TEST_F(GvvCheckBoxWithVariableTest, StateTableKeepsThePlainStateUnderABinding) {
    struct Case {
        const char* what;
        bool checked;
    };
    for (const Case& c : {Case{"checked", true}, Case{"unchecked", false}}) {
        SCOPED_TRACE(c.what);
        const Qt::CheckState plain = c.checked ? Qt::Checked : Qt::Unchecked;
        // The pane plays two parts: it is passed to the box at construction, and it is the enabler
        // that the first step attaches and later steps switch off and on.
        RecordingPane pane(true);
        auto* box = new GvvCheckBoxWithVariable(QStringLiteral("Use bleed"), &pane);
        box->setChecked(c.checked);
        EXPECT_EQ(box->GetResultType(), 3);
        // Without an enabler neither button is offered. The test asks isHidden() and not
        // isVisible(), since the pane is never shown here and isVisible() would be false for both
        // buttons whatever the box did.
        EXPECT_TRUE(box->GetNameButton()->isHidden());
        EXPECT_TRUE(box->GetSetVariableButton()->isHidden());
        // Created after setChecked(), so the change to the starting state is not logged.
        EventLog log(*box);

        struct Step {
            // One action and the whole face expected after it. The events are those of this action
            // alone, in order: the state change comes before the announcement of the name.
            const char* what;
            std::function<void()> action;
            bool nameShown;
            bool setShown;
            Qt::CheckState state;
            QStringList events;
            QString variableId;
        };
        // Qt numbers the states 0 unchecked, 1 partially checked and 2 checked. Binding therefore
        // logs "state 1", and unbinding logs "state 2" for the checked case and "state 0" for the
        // unchecked one.
        const QString partial = QStringLiteral("state %1").arg(int(Qt::PartiallyChecked));
        const QString restored = QStringLiteral("state %1").arg(int(plain));
        // Rebinding logs only the name, as the box is partially checked already. Switching
        // variables off reports an empty name but does not forget it: switching them on again
        // brings back "other" without a new SetVariable(). Only the empty name in the unbind step
        // really ends the binding.
        const std::vector<Step> steps = {
            {"attach",
             [&] {
                 box->SetEnabler(&pane);
                 pane.Bind(box);
             },
             false,
             true,
             plain,
             {},
             QString()},
            {"bind",
             [&] { box->SetVariable(QStringLiteral("useBleed")); },
             true,
             false,
             Qt::PartiallyChecked,
             {partial, QStringLiteral("var useBleed")},
             QStringLiteral("useBleed")},
            {"bind the same name",
             [&] { box->SetVariable(QStringLiteral("useBleed")); },
             true,
             false,
             Qt::PartiallyChecked,
             {},
             QStringLiteral("useBleed")},
            {"a click changes nothing",
             [&] { box->click(); },
             true,
             false,
             Qt::PartiallyChecked,
             {},
             QStringLiteral("useBleed")},
            {"rebind keeps the plain state",
             [&] { box->SetVariable(QStringLiteral("other")); },
             true,
             false,
             Qt::PartiallyChecked,
             {QStringLiteral("var other")},
             QStringLiteral("other")},
            {"variables off",
             [&] { pane.SetEnabled(false); },
             false,
             false,
             plain,
             {restored, QStringLiteral("var ")},
             QString()},
            {"variables on",
             [&] { pane.SetEnabled(true); },
             true,
             false,
             Qt::PartiallyChecked,
             {partial, QStringLiteral("var other")},
             QStringLiteral("other")},
            {"unbind",
             [&] { box->SetVariable(QString()); },
             false,
             true,
             plain,
             {restored, QStringLiteral("var ")},
             QString()},
            {"off and on without a name",
             [&] {
                 // With no name kept, neither switch has anything to announce, and the plain state
                 // stays put; the button for setting a variable must be back after the second one.
                 pane.SetEnabled(false);
                 pane.SetEnabled(true);
             },
             false,
             true,
             plain,
             {},
             QString()},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            // Drops what earlier steps logged, so that an expected empty list means this step was
            // silent.
            log.events.clear();
            step.action();
            EXPECT_EQ(box->GetNameButton()->isHidden(), !step.nameShown);
            EXPECT_EQ(box->GetSetVariableButton()->isHidden(), !step.setShown);
            EXPECT_EQ(box->checkState(), step.state);
            // Tristate must end with the binding. Left on, Qt would lead a user's clicks through
            // the partially checked state too, and the click after this loop would not simply flip
            // the box.
            EXPECT_EQ(box->isTristate(), step.state == Qt::PartiallyChecked);
            EXPECT_EQ(log.events, step.events);
            EXPECT_EQ(box->GetVariableId(), step.variableId);
        }
        // Unbound, a click is a click again.
        box->click();
        // The flip starts from the plain state, which shows that it survived all the bindings
        // above.
        EXPECT_EQ(box->checkState(), c.checked ? Qt::Unchecked : Qt::Checked);
    }
}

TEST_F(GvvCheckBoxWithVariableTest, BindingOfABoxNotShownYetIsReported) {
    // Panes store their settings from boxes on pages the user never opened.
    GvvVariablesEnabler enabler(true);
    // Declared after the enabler, so the box is destroyed first and the enabler outlives it.
    GvvCheckBoxWithVariable box(QStringLiteral("Use bleed"));
    box.SetEnabler(&enabler);
    box.SetVariable(QStringLiteral("useBleed"));
    ASSERT_FALSE(box.isVisible());
    // The two getters differ on purpose: the id depends on the binding and the enabler only, while
    // AreVariablesShown() also needs the box to be visible.
    EXPECT_EQ(box.GetVariableId(), QStringLiteral("useBleed"));
    EXPECT_FALSE(box.AreVariablesShown());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_TRUE(box.AreVariablesShown());
    // Switching off empties the id even though the box is still on screen.
    enabler.SetEnabled(false);
    EXPECT_EQ(box.GetVariableId(), QString());
    EXPECT_FALSE(box.AreVariablesShown());
}

TEST_F(GvvCheckBoxWithVariableTest, LayoutWidensTheSpacingForTheShownButton) {
    GvvVariablesEnabler enabler(true);
    GvvCheckBoxWithVariable box(QStringLiteral("Use bleed"));
    // Read while no button is shown; later the metric would include the room made for the button.
    const int label = LabelSpacing(box);
    EXPECT_EQ(box.styleSheet(), SheetFor(label));

    box.SetEnabler(&enabler);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The spacing is button width, a gap of 6 and the style's own label spacing. With a label
    // spacing of 4, the 16 pixel button gives 26.
    EXPECT_EQ(box.styleSheet(), SheetFor(16 + 6 + label));
    // The button starts where the text of an ordinary check box would: after the frame and the
    // indicator, plus the label spacing.
    const int x = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box) +
                  box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box) + label;
    // QRect::bottom() is the height less one, so the + 1 makes this (height - 16) / 2. A box 24
    // high has bottom 23 and puts the button at y = 4.
    EXPECT_EQ(box.GetSetVariableButton()->geometry(),
              QRect(x, (box.rect().bottom() - 16 + 1) / 2, 16, 16));

    box.SetVariable(QStringLiteral("b"));
    // The name button may be wider than the one it replaces, so the box is first resized to its
    // new hint; the events are then processed before the geometry is read.
    box.adjustSize();
    QApplication::processEvents();
    const QRect name = box.GetNameButton()->geometry();
    EXPECT_EQ(name.x(), x);
    EXPECT_EQ(name.width(), box.GetNameButton()->sizeHint().width());
    EXPECT_EQ(box.styleSheet(), SheetFor(name.width() + 6 + label));
    // The size hint holds the name button at its wanted width, however it is placed now.
    EXPECT_EQ(box.sizeHint().width(), box.QCheckBox::sizeHint().width() - name.width() +
                                          std::max(29, box.GetNameButton()->sizeHint().width()));
}

TEST_F(GvvCheckBoxWithVariableTest, LongNameInANarrowBoxKeepsTwentyPixels) {
    GvvVariablesEnabler enabler(true);
    GvvCheckBoxWithVariable box(QStringLiteral("A rather long check box text"));
    box.SetEnabler(&enabler);
    box.SetVariable(QStringLiteral("aVeryLongVariableNameThatCannotFitAnywhere"));
    // Fixed before the box is shown, so the button has to be squeezed from the first visible
    // layout on.
    box.setFixedWidth(40);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.GetNameButton()->width(), GvvCheckBoxWithVariable::kMinimumNameButtonWidth);
    // The spacing holds the squeezed button's 20 pixels, which the minimum hint swaps for 29, so
    // it ends up 9 wider than the plain hint.
    EXPECT_EQ(box.minimumSizeHint().width(), box.QCheckBox::sizeHint().width() - 20 + 29);
}

TEST_F(GvvCheckBoxWithVariableTest, FirstLayoutWritesTheSheetEvenForSpacingZero) {
    // A style with no label spacing: the wanted spacing of an unbound box is then 0.
    struct NoLabelSpacing : QProxyStyle {
        // Wraps a new Fusion style, so every metric but the label spacing is the usual one.
        NoLabelSpacing() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
        int pixelMetric(PixelMetric metric, const QStyleOption* option,
                        const QWidget* widget) const override {
            if (metric == PM_CheckBoxLabelSpacing)
                return 0;
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    };
    // Set before the box is built, because the first layout has to meet the zero. QApplication
    // takes ownership of the style.
    QApplication::setStyle(new NoLabelSpacing);
    QString sheet;
    {
        // The box lives in an inner scope, so it is gone before the style is replaced; only its
        // sheet text is carried out.
        GvvCheckBoxWithVariable box(QStringLiteral("Use bleed"));
        sheet = box.styleSheet();
    }
    // The style belongs to the whole application, so leaving the zero spacing in place would reach
    // the tests that run after this one.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A layout that wrote the sheet only when the spacing differed from an initial 0 would leave
    // it empty here, and the paddings would be missing as well.
    EXPECT_EQ(sheet, SheetFor(0));
}

TEST_F(GvvCheckBoxWithVariableTest, MultilinedBoxTogglesFromItsTextAndForwardsSignals) {
    GvvVariablesEnabler enabler(true);
    GvvMultilinedCheckBoxWithVariable frame(370, QStringLiteral("A long text that wraps"));
    EXPECT_EQ(frame.GetLabel()->width(), 370);
    EXPECT_TRUE(frame.GetLabel()->wordWrap());
    // The text belongs to the wrapping label; the inner box is only the indicator.
    EXPECT_TRUE(frame.GetCheckBox()->text().isEmpty());
    QSignalSpy states(&frame, &GvvMultilinedCheckBoxWithVariable::stateChanged);
    QSignalSpy toggles(&frame, &GvvMultilinedCheckBoxWithVariable::toggled);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    // The label's geometry is in its parent's coordinates. The click goes to the frame itself, at
    // a point over the text.
    const QPoint onText = frame.GetLabel()->geometry().center();
    QTest::mouseClick(&frame, Qt::LeftButton, Qt::NoModifier, onText);
    EXPECT_TRUE(frame.GetCheckBox()->isChecked());
    // Exactly one signal of each kind: a click handled by both the text and the box would toggle
    // twice and count 2.
    EXPECT_EQ(states.count(), 1);
    EXPECT_EQ(toggles.count(), 1);

    // Bound, neither the text nor the box changes the state.
    frame.GetCheckBox()->SetEnabler(&enabler);
    frame.GetCheckBox()->SetVariable(QStringLiteral("useBleed"));
    QTest::mouseClick(&frame, Qt::LeftButton, Qt::NoModifier, onText);
    EXPECT_EQ(frame.GetCheckBox()->checkState(), Qt::PartiallyChecked);

    // A disabled frame ignores the text.
    frame.GetCheckBox()->SetVariable(QString());
    frame.setEnabled(false);
    QTest::mouseClick(&frame, Qt::LeftButton, Qt::NoModifier, onText);
    EXPECT_TRUE(frame.GetCheckBox()->isChecked());

    // The frame lines up as a check box would.
    QStyleOptionFrame option;
    // Both options are filled from the frame, so the two rectangles compared below differ only by
    // the element asked for.
    option.initFrom(&frame);
    QStyleOptionButton boxOption;
    boxOption.initFrom(&frame);
    EXPECT_EQ(frame.style()->subElementRect(QStyle::SE_FrameLayoutItem, &option, &frame),
              frame.style()->subElementRect(QStyle::SE_CheckBoxLayoutItem, &boxOption, &frame));
}
