/*
 * Ties choice widgets to a stored value through a pane and checks both directions. Each test
 * declares a value in the visitor, builds a pane over it and adds a handler with a table from
 * items, buttons or checked bits to values. Adding the handler must already show the stored value,
 * so the declaration and the filled table come first. Later changes of the widgets are then judged
 * by the value, and in some tests by the number of writes, found in the visitor.
 */
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/add-action-panes/GalvCheckBoxGroupHandler.h"
#include "ui/add-action-panes/GalvImageRadioButtonHandler.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

using panetest::PaneTestVisitor;

namespace {

class GalvChoiceHandlersTest : public panetest::PaneModuleTest {
protected:
    // Each test gets a new fixture, so the write count starts afresh. As a member it also outlives
    // the panes, which are locals of the test bodies and hold a pointer to it.
    PaneTestVisitor mVisitor;
};

// A combo box selects item 0 by itself when its first item arrives. An index of -1 seen later is
// therefore the handler's doing, not the initial state.
QComboBox* Popup(QWidget* parent, int items) {
    auto* combo = new QComboBox(parent);
    for (int i = 0; i < items; ++i)
        combo->addItem(QString::number(i));
    return combo;
}

TEST_F(GalvChoiceHandlersTest, PopupShowsTheFirstItemOfTheValueOrNone) {
    GDict<int32_t, GString> values;
    values.Set(0, GString("a"));
    values.Set(1, GString("b"));
    // Items 1 and 2 share a value on purpose: a stored "b" must show index 1, the lower one.
    values.Set(2, GString("b"));
    const struct {
        const char* stored;
        int shownIndex;
    } cases[] = {{"a", 0}, {"b", 1}, {"zzz", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        mVisitor.Declare("Choice", GString(c.stored));
        GMOvVisitorPane pane(&mVisitor, nullptr);
        QComboBox* combo = Popup(&pane, 3);
        pane.AddHandler(new GalvPopupHandler<GString>(GBuffer("Choice"), combo, values));
        EXPECT_EQ(combo->currentIndex(), c.shownIndex);
        EXPECT_TRUE(mVisitor.Get<GString>("Choice") == GString(c.stored))
            << "reading writes nothing";
    }
    // The user's pick writes the item's value.
    GMOvVisitorPane pane(&mVisitor, nullptr);
    QComboBox* combo = Popup(&pane, 3);
    pane.AddHandler(new GalvPopupHandler<GString>(GBuffer("Choice"), combo, values));
    // The value is still "zzz" from the last case, so the pick starts from no selection. Item 2
    // writes "b" although reading "b" would show item 1.
    combo->setCurrentIndex(2);
    EXPECT_TRUE(mVisitor.Get<GString>("Choice") == GString("b"));
}

TEST_F(GalvChoiceHandlersTest, PopupWithoutAValueForTheItemWritesNothing) {
    mVisitor.Declare("Code", int32_t(2));
    GDict<int32_t, int32_t> values;
    values.Set(0, 1);
    values.Set(1, 2);
    GMOvVisitorPane pane(&mVisitor, nullptr);
    // Three items but only two values: item 2 can be picked yet has no entry in the table.
    QComboBox* combo = Popup(&pane, 3);
    pane.AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Code"), combo, values));
    EXPECT_EQ(combo->currentIndex(), 1);
    combo->setCurrentIndex(2);
    // Zero also proves that adding the handler, which moved the combo to index 1, wrote nothing.
    EXPECT_EQ(mVisitor.mWriteCount, 0);
    EXPECT_EQ(mVisitor.Get<int32_t>("Code"), 2);
}

TEST_F(GalvChoiceHandlersTest, ChoiceOfAnotherTypeRaisesTheGeneralException) {
    // A bool under the name that the handler below treats as int32_t.
    mVisitor.Declare("Code", true);
    GMOvVisitorPane pane(&mVisitor, nullptr);
    GDict<int32_t, int32_t> values;
    values.Set(0, 1);
    try {
        // The mismatch must surface while the handler is created or added, before the user touches
        // the widget.
        pane.AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Code"), Popup(&pane, 1), values));
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 2450);
    }
}

TEST_F(GalvChoiceHandlersTest, ButtonGroupChecksTheButtonOfTheValue) {
    const struct {
        int32_t stored;
        int checkedId;
    } cases[] = {{20, 2}, {10, 1}, {99, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        mVisitor.Declare("Mode", c.stored);
        GMOvVisitorPane pane(&mVisitor, nullptr);
        auto* group = new QButtonGroup(&pane);
        auto* first = new QRadioButton(&pane);
        auto* second = new QRadioButton(&pane);
        // The explicit ids are the keys of the value table: a stored 20 belongs to id 2 and checks
        // the second button.
        group->addButton(first, 1);
        group->addButton(second, 2);
        GDict<int32_t, int32_t> values;
        values.Set(1, 10);
        values.Set(2, 20);
        pane.AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("Mode"), group, values));
        EXPECT_EQ(group->checkedId(), c.checkedId);
        // Only the stored 99 gets here. A value without a button leaves the group unchecked, but a
        // click must still write.
        if (c.checkedId < 0) {
            first->click();
            EXPECT_EQ(mVisitor.Get<int32_t>("Mode"), 10);
        }
    }
}

TEST_F(GalvChoiceHandlersTest, RadioSwitchWritesTwiceWithTheNewValue) {
    mVisitor.Declare("Side", int32_t(0));
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* left = new QRadioButton(&pane);
    auto* right = new QRadioButton(&pane);
    GDict<QAbstractButton*, int32_t> values;
    values.Set(left, 0);
    values.Set(right, 1);
    pane.AddHandler(new GalvRadioButtonHandler<int32_t>(GBuffer("Side"), values));
    EXPECT_TRUE(left->isChecked());
    // Created after the handler is added, so it counts only what the click causes. The signal is
    // named by a string, so a wrong name would still compile and show up as a count of 0.
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));

    right->click();
    // One click toggles two buttons, right on and left off, and the expected count matches one
    // write for each. Both must leave 1, never the 0 of the button being switched off.
    EXPECT_EQ(mVisitor.mWriteCount, 2);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(mVisitor.Get<int32_t>("Side"), 1);
}

TEST_F(GalvChoiceHandlersTest, PictureButtonWritesAgainWhenClickedWhileChecked) {
    mVisitor.Declare("Cap", int32_t(1));
    GMOvVisitorPane pane(&mVisitor, nullptr);
    GDict<QAbstractButton*, int32_t> values;
    QToolButton* buttons[3];
    for (int32_t i = 0; i < 3; ++i) {
        buttons[i] = new QToolButton(&pane);
        // Tool buttons are neither checkable nor exclusive by default; both settings are needed to
        // make them act like radio buttons.
        buttons[i]->setCheckable(true);
        buttons[i]->setAutoExclusive(true);
        values.Set(buttons[i], i);
    }
    pane.AddHandler(new GalvImageRadioButtonHandler<int32_t>(GBuffer("Cap"), values));
    EXPECT_TRUE(buttons[1]->isChecked());
    buttons[1]->click();
    // An exclusive button that is already checked stays checked and sends no toggle, only a click.
    // The one write thus shows that the handler reacts to clicks.
    EXPECT_EQ(mVisitor.mWriteCount, 1);
    buttons[2]->click();
    EXPECT_EQ(mVisitor.Get<int32_t>("Cap"), 2);
}

TEST_F(GalvChoiceHandlersTest, CheckBoxGroupIndexesValuesByCheckedBits) {
    const struct {
        // The index into the table is 1 for the first box plus 2 for the second, so two boxes need
        // four values. In the first table 12 sits at index 2, which checks the second box alone.
        // The table 1 to 4 keeps value and index apart: a stored 1 is index 0 and checks nothing.
        // Values not in the table, 99 and 9, check nothing either.
        int32_t table[4];
        int32_t stored;
        bool first;
        bool second;
    } cases[] = {
        {{10, 11, 12, 13}, 12, false, true}, {{10, 11, 12, 13}, 99, false, false},
        {{1, 2, 3, 4}, 1, false, false},     {{1, 2, 3, 4}, 2, true, false},
        {{1, 2, 3, 4}, 3, false, true},      {{1, 2, 3, 4}, 4, true, true},
        {{1, 2, 3, 4}, 9, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        mVisitor.Declare("Bits", c.stored);
        GMOvVisitorPane pane(&mVisitor, nullptr);
        auto* first = new QCheckBox(&pane);
        auto* second = new QCheckBox(&pane);
        pane.AddHandler(new GalvCheckBoxGroupHandler<int32_t>(
            GBuffer("Bits"), GTable<QCheckBox*>{first, second}, GTable<int32_t>(c.table, 4)));
        EXPECT_EQ(first->isChecked(), c.first);
        EXPECT_EQ(second->isChecked(), c.second);
    }
    mVisitor.Declare("Bits", int32_t(10));
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* first = new QCheckBox(&pane);
    auto* second = new QCheckBox(&pane);
    pane.AddHandler(new GalvCheckBoxGroupHandler<int32_t>(
        GBuffer("Bits"), GTable<QCheckBox*>{first, second}, GTable<int32_t>{10, 11, 12, 13}));
    // setChecked sends a toggle but no click, so the handler has to follow toggles. From 10 with
    // no box checked, both boxes give index 3 and 13; clearing the first leaves index 2 and 12.
    first->setChecked(true);
    second->setChecked(true);
    EXPECT_EQ(mVisitor.Get<int32_t>("Bits"), 13);
    first->setChecked(false);
    EXPECT_EQ(mVisitor.Get<int32_t>("Bits"), 12);
}

} // namespace
