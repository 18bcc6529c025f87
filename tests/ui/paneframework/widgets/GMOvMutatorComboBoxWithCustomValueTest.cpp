/*
 * Tests a combo box that lists given values, then a separator and a "Custom" entry whose text
 * comes from a line edit. The first tests drive the widget alone: its entries, how SetValue picks
 * one, and when a bound variable counts. The later ones put it in a FilterPane, where a handler
 * ties it to the visitor's "Filter" setting. There a stored value becomes an entry or custom text
 * as the handler is added, and a change in the widget is written back as the stored value of that
 * entry or as the typed text.
 */
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/ChoiceWidgetsVisitor.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvPopupWithCustomHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvSetVariableButton.h"

#include <QComboBox>
#include <QSignalSpy>

using panetest::ChoiceWidgetsVisitor;

namespace {

class GMOvMutatorComboBoxWithCustomValueTest : public panetest::PaneModuleTest {};

// Keeps the order of the arguments, which matters because a value's position is its combo index
// and also its key in the handler's table of stored values.
GTable<GString> List(std::initializer_list<const char*> values) {
    GTable<GString> list;
    for (const char* value : values)
        list.Append(GString(value));
    return list;
}

QString ValueOf(const GMOvMutatorComboBoxWithCustomValue& widget) {
    GString value;
    widget.GetValue(value);
    return QStringFromGString(value);
}

TEST_F(GMOvMutatorComboBoxWithCustomValueTest, EntriesAreTheValuesASeparatorAndCustom) {
    GMOvMutatorComboBoxWithCustomValue widget(List({"Alpha", "Beta"}), nullptr);
    const auto* combo = widget.findChild<QComboBox*>(QStringLiteral("ComboBox"));
    const auto* lineEdit = widget.findChild<GvvLineEditWithVariable*>(QStringLiteral("LineEdit"));
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(lineEdit, nullptr);
    // Two values give four entries: 0 and 1 are the values, 2 the separator and 3 "Custom". The
    // index 3 used in the other tests rests on this sum.
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Beta"));
    // Qt marks a combo box separator through this role, so the check tells a real separator from
    // an entry with blank text.
    EXPECT_EQ(combo->itemData(2, Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("separator"));
    EXPECT_EQ(combo->itemText(3), QStringLiteral("Custom"));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_FALSE(widget.IsCustom());
    // The widget is not shown in this test, so isVisible() would be false for each child.
    // isHidden() tells whether the line edit itself was hidden.
    EXPECT_TRUE(lineEdit->isHidden()) << "hidden while a listed value is current";
    EXPECT_EQ(lineEdit->minimumWidth(), 180);
    EXPECT_EQ(lineEdit->GetResultType(), 2);

    // With no values there is nothing to choose from: no combo box is built, the widget counts as
    // custom from the start, and the line edit alone supplies the value.
    GMOvMutatorComboBoxWithCustomValue empty(GTable<GString>(), nullptr);
    EXPECT_EQ(empty.findChild<QComboBox*>(), nullptr);
    EXPECT_TRUE(empty.IsCustom());
    EXPECT_FALSE(empty.GetLineEdit()->isHidden());
    empty.GetLineEdit()->setText(QStringLiteral("free text"));
    EXPECT_EQ(ValueOf(empty), QStringLiteral("free text"));
}

TEST_F(GMOvMutatorComboBoxWithCustomValueTest, SetValueSelectsAListedValueOrCustom) {
    // The match is exact and minds case: "beta" is not "Beta", so it lands on Custom (3) with
    // "beta" in the line edit. The empty string is not listed either and becomes an empty custom
    // value.
    const struct {
        const char* text;
        int index;
        const char* lineEdit;
        bool custom;
    } cases[] = {
        {"Beta", 1, "kept", false},  {"Alpha", 0, "kept", false}, {"beta", 3, "beta", true},
        {"Gamma", 3, "Gamma", true}, {"", 3, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GMOvMutatorComboBoxWithCustomValue widget(List({"Alpha", "Beta"}), nullptr);
        // Puts a text in the line edit and passes through Custom and back to entry 0. A listed
        // value must then leave "kept" in the hidden line edit, while a custom one must replace
        // it.
        widget.GetLineEdit()->setText(QStringLiteral("kept"));
        widget.SetCurrentIndex(3);
        widget.SetCurrentIndex(0);
        widget.SetValue(GString(c.text));
        EXPECT_EQ(widget.GetCurrentIndex(), c.index);
        EXPECT_EQ(widget.IsCustom(), c.custom);
        EXPECT_EQ(widget.GetLineEdit()->text(), QString::fromUtf8(c.lineEdit));
        EXPECT_EQ(widget.GetLineEdit()->isHidden(), !c.custom);
        EXPECT_EQ(ValueOf(widget), QString::fromUtf8(c.text));
    }
}

TEST_F(GMOvMutatorComboBoxWithCustomValueTest, VariablesOnlyWhileCustom) {
    // The announced names are listed in order: first the one on entering Custom, then the one on
    // going back to a listed value. With variables disabled on the line edit itself, the bound
    // name must not appear at all.
    const struct {
        const char* name;
        bool disabledOnItsOwn;
        QStringList announced;
    } cases[] = {
        {"announced", false, {"Customer", ""}},
        // Never the bound name: only the landed line edit's word that the binding is off.
        {"line edit kept out", true, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GMOvMutatorComboBoxWithCustomValue widget(List({"Alpha", "Beta"}), nullptr);
        GvvLineEditWithVariable* lineEdit = widget.GetLineEdit();
        lineEdit->SetVariablesDisabled(c.disabledOnItsOwn);
        // Entry 0 is current at this point, so even with variables enabled on the widget the
        // button stays hidden.
        widget.SetVariablesEnabled(true);
        EXPECT_TRUE(lineEdit->GetSetVariableButton()->isHidden()) << "told variables are off";
        widget.SetVariable(QStringLiteral("Customer"));
        // The spy starts after SetVariable, so it records just what the two index changes below
        // announce.
        QSignalSpy announced(&widget, SIGNAL(VariableChanged(const QString&)));
        widget.SetCurrentIndex(3);
        EXPECT_EQ(lineEdit->GetVariableId().isEmpty(), c.disabledOnItsOwn);
        widget.SetCurrentIndex(1);
        QStringList names;
        for (const QList<QVariant>& signal : announced)
            names << signal.at(0).toString();
        EXPECT_EQ(names, c.announced);
    }
}

// Binds a two-entry widget to "Filter". The setting must be in the visitor before this is built,
// because AddHandler reads it at once.
struct FilterPane {
    explicit FilterPane(ChoiceWidgetsVisitor* visitor) : pane(visitor, nullptr) {
        widget = new GMOvMutatorComboBoxWithCustomValue(List({"Process colour", "Offset"}), &pane);
        // The keys are combo indices and the values are what gets stored, so the label "Process
        // colour" at index 0 stands for "process" in the setting.
        GDict<int32_t, GBuffer> values;
        values.Set(0, GBuffer("process"));
        values.Set(1, GBuffer("offset"));
        handler = new GalvPopupWithCustomHandler(GBuffer("Filter"), widget, values);
        pane.AddHandler(handler);
    }
    GMOvVisitorPane pane;
    GMOvMutatorComboBoxWithCustomValue* widget;
    GalvPopupWithCustomHandler* handler;
};

TEST_F(GMOvMutatorComboBoxWithCustomValueTest, HandlerMapsStoredValuesToEntries) {
    // "Offset" is the label of entry 1, not its stored value, yet it selects that entry and is
    // written back as "offset". "digital" fits no entry, so it goes to Custom and is written
    // unchanged.
    const struct {
        const char* stored;
        int index;
        const char* lineEdit;
        const char* written;
    } cases[] = {
        {"offset", 1, "", "offset"},
        {"process", 0, "", "process"},
        {"Offset", 1, "", "offset"},
        {"digital", 3, "digital", "digital"},
        {"", 3, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ChoiceWidgetsVisitor visitor;
        visitor.Store("Filter", GBuffer(c.stored));
        FilterPane filter(&visitor);
        EXPECT_EQ(filter.widget->GetCurrentIndex(), c.index);
        EXPECT_EQ(filter.widget->GetLineEdit()->text(), QString::fromUtf8(c.lineEdit));
        // Filling the widget from the setting must not come back as a write. The explicit
        // WriteToVisitor call below is what stores the value.
        EXPECT_EQ(visitor.mWriteCount, 0);
        filter.handler->WriteToVisitor(&visitor);
        EXPECT_TRUE(visitor.Get<GBuffer>("Filter") == GBuffer(c.written));
    }
}

TEST_F(GMOvMutatorComboBoxWithCustomValueTest, UserChangesWriteTheStoredValueOrTheText) {
    ChoiceWidgetsVisitor visitor;
    FilterPane filter(&visitor);
    // Works on the inner combo box as a user would, with no call to WriteToVisitor, so the change
    // itself has to reach the visitor.
    filter.widget->GetComboBox()->setCurrentIndex(1);
    EXPECT_TRUE(visitor.mFilter == GBuffer("offset"));
    filter.widget->GetComboBox()->setCurrentIndex(3);
    // The two escaped bytes are one character in UTF-8. The setting must hold the same bytes, so
    // text outside ASCII is stored as UTF-8.
    filter.widget->GetLineEdit()->setText(QString::fromUtf8("Tiefdruck \xc3\xbc"));
    EXPECT_TRUE(visitor.mFilter == GBuffer("Tiefdruck \xc3\xbc"));
    panetest::ExpectRecordReadsBack(visitor);
}

TEST_F(GMOvMutatorComboBoxWithCustomValueTest, HandlerTakesOnlyStrings) {
    ChoiceWidgetsVisitor visitor;
    // Declares the setting as a GString, while the handler works with a GBuffer. Similar text is
    // not enough: the type decides, and the mismatch raises 2450.
    visitor.Declare("Filter", GString("offset"));
    GMOvVisitorPane pane(&visitor, nullptr);
    auto* widget =
        new GMOvMutatorComboBoxWithCustomValue(List({"Process colour", "Offset"}), &pane);
    // Moves off the starting entry 0, so a reset to the start during the failed read would show in
    // the last check.
    widget->SetCurrentIndex(1);
    GDict<int32_t, GBuffer> values;
    values.Set(0, GBuffer("process"));
    values.Set(1, GBuffer("offset"));
    try {
        pane.AddHandler(new GalvPopupWithCustomHandler(GBuffer("Filter"), widget, values));
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 2450);
    }
    EXPECT_EQ(widget->GetCurrentIndex(), 1) << "the widget is left as it was";
}

} // namespace
