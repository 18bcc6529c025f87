// The object-geometry selections and counts, the line-art length check and the page-box checks
// over their real actions: per id, what a fresh action shows, each bound widget driven once and
// written, a rebuilt pane showing it and the stored record read back; then the edge cases of each
// pane as tables, and settings of another type.
#include "ui/check-action-panes/GMOvCheckBleedBoxWithBox.h"
#include "ui/check-action-panes/GMOvCheckLengthOfLineArt.h"
#include "ui/check-action-panes/GMOvCheckPageBoxDefined.h"
#include "ui/check-action-panes/GMOvCheckPageBoxesDifferent.h"
#include "ui/check-action-panes/GMOvCheckPageBoxesTooLarge.h"
#include "ui/select-action-panes/GMOvSelectByPathLength.h"
#include "ui/select-action-panes/GMOvSelectDenseGraphics.h"
#include "ui/select-action-panes/GMOvSelectOutsideMask.h"
#include "ui/select-action-panes/GMOvSelectOverlapping.h"
#include "ui/select-action-panes/GMOvSelectPageByBoxProps.h"
#include "ui/select-action-panes/GMOvSelectPageByNumberOfElements.h"
#include "ui/select-action-panes/GMOvSelectPageByNumberOfNodes.h"
#include "ui/select-action-panes/GMOvSelectRotated.h"
#include "ui/select-action-panes/GMOvSelectSize.h"

#include "core/streams/GException.h"
#include "core/text/GComparatorBase.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/geometry/GOVCheckLengthOfLineArt.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using panetest::PaneTestVisitor;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovobjectgeometrypanestest {

// The stored value as a number: a bool as 0 or 1, the comparison and line-art option types as
// their codes; NaN when the key holds none of these.
double ObjectGeometryNumber(const GOVisitorBase& visitor, const char* key) {
    // Held in a local for the whole function, because the typed pointers below point into the
    // value it refers to.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    if (const int32_t* number = GetValueAs<int32_t>(held.Get()))
        return *number;
    if (const double* real = GetValueAs<double>(held.Get()))
        return *real;
    // Some actions keep their comparison in this type, others as a plain int32_t. Both come out as
    // the same code, so a table row can say 6 for "more than" without naming the type.
    if (const auto* op = GetValueAs<GComparatorBase::Operator>(held.Get()))
        return int32_t(*op);
    if (const auto* option = GetValueAs<GOVCheckLengthOfLineArt::Options>(held.Get()))
        return int32_t(*option);
    // Reported as a failure that does not stop the test; the number returned after it, -1e300,
    // lies far from the values in the tables, so the comparison that asked for it fails as well.
    ADD_FAILURE() << key << " holds no value of a known type";
    return -1e300;
}

// Picks the widget class to look for, and with it how the values and the new state of a Drive row
// are to be read.
enum class Kind { kCombo, kCheck, kSpin, kEdit, kRadio };

// One bound widget: found by its object name (a radio key's buttons as "Key#id"), the values its
// items or buttons stand for, the new state it is driven to (an index, a check state, a number)
// and what the key then holds.
struct Drive {
    const char* key;
    Kind kind;
    // Position is the popup index or the button id, the entry is the code stored for it. It stays
    // empty for check boxes, spin boxes and line edits, where the state itself is the value.
    std::vector<double> values;
    // For popups and radio buttons this is a position, not a code: index 5 in kCodes1to6 stores 6,
    // and button 2 of "SelectOption" stores 668. For a check box it is 0 or 1, for the number
    // fields the number itself.
    double set;
    double stored;
    // The action keeps the setting (the page-box select holds only the box of its chosen
    // condition: the others return to their defaults once the action reloads).
    bool kept = true;
};

struct PaneCase {
    int32_t id;
    // Constructs the pane class directly instead of asking the factory, so an exception from the
    // build is not turned into a placeholder pane. The caller owns the pane it gets.
    std::function<GMOvVisitorPane*(GOVisitorBase*)> build;
    // Texts looked for among the QLabels alone. A pane whose words stand on buttons has an empty
    // list here and has them checked in a test of its own.
    QStringList labels;
    // Driven from first to last on one pane. Their number also gives the expected count of
    // handlers, so a bound widget without a row here makes its case fail.
    std::vector<Drive> drives;
};

// Turns a stored code into a popup index or button id. In {2, 3, 4, 5} the code 4 gives 2, while 1
// gives -1, which stands for no current item and for no checked button. Comparing doubles exactly
// is fine here, as the codes are small whole numbers.
int IndexOf(const std::vector<double>& values, double value) {
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : int(found - values.begin());
}

// The id is the button's position and not the stored code: "SelectOption#2" is the button for 668.
// The result is null if the pane has no such button, and callers that take it from a table assert
// on it.
QAbstractButton* Button(QWidget* pane, const char* key, int id) {
    return pane->findChild<QAbstractButton*>(QString::fromLatin1(key) + '#' + QString::number(id));
}

// The widget shows the stored value as the pane's map reads it.
void ExpectShown(QWidget* pane, const Drive& d, double stored) {
    SCOPED_TRACE(d.key);
    const QString name = QString::fromLatin1(d.key);
    switch (d.kind) {
    case Kind::kCombo: {
        auto* combo = pane->findChild<QComboBox*>(name);
        ASSERT_NE(combo, nullptr);
        // The count ties the popup to its table: an item added to the pane without a code in
        // values would otherwise go unnoticed while the index still matched.
        EXPECT_EQ(combo->count(), int(d.values.size()));
        EXPECT_EQ(combo->currentIndex(), IndexOf(d.values, stored));
        break;
    }
    case Kind::kCheck: {
        auto* check = pane->findChild<GvvCheckBoxWithVariable*>(name);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->isChecked(), stored != 0);
        break;
    }
    case Kind::kSpin: {
        auto* spin = pane->findChild<GvvUnitSpinBoxWithVariable*>(name);
        ASSERT_NE(spin, nullptr);
        EXPECT_DOUBLE_EQ(spin->value(), stored);
        break;
    }
    case Kind::kEdit: {
        auto* edit = pane->findChild<GvvLineEditWithVariable*>(name);
        ASSERT_NE(edit, nullptr);
        // QString::number writes a double with six significant digits, so 250 gives "250" but a
        // million would give "1e+06". The counts and angles used in these tables are small enough
        // to match the text in the field.
        EXPECT_EQ(edit->text(), QString::number(stored));
        break;
    }
    case Kind::kRadio: {
        // If the stored code is not in the table this is -1, no id equals it, and the loop then
        // demands that every button is unchecked.
        const int checked = IndexOf(d.values, stored);
        for (int id = 0; id < int(d.values.size()); ++id) {
            QAbstractButton* button = Button(pane, d.key, id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->isChecked(), id == checked) << id;
        }
        break;
    }
    }
}

// Changes a widget through its public interface, so the value reaches the action over the pane's
// own connections. Popups, check boxes and radio buttons are first checked not to be in the wanted
// state already; number fields have no such check, so their rows must name a value other than the
// default.
void DriveWidget(QWidget* pane, const Drive& d) {
    SCOPED_TRACE(d.key);
    const QString name = QString::fromLatin1(d.key);
    switch (d.kind) {
    case Kind::kCombo: {
        auto* combo = pane->findChild<QComboBox*>(name);
        ASSERT_NE(combo, nullptr);
        // Setting the index a popup already has emits no change signal, so nothing would be
        // written and the later comparison might pass on the default alone.
        ASSERT_NE(combo->currentIndex(), int(d.set)) << "the drive changes the widget";
        combo->setCurrentIndex(int(d.set));
        break;
    }
    case Kind::kCheck: {
        auto* check = pane->findChild<GvvCheckBoxWithVariable*>(name);
        ASSERT_NE(check, nullptr);
        // A click toggles, so the box has to start in the opposite state to end in the wanted one.
        // That is why "UsePageRotation", on by default, is driven to 0 and "IgnoreAligned", off by
        // default, to 1.
        ASSERT_NE(check->isChecked(), d.set != 0);
        check->click();
        break;
    }
    case Kind::kSpin: {
        auto* spin = pane->findChild<GvvUnitSpinBoxWithVariable*>(name);
        ASSERT_NE(spin, nullptr);
        spin->setValue(d.set);
        break;
    }
    case Kind::kEdit: {
        auto* edit = pane->findChild<GvvLineEditWithVariable*>(name);
        ASSERT_NE(edit, nullptr);
        // Puts the whole text in at once, without the check that a validator makes of each typed
        // key. The validators themselves are tested separately below.
        edit->setText(QString::number(d.set));
        break;
    }
    case Kind::kRadio: {
        QAbstractButton* button = Button(pane, d.key, int(d.set));
        ASSERT_NE(button, nullptr);
        // Clicking the button that is already checked in its group leaves the choice as it is, so
        // the row has to name another one.
        ASSERT_FALSE(button->isChecked());
        button->click();
        break;
    }
    }
}

// Collects QLabel texts only. The captions of 4887 stand on radio buttons and that of 2063 on a
// check box, so those two cases list no labels.
QStringList ObjectGeometryLabels(const QWidget* pane) {
    QStringList labels;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        labels << label->text();
    return labels;
}

// Wraps the constructor of one pane class in a function, so that the table can hold different
// classes side by side. The pane is created without a parent, so no Qt parent deletes it and the
// caller has to.
template <class P>
std::function<GMOvVisitorPane*(GOVisitorBase*)> Make() {
    return [](GOVisitorBase* visitor) { return new P(visitor, nullptr); };
}

// Item i of the popup stands for code i + 1, so driving to index 2 must store 3.
const std::vector<double> kCodes1to6 = {1, 2, 3, 4, 5, 6};
// In popup order crop, art, trim and bleed box; index 2 stores 4. The media box, 1, is not among
// them.
const std::vector<double> kFourBoxes = {2, 3, 4, 5};
// Only the crop and the trim box, so the positions are not evenly spaced codes: index 0 stores 2
// and index 1 stores 4.
const std::vector<double> kCropTrim = {2, 4};

// One case for each action id. 4742 and 4907 use the same pane class and differ in the label it
// derives from the id. The popup of 3122 has its own order of codes, {5, 6, 4, 3, 1, 2}, so its
// index 0 stores 5 and not 1. Each driven state has to differ from what a new action shows, or
// DriveWidget fails or the row shows nothing.
std::vector<PaneCase> ObjectGeometryCases() {
    return {
        {2053,
         Make<GMOvSelectSize>(),
         {"Select objects of which", "is"},
         {{"Direction", Kind::kCombo, {1, 2}, 1, 2},
          {"Operator", Kind::kCombo, kCodes1to6, 5, 6},
          {"Size", Kind::kSpin, {}, 144.5, 144.5},
          {"UsePageRotation", Kind::kCheck, {}, 0, 0}}},
        {4226,
         Make<GMOvSelectRotated>(),
         {"Select objects that are rotated", "degrees."},
         {{"Angle", Kind::kEdit, {}, -45, -45},
          {"CompareRotation", Kind::kCombo, kCodes1to6, 1, 2},
          {"NormalizeTo_0_45", Kind::kCheck, {}, 0, 0},
          {"IgnoreAligned", Kind::kCheck, {}, 1, 1}}},
        {4219,
         Make<GMOvSelectByPathLength>(),
         {"Select line art where total number of nodes is"},
         {{"SelectSubPaths", Kind::kRadio, {0, 1}, 1, 1},
          {"CompareOperator", Kind::kCombo, kCodes1to6, 2, 3},
          {"CompareValue", Kind::kEdit, {}, 250, 250}}},
        {4887,
         Make<GMOvCheckLengthOfLineArt>(),
         {},
         {{"CompareOperator", Kind::kCombo, kCodes1to6, 0, 1},
          {"PathOption", Kind::kRadio, {0, 1}, 1, 1},
          {"CompareValue", Kind::kSpin, {}, 72, 72}}},
        {2063, Make<GMOvSelectOutsideMask>(), {}, {{"SelectOutSideForm", Kind::kCheck, {}, 1, 1}}},
        {4307,
         Make<GMOvSelectOverlapping>(),
         {"This Action needs to be preceded by 2 Selects. It will select the objects from the "
          "first selection that have a bounding box that intersects with the bounding box of an "
          "object from the second selection."},
         {}},
        {4898,
         Make<GMOvSelectDenseGraphics>(),
         {"Select objects in areas with many line art or clip mask nodes.",
          "Size of the detection area (length of 1 side):", "Minimum number of nodes in an area:"},
         {{"NodesPerAreaThreshold", Kind::kEdit, {}, 250, 250},
          {"WindowSize", Kind::kSpin, {}, 20.5, 20.5}}},
        {4742,
         Make<GMOvSelectPageByNumberOfElements>(),
         {"Select pages where number of paths is"},
         {{"CompareOperator", Kind::kCombo, kCodes1to6, 3, 4},
          {"CompareValue", Kind::kEdit, {}, 12, 12}}},
        {4907,
         Make<GMOvSelectPageByNumberOfElements>(),
         {"Select pages where number of images is"},
         {{"CompareOperator", Kind::kCombo, kCodes1to6, 0, 1},
          {"CompareValue", Kind::kEdit, {}, 3, 3}}},
        {4842,
         Make<GMOvSelectPageByNumberOfNodes>(),
         {"Select pages where total number of nodes is"},
         {{"CompareOperator", Kind::kCombo, kCodes1to6, 0, 1},
          {"CompareValue", Kind::kEdit, {}, 500, 500}}},
        {3118,
         Make<GMOvSelectPageByBoxProps>(),
         {"are defined and different", "is not completely inside media box", "around"},
         {{"SelectOption", Kind::kRadio, {666, 667, 668, 669}, 2, 668},
          {"TooLargePageBox", Kind::kCombo, kFourBoxes, 3, 5},
          {"DefinedStatusPageBox", Kind::kCombo, kFourBoxes, 2, 4, false},
          {"SelectIfBoxNotDefined", Kind::kCombo, {0, 1}, 0, 0},
          {"DefinedAndDifferentPageBox", Kind::kCombo, {101, 102}, 1, 102, false},
          {"PageBox2", Kind::kCombo, kCropTrim, 1, 4},
          {"CompareOperation", Kind::kCombo, kCodes1to6, 4, 5},
          {"Points", Kind::kSpin, {}, 9, 9}}},
        {3119,
         Make<GMOvCheckPageBoxDefined>(),
         {"The following page box must be defined"},
         {{"PageBox", Kind::kCombo, kFourBoxes, 2, 4}}},
        {3120,
         Make<GMOvCheckPageBoxesDifferent>(),
         {"If both", "are defined, they must not be different"},
         {{"PageBox", Kind::kCombo, {101, 102}, 1, 102}}},
        {3121,
         Make<GMOvCheckPageBoxesTooLarge>(),
         {"The following page box must lie inside the media box"},
         {{"PageBox", Kind::kCombo, kFourBoxes, 3, 5}}},
        {3122,
         Make<GMOvCheckBleedBoxWithBox>(),
         {"Distance between", "and bleed box", "must be", "Check distance on following sides:"},
         {{"CompareOperation", Kind::kCombo, {5, 6, 4, 3, 1, 2}, 0, 5},
          {"PageBox2", Kind::kCombo, kCropTrim, 1, 4},
          {"Points", Kind::kSpin, {}, 3, 3},
          {"BleedLeft", Kind::kCheck, {}, 0, 0},
          {"BleedRight", Kind::kCheck, {}, 0, 0},
          {"BleedTop", Kind::kCheck, {}, 0, 0},
          {"BleedBottom", Kind::kCheck, {}, 0, 0},
          {"MirrorMargins", Kind::kCheck, {}, 1, 1}}},
    };
}

// The helpers here are members, so they can be used inside the tests but not by the free functions
// above, which get their visitor or pane passed in.
class GMOvObjectGeometryPanesTest : public panetest::LandedPaneTest {
protected:
    // Takes ownership of the raw pointer at once. An id without an action can give null, so the
    // tests assert on the result before they build a pane.
    static std::unique_ptr<GOVisitorBase> Fresh(int32_t id) {
        return std::unique_ptr<GOVisitorBase>(CreateVisitor(id));
    }
    // Reads the record back as the base type, so one helper serves the actions of every case;
    // settings are then compared by key and not through members of a class.
    static std::unique_ptr<GOVisitorBase> ReadBackAny(const GOVisitorBase& visitor) {
        return ReadBack<GOVisitorBase>(visitor);
    }
};

TEST_F(GMOvObjectGeometryPanesTest, EachIdShowsWritesAndSurvivesTheRecord) {
    for (const PaneCase& c : ObjectGeometryCases()) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor = Fresh(c.id);
        ASSERT_NE(visitor, nullptr);
        // A second action of the same id that is never driven. It supplies the defaults expected
        // for rows whose setting is not kept.
        const std::unique_ptr<GOVisitorBase> library = Fresh(c.id);
        {
            // The pane is destroyed at the end of this block, while the action lives on. The
            // rebuilt pane below therefore depends on what the action holds.
            std::unique_ptr<GMOvVisitorPane> pane(c.build(visitor.get()));
            // One handler for each bound widget, except in 4219, where the pane deals with the
            // "SelectSubPaths" buttons itself: three rows, two handlers.
            EXPECT_EQ(pane->HandlerCount(), int32_t(c.drives.size()) - (c.id == 4219 ? 1 : 0));
            const QStringList labels = ObjectGeometryLabels(pane.get());
            for (const QString& label : c.labels)
                EXPECT_TRUE(labels.contains(label)) << label.toStdString();
            // All widgets are checked before the first is driven, because a drive can make the
            // action reload and so change what other keys hold.
            for (const Drive& d : c.drives)
                ExpectShown(pane.get(), d, ObjectGeometryNumber(*visitor, d.key));
            // Installed after the build and the first look at the widgets, so its count starts
            // with the first drive.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            // A running total, since the spy is not cleared between drives. For 4219 it goes 2, 3,
            // 4: two for the radio click, then one each for the popup and the count.
            int announced = 0;
            for (const Drive& d : c.drives) {
                DriveWidget(pane.get(), d);
                // Read straight after its own drive and not after the loop. A setting that is not
                // kept still has to be written at this point, although it has gone back to its
                // default by the time the pane is rebuilt.
                EXPECT_DOUBLE_EQ(ObjectGeometryNumber(*visitor, d.key), d.stored) << d.key;
                // A click on a sibling radio button announces the change once per button.
                announced += d.kind == Kind::kRadio && c.id == 4219 ? 2 : 1;
                EXPECT_EQ(changed.count(), announced) << d.key;
            }
        }
        // Built on the driven action. For the two keys of 3118 that are not kept, it has to show
        // the untouched action's default, while the other rows show the driven value.
        std::unique_ptr<GMOvVisitorPane> rebuilt(c.build(visitor.get()));
        for (const Drive& d : c.drives)
            ExpectShown(rebuilt.get(), d,
                        d.kept ? d.stored : ObjectGeometryNumber(*library, d.key));
        // The record is checked apart from the rebuilt pane: a value could be held in memory and
        // shown correctly and yet not be written to the record or read from it.
        const std::unique_ptr<GOVisitorBase> read = ReadBackAny(*visitor);
        ASSERT_NE(read, nullptr);
        for (const Drive& d : c.drives)
            EXPECT_DOUBLE_EQ(ObjectGeometryNumber(*read, d.key),
                             d.kept ? d.stored : ObjectGeometryNumber(*library, d.key))
                << d.key;
    }
}

// A fresh rotation select shows "more than", 0 degrees and the 0-to-45 box checked; the angle
// takes -180 to 180 only.
TEST_F(GMOvObjectGeometryPanesTest, RotationDefaultsAndAngleRange) {
    const std::unique_ptr<GOVisitorBase> visitor = Fresh(4226);
    ASSERT_NE(visitor, nullptr);
    // The pane is a local declared after its visitor, so it is destroyed first and at no time
    // outlives the action it writes to.
    GMOvSelectRotated pane(visitor.get(), nullptr);
    auto* comparison = pane.findChild<QComboBox*>(QStringLiteral("CompareRotation"));
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(comparison->currentText(), QStringLiteral("more than"));
    auto* angle = pane.findChild<GvvLineEditWithVariable*>(QStringLiteral("Angle"));
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->text(), QStringLiteral("0"));
    auto* normalize = pane.findChild<GvvCheckBoxWithVariable*>(QStringLiteral("NormalizeTo_0_45"));
    ASSERT_NE(normalize, nullptr);
    EXPECT_TRUE(normalize->isChecked());
    EXPECT_EQ(normalize->text(), QStringLiteral("Interpret all angles as rotations between 0 and "
                                                "45 degrees from vertical or horizontal."));
    auto* ignore = pane.findChild<GvvCheckBoxWithVariable*>(QStringLiteral("IgnoreAligned"));
    ASSERT_NE(ignore, nullptr);
    EXPECT_FALSE(ignore->isChecked());
    const QValidator* validator = angle->validator();
    ASSERT_NE(validator, nullptr);
    // Both ends of the range are taken and the next whole degree beyond each is not. "45.5" lies
    // inside the range and is still refused, so the field takes whole degrees only.
    const struct {
        const char* text;
        bool acceptable;
    } angles[] = {{"180", true},   {"-180", true},  {"0", true},   {"181", false},
                  {"-181", false}, {"45.5", false}, {"360", false}};
    for (const auto& a : angles) {
        // validate takes the text and the cursor position by non-const reference and may change
        // them, so each round works on its own copies.
        QString text = QString::fromLatin1(a.text);
        int position = text.size();
        // A validator can also answer that a text is merely unfinished. Comparing with Acceptable
        // counts that as refused, whichever of the two other answers "181" gets.
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, a.acceptable)
            << a.text;
    }
}

// The direction popup stands for 1 (width) and 2 (height), not 0 and 1; other values show no
// item and write nothing.
TEST_F(GMOvObjectGeometryPanesTest, SizeDirectionCodes) {
    // Codes 0 and 3 lie just outside the two known ones on either side. Code 1 must give index 0:
    // a popup that took the code for its index would show "height" there.
    const struct {
        int32_t direction;
        int index;
    } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        // A test visitor in place of the real action, so that directions the popup cannot produce
        // can be declared.
        PaneTestVisitor visitor(2053);
        visitor.Declare("Direction", c.direction);
        // The remaining settings of the pane are declared with the types its widgets expect, since
        // a setting of another type would stop the build.
        visitor.Declare("Operator", int32_t(1));
        visitor.Declare("Size", 0.0);
        visitor.Declare("UsePageRotation", true);
        GMOvSelectSize pane(&visitor, nullptr);
        auto* direction = pane.findChild<QComboBox*>(QStringLiteral("Direction"));
        ASSERT_NE(direction, nullptr);
        EXPECT_EQ(direction->currentIndex(), c.index);
        EXPECT_EQ(direction->itemText(0), QStringLiteral("width"));
        EXPECT_EQ(direction->itemText(1), QStringLiteral("height"));
        EXPECT_EQ(visitor.mWriteCount, 0);
        // Picks an index other than the current one so that a change is sure to be signalled: from
        // 1 it goes to 0, from 0 or -1 to 1. The stored code must then be 1 or 2, never the index
        // itself.
        direction->setCurrentIndex(c.index == 1 ? 0 : 1);
        EXPECT_EQ(visitor.Get<int32_t>("Direction"), c.index == 1 ? 1 : 2);
    }
}

// The path kind is the pane's own: shown from the stored bool, and each click stores it once per
// button (the one checked and the one unchecked), reloading the action each time. "equal to" and
// "not equal to" store 3 and 4.
TEST_F(GMOvObjectGeometryPanesTest, PathLengthKindAndComparisons) {
    // Both kinds are needed, because the click goes to whichever button is not checked; together
    // the rows cover storing false and storing true.
    const struct {
        bool stored;
        bool expectSubPaths;
    } kinds[] = {{true, true}, {false, false}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.stored);
        PaneTestVisitor visitor(4219);
        visitor.Declare("SelectSubPaths", k.stored);
        visitor.Declare("CompareOperator", int32_t(6));
        visitor.Declare("CompareValue", int32_t(10000));
        GMOvSelectByPathLength pane(&visitor, nullptr);
        auto* compound = pane.findChild<QRadioButton*>(QStringLiteral("SelectSubPaths#0"));
        auto* subPaths = pane.findChild<QRadioButton*>(QStringLiteral("SelectSubPaths#1"));
        // One check for both pointers, fatal because each is used directly below.
        ASSERT_TRUE(compound && subPaths);
        EXPECT_EQ(compound->text(), QStringLiteral("Select compound paths"));
        EXPECT_EQ(subPaths->text(), QStringLiteral("Select subpaths"));
        EXPECT_EQ(subPaths->isChecked(), k.expectSubPaths);
        EXPECT_EQ(compound->isChecked(), !k.expectSubPaths);
        EXPECT_EQ(visitor.mWriteCount, 0) << "showing the kind writes nothing";
        // Building the pane may load the action too, so the loads caused by the click are counted
        // from here.
        const int32_t loads = visitor.mLoadCount;
        (k.expectSubPaths ? compound : subPaths)->click();
        EXPECT_EQ(visitor.mWriteCount, 2);
        EXPECT_EQ(visitor.mLoadCount - loads, 2);
        // Both writes of the click have to agree on the value: whichever comes last, the setting
        // ends as the kind of the button now checked.
        EXPECT_EQ(visitor.Get<bool>("SelectSubPaths"), !k.expectSubPaths);

        auto* comparison = pane.findChild<QComboBox*>(QStringLiteral("CompareOperator"));
        ASSERT_NE(comparison, nullptr);
        const struct {
            const char* text;
            int32_t code;
        } words[] = {{"equal to", 3}, {"not equal to", 4}};
        for (const auto& w : words) {
            // Finds the item by its words, so the test binds the wording to the code and does not
            // depend on the order of the list. A word that is not in the popup gives -1, which
            // selects no item.
            comparison->setCurrentIndex(comparison->findText(QString::fromLatin1(w.text)));
            EXPECT_EQ(visitor.Get<int32_t>("CompareOperator"), w.code) << w.text;
        }
        auto* count = pane.findChild<GvvLineEditWithVariable*>(QStringLiteral("CompareValue"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->width(), 50);
        QString negative = QStringLiteral("-1");
        int position = 2;
        // Asks only that "-1" is not accepted; whether the validator calls it invalid or
        // unfinished makes no difference.
        EXPECT_NE(count->validator()->validate(negative, position), QValidator::Acceptable);
    }
}

// "PathOption" 1 checks the total; 2 checks neither button in a fresh pane and writes nothing.
TEST_F(GMOvObjectGeometryPanesTest, LineArtPathOption) {
    // Options 0 and 1 check exactly one of the two buttons; 2 stands for a stored code that
    // neither button has.
    const struct {
        int32_t option;
        bool single;
        bool total;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        PaneTestVisitor visitor(4887);
        visitor.Declare("CompareOperator", int32_t(6));
        visitor.Declare("CompareValue", 1.0);
        // The cast gives the setting the type that the pane reads. As a plain int32_t even a valid
        // 0 would stop the build, and the cast also lets the table pass 2.
        visitor.Declare("PathOption", static_cast<GOVCheckLengthOfLineArt::Options>(c.option));
        GMOvCheckLengthOfLineArt pane(&visitor, nullptr);
        QAbstractButton* single = Button(&pane, "PathOption", 0);
        QAbstractButton* total = Button(&pane, "PathOption", 1);
        ASSERT_TRUE(single && total);
        EXPECT_EQ(single->text(), QStringLiteral("The length of an individual line art must be"));
        EXPECT_EQ(total->text(), QStringLiteral("The total length of line art must be"));
        EXPECT_EQ(single->isChecked(), c.single);
        EXPECT_EQ(total->isChecked(), c.total);
        // Showing an unknown option must not replace it with one of the two known ones, so merely
        // opening the pane leaves the action as it was.
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
}

// The outside-mask box shows both stored values.
TEST_F(GMOvObjectGeometryPanesTest, OutsideMaskFormBothWays) {
    // Starting from both values also makes the click run both ways, so storing true and storing
    // false are each seen once.
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        PaneTestVisitor visitor(2063);
        visitor.Declare("SelectOutSideForm", stored);
        GMOvSelectOutsideMask pane(&visitor, nullptr);
        auto* form = pane.findChild<GvvCheckBoxWithVariable*>(QStringLiteral("SelectOutSideForm"));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->text(),
                  QStringLiteral("Also select invisible objects that belong to this form"));
        EXPECT_EQ(form->isChecked(), stored);
        form->click();
        EXPECT_EQ(visitor.Get<bool>("SelectOutSideForm"), !stored);
    }
}

// The overlap select explains its rule and binds nothing.
TEST_F(GMOvObjectGeometryPanesTest, OverlappingHasOnlyItsExplanation) {
    const std::unique_ptr<GOVisitorBase> visitor = Fresh(4307);
    ASSERT_NE(visitor, nullptr);
    GMOvSelectOverlapping pane(visitor.get(), nullptr);
    EXPECT_EQ(pane.HandlerCount(), 0);
    const QList<QLabel*> labels = pane.findChildren<QLabel*>();
    // Fatal, as the first entry of the list is used next. With exactly one label, the explanation
    // is all the text that the pane shows through labels.
    ASSERT_EQ(labels.size(), 1);
    // The explanation is two sentences long; without wrapping it would be set on a single line and
    // stretch the pane.
    EXPECT_TRUE(labels[0]->wordWrap());
}

// Counts: the dense-graphics threshold starts at 1, the element and node counts at 0; none takes
// a negative number.
TEST_F(GMOvObjectGeometryPanesTest, CountFieldsRefuseTooSmallCounts) {
    // Each text is paired with whether the field's validator accepts it, so the smallest allowed
    // count and the number just below it stand side by side.
    struct Case {
        int32_t id;
        const char* key;
        std::vector<std::pair<const char*, bool>> texts;
    };
    const Case cases[] = {
        {4898,
         "NodesPerAreaThreshold",
         {{"0", false}, {"-3", false}, {"1", true}, {"99999", true}}},
        {4742, "CompareValue", {{"0", true}, {"-1", false}, {"1234", true}}},
        {4842, "CompareValue", {{"0", true}, {"-1", false}, {"500", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor = Fresh(c.id);
        ASSERT_NE(visitor, nullptr);
        // Passed to the factory as the parent of the pane. A Qt parent deletes its children, so
        // the plain pane pointer is not deleted here. The window is declared after the visitor and
        // therefore goes first.
        QWidget window;
        GMOvActionPane* pane =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        ASSERT_NE(pane, nullptr);
        auto* field = pane->findChild<GvvLineEditWithVariable*>(QString::fromLatin1(c.key));
        ASSERT_NE(field, nullptr);
        // The validator is asked directly, because setText would put a refused count into the
        // field all the same.
        const QValidator* validator = field->validator();
        ASSERT_NE(validator, nullptr);
        for (const auto& [text, acceptable] : c.texts) {
            QString value = QString::fromLatin1(text);
            int position = value.size();
            // "0" separates the two kinds of count: it is refused for the dense-graphics threshold
            // and taken by the element and node counts.
            EXPECT_EQ(validator->validate(value, position) == QValidator::Acceptable, acceptable)
                << text;
        }
    }
}

// The element-count lead follows the action's id; another id shows an empty lead above a working
// comparison.
TEST_F(GMOvObjectGeometryPanesTest, ElementCountLeadByVisitorId) {
    // 4743 is the number right after a known id and 17 lies far from both, so the lead has to
    // follow from an exact match and not from a range of ids.
    const struct {
        int32_t id;
        const char* lead;
    } cases[] = {{4742, "Select pages where number of paths is"},
                 {4907, "Select pages where number of images is"},
                 {4743, ""},
                 {17, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PaneTestVisitor visitor(c.id);
        // Declared as the operator type, which this pane needs; the same code as a plain number
        // stops its build.
        visitor.Declare("CompareOperator", GComparatorBase::kGreaterThan);
        visitor.Declare("CompareValue", int32_t(0));
        GMOvSelectPageByNumberOfElements pane(&visitor, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(&pane), QString::fromLatin1(c.lead));
        auto* comparison = pane.findChild<QComboBox*>(QStringLiteral("CompareOperator"));
        ASSERT_NE(comparison, nullptr);
        // kGreaterThan is the sixth code and so shows as index 5. Choosing index 2 below has to
        // store the third, kEqual, again in the operator type and not as a number.
        EXPECT_EQ(comparison->currentIndex(), 5);
        comparison->setCurrentIndex(2);
        EXPECT_EQ(visitor.Get<GComparatorBase::Operator>("CompareOperator"),
                  GComparatorBase::kEqual);
    }
}

// The page-box select: a stored option outside 666-669 checks no button and leaves every
// condition's widgets disabled; each option enables only its own widgets; the boxes outside a
// popup's map show no item.
TEST_F(GMOvObjectGeometryPanesTest, PageBoxSelectOptionsAndBoxes) {
    // The outer index is the id of the option button: entry 0 belongs to option 666, entry 3 to
    // 669. The loop below uses the same id for the button and for its widgets.
    const std::vector<std::vector<const char*>> widgets = {
        {"DefinedStatusPageBox", "SelectIfBoxNotDefined"},
        {"DefinedAndDifferentPageBox"},
        {"TooLargePageBox"},
        {"CompareOperation", "Points", "PageBox2"}};
    // The checked button is the option less 666, or -1 outside the range. Box codes run through
    // {2, 3, 4, 5} and second boxes through {2, 4}: in the row for 666, box 5 gives index 3 and
    // box2 2 gives index 0; in the row for 668, box2 1 is in no entry and gives -1.
    const struct {
        int32_t option;
        int checked;
        // Goes into both "DefinedStatusPageBox" and "TooLargePageBox", which map the same four
        // boxes, so a single expected index serves both popups.
        int32_t box;
        int32_t box2;
        int boxIndex;
        int box2Index;
    } cases[] = {{665, -1, 1, 3, -1, -1}, {670, -1, 6, 5, -1, -1}, {666, 0, 5, 2, 3, 0},
                 {667, 1, 2, 4, 0, 1},    {668, 2, 3, 1, 1, -1},   {669, 3, 4, 4, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        PaneTestVisitor visitor(3118);
        visitor.Declare("SelectOption", c.option);
        visitor.Declare("DefinedStatusPageBox", c.box);
        visitor.Declare("SelectIfBoxNotDefined", false);
        visitor.Declare("DefinedAndDifferentPageBox", int32_t(101));
        visitor.Declare("TooLargePageBox", c.box);
        visitor.Declare("PageBox2", c.box2);
        visitor.Declare("CompareOperation", int32_t(1));
        visitor.Declare("Points", 0.0);
        GMOvSelectPageByBoxProps pane(&visitor, nullptr);
        // Goes through all four buttons in each row. A checked button has to have its own widgets
        // enabled and the other three groups disabled; when none is checked, no id matches and all
        // the groups must be disabled.
        for (int id = 0; id < 4; ++id) {
            QAbstractButton* button = Button(&pane, "SelectOption", id);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isChecked(), id == c.checked) << id;
            for (const char* name : widgets[id]) {
                QWidget* widget = pane.findChild<QWidget*>(QString::fromLatin1(name));
                ASSERT_NE(widget, nullptr) << name;
                EXPECT_EQ(widget->isEnabled(), id == c.checked) << name;
            }
        }
        // Two of the buttons carry the same caption, which is why the buttons are looked up by id
        // and not by text.
        EXPECT_EQ(Button(&pane, "SelectOption", 0)->text(), QStringLiteral("Select page if"));
        EXPECT_EQ(Button(&pane, "SelectOption", 2)->text(), QStringLiteral("Select page if"));
        // The index is checked whether or not the popup is enabled: a disabled popup still has to
        // show the box that its setting holds.
        EXPECT_EQ(
            pane.findChild<QComboBox*>(QStringLiteral("DefinedStatusPageBox"))->currentIndex(),
            c.boxIndex);
        EXPECT_EQ(pane.findChild<QComboBox*>(QStringLiteral("TooLargePageBox"))->currentIndex(),
                  c.boxIndex);
        EXPECT_EQ(pane.findChild<QComboBox*>(QStringLiteral("PageBox2"))->currentIndex(),
                  c.box2Index);
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
    // Choosing a condition moves the enabling to its widgets.
    const std::unique_ptr<GOVisitorBase> visitor = Fresh(3118);
    ASSERT_NE(visitor, nullptr);
    GMOvSelectPageByBoxProps pane(visitor.get(), nullptr);
    // Button 3 stands for 669. The click has to store that code and, in the pane already open,
    // enable the distance field while the first condition's popup stays disabled.
    Button(&pane, "SelectOption", 3)->click();
    EXPECT_DOUBLE_EQ(ObjectGeometryNumber(*visitor, "SelectOption"), 669);
    EXPECT_TRUE(pane.findChild<QWidget*>(QStringLiteral("Points"))->isEnabled());
    EXPECT_FALSE(pane.findChild<QWidget*>(QStringLiteral("DefinedStatusPageBox"))->isEnabled());
}

// The page-box checks: the media box (1) and 6 show no item in the one-box popups; the pairs'
// popup knows only 101 and 102.
TEST_F(GMOvObjectGeometryPanesTest, PageBoxChecksShowOnlyTheirBoxes) {
    // Codes just outside the one-box popups, 1 and 6, are set against their first and last
    // entries, 2 and 5. For 3120 the code 3 would be a valid single box, but it is not one of the
    // pairs.
    const struct {
        int32_t id;
        int32_t box;
        int index;
    } cases[] = {{3119, 1, -1}, {3119, 6, -1}, {3119, 2, 0},   {3119, 5, 3},   {3121, 1, -1},
                 {3121, 6, -1}, {3121, 4, 2},  {3120, 101, 0}, {3120, 102, 1}, {3120, 3, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.box));
        PaneTestVisitor visitor(c.id);
        visitor.Declare("PageBox", c.box);
        QWidget window;
        // The factory picks the pane class from the visitor's id, so one loop body can test three
        // classes, each with its popup under the same object name.
        GMOvActionPane* pane = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        ASSERT_NE(pane, nullptr);
        auto* popup = pane->findChild<QComboBox*>(QStringLiteral("PageBox"));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->currentIndex(), c.index);
        QStringList items;
        for (int i = 0; i < popup->count(); ++i)
            items << popup->itemText(i);
        const QStringList pairs = {"Trim box and crop box", "Trim box and art box"};
        const QStringList boxes = {"crop box", "art box", "trim box", "bleed box"};
        // Comparing the whole list fixes the number, the wording and the order of the items, and
        // it is the order that gives the indexes in the table their meaning.
        EXPECT_EQ(items, c.id == 3120 ? pairs : boxes);
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
}

// The bleed-box distance check: the crop (2) and trim (4) boxes only; the comparison words stored
// as their opposites; the left and right sides read inner and outer while mirrored, already when
// the pane opens.
TEST_F(GMOvObjectGeometryPanesTest, BleedBoxDistanceMapsAndMirroredSides) {
    // The comparison index is the position in {5, 6, 4, 3, 1, 2}: 5 gives 0, 1 gives 4 and 2 gives
    // 5. The codes 0 and 7 lie outside 1 to 6 and give -1. Between them the rows go through all
    // six known codes.
    const struct {
        int32_t box2;
        int32_t compare;
        bool mirror;
        int boxIndex;
        int compareIndex;
    } cases[] = {{2, 5, false, 0, 0},  {4, 6, true, 1, 1},    {3, 1, true, -1, 4},
                 {5, 2, false, -1, 5}, {1, 0, false, -1, -1}, {4, 7, true, 1, -1},
                 {2, 3, false, 0, 3},  {2, 4, true, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.box2) + " " + std::to_string(c.compare));
        PaneTestVisitor visitor(3122);
        visitor.Declare("CompareOperation", c.compare);
        visitor.Declare("PageBox2", c.box2);
        visitor.Declare("Points", 0.0);
        // The four side flags are needed for the build but do not vary; only the captions of their
        // boxes are of interest here.
        for (const char* side : {"BleedLeft", "BleedRight", "BleedTop", "BleedBottom"})
            visitor.Declare(side, true);
        visitor.Declare("MirrorMargins", c.mirror);
        GMOvCheckBleedBoxWithBox pane(&visitor, nullptr);
        EXPECT_EQ(pane.findChild<QComboBox*>(QStringLiteral("PageBox2"))->currentIndex(),
                  c.boxIndex);
        EXPECT_EQ(pane.findChild<QComboBox*>(QStringLiteral("CompareOperation"))->currentIndex(),
                  c.compareIndex);
        // Looks the box up and reads its caption anew on each call, so the same helper serves
        // before and after the click.
        const auto text = [&pane](const char* key) {
            return pane.findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(key))->text();
        };
        EXPECT_EQ(text("BleedLeft"), c.mirror ? QStringLiteral("Inner") : QStringLiteral("Left"));
        EXPECT_EQ(text("BleedRight"), c.mirror ? QStringLiteral("Outer") : QStringLiteral("Right"));
        EXPECT_EQ(text("BleedTop"), QStringLiteral("Top"));
        EXPECT_EQ(text("BleedBottom"), QStringLiteral("Bottom"));
        // The captions already follow the mirror setting at this point, so 0 shows that the pane
        // set them without storing the setting again.
        EXPECT_EQ(visitor.mWriteCount, 0);
        // Flips the setting while the pane is open. The two side captions must follow at once, in
        // the opposite sense to the checks above, as c.mirror still holds the value from before
        // the click.
        pane.findChild<GvvCheckBoxWithVariable*>(QStringLiteral("MirrorMargins"))->click();
        EXPECT_EQ(visitor.Get<bool>("MirrorMargins"), !c.mirror);
        EXPECT_EQ(text("BleedLeft"), c.mirror ? QStringLiteral("Left") : QStringLiteral("Inner"));
        EXPECT_EQ(text("BleedRight"), c.mirror ? QStringLiteral("Right") : QStringLiteral("Outer"));
    }
}

// A setting of another type stops the build with 2450; the factory then shows the action without
// its options.
TEST_F(GMOvObjectGeometryPanesTest, SettingsOfAnotherTypeStopTheBuild) {
    // The text serves only to name the row in a failure message. The function declares the
    // settings on an empty visitor, with one of them given a type that the pane does not take.
    struct Case {
        const char* what;
        int32_t id;
        std::function<void(PaneTestVisitor&)> declare;
    };
    const Case cases[] = {
        {"size as a long", 2053,
         [](PaneTestVisitor& v) {
             v.Declare("Direction", int32_t(1));
             v.Declare("Operator", int32_t(1));
             // A whole number would convert to a double without loss, but the stored type decides:
             // a size held as a long is refused.
             v.Declare("Size", int32_t(3));
             v.Declare("UsePageRotation", true);
         }},
        {"rotation comparison as a long", 4226,
         [](PaneTestVisitor& v) {
             v.Declare("Angle", int32_t(0));
             // 6 is also the code of kGreaterThan, so the value is in range and only its type, a
             // plain number instead of the operator type, is wrong.
             v.Declare("CompareRotation", int32_t(6));
             v.Declare("NormalizeTo_0_45", true);
             v.Declare("IgnoreAligned", false);
         }},
        {"path kind as a long", 4219,
         [](PaneTestVisitor& v) {
             v.Declare("SelectSubPaths", int32_t(1));
             v.Declare("CompareOperator", int32_t(6));
             v.Declare("CompareValue", int32_t(1));
         }},
        {"line-art option as a long", 4887,
         [](PaneTestVisitor& v) {
             v.Declare("CompareOperator", int32_t(6));
             v.Declare("CompareValue", 1.0);
             // Option 0 as a plain number; the pane wants the action's own Options type, in which
             // LineArtPathOption declares the same code and gets its button.
             v.Declare("PathOption", int32_t(0));
         }},
        {"form flag as a long", 2063,
         [](PaneTestVisitor& v) { v.Declare("SelectOutSideForm", 1); }},
        {"window as a long", 4898,
         [](PaneTestVisitor& v) {
             v.Declare("NodesPerAreaThreshold", int32_t(100));
             // The side length of the area is a double, while the threshold declared above it is
             // correctly a whole number.
             v.Declare("WindowSize", int32_t(10));
         }},
        {"paths comparison as a long", 4742,
         [](PaneTestVisitor& v) {
             v.Declare("CompareOperator", int32_t(6));
             v.Declare("CompareValue", int32_t(0));
         }},
        {"nodes comparison as an operator", 4842,
         [](PaneTestVisitor& v) {
             // The reverse of the element-count pane: here the comparison is kept as a plain
             // number, so the operator type is the wrong one. The two page selects look alike but
             // cannot share their declarations.
             v.Declare("CompareOperator", GComparatorBase::kGreaterThan);
             v.Declare("CompareValue", int32_t(0));
         }},
        {"not-defined flag as a long", 3118,
         [](PaneTestVisitor& v) {
             v.Declare("SelectOption", int32_t(666));
             v.Declare("DefinedStatusPageBox", int32_t(2));
             // The popup for this setting has two items, yet what it stores is a bool, so a long 1
             // is refused although it would pick the second item.
             v.Declare("SelectIfBoxNotDefined", int32_t(1));
         }},
        {"page box as a bool", 3119, [](PaneTestVisitor& v) { v.Declare("PageBox", true); }},
        {"mirror as a long", 3122,
         [](PaneTestVisitor& v) {
             v.Declare("CompareOperation", int32_t(1));
             v.Declare("PageBox2", int32_t(2));
             v.Declare("Points", 0.0);
             for (const char* side : {"BleedLeft", "BleedRight", "BleedTop", "BleedBottom"})
                 v.Declare(side, true);
             // The other settings of the pane have their proper types, so the last one declared is
             // enough to refuse the whole pane and not just its own check box.
             v.Declare("MirrorMargins", int32_t(0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaneTestVisitor visitor(c.id);
        c.declare(visitor);
        QWidget window;
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        // The cast gives null both for no pane and for a real one, and the label below is read
        // through the result, so the check is fatal.
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
        // A pane that broke off halfway must leave no trace in the action, even where the settings
        // it reached first were of the right type.
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
    // The build itself raises the general exception.
    PaneTestVisitor wrong(4219);
    // A double, so this setting is refused as a third type besides the long in the table above;
    // only a bool fits.
    wrong.Declare("SelectSubPaths", 1.0);
    int32_t errorId = 0;
    try {
        // Constructed directly, because the factory turns the exception into the placeholder pane
        // and its id would be lost. When the constructor throws, no pane exists, so there is
        // nothing to destroy.
        GMOvSelectByPathLength pane(&wrong, nullptr);
    } catch (const GException& e) {
        errorId = e.GetErrorId();
    }
    EXPECT_EQ(errorId, 2450);
}

} // namespace gmovobjectgeometrypanestest
