// The imposition pane over the real imposition fix: what it shows when built, what each control
// writes, the rebuilt pane and the stored record, the enabling of the bleed limit and of the
// manual sheet size, the limits of the lengths and settings of the wrong type.
#include "ui/fix-action-panes/GMOvChangeImposeDocument.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"
#include "visitors/document/GOVChangeImposeDocument.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace gmovchangeimposedocumenttest {

// 297 mm and 210 mm in points.
constexpr double kA4LandscapeWidth = 841.8897637795276;
// The longer side is the width: 297 / 25.4 * 72 gives 841.89, and 210 / 25.4 * 72 gives 595.28.
constexpr double kA4LandscapeHeight = 595.2755905511812;
// What a length field keeps of a value in points: it rounds to its unit's decimals.
constexpr double kFieldRounding = 0.01;

class GMOvChangeImposeDocumentTest : public panetest::LandedPaneTest {
protected:
    // The panes get only a raw pointer, so the returned fix has to outlive them; the tests declare
    // it first, which destroys it last. They also check it for null before building a pane on it.
    static std::unique_ptr<GOVChangeImposeDocument> Fix() {
        return Create<GOVChangeImposeDocument>(4923);
    }
};

// Searches the whole subtree by type and object name. Passing one tab page instead of the pane
// therefore also proves on which tab a control lies. A miss is recorded as a failure without
// ending the test, and null comes back, so a caller that has more to check should assert the
// result before using it.
template <class W>
W* Named(const QWidget& pane, const QString& name) {
    W* widget = pane.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// A radio button is named after its setting and the value it stands for: key "SpreadType" and
// value 1 look up "SpreadType#1".
QRadioButton* Radio(const QWidget& pane, const char* key, int value) {
    return Named<QRadioButton>(pane, QString::fromLatin1(key) + '#' + QString::number(value));
}

// Finds a label by its exact visible text, and takes the first match. With none it records a
// failure and returns null, like Named.
QLabel* LabelWithText(const QWidget& pane, const char* text) {
    for (QLabel* label : pane.findChildren<QLabel*>())
        if (label->text() == QString::fromLatin1(text))
            return label;
    ADD_FAILURE() << "no label " << text;
    return nullptr;
}

QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Enters text by key strokes, as a user would, where setValue would bypass the line edit. No
// Return is sent, so the field's value follows only through keyboard tracking. The text may carry
// a unit, as in "10pt".
void Type(GvvUnitSpinBoxWithVariable* field, const QString& text) {
    QLineEdit* edit = field->findChild<QLineEdit*>();
    edit->setFocus();
    // With the old text selected, the first key replaces it; otherwise the new characters would be
    // mixed into the number already shown.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

template <typename T>
void Put(GOVisitorBase& visitor, const char* key, const T& value) {
    // A pane publishes the fix's members when it is built, so the members take the value.
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
    // Without this the next pane built would publish the old member over the value just set. For
    // the same reason a test calls Put before it builds the pane that is to show the value.
    visitor.LoadSettings();
}

TEST_F(GMOvChangeImposeDocumentTest, BuildShowsTheFixDefaultsOnThreeTabsAndWritesNothing) {
    const auto fix = Fix();
    ASSERT_NE(fix, nullptr);
    GMOvChangeImposeDocument pane(fix.get(), nullptr);
    // The spy is connected after the constructor has run, so it cannot count signals sent during
    // the build. For the build itself, the unrounded sheet width compared at the end of the test
    // is the evidence.
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));

    auto* tabs = pane.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // Fatal on purpose: widget() returns null for an index out of range, and the three pages are
    // dereferenced below.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Layout"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Finishing"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Marks"));
    // The controls are looked up on their own page rather than on the pane, so one that moved to
    // another tab is reported as missing.
    QWidget* layout = tabs->widget(0);
    QWidget* finishing = tabs->widget(1);
    QWidget* marksPage = tabs->widget(2);

    auto* source = Named<QComboBox>(*layout, "SourcePageBox");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(ItemsOf(source),
              (QStringList{"Media box", "Crop box", "Trim box", "Bleed box", "Art box"}));
    EXPECT_EQ(source->currentText(), QStringLiteral("Bleed box")) << "the fix's default is 5";
    // The parent comparison requires each label to sit directly on the page and not inside a
    // nested group.
    for (const char* text : {"Clip source page to", "Spread type", "Binding edge"})
        EXPECT_EQ(LabelWithText(*layout, text)->parentWidget(), layout) << text;
    // Both settings start at 0, so in each group the button for 0 is the checked one and the
    // others must be off.
    const struct {
        const char* key;
        int value;
        const char* text;
        bool checked;
    } radios[] = {{"SpreadType", 0, "Printer", true},
                  {"SpreadType", 1, "Reader", false},
                  {"BindingEdge", 0, "Get from document", true},
                  {"BindingEdge", 1, "Left", false},
                  {"BindingEdge", 2, "Right", false}};
    for (const auto& r : radios) {
        SCOPED_TRACE(r.text);
        QRadioButton* button = Radio(*layout, r.key, r.value);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromLatin1(r.text));
        EXPECT_EQ(button->isChecked(), r.checked);
    }

    auto* gutter = Named<GvvUnitSpinBoxWithVariable>(*finishing, "GutterWidth");
    auto* bleedBox = Named<GvvCheckBoxWithVariable>(*finishing, "EnforceBleedMargin");
    auto* bleed = Named<GvvUnitSpinBoxWithVariable>(*finishing, "BleedMargin");
    auto* manual = Named<GvvCheckBoxWithVariable>(*finishing, "SizeSignatureManually");
    auto* width = Named<GvvUnitSpinBoxWithVariable>(*finishing, "SignatureWidth");
    auto* height = Named<GvvUnitSpinBoxWithVariable>(*finishing, "SignatureHeight");
    auto* marks = Named<GvvCheckBoxWithVariable>(*marksPage, "InsertPrinterMarks");
    // Named only records a miss, so this stops the test before any of the seven pointers is
    // dereferenced.
    ASSERT_TRUE(gutter && bleedBox && bleed && manual && width && height && marks);
    EXPECT_EQ(LabelWithText(*finishing, "Gutter width")->parentWidget(), finishing);
    EXPECT_EQ(bleedBox->text(), QStringLiteral("Limit bleed into gutter to"));
    EXPECT_EQ(manual->text(), QStringLiteral("Define sheet size manually"));
    EXPECT_EQ(marks->text(), QStringLiteral("Insert print marks (trim, gutter and fold)"));
    EXPECT_EQ(gutter->value(), 0.0);
    // Tracking has to be on for the bleed limit to react while a gutter is still being typed.
    EXPECT_TRUE(gutter->keyboardTracking());
    EXPECT_FALSE(bleedBox->isChecked());
    EXPECT_EQ(bleed->value(), 0.0);
    EXPECT_FALSE(manual->isChecked());
    // The field holds the rounded length and the constant the full one, so the two are compared
    // with a tolerance.
    EXPECT_NEAR(width->value(), kA4LandscapeWidth, kFieldRounding);
    EXPECT_NEAR(height->value(), kA4LandscapeHeight, kFieldRounding);
    EXPECT_FALSE(marks->isChecked());
    // No gutter and no variables: no bleed limit; no manual size: its labels and fields are off.
    EXPECT_FALSE(bleedBox->isEnabled());
    EXPECT_FALSE(bleed->isEnabled());
    EXPECT_FALSE(width->isEnabled());
    EXPECT_FALSE(height->isEnabled());
    // The labels are switched together with their fields, so a disabled field does not stand
    // beside an active caption.
    EXPECT_FALSE(LabelWithText(*finishing, "Width")->isEnabled());
    EXPECT_FALSE(LabelWithText(*finishing, "Height")->isEnabled());
    EXPECT_TRUE(gutter->isEnabled());
    EXPECT_TRUE(manual->isEnabled());
    EXPECT_TRUE(marks->isEnabled());
    EXPECT_TRUE(source->isEnabled());

    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*fix, "SourcePageBox"), GOPage::PageBoxType(5));
    // The tolerance is far tighter than the field's rounding: a width written back as 841.89 would
    // be off by about 0.0002 and fail here.
    EXPECT_NEAR(SettingOf<double>(*fix, "SignatureWidth"), kA4LandscapeWidth, 1e-9)
        << "building does not write the rounded field back";
}

// Media, crop, trim, bleed, art: art is listed last but stores 3, trim stores 4.
TEST_F(GMOvChangeImposeDocumentTest, SourceBoxItemsStoreTheirPageBoxTypes) {
    // Position in the list and stored type differ, so each pair is spelled out. The order matters
    // too: the pane starts at index 3, the bleed box, and each step picks another index than the
    // one before. A combo box sends no change signal when its current index is set again, so no
    // step may repeat the last one.
    const struct {
        int index;
        int32_t stored;
    } items[] = {{4, 3}, {2, 4}, {0, 1}, {1, 2}, {3, 5}};
    const auto fix = Fix();
    ASSERT_NE(fix, nullptr);
    GMOvChangeImposeDocument pane(fix.get(), nullptr);
    auto* source = Named<QComboBox>(pane, "SourcePageBox");
    for (const auto& item : items) {
        SCOPED_TRACE(item.index);
        source->setCurrentIndex(item.index);
        EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*fix, "SourcePageBox"),
                  GOPage::PageBoxType(item.stored));
        EXPECT_EQ(fix->GetSourcePageBox(), item.stored);
        // A second pane over the same fix checks the opposite direction, from stored type to list
        // position: a stored 3 must select index 4. The first pane stays alive and makes the next
        // choice.
        GMOvChangeImposeDocument rebuilt(fix.get(), nullptr);
        EXPECT_EQ(Named<QComboBox>(rebuilt, "SourcePageBox")->currentIndex(), item.index);
    }
    // A stored type no item stands for shows none; the next choice stores one again.
    for (int32_t stored : {0, 6}) {
        // 0 and 6 lie just outside the types 1 to 5 that the items store.
        SCOPED_TRACE(stored);
        Put(*fix, "SourcePageBox", GOPage::PageBoxType(stored));
        GMOvChangeImposeDocument odd(fix.get(), nullptr);
        auto* oddSource = Named<QComboBox>(odd, "SourcePageBox");
        // An index of -1 is how a combo box says that no item is current.
        EXPECT_EQ(oddSource->currentIndex(), -1);
        oddSource->setCurrentIndex(4);
        EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*fix, "SourcePageBox"), GOPage::PageBoxType(3));
    }
}

TEST_F(GMOvChangeImposeDocumentTest, EachControlWritesTheFixAndSurvivesTheRecord) {
    const auto fix = Fix();
    ASSERT_NE(fix, nullptr);
    {
        // The inner scope destroys this pane before the next is built, so the rebuilt one can take
        // its state only from the fix.
        GMOvChangeImposeDocument pane(fix.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        Named<QComboBox>(pane, "SourcePageBox")->setCurrentIndex(2);
        Radio(pane, "SpreadType", 1)->click();
        EXPECT_EQ(fix->GetSpreadType(), 1);
        Radio(pane, "BindingEdge", 2)->click();
        EXPECT_EQ(fix->GetBindingEdge(), 2);
        // The gutter has to come before the bleed limit: with a gutter of 0 and variables off the
        // check box is disabled, and click() on a disabled button does nothing.
        Type(Named<GvvUnitSpinBoxWithVariable>(pane, "GutterWidth"), QStringLiteral("10pt"));
        EXPECT_DOUBLE_EQ(SettingOf<double>(*fix, "GutterWidth"), 10.0);
        Named<GvvCheckBoxWithVariable>(pane, "EnforceBleedMargin")->click();
        EXPECT_TRUE(SettingOf<bool>(*fix, "EnforceBleedMargin"));
        Named<GvvUnitSpinBoxWithVariable>(pane, "BleedMargin")->setValue(3.0);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*fix, "BleedMargin"), 3.0);
        Named<GvvCheckBoxWithVariable>(pane, "SizeSignatureManually")->click();
        EXPECT_TRUE(SettingOf<bool>(*fix, "SizeSignatureManually"));
        Named<GvvUnitSpinBoxWithVariable>(pane, "SignatureWidth")->setValue(1300.0);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*fix, "SignatureWidth"), 1300.0);
        Named<GvvUnitSpinBoxWithVariable>(pane, "SignatureHeight")->setValue(900.0);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*fix, "SignatureHeight"), 900.0);
        Named<GvvCheckBoxWithVariable>(pane, "InsertPrinterMarks")->click();
        EXPECT_TRUE(SettingOf<bool>(*fix, "InsertPrinterMarks"));
        // Ten controls are operated, each of which must signal at least once. It is a lower bound
        // because one action can signal more often, for example when a text is typed key by key.
        EXPECT_GE(changed.count(), 10);
    }
    GMOvChangeImposeDocument rebuilt(fix.get(), nullptr);
    EXPECT_EQ(Named<QComboBox>(rebuilt, "SourcePageBox")->currentText(),
              QStringLiteral("Trim box"));
    EXPECT_TRUE(Radio(rebuilt, "SpreadType", 1)->isChecked());
    EXPECT_FALSE(Radio(rebuilt, "SpreadType", 0)->isChecked());
    EXPECT_TRUE(Radio(rebuilt, "BindingEdge", 2)->isChecked());
    EXPECT_EQ(Named<GvvUnitSpinBoxWithVariable>(rebuilt, "GutterWidth")->value(), 10.0);
    EXPECT_TRUE(Named<GvvCheckBoxWithVariable>(rebuilt, "EnforceBleedMargin")->isChecked());
    // Enabled without any click in this pane: the stored gutter of 10 and the stored limit already
    // meet both conditions when it is built.
    EXPECT_TRUE(Named<GvvUnitSpinBoxWithVariable>(rebuilt, "BleedMargin")->isEnabled());
    EXPECT_EQ(Named<GvvUnitSpinBoxWithVariable>(rebuilt, "BleedMargin")->value(), 3.0);
    EXPECT_TRUE(Named<GvvCheckBoxWithVariable>(rebuilt, "SizeSignatureManually")->isChecked());
    EXPECT_TRUE(Named<GvvUnitSpinBoxWithVariable>(rebuilt, "SignatureWidth")->isEnabled());
    EXPECT_EQ(Named<GvvUnitSpinBoxWithVariable>(rebuilt, "SignatureWidth")->value(), 1300.0);
    EXPECT_EQ(Named<GvvUnitSpinBoxWithVariable>(rebuilt, "SignatureHeight")->value(), 900.0);
    EXPECT_TRUE(Named<GvvCheckBoxWithVariable>(rebuilt, "InsertPrinterMarks")->isChecked());

    // The second half repeats the checks on a fix read back from the stored record, where a value
    // held only in the first object's memory would be lost.
    const auto read = ReadBack(*fix);
    ASSERT_NE(read, nullptr);
    // The trim box again: chosen as index 2, stored as type 4.
    EXPECT_EQ(read->GetSourcePageBox(), 4);
    EXPECT_EQ(read->GetSpreadType(), 1);
    EXPECT_EQ(read->GetBindingEdge(), 2);
    EXPECT_DOUBLE_EQ(SettingOf<double>(*read, "GutterWidth"), 10.0);
    EXPECT_TRUE(SettingOf<bool>(*read, "EnforceBleedMargin"));
    EXPECT_DOUBLE_EQ(SettingOf<double>(*read, "BleedMargin"), 3.0);
    EXPECT_TRUE(SettingOf<bool>(*read, "SizeSignatureManually"));
    EXPECT_DOUBLE_EQ(SettingOf<double>(*read, "SignatureWidth"), 1300.0);
    EXPECT_DOUBLE_EQ(SettingOf<double>(*read, "SignatureHeight"), 900.0);
    EXPECT_TRUE(SettingOf<bool>(*read, "InsertPrinterMarks"));
}

// The bleed limit is offered while the gutter is above 0 or variables are on; its field also
// needs the box checked.
TEST_F(GMOvChangeImposeDocumentTest, BleedLimitFollowsTheGutterAndTheVariablesSwitch) {
    // The expected columns follow two rules: the box is enabled if the gutter is above 0 or
    // variables are on, and the field if the box is enabled and the limit is set. With no gutter,
    // variables on and the limit off, the box is enabled and the field is not.
    const struct {
        const char* name;
        double gutter;
        bool variables;
        bool limit;
        bool boxEnabled;
        bool fieldEnabled;
    } cases[] = {
        {"no gutter, variables off, limit on", 0, false, true, false, false},
        {"no gutter, variables off, limit off", 0, false, false, false, false},
        {"no gutter, variables on, limit on", 0, true, true, true, true},
        {"no gutter, variables on, limit off", 0, true, false, true, false},
        {"gutter, variables off, limit on", 6, false, true, true, true},
        {"gutter, variables off, limit off", 6, false, false, true, false},
        {"gutter, variables on, limit on", 6, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fix = Fix();
        ASSERT_NE(fix, nullptr);
        // Both values are put before the pane is built, so the case tests the state found at
        // construction and not a reaction to a change.
        Put(*fix, "GutterWidth", c.gutter);
        Put(*fix, "EnforceBleedMargin", c.limit);
        GMOvChangeImposeDocument pane(fix.get(), nullptr);
        // The switch starts off, so a single trigger turns it on; cases without variables leave it
        // alone.
        if (c.variables)
            pane.GetToggleAction()->trigger();
        // IsEnabled with a capital letter reports the variables switch and is not QWidget's
        // isEnabled. Asserting it first keeps a switch in the wrong state from being taken for a
        // wrong enabling rule.
        ASSERT_EQ(pane.IsEnabled(), c.variables);
        auto* box = Named<GvvCheckBoxWithVariable>(pane, "EnforceBleedMargin");
        auto* field = Named<GvvUnitSpinBoxWithVariable>(pane, "BleedMargin");
        EXPECT_EQ(box->isChecked(), c.limit);
        EXPECT_EQ(box->isEnabled(), c.boxEnabled);
        EXPECT_EQ(field->isEnabled(), c.fieldEnabled);
        if (c.variables) {
            // Switched off again over no gutter, the limit is withdrawn.
            pane.GetToggleAction()->trigger();
            // Only the gutter counts now: with 6 the box stays enabled, with 0 it is disabled
            // although the limit may still be set.
            EXPECT_EQ(box->isEnabled(), c.gutter > 0);
            EXPECT_EQ(field->isEnabled(), c.gutter > 0 && c.limit);
        }
    }
}

TEST_F(GMOvChangeImposeDocumentTest, TypingAGutterOffersTheBleedLimitAtOnce) {
    const auto fix = Fix();
    ASSERT_NE(fix, nullptr);
    // With the limit already set, the gutter alone decides whether the field is enabled.
    Put(*fix, "EnforceBleedMargin", true);
    GMOvChangeImposeDocument pane(fix.get(), nullptr);
    auto* gutter = Named<GvvUnitSpinBoxWithVariable>(pane, "GutterWidth");
    auto* box = Named<GvvCheckBoxWithVariable>(pane, "EnforceBleedMargin");
    auto* field = Named<GvvUnitSpinBoxWithVariable>(pane, "BleedMargin");
    ASSERT_FALSE(box->isEnabled());
    // One key, no Return: keyboard tracking makes the field's value follow the typing.
    Type(gutter, QStringLiteral("4"));
    // Only the sign is checked, because "4" is typed without a unit and its value in points
    // depends on the unit the field uses.
    EXPECT_GT(gutter->value(), 0.0);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(field->isEnabled());
    // The limit was stored as true, so this first click clears it and the second one sets it
    // again.
    box->click();
    EXPECT_FALSE(field->isEnabled()) << "unchecked, the field goes off";
    EXPECT_FALSE(SettingOf<bool>(*fix, "EnforceBleedMargin"));
    box->click();
    EXPECT_TRUE(field->isEnabled());
    // Zero is the same in every unit, so here the value can be compared exactly. The box and the
    // field must both go off again while the gutter field is still being edited.
    Type(gutter, QStringLiteral("0"));
    EXPECT_EQ(gutter->value(), 0.0);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(box->isChecked()) << "the stored limit stays as it is";
}

TEST_F(GMOvChangeImposeDocumentTest, ManualSizeSwitchesItsLabelsAndFieldsAndKeepsTheValues) {
    const auto fix = Fix();
    ASSERT_NE(fix, nullptr);
    GMOvChangeImposeDocument pane(fix.get(), nullptr);
    auto* manual = Named<GvvCheckBoxWithVariable>(pane, "SizeSignatureManually");
    auto* width = Named<GvvUnitSpinBoxWithVariable>(pane, "SignatureWidth");
    auto* height = Named<GvvUnitSpinBoxWithVariable>(pane, "SignatureHeight");
    // The labels belong to the set as much as the fields do, so both loops below test all four
    // widgets alike.
    QWidget* const dependents[] = {width, height, LabelWithText(pane, "Width"),
                                   LabelWithText(pane, "Height")};
    manual->click();
    for (QWidget* widget : dependents)
        EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    // Sizes other than the defaults, so that values kept after switching off can be told from
    // values reset. They are whole points, which leaves no rounding to allow for.
    width->setValue(1000.0);
    height->setValue(700.0);
    manual->click();
    EXPECT_FALSE(SettingOf<bool>(*fix, "SizeSignatureManually"));
    for (QWidget* widget : dependents)
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    EXPECT_DOUBLE_EQ(SettingOf<double>(*fix, "SignatureWidth"), 1000.0);
    EXPECT_DOUBLE_EQ(SettingOf<double>(*fix, "SignatureHeight"), 700.0);
    EXPECT_EQ(width->value(), 1000.0);
    EXPECT_EQ(height->value(), 700.0);
}

// Sheet sizes do not go below 1 point, the gutter and the bleed limit not below 0.
TEST_F(GMOvChangeImposeDocumentTest, LengthsKeepTheirLowerLimits) {
    const struct {
        const char* key;
        double minimum;
    } fields[] = {{"GutterWidth", 0.0},
                  {"BleedMargin", 0.0},
                  {"SignatureWidth", 1.0},
                  {"SignatureHeight", 1.0}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.key);
        // A new fix for each field keeps the values written for one from affecting the next.
        const auto fix = Fix();
        ASSERT_NE(fix, nullptr);
        GMOvChangeImposeDocument pane(fix.get(), nullptr);
        auto* field = Named<GvvUnitSpinBoxWithVariable>(pane, QString::fromLatin1(f.key));
        EXPECT_EQ(field->minimum(), f.minimum);
        // Moves the field off its minimum first. The gutter starts at 0, so -20, clamped to 0,
        // would be no change and would prove no write; from 2.5 the clamped value has to be
        // stored.
        field->setValue(f.minimum + 2.5);
        field->setValue(-20.0);
        EXPECT_EQ(SettingOf<double>(*fix, f.key), f.minimum);
        field->setValue(0.5);
        // For the gutter, 0.5 is above the minimum of 0 and is kept; for a sheet width it is below
        // 1 and becomes 1.
        EXPECT_EQ(SettingOf<double>(*fix, f.key), f.minimum < 0.5 ? 0.5 : f.minimum);
    }
}

void DeclareImposition(PaneTestVisitor& visitor, const char* wrongKey) {
    // A switch gets a number, every other setting a switch.
    const std::function<void(const char*)> wrong = [&](const char* key) {
        // Made a std::string so that the comparisons below go by content and not by pointer.
        const std::string name(key);
        if (name == "EnforceBleedMargin" || name == "InsertPrinterMarks" ||
            name == "SizeSignatureManually")
            visitor.Declare(key, int32_t(1));
        else
            visitor.Declare(key, true);
    };
    const struct {
        const char* key;
        std::function<void(const char*)> declare;
    } settings[] = {
        {"SpreadType", [&](const char* key) { visitor.Declare(key, int32_t(0)); }},
        {"GutterWidth", [&](const char* key) { visitor.Declare(key, 0.0); }},
        {"SourcePageBox", [&](const char* key) { visitor.Declare(key, GOPage::PageBoxType(5)); }},
        {"BindingEdge", [&](const char* key) { visitor.Declare(key, int32_t(0)); }},
        {"EnforceBleedMargin", [&](const char* key) { visitor.Declare(key, false); }},
        {"BleedMargin", [&](const char* key) { visitor.Declare(key, 0.0); }},
        {"InsertPrinterMarks", [&](const char* key) { visitor.Declare(key, false); }},
        {"SizeSignatureManually", [&](const char* key) { visitor.Declare(key, false); }},
        {"SignatureWidth", [&](const char* key) { visitor.Declare(key, 800.0); }},
        {"SignatureHeight", [&](const char* key) { visitor.Declare(key, 600.0); }},
    };
    for (const auto& s : settings) {
        // The null test has to come first, since a std::string must not be constructed from a null
        // pointer.
        if (wrongKey && std::string(wrongKey) == s.key)
            wrong(s.key);
        else
            s.declare(s.key);
    }
}

