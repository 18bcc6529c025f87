// The panes of the page-piece barcode select and checks over their real actions: the 49 types in
// table order, each item storing its code, codes outside the table showing no item; the value
// check's operation, value and two switches driven, rebuilt and read back from the stored
// record, operations outside the four; settings of another type refuse the panes.
#include "ui/check-action-panes/GMOvCheckTolvaBarcodeType.h"
#include "ui/check-action-panes/GMOvCheckTolvaBarcodeValue.h"
#include "ui/select-action-panes/GMOvSelectTolvaBarcodeType.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/marks/GOVCheckTolvaBarcodeValue.h"

#include <QComboBox>
#include <QLabel>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovtolvabarcodepanestest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using panetest::SettingOf;
using Operation = GOVCheckTolvaBarcodeValue::CompareOperation;

// These ids choose the action that Create makes and the pane that BuildDirectly constructs, so a
// new pane needs its id in both places: a constant here and a case in the switch below.
constexpr int32_t kSelectTypeId = 4852;
constexpr int32_t kCheckTypeId = 4853;
constexpr int32_t kCheckValueId = 4850;

class GMOvTolvaBarcodePanesTest : public panetest::LandedPaneTest {};

// The barcode types with codes 1 to 49, in table order.
const char* const kTypes[] = {"Aztec",
                              "Bobst",
                              "CIP-39",
                              "CLF-8",
                              "Codabar",
                              "Code 128",
                              "Code 39",
                              "Code 93",
                              "Data Matrix",
                              "EAN-8",
                              "EAN-13",
                              "EAN-13 Swissmedic",
                              "Eberle",
                              "GS1-128",
                              "GS1 Data Matrix",
                              "GS1 DataBar Expanded",
                              "GS1 DataBar Expanded Stacked",
                              "GS1 DataBar Limited",
                              "GS1 DataBar Omnidirectional",
                              "GS1 DataBar Stacked",
                              "GS1 DataBar Stacked Omnidirectional",
                              "GS1 DataBar Truncated",
                              "GS1 QR",
                              "GS1 U.S. Coupon Interim",
                              "HIBC Code 39",
                              "HIBC Code 128",
                              "HIBC Data Matrix",
                              "Interleaved 2 of 5",
                              "2 of 5",
                              "ITF-14",
                              "ITF-16",
                              "Klebrand",
                              "Kurandt",
                              "Laetus Pharma Code",
                              "Marks & Spencer",
                              "MS7",
                              "MSI",
                              "NDC / HRI",
                              "Paraf Italy",
                              "PDF417",
                              "MicroPDF417",
                              "PZN",
                              "PZN8",
                              "QR",
                              "Micro QR",
                              "SICK",
                              "UPC-A",
                              "UPC-E",
                              "UPC-SCS"};

// One row per type pane. The class name is compared with the name in the built widget's meta
// object, so it has to match the Qt class exactly.
struct TypePane {
    int32_t id;
    const char* className;
    const char* label;
};

// Both panes keep their choice in a setting called BarcodeType, which lets one test body serve the
// select and the check alike. A further pane with the same setting and list needs just a row here.
const TypePane kTypePanes[] = {
    {kSelectTypeId, "GMOvSelectTolvaBarcodeType", "Select if Tolva barcode type is"},
    {kCheckTypeId, "GMOvCheckTolvaBarcodeType", "Tolva barcode type must be"},
};

// Constructs the pane as a temporary that is destroyed at the end of its statement, so what
// matters is whether the constructor throws. Unlike Build, which answers a refused action with a
// GMOvUnknown pane, this lets the exception reach the caller.
void BuildDirectly(int32_t id, GOVisitorBase* visitor) {
    switch (id) {
    case kSelectTypeId:
        GMOvSelectTolvaBarcodeType(visitor, nullptr);
        return;
    case kCheckTypeId:
        GMOvCheckTolvaBarcodeType(visitor, nullptr);
        return;
    case kCheckValueId:
        GMOvCheckTolvaBarcodeValue(visitor, nullptr);
        return;
    default:
        // FAIL returns from the function it stands in, which compiles only because this helper
        // returns void. The calling test goes on after it.
        FAIL() << "no pane for " << id;
    }
}

// The label, the 49 names in order without icons or item data, the action's type shown; every
// item stores its code, which the rebuilt pane and the stored record show again.
TEST_F(GMOvTolvaBarcodePanesTest, TypeListsShowTheTableAndStoreItsCodes) {
    for (const TypePane& p : kTypePanes) {
        SCOPED_TRACE(p.id);
        const auto visitor = Create<GOVisitorBase>(p.id);
        ASSERT_NE(visitor, nullptr);
        // The action's own default is read instead of being written into the test, so the check of
        // the shown item below holds for whatever type each of the two actions starts with.
        const int32_t before = SettingOf<int32_t>(*visitor, "BarcodeType");
        {
            // The inner scope destroys this pane before the second one is built, so what the
            // rebuilt pane shows can come only from the action's setting and not from a widget
            // still alive.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            // The class name also proves that the factory did not fall back to its pane for
            // actions without options.
            ASSERT_STREQ(pane->metaObject()->className(), p.className);
            EXPECT_EQ(panetest::FirstLabelText(pane.get()), QString::fromLatin1(p.label));
            auto* types = Find<QComboBox>(pane.get(), QStringLiteral("BarcodeType"));
            ASSERT_NE(types, nullptr);
            // This has to stop the test on a mismatch, because the loop below pairs each item with
            // an entry of kTypes by index.
            ASSERT_EQ(types->count(), 49);
            for (int i = 0; i < 49; ++i) {
                EXPECT_EQ(types->itemText(i), QString::fromLatin1(kTypes[i])) << i;
                EXPECT_TRUE(types->itemIcon(i).isNull()) << i;
                EXPECT_FALSE(types->itemData(i).isValid()) << i;
            }
            // Codes start at 1 and items at 0, so the item shown is the code minus one: code 11 is
            // item 10, "EAN-13".
            EXPECT_EQ(types->currentIndex(), before - 1);
            // Both ends of the list and two items between them. The last one matters: item 10
            // leaves code 11 in the action, which is the "EAN-13" that the rebuilt pane must show.
            for (const int index : {0, 28, 48, 10}) {
                types->setCurrentIndex(index);
                EXPECT_EQ(SettingOf<int32_t>(*visitor, "BarcodeType"), index + 1) << index;
            }
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("BarcodeType"))->currentText(),
                  QStringLiteral("EAN-13"));
        // A first choice other than the action's default, so the record holds a change.
        Find<QComboBox>(rebuilt.get(), QStringLiteral("BarcodeType"))->setCurrentIndex(43);
        // Item 43 is "QR" with code 44. The setting is read from the object that comes back from
        // the stored record, not from the visitor the pane wrote to.
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<int32_t>(*read, "BarcodeType"), 44);
    }
}

// Codes outside the table show no item and are kept until an item is chosen.
TEST_F(GMOvTolvaBarcodePanesTest, CodesOutsideTheTableShowNoItem) {
    // The codes just outside the table (0 and 50), a negative one, and the two valid ends. An
    // index of -1 is how QComboBox says that no item is current.
    const struct {
        int32_t stored;
        int shown;
    } cases[] = {{0, -1}, {50, -1}, {-3, -1}, {1, 0}, {49, 48}};
    for (const TypePane& p : kTypePanes) {
        const auto action = Create<GOVisitorBase>(p.id);
        ASSERT_NE(action, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << p.id << " " << c.stored);
            // Every case gets a visitor of its own, so the write count starts afresh and the
            // choice made at the end of one case can't reach the next.
            const auto visitor = Mimic(*action);
            // The code has to be in place before the pane is built, because the pane takes its
            // shown item from the setting at that time.
            visitor->Declare<int32_t>("BarcodeType", c.stored);
            const auto pane = Build(visitor.get());
            auto* types = Find<QComboBox>(pane.get(), QStringLiteral("BarcodeType"));
            ASSERT_NE(types, nullptr);
            EXPECT_EQ(types->currentIndex(), c.shown);
            // Showing a pane must not change the action. If the build stored the item it had
            // settled on, a code such as 50 would be lost merely by looking at it; the count and
            // the unchanged value rule that out together.
            EXPECT_EQ(visitor->mWriteCount, 0);
            EXPECT_EQ(visitor->Get<int32_t>("BarcodeType"), c.stored);
            // Item 5 differs from each index shown in the table of cases (-1, 0 and 48). That
            // makes it a real change of the current index, which QComboBox needs before it signals
            // anything; it must store code 6.
            types->setCurrentIndex(5);
            EXPECT_EQ(visitor->Get<int32_t>("BarcodeType"), 6);
        }
    }
}

// The value check: its texts, the action's defaults, each widget driven, rebuilt and read back.
TEST_F(GMOvTolvaBarcodePanesTest, ValueCheckShowsDrivesAndReadsBack) {
    const auto visitor = Create<GOVisitorBase>(kCheckValueId);
    ASSERT_NE(visitor, nullptr);
    // The text mixes regular expression characters, a "%1" that QString::arg would replace, and a
    // letter outside ASCII. Formatting or narrowing the text anywhere on its way to the setting
    // and back would show as a difference.
    const QString value = QStringLiteral("^40[0-9]{4}B$ %1 \u00fc");
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvCheckTolvaBarcodeValue");
        EXPECT_EQ(panetest::FirstLabelText(pane.get()),
                  QStringLiteral("Check that Tolva barcode value"));
        auto* operation = Find<QComboBox>(pane.get(), QStringLiteral("Operation"));
        auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("BarcodeValue"));
        auto* matchCase =
            Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("CaseSensitive"));
        auto* regex = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("Regex"));
        // All four widgets are checked at once before the first is used, since the lines below
        // dereference them without further tests.
        ASSERT_TRUE(operation && field && matchCase && regex);
        const char* operations[] = {"equals", "does not equal", "contains", "does not contain"};
        ASSERT_EQ(operation->count(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(operation->itemText(i), QString::fromLatin1(operations[i]));
        EXPECT_EQ(matchCase->text(), QStringLiteral("Match case"));
        EXPECT_EQ(regex->text(), QStringLiteral("Use regular expressions"));
        EXPECT_GE(field->minimumWidth(), 120);
        // The state of a new action: "equals", no value, both switches off. The clicks further
        // down rely on it, because a click toggles a box and turns it on only if it was off.
        EXPECT_EQ(operation->currentIndex(), 0);
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_FALSE(matchCase->isChecked());
        EXPECT_FALSE(regex->isChecked());

        // Item 3 is "does not contain". The setting is read with the enumeration's own type, so
        // both the stored number and the stored type have to be right.
        operation->setCurrentIndex(3);
        EXPECT_EQ(SettingOf<Operation>(*visitor, "Operation"),
                  GOVCheckTolvaBarcodeValue::kNotContains);
        // The setting is read straight after setText, with no Return key and no change of focus in
        // between, so the field has to store its text on the change itself.
        field->setText(value);
        EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "BarcodeValue")), value);
        // Both switches may be on together.
        matchCase->click();
        regex->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, "CaseSensitive"));
        EXPECT_TRUE(SettingOf<bool>(*visitor, "Regex"));
    }
    // The first pane is gone by now, so each of the four widgets must get its state from the
    // action. All four values differ from the defaults, so a widget that failed to load its
    // setting would be noticed.
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("Operation"))->currentIndex(), 3);
    EXPECT_EQ(Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("BarcodeValue"))->text(),
              value);
    EXPECT_TRUE(
        Find<GvvCheckBoxWithVariable>(rebuilt.get(), QStringLiteral("CaseSensitive"))->isChecked());
    EXPECT_TRUE(Find<GvvCheckBoxWithVariable>(rebuilt.get(), QStringLiteral("Regex"))->isChecked());
    // The same four values once more, now from the object made out of the stored record. This
    // covers the saving of each setting, which the rebuilt pane above does not touch.
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<Operation>(*read, "Operation"), GOVCheckTolvaBarcodeValue::kNotContains);
    EXPECT_EQ(QStringFromGString(SettingOf<GString>(*read, "BarcodeValue")), value);
    EXPECT_TRUE(SettingOf<bool>(*read, "CaseSensitive"));
    EXPECT_TRUE(SettingOf<bool>(*read, "Regex"));
}

// Each operation item stores its own code; a stored operation outside the four shows none until
// an item is chosen.
TEST_F(GMOvTolvaBarcodePanesTest, OperationsShownAndStored) {
    // Each case gives the stored operation, the item shown for it and the item then chosen. 4 and
    // -1 lie just outside the valid 0 to 3. The chosen item always differs from the shown one, so
    // that choosing it is a change the combo box reports.
    const struct {
        int32_t stored;
        int shown;
        int chosen;
    } cases[] = {{4, -1, 2}, {-1, -1, 0}, {1, 1, 3}, {3, 3, 1}};
    const auto action = Create<GOVisitorBase>(kCheckValueId);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto visitor = Mimic(*action);
        // The cast carries numbers without an enumerator into a setting of the right type.
        // Declared as a plain int32_t, the setting would make the pane refuse the action and no
        // combo box would be there to test.
        visitor->Declare<Operation>("Operation", Operation(c.stored));
        const auto pane = Build(visitor.get());
        auto* operation = Find<QComboBox>(pane.get(), QStringLiteral("Operation"));
        ASSERT_NE(operation, nullptr);
        EXPECT_EQ(operation->currentIndex(), c.shown);
        EXPECT_EQ(visitor->mWriteCount, 0);
        operation->setCurrentIndex(c.chosen);
        // The write must leave the setting with the type it was declared with. A plain integer
        // could hold the same number, yet the pane would refuse that action the next time it was
        // built.
        EXPECT_EQ(visitor->TypeOf("Operation"), 1057);
        EXPECT_EQ(int32_t(visitor->Get<Operation>("Operation")), c.chosen);
    }
}

// The value is stored as typed, a variable included.
TEST_F(GMOvTolvaBarcodePanesTest, TheValueFieldTakesAnyTextAndVariables) {
    const auto visitor = Create<GOVisitorBase>(kCheckValueId);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* field = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("BarcodeValue"));
    ASSERT_NE(field, nullptr);
    // Digits alone, brackets with an asterisk, a euro sign that lies outside Latin-1, and an empty
    // text. The empty one comes last so that it clears a value already stored; a null QString
    // compares equal to an empty one.
    for (const QString& text : {QStringLiteral("4012345678901"), QStringLiteral("(01)0401*"),
                                QStringLiteral("\u00c4rzte \u20ac"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        field->setText(text);
        EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "BarcodeValue")), text);
    }
    // A variable stands for the value while it is bound.
    auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
    ASSERT_NE(visitorPane, nullptr);
    visitorPane->SetEnabled(true);
    field->SetVariable(QStringLiteral("lot"));
    // Bindings are looked up by the name of the setting. Find gives a pointer to the variable's
    // name, or null when the setting has no variable.
    const GString* bound = visitor->GetVariableBindings().Find(GName("BarcodeValue"));
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(QStringFromGString(*bound), QStringLiteral("lot"));
    // An empty name takes the binding away altogether: the lookup must give null, not a binding to
    // an empty name.
    field->SetVariable(QString());
    EXPECT_EQ(visitor->GetVariableBindings().Find(GName("BarcodeValue")), nullptr);
}

// A setting of another type makes the build throw 2450; the factory then shows that the action
// has no options to offer.
TEST_F(GMOvTolvaBarcodePanesTest, WrongTypesRefuseThePanes) {
    // Each row declares one setting with a type it does not have: BarcodeType holds an int32_t and
    // so gets a bool, while the operation and the two switches get an int32_t. The operation is
    // refused too, although the number 1 would be a valid code for it.
    const struct {
        int32_t id;
        const char* key;
        bool asLong; // else as a bool
    } cases[] = {
        {kSelectTypeId, "BarcodeType", false}, {kCheckTypeId, "BarcodeType", false},
        {kCheckValueId, "Operation", true},    {kCheckValueId, "CaseSensitive", true},
        {kCheckValueId, "Regex", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        if (c.asLong)
            visitor->Declare<int32_t>(c.key, 1);
        else
            visitor->Declare<bool>(c.key, true);
        // Zero stands for "nothing was thrown", so a pane that accepts the wrong type fails the
        // comparison below instead of passing unnoticed.
        int32_t errorId = 0;
        try {
            // The pane is constructed directly here because Build does not let the exception out;
            // it shows the result as the GMOvUnknown pane checked at the end of the loop.
            BuildDirectly(c.id, visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The refusal has to come before the pane writes anything, so an action that can't be
        // shown keeps its settings as they were.
        EXPECT_EQ(visitor->mWriteCount, 0);
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovtolvabarcodepanestest
