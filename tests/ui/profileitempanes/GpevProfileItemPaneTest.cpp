/*
 * Tests the base pane that ties widgets to the settings of a profile item. A test stores values in
 * an item, builds a pane under a parent widget and hands widgets to its Add methods, which load
 * the stored value into the widget and write later changes back. The window around the pane
 * decides whether severity can be edited and whether fixes are allowed, and links between widgets
 * decide what is enabled. Settings can also be bound to a named variable, kept in the item's
 * bindings under the setting's key. Values and bindings meant to show at the start are therefore
 * put in place before the widget is added.
 */
#include "ui/profileitempanes/GpevProfileItemPane.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIValidators.h"
#include "ui/profileeditor/GpevDropPane.h"
#include "ui/profileeditor/GpevInfoErrorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvMultilinedCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOVariableBindings.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keys of the settings used below. The fixture stores a value under the first five; kBoundKey and
// kTableKey are filled by the one test that needs them.
constexpr int32_t kBoxKey = 3001;
constexpr int32_t kSecondBoxKey = 3002;
constexpr int32_t kLongKey = 3003;
constexpr int32_t kDoubleKey = 3004;
constexpr int32_t kTextKey = 3005;
constexpr int32_t kBoundKey = 3007;
constexpr int32_t kTableKey = 3008;
// Not a window kind of ItemPaneWindow: it tells the window test to use a plain QWidget instead.
constexpr int32_t kPlainWindow = -1;

// Variable bindings are looked up by name, and the name is the decimal text of the setting key, so
// 3002 becomes "3002". The temporary string lives until Assign returns.
GName KeyName(int32_t id) {
    GName key;
    key.Assign(GBuffer(std::to_string(id).c_str()));
    return key;
}

// GoogleTest builds a new fixture for each test, so changes to mItem do not reach the next test.
// Loops inside one test do share it and have to reset what they changed.
class GpevProfileItemPaneTest : public ItemPaneTest {
protected:
    GpevProfileItemPaneTest() : mItem(50) {
        mItem.Store<bool>(kBoxKey, true);
        mItem.Store<bool>(kSecondBoxKey, false);
        mItem.Store<int32_t>(kLongKey, 3);
        mItem.Store<double>(kDoubleKey, 0.5);
        mItem.Store<GString>(kTextKey, GString("Gloss"));
    }

    std::unique_ptr<ItemPaneWindow> MakeWindow(int32_t kind, int32_t general, bool fixes,
                                               bool signOff) {
        return std::make_unique<ItemPaneWindow>(kind, general, fixes, signOff);
    }

    SettingsItem mItem;
};

// The severity control appears in the editor window alone. Fixing needs the window's permission
// and one of the two special kinds; in the editor window it also needs exactly one general item,
// so the rows with 0 and 2 refuse it although fixes are allowed.
TEST_F(GpevProfileItemPaneTest, TheWindowDecidesSeverityControlAndFixing) {
    struct Case {
        const char* name;
        int32_t kind;
        int32_t generalItems;
        bool allowFixes;
        bool hasInfoPane;
        bool fixingAllowed;
    };
    const Case cases[] = {
        {"editor window, fixes forbidden", GpevItemPaneWindow::kProfileEditorWindow, 1, false, true,
         false},
        {"editor window, fixes allowed", GpevItemPaneWindow::kProfileEditorWindow, 1, true, true,
         true},
        {"editor window, two general items", GpevItemPaneWindow::kProfileEditorWindow, 2, true,
         true, false},
        {"editor window, no general item", GpevItemPaneWindow::kProfileEditorWindow, 0, true, true,
         false},
        {"fixes window", GpevItemPaneWindow::kStandardsFixesWindow, 1, true, false, true},
        {"fixes window, fixes forbidden", GpevItemPaneWindow::kStandardsFixesWindow, 1, false,
         false, false},
        {"another window", kPlainWindow, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window;
        if (c.kind == kPlainWindow)
            window = std::make_unique<QWidget>();
        else
            window = MakeWindow(c.kind, c.generalItems, c.allowFixes, false);
        // The pane gets a child of the window, not the window itself, so it has to find the window
        // through its ancestors, while its two parts stay direct children of the widget it was
        // given.
        auto* parent = new QWidget(window.get());
        GpevProfileItemPane pane(mItem, parent);
        EXPECT_EQ(pane.GetInfoErrorPane() != nullptr, c.hasInfoPane);
        EXPECT_EQ(pane.IsFixingAllowed(), c.fixingAllowed);
        EXPECT_EQ(pane.GetCheckPart()->parentWidget(), parent);
        EXPECT_EQ(pane.GetFixPart()->parentWidget(), parent);
    }
}

// A widget linked with kEnableAlways follows its box in both rounds. One linked with kEnableFix
// needs the box ticked and fixing allowed, so in the forbidden round it stays disabled even after
// the tick.
TEST_F(GpevProfileItemPaneTest, FixWidgetsFollowTheirBoxOnlyWhileFixingIsAllowed) {
    for (const bool allowFixes : {false, true}) {
        SCOPED_TRACE(allowFixes ? "fixes allowed" : "fixes forbidden");
        // The fixture stores true here; false makes the linked widgets start disabled and turns
        // the later tick into a real change.
        mItem.Store<bool>(kBoxKey, false);
        auto window = MakeWindow(GpevItemPaneWindow::kProfileEditorWindow, 1, allowFixes, true);
        GpevProfileItemPane pane(mItem, window.get());
        auto* box = new GvvCheckBoxWithVariable(pane.GetCheckPart());
        auto* plain = new GvvLineEditWithVariable(pane.GetCheckPart());
        auto* fix = new GvvLineEditWithVariable(pane.GetFixPart());
        auto* fixLabel = new QLabel(pane.GetFixPart());
        pane.AddCheckBox(box, kBoxKey);
        pane.AddLineEdit(plain, kTextKey, box, GpevProfileItemPane::kEnableAlways);
        pane.AddLineEdit(fix, kTextKey, box, GpevProfileItemPane::kEnableFix);
        // EnableByButton links a widget that has no setting of its own, here a label, under the
        // same rule as the line edit.
        pane.EnableByButton(fixLabel, box, GpevProfileItemPane::kEnableFix);
        EXPECT_FALSE(plain->isEnabled());
        EXPECT_FALSE(fix->isEnabled());
        box->setChecked(true);
        EXPECT_TRUE(plain->isEnabled());
        EXPECT_EQ(fix->isEnabled(), allowFixes);
        EXPECT_EQ(fixLabel->isEnabled(), allowFixes);
        box->setChecked(false);
        EXPECT_FALSE(plain->isEnabled());
        EXPECT_FALSE(fix->isEnabled());
    }
}

// Menu position and stored level are different numbers: error is action 0 and stored as 1,
// sign-off is 1 and stored as 2, warning is 2 and stored as 0.
TEST_F(GpevProfileItemPaneTest, SeverityIsShownAndWrittenAsTheItsLevel) {
    mItem.Store<int32_t>(GpetProfileItem::kSeverityKey, 2);
    auto window = MakeWindow(GpevItemPaneWindow::kProfileEditorWindow, 1, false, true);
    GpevProfileItemPane pane(mItem, window.get());
    GpevInfoErrorPane* severity = pane.GetInfoErrorPane();
    ASSERT_NE(severity, nullptr);
    EXPECT_TRUE(severity->IsSignOff());
    EXPECT_TRUE(severity->GetActions()[1]->isEnabled());
    QSignalSpy changed(&pane, &GpevProfileItemPane::ProfileItemChanged);
    struct Case {
        const char* entry;
        int32_t action; // menu order: error, sign-off, warning
        int32_t stored;
    };
    // The item starts at level 2, sign-off, so beginning with warning makes each row a real
    // change, and each must emit the signal exactly once.
    const Case cases[] = {{"Warning", 2, 0}, {"Error", 0, 1}, {"Sign-off", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const int before = changed.count();
        severity->GetActions()[c.action]->trigger();
        EXPECT_EQ(mItem.Stored<int32_t>(GpetProfileItem::kSeverityKey), c.stored);
        EXPECT_EQ(changed.count(), before + 1);
    }
}

// An unknown level such as 7 is shown as a warning, yet the item keeps 7 until the user picks
// something. The last window argument, false here, disables the sign-off entry.
TEST_F(GpevProfileItemPaneTest, SeverityOutsideTheLevelsAndSignOffSwitch) {
    mItem.Store<int32_t>(GpetProfileItem::kSeverityKey, 7);
    auto window = MakeWindow(GpevItemPaneWindow::kProfileEditorWindow, 1, false, false);
    GpevProfileItemPane pane(mItem, window.get());
    EXPECT_TRUE(pane.GetInfoErrorPane()->IsWarning());
    EXPECT_FALSE(pane.GetInfoErrorPane()->GetActions()[1]->isEnabled());
    // Building the pane wrote nothing.
    EXPECT_EQ(mItem.Stored<int32_t>(GpetProfileItem::kSeverityKey), 7);
}

// The links run from a to b to c. A widget is enabled when the box it follows is both enabled and
// ticked, so unticking a also disables c, two links away, although b keeps its tick.
TEST_F(GpevProfileItemPaneTest, ChainOfCheckBoxesIsDisabledFromItsRoot) {
    mItem.Store<bool>(kBoxKey, true);
    mItem.Store<bool>(kSecondBoxKey, false);
    QWidget parent;
    GpevProfileItemPane pane(mItem, &parent);
    auto* a = new GvvCheckBoxWithVariable(pane.GetCheckPart());
    auto* b = new GvvCheckBoxWithVariable(pane.GetCheckPart());
    auto* c = new GvvLineEditWithVariable(pane.GetCheckPart());
    pane.AddCheckBox(a, kBoxKey);
    pane.AddCheckBox(b, kSecondBoxKey, a);
    pane.AddLineEdit(c, kTextKey, b);
    EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(c->isEnabled());
    b->setChecked(true);
    EXPECT_TRUE(c->isEnabled());
    a->setChecked(false);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(c->isEnabled());
    EXPECT_FALSE(mItem.Stored<bool>(kBoxKey));
    // Disabling b must not change its setting; otherwise ticking a again could not bring c back.
    EXPECT_TRUE(mItem.Stored<bool>(kSecondBoxKey));
    a->setChecked(true);
    EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(c->isEnabled());
    // With b unticked, switching a off and on enables b again but must leave c disabled.
    b->setChecked(false);
    a->setChecked(false);
    a->setChecked(true);
    EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(c->isEnabled()) << "C follows B's checked state";
}

// The widget combines a check box with a separate label. The pane binds the inner box to the
// setting, and the label has to be enabled and disabled along with it.
TEST_F(GpevProfileItemPaneTest, MultilinedCheckBoxBindsItsBoxAndItsLabelFollows) {
    mItem.Store<bool>(kBoxKey, false);
    mItem.Store<bool>(kSecondBoxKey, true);
    const GString variable("Proof");
    // Bound before the pane is built, so the box already shows the variable when it is added.
    mItem.GetVariableBindings().Rebind(KeyName(kSecondBoxKey), &variable);
    QWidget parent;
    GpevProfileItemPane pane(mItem, &parent);
    auto* root = new GvvCheckBoxWithVariable(pane.GetCheckPart());
    auto* multi =
        new GvvMultilinedCheckBoxWithVariable(120, QString("A long text"), pane.GetCheckPart());
    pane.AddCheckBox(root, kBoxKey);
    pane.AddVariableCheckBox(multi, kSecondBoxKey, root);
    EXPECT_FALSE(multi->GetCheckBox()->isEnabled());
    EXPECT_FALSE(multi->GetLabel()->isEnabled());
    EXPECT_EQ(multi->GetCheckBox()->GetVariableId(), QString("Proof"));
    root->setChecked(true);
    EXPECT_TRUE(multi->GetCheckBox()->isEnabled());
    EXPECT_TRUE(multi->GetLabel()->isEnabled());
    // An empty variable name removes the binding from the item. The tick below then has to reach
    // the stored value as usual.
    multi->GetCheckBox()->SetVariable(QString());
    EXPECT_EQ(mItem.GetVariableBindings().Find(KeyName(kSecondBoxKey)), nullptr);
    multi->GetCheckBox()->setChecked(false);
    EXPECT_FALSE(mItem.Stored<bool>(kSecondBoxKey));
}

// Here a enables b and b enables a. Passing a change along these links without a stop would go
// round forever, so the main point is that setChecked returns at all.
TEST_F(GpevProfileItemPaneTest, LinksThatFormACycleEndTheUpdate) {
    QWidget parent;
    GpevProfileItemPane pane(mItem, &parent);
    auto* a = new GvvCheckBoxWithVariable(pane.GetCheckPart());
    auto* b = new GvvCheckBoxWithVariable(pane.GetCheckPart());
    pane.AddCheckBox(a, kBoxKey);
    pane.AddCheckBox(b, kSecondBoxKey, a);
    pane.EnableByButton(a, b);
    a->setChecked(false);
    EXPECT_FALSE(b->isEnabled());
}

// A plain popup stores its index plus an offset: with offset 1, a stored 3 shows index 2, and
// choosing index 0 writes 1. A mapped popup stores the table entry at its index: 12 shows index 2
// of {5, 9, 12}, and choosing index 1 writes 9. A value missing from the table, such as 7, shows
// no selection (-1) and is left in the item until a choice is made.
TEST_F(GpevProfileItemPaneTest, PopupsShowAndWriteTheirSetting) {
    struct Case {
        const char* name;
        bool mapped;
        int32_t stored;
        int shownIndex;
        int chosenIndex;
        int32_t written;
    };
    const Case cases[] = {
        {"offset 1", false, 3, 2, 0, 1},
        {"mapped, stored value listed", true, 12, 2, 1, 9},
        {"mapped, stored value not listed", true, 7, -1, 0, 5},
    };
    GTable<int32_t> values;
    for (const int32_t value : {5, 9, 12})
        values.Append(value);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mItem.Store<int32_t>(kLongKey, c.stored);
        QWidget parent;
        GpevProfileItemPane pane(mItem, &parent);
        auto* popup = new QComboBox(pane.GetCheckPart());
        popup->addItems({"a", "b", "c"});
        if (c.mapped)
            pane.AddMappedPopup(popup, kLongKey, values);
        else
            pane.AddPopup(popup, kLongKey, 1);
        EXPECT_EQ(popup->currentIndex(), c.shownIndex);
        EXPECT_EQ(mItem.Stored<int32_t>(kLongKey), c.stored);
        // Created after the popup is bound, so it counts the signals of the user's choice and not
        // of loading the value.
        QSignalSpy changed(&pane, &GpevProfileItemPane::ProfileItemChanged);
        popup->setCurrentIndex(c.chosenIndex);
        EXPECT_EQ(mItem.Stored<int32_t>(kLongKey), c.written);
        EXPECT_EQ(changed.count(), 1);
    }
}

// One setting serves both buttons, each with its own value. Clicking the second button emits the
// change twice: first when the first button goes off, with 0 still stored, then when the second
// goes on and writes 1. A button that goes off must not write its value, or the order of the two
// signals would decide the result.
TEST_F(GpevProfileItemPaneTest, RadioButtonsWriteTheValueOfTheOneTurnedOn) {
    mItem.Store<int32_t>(kLongKey, 0);
    QWidget parent;
    GpevProfileItemPane pane(mItem, &parent);
    auto* first = new QRadioButton(pane.GetCheckPart());
    auto* second = new QRadioButton(pane.GetCheckPart());
    QButtonGroup group;
    group.addButton(first);
    group.addButton(second);
    pane.AddRadioButton(first, kLongKey, 0);
    pane.AddRadioButton(second, kLongKey, 1);
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    std::vector<int32_t> written;
    QObject::connect(&pane, &GpevProfileItemPane::ProfileItemChanged,
                     [&] { written.push_back(mItem.Stored<int32_t>(kLongKey)); });
    second->click();
    EXPECT_EQ(written, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(mItem.Stored<int32_t>(kLongKey), 1);
}

// The validator decides how the text is converted: none keeps a string, the integer one gives
// int32_t and the real one gives double. Text that is no number, here the empty string, is written
// as 0 with the type unchanged. The last column is the type code of the written value, so the 12
// there has nothing to do with the typed "12".
TEST_F(GpevProfileItemPaneTest, LineEditsShowAndWriteByTheirValidator) {
    enum Validator { kNone, kInt, kDouble };
    struct Case {
        const char* name;
        Validator validator;
        int32_t key;
        QString shown;
        QString typed;
        int32_t writtenType;
    };
    const Case cases[] = {
        {"integer", kInt, kLongKey, "3", "12", 12},
        {"integer, not a number", kInt, kLongKey, "3", "", 12},
        {"real with 4 decimals", kDouble, kDoubleKey, "0.5000", "2.25", 14},
        {"real, not a number", kDouble, kDoubleKey, "0.5000", "", 14},
        {"text", kNone, kTextKey, "Gloss", "Matte", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        GpevProfileItemPane pane(mItem, &parent);
        auto* edit = new GvvLineEditWithVariable(pane.GetCheckPart());
        // Set before AddLineEdit, because the binding depends on it: it chooses the result type
        // and the format shown, as in 0.5 appearing as "0.5000".
        if (c.validator == kInt)
            pane.SetIntValidator(edit);
        else if (c.validator == kDouble)
            pane.SetDoubleValidator(edit);
        pane.AddLineEdit(edit, c.key);
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(edit->GetResultType(), c.validator == kNone ? 2 : 0);
        edit->setText(c.typed);
        const GValueImp* value = mItem.GetSetting(c.key)->Get();
        // Fatal, because the checks below dereference the typed value and a wrong type would leave
        // them without one.
        ASSERT_EQ(value->GetType(), c.writtenType);
        if (c.validator == kInt)
            EXPECT_EQ(*GetValueAs<int32_t>(value), c.typed.isEmpty() ? 0 : 12);
        else if (c.validator == kDouble)
            EXPECT_EQ(*GetValueAs<double>(value), c.typed.isEmpty() ? 0.0 : 2.25);
        else
            EXPECT_EQ(*GetValueAs<GString>(value), GString("Matte"));
        // The rows share mItem, and the next row for the same key expects to see 3 or 0.5000
        // again. The text setting has a single row and needs no reset.
        mItem.Store<int32_t>(kLongKey, 3);
        mItem.Store<double>(kDoubleKey, 0.5);
    }
}

// Counts run from 0 to the largest int32_t, reals from 0 to 999999999999 with 4 decimals,
// percentages from 0 to 100 with 2. The three are set on the same edit in turn, and an edit holds
// one validator at a time, so each is checked before the next takes its place.
TEST_F(GpevProfileItemPaneTest, ValidatorsKeepTheirRanges) {
    QWidget parent;
    GpevProfileItemPane pane(mItem, &parent);
    QLineEdit edit;
    const GQUIIntValidator* integer = pane.SetIntValidator(&edit);
    int position = 0;
    QString text = "-1";
    EXPECT_NE(integer->validate(text, position), QValidator::Acceptable);
    integer->fixup(text);
    EXPECT_EQ(text, QString("0")) << "negative counts clamp to 0";
    text = "2147483647";
    EXPECT_EQ(integer->validate(text, position), QValidator::Acceptable);
    const GQUIDoubleValidator* real = pane.SetDoubleValidator(&edit);
    EXPECT_EQ(real->GetMinimum(), 0.0);
    EXPECT_EQ(real->GetMaximum(), 999999999999.0);
    EXPECT_EQ(real->GetDecimals(), 4);
    pane.SetPercentValidator(&edit);
    // Read back from the edit, which also shows that the percent validator was really installed
    // there.
    const auto* percent = dynamic_cast<const GQUIDoubleValidator*>(edit.validator());
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->GetMinimum(), 0.0);
    EXPECT_EQ(percent->GetMaximum(), 100.0);
    EXPECT_EQ(percent->GetDecimals(), 2);
}

// AddStateWidget ties the expanded state of a section to a bool setting: true shows it open, and
// collapsing it writes false.
TEST_F(GpevProfileItemPaneTest, SpinBoxAndSectionWriteTheirSettings) {
    mItem.Store<bool>(kBoxKey, true);
    QWidget parent;
    GpevProfileItemPane pane(mItem, &parent);
    auto* spin = new GvvUnitSpinBoxWithVariable(pane.GetCheckPart());
    auto* section =
        new GQUIExpandCollapseWidget(new QWidget(), true, GQUIExpandCollapseWidget::kNoSeparator,
                                     false, QString("Section"), pane.GetCheckPart());
    pane.AddDoubleSpinBox(spin, kDoubleKey);
    pane.AddStateWidget(section, kBoxKey);
    EXPECT_DOUBLE_EQ(spin->value(), 0.5);
    EXPECT_TRUE(section->IsExpanded());
    spin->setValue(3.5);
    EXPECT_DOUBLE_EQ(mItem.Stored<double>(kDoubleKey), 3.5);
    section->SetExpanded(false);
    EXPECT_FALSE(mItem.Stored<bool>(kBoxKey));
}

// IsEnabled speaks of the pane's variable mode, not of a widget being enabled. A pane over an item
// with a binding starts with it on, and serves as the enabler of the edits whose setting can take
// a variable. A list setting gets no enabler and shows empty text.
TEST_F(GpevProfileItemPaneTest, VariableBindingsAreShownAndCleared) {
    const GString variable("PageWidth");
    mItem.GetVariableBindings().Rebind(KeyName(kBoundKey), &variable);
    mItem.Store<GString>(kBoundKey, GString("10"));
    mItem.Store<GTable<int32_t>>(kTableKey, GTable<int32_t>());
    QWidget parent;
    GpevProfileItemPane pane(mItem, &parent);
    EXPECT_TRUE(pane.IsEnabled()) << "an item with a binding starts in variable mode";
    auto* bound = new GvvLineEditWithVariable(pane.GetCheckPart());
    auto* other = new GvvLineEditWithVariable(pane.GetCheckPart());
    auto* table = new GvvLineEditWithVariable(pane.GetCheckPart());
    pane.AddLineEdit(bound, kBoundKey);
    pane.AddLineEdit(other, kTextKey);
    pane.AddLineEdit(table, kTableKey);
    EXPECT_EQ(bound->GetVariableId(), QString("PageWidth"));
    EXPECT_EQ(bound->GetEnabler(), &pane);
    EXPECT_EQ(other->GetVariableId(), QString());
    EXPECT_EQ(table->GetEnabler(), nullptr) << "a list setting takes no variable";
    EXPECT_EQ(table->text(), QString());

    // SetVariable works in both directions: a name adds the binding under the setting's key, an
    // empty one removes it.
    other->SetVariable("Ink");
    const GString* stored = mItem.GetVariableBindings().Find(KeyName(kTextKey));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, GString("Ink"));
    bound->SetVariable(QString());
    EXPECT_EQ(mItem.GetVariableBindings().Find(KeyName(kBoundKey)), nullptr);
}

// The counterpart to the test above: the fixture's item has values but no bindings.
TEST_F(GpevProfileItemPaneTest, ItemWithoutBindingsStartsWithVariablesOff) {
    QWidget parent;
    GpevProfileItemPane pane(mItem, &parent);
    EXPECT_FALSE(pane.IsEnabled());
}

// An empty table gives null. The lengths here are 2, 4, 4 and 3 units, and on the tie the earlier
// text wins, so the result is entry 1. Counting UTF-8 bytes would pick the last text with its 6.
// The result points into the table, so it is usable only while the table stays alive and
// unchanged.
TEST_F(GpevProfileItemPaneTest, LongestTextCountsUtf16Units) {
    GTable<GString> texts;
    EXPECT_EQ(GpevProfileItemPane::LongestText(texts), nullptr);
    // "\u00e9\u00e9\u00e9" is three units in six UTF-8 bytes.
    for (const char* text : {"ab", "abcd", "wxyz", "\xc3\xa9\xc3\xa9\xc3\xa9"})
        texts.Append(GString(GBuffer(text), GUtf8EncodingGet(), true));
    EXPECT_EQ(GpevProfileItemPane::LongestText(texts), &texts[1]);
}

class GpevProfileItemPaneTestRefreshCounter : public GpevProfileItemPane {
public:
    using GpevProfileItemPane::GpevProfileItemPane;
    // Counts calls without passing them to the base class, so the numbers show what the page does
    // and nothing else.
    void Refresh() override { ++mRefreshes; }
    int mRefreshes = 0;
};

// A drop page that is shown lets each of its item panes read its settings again.
TEST_F(GpevProfileItemPaneTest, ShownDropPageRefreshesItsItemPanes) {
    GpevDropPane page(nullptr, 103, 0, nullptr);
    SettingsItem first(100);
    SettingsItem second(101);
    auto* a = new GpevProfileItemPaneTestRefreshCounter(first, page.GetItemsPage());
    auto* b = new GpevProfileItemPaneTestRefreshCounter(second, page.GetItemsPage());
    page.AddItemPane(a, false);
    page.AddItemPane(b, false);
    EXPECT_EQ(a->mRefreshes, 0) << "adding a row does not refresh";
    // Called directly, so the test needs no visible window.
    page.PaneShown();
    EXPECT_EQ(a->mRefreshes, 1);
    EXPECT_EQ(b->mRefreshes, 1);
}

} // namespace

namespace {

// A bound widget is named after its setting key, which lets it be found by name. A second popup on
// the same key gets "#2", counted across the check and fix parts, and a widget that already has a
// name keeps it. Radio buttons add their value rather than a count, hence "3002#0" and "3002#4".
TEST(GpevProfileItemPaneNamesTest, BoundWidgetsAreNamedAfterTheirSetting) {
    SettingsItem item(50);
    item.Store<bool>(kBoxKey, true);
    item.Store<int32_t>(kLongKey, 1);
    QWidget parent;
    GpevProfileItemPane pane(item, &parent);
    auto* box = new GvvCheckBoxWithVariable(pane.GetCheckPart());
    auto* popup = new QComboBox(pane.GetCheckPart());
    auto* secondPopup = new QComboBox(pane.GetFixPart());
    auto* named = new QComboBox(pane.GetFixPart());
    named->setObjectName("moveBox");
    auto* radio = new QRadioButton(pane.GetCheckPart());
    auto* otherRadio = new QRadioButton(pane.GetCheckPart());
    pane.AddCheckBox(box, kBoxKey);
    pane.AddPopup(popup, kLongKey, 0);
    pane.AddPopup(secondPopup, kLongKey, 0);
    pane.AddPopup(named, kLongKey, 0);
    // This item has nothing stored under 3002, so the naming does not depend on the setting having
    // a value.
    pane.AddRadioButton(radio, kSecondBoxKey, 0);
    pane.AddRadioButton(otherRadio, kSecondBoxKey, 4);
    const std::pair<QObject*, const char*> cases[] = {
        {box, "3001"},         {popup, "3003"},       {secondPopup, "3003#2"},
        {named, "moveBox"},    {radio, "3002#0"},     {otherRadio, "3002#4"},
    };
    for (const auto& [widget, name] : cases)
        EXPECT_EQ(widget->objectName(), QString(name));
}

} // namespace