// Each setting in turn of another type than the fix publishes: the pane refuses to be built with
// error 2450, writes nothing, and the factory shows the action without options.
TEST_F(GMOvChangeImposeDocumentTest, SettingsOfTheWrongTypeFailTheBuild) {
    {
        // The control case: with every type right the build succeeds, so a refusal below can be
        // blamed on the one setting that was changed.
        PaneTestVisitor right(4923);
        DeclareImposition(right, nullptr);
        EXPECT_NO_THROW(GMOvChangeImposeDocument(&right, nullptr));
    }
    // These names have to match the keys in DeclareImposition. One that matched none would leave
    // all the types right, and the expected error would not come.
    for (const char* key : {"SpreadType", "GutterWidth", "SourcePageBox", "BindingEdge",
                            "EnforceBleedMargin", "BleedMargin", "InsertPrinterMarks",
                            "SizeSignatureManually", "SignatureWidth", "SignatureHeight"}) {
        SCOPED_TRACE(key);
        PaneTestVisitor visitor(4923);
        DeclareImposition(visitor, key);
        // Stays 0 if the constructor does not throw, which the comparison with 2450 then reports.
        int32_t errorId = 0;
        try {
            GMOvChangeImposeDocument pane(&visitor, nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        EXPECT_EQ(visitor.mWriteCount, 0);
        // The factory gets the same visitor that the constructor has just refused, and must return
        // a substitute pane instead of passing the exception on. No parent is given, so the
        // unique_ptr owns the result.
        const std::unique_ptr<GMOvActionPane> pane(
            GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, nullptr));
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        // Null if the factory returned nothing or a pane of another class; the label is read only
        // after this check.
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchangeimposedocumenttest
