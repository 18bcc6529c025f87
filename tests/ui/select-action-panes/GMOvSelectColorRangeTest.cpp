// The colour-range select's pane over its real action: the colour space chooses the rows, their
// names and the sections shown; the eight range values are written together and keep From below
// To by the fields' limits; fill and stroke keep one box checked; the handler-bound widgets
// store and read back; the shared display preferences reload the pane.
#include "ui/select-action-panes/GMOvSelectColorRange.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVariableBindings.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovselectcolorrangetest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

class GMOvSelectColorRangeTest : public panetest::LandedPaneTest {};

// T fixes the type in which the value is held, and the pane refuses some settings of another type.
// Callers therefore name int32_t or double outright, and let T be deduced only for a plain bool.
template <typename T>
void Store(GOVisitorBase& visitor, const char* key, const T& value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
    visitor.LoadSettings();
}

// Rows count from 1, and the object name equals the setting's key: "RangeFrom" with row 2 finds
// "RangeFrom2".
GMOvMutatorColorLineEdit* Range(const QWidget* pane, const char* side, int row) {
    return Find<GMOvMutatorColorLineEdit>(pane, QString::fromLatin1(side) + QString::number(row));
}

// Setting the text alone is no finished edit for QLineEdit. The Return key finishes it, and Qt
// reports that only if the validator accepts the text or can repair it, so a number outside the
// field's limits would not get through here.
void Type(GMOvMutatorColorLineEdit* edit, const QString& text) {
    edit->GetLineEdit()->setText(text);
    QTest::keyClick(edit->GetLineEdit(), Qt::Key_Return);
}

bool Accepts(GMOvMutatorColorLineEdit* edit, const char* number) {
    // QValidator::validate takes text and position by non-const reference and may change them, so
    // both need to be local variables.
    QString text = QString::fromLatin1(number);
    int position = text.size();
    // An Intermediate result counts as refused too, which matters because a validator may give
    // that instead of Invalid for a number beyond its limits.
    return edit->GetLineEdit()->validator()->validate(text, position) == QValidator::Acceptable;
}

TEST_F(GMOvSelectColorRangeTest, HandlerBoundWidgetsStoreAndReadBack) {
    // The radio entry lists its values in button order: "SelectAllSpotColors#0" is the button for
    // "true", the next one is for "false".
    const std::vector<Bound> bound = {
        {"CheckConvertedValues", Kind::kBox, "CheckConvertedValues", {}},
        {"SelectAllSpotColors", Kind::kRadio, "SelectAllSpotColors", {"true", "false"}},
        {"AllowSpotColorsInDeviceN", Kind::kBox, "AllowSpotColorsInDeviceN", {}}};
    const auto visitor = Create<GOVisitorBase>(1229);
    ASSERT_NE(visitor, nullptr);
    // The record holds the spot settings for DeviceN and Separation only.
    Store<int32_t>(*visitor, "ColorSpaceType", 64);
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvSelectColorRange");
        // Before anything is changed, each widget has to show what the visitor holds.
        for (const Bound& b : bound)
            EXPECT_EQ(Shown(pane.get(), b), ValueText(*visitor, b.key)) << b.widget;
    }
    // The visitor is kept over the rounds, so a later widget is tried with the earlier changes
    // still in place. Only the pane is new each time.
    for (const Bound& b : bound) {
        SCOPED_TRACE(b.widget);
        // Declared outside the block because it is compared again after the first pane is
        // destroyed.
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            // The signal is given as a string because the pointer from Build has a more general
            // type than the class that declares VisitorChanged.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
            // At least one, not exactly one: a single user action may report more than once.
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
        }
        // A new pane can know the value only from the visitor, so this shows that the widget reads
        // as well as writes.
        EXPECT_EQ(Shown(Build(visitor.get()).get(), b), expected);
        EXPECT_EQ(ValueText(*ReadBackStored(*visitor), b.key), expected);
    }
    // The colorant name is typed text, enabled only for a spot colour chosen by name.
    Store(*visitor, "SelectAllSpotColors", false);
    {
        const auto pane = Build(visitor.get());
        auto* name = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("ColorantName"));
        EXPECT_TRUE(name->isEnabled());
        // Unlike the range fields, this one needs no Return key: the new text is stored at once.
        name->setText(QStringLiteral("Orange"));
        // Switching to all spot colours disables the name field but does not clear its value.
        // "Orange" is still in the record below, next to "true" for SelectAllSpotColors.
        Find<QAbstractButton>(pane.get(), QStringLiteral("SelectAllSpotColors#0"))->click();
        EXPECT_FALSE(name->isEnabled());
    }
    // ValueText has no text for this setting and gives "?", so the name is fetched as a GString
    // below.
    EXPECT_EQ(ValueText(*visitor, "ColorantName"), "?");
    const auto read = ReadBackStored(*visitor);
    const GSharedObject<GValueImp> held = read->GetSetting(GBuffer("ColorantName"));
    ASSERT_NE(GetValueAs<GString>(held.Get()), nullptr);
    EXPECT_EQ(GString::ToStdString(*GetValueAs<GString>(held.Get()), GUtf8EncodingGet()), "Orange");
    EXPECT_EQ(ValueText(*read, "SelectAllSpotColors"), "true");
}

// Each stored colour-space code: the item shown, the rows and their names, and the sections.
TEST_F(GMOvSelectColorRangeTest, ColorSpaceChoosesRowsAndSections) {
    // Code 1028 belongs to no item. The combo box then stands at index 0, as it does for 520, but
    // no row or section is shown, so the index alone does not tell the two apart.
    const struct {
        int32_t code;
        int item;
        QStringList rows;
        bool converted;
        bool spot;
        bool deviceN;
    } cases[] = {
        {520, 0, {"Gray"}, true, false, false},
        {513, 1, {"Red", "Green", "Blue"}, true, false, false},
        {514, 2, {"Cyan", "Magenta", "Yellow", "Black"}, true, false, false},
        {32, 3, {"Tint"}, false, true, false},
        {64, 4, {"Cyan", "Magenta", "Yellow", "Black"}, false, false, true},
        {1032, 5, {"Gray"}, false, false, false},
        {1025, 6, {"Red", "Green", "Blue"}, false, false, false},
        {1028, 0, {}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A new visitor for each code, so no setting is carried over from the case before.
        const auto visitor = Create<GOVisitorBase>(1229);
        Store<int32_t>(*visitor, "ColorSpaceType", c.code);
        const auto pane = Build(visitor.get());
        EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("ColorSpaceType"))->currentIndex(),
                  c.item);
        for (int row = 1; row <= 4; ++row) {
            // For 513 there are three names, so rows 1 to 3 are shown and row 4 is hidden. For
            // 1028 the list is empty and all four are hidden.
            const bool shown = row <= c.rows.size();
            // The pane is never shown here, so isVisible would be false for every field. isHidden
            // tells whether the field itself was hidden.
            EXPECT_EQ(!Range(pane.get(), "RangeFrom", row)->isHidden(), shown) << row;
            EXPECT_EQ(!Range(pane.get(), "RangeTo", row)->isHidden(), shown) << row;
            if (shown) {
                // Rows count from 1 but the list from 0, hence the minus one.
                EXPECT_EQ(
                    Find<QLabel>(pane.get(), QStringLiteral("ComponentName%1").arg(row))->text(),
                    c.rows[row - 1]);
            }
        }
        EXPECT_EQ(!Find<QWidget>(pane.get(), QStringLiteral("CheckConvertedValues"))->isHidden(),
                  c.converted);
        EXPECT_EQ(!Find<QWidget>(pane.get(), QStringLiteral("SpotSection"))->isHidden(), c.spot);
        EXPECT_EQ(
            !Find<QWidget>(pane.get(), QStringLiteral("AllowSpotColorsInDeviceN"))->isHidden(),
            c.deviceN);
        // Building stores nothing: an unknown code stays until an item is picked.
        EXPECT_EQ(ValueText(*visitor, "ColorSpaceType"), std::to_string(c.code));
    }
    // Picking each item stores its code and shows its rows.
    const int32_t codes[] = {520, 513, 514, 32, 64, 1032, 1025};
    const auto visitor = Create<GOVisitorBase>(1229);
    const auto pane = Build(visitor.get());
    auto* combo = Find<QComboBox>(pane.get(), QStringLiteral("ColorSpaceType"));
    // QComboBox signals only a real change of index, and each step here moves to a different item
    // from the last.
    for (int item = 6; item >= 0; --item) {
        SCOPED_TRACE(item);
        combo->setCurrentIndex(item);
        EXPECT_EQ(ValueText(*visitor, "ColorSpaceType"), std::to_string(codes[item]));
        EXPECT_EQ(ValueText(*ReadBackStored(*visitor), "ColorSpaceType"),
                  std::to_string(codes[item]));
        // Row 3 exists only for spaces of three or four components, so it must come and go as the
        // items change: shown for 1025, hidden for 1032, shown again for 64.
        EXPECT_EQ(!Range(pane.get(), "RangeFrom", 3)->isHidden(),
                  codes[item] == 513 || codes[item] == 514 || codes[item] == 64 ||
                      codes[item] == 1025);
    }
}

// From 40 and To 30 stored: the fields' limits keep From below To; one edit writes all eight.
TEST_F(GMOvSelectColorRangeTest, RangesAreWrittenTogetherAndLimitEachOther) {
    const auto action = Create<GOVisitorBase>(1229);
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    visitor->Declare<int32_t>("ColorSpaceType", 514);
    // The type is named because 40 is an int literal and the range settings must be double.
    visitor->Declare<double>("RangeFrom1", 40);
    visitor->Declare<double>("RangeTo1", 30);
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvSelectColorRange");
    GMOvMutatorColorLineEdit* from = Range(pane.get(), "RangeFrom", 1);
    GMOvMutatorColorLineEdit* to = Range(pane.get(), "RangeTo", 1);
    // The stored pair contradicts itself, yet both numbers are shown as stored. The limits bear on
    // what is typed, not on what is loaded.
    EXPECT_EQ(from->GetValue(), 40.0);
    EXPECT_EQ(to->GetValue(), 30.0);
    // From may go up to the current To, 30, so 30 passes and 30.5 does not. To may go down to the
    // current From, 40, so 40 passes and 39.5 does not.
    EXPECT_TRUE(Accepts(from, "30"));
    EXPECT_FALSE(Accepts(from, "30.5"));
    EXPECT_TRUE(Accepts(to, "40"));
    EXPECT_FALSE(Accepts(to, "39.5"));
    // Neither building the pane nor asking the validators may write to the action.
    EXPECT_EQ(visitor->mWriteCount, 0);
    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
    Type(to, QStringLiteral("60"));
    // Four rows with two sides each give eight writes for one edit, though only RangeTo1 changed.
    // The listener still hears of it once.
    EXPECT_EQ(visitor->mWriteCount, 8);
    EXPECT_EQ(changed.count(), 1);
    // ValueText puts "d " before a double, so this checks the type along with the number.
    EXPECT_EQ(ValueText(*visitor, "RangeTo1"), "d 60");
    EXPECT_EQ(ValueText(*visitor, "RangeFrom1"), "d 40");
    // The new To lets From go up to 60; an emptied field counts as 0.
    EXPECT_TRUE(Accepts(from, "55"));
    Type(Range(pane.get(), "RangeFrom", 2), QString());
    // The second edit writes all eight again: 8 + 8 = 16.
    EXPECT_EQ(visitor->mWriteCount, 16);
    EXPECT_EQ(ValueText(*visitor, "RangeFrom2"), "d 0");
    // Through the real action: typed ranges read back from the record.
    const auto real = Create<GOVisitorBase>(1229);
    Store<int32_t>(*real, "ColorSpaceType", 514);
    {
        const auto realPane = Build(real.get());
        // To goes first because it caps From: once it is 60, the 40 typed next is within the limit
        // whatever To was before.
        Type(Range(realPane.get(), "RangeTo", 1), QStringLiteral("60"));
        Type(Range(realPane.get(), "RangeFrom", 1), QStringLiteral("40"));
    }
    const auto read = ReadBackStored(*real);
    EXPECT_EQ(ValueText(*read, "RangeFrom1"), "d 40");
    EXPECT_EQ(ValueText(*read, "RangeTo1"), "d 60");
    const auto rebuilt = Build(real.get());
    EXPECT_EQ(Range(rebuilt.get(), "RangeFrom", 1)->GetValue(), 40.0);
}

TEST_F(GMOvSelectColorRangeTest, FillAndStrokeKeepOneBoxChecked) {
    // CheckWhat is 1 for fill, 2 for stroke and 3 for both. Unchecking the last checked box checks
    // the other: from 1, a click on FillColor gives 2. From 3, the same click just leaves stroke,
    // also 2. A stored 0 shows both boxes clear, and the entry without a click expects building
    // the pane to leave it at 0.
    const struct {
        int32_t stored;
        bool fill;
        bool stroke;
        const char* click;
        int32_t written;
    } cases[] = {{0, false, false, nullptr, 0},     {0, false, false, "FillColor", 1},
                 {1, true, false, "FillColor", 2},  {2, false, true, "StrokeColor", 1},
                 {3, true, true, "StrokeColor", 1}, {3, true, true, "FillColor", 2},
                 {2, false, true, "FillColor", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << (c.click ? c.click : "-"));
        const auto visitor = Create<GOVisitorBase>(1229);
        Store<int32_t>(*visitor, "CheckWhat", c.stored);
        {
            const auto pane = Build(visitor.get());
            EXPECT_EQ(
                Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("FillColor"))->isChecked(),
                c.fill);
            EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("StrokeColor"))
                          ->isChecked(),
                      c.stroke);
            if (c.click)
                Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(c.click))->click();
        }
        EXPECT_EQ(ValueText(*visitor, "CheckWhat"), std::to_string(c.written));
        EXPECT_EQ(ValueText(*ReadBackStored(*visitor), "CheckWhat"), std::to_string(c.written));
    }
}

// A range field takes a variable: its key is bound; the shared preferences' notice reloads the
// fields from the action.
TEST_F(GMOvSelectColorRangeTest, RangeFieldsTakeVariablesAndReloadOnPreferenceNotices) {
    const auto visitor = Create<GOVisitorBase>(1229);
    Store<int32_t>(*visitor, "ColorSpaceType", 514);
    const auto pane = Build(visitor.get());
    auto* from = Range(pane.get(), "RangeFrom", 2);
    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
    // The binding is kept under the field's setting key, not under the variable's name, so the
    // lookup below asks for "RangeFrom2" and gets "Lower".
    from->SetVariable(QStringLiteral("Lower"));
    GName key;
    key.Assign(GBuffer("RangeFrom2"));
    const GString* bound = visitor->GetVariableBindings().Find(key);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(GString::ToStdString(*bound, GUtf8EncodingGet()), "Lower");
    EXPECT_GE(changed.count(), 1);
    // The action changes behind the pane; a preference notice shows it.
    Store<double>(*visitor, "RangeTo3", 25.0);
    GQUIPreferenceBridge& bridge = GQUIPreferenceBridge::Instance();
    // The old value is kept so that the shared preference ends as it began. Going to the opposite
    // and back makes a real change whichever value it had.
    const bool before = bridge.RGBValuesInPercent();
    bridge.SetRGBValuesInPercent(!before);
    bridge.SetRGBValuesInPercent(before);
    EXPECT_EQ(Range(pane.get(), "RangeTo", 3)->GetValue(), 25.0);
}

// The pane answers for the observer it is of the shared preferences in casts by name.
TEST_F(GMOvSelectColorRangeTest, CastsToItsObserverBase) {
    const auto visitor = Create<GOVisitorBase>(1229);
    GMOvSelectColorRange pane(visitor.get(), nullptr);
    // qt_metacast returns a void pointer, and with several bases the GObserver part can lie at
    // another address than the pane itself. The expected pointer is therefore cast to the base
    // before it becomes void.
    EXPECT_EQ(pane.qt_metacast("GObserver"), static_cast<void*>(static_cast<GObserver*>(&pane)));
    EXPECT_EQ(pane.qt_metacast("GMOvVisitorPane"),
              static_cast<void*>(static_cast<GMOvVisitorPane*>(&pane)));
}

TEST_F(GMOvSelectColorRangeTest, WrongTypesRefuseThePane) {
    const auto action = Create<GOVisitorBase>(1229);
    ASSERT_NE(action, nullptr);
    {
        // The stand-in as it is builds the pane.
        const auto intact = Mimic(*action);
        // This control case shows that a refusal below comes from the one setting that was
        // replaced.
        EXPECT_NO_THROW(GMOvSelectColorRange(intact.get(), nullptr));
    }
    // asBool picks the wrong type: a bool for some keys, an int32_t of 1 for the others. RangeTo3
    // shows that even a whole number is not taken in place of a double.
    const struct {
        const char* key;
        bool asBool;
    } cases[] = {
        {"CheckWhat", true},  {"ColorSpaceType", true},        {"RangeTo3", false},
        {"RangeFrom1", true}, {"CheckConvertedValues", false}, {"AllowSpotColorsInDeviceN", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto visitor = Mimic(*action);
        if (c.asBool)
            visitor->Declare<bool>(c.key, true);
        else
            visitor->Declare<int32_t>(c.key, 1);
        // Stays 0 if nothing is thrown, so a pane that accepts the wrong type fails the comparison
        // with 2450.
        int32_t errorId = 0;
        try {
            GMOvSelectColorRange pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The refusal has to come before any write, so the action is left as it was.
        EXPECT_EQ(visitor->mWriteCount, 0);
        // The constructor throws, but Build over the same visitor yields a GMOvUnknown pane with a
        // message instead.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovselectcolorrangetest
