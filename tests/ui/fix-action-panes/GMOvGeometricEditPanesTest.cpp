// The panes of the geometric edits over their real actions: position, rotation and scaling of
// selected objects, moving into or out of a box, line-art combination, stroke conversion and
// cropping, image cropping, forms from selections and the rotation and scaling checks. Defaults
// shown, each bound widget driven once and stored, the rebuilt pane
// showing it and the written record reading back equal; mode switching, values no item stands for
// and settings of another type.
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GComparatorBase.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUINinePointControl.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvNinePointControlHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/editing/GOVChangeCombineLineArt.h"
#include "visitors/editing/GOVChangeScaleSelection.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QStringList>
#include <QToolButton>
#include <QValidator>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gmovgeometriceditpanestest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::ReadBackStored;
using boundwidgets::ValueText;

// Adds nothing to LandedPaneTest; it exists so that the tests below run on that base and are
// grouped under one suite name.
class GMOvGeometricEditPanesTest : public panetest::LandedPaneTest {};

// A null combo gives an empty list, because the loop condition tests the pointer before it asks
// for the count. A missing popup therefore shows up as a list mismatch and not as a crash.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Labels are searched for at any depth below the pane and returned in the order Qt walks the
// object tree. The lists expected by the tests thus fix that order as well as the texts, and a
// label added anywhere in a pane changes the result.
QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// The value under the key as ValueText writes it, a page box as "box <code>", a scaling rule as
// "rule <n>" and an anchor position as "anchor <n>".
std::string GeometryValueText(const GOVisitorBase& visitor, const char* key) {
    // Holds the value while the typed pointers taken from it below are read. Each cast answers
    // null for another type, so the checks simply fall through until one fits.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    if (const auto* box = GetValueAs<GOPage::PageBoxType>(held.Get()))
        return "box " + std::to_string(int(*box));
    if (const auto* rule = GetValueAs<GOVChangeScaleSelection::ScalingAction>(held.Get()))
        return "rule " + std::to_string(int(*rule));
    if (const auto* anchor = GetValueAs<GPositionSupport::Position>(held.Get()))
        return "anchor " + std::to_string(int(*anchor));
    // Operations and comparison operators get prefixes of their own, "op" and "cmp". An enum value
    // therefore never compares equal to a plain integer of the same number: Operation 5 reads "op
    // 5", an int32_t 5 reads "5".
    if (const auto* op = GetValueAs<GOVChangeCombineLineArt::Operation>(held.Get()))
        return "op " + std::to_string(int(*op));
    if (const auto* cmp = GetValueAs<GComparatorBase::Operator>(held.Get()))
        return "cmp " + std::to_string(int(*cmp));
    // Whatever is none of the five enum types is left to ValueText: a bool reads "true" or
    // "false", a double "d 12.5", an int32_t just "8". So a page box kept as int32_t 3 reads "3"
    // and not "box 3", and the expected texts depend on how each action types its key.
    return ValueText(visitor, key);
}

// One bound widget: how it is driven away from the default, and what must then be stored.
struct Drive {
    // The setting that is checked, which need not be the widget's name: "MoveAbsolute" is driven
    // through the radio buttons "MoveAbsolute#0" and "MoveAbsolute#1".
    const char* key;
    // Receives the whole pane and looks up its own widget in it.
    std::function<void(QWidget*)> change;
    // Written in the form of GeometryValueText, prefix included. It must differ from the action's
    // default, or DriveEach reports the drive.
    std::string stored;
};

// Each drive on a fresh action: stored, announced, shown by a rebuilt pane (the check of the
// rebuilt pane compares what every key holds) and read back from the written record.
void DriveEach(int32_t id, const char* paneClass, const std::vector<Drive>& drives,
               const std::vector<const char*>& keys) {
    // No state passes from one drive to the next, so their order is free and the same key can be
    // driven several times with different values.
    for (const Drive& d : drives) {
        SCOPED_TRACE(d.key);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        // A fatal assertion leaves only this function. The remaining drives are skipped, while the
        // test that called DriveEach carries on with its next statement.
        ASSERT_NE(visitor, nullptr);
        {
            // This pane lives only to the end of the inner block, so it is gone before the second
            // pane is built on the same visitor.
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), paneClass);
            // Guards the checks that follow: if the default already equalled the expected text, a
            // widget bound to nothing would pass.
            EXPECT_NE(GeometryValueText(*visitor, d.key), d.stored) << "the default differs";
            // Connected after the pane is built, so only signals raised by the drive itself are
            // counted.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            d.change(pane.get());
            EXPECT_EQ(GeometryValueText(*visitor, d.key), d.stored);
            // Only a lower bound, since this helper serves many kinds of widget. Exact counts are
            // checked in the tests of the box, line-art and knockout panes.
            EXPECT_GE(changed.count(), 1);
        }
        // Takes all the listed keys and not just the driven one, so that a rebuild which alters a
        // neighbouring setting is noticed too.
        std::vector<std::string> before;
        for (const char* key : keys)
            before.push_back(GeometryValueText(*visitor, key));
        {
            // Building shows the values and writes nothing back.
            const auto rebuilt = Build(visitor.get());
            for (size_t i = 0; i < keys.size(); ++i)
                EXPECT_EQ(GeometryValueText(*visitor, keys[i]), before[i]) << keys[i];
        }
        // Reads the record only after the second pane has been built, so the value has passed
        // through the drive, a rebuild and the written form before this last comparison.
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(GeometryValueText(*read, d.key), d.stored) << "the stored record";
    }
}

// Wraps a lookup by name and an action on the found widget into the form Drive::change needs. W
// has to be written out at the call, as in Set<QComboBox>, because it cannot be deduced from a
// lambda. Only the pointer to the name is captured, so the name must live as long as the returned
// function; string literals do.
template <class W>
std::function<void(QWidget*)> Set(const char* name, std::function<void(W*)> act) {
    return [name, act](QWidget* pane) {
        // A widget that is not found is passed over in silence. In DriveEach this still fails,
        // because the setting keeps its default and does not match the expected text.
        if (W* widget = Find<W>(pane, QString::fromLatin1(name)))
            act(widget);
    };
}

// A combo box reports a change only when the index really changes, so the index must not be the
// one shown by default. With the trim box preset at index 3, picking 0 for "WidthBox" stores "box
// 1".
std::function<void(QWidget*)> Pick(const char* name, int index) {
    return Set<QComboBox>(name, [index](QComboBox* combo) { combo->setCurrentIndex(index); });
}

// The drives expect the stored number to equal the one passed in: 36.5 becomes "d 36.5".
std::function<void(QWidget*)> Length(const char* name, double value) {
    return Set<GvvUnitSpinBoxWithVariable>(
        name, [value](GvvUnitSpinBoxWithVariable* box) { box->setValue(value); });
}

// Looks for QAbstractButton, so one helper serves check boxes, radio buttons and tool buttons. A
// click toggles a check box, which is why the expected values for those are the flipped defaults,
// while it only ever checks a radio button. Qt ignores click() on a disabled button.
std::function<void(QWidget*)> Click(const char* name) {
    return Set<QAbstractButton>(name, [](QAbstractButton* button) { button->click(); });
}

// QLineEdit does not hold text set through setText against its validator. What a field accepts
// from the keyboard is therefore tested separately, by calling the validator directly.
std::function<void(QWidget*)> Type(const char* name, const char* text) {
    return Set<GvvLineEditWithVariable>(name, [text](GvvLineEditWithVariable* field) {
        field->setText(QString::fromLatin1(text));
    });
}

// A setting of another type than its handler's: the factory shows the pane without options.
void ExpectNoOptionsFor(int32_t id, const char* key, const GSharedObject<GValueImp>& wrong) {
    SCOPED_TRACE(key);
    std::unique_ptr<GOVisitorBase> action(CreateVisitor(id));
    ASSERT_NE(action, nullptr);
    // The mimic is built from the real action, so the other keys the pane asks for are still there
    // and the one replaced below is the only reason for the options to be missing.
    const auto mimic = boundwidgets::Mimic(*action);
    // Has to come before Build, because the pane looks at the types of its settings while it is
    // being built.
    mimic->DeclareValue(key, wrong);
    const auto pane = Build(mimic.get());
    EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("No attributes available"));
}

// A text value fits none of the settings it is used for here, which are bools, numbers and enums.
// Each call makes a new object, so no two checks share one.
GSharedObject<GValueImp> WrongText() {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer("x")));
}

// ---------------------------------------------------------------------------------------------
// Position.

const std::vector<const char*> kPositionKeys = {
    "MoveAbsolute",    "Corner",          "Individual", "MoveAbsoluteToX", "MoveAbsoluteToY",
    "MoveRelativeByX", "MoveRelativeByY", "PageBox",    "UsePageRotation", "UsePageScaling"};

// Compares each widget with what the action reports and does not spell out the default values, so
// a changed default does not break this test, whereas a changed text, list or order does.
TEST_F(GMOvGeometricEditPanesTest, PositionShowsTheDefaultsAndItsTexts) {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(2003));
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangePosition");
    // Both radio buttons belong to one bool key: "#0" stands for true, "#1" for false.
    auto* absolute = Find<QRadioButton>(pane.get(), QStringLiteral("MoveAbsolute#0"));
    auto* relative = Find<QRadioButton>(pane.get(), QStringLiteral("MoveAbsolute#1"));
    auto* corner = Find<QComboBox>(pane.get(), QStringLiteral("Corner"));
    auto* scope = Find<QComboBox>(pane.get(), QStringLiteral("Individual"));
    auto* box = Find<QComboBox>(pane.get(), QStringLiteral("PageBox"));
    auto* rotation = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("UsePageRotation"));
    auto* scaling = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("UsePageScaling"));
    ASSERT_TRUE(absolute && relative && corner && scope && box && rotation && scaling);
    EXPECT_EQ(absolute->text(), QStringLiteral("  Move absolute to"));
    EXPECT_EQ(relative->text(), QStringLiteral("  Move relative by"));
    EXPECT_EQ(rotation->text(), QStringLiteral("Use page rotation"));
    EXPECT_EQ(scaling->text(), QStringLiteral("Use page scaling factor"));
    // X and Y appear twice, one pair for each mode, since the pane has separate fields for the
    // absolute target and the relative offset.
    EXPECT_EQ(LabelsOf(pane.get()),
              (QStringList{"Move", "of", "to", "relative to the", "X", "Y", "X", "Y"}));
    // The order matters beyond looks, because the index is stored unchanged as the anchor: 0 is
    // "center", 4 is "upper right", 8 is "center bottom".
    EXPECT_EQ(ItemsOf(corner),
              (QStringList{"center", "lower left", "upper left", "lower right", "upper right",
                           "center left", "center top", "center right", "center bottom"}));
    EXPECT_EQ(ItemsOf(scope), (QStringList{"individual objects", "selection"}));
    // Page box codes start at 1, so the item index is the code minus one: the trim box has code 4
    // and sits at index 3.
    EXPECT_EQ(ItemsOf(box),
              (QStringList{"media box", "crop box", "art box", "trim box", "bleed box"}));
    for (const char* name :
         {"MoveAbsoluteToX", "MoveAbsoluteToY", "MoveRelativeByX", "MoveRelativeByY"}) {
        auto* field = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(name));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->width(), 100) << name;
        const std::string stored = ValueText(*visitor, name);
        // The cast to int drops decimals, so this comparison holds for whole default values only.
        // A default of 12.5 would be written as "d 12" here and "d 12.5" by ValueText.
        EXPECT_EQ("d " + std::to_string(int(field->value())), stored) << name;
    }
    // The widgets show what the action holds.
    EXPECT_EQ(absolute->isChecked() ? "true" : "false", ValueText(*visitor, "MoveAbsolute"));
    EXPECT_NE(absolute->isChecked(), relative->isChecked());
    EXPECT_EQ(std::to_string(corner->currentIndex()), ValueText(*visitor, "Corner"));
    // The order is the reverse of a bool's usual 0 and 1: index 0, "individual objects", means
    // true and index 1, "selection", means false.
    EXPECT_EQ(scope->currentIndex() == 0 ? "true" : "false", ValueText(*visitor, "Individual"));
    EXPECT_EQ("box " + std::to_string(box->currentIndex() + 1),
              GeometryValueText(*visitor, "PageBox"));
    EXPECT_EQ(rotation->isChecked() ? "true" : "false", ValueText(*visitor, "UsePageRotation"));
    EXPECT_EQ(scaling->isChecked() ? "true" : "false", ValueText(*visitor, "UsePageScaling"));
}

// The probe is read for its defaults only and never changed, so each switch can be driven to the
// opposite of whatever the action starts with.
TEST_F(GMOvGeometricEditPanesTest, PositionBoundWidgetsStoreAndReadBack) {
    std::unique_ptr<GOVisitorBase> probe(CreateVisitor(2003));
    ASSERT_NE(probe, nullptr);
    const bool absolute = ValueText(*probe, "MoveAbsolute") == "true";
    const bool rotation = ValueText(*probe, "UsePageRotation") == "true";
    const bool scaling = ValueText(*probe, "UsePageScaling") == "true";
    // Corner index 8 is stored as plain "8", while PageBox index 4 is stored one higher, as "box
    // 5". For MoveAbsolute the button that is not checked by default has to be clicked: if the
    // default is true, "#1" is clicked and "false" expected.
    const std::vector<Drive> drives = {
        {"Corner", Pick("Corner", 8), "8"},
        {"Individual", Pick("Individual", 0), "true"},
        {"PageBox", Pick("PageBox", 4), "box 5"},
        {"MoveAbsolute", Click(absolute ? "MoveAbsolute#1" : "MoveAbsolute#0"),
         absolute ? "false" : "true"},
        {"MoveAbsoluteToX", Length("MoveAbsoluteToX", 12.5), "d 12.5"},
        {"MoveAbsoluteToY", Length("MoveAbsoluteToY", -7), "d -7"},
        {"MoveRelativeByX", Length("MoveRelativeByX", 10), "d 10"},
        {"MoveRelativeByY", Length("MoveRelativeByY", 20), "d 20"},
        {"UsePageRotation", Click("UsePageRotation"), rotation ? "false" : "true"},
        {"UsePageScaling", Click("UsePageScaling"), scaling ? "false" : "true"},
    };
    DriveEach(2003, "GMOvChangePosition", drives, kPositionKeys);
}

// Typing into a field of one mode chooses that mode; a field of the chosen mode keeps it.
TEST_F(GMOvGeometricEditPanesTest, PositionFieldsChooseTheirMode) {
    // The mode the action starts in, the field that is then changed, and the mode expected
    // afterwards.
    struct Case {
        bool startAbsolute;
        const char* field;
        bool absoluteAfter;
    };
    // The first four cases enter a field of the other mode and must switch; the last two enter a
    // field of the current mode and must leave it alone. Without the last two, a pane that toggled
    // on every entry would pass.
    const Case cases[] = {
        {false, "MoveAbsoluteToX", true}, {false, "MoveAbsoluteToY", true},
        {true, "MoveRelativeByX", false}, {true, "MoveRelativeByY", false},
        {true, "MoveAbsoluteToX", true},  {false, "MoveRelativeByY", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " from absolute " << c.startAbsolute);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(2003));
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("MoveAbsolute"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.startAbsolute)));
        // The setting is put in first, then loaded, and only then is the pane built, so that the
        // pane starts out in the wanted mode. The check on the absolute button below confirms that
        // it did.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* field = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(c.field));
        auto* absolute = Find<QRadioButton>(pane.get(), QStringLiteral("MoveAbsolute#0"));
        auto* relative = Find<QRadioButton>(pane.get(), QStringLiteral("MoveAbsolute#1"));
        ASSERT_TRUE(field && absolute && relative);
        EXPECT_EQ(absolute->isChecked(), c.startAbsolute);
        // One entry has two effects, checked next: the number lands under the field's own key and
        // the mode lands under "MoveAbsolute". From absolute, 33 in "MoveRelativeByX" gives "d 33"
        // and "false".
        field->setValue(33);
        EXPECT_EQ(ValueText(*visitor, "MoveAbsolute"), c.absoluteAfter ? "true" : "false");
        EXPECT_EQ(ValueText(*visitor, c.field), "d 33");
        EXPECT_EQ(absolute->isChecked(), c.absoluteAfter);
        // Checked as well as the first button, so that a pane which leaves both buttons on or both
        // off is caught.
        EXPECT_EQ(relative->isChecked(), !c.absoluteAfter);
        // Both modes' fields stay editable.
        EXPECT_TRUE(field->isEnabled());
        // The mode was changed only as a side effect of the entry, so the written record is
        // checked for it as well as for the number.
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, "MoveAbsolute"), c.absoluteAfter ? "true" : "false");
        EXPECT_EQ(ValueText(*read, c.field), "d 33");
    }
}

// An anchor outside 0 to 8 or a page box outside 1 to 5 selects no item, and building stores
// nothing; the scope shows its two values.
TEST_F(GMOvGeometricEditPanesTest, PositionValuesNoItemStandsFor) {
    // The key to replace, the typed value to put there, and the combo index expected, where -1
    // means that no item is selected.
    struct Case {
        const char* key;
        GSharedObject<GValueImp> value;
        int index;
    };
    // Each list is tried just past its ends and once inside. Anchor 4 maps straight to index 4,
    // while page box 4 maps to index 3; box codes 0 and 6 lie on either side of 1 to 5, and
    // anchors -1 and 9 on either side of 0 to 8.
    const std::vector<Case> cases = {
        {"Corner", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(9)), -1},
        {"Corner", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(-1)), -1},
        {"Corner", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)), 4},
        {"PageBox",
         GSharedObject<GValueImp>(
             new GConcreteValueImp<GOPage::PageBoxType>(GOPage::PageBoxType(0))),
         -1},
        {"PageBox",
         GSharedObject<GValueImp>(
             new GConcreteValueImp<GOPage::PageBoxType>(GOPage::PageBoxType(6))),
         -1},
        {"PageBox",
         GSharedObject<GValueImp>(
             new GConcreteValueImp<GOPage::PageBoxType>(GOPage::PageBoxType(4))),
         3},
        {"Individual", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)), 0},
        {"Individual", GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " index " << c.index);
        std::unique_ptr<GOVisitorBase> action(CreateVisitor(2003));
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        mimic->DeclareValue(c.key, c.value);
        // Taken before the pane exists, because building is the step under test: a popup that
        // shows nothing must not write its -1, or a nearby valid code, back to the setting.
        const std::string before = GeometryValueText(*mimic, c.key);
        const auto pane = Build(mimic.get());
        auto* combo = Find<QComboBox>(pane.get(), QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), c.index);
        EXPECT_EQ(GeometryValueText(*mimic, c.key), before);
    }
}

// ---------------------------------------------------------------------------------------------
// Rotation.

TEST_F(GMOvGeometricEditPanesTest, RotateShowsWritesAndReadsBack) {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(2057));
    ASSERT_NE(visitor, nullptr);
    {
        // The block closes this pane before DriveEach builds its own on other visitors.
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeRotate");
        EXPECT_EQ(LabelsOf(pane.get()),
                  (QStringList{"Angle", " counterclockwise", "Rotate object"}));
        auto* angle = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Angle"));
        ASSERT_NE(angle, nullptr);
        EXPECT_EQ(angle->width(), 80);
        // The field shows the bare number and ValueText puts "d " before a double, so the prefix
        // is added before the two are compared.
        EXPECT_EQ("d " + angle->text().toStdString(), ValueText(*visitor, "Angle"));
        // Two decimals, negative angles too.
        const QValidator* validator = angle->validator();
        ASSERT_NE(validator, nullptr);
        // A text and whether the validator must accept it as it stands.
        struct Typed {
            const char* text;
            bool acceptable;
        };
        for (const Typed& t : {Typed{"-45.25", true}, Typed{"90", true}, Typed{"12.125", false},
                               Typed{"abc", false}}) {
            // validate takes its text and cursor position by non-const reference, so both have to
            // be local variables.
            QString text = QString::fromLatin1(t.text);
            int pos = 0;
            // Only Acceptable counts as accepted. Intermediate, which Qt uses for text that could
            // still become valid, and Invalid both count as refused, so a case with "false" does
            // not say which of the two is returned.
            EXPECT_EQ(validator->validate(text, pos) == QValidator::Acceptable, t.acceptable)
                << t.text;
        }
    }
    // Covers a whole positive angle and a negative one that uses both decimals the field allows.
    const std::vector<Drive> drives = {
        {"Angle", Type("Angle", "45"), "d 45"},
        {"Angle", Type("Angle", "-12.75"), "d -12.75"},
    };
    DriveEach(2057, "GMOvChangeRotate", drives, {"Angle"});
}

// ---------------------------------------------------------------------------------------------
// Scaling a selection.

const std::vector<const char*> kScaleKeys = {
    "WidthScalingAction", "HeightScalingAction", "WidthValue",
    "HeightValue",        "WidthScale",          "HeightScale",
    "WidthBox",           "HeightBox",           "Anchor"};

// The page of the side's parameter stack that holds the widget, -1 for none.
int StackPageOf(const QWidget* pane, const char* side) {
    // Side is "Width" or "Height" and forms the popup's name, such as "WidthScalingAction". The
    // result is the index of the page on show at the time of the call.
    const auto* action = Find<QComboBox>(pane, QString::fromLatin1(side) + "ScalingAction");
    for (QStackedLayout* stack : pane->findChildren<QStackedLayout*>()) {
        const QWidget* shown = stack->currentWidget();
        // Without an action popup each stack is passed over and the result is -1.
        if (!shown || !action)
            continue;
        // The stack of the side is the one in the grid cell right of its action popup.
        auto* grid = qobject_cast<QGridLayout*>(pane->layout());
        if (!grid)
            return -1;
        // The const_cast only satisfies the parameter type of indexOf; the popup is not modified.
        const int at = grid->indexOf(const_cast<QComboBox*>(action));
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        // A nested layout is itself a layout item in Qt, so the item in the neighbouring cell can
        // be compared directly with the stack. This tells the two sides apart without the stacks
        // having names of their own.
        if (grid->itemAtPosition(row, column + 1) == stack)
            return stack->currentIndex();
    }
    return -1;
}

TEST_F(GMOvGeometricEditPanesTest, ScaleSelectionShowsTheDefaultsAndItsTexts) {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4863));
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeScaleSelection");
    auto* width = Find<QComboBox>(pane.get(), QStringLiteral("WidthScalingAction"));
    auto* height = Find<QComboBox>(pane.get(), QStringLiteral("HeightScalingAction"));
    auto* widthBox = Find<QComboBox>(pane.get(), QStringLiteral("WidthBox"));
    auto* anchor = Find<GQUINinePointControl>(pane.get(), QStringLiteral("Anchor"));
    ASSERT_TRUE(width && height && widthBox && anchor);
    // The index is the stored rule from 0 to 5. The two popups differ only in the second entry,
    // which names the opposite side.
    EXPECT_EQ(ItemsOf(width),
              (QStringList{"Don't change", "Keep proportional to height", "Scale by percentage",
                           "Change to value", "Adjust by value", "Change to page box value"}));
    EXPECT_EQ(ItemsOf(height),
              (QStringList{"Don't change", "Keep proportional to width", "Scale by percentage",
                           "Change to value", "Adjust by value", "Change to page box value"}));
    EXPECT_EQ(ItemsOf(widthBox),
              (QStringList{"media box", "crop box", "art box", "trim box", "bleed box"}));
    // One percent sign for each side, next to its scale field.
    EXPECT_EQ(LabelsOf(pane.get()).count(QStringLiteral("%")), 2);
    EXPECT_TRUE(LabelsOf(pane.get()).contains(QStringLiteral("Anchor")));
    // The library's action: both sides unchanged, 100 %, the trim box, the lower left.
    EXPECT_EQ(GeometryValueText(*visitor, "WidthScalingAction"), "rule 0");
    EXPECT_EQ(width->currentIndex(), 0);
    // Code 4 and index 3 are the same box, the trim box, as codes count from 1 and items from 0.
    EXPECT_EQ(GeometryValueText(*visitor, "WidthBox"), "box 4");
    EXPECT_EQ(widthBox->currentIndex(), 3);
    EXPECT_EQ(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("WidthScale"))->text(),
              QStringLiteral("100"));
    int32_t reference = 0, object = 0;
    // The control reports two points, one for the reference and one for the object. The setting
    // holds a single position, so both points must show the same corner: position 1 appears as
    // kBottomLeft twice.
    anchor->GetValue(reference, object);
    EXPECT_EQ(GeometryValueText(*visitor, "Anchor"), "anchor 1");
    EXPECT_EQ(reference, GQUINinePointControl::kBottomLeft);
    EXPECT_EQ(object, GQUINinePointControl::kBottomLeft);
    EXPECT_EQ(StackPageOf(pane.get(), "Width"), 0);
}

// Each stored rule turns its side's stack to its page: none, none, percentage, value, value,
// page box; a box code the list does not hold selects no box.
TEST_F(GMOvGeometricEditPanesTest, ScaleSelectionRulesTurnTheirPages) {
    // Indexed by rule. Rules 3 and 4 share page 1, since both take a length; rule 2 has the
    // percentage page 2 and rule 5 the page box page 3. The empty page 0 serves rules 0 and 1,
    // which need no parameter.
    const int pages[] = {0, 0, 2, 1, 1, 3};
    for (int rule = 0; rule < 6; ++rule) {
        for (const char* side : {"Width", "Height"}) {
            SCOPED_TRACE(testing::Message() << side << " rule " << rule);
            std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4863));
            ASSERT_NE(visitor, nullptr);
            // The value must carry the ScalingAction type; a plain int32_t with the same number
            // makes the pane show no options, as WrongTypesShowNoOptions checks.
            visitor->SetSetting(GBuffer((std::string(side) + "ScalingAction").c_str()),
                                GSharedObject<GValueImp>(
                                    new GConcreteValueImp<GOVChangeScaleSelection::ScalingAction>(
                                        GOVChangeScaleSelection::ScalingAction(rule))));
            visitor->LoadSettings();
            const auto pane = Build(visitor.get());
            EXPECT_EQ(StackPageOf(pane.get(), side), pages[rule]);
            // Picking the rule in the popup turns the page as well.
            auto* action = Find<QComboBox>(pane.get(), QString::fromLatin1(side) +
                                                           QStringLiteral("ScalingAction"));
            ASSERT_NE(action, nullptr);
            // Adding 3 modulo 6 never yields the same rule, so the popup does report a change. It
            // also moves to a different page in each case: rule 0 goes to 3 and page 0 to 1, rule
            // 5 goes to 2 and page 3 to 2. A stack that failed to follow would be seen every time.
            action->setCurrentIndex((rule + 3) % 6);
            EXPECT_EQ(StackPageOf(pane.get(), side), pages[(rule + 3) % 6]);
            EXPECT_EQ(GeometryValueText(*visitor, (std::string(side) + "ScalingAction").c_str()),
                      "rule " + std::to_string((rule + 3) % 6));
        }
    }
    std::unique_ptr<GOVisitorBase> action(CreateVisitor(4863));
    ASSERT_NE(action, nullptr);
    const auto mimic = boundwidgets::Mimic(*action);
    // Code 0 lies below the first box, so there is no item for it. The popup must show nothing and
    // the setting must still read "box 0" after building.
    mimic->Declare("WidthBox", GOPage::PageBoxType(0));
    const auto pane = Build(mimic.get());
    EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("WidthBox"))->currentIndex(), -1);
    EXPECT_EQ(GeometryValueText(*mimic, "WidthBox"), "box 0");
}

TEST_F(GMOvGeometricEditPanesTest, ScaleSelectionBoundWidgetsStoreAndReadBack) {
    // Makes a drive for a given anchor position, so that two positions can be tested with the same
    // steps.
    const auto anchorTo = [](GPositionSupport::Position position) {
        return Set<GQUINinePointControl>("Anchor", [position](GQUINinePointControl* control) {
            // The control works with point masks and not with positions, so the position is
            // converted before it is set.
            const int32_t point = PositionToNinePointMask(position);
            control->SetValue(point, point);
            // The drive raises the signal itself. It has to follow SetValue, so that whoever reads
            // the control in response finds the new points.
            emit control->ValueChanged();
        });
    };
    // Rules are stored as the index picked, boxes as the index plus one, and anchors as the
    // position's own number, 4 for top right and 0 for the centre. The value -12.3456 shows that a
    // percentage may be negative and keeps four decimals.
    const std::vector<Drive> drives = {
        {"WidthScalingAction", Pick("WidthScalingAction", 5), "rule 5"},
        {"HeightScalingAction", Pick("HeightScalingAction", 1), "rule 1"},
        {"WidthValue", Length("WidthValue", 72), "d 72"},
        {"HeightValue", Length("HeightValue", 36.5), "d 36.5"},
        {"WidthScale", Type("WidthScale", "-12.3456"), "d -12.3456"},
        {"HeightScale", Type("HeightScale", "250"), "d 250"},
        {"WidthBox", Pick("WidthBox", 0), "box 1"},
        {"HeightBox", Pick("HeightBox", 4), "box 5"},
        {"Anchor", anchorTo(GPositionSupport::kTopRight), "anchor 4"},
        {"Anchor", anchorTo(GPositionSupport::kCentre), "anchor 0"},
    };
    DriveEach(4863, "GMOvChangeScaleSelection", drives, kScaleKeys);
    // Four decimals at most in the percentage fields.
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4863));
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* scale = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("HeightScale"));
    ASSERT_TRUE(scale && scale->validator());
    QString text = QStringLiteral("1.23456");
    int pos = 0;
    // Five decimals must not be accepted; whether the validator answers Intermediate or Invalid is
    // left open.
    EXPECT_NE(scale->validator()->validate(text, pos), QValidator::Acceptable);
}

// ---------------------------------------------------------------------------------------------
// Moving objects into or out of a box.

TEST_F(GMOvGeometricEditPanesTest, MoveInOutBoxShowsTheStoredBoxOrTheArea) {
    // The stored box code, the printing area flag, and the item the popup must show for the two
    // together.
    struct Case {
        int32_t box;
        bool printingArea;
        int index;
    };
    // Codes 1 to 5 show the item at code minus one. Codes 0 and 9 show the first item, unlike the
    // position pane, which selects none. The flag wins over the box: box 2 with the area on gives
    // index 6, not 1.
    const Case cases[] = {{4, false, 3}, {1, false, 0}, {5, false, 4},
                          {9, false, 0}, {0, false, 0}, {2, true, 6}};
    // The two actions have the same settings and the same rules and differ in pane class and label
    // text, so both run through the same cases.
    for (int32_t id : {3176, 3177}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << id << " box " << c.box << " area " << c.printingArea);
            std::unique_ptr<GOVisitorBase> action(CreateVisitor(id));
            ASSERT_NE(action, nullptr);
            const auto mimic = boundwidgets::Mimic(*action);
            // Both keys are declared before Build, since the one popup is filled from the pair of
            // them.
            mimic->Declare("PageBox", int32_t(c.box));
            mimic->Declare("UsePrintingArea", c.printingArea);
            const auto pane = Build(mimic.get());
            ASSERT_STREQ(pane->metaObject()->className(),
                         id == 3176 ? "GMOvMoveObjectsInBox" : "GMOvMoveObjectsOutBox");
            auto* combo = Find<QComboBox>(pane.get(), QStringLiteral("PageBox"));
            ASSERT_NE(combo, nullptr);
            // What is shown and what is stored may differ: for code 9 the popup shows the media
            // box, while the setting must still read "9" afterwards.
            EXPECT_EQ(combo->currentIndex(), c.index);
            // Building writes nothing.
            EXPECT_EQ(ValueText(*mimic, "PageBox"), std::to_string(c.box));
            EXPECT_EQ(ValueText(*mimic, "UsePrintingArea"), c.printingArea ? "true" : "false");
        }
    }
}

TEST_F(GMOvGeometricEditPanesTest, MoveInOutBoxTextsWritesAndReadsBack) {
    for (int32_t id : {3176, 3177}) {
        SCOPED_TRACE(id);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        // Remembered before any pane exists, so that the click on the check box can be judged by
        // difference, whatever the default is.
        const std::string annots = ValueText(*visitor, "HandleAnnots");
        {
            const auto pane = Build(visitor.get());
            EXPECT_EQ(LabelsOf(pane.get()), QStringList{id == 3176 ? "Move objects into the "
                                                                   : "Move objects out of the "});
            auto* combo = Find<QComboBox>(pane.get(), QStringLiteral("PageBox"));
            auto* box = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("HandleAnnots"));
            ASSERT_TRUE(combo && box);
            EXPECT_EQ(box->text(), QStringLiteral("Move annotations"));
            ASSERT_EQ(combo->count(), 7);
            // The entry with empty text at index 5 pushes the printing area to index 6. Codes
            // still run as index plus one for the five boxes before it.
            EXPECT_EQ(ItemsOf(combo), (QStringList{"media box", "crop box", "art box", "trim box",
                                                   "bleed box", "", "printing area"}));
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            // The printing area keeps the last box; a box then clears the area.
            combo->setCurrentIndex(1);
            EXPECT_EQ(ValueText(*visitor, "PageBox"), "2");
            EXPECT_EQ(ValueText(*visitor, "UsePrintingArea"), "false");
            combo->setCurrentIndex(6);
            // Picking the printing area sets only the flag, and box 2 from the pick before stays
            // stored beside it.
            EXPECT_EQ(ValueText(*visitor, "PageBox"), "2");
            EXPECT_EQ(ValueText(*visitor, "UsePrintingArea"), "true");
            {
                // Reads the record while the area is still on, because the next pick clears it.
                // This is the only point in the test where the combination of area and kept box is
                // written out.
                const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(ValueText(*read, "UsePrintingArea"), "true");
                EXPECT_EQ(ValueText(*read, "PageBox"), "2");
            }
            combo->setCurrentIndex(2);
            EXPECT_EQ(ValueText(*visitor, "PageBox"), "3");
            EXPECT_EQ(ValueText(*visitor, "UsePrintingArea"), "false");
            // Three picks, three signals, although the last one changes both the box and the flag:
            // one pick counts as one change. The count is taken before the check box is clicked,
            // which would add to it.
            EXPECT_EQ(changed.count(), 3);
            box->click();
            EXPECT_NE(ValueText(*visitor, "HandleAnnots"), annots);
        }
        const auto rebuilt = Build(visitor.get());
        // Box 3 with the area off must come back as index 2, which shows that the rebuilt pane
        // works out its item from both settings.
        EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("PageBox"))->currentIndex(), 2);
        const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, "PageBox"), "3");
        EXPECT_EQ(ValueText(*read, "UsePrintingArea"), "false");
        EXPECT_NE(ValueText(*read, "HandleAnnots"), annots);
    }
}

// ---------------------------------------------------------------------------------------------
// Line-art combination.

TEST_F(GMOvGeometricEditPanesTest, CombineLineArtShowsItsSixOperations) {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4878));
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeCombineLineArt");
    EXPECT_EQ(LabelsOf(pane.get()),
              (QStringList{"Make combination of existing line art:", "Unite", "Intersect",
                           "Exclude", "Minus front", "Minus back", "Divide"}));
    // Ordered by operation code, so entry i belongs to the button "Operation#i".
    const char* const tips[] = {
        "Unite combines your selected objects into a single shape.",
        "Intersect keeps the area where objects are stacked on top of each other.",
        "Exclude keeps the areas where an odd number of objects are stacked on top of each "
        "other.",
        "Minus front keeps the areas of the bottom shape which are not overlapping with the "
        "overlying shapes.",
        "Minus back keeps the areas of the front shape which are not overlapping with the "
        "underlying shapes.",
        "Divide creates individual shapes which do not overlap."};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto* button = Find<QToolButton>(pane.get(), QStringLiteral("Operation#%1").arg(i));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isCheckable());
        // Auto-exclusive buttons with a common parent uncheck one another in Qt, so at most one
        // operation is checked without further code.
        EXPECT_TRUE(button->autoExclusive());
        EXPECT_FALSE(button->icon().isNull());
        // simplified() folds line breaks and runs of spaces into single spaces, so the tooltip may
        // be wrapped differently without failing here.
        EXPECT_EQ(button->toolTip().simplified(), QString::fromLatin1(tips[i]));
        EXPECT_EQ(button->isChecked(), i == 0) << "the library's action unites";
    }
    auto* copy = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("CreateCopy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("Create copy"));
    // Divide sits below the separator, the five others above it.
    QFrame* separator = nullptr;
    // QLabel derives from QFrame, so this search also returns the pane's labels. The frame style,
    // a sunken horizontal line, picks out the separator.
    for (QFrame* frame : pane->findChildren<QFrame*>()) {
        if (frame->frameStyle() == (QFrame::HLine | QFrame::Sunken))
            separator = frame;
    }
    ASSERT_NE(separator, nullptr);
    pane->resize(400, 400);
    // The layout gives the widgets their final geometry when the pane is shown. Read earlier, the
    // positions compared below would mean nothing.
    pane->show();
    const int line = separator->geometry().center().y();
    for (int i = 0; i < 6; ++i) {
        const auto* button = Find<QToolButton>(pane.get(), QStringLiteral("Operation#%1").arg(i));
        ASSERT_NE(button, nullptr);
        // Vertical centres are compared, so the row heights do not matter. The expression must be
        // true for button 5 alone and false for the five others.
        EXPECT_EQ(button->geometry().center().y() > line, i == 5) << i;
    }
}

TEST_F(GMOvGeometricEditPanesTest, CombineLineArtOperationsStoreAndReadBack) {
    std::vector<Drive> drives;
    // Click keeps only the pointer to the name, so the names must outlive the drives. Text put
    // together inside the loop would be gone by the time a drive runs.
    static const char* const names[] = {"Operation#0", "Operation#1", "Operation#2",
                                        "Operation#3", "Operation#4", "Operation#5"};
    // Starts at 1 because operation 0 is the default, and DriveEach requires the driven value to
    // differ from it.
    for (int i = 1; i < 6; ++i)
        drives.push_back({"Operation", Click(names[i]), "op " + std::to_string(i)});
    drives.push_back({"CreateCopy", Click("CreateCopy"), "true"});
    DriveEach(4878, "GMOvChangeCombineLineArt", drives, {"Operation", "CreateCopy"});

    // A stored operation of 5 checks Divide; one outside 0 to 5 checks none and stores nothing
    // until a button is clicked; clicking the checked button stores its value again.
    struct Case {
        // The code put into the setting, which may lie outside 0 to 5, and below it the button
        // expected to be checked, with -1 for none.
        int32_t stored;
        int checked;
    };
    for (const Case& c : {Case{5, 5}, Case{6, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.stored);
        std::unique_ptr<GOVisitorBase> action(CreateVisitor(4878));
        ASSERT_NE(action, nullptr);
        const auto mimic = boundwidgets::Mimic(*action);
        mimic->Declare("Operation", GOVChangeCombineLineArt::Operation(c.stored));
        const auto pane = Build(mimic.get());
        // With -1 as the expected button the comparison is false for each i, so all six must be
        // unchecked.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Find<QToolButton>(pane.get(), QString::fromLatin1(names[i]))->isChecked(),
                      i == c.checked);
        EXPECT_EQ(GeometryValueText(*mimic, "Operation"), "op " + std::to_string(c.stored));
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        Find<QToolButton>(pane.get(), QStringLiteral("Operation#5"))->click();
        // A checked exclusive button stays checked when clicked, but Qt still emits clicked. The
        // count of 2 therefore requires the pane to store on each click: if it waited for a change
        // of the checked state, starting from operation 5 would give no signal and starting from 6
        // only one.
        Find<QToolButton>(pane.get(), QStringLiteral("Operation#5"))->click();
        EXPECT_EQ(GeometryValueText(*mimic, "Operation"), "op 5");
        EXPECT_EQ(changed.count(), 2);
    }
}

// ---------------------------------------------------------------------------------------------
// Strokes to fills and cropping line art: the knockout choice the pane writes itself.

TEST_F(GMOvGeometricEditPanesTest, KnockoutChoiceIsWrittenOnEveryClick) {
    // The action to create and the class of the pane it must get. Both panes offer the same pair
    // of radio buttons under the same key.
    struct Case {
        int32_t id;
        const char* paneClass;
    };
    for (const Case& c :
         {Case{4880, "GMOvChangeConvertStrokeToFill"}, Case{4877, "GMOvChangeCropLineArtToClip"}}) {
        // Starting from either value makes each button once the one already checked and once the
        // one to switch to.
        for (const bool stored : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.paneClass << " stored " << stored);
            std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
            ASSERT_NE(visitor, nullptr);
            visitor->SetSetting(GBuffer("UseKnockoutGroup"),
                                GSharedObject<GValueImp>(new GConcreteValueImp<bool>(stored)));
            visitor->LoadSettings();
            {
                const auto pane = Build(visitor.get());
                ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
                auto* group = Find<QRadioButton>(pane.get(), QStringLiteral("UseKnockoutGroup#0"));
                auto* clip = Find<QRadioButton>(pane.get(), QStringLiteral("UseKnockoutGroup#1"));
                ASSERT_TRUE(group && clip);
                EXPECT_EQ(group->text(),
                          QStringLiteral("Placing the objects with stroke or fill in a knockout "
                                         "group."));
                EXPECT_EQ(clip->text(), QStringLiteral("Clipping the object with fill by the "
                                                       "object with stroke."));
                EXPECT_TRUE(LabelsOf(pane.get())
                                .contains(QStringLiteral(
                                    "If necessary keep the stroke knockout behavior by:")));
                // Button "#0", the knockout group, stands for true and "#1", clipping, for false.
                EXPECT_EQ(group->isChecked(), stored);
                EXPECT_EQ(clip->isChecked(), !stored);
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                // The checked button again: its value is stored once more.
                (stored ? group : clip)->click();
                // Clicking the button that is already checked changes no value and must still be
                // announced once.
                EXPECT_EQ(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, "UseKnockoutGroup"), stored ? "true" : "false");
                (stored ? clip : group)->click();
                // Switching unchecks one button and checks the other, yet only one more signal may
                // come: 2 in all, not 3.
                EXPECT_EQ(changed.count(), 2);
                EXPECT_EQ(ValueText(*visitor, "UseKnockoutGroup"), stored ? "false" : "true");
            }
            const auto rebuilt = Build(visitor.get());
            // After both clicks the setting holds the opposite of the start value, so the button
            // for true must be checked exactly when the start value was false.
            EXPECT_EQ(Find<QRadioButton>(rebuilt.get(), QStringLiteral("UseKnockoutGroup#0"))
                          ->isChecked(),
                      !stored);
            const std::unique_ptr<GOVisitorBase> read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, "UseKnockoutGroup"), stored ? "false" : "true");
        }
    }
}

TEST_F(GMOvGeometricEditPanesTest, StrokeToFillAndCropLineArtBoundWidgets) {
    // Expects "true" outright, so this action's default for CreateCopy has to be false. The
    // knockout key is listed only so that the rebuild is checked for leaving it as it was.
    DriveEach(4880, "GMOvChangeConvertStrokeToFill", {{"CreateCopy", Click("CreateCopy"), "true"}},
              {"CreateCopy", "UseKnockoutGroup"});
    std::unique_ptr<GOVisitorBase> probe(CreateVisitor(4877));
    ASSERT_NE(probe, nullptr);
    // Gives the opposite of the action's default as text. It is called while the drives are listed
    // and works because the probe is never changed.
    const auto flipped = [&probe](const char* key) {
        return ValueText(*probe, key) == "true" ? std::string("false") : std::string("true");
    };
    const std::vector<Drive> drives = {
        {"UseClip", Click("UseClip"), flipped("UseClip")},
        {"UsePageBox", Click("UsePageBox"), flipped("UsePageBox")},
        {"PageBox",
         Set<QComboBox>("PageBox",
                        [](QComboBox* combo) {
                            // The popup follows the "UsePageBox" switch and may be disabled on a
                            // fresh action. It is enabled directly here, so the drive changes the
                            // box without touching the switch.
                            combo->setEnabled(true);
                            combo->setCurrentIndex(4);
                        }),
         "box 5"},
        {"UseForms", Click("UseForms"), flipped("UseForms")},
        {"CreateCopy", Click("CreateCopy"), flipped("CreateCopy")},
    };
    DriveEach(4877, "GMOvChangeCropLineArtToClip", drives,
              {"UseClip", "UsePageBox", "PageBox", "UseForms", "CreateCopy", "UseKnockoutGroup"});
}

// "PageBox" 4 shows the trim box; the box popup follows "Crop line art to ", which keeps the
// stored box when it is unchecked.
TEST_F(GMOvGeometricEditPanesTest, CropLineArtPageBoxFollowsItsSwitch) {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4877));
    ASSERT_NE(visitor, nullptr);
    // Both settings go in before the load: with the switch on, the popup must start enabled, and
    // box 4 gives a known text to look for.
    visitor->SetSetting(GBuffer("UsePageBox"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    visitor->SetSetting(GBuffer("PageBox"),
                        GSharedObject<GValueImp>(
                            new GConcreteValueImp<GOPage::PageBoxType>(GOPage::PageBoxType(4))));
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    auto* useBox = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("UsePageBox"));
    auto* box = Find<QComboBox>(pane.get(), QStringLiteral("PageBox"));
    ASSERT_TRUE(useBox && box);
    EXPECT_EQ(useBox->text(), QStringLiteral("Crop line art to "));
    EXPECT_EQ(ItemsOf(box),
              (QStringList{"media box", "crop box", "art box", "trim box", "bleed box"}));
    EXPECT_EQ(box->currentText(), QStringLiteral("trim box"));
    EXPECT_TRUE(box->isEnabled());
    // The first click turns the switch off. The popup must follow at once, while the box code
    // stays, so that switching on again finds the same box.
    useBox->click();
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(ValueText(*visitor, "UsePageBox"), "false");
    EXPECT_EQ(GeometryValueText(*visitor, "PageBox"), "box 4");
    const auto rebuilt = Build(visitor.get());
    // The popup's state must also be set when a pane is built and not only in answer to a click;
    // this pane has never seen one.
    EXPECT_FALSE(Find<QComboBox>(rebuilt.get(), QStringLiteral("PageBox"))->isEnabled());
    EXPECT_EQ(Find<GvvCheckBoxWithVariable>(rebuilt.get(), QStringLiteral("UseForms"))->text(),
              QStringLiteral("Crop line art to forms"));
}

// ---------------------------------------------------------------------------------------------
// Cropping images.

TEST_F(GMOvGeometricEditPanesTest, CropImageBoundWidgetsAndTheBoxAlwaysEnabled) {
    std::unique_ptr<GOVisitorBase> probe(CreateVisitor(4725));
    ASSERT_NE(probe, nullptr);
    {
        const auto pane = Build(probe.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeCropImage");
        auto* useBox = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("UsePageBox"));
        auto* box = Find<QComboBox>(pane.get(), QStringLiteral("PageBox"));
        ASSERT_TRUE(useBox && box);
        EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("UseClip"))->text(),
                  QStringLiteral("Crop image to clip mask"));
        EXPECT_EQ(useBox->text(), QStringLiteral("Crop image to "));
        EXPECT_EQ(
            Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("ClipWhiteBorder"))->text(),
            QStringLiteral("Crop white borders of image"));
        // This action keeps its page box as a plain int32_t, so the text is "4" and not "box 4";
        // the step of one between index and code is the same as elsewhere.
        EXPECT_EQ(std::to_string(box->currentIndex() + 1), ValueText(*probe, "PageBox"));
        // Two clicks show the popup with the switch both on and off, whatever the default is. They
        // also bring "UsePageBox" back to its first value, which the drives below need, because
        // they read their defaults from this same probe. An odd number of clicks would make the
        // expected value equal to the default.
        for (int i = 0; i < 2; ++i) {
            useBox->click();
            EXPECT_TRUE(box->isEnabled());
        }
    }
    const auto flipped = [&probe](const char* key) {
        return ValueText(*probe, key) == "true" ? std::string("false") : std::string("true");
    };
    const std::string box = ValueText(*probe, "PageBox");
    // The box to pick depends on the default, so that the index does change: with "4" stored,
    // index 1 is picked and "2" expected, otherwise index 3 and "4".
    const std::vector<Drive> drives = {
        {"UseClip", Click("UseClip"), flipped("UseClip")},
        {"UsePageBox", Click("UsePageBox"), flipped("UsePageBox")},
        {"PageBox", Pick("PageBox", box == "4" ? 1 : 3), box == "4" ? "2" : "4"},
        {"ClipWhiteBorder", Click("ClipWhiteBorder"), flipped("ClipWhiteBorder")},
    };
    DriveEach(4725, "GMOvChangeCropImage", drives,
              {"UseClip", "UsePageBox", "PageBox", "ClipWhiteBorder"});
    // A box code without an item shows none.
    const auto mimic = boundwidgets::Mimic(*probe);
    // Just past the last code, 5. This pane selects nothing for it, while the panes for moving
    // objects into or out of a box would show the first item.
    mimic->Declare("PageBox", int32_t(6));
    const auto pane = Build(mimic.get());
    EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("PageBox"))->currentIndex(), -1);
}

// ---------------------------------------------------------------------------------------------
// Moving a selection into a form: an explanation, nothing bound.

TEST_F(GMOvGeometricEditPanesTest, SelectionToFormOnlyExplains) {
    // A test visitor with just the action's number is enough, since the pane reads no settings. It
    // is declared before the pane and so outlives it.
    panetest::PaneTestVisitor visitor(4305);
    const auto pane = Build(&visitor);
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeSelectionToForm");
    EXPECT_EQ(LabelsOf(pane.get()),
              QStringList{"This Action moves all selected objects from their current parent to a "
                          "new form.\nThis new form will be inserted in front of existing "
                          "graphics.\nWhen a form itself is selected, it will be moved with all "
                          "of its content."});
    auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
    ASSERT_NE(visitorPane, nullptr);
    // Zero handlers means that no widget of the pane is tied to a setting, which the label check
    // alone could not show.
    EXPECT_EQ(visitorPane->HandlerCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// The rotation and scaling checks.

TEST_F(GMOvGeometricEditPanesTest, CheckRotatedShowsWritesAndReadsBack) {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(1124));
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvCheckRotated");
        EXPECT_EQ(LabelsOf(pane.get()), (QStringList{"Object must not be rotated", "degrees."}));
        auto* comparison = Find<QComboBox>(pane.get(), QStringLiteral("CompareRotation"));
        auto* angle = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Angle"));
        ASSERT_TRUE(comparison && angle && angle->validator());
        EXPECT_EQ(ItemsOf(comparison),
                  (QStringList{"less than", "less than or equal to", "equal to", "not equal to",
                               "more than or equal to", "more than"}));
        // Operator codes run from 1 to 6 in the order of the items, so "less than" at index 0 is
        // "cmp 1" and "more than" at index 5 is "cmp 6".
        EXPECT_EQ("cmp " + std::to_string(comparison->currentIndex() + 1),
                  GeometryValueText(*visitor, "CompareRotation"));
        EXPECT_EQ(
            Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("NormalizeTo_0_45"))->text(),
            QStringLiteral("Interpret all angles as rotations between 0 and 45 degrees "
                           "from vertical or horizontal."));
        EXPECT_EQ(
            Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("IgnoreAligned"))->text(),
            QStringLiteral("Ignore objects that are aligned vertically or horizontally"));
        struct Typed {
            const char* text;
            bool acceptable;
        };
        // Both ends, -180 and 180, are allowed and the next whole numbers outside are not. "12.5"
        // lies within the range and is refused because the field takes whole degrees.
        for (const Typed& t : {Typed{"-180", true}, Typed{"180", true}, Typed{"181", false},
                               Typed{"-181", false}, Typed{"12.5", false}}) {
            QString text = QString::fromLatin1(t.text);
            int pos = 0;
            EXPECT_EQ(angle->validator()->validate(text, pos) == QValidator::Acceptable,
                      t.acceptable)
                << t.text;
        }
    }
    // A fresh action is read for the defaults, apart from the one the pane above was built on.
    std::unique_ptr<GOVisitorBase> probe(CreateVisitor(1124));
    const auto flipped = [&probe](const char* key) {
        return ValueText(*probe, key) == "true" ? std::string("false") : std::string("true");
    };
    // The angle reads here without the "d " prefix, unlike that of the rotation action, so it is
    // compared with bare numbers. If the default were already -45, 30 would be typed instead, to
    // make sure of a change.
    const std::string angle = ValueText(*probe, "Angle");
    // The comparison is driven twice, to the middle and to the end of its list: index 2 must store
    // "cmp 3" and index 5 "cmp 6".
    const std::vector<Drive> drives = {
        {"Angle", Type("Angle", angle == "-45" ? "30" : "-45"), angle == "-45" ? "30" : "-45"},
        {"CompareRotation", Pick("CompareRotation", 2), "cmp 3"},
        {"CompareRotation", Pick("CompareRotation", 5), "cmp 6"},
        {"NormalizeTo_0_45", Click("NormalizeTo_0_45"), flipped("NormalizeTo_0_45")},
        {"IgnoreAligned", Click("IgnoreAligned"), flipped("IgnoreAligned")},
    };
    DriveEach(1124, "GMOvCheckRotated", drives,
              {"Angle", "CompareRotation", "NormalizeTo_0_45", "IgnoreAligned"});
    // A stored comparison of 3 selects "equal to".
    const auto mimic = boundwidgets::Mimic(*probe);
    // Ties the code to its wording. The index checks above would still pass if both the codes and
    // the items were shifted together; this one would not.
    mimic->Declare("CompareRotation", GComparatorBase::Operator(3));
    const auto pane = Build(mimic.get());
    EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("CompareRotation"))->currentText(),
              QStringLiteral("equal to"));
}

TEST_F(GMOvGeometricEditPanesTest, CheckXYScalingDiffShowsWritesAndReadsBack) {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(1126));
    ASSERT_NE(visitor, nullptr);
    const std::string stored = ValueText(*visitor, "ScalingDifferenceLimit");
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvCheckXYScalingDiff");
        EXPECT_EQ(LabelsOf(pane.get()), (QStringList{"Scaling difference must be less than", "%"}));
        auto* limit =
            Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ScalingDifferenceLimit"));
        ASSERT_TRUE(limit && limit->validator());
        EXPECT_EQ(limit->width(), 80);
        // The limit is compared without a "d " prefix, so the field must show exactly the text
        // ValueText gives for the stored value.
        EXPECT_EQ(limit->text().toStdString(), stored);
        struct Typed {
            const char* text;
            bool acceptable;
        };
        // Both ends of the range 0 to 100 are accepted, and the whole numbers next to them, -1 and
        // 101, are not.
        for (const Typed& t :
             {Typed{"0", true}, Typed{"100", true}, Typed{"101", false}, Typed{"-1", false}}) {
            QString text = QString::fromLatin1(t.text);
            int pos = 0;
            EXPECT_EQ(limit->validator()->validate(text, pos) == QValidator::Acceptable,
                      t.acceptable)
                << t.text;
        }
    }
    // Picks a number other than the default, as DriveEach demands: 7, or 12 if 7 is what the
    // action already holds.
    const char* typed = stored == "7" ? "12" : "7";
    DriveEach(1126, "GMOvCheckXYScalingDiff",
              {{"ScalingDifferenceLimit", Type("ScalingDifferenceLimit", typed), typed}},
              {"ScalingDifferenceLimit"});
}

// Changes one setting at a time on each action. A single value of the wrong type must take away
// all the options of the pane, not just its own widget.
TEST_F(GMOvGeometricEditPanesTest, WrongTypesShowNoOptions) {
    ExpectNoOptionsFor(2003, "Corner", WrongText());
    // The number 2 would be a valid box code, but it comes as int32_t where this action expects
    // PageBoxType. The type decides, not the number; the same holds for the rules, anchors,
    // operations and comparisons below.
    ExpectNoOptionsFor(2003, "PageBox",
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    ExpectNoOptionsFor(2003, "MoveAbsolute", WrongText());
    ExpectNoOptionsFor(2003, "MoveRelativeByX", WrongText());
    ExpectNoOptionsFor(2003, "UsePageScaling", WrongText());
    ExpectNoOptionsFor(4863, "WidthScalingAction",
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    ExpectNoOptionsFor(4863, "Anchor", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    ExpectNoOptionsFor(4863, "HeightBox", WrongText());
    ExpectNoOptionsFor(4878, "Operation",
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    ExpectNoOptionsFor(4878, "CreateCopy", WrongText());
    ExpectNoOptionsFor(4877, "PageBox",
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    ExpectNoOptionsFor(4877, "UseForms", WrongText());
    ExpectNoOptionsFor(4880, "UseKnockoutGroup", WrongText());
    // This action's page box is itself an int32_t, so an integer would be accepted and text is
    // needed to get the type wrong.
    ExpectNoOptionsFor(4725, "PageBox", WrongText());
    ExpectNoOptionsFor(4725, "ClipWhiteBorder", WrongText());
    ExpectNoOptionsFor(1124, "CompareRotation",
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    ExpectNoOptionsFor(1124, "IgnoreAligned", WrongText());
    // Here too the box is an int32_t and is replaced by text, while the printing area is a bool,
    // for which even an integer 1 must be refused.
    for (int32_t id : {3176, 3177}) {
        ExpectNoOptionsFor(id, "PageBox", WrongText());
        ExpectNoOptionsFor(id, "UsePrintingArea",
                           GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
        ExpectNoOptionsFor(id, "HandleAnnots", WrongText());
    }
}

} // namespace gmovgeometriceditpanestest
