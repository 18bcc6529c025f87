// The panes of the graphics-state actions of flatness, halftone origin and phase, graphics-state
// content, tiling patterns, thin objects and text point sizes, over their real visitors. Each
// pane shows its action's defaults, each bound widget writes the value it stands for, the rebuilt
// pane shows it and the written record reads back; the point-size check chosen on its pane
// reports the text sizes mutool's trace finds on a corpus page.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/check-action-panes/GMOvCheckByTilingPatternSpace.h"
#include "ui/check-action-panes/GMOvCheckFlatness.h"
#include "ui/check-action-panes/GMOvCheckHalftoneOrigin.h"
#include "ui/check-action-panes/GMOvCheckHalftonePhase.h"
#include "ui/check-action-panes/GMOvCheckTextPointSize.h"
#include "ui/check-action-panes/GMOvCheckThinObject.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/widgets/GMOvHTOValuePane.h"
#include "ui/select-action-panes/GMOvSelectByTilingPatternSpace.h"
#include "ui/select-action-panes/GMOvSelectExtGState.h"
#include "ui/select-action-panes/GMOvSelectFlatness.h"
#include "ui/select-action-panes/GMOvSelectHalftoneOrigin.h"
#include "ui/select-action-panes/GMOvSelectTextPointSize.h"
#include "ui/select-action-panes/GMOvSelectThinObject.h"
#include "ui/select-action-panes/GMOvSelectTilingPatternContentsFromParent.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/output/GOVCheckTextPointSize.h"
#include "visitors/output/GOVSelectHalftonePhase.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovdeviceparameterpanestest {

using boundwidgets::Build;
using boundwidgets::ReadBackStored;

// What a bound widget is and holds.
enum class Kind {
    kPopup,    // a combo box of a long
    kCheckBox, // a bool
    kRadio,    // radio buttons named key#value, of a long
    kNumber,   // a line edit of a double, the texts typed
    kLength,   // a unit spin box of a double in points
};

// One widget and the setting it edits. The key serves twice, as the setting's name and as the
// widget's object name, so a test finds both from one string; radio buttons add the value to it.
// The values list must not be empty and needs at least two different entries, because the
// round-trip test first moves to a neighbouring value.
struct Bound {
    const char* key;
    Kind kind;
    // Popups and radio buttons: the texts, item i storing values[i]. Numbers: the texts typed,
    // text i storing values[i]. Check boxes and lengths: no texts.
    QStringList items;
    // Doubles for every kind, so that one table and one comparison serve bools, longs and lengths.
    // The whole numbers used here, up to 0x4FFC00, are held exactly by a double, so comparing with
    // == is sound.
    std::vector<double> values;
};

// What one action id must produce: the pane class, its handler count, its label texts in child
// order and its bound widgets. The tests loop over these rows, so an action added to the table is
// covered by several of them at once.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    // Not simply the size of bound. The halftone-origin panes report 3 with two rows, because the
    // origin pane is not listed there, and 4814 reports 0 with one row, because its radio group
    // writes without a registered handler.
    int32_t handlers;
    QStringList labels;
    std::vector<Bound> bound;
};

// The order of the items as shown, which says nothing about the stored codes: the point-size panes
// store 1 to 6 in this order, while pane 3142 stores 1, 3, 4, 5, 6, 2 for the same texts.
const QStringList kComparisons = {"less than",    "less than or equal to", "equal to",
                                  "not equal to", "more than or equal to", "more than"};
// Copied from the list above, which must stay above it: namespace-scope objects of one file are
// initialised from top to bottom. The same holds for kCases, which copies all these constants.
const QStringList kFlatnessComparisons = kComparisons;
const char* const kHTOExplanation =
    "Halftone Origin coordinates can be specified relative to the lower-left corner of the Media "
    "Box or in form space of the outer selected Form XObject.";
const QStringList kHTOLabels = {"Halftone Origin", "X:", "Y:", kHTOExplanation};
// The value is the item's position here, so a stored 1 shows "equal to".
const Bound kPredicate = {"Predicate", Kind::kPopup, {"not equal to", "equal to"}, {0, 1}};
const Bound kThinType = {"ThinObjectType", Kind::kPopup, {"Stroke", "Filled rectangle"}, {0, 1}};
const Bound kCombined = {"AllowCombined", Kind::kCheckBox, {}, {0, 1}};
// Ends with 0, the spin box's minimum, so the lower limit is also stored and read back.
const Bound kThinWidth = {"RefVisualWidth", Kind::kLength, {}, {0.25, 2, 0}};
const Bound kCheckSizeOperator = {
    "CompareOperator", Kind::kPopup, kComparisons, {1, 2, 3, 4, 5, 6}};
// None of these texts has more than one decimal, because this field rounds to one. A text such as
// "0.25" would not come back as typed; it is used for the select's size, which keeps two.
const Bound kCheckSize = {"PointSize", Kind::kNumber, {"12.5", "6", "0.3"}, {12.5, 6, 0.3}};
const QStringList kCheckSizeLabels = {"Text point size must be", "pt"};

Bound Box(const char* key) {
    return {key, Kind::kCheckBox, {}, {0, 1}};
}

// In each row values[i] belongs to items[i], in the order shown and not in numeric order: in 3142
// the last item, "more than", stores 2. The method must stay the first entry of 4951 and 4952,
// since two tests take it with bound.front(). An id added here also needs an entry in PaneMakers.
const PaneCase kCases[] = {
    {3141,
     "GMOvCheckFlatness",
     2,
     {"Flatness is"},
     {{"Operator", Kind::kPopup, {"Minimum", "Maximum"}, {1, 2}},
      {"Flatness", Kind::kNumber, {"12.5", "0.25", "100"}, {12.5, 0.25, 100}}}},
    {3142,
     "GMOvSelectFlatness",
     2,
     {"Select objects with a flatness"},
     {{"Operator", Kind::kPopup, kFlatnessComparisons, {1, 3, 4, 5, 6, 2}},
      {"Flatness", Kind::kNumber, {"12.5", "0.5", "100"}, {12.5, 0.5, 100}}}},
    {4952,
     "GMOvCheckHalftoneOrigin",
     3,
     kHTOLabels,
     {{"LogMethod",
       Kind::kRadio,
       {"Log objects with default HTO value", "Log objects with non-default HTO value",
        "Log objects with a HTO value as follows"},
       {1, 0, 2}},
      kPredicate}},
    {4951,
     "GMOvSelectHalftoneOrigin",
     3,
     kHTOLabels,
     {{"SelectionMethod",
       Kind::kRadio,
       {"Select objects with default HTO value", "Select objects with non-default HTO value",
        "Select objects with a HTO value as follows"},
       {1, 0, 2}},
      kPredicate}},
    {3162,
     "GMOvCheckHalftonePhase",
     1,
     {"Apply this check on"},
     {{"Purpose",
       Kind::kPopup,
       {"Paths", "Text", "Images", "All rendering objects"},
       {0x800, 0x4000, 0x8000, 0x4FFC00}}}},
    {2091,
     "GMOvSelectExtGState",
     1,
     {"Select the following objects"},
     {{"Type",
       Kind::kPopup,
       {"None", "With non-PDF/X or PDF/A compliant halftone info", "With transfer function info",
        "With halftone info"},
       {0, 1, 2, 3}}}},
    {4904,
     "GMOvCheckByTilingPatternSpace",
     5,
     {},
     {Box("CheckFill"), Box("CheckStroke"), Box("CheckImage"), Box("CheckByColored"),
      Box("CheckByUncolored")}},
    {4903,
     "GMOvSelectByTilingPatternSpace",
     5,
     {},
     {Box("SelectFill"), Box("SelectStroke"), Box("SelectImage"), Box("SelectByColored"),
      Box("SelectByUncolored")}},
    {4814,
     "GMOvSelectTilingPatternContentsFromParent",
     0,
     {"Action:"},
     {{"SelectAction",
       Kind::kRadio,
       {"Select the tiling pattern content if the parent object is selected.",
        "Select everything except the tiling pattern content of parent objects that are not "
        "selected."},
       {0, 1}}}},
    {4888,
     "GMOvCheckThinObject",
     3,
     {"Width of", "must not be less than"},
     {kThinType, kCombined, kThinWidth}},
    {4760,
     "GMOvSelectThinObject",
     3,
     {"Select objects with width of", "smaller than"},
     {kThinType, kCombined, kThinWidth}},
    {1121, "GMOvCheckTextPointSize", 2, kCheckSizeLabels, {kCheckSizeOperator, kCheckSize}},
    {1122, "GMOvCheckTextPointSize", 2, kCheckSizeLabels, {kCheckSizeOperator, kCheckSize}},
    {1147, "GMOvCheckTextPointSize", 2, kCheckSizeLabels, {kCheckSizeOperator, kCheckSize}},
    {4720, "GMOvCheckTextPointSize", 2, kCheckSizeLabels, {kCheckSizeOperator, kCheckSize}},
    {1233,
     "GMOvSelectTextPointSize",
     2,
     {"Select text lines with point size", "pt"},
     {{"Operator", Kind::kPopup, kComparisons, {1, 2, 3, 4, 5, 6}},
      {"PointSize", Kind::kNumber, {"12.5", "0.25", "7"}, {12.5, 0.25, 7}}}},
};

// An unknown id is recorded as a failure and the first row is returned, so the caller still gets a
// valid reference and the test ends normally instead of crashing.
const PaneCase& CaseOf(int32_t id) {
    for (const PaneCase& c : kCases) {
        if (c.id == id)
            return c;
    }
    ADD_FAILURE() << "no case for " << id;
    return kCases[0];
}

// The returned reference points into the row, so passing an element of kCases keeps it valid for
// the whole run. The key is compared as a std::string because comparing two char pointers would
// compare addresses. As in CaseOf, a miss is a recorded failure with a usable fallback, which
// needs a row with at least one entry.
const Bound& BoundOf(const PaneCase& c, const char* key) {
    for (const Bound& b : c.bound) {
        if (std::string(b.key) == key)
            return b;
    }
    ADD_FAILURE() << "no key " << key << " in " << c.id;
    return c.bound.front();
}

// Brings a setting of any kind to the double that Bound::values uses; a checked box becomes 1. The
// kind picks the type asked of SettingOf, so a row with the wrong kind would ask for a type the
// setting does not have.
double ValueOf(const GOVisitorBase& visitor, const Bound& b) {
    switch (b.kind) {
    case Kind::kCheckBox:
        return SettingOf<bool>(visitor, b.key) ? 1 : 0;
    case Kind::kNumber:
    case Kind::kLength:
        return SettingOf<double>(visitor, b.key);
    case Kind::kPopup:
    case Kind::kRadio:
        break;
    }
    return SettingOf<int32_t>(visitor, b.key);
}

// Writes the setting directly, without a widget. The template argument fixes the stored type as
// int32_t, which matters because panes refuse settings of another type. Tests that use it on a
// real visitor call LoadSettings before they build the pane.
void Store(GOVisitorBase& visitor, const char* key, int32_t value) {
    visitor.SetSetting(GBuffer(key),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value)));
}

// Kept apart from Store so that the type follows from the call: 4.257 passed to Store would be cut
// to 4 and stored as a long.
void StoreDouble(GOVisitorBase& visitor, const char* key, double value) {
    visitor.SetSetting(GBuffer(key),
                       GSharedObject<GValueImp>(new GConcreteValueImp<double>(value)));
}

// Accepts null and then returns an empty list, so a missing combo appears as a list mismatch
// instead of a crash.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The search is recursive, so labels inside nested panes are included, and the order is that of
// the children. Adding or moving a label in a pane therefore changes the list the table has to
// give.
QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Builds the object name from the key and the stored value, not the button's position:
// "LogMethod#0" is the second button of its pane. Gives null when there is no such button.
QRadioButton* RadioOf(const QWidget* pane, const Bound& b, double value) {
    return pane->findChild<QRadioButton*>(QString::fromLatin1(b.key) + QLatin1Char('#') +
                                          QString::number(int(value)));
}

// Exact comparison works because the shown text and the table's literal parse to the same double,
// as "0.3" and 0.3 do. A value that is not listed gives -1.
int IndexOf(const Bound& b, double value) {
    for (size_t i = 0; i < b.values.size(); ++i) {
        if (b.values[i] == value)
            return int(i);
    }
    return -1;
}

// What the widget shows, as the index of the value it stands for (check boxes: 0 or 1); for
// numbers and lengths, the index of the shown value among the values, -1 for another.
int Shown(const GMOvActionPane* pane, const Bound& b) {
    const QString name = QString::fromLatin1(b.key);
    switch (b.kind) {
    case Kind::kCheckBox: {
        const auto* box = pane->findChild<GvvCheckBoxWithVariable*>(name);
        EXPECT_NE(box, nullptr) << b.key;
        // -2 tells a missing widget from -1, which stands for a widget that shows none of the
        // listed values.
        return box ? (box->isChecked() ? 1 : 0) : -2;
    }
    case Kind::kRadio:
        // Each button is looked up by its value until a checked one is found, and the result is
        // the position in values: with the order 1, 0, 2 a stored 0 comes out as 1. No checked
        // button gives -1.
        for (size_t i = 0; i < b.values.size(); ++i) {
            const QRadioButton* button = RadioOf(pane, b, b.values[i]);
            EXPECT_NE(button, nullptr) << b.key << " " << b.values[i];
            if (button && button->isChecked())
                return int(i);
        }
        return -1;
    case Kind::kNumber: {
        const auto* edit = pane->findChild<GvvLineEditWithVariable*>(name);
        EXPECT_NE(edit, nullptr) << b.key;
        // An empty or unreadable text parses as 0, which no number row lists, so it comes out as
        // -1.
        return edit ? IndexOf(b, edit->text().toDouble()) : -2;
    }
    case Kind::kLength: {
        const auto* box = pane->findChild<GvvUnitSpinBoxWithVariable*>(name);
        EXPECT_NE(box, nullptr) << b.key;
        return box ? IndexOf(b, box->value()) : -2;
    }
    case Kind::kPopup:
        break;
    }
    const auto* combo = pane->findChild<QComboBox*>(name);
    EXPECT_NE(combo, nullptr) << b.key;
    return combo ? combo->currentIndex() : -2;
}

// Makes the widget show the index's value as the user would.
void Drive(GMOvActionPane* pane, const Bound& b, int index) {
    const QString name = QString::fromLatin1(b.key);
    switch (b.kind) {
    case Kind::kCheckBox: {
        auto* box = pane->findChild<GvvCheckBoxWithVariable*>(name);
        // A fatal assertion leaves just this function. The caller goes on, and its own checks then
        // fail as well.
        ASSERT_NE(box, nullptr) << b.key;
        // A click toggles the box, so it is clicked only when its state differs from the wanted
        // one; an unconditional click could turn it the wrong way.
        if (box->isChecked() != (index == 1))
            box->click();
        return;
    }
    case Kind::kRadio: {
        QRadioButton* button = RadioOf(pane, b, b.values[size_t(index)]);
        ASSERT_NE(button, nullptr) << b.key;
        // Clicking a button that is already checked leaves it checked, so no test of its state is
        // needed here.
        button->click();
        return;
    }
    case Kind::kNumber: {
        auto* edit = pane->findChild<GvvLineEditWithVariable*>(name);
        ASSERT_NE(edit, nullptr) << b.key;
        // Selecting the old text makes the first key replace it. The rest is typed key by key, so
        // the validator sees each partial text, such as "12." on the way to "12.5".
        edit->selectAll();
        QTest::keyClicks(edit, b.items[index]);
        EXPECT_EQ(edit->text(), b.items[index]) << "the validator takes the text as typed";
        return;
    }
    case Kind::kLength: {
        auto* box = pane->findChild<GvvUnitSpinBoxWithVariable*>(name);
        ASSERT_NE(box, nullptr) << b.key;
        box->setValue(b.values[size_t(index)]);
        return;
    }
    case Kind::kPopup:
        break;
    }
    auto* combo = pane->findChild<QComboBox*>(name);
    ASSERT_NE(combo, nullptr) << b.key;
    // The index is the item's position, not the stored code. Setting the current index again emits
    // no change, which is why the round-trip test moves to another item first.
    combo->setCurrentIndex(index);
}

// Each pane class built directly, without the factory's fallback.
using PaneMaker = std::function<GMOvVisitorPane*(GOVisitorBase*)>;
template <class P>
PaneMaker MakerOf() {
    // Built without a parent, so the caller owns the pane and has to delete it.
    return [](GOVisitorBase* visitor) -> GMOvVisitorPane* { return new P(visitor, nullptr); };
}
// Filled on the first call and kept for the rest of the run. Callers use at(), which throws for an
// unknown id, so the keys must cover every id in kCases.
const std::map<int32_t, PaneMaker>& PaneMakers() {
    static const std::map<int32_t, PaneMaker> makers = {
        {3141, MakerOf<GMOvCheckFlatness>()},
        {3142, MakerOf<GMOvSelectFlatness>()},
        {4952, MakerOf<GMOvCheckHalftoneOrigin>()},
        {4951, MakerOf<GMOvSelectHalftoneOrigin>()},
        {3162, MakerOf<GMOvCheckHalftonePhase>()},
        {2091, MakerOf<GMOvSelectExtGState>()},
        {4904, MakerOf<GMOvCheckByTilingPatternSpace>()},
        {4903, MakerOf<GMOvSelectByTilingPatternSpace>()},
        {4814, MakerOf<GMOvSelectTilingPatternContentsFromParent>()},
        {4888, MakerOf<GMOvCheckThinObject>()},
        {4760, MakerOf<GMOvSelectThinObject>()},
        {1121, MakerOf<GMOvCheckTextPointSize>()},
        {1122, MakerOf<GMOvCheckTextPointSize>()},
        {1147, MakerOf<GMOvCheckTextPointSize>()},
        {4720, MakerOf<GMOvCheckTextPointSize>()},
        {1233, MakerOf<GMOvSelectTextPointSize>()},
    };
    return makers;
}

class GMOvDeviceParameterPanesTest : public panetest::LandedPaneTest {
protected:
    // A visitor of the id that holds the real action's settings, with the key's value replaced.
    static std::unique_ptr<PaneTestVisitor> Holding(int32_t id, const char* key, int32_t value) {
        // Supplies the action's own defaults and is gone when the function returns. The tests then
        // work on a PaneTestVisitor, which can hold values the action would not normally store and
        // counts its loads.
        const std::unique_ptr<GOVisitorBase> real(CreateVisitor(id));
        EXPECT_NE(real, nullptr);
        auto visitor = std::make_unique<PaneTestVisitor>(id);
        // The keys of several actions in one list; HasSetting passes over those this action does
        // not have. The check-box keys of the tiling-pattern panes are not among them, so a case
        // for those would need them added.
        for (const char* k :
             {"LogMethod", "SelectionMethod", "Predicate", "HTOX", "HTOY", "CoordinateSystem",
              "Purpose", "Type", "Operator", "CompareOperator", "PointSize", "Flatness",
              "ThinObjectType", "AllowCombined", "RefVisualWidth", "SelectAction"}) {
            if (real && real->HasSetting(GBuffer(k)))
                visitor->DeclareValue(k, real->GetSetting(GBuffer(k)));
        }
        // Comes after the copying, or the action's default would replace the value under test.
        Store(*visitor, key, value);
        return visitor;
    }
};

// Each pane's texts and items, and its widgets showing the action's defaults; the build writes
// nothing.
TEST_F(GMOvDeviceParameterPanesTest, EachPaneShowsItsDefaults) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        // Read before the pane is built, so a write made while building shows up as a difference
        // at the end of the loop.
        std::vector<double> defaults;
        for (const Bound& b : c.bound)
            defaults.push_back(ValueOf(*visitor, b));
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        // The class name is checked first because the factory answers with another pane,
        // GMOvUnknown, when the right one cannot be built.
        ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
        const auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
        ASSERT_NE(visitorPane, nullptr);
        EXPECT_EQ(visitorPane->HandlerCount(), c.handlers);
        EXPECT_EQ(LabelsOf(pane.get()), c.labels);
        for (size_t i = 0; i < c.bound.size(); ++i) {
            const Bound& b = c.bound[i];
            SCOPED_TRACE(b.key);
            if (b.kind == Kind::kPopup) {
                const auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(b.key));
                ASSERT_NE(combo, nullptr);
                EXPECT_EQ(ItemsOf(combo), b.items);
            } else if (b.kind == Kind::kRadio) {
                for (size_t k = 0; k < b.values.size(); ++k) {
                    const QRadioButton* button = RadioOf(pane.get(), b, b.values[k]);
                    ASSERT_NE(button, nullptr);
                    EXPECT_EQ(button->text(), b.items[int(k)]);
                }
            }
            // A default number need not be among the typed values: the size of 1121 starts at 5,
            // while its row lists 12.5, 6 and 0.3. The next test checks these defaults against
            // their own table.
            if (b.kind == Kind::kNumber || b.kind == Kind::kLength)
                continue;
            EXPECT_EQ(Shown(pane.get(), b), IndexOf(b, defaults[i]));
            EXPECT_EQ(ValueOf(*visitor, b), defaults[i]) << "the build wrote nothing";
        }
    }
}

// The defaults the actions are registered with, as their panes show them.
TEST_F(GMOvDeviceParameterPanesTest, TheNumbersShowTheActionsDefaults) {
    const struct {
        int32_t id;
        const char* key;
        const char* shown;
        const char* popupKey;
        const char* popupText;
    } cases[] = {
        {3141, "Flatness", "0", "Operator", "Minimum"},
        {3142, "Flatness", "1", "Operator", "less than"},
        // The four point-size checks share one pane, each with its own values.
        {1121, "PointSize", "5", "CompareOperator", "more than or equal to"},
        {1122, "PointSize", "20", "CompareOperator", "less than or equal to"},
        {1147, "PointSize", "70", "CompareOperator", "more than or equal to"},
        {4720, "PointSize", "5", "CompareOperator", "equal to"},
        {1233, "PointSize", "4", "Operator", "more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        const auto* edit = pane->findChild<GvvLineEditWithVariable*>(QString::fromLatin1(c.key));
        ASSERT_NE(edit, nullptr);
        // The text is compared, not the number, so the format counts too: a size of 5 must show as
        // "5" without trailing decimals.
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        const auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.popupKey));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.popupText));
    }
    // Thin objects: strokes of less than one point, stroke and fill apart.
    for (int32_t id : {4888, 4760}) {
        SCOPED_TRACE(id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        const auto pane = Build(visitor.get());
        const auto* width = pane->findChild<GvvUnitSpinBoxWithVariable*>("RefVisualWidth");
        ASSERT_NE(width, nullptr);
        EXPECT_DOUBLE_EQ(width->value(), 1.0);
        EXPECT_EQ(width->width(), 80);
        EXPECT_EQ(width->minimum(), 0.0);
        EXPECT_EQ(pane->findChild<QComboBox*>("ThinObjectType")->currentText(),
                  QStringLiteral("Stroke"));
        EXPECT_FALSE(pane->findChild<GvvCheckBoxWithVariable*>("AllowCombined")->isChecked());
    }
}

// Every value of every bound widget once: the key takes it, the rebuilt pane shows it and an
// action read from the written record holds it.
TEST_F(GMOvDeviceParameterPanesTest, EachWidgetStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        // One visitor serves all widgets of a pane, so values set for earlier widgets are still in
        // place when later ones are driven. The innermost loop then shows that writing one key did
        // not disturb the others.
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.key);
            for (size_t item = 0; item < b.values.size(); ++item) {
                SCOPED_TRACE(item);
                {
                    const auto pane = Build(visitor.get());
                    // From another value, so that every pick is a change.
                    Drive(pane.get(), b, int(item + 1) % int(b.values.size()));
                    // Made after the preparing move, so it counts the move under test alone. With
                    // three values, item 2 is reached from (2 + 1) % 3 = 0 and item 0 from 1.
                    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                    Drive(pane.get(), b, int(item));
                    // These widgets take their new value in one step and must announce it once. A
                    // number is typed key by key, so "12.5" may be announced several times; a
                    // radio button is held to at least one announcement.
                    if (b.kind == Kind::kPopup || b.kind == Kind::kCheckBox ||
                        b.kind == Kind::kLength)
                        EXPECT_EQ(changed.count(), 1);
                    else
                        EXPECT_GE(changed.count(), 1);
                    EXPECT_EQ(ValueOf(*visitor, b), b.values[item]);
                }
                // The first pane is destroyed by now, so the new one can take its state from the
                // visitor alone.
                const auto rebuilt = Build(visitor.get());
                EXPECT_EQ(Shown(rebuilt.get(), b), int(item));
                const auto read = ReadBackStored(*visitor);
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(ValueOf(*read, b), b.values[item]);
                // The other widgets' values read back with it.
                for (const Bound& other : c.bound)
                    EXPECT_EQ(ValueOf(*read, other), ValueOf(*visitor, other)) << other.key;
            }
        }
    }
}

// The halftone-origin panes: the third way of logging or selecting enables the comparison, the
// origin and its explanation, the other two disable them, and no way checked leaves them as
// built.
TEST_F(GMOvDeviceParameterPanesTest, TheHalftoneOriginControlsFollowTheMethod) {
    // The button positions follow the order 1, 0, 2 of the stored values: a stored 0 checks button
    // 1 and a stored 1 checks button 0. The value 5 matches no button, so none is checked and the
    // controls keep the enabled state they were built with.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
        int checked; // the button shown checked, -1 none
        bool enabled;
    } cases[] = {
        {4952, "LogMethod", 2, 2, true},        {4952, "LogMethod", 0, 1, false},
        {4952, "LogMethod", 1, 0, false},       {4952, "LogMethod", 5, -1, true},
        {4951, "SelectionMethod", 2, 2, true},  {4951, "SelectionMethod", 0, 1, false},
        {4951, "SelectionMethod", 1, 0, false}, {4951, "SelectionMethod", 5, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.stored);
        const Bound& b = BoundOf(CaseOf(c.id), c.key);
        const auto visitor = Holding(c.id, c.key, c.stored);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), CaseOf(c.id).paneClass);
        EXPECT_EQ(Shown(pane.get(), b), c.checked);
        const QWidget* controls[] = {pane->findChild<QComboBox*>("Predicate"),
                                     pane->findChild<GMOvHTOValuePane*>(),
                                     pane->findChild<QLabel*>("HTOExplanation")};
        for (const QWidget* widget : controls) {
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->isEnabled(), c.enabled);
        }
        // The heading is found by its text. Counting the matches keeps the check from passing when
        // no such label exists.
        int leads = 0;
        for (const QLabel* label : pane->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Halftone Origin")) {
                ++leads;
                EXPECT_EQ(label->isEnabled(), c.enabled);
            }
        }
        EXPECT_EQ(leads, 1);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), c.stored) << "the build wrote nothing";
    }
    // Checking the default button writes 1 and disables the comparison, the origin and its
    // explanation; the third button writes 2 and enables them again.
    for (int32_t id : {4951, 4952}) {
        SCOPED_TRACE(id);
        const PaneCase& pc = CaseOf(id);
        const Bound& method = pc.bound.front();
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        // Starts from the third way so that the controls are enabled and the click on the default
        // button is a real change.
        Store(*visitor, method.key, 2);
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* predicate = pane->findChild<QComboBox*>("Predicate");
        auto* origin = pane->findChild<GMOvHTOValuePane*>();
        auto* explanation = pane->findChild<QLabel*>("HTOExplanation");
        ASSERT_TRUE(predicate && origin && explanation);
        EXPECT_TRUE(predicate->isEnabled());
        // The last argument is the stored value, not the position: 1 is the default button, which
        // stands first, and 2 the one that enables the controls.
        RadioOf(pane.get(), method, 1)->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, method.key), 1);
        EXPECT_FALSE(predicate->isEnabled());
        EXPECT_FALSE(origin->isEnabled());
        EXPECT_FALSE(explanation->isEnabled());
        RadioOf(pane.get(), method, 2)->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, method.key), 2);
        EXPECT_TRUE(predicate->isEnabled());
        EXPECT_TRUE(origin->isEnabled());
        EXPECT_TRUE(explanation->isEnabled());
    }
}

// The origin pane is bound to X, Y and the coordinate system: each change writes the three, the
// rebuilt pane shows them and the written record reads back; "Predicate" 1 shows "equal to".
TEST_F(GMOvDeviceParameterPanesTest, TheHalftoneOriginIsBoundWithItsComparison) {
    for (int32_t id : {4951, 4952}) {
        SCOPED_TRACE(id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        // The third way has to be stored first, since under the other two the comparison and the
        // origin are disabled.
        Store(*visitor, CaseOf(id).bound.front().key, 2);
        Store(*visitor, "Predicate", 1);
        visitor->LoadSettings();
        {
            const auto pane = Build(visitor.get());
            EXPECT_EQ(pane->findChild<QComboBox*>("Predicate")->currentText(),
                      QStringLiteral("equal to"));
            auto* origin = pane->findChild<GMOvHTOValuePane*>();
            ASSERT_NE(origin, nullptr);
            auto* system = origin->findChild<QComboBox*>("CoordinateSystem");
            ASSERT_NE(system, nullptr);
            EXPECT_EQ(ItemsOf(system), (QStringList{"HTO on page", "HTO in form"}));
            // X and Y get different numbers, so a pane that swapped the two keys would fail below.
            origin->GetXBox()->setValue(12.5);
            origin->GetYBox()->setValue(30);
            system->setCurrentIndex(1);
        }
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "HTOX"), 12.5);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "HTOY"), 30);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "CoordinateSystem"), 1);
        const auto rebuilt = Build(visitor.get());
        auto* origin = rebuilt->findChild<GMOvHTOValuePane*>();
        ASSERT_NE(origin, nullptr);
        EXPECT_DOUBLE_EQ(origin->GetXBox()->value(), 12.5);
        EXPECT_DOUBLE_EQ(origin->GetYBox()->value(), 30);
        EXPECT_EQ(origin->GetCoordinateSystemPopup()->currentText(), QStringLiteral("HTO in form"));
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*read, "HTOX"), 12.5);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*read, "HTOY"), 30);
        EXPECT_EQ(SettingOf<int32_t>(*read, "CoordinateSystem"), 1);
        EXPECT_EQ(SettingOf<int32_t>(*read, "Predicate"), 1);
    }
}

// Stored values no item stands for show no item and stay stored until a pick.
TEST_F(GMOvDeviceParameterPanesTest, ValuesWithoutAnItemShowNone) {
    // Codes just outside a range, such as 0 and 7 for 1 to 6, and a mask no item has: 0xC800 is
    // 0x800, 0x4000 and 0x8000 together, that is paths, text and images, each of which has an item
    // while the sum has none.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
    } cases[] = {
        {3162, "Purpose", 0xC800}, {3162, "Purpose", 0},        {2091, "Type", 4},
        {2091, "Type", -1},        {3141, "Operator", 0},       {3141, "Operator", 3},
        {3142, "Operator", 0},     {3142, "Operator", 7},       {4720, "CompareOperator", 0},
        {1233, "Operator", 0},     {4888, "ThinObjectType", 2}, {4760, "ThinObjectType", 2},
        {4951, "Predicate", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << c.stored);
        const PaneCase& pc = CaseOf(c.id);
        const Bound& b = BoundOf(pc, c.key);
        const auto visitor = Holding(c.id, c.key, c.stored);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), pc.paneClass);
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        // -1 is the combo's state without a selection. Showing the first item instead would tell
        // the user something the action does not hold.
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->currentText(), QString());
        EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), c.stored);
        // From no selection any item is a change, so the pick is written. The last item is taken,
        // and its code need not be the highest: in 3142 it stores 2.
        combo->setCurrentIndex(int(b.values.size()) - 1);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), int32_t(b.values.back()));
    }
    // The edge values that do stand for an item.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
        const char* shown;
    } shown[] = {
        {3162, "Purpose", 0x4FFC00, "All rendering objects"},
        {3162, "Purpose", 0x800, "Paths"},
        {4720, "CompareOperator", 6, "more than"},
        {4952, "Predicate", 1, "equal to"},
        {3142, "Operator", 2, "more than"},
        {3142, "Operator", 3, "less than or equal to"},
    };
    for (const auto& c : shown) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << c.stored);
        const auto visitor = Holding(c.id, c.key, c.stored);
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        // Comparing texts ties a code to its meaning. In 3142 code 2 is the last item, "more
        // than", and code 3 the second, "less than or equal to", so a table in plain numeric order
        // would fail here.
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.shown));
    }
}

// What the number fields let through: the flatness from 0 to 100 with two decimals in the check
// and one in the select, the point sizes from 0 with one decimal in the check and two in the
// select. A text the limits refuse is refused or brought into them when the field is left.
TEST_F(GMOvDeviceParameterPanesTest, TheNumberFieldsKeepToTheirLimits) {
    // The stored value must agree with the text kept, not with the text typed. In 3142, with one
    // decimal, 0.25 becomes "0.3" and 0.3 is stored; in 3141, with two, it stays 0.25. Values
    // beyond the limits end on them: 150 gives 100 and -3 gives 0.
    const struct {
        int32_t id;
        const char* key;
        const char* typed;
        const char* kept; // the field's text once Return is pressed
        double stored;
    } cases[] = {
        {3141, "Flatness", "12.5", "12.5", 12.5},
        {3141, "Flatness", "0.25", "0.25", 0.25},
        {3141, "Flatness", "0.254", "0.25", 0.25},
        {3141, "Flatness", "150", "100", 100},
        {3141, "Flatness", "100.5", "100", 100},
        {3141, "Flatness", "-3", "0", 0},
        {3141, "Flatness", "abc", "0", 0},
        {3142, "Flatness", "12.5", "12.5", 12.5},
        {3142, "Flatness", "0.25", "0.3", 0.3},
        {3142, "Flatness", "0.254", "0.3", 0.3},
        {3142, "Flatness", "101", "100", 100},
        {3142, "Flatness", "-1", "0", 0},
        {1121, "PointSize", "12.5", "12.5", 12.5},
        {1121, "PointSize", "12.55", "12.6", 12.6},
        {1121, "PointSize", "-2", "0", 0},
        {1233, "PointSize", "12.5", "12.5", 12.5},
        {1233, "PointSize", "12.556", "12.56", 12.56},
        {1233, "PointSize", "-2", "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.typed);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        auto* edit = pane->findChild<GvvLineEditWithVariable*>(QString::fromLatin1(c.key));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->width(), 80);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        // On Return a line edit gives its validator's fixup the chance to correct a text that is
        // not yet acceptable, which is how a typed "-3" can end as "0".
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.kept));
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, c.key), c.stored);
    }
    // The select's size shows its two decimals, the check's its one.
    const struct {
        int32_t id;
        double stored;
        const char* shown;
    } shown[] = {
        {1233, 4.257, "4.26"}, {1121, 4.257, "4.3"}, {3141, 0.257, "0.26"}, {3142, 0.25, "0.3"}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        // The table has no key of its own: the two point-size ids are named here and the others
        // are the flatness panes. A row for another point-size id has to be added to this
        // condition.
        const char* key = c.id == 1233 || c.id == 1121 ? "PointSize" : "Flatness";
        StoreDouble(*visitor, key, c.stored);
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* edit = pane->findChild<GvvLineEditWithVariable*>(QString::fromLatin1(key));
        ASSERT_NE(edit, nullptr);
        // Shows the rounding on display: 4.257 is "4.26" with two decimals and "4.3" with one, and
        // 0.257 is "0.26" in the flatness check.
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
    }
}

// The tiling-pattern panes' layout, and the parent-content pane writing from its group's slot.
TEST_F(GMOvDeviceParameterPanesTest, TilingPatternPanes) {
    // The texts stand in child order, the three kinds of object first and the two kinds of pattern
    // after them, so the comparison also fixes the layout.
    const struct {
        int32_t id;
        QStringList texts;
    } boxes[] = {
        {4904,
         {"Text and line art must not be filled with a tiling pattern",
          "Text and line art must not be stroked with a tiling pattern",
          "Image masks must not be filled with a tiling pattern", "Check colored tiling patterns",
          "Check uncolored tiling patterns"}},
        {4903,
         {"Select text and line art filled with tiling pattern",
          "Select text and line art stroked with tiling pattern",
          "Select image masks filled with tiling pattern", "Select by colored tiling patterns",
          "Select by uncolored tiling patterns"}},
    };
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        const auto pane = Build(visitor.get());
        QStringList texts;
        for (const GvvCheckBoxWithVariable* box : pane->findChildren<GvvCheckBoxWithVariable*>())
            texts << box->text();
        EXPECT_EQ(texts, c.texts);
        // One sunken line, between the objects and the kinds of pattern.
        const QList<QFrame*> frames =
            pane->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
        int lines = 0;
        for (const QFrame* frame : frames) {
            // QLabel derives from QFrame, so labels turn up in this search and have to be passed
            // over along with frames of other shapes.
            if (qobject_cast<const QLabel*>(frame) || frame->frameShape() != QFrame::HLine)
                continue;
            ++lines;
            EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
            // The style is shape and shadow in one number: QFrame::HLine is 4 and QFrame::Sunken
            // is 48, together 52.
            EXPECT_EQ(frame->frameStyle(), 52);
        }
        EXPECT_EQ(lines, 1);
    }
    // The parent-content select: the stored action checks its button without writing; a click,
    // also on the button already checked, writes the value again and reloads the action.
    const Bound& action = BoundOf(CaseOf(4814), "SelectAction");
    // 7 stands for a value without a button of its own. The pane checks the second button for it,
    // as for 1, and leaves the 7 stored until a click writes 1 in its place.
    for (int32_t stored : {0, 1, 7}) {
        SCOPED_TRACE(stored);
        const auto visitor = Holding(4814, "SelectAction", stored);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvSelectTilingPatternContentsFromParent");
        EXPECT_EQ(Shown(pane.get(), action), stored == 0 ? 0 : 1);
        // No load while building: checking the button for the stored value must not go through the
        // path a click takes.
        EXPECT_EQ(visitor->mLoadCount, 0);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "SelectAction"), stored);
        QRadioButton* checked = RadioOf(pane.get(), action, stored == 0 ? 0 : 1);
        ASSERT_NE(checked, nullptr);
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        checked->click();
        EXPECT_TRUE(checked->isChecked());
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "SelectAction"), stored == 0 ? 0 : 1);
        EXPECT_EQ(visitor->mLoadCount, 1);
        EXPECT_EQ(changed.count(), 1);
        // The checked state does not change on this click, so a write tied to a toggle would leave
        // both counts at 1.
        checked->click();
        EXPECT_EQ(visitor->mLoadCount, 2);
        EXPECT_EQ(changed.count(), 2);
        // Picking the other button toggles two buttons, one off and one on, yet the action is
        // loaded once more and not twice.
        RadioOf(pane.get(), action, stored == 0 ? 1 : 0)->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "SelectAction"), stored == 0 ? 1 : 0);
        EXPECT_EQ(visitor->mLoadCount, 3);
    }
}

// The halftone-phase check keeps the kinds of object chosen on its pane in its record and hands
// them to the select its run list starts with; a record written before it kept them reads as
// every object.
TEST_F(GMOvDeviceParameterPanesTest, TheHalftonePhaseCheckKeepsItsPurpose) {
    const std::unique_ptr<GOVisitorBase> check(CreateVisitor(3162));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*check, "Purpose"), 0x4FFC00);
    {
        const auto pane = Build(check.get());
        auto* objects = pane->findChild<QComboBox*>("Purpose");
        ASSERT_NE(objects, nullptr);
        objects->setCurrentIndex(objects->findText(QStringLiteral("Text")));
    }
    const auto read = ReadBackStored(*check);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*read, "Purpose"), 0x4000);
    // Expanding the action that was read, not the one the pane edited, covers the whole way: pane,
    // record, action, run list.
    runlistfixture::Entries entries;
    runlistfixture::Expand({read.get()}, entries);
    auto* select = runlistfixture::EntryOf<GOVSelectHalftonePhase>(entries);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*select, "Purpose"), 0x4000);
    // An empty record, as lists written before the purpose was kept hold.
    const std::unique_ptr<GOVisitorBase> old(CreateVisitor(3162));
    // The record's dictionary is created in this document, so the document is declared first and
    // outlives the record.
    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // Missing keys are no error: reading must succeed and leave the purpose at 0x4FFC00, all
    // objects.
    ASSERT_TRUE(old->ReadSettings(record));
    old->PublishValues();
    EXPECT_EQ(SettingOf<int32_t>(*old, "Purpose"), 0x4FFC00);
}

// A key of another type than its widget needs stops the build with the general exception; the
// factory shows the action without its options instead.
TEST_F(GMOvDeviceParameterPanesTest, KeysOfAnotherTypeStopTheBuild) {
    for (const PaneCase& c : kCases) {
        for (const Bound& b : c.bound) {
            // A line edit leaves a setting of a type it does not edit alone.
            if (b.kind == Kind::kNumber)
                continue;
            SCOPED_TRACE(testing::Message() << c.id << " " << b.key);
            const std::unique_ptr<GOVisitorBase> real(CreateVisitor(c.id));
            ASSERT_NE(real, nullptr);
            // All settings are first given their proper values and then a single one is replaced,
            // so a failure can be traced to that key.
            PaneTestVisitor visitor(c.id);
            for (const Bound& other : c.bound)
                visitor.DeclareValue(other.key, real->GetSetting(GBuffer(other.key)));
            // The origin's three keys are not listed in bound and have to be copied separately;
            // actions without an origin skip them.
            for (const char* k : {"HTOX", "HTOY", "CoordinateSystem"}) {
                if (real->HasSetting(GBuffer(k)))
                    visitor.DeclareValue(k, real->GetSetting(GBuffer(k)));
            }
            // The replacement has to differ from what the widget needs. Check boxes and lengths
            // want a bool and a double, so they get a string; popups and radio buttons want a
            // long, so they get a bool.
            if (b.kind == Kind::kCheckBox || b.kind == Kind::kLength)
                visitor.Declare(b.key, GString("1"));
            else
                visitor.Declare(b.key, true);
            // Stays 0 when nothing is thrown, so a pane that builds despite the wrong type fails
            // the comparison below.
            int32_t errorId = 0;
            try {
                // Calls the constructor itself, because the factory would hide the exception
                // behind its fallback pane. Should the build succeed, the unique_ptr deletes the
                // pane, which has no parent.
                std::unique_ptr<GMOvVisitorPane> direct(PaneMakers().at(c.id)(&visitor));
            } catch (const GException& e) {
                errorId = e.GetErrorId();
            }
            EXPECT_EQ(errorId, 2450);
            // The same visitor again, now through the factory, which has to answer with
            // GMOvUnknown and its one line of text.
            const auto pane = Build(&visitor);
            auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
            ASSERT_NE(unknown, nullptr);
            EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
        }
    }
    // The origin's parts.
    for (int32_t id : {4951, 4952}) {
        for (const char* key : {"HTOX", "HTOY", "CoordinateSystem"}) {
            SCOPED_TRACE(testing::Message() << id << " " << key);
            const std::unique_ptr<GOVisitorBase> real(CreateVisitor(id));
            PaneTestVisitor visitor(id);
            for (const char* k :
                 {CaseOf(id).bound.front().key, "Predicate", "HTOX", "HTOY", "CoordinateSystem"})
                visitor.DeclareValue(k, real->GetSetting(GBuffer(k)));
            // Comes after the proper values and replaces one of them, so the other two parts of
            // the origin stay valid in each round.
            visitor.Declare(key, GString("1"));
            int32_t errorId = 0;
            try {
                std::unique_ptr<GMOvVisitorPane> direct(PaneMakers().at(id)(&visitor));
            } catch (const GException& e) {
                errorId = e.GetErrorId();
            }
            EXPECT_EQ(errorId, 2450);
            // The temporary pane lives until the end of the whole expression, so the pointer is
            // still valid when it is compared.
            EXPECT_NE(qobject_cast<GMOvUnknown*>(Build(&visitor).get()), nullptr);
        }
    }
}

// From mutool's trace: each text span's size on the page, its font size through the text and
// current matrices, as trm times the text's transform gives it.
std::vector<double> TracedTextSizes(const std::string& file, int page) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(
                  "mutool trace '" + file + "' " + std::to_string(page) + " 2>/dev/null", &output),
              0);
    std::istringstream trace(output);
    // Groups 3 and 4 are the second row of the text's matrix, and the two groups of trm are the
    // second row of the span's. The length of such a row is the vertical scale whatever the
    // rotation or flip: a row of 0 -0.5 gives 0.5, and a span row of 0 12 gives 12, so the size is
    // 12 * 0.5 = 6.
    const testregex::Regex transform("transform=\"([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+)");
    const testregex::Regex trm("trm=\"[-0-9.e]+ [-0-9.e]+ ([-0-9.e]+) ([-0-9.e]+)\"");
    std::vector<double> sizes;
    // Carried from line to line: a text element's line sets the scale for the spans that follow
    // it, up to the next text element. A span before any of them would count with 1.
    double scale = 1;
    for (std::string line; std::getline(trace, line);) {
        testregex::Match m;
        if (line.find("_text") != std::string::npos && transform.Search(line, &m))
            scale = std::hypot(std::stod(m[3]), std::stod(m[4]));
        else if (line.find("<span") != std::string::npos && trm.Search(line, &m))
            sizes.push_back(std::hypot(std::stod(m[1]), std::stod(m[2])) * scale);
    }
    return sizes;
}

// The families and the pane module, started as the pane tests start them.
struct GMOvDeviceParameterPanesSuite : panetest::LandedPaneTest {
    // Offers the inherited suite hooks under public names, so that a fixture with another base
    // class can run them.
    static void Start() { SetUpTestSuite(); }
    static void Stop() { TearDownTestSuite(); }
};

// The test needs the run-list helpers of its base and also the pane module, which that base does
// not derive from. These two hooks hide any of the same name in the base, and Google Test calls
// each once for the suite.
class GMOvTextPointSizeCheckOnCorpusTest : public runlistfixture::RunListTest {
protected:
    static void SetUpTestSuite() { GMOvDeviceParameterPanesSuite::Start(); }
    static void TearDownTestSuite() { GMOvDeviceParameterPanesSuite::Stop(); }
};

// The minimum point-size check set on its pane to "less than" 6 pt: on a corpus page the sizes it
// reports are those of the text spans of 6 pt and more that mutool's trace shows there.
TEST_F(GMOvTextPointSizeCheckOnCorpusTest, LessThanSixPointsReportsTheLargerText) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("mutool");
    std::unique_ptr<GOVisitorBase> check(CreateVisitor(1121));
    ASSERT_NE(check, nullptr);
    {
        const auto pane = Build(check.get());
        auto* comparison = pane->findChild<QComboBox*>("CompareOperator");
        auto* size = pane->findChild<GvvLineEditWithVariable*>("PointSize");
        ASSERT_NE(comparison, nullptr);
        ASSERT_NE(size, nullptr);
        comparison->setCurrentIndex(comparison->findText(QStringLiteral("less than")));
        size->selectAll();
        // Typed without Return. The setting is expected to hold 6 all the same, so the write must
        // follow the typing and not wait for the field to be left.
        QTest::keyClicks(size, QStringLiteral("6"));
    }
    EXPECT_EQ(SettingOf<int32_t>(*check, "CompareOperator"), 1);
    EXPECT_DOUBLE_EQ(SettingOf<double>(*check, "PointSize"), 6);
    // Saved and read back as an action list keeps it.
    const GADoc doc(GAMakeInMemoryDocument());
    // Lives in the in-memory document declared just before it, which therefore has to stay alive
    // until the read below is done.
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    check->WriteHeader(record);
    std::unique_ptr<GOVisitorBase> read(CreateVisitor(check->GetID()));
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->ReadSettings(record));
    // Points into the object that read owns, so read must live until the last file has been run.
    auto* typed = dynamic_cast<GOVCheckTextPointSize*>(read.get());
    ASSERT_NE(typed, nullptr);
    typed->SetSeverity(GrDefaultLogging::kWarning);

    // Counts the files that were really compared. If it stays 0 the test is skipped at the end, so
    // a run without usable files does not look like a pass.
    int tried = 0;
    // Files whose first page has text both below and above 6 pt, each text object one span.
    for (const char* file : {"pdfjs/issue12823.pdf", "pdfjs/issue7014.pdf", "pdfjs/mixedfonts.pdf",
                             "qpdf/test80a1.pdf"}) {
        const std::string path = testtools::CorpusPath(file);
        if (access(path.c_str(), R_OK) != 0)
            continue;
        SCOPED_TRACE(file);
        const std::vector<double> sizes = TracedTextSizes(path, 1);
        if (sizes.empty())
            continue;
        ++tried;
        // The distinct sizes, to the check's two decimals: a text object of the page may be
        // more than one of mutool's spans, and a span more than one text object.
        std::set<double> expected;
        int small = 0;
        for (double size : sizes) {
            // Rounded before it is compared with 6, so the limit applies to the two-decimal size:
            // 5.996 becomes 6 and is expected in the report, 5.994 becomes 5.99 and counts as
            // small.
            const double rounded = std::round(size * 100) / 100;
            if (rounded >= 6)
                expected.insert(rounded);
            else
                ++small;
        }
        // Without smaller text on the page, a check that reported every size would pass the
        // comparison below.
        EXPECT_GT(small, 0) << "the page has text the check lets pass";
        runlistfixture::Entries entries;
        // Expanded anew for each file, so no entry carries hits over from the document before.
        runlistfixture::Expand({typed}, entries);
        GODocument document(pikepdffixtures::PathOf(path));
        Run(entries, document);
        GOVCheckTextPointSize* entry = runlistfixture::EntryOf<GOVCheckTextPointSize>(entries);
        ASSERT_NE(entry, nullptr);
        std::set<double> found;
        const std::vector<GrValueRef> values =
            Values(document, entry->GetRecordConfiguration(), "ActualPointSize");
        for (const GrValueRef& value : values) {
            const GrValue* held = value.Get();
            // A size may come wrapped with its unit; the number inside is what is compared. The
            // cast after it gives null for any other kind of value, which fails the test.
            if (const auto* unit = dynamic_cast<const GrValueWithUnit*>(held))
                held = unit->GetInner();
            const auto* number = dynamic_cast<const GrValueNumber*>(held);
            ASSERT_NE(number, nullptr);
            // The same rounding as for the expected sizes, so equal sizes become identical doubles
            // and the two sets can be compared exactly.
            found.insert(std::round(number->GetValue() * 100) / 100);
        }
        // Not an equality, because several hits may share one size, while each distinct size needs
        // at least one hit. Index 0 is the page that mutool calls 1.
        EXPECT_GE(PageInstances(document, entry->GetRecordConfiguration()).at(0),
                  int(found.size()));
        EXPECT_EQ(found, expected) << sizes.size() << " spans";
    }
    if (tried == 0)
        GTEST_SKIP() << "no corpus file with text in " << testtools::CorpusPath("pdfjs");
}

} // namespace gmovdeviceparameterpanestest
