// The panes of the layer actions over their real visitors: print usage change and check, layer
// flattening in both variants, the layer-configuration clean-up, the optional-content structure
// check and the optional-content selection. Each id's pane shows its action's defaults, each
// bound widget writes the value its item stands for, the rebuilt pane shows it and the written
// record reads back into an equal action.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/elements/GOOCGroupUsageValue.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/check-action-panes/GMOvCheckLayerUsage.h"
#include "ui/check-action-panes/GMOvCheckOptionalContent.h"
#include "ui/fix-action-panes/GMOvChangeLayerUsage.h"
#include "ui/fix-action-panes/GMOvChangeOCFlatten.h"
#include "ui/fix-action-panes/GMOvChangeOptionalContent.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvSelectOC.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovlayeractionpanestest {

// Checks the panes of seven layer action ids against the settings they read and write. A table
// gives each id its pane class, labels and bound widgets, and small helpers read a key, read a
// widget and operate it, so one test can take every id through build, change, rebuild and
// read-back. Further tests cover item order, stored values without an item, the shared rule mask,
// widget order and keys of a wrong type. Where a test stores a value itself, it calls LoadSettings
// before building the pane, since the pane is to show what the action has taken in.
class GMOvLayerActionPanesTest : public panetest::LandedPaneTest {};

// Position matters in both lists: they are compared whole with the combo box's items, and an
// item's index is what the tests select.
const QStringList kPrintStates = {"Prints When Visible", "Never Prints", "Always Prints"};
const QStringList kOCStates = {
    "optional", "not optional", "by default visible", "by default invisible",
    "visible",  "invisible"};

// Kind picks the widget class to search for, while Type picks the C++ type the key is read with.
// They are independent: a check box may write a bool or one bit of a number.
enum class Kind { kCombo, kCheck, kRadio };
enum class Type { kLong, kBool, kUsage };

// One bound widget, found by its object name: a combo box (its item), a check box (checked as
// 1) or a radio button of a group (checked as 1).
struct Bound {
    Kind kind;
    const char* widget;
    // May differ from the widget's name when several widgets share a key: the button "AllVisible"
    // writes "Flags", and the box "ChecksToPerform32" writes "ChecksToPerform".
    const char* key;
    Type type;
    int shown;     // what the action's default shows
    // Has to differ from the shown state, because Qt reports no change when a widget is set to
    // what it already shows. For a radio button it is 1, the state the rebuilt pane must show.
    int picked;    // the item chosen or the box's new state; a radio button is clicked
    int32_t value; // what the key holds afterwards
};

struct PaneCase {
    int32_t id;
    const char* paneClass;
    // The texts of all labels in the pane, in child order; an empty list demands a pane without
    // any label.
    QStringList labels;
    std::vector<Bound> bound;
};

// Read a row as default, choice, result. For 4360 the combo box opens on item 0, item 3 ("by
// default invisible") is chosen and the key holds 8, the bit 1 << 3. For 4364 the button
// "AllVisible" starts unchecked, is clicked and leaves 1 in "Flags". For 4868 item 2 leaves 0,
// because the print values fall as the index rises.
std::vector<PaneCase> AllCases() {
    return {
        {4868,
         "GMOvChangeLayerUsage",
         {"Print:"},
         {{Kind::kCombo, "UsagePrint", "UsagePrint", Type::kUsage, 0, 2, 0}}},
        {4873,
         "GMOvCheckLayerUsage",
         {"Print state must be:"},
         {{Kind::kCombo, "UsagePrint", "UsagePrint", Type::kUsage, 0, 1, 1}}},
        {4360,
         "GMOvSelectOC",
         {"Select content that is"},
         {{Kind::kCombo, "SelectType", "SelectType", Type::kLong, 0, 3, 8}}},
        {4364,
         "GMOvChangeOCFlatten",
         {"Removes the selected objects from all layers and removes all empty layers."},
         {{Kind::kRadio, "AllVisible", "Flags", Type::kLong, 0, 1, 1}}},
        {4826,
         "GMOvChangeOCFlatten",
         {"Removes all objects from the selected layers and removes all selected layers."},
         {{Kind::kRadio, "CurrentView", "Flags", Type::kLong, 0, 1, 3}}},
        {4763,
         "GMOvChangeOptionalContent",
         {},
         {{Kind::kCheck, "RemoveConfigsKey", "RemoveConfigsKey", Type::kBool, 0, 1, 1},
          {Kind::kCheck, "AddMissingOCCDNames", "AddMissingOCCDNames", Type::kBool, 1, 0, 0},
          {Kind::kCheck, "MakeOCCDNamesUnique", "MakeOCCDNamesUnique", Type::kBool, 1, 0, 0},
          {Kind::kCheck, "RemoveOCCDOrderArray", "RemoveOCCDOrderArray", Type::kBool, 1, 0, 0},
          {Kind::kCheck, "RemoveOCCDASEntry", "RemoveOCCDASEntry", Type::kBool, 1, 0, 0}}},
        // The mask's boxes have no handlers: the pane writes "ChecksToPerform" itself, here the
        // default 1 and the box of 32.
        {3244,
         "GMOvCheckOptionalContent",
         {},
         {{Kind::kCheck, "ChecksToPerform32", "ChecksToPerform", Type::kLong, 0, 1, 33}}},
    };
}

QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    // The null test sits in the loop condition, so a missing combo box gives an empty list, which
    // fails the caller's comparison without a crash.
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    // findChildren searches the whole tree below the pane, so labels inside nested widgets are
    // listed as well.
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Brings the three setting types to one int32_t so the tables can hold plain numbers: a bool
// becomes 0 or 1, a usage its enum value. The type must match the stored one, as SettingOf is
// asked for exactly that type.
int32_t KeyValue(const GOVisitorBase& visitor, const char* key, Type type) {
    switch (type) {
    case Type::kBool:
        return int32_t(SettingOf<bool>(visitor, key));
    case Type::kUsage:
        return int32_t(SettingOf<GOOCGroup::Usage>(visitor, key));
    case Type::kLong:
        break;
    }
    return SettingOf<int32_t>(visitor, key);
}

// Gives a combo box's index, or 0 or 1 for a box or button. A missing widget gives -2, which stays
// apart from the -1 Qt uses for a combo box with nothing chosen. The checks are EXPECT, since
// gtest's ASSERT macros need a function that returns void.
int Shown(const GMOvActionPane& pane, const Bound& bound) {
    const QString name = QString::fromLatin1(bound.widget);
    switch (bound.kind) {
    case Kind::kCombo: {
        const auto* combo = pane.findChild<QComboBox*>(name);
        EXPECT_NE(combo, nullptr) << bound.widget;
        return combo ? combo->currentIndex() : -2;
    }
    case Kind::kCheck: {
        const auto* box = pane.findChild<GvvCheckBoxWithVariable*>(name);
        EXPECT_NE(box, nullptr) << bound.widget;
        return box ? int(box->isChecked()) : -2;
    }
    case Kind::kRadio:
        break;
    }
    const auto* radio = pane.findChild<QRadioButton*>(name);
    EXPECT_NE(radio, nullptr) << bound.widget;
    return radio ? int(radio->isChecked()) : -2;
}

// Operates the widget as its row says. A failed ASSERT leaves only this function, so the caller
// goes on and its check of the key runs as well.
void Pick(GMOvActionPane& pane, const Bound& bound) {
    const QString name = QString::fromLatin1(bound.widget);
    switch (bound.kind) {
    case Kind::kCombo: {
        auto* combo = pane.findChild<QComboBox*>(name);
        ASSERT_NE(combo, nullptr) << bound.widget;
        combo->setCurrentIndex(bound.picked);
        return;
    }
    case Kind::kCheck: {
        auto* box = pane.findChild<GvvCheckBoxWithVariable*>(name);
        ASSERT_NE(box, nullptr) << bound.widget;
        // setChecked emits toggled but not clicked, so the pane has to follow the state of the box
        // and not the mouse click.
        box->setChecked(bound.picked != 0);
        return;
    }
    case Kind::kRadio:
        break;
    }
    auto* radio = pane.findChild<QRadioButton*>(name);
    ASSERT_NE(radio, nullptr) << bound.widget;
    // The picked number is not used here: a click can only check the button, and the group
    // unchecks the one checked before.
    radio->click();
}

// With a null parent no Qt object owns the pane, so the unique_ptr is its sole owner and deletes
// it at the end of the caller's scope.
std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

// All widgets of a row are operated on one pane, one after the other, so this also shows that a
// later change leaves the earlier ones in place: their values are compared again on the rebuilt
// pane and on the record read back.
TEST_F(GMOvLayerActionPanesTest, EachIdShowsItsDefaultsWritesItsKeysAndReadsBack) {
    for (const PaneCase& c : AllCases()) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            EXPECT_EQ(LabelsOf(pane.get()), c.labels);
            for (const Bound& bound : c.bound)
                EXPECT_EQ(Shown(*pane, bound), bound.shown) << bound.widget;
            // Created after the defaults are checked, so it counts the picks alone.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            for (const Bound& bound : c.bound) {
                SCOPED_TRACE(bound.widget);
                Pick(*pane, bound);
                // Read straight after the pick, so a wrong value is charged to this widget and not
                // to a later one.
                EXPECT_EQ(KeyValue(*visitor, bound.key, bound.type), bound.value);
            }
            // Exactly one signal for each pick: the five boxes of 4763 must give five, and a pane
            // that reported a change twice would fail.
            EXPECT_EQ(changed.count(), int(c.bound.size()));
        }
        // The first pane is gone by now, so what is shown here comes from the action's settings
        // alone.
        const auto rebuilt = Build(visitor.get());
        for (const Bound& bound : c.bound)
            EXPECT_EQ(Shown(*rebuilt, bound), bound.picked) << bound.widget;

        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        // The id shows that the record was read back into the same action before its keys are
        // compared.
        EXPECT_EQ(read->GetID(), visitor->GetID());
        for (const Bound& bound : c.bound) {
            EXPECT_EQ(KeyValue(*read, bound.key, bound.type), bound.value) << bound.key;
        }
    }
}

// The print states run opposite to their items in both panes; the six optional-content states
// are powers of two in item order.
TEST_F(GMOvLayerActionPanesTest, ItemsAndTheValuesTheyStore) {
    // The value at position i is what item i must store; both lists of a row therefore have the
    // same length and order.
    const struct {
        int32_t id;
        const char* key;
        Type type;
        QStringList items;
        std::vector<int32_t> values;
    } cases[] = {
        {4868, "UsagePrint", Type::kUsage, kPrintStates, {2, 1, 0}},
        {4873, "UsagePrint", Type::kUsage, kPrintStates, {2, 1, 0}},
        {4360, "SelectType", Type::kLong, kOCStates, {1, 2, 4, 8, 16, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        // These combo boxes carry the name of their key, so one string finds the widget and reads
        // the setting.
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(ItemsOf(combo), c.items);
        // Runs from the last item to the first because the panes open on item 0: selecting 0 first
        // would change nothing and write nothing. For 4360 the stored values run 32, 16, 8, 4, 2,
        // 1.
        for (int index = int(c.values.size()) - 1; index >= 0; --index) {
            combo->setCurrentIndex(index);
            EXPECT_EQ(KeyValue(*visitor, c.key, c.type), c.values[size_t(index)]) << index;
        }
    }
}

// Stored values no item or button stands for show nothing chosen and stay stored until the
// user chooses.
TEST_F(GMOvLayerActionPanesTest, ValuesWithoutAnItemShowNothingAndWriteNothing) {
    // The 3 is the bits 1 and 2 together, which no single item stands for, and 0 has no bit at
    // all. For "Flags" the tests here meet 1, 2 and 3 as the values of buttons, so 0 and 4 lie
    // just outside.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
    } cases[] = {
        {4360, "SelectType", 3},
        {4360, "SelectType", 0},
        {4364, "Flags", 0},
        {4826, "Flags", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.stored);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer(c.key),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        // Only the selection pane has a combo box named after its key. The flattening panes have
        // none called "Flags", so their rows take the other branch.
        if (auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key))) {
            EXPECT_EQ(combo->currentIndex(), -1);
        } else {
            const auto* flatten = qobject_cast<GMOvChangeOCFlatten*>(pane.get());
            ASSERT_NE(flatten, nullptr);
            // QButtonGroup returns -1 when no button is checked. The loop below asks each button
            // as well, so the result does not rest on the group's id alone.
            EXPECT_EQ(flatten->GetViewGroup()->checkedId(), -1);
            for (QAbstractButton* button : flatten->GetViewGroup()->buttons())
                EXPECT_FALSE(button->isChecked());
        }
        EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), c.stored) << "the build wrote nothing";
    }
}

// The seven rules share one mask: the stored mask checks its boxes, each change writes the sum
// of the checked boxes' bits and the unboxed bit 4 is dropped at the first change.
TEST_F(GMOvLayerActionPanesTest, OptionalContentRulesShareOneMask) {
    // The bit of each box by its place in the pane. The third box holds 128 and not 4, so a
    // position cannot be turned into a bit by shifting.
    const std::vector<int32_t> bitsInLayoutOrder = {1, 2, 128, 8, 16, 32, 64};
    // The checked list holds positions and the two masks hold bits: positions 0 and 2 stand for 1
    // + 128 = 129. All seven boxes add up to 251, which is 255 without the 4 no box stands for.
    const struct {
        const char* name;
        int32_t stored;
        std::vector<int> checked; // box positions checked afterwards
        int32_t written;          // -1: nothing changed
    } cases[] = {
        {"129 shows the first and third boxes", 129, {0, 2}, -1},
        {"unchecking the first of 129 writes 128", 129, {2}, 128},
        {"all seven write 251", 0, {0, 1, 2, 3, 4, 5, 6}, 251},
        {"bit 4 is lost at the first change", 5, {0, 1}, 3},
        {"none writes 0", 255, {}, 0},
    };
    const QStringList texts = {
        "Document must not have layers",
        "The document catalog dictionary must not contain OCProperties key",
        "Document must not have alternate layer configurations",
        "The layer configuration must have a name",
        "Multiple layer configurations must not have same name",
        "Layer group must not be missing from order",
        "Layer configuration must not contain application specific usage entry"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Create<GOVisitorBase>(3244);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("ChecksToPerform"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        const auto* rules = qobject_cast<GMOvCheckOptionalContent*>(pane.get());
        ASSERT_NE(rules, nullptr);
        const auto& boxes = rules->GetRuleBoxes();
        // Fatal, because the loops below use one index for the boxes and for the bits.
        ASSERT_EQ(boxes.size(), bitsInLayoutOrder.size());
        QStringList shownTexts;
        for (size_t i = 0; i < boxes.size(); ++i) {
            shownTexts << boxes[i]->text();
            // Each box is tested against its own bit: 129 checks the boxes of 1 and 128, while 5
            // checks only the box of 1, as its 4 has no box.
            EXPECT_EQ(boxes[i]->isChecked(), (c.stored & bitsInLayoutOrder[i]) != 0) << i;
        }
        EXPECT_EQ(shownTexts, texts);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "ChecksToPerform"), c.stored)
            << "the build wrote nothing";
        // A row marked -1 ends here: it tests only what the build shows and that it leaves the
        // mask alone.
        if (c.written < 0)
            continue;
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // Every box is set to its wanted state, but only those that change cause a write. From 255
        // with none wanted the mask goes 250, 248, 120, 112, 96, 64 and 0; the first step loses
        // both the 1 and the unboxed 4.
        for (size_t i = 0; i < boxes.size(); ++i) {
            const bool wanted =
                std::find(c.checked.begin(), c.checked.end(), int(i)) != c.checked.end();
            boxes[i]->setChecked(wanted);
        }
        // The number of changes depends on the row, from one box for 129 to seven for 255, so only
        // a count above zero is asked for.
        EXPECT_GT(changed.count(), 0) << "every write is committed";
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "ChecksToPerform"), c.written);
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<int32_t>(*read, "ChecksToPerform"), c.written);
    }
}

// The configuration clean-up shows its five switches in their order; the flattening variants
// share their three buttons.
TEST_F(GMOvLayerActionPanesTest, FixedWidgetOrder) {
    {
        const auto visitor = Create<GOVisitorBase>(4763);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        QStringList names;
        QStringList texts;
        // findChildren lists siblings in the order they were added to their parent, so this list
        // fixes the order in which the pane creates its boxes.
        for (const auto* box : pane->findChildren<GvvCheckBoxWithVariable*>()) {
            names << box->objectName();
            texts << box->text();
        }
        EXPECT_EQ(names,
                  QStringList({"RemoveConfigsKey", "AddMissingOCCDNames", "MakeOCCDNamesUnique",
                               "RemoveOCCDOrderArray", "RemoveOCCDASEntry"}));
        EXPECT_EQ(texts, QStringList({"Remove alternate layer configurations, only keep default "
                                      "configuration",
                                      "Add missing layer configuration names",
                                      "Make layer configuration names unique",
                                      "Remove order from layer configuration if layers are missing",
                                      "Remove AS (AutoState) entry from layer configurations"}));
    }
    // Both ids get the same pane class and differ in the description label, so one set of
    // expectations serves for the two.
    for (int32_t id : {4364, 4826}) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        const auto* flatten = qobject_cast<GMOvChangeOCFlatten*>(pane.get());
        ASSERT_NE(flatten, nullptr);
        QStringList texts;
        // Looks the buttons up by group id, which is not the value they store: id 0 goes with
        // "Flags" 2, while the table above has 1 for "AllVisible" and 3 for "CurrentView".
        for (int buttonId = 0; buttonId < 3; ++buttonId) {
            const QAbstractButton* button = flatten->GetViewGroup()->button(buttonId);
            ASSERT_NE(button, nullptr);
            texts << button->text();
        }
        EXPECT_EQ(texts, QStringList({"Preserve the initial view of the PDF",
                                      "Preserve the current view of the PDF",
                                      "Make all elements visible"}));
        // The default "Flags" 2 keeps the initial view.
        EXPECT_EQ(flatten->GetViewGroup()->checkedId(), 0);
        const auto* description = pane->findChild<QLabel*>(QStringLiteral("Description"));
        ASSERT_NE(description, nullptr);
        EXPECT_TRUE(description->wordWrap());
    }
}

// A key holding another type of value stops the pane's build with the general exception, and
// the factory shows the action without its options instead.
TEST_F(GMOvLayerActionPanesTest, KeysOfAnotherTypeStopTheBuild) {
    // For 4763 the first and the last of its five keys are tried, so a wrong type has to be
    // noticed at either end of the pane's row of boxes.
    const struct {
        int32_t id;
        const char* key;
    } cases[] = {
        {4868, "UsagePrint"},
        {4873, "UsagePrint"},
        {4360, "SelectType"},
        {4364, "Flags"},
        {4826, "Flags"},
        {3244, "ChecksToPerform"},
        {4763, "RemoveConfigsKey"},
        {4763, "RemoveOCCDASEntry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto real = Create<GOVisitorBase>(c.id);
        ASSERT_NE(real, nullptr);
        // Starts with an id and no settings taken from the real action, so the loop below has to
        // copy them before a pane can find its keys.
        PaneTestVisitor visitor(c.id);
        // Every key the action publishes, of its own type, but the wrong one: a string.
        for (const char* key : {"UsagePrint", "SelectType", "Flags", "ChecksToPerform",
                                "RemoveConfigsKey", "AddMissingOCCDNames", "MakeOCCDNamesUnique",
                                "RemoveOCCDOrderArray", "RemoveOCCDASEntry"}) {
            // The result is null for a key this action does not publish. Such keys are left
            // undeclared, so the visitor has the real action's set of keys.
            const GSharedObject<GValueImp> held = real->GetSetting(GBuffer(key));
            if (std::strcmp(key, c.key) == 0)
                visitor.Declare(key, GString("wrong"));
            else if (held.Get())
                visitor.DeclareValue(key, held);
        }
        int32_t errorId = 0;
        try {
            // The constructors are called directly because the factory catches the exception
            // itself and would hide its id. Each pane is a temporary that ends with its statement;
            // the default branch serves both flattening ids, 4364 and 4826.
            switch (c.id) {
            case 4868:
                GMOvChangeLayerUsage(&visitor, nullptr);
                break;
            case 4873:
                GMOvCheckLayerUsage(&visitor, nullptr);
                break;
            case 4360:
                GMOvSelectOC(&visitor, nullptr);
                break;
            case 3244:
                GMOvCheckOptionalContent(&visitor, nullptr);
                break;
            case 4763:
                GMOvChangeOptionalContent(&visitor, nullptr);
                break;
            default:
                GMOvChangeOCFlatten(&visitor, nullptr);
                break;
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        // The id starts at 0, so a pane that builds in spite of the wrong type fails here too.
        EXPECT_EQ(errorId, 2450);

        // The window is the pane's parent and deletes it, so the raw pointer below needs no owner.
        // It is declared after the visitor and therefore destroyed before it, which keeps the
        // visitor alive for as long as the pane.
        QWidget window;
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        // qobject_cast gives null for a pane of any other class, so the assertion below also
        // proves that the factory fell back.
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovlayeractionpanestest
