// The panes of the page-content transforms, the page-box scaling, the object order and the
// ProcSet fix over their real actions: each id's pane shows its action's defaults, each bound
// widget writes the value its item stands for, the rebuilt pane shows it and the written record
// reads back into an equal action. The corner codes, the limits of the move, the transform-order
// box list, the percentages' decimals and the settings of the wrong type come after.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/GOPageBoxTypeValue.h"
#include "pdf/objects/GAWriteProcSetValue.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/fix-action-panes/GMOvChangeFlipPageContents.h"
#include "ui/fix-action-panes/GMOvChangeLayering.h"
#include "ui/fix-action-panes/GMOvChangeMovePageContToCenter.h"
#include "ui/fix-action-panes/GMOvChangeMovePageContToCrn.h"
#include "ui/fix-action-panes/GMOvChangeMovePageContents.h"
#include "ui/fix-action-panes/GMOvChangeProcSet.h"
#include "ui/fix-action-panes/GMOvChangeRotPageCont.h"
#include "ui/fix-action-panes/GMOvChangeScaleXY.h"
#include "ui/fix-action-panes/GMOvChangeShrinkToFit.h"
#include "ui/fix-action-panes/GMOvChangeTransformPageBox.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpagetransformpanestest {

// Adds nothing to the landed fixture. The class exists because TEST_F takes the suite's name from
// it, so these tests are listed and filtered apart from those of other pane files.
class GMOvPageTransformPanesTest : public panetest::LandedPaneTest {};

using PaneMaker = std::function<GMOvVisitorPane*(GOVisitorBase*)>;

// Gives a function that builds a P without a parent widget. No window will delete the pane, so
// whoever calls the maker owns the result; the tests here put it into a unique_ptr at once.
template <class P>
PaneMaker Maker() {
    return [](GOVisitorBase* visitor) -> GMOvVisitorPane* { return new P(visitor, nullptr); };
}

// The setting as a number: a bool as 0 or 1, a page box or ProcSet option as its code.
double NumberOf(const GOVisitorBase& visitor, const char* key) {
    // The shared object is held to the end of the function because the pointers taken from it
    // below point into the value it holds.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    // The types are tried one after another, and GetValueAs answers with a null pointer when the
    // value is of another type. A type that falls through every test ends at the int32_t check
    // below.
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    // A page box is stored as its own enum type and not as an int32_t, so it needs a test of its
    // own. The enum turns into its code on return: the trim box comes back as 4.
    if (const auto* box = GetValueAs<GOPage::PageBoxType>(held.Get()))
        return *box;
    if (const auto* option = GetValueAs<GADocParams::WriteProcSet>(held.Get()))
        return *option;
    if (const double* real = GetValueAs<double>(held.Get()))
        return *real;
    // The last type tried. A null pointer here means that the setting is absent or of a type this
    // function does not know.
    const int32_t* number = GetValueAs<int32_t>(held.Get());
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot be
    // used in a function that returns a double.
    EXPECT_NE(number, nullptr) << key << " holds no number";
    // -99999 is a value no row of the tables expects, so the caller's comparison fails too instead
    // of passing by chance.
    return number ? *number : -99999;
}

// Picks the widget class that Shown and Drive look up and the way a number is read from it or
// given to it. A new kind needs a branch in both functions.
enum class Kind { kCombo, kCheck, kRadio, kLine, kSpin };

// One bound widget, found by its object name: a combo box (its current item), a check box or
// radio button (checked as 1), a line edit (its number) or a length field (its points).
struct Bound {
    Kind kind;
    // The Qt object name. Radio buttons carry a suffix that numbers the button and not the value
    // it stores: "ScaleXYUseAnchorPoint#0" writes 1 and "#1" writes 0.
    const char* widget;
    const char* key;
    // For a key with several rows, only the first row sees the default, since all rows of a case
    // share one action. The second WriteProcSet row therefore expects item 2, which the first row
    // picked.
    double shown;  // what the action's default shows
    double picked; // the item or number given; a check box or radio button is clicked
    // Differs from the picked number where the list is not in the order of the codes. In the fit
    // pane, item 3 of PageBoxType stores code 2.
    double value;  // what the key holds afterwards
};

// Reads one widget as a number so that all kinds can be compared in one loop. A widget that is not
// found fails the expectation and yields a fallback number, so the test goes on to the next checks
// without touching a null pointer.
double Shown(GMOvVisitorPane* pane, const Bound& b) {
    const QString name = QString::fromLatin1(b.widget);
    switch (b.kind) {
    case Kind::kCombo: {
        auto* combo = pane->findChild<QComboBox*>(name);
        EXPECT_NE(combo, nullptr) << b.widget;
        // The fallback is -99 because -1 is a real answer of a combo box: it means that no item is
        // current.
        return combo ? combo->currentIndex() : -99;
    }
    case Kind::kCheck:
    case Kind::kRadio: {
        auto* button = pane->findChild<QAbstractButton*>(name);
        EXPECT_NE(button, nullptr) << b.widget;
        // A button that is not found reads as 0, the same as an unchecked one, so only the
        // expectation above tells the two apart.
        return button && button->isChecked() ? 1 : 0;
    }
    case Kind::kLine: {
        auto* field = pane->findChild<GvvLineEditWithVariable*>(name);
        EXPECT_NE(field, nullptr) << b.widget;
        return field ? field->text().toDouble() : -99;
    }
    case Kind::kSpin: {
        auto* box = pane->findChild<GvvUnitSpinBoxWithVariable*>(name);
        EXPECT_NE(box, nullptr) << b.widget;
        return box ? box->value() : -99;
    }
    }
    // Reached only by a value outside the enum; the cases above all return.
    return -99;
}

// Operates one widget the way the row asks. It stays silent when the widget is not found, because
// the test calls Shown first and that reports it; the missing VisitorChanged signal then fails the
// row as well.
void Drive(GMOvVisitorPane* pane, const Bound& b) {
    const QString name = QString::fromLatin1(b.widget);
    switch (b.kind) {
    case Kind::kCombo:
        // A combo box announces a new index only when the index really changes, so a row must pick
        // an item other than the one shown. The tables keep to this: for example 0 to 3, or 2 to 3
        // in the second ProcSet row.
        if (auto* combo = pane->findChild<QComboBox*>(name))
            combo->setCurrentIndex(int(b.picked));
        break;
    case Kind::kCheck:
    case Kind::kRadio:
        // click() acts as a user's click: it flips a check box, checks a radio button and emits
        // clicked, which setChecked would not. It does nothing on a disabled button, so a row must
        // not depend on a box that an earlier row has disabled.
        if (auto* button = pane->findChild<QAbstractButton*>(name))
            button->click();
        break;
    case Kind::kLine:
        // setText does not run the text through the field's validator, so these rows test the
        // binding alone; PercentagesAndAngleDecimals tests the validators. Ten significant digits
        // write -250.5 exactly as "-250.5".
        if (auto* field = pane->findChild<GvvLineEditWithVariable*>(name))
            field->setText(QString::number(b.picked, 'g', 10));
        break;
    case Kind::kSpin:
        if (auto* box = pane->findChild<GvvUnitSpinBoxWithVariable*>(name))
            box->setValue(b.picked);
        break;
    }
}

// One action id with the class the factory must choose for it and a maker that builds the same
// class directly. The class name checks the factory's choice; the maker serves the rows, which
// need panes without a window.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    PaneMaker make;
    // Run in order against a single action, so a row sees what the rows before it have written.
    std::vector<Bound> bounds;
};

// The margin rows shared by the centre, corner and fit panes. All start at 0 and none writes 0, so
// a field bound to another margin's key leaves its own key unchanged and fails. The 7.5 shows that
// fractions of a point are kept.
const std::vector<Bound> kMarginBounds = {
    {Kind::kSpin, "LeftMargin", "LeftMargin", 0, 12, 12},
    {Kind::kSpin, "RightMargin", "RightMargin", 0, 7.5, 7.5},
    {Kind::kSpin, "TopMargin", "TopMargin", 0, 3, 3},
    {Kind::kSpin, "BottomMargin", "BottomMargin", 0, 36, 36},
};

// Takes the rows by value and appends to that copy, so the shared margin rows stay as they are and
// are driven after the pane's own rows.
std::vector<Bound> WithMargins(std::vector<Bound> bounds) {
    bounds.insert(bounds.end(), kMarginBounds.begin(), kMarginBounds.end());
    return bounds;
}

// Builds the whole table of panes. Several ids share a pane class, and then they share their rows
// too, so a change to such a list is tested under each of those ids.
std::vector<PaneCase> Cases() {
    const std::vector<Bound> centre = WithMargins({
        {Kind::kCheck, "TransformHorizontally", "TransformHorizontally", 1, 0, 0},
        {Kind::kCheck, "TransformVertically", "TransformVertically", 1, 0, 0},
        // Code order: item 3 is the trim box.
        {Kind::kCombo, "PageBoxType", "PageBoxType", 0, 3, 4},
        {Kind::kCheck, "UsePageRotation", "UsePageRotation", 1, 0, 0},
        {Kind::kCheck, "UseVisibleObjects", "UseVisibleObjects", 1, 0, 0},
    });
    // The two side popups have no rows here, because together they write the one key OperationType
    // and a row describes one widget with one key. CornerPaneShowsAndWritesCornerCodes covers
    // them.
    const std::vector<Bound> corner = WithMargins({
        {Kind::kCheck, "TransformHorizontally", "TransformHorizontally", 1, 0, 0},
        {Kind::kCheck, "TransformVertically", "TransformVertically", 1, 0, 0},
        {Kind::kCombo, "PageBoxType", "PageBoxType", 0, 4, 5},
        {Kind::kCheck, "UsePageRotation", "UsePageRotation", 1, 0, 0},
    });
    // ReferenceCorner stores the item's index itself, so 4 is both the item picked and the value
    // written, while PageBoxType goes through its list of codes.
    const std::vector<Bound> fit = WithMargins({
        // Transform order: item 1 is the bleed box, item 3 the crop box.
        {Kind::kCombo, "PageBoxType", "PageBoxType", 0, 3, 2},
        {Kind::kCombo, "ReferenceCorner", "ReferenceCorner", 0, 4, 4},
        {Kind::kCheck, "UsePageRotation", "UsePageRotation", 1, 0, 0},
        {Kind::kCheck, "UseVisibleObjects", "UseVisibleObjects", 1, 0, 0},
    });
    // Radio rows are ordered so that each button is unchecked when its turn comes. In the flip
    // case "#1" is clicked first and stores 11, after which "#0" is unchecked and its click stores
    // 10. The page box of 4702 starts like the others at item 0, but its anchor starts at item 1.
    return {
        {1056,
         "GMOvChangeMovePageContents",
         Maker<GMOvChangeMovePageContents>(),
         {{Kind::kSpin, "TransformX", "TransformX", 0, 36, 36},
          {Kind::kSpin, "TransformY", "TransformY", 0, -18, -18},
          {Kind::kCheck, "UsePageRotation", "UsePageRotation", 1, 0, 0}}},
        {1049, "GMOvChangeMovePageContToCenter", Maker<GMOvChangeMovePageContToCenter>(), centre},
        {1050, "GMOvChangeMovePageContToCrn", Maker<GMOvChangeMovePageContToCrn>(), corner},
        {1051, "GMOvChangeMovePageContToCrn", Maker<GMOvChangeMovePageContToCrn>(), corner},
        {1052, "GMOvChangeMovePageContToCrn", Maker<GMOvChangeMovePageContToCrn>(), corner},
        {1053, "GMOvChangeMovePageContToCrn", Maker<GMOvChangeMovePageContToCrn>(), corner},
        {1054, "GMOvChangeShrinkToFit", Maker<GMOvChangeShrinkToFit>(), fit},
        {2017, "GMOvChangeShrinkToFit", Maker<GMOvChangeShrinkToFit>(), fit},
        {2018,
         "GMOvChangeScaleXY",
         Maker<GMOvChangeScaleXY>(),
         {{Kind::kLine, "TransformX", "TransformX", 100, 50, 50},
          {Kind::kLine, "TransformY", "TransformY", 100, -250.5, -250.5},
          {Kind::kRadio, "ScaleXYUseAnchorPoint#0", "ScaleXYUseAnchorPoint", 0, 0, 1},
          {Kind::kRadio, "ScaleXYUseAnchorPoint#1", "ScaleXYUseAnchorPoint", 0, 0, 0},
          {Kind::kCombo, "ReferenceCorner", "ReferenceCorner", 0, 8, 8},
          {Kind::kCombo, "PageBoxType", "PageBoxType", 0, 1, 5},
          {Kind::kCheck, "UsePageRotation", "UsePageRotation", 1, 0, 0}}},
        {2068,
         "GMOvChangeRotPageCont",
         Maker<GMOvChangeRotPageCont>(),
         {{Kind::kCombo, "ReferenceCorner", "ReferenceCorner", 0, 2, 2},
          {Kind::kCombo, "PageBoxType", "PageBoxType", 0, 2, 4},
          {Kind::kLine, "TransformX", "TransformX", 90, -45.5, -45.5},
          {Kind::kCheck, "UsePageRotation", "UsePageRotation", 1, 0, 0}}},
        {2067,
         "GMOvChangeFlipPageContents",
         Maker<GMOvChangeFlipPageContents>(),
         {{Kind::kCombo, "PageBoxType", "PageBoxType", 0, 4, 3},
          {Kind::kRadio, "OperationType#1", "OperationType", 0, 0, 11},
          {Kind::kRadio, "OperationType#0", "OperationType", 0, 0, 10},
          {Kind::kCheck, "UsePageRotation", "UsePageRotation", 1, 0, 0}}},
        {4702,
         "GMOvChangeTransformPageBox",
         Maker<GMOvChangeTransformPageBox>(),
         {{Kind::kLine, "ScaleX", "ScaleX", 100, 50, 50},
          {Kind::kLine, "ScaleY", "ScaleY", 100, -250.5, -250.5},
          {Kind::kCombo, "ReferenceCorner", "ReferenceCorner", 1, 4, 4},
          {Kind::kCombo, "PageBoxType", "PageBoxType", 0, 2, 4},
          {Kind::kCheck, "UsePageRotation", "UsePageRotation", 1, 0, 0}}},
        {1113,
         "GMOvChangeLayering",
         Maker<GMOvChangeLayering>(),
         {{Kind::kCombo, "LayeringAction", "LayeringAction", 2, 3, 3}}},
        {4918,
         "GMOvChangeProcSet",
         Maker<GMOvChangeProcSet>(),
         // Item 2 "Do not change ProcSet presence" is option 3, item 3 "by version" option 2.
         {{Kind::kCombo, "WriteProcSet", "WriteProcSet", 0, 2, 3},
          {Kind::kCombo, "WriteProcSet", "WriteProcSet", 2, 3, 2}}},
    };
}

// Each row goes through the full circle: a new pane shows the expected start, the widget is
// driven, the action holds the value, a second pane shows it and the action read back holds it
// too.
TEST_F(GMOvPageTransformPanesTest, EachBoundWidgetWritesShowsAndIsStored) {
    for (const PaneCase& c : Cases()) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(c.id);
        // A failed ASSERT leaves the whole test, so the ids after this one are not tried.
        ASSERT_NE(visitor, nullptr);
        {
            // The factory's pane is given this window as its parent and is not deleted here. The
            // inner block ends both before the rows below start to change the action.
            QWidget window;
            GMOvActionPane* made =
                GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
            ASSERT_NE(made, nullptr);
            // className() names the nearest class that has Q_OBJECT, so a pane class without that
            // macro would show up here under the name of its base.
            EXPECT_STREQ(made->metaObject()->className(), c.paneClass);
        }
        for (const Bound& b : c.bounds) {
            SCOPED_TRACE(b.widget);
            // Every row gets a new pane on the same action, so what it shows comes from the stored
            // settings and not from the state of widgets used before. The action is declared
            // earlier and therefore outlives the pane that points to it.
            std::unique_ptr<GMOvVisitorPane> pane(c.make(visitor.get()));
            EXPECT_DOUBLE_EQ(Shown(pane.get(), b), b.shown);
            // The spy is attached after the pane is built, so signals sent during construction do
            // not count. A signal name that does not match would leave the count at 0.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            Drive(pane.get(), b);
            // At least one, not exactly one: how often a pane reports a single change is left
            // open.
            EXPECT_GE(changed.count(), 1);
            EXPECT_DOUBLE_EQ(NumberOf(*visitor, b.key), b.value);
            // The rebuilt pane shows what was written.
            pane.reset(c.make(visitor.get()));
            // What the second pane must show depends on the kind. A clicked radio button shows as
            // checked whatever it stores, so "ScaleXYUseAnchorPoint#1" shows 1 though the key
            // holds 0. A check box shows the value, and a combo box shows the picked index and not
            // the code.
            if (b.kind == Kind::kRadio || b.kind == Kind::kCheck)
                EXPECT_DOUBLE_EQ(Shown(pane.get(), b), b.kind == Kind::kRadio ? 1 : b.value);
            else
                EXPECT_DOUBLE_EQ(Shown(pane.get(), b), b.kind == Kind::kCombo ? b.picked : b.value);
            // The stored record reads back into an equal action.
            const std::unique_ptr<GOVisitorBase> back = ReadBack(*visitor);
            // Only the row's own key is compared in the action read back; the other keys have
            // their turn in their own rows.
            ASSERT_NE(back, nullptr);
            EXPECT_DOUBLE_EQ(NumberOf(*back, b.key), b.value);
        }
    }
}

// The corner pane shows the stored corner on its two side popups, and writes the code of the
// pair chosen; a pair the mapping does not name writes 4, and so does an index of -1.
TEST_F(GMOvPageTransformPanesTest, CornerPaneShowsAndWritesCornerCodes) {
    // Item 1 is the left side in the horizontal popup and the bottom side in the vertical one,
    // item 0 the right side and the top. So 1051 with 1 and 0 is the upper left corner.
    const struct {
        int32_t id;
        int horizontal;
        int vertical;
    } shown[] = {{1050, 1, 1}, {1051, 1, 0}, {1052, 0, 1}, {1053, 0, 0}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.id);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(s.id);
        ASSERT_NE(visitor, nullptr);
        GMOvChangeMovePageContToCrn pane(visitor.get(), nullptr);
        EXPECT_EQ(pane.findChild<QComboBox*>("HorizontalSide")->currentIndex(), s.horizontal);
        EXPECT_EQ(pane.findChild<QComboBox*>("VerticalSide")->currentIndex(), s.vertical);
        EXPECT_EQ(pane.findChild<QComboBox*>("HorizontalSide")->itemText(1),
                  QStringLiteral("Left Side"));
        EXPECT_EQ(pane.findChild<QComboBox*>("VerticalSide")->itemText(1),
                  QStringLiteral("Bottom Side"));
    }
    // Codes 0 and 1 name no corner: the first items show and nothing is written.
    for (int32_t code : {0, 1}) {
        SCOPED_TRACE(code);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(1053);
        // The setting is stored and loaded before the pane exists, because the pane fills its
        // popups while it is being constructed.
        visitor->SetSetting(GBuffer("OperationType"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(code)));
        visitor->LoadSettings();
        GMOvChangeMovePageContToCrn pane(visitor.get(), nullptr);
        EXPECT_EQ(pane.findChild<QComboBox*>("HorizontalSide")->currentIndex(), 0);
        EXPECT_EQ(pane.findChild<QComboBox*>("VerticalSide")->currentIndex(), 0);
        // The popups show 0 and 0, which stands for code 3 when chosen by hand. The code still
        // being 0 or 1 proves that building the pane does not write back what the popups show.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "OperationType"), code);
    }
    // The four real pairs give 3, 5, 2 and 4. The two pairs with an index of -1 fall to 4, the
    // same code as left and bottom.
    const struct {
        int horizontal;
        int vertical;
        int32_t code;
    } written[] = {{0, 0, 3}, {0, 1, 5}, {1, 0, 2}, {1, 1, 4}, {-1, 0, 4}, {0, -1, 4}};
    for (const auto& w : written) {
        SCOPED_TRACE(testing::Message() << w.horizontal << "," << w.vertical);
        // Start from a corner whose popups differ from the pair chosen: right and top (1053),
        // or left and bottom (1050) for right and top itself.
        const std::unique_ptr<GOVisitorBase> visitor =
            Create<GOVisitorBase>(w.horizontal == 0 && w.vertical == 0 ? 1050 : 1053);
        GMOvChangeMovePageContToCrn pane(visitor.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        // The popups change one after the other, and each change writes a code. For 1 and 1 from
        // action 1053 the pair is first 1 and 0, code 2, and then 1 and 1, code 4. Only the final
        // code is checked.
        pane.findChild<QComboBox*>("HorizontalSide")->setCurrentIndex(w.horizontal);
        pane.findChild<QComboBox*>("VerticalSide")->setCurrentIndex(w.vertical);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "OperationType"), w.code);
        EXPECT_GE(changed.count(), 1);
        // The stored record keeps the code under the same id.
        const std::unique_ptr<GOVisitorBase> back = ReadBack(*visitor);
        EXPECT_EQ(SettingOf<int32_t>(*back, "OperationType"), w.code);
    }
}

// Unchecking a move box disables its side popup and leaves the corner as it was.
TEST_F(GMOvPageTransformPanesTest, CornerPaneSidePopupsFollowTheirBoxes) {
    // Action 1051 starts with code 2, left and top, which is the value that must survive both
    // clicks below.
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(1051);
    GMOvChangeMovePageContToCrn pane(visitor.get(), nullptr);
    auto* horizontal = pane.findChild<QComboBox*>("HorizontalSide");
    auto* vertical = pane.findChild<QComboBox*>("VerticalSide");
    EXPECT_TRUE(horizontal->isEnabled());
    EXPECT_TRUE(vertical->isEnabled());
    pane.findChild<QAbstractButton*>("TransformHorizontally")->click();
    EXPECT_FALSE(horizontal->isEnabled());
    EXPECT_TRUE(vertical->isEnabled());
    // Still 2: the unchecked box is recorded in TransformHorizontally alone, so the side chosen
    // before is there again when the box is checked once more.
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "OperationType"), 2);
    EXPECT_FALSE(SettingOf<bool>(*visitor, "TransformHorizontally"));
    pane.findChild<QAbstractButton*>("TransformVertically")->click();
    EXPECT_FALSE(vertical->isEnabled());
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "OperationType"), 2);
    // A pane built on the unchecked boxes starts with both popups disabled.
    GMOvChangeMovePageContToCrn rebuilt(visitor.get(), nullptr);
    EXPECT_FALSE(rebuilt.findChild<QComboBox*>("HorizontalSide")->isEnabled());
    EXPECT_FALSE(rebuilt.findChild<QComboBox*>("VerticalSide")->isEnabled());
}

// The move distances stop at 500000 points either way.
TEST_F(GMOvPageTransformPanesTest, MoveDistancesAreLimited) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(1056);
    GMOvChangeMovePageContents pane(visitor.get(), nullptr);
    // The rows share one pane and run in order. The last one moves TransformX from the limit of
    // 500000 left by the first row to 499999.5, so it is a real change that lies just inside the
    // range.
    const struct {
        const char* key;
        double typed;
        double kept;
    } cases[] = {{"TransformX", 600000, 500000},
                 {"TransformY", -750000, -500000},
                 {"TransformX", 499999.5, 499999.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* box = pane.findChild<GvvUnitSpinBoxWithVariable*>(c.key);
        EXPECT_EQ(box->minimum(), -500000.0);
        EXPECT_EQ(box->maximum(), 500000.0);
        box->setValue(c.typed);
        // The action must hold the limited number and not the typed one: 600000 is stored as
        // 500000.
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, c.key), c.kept);
    }
}

// The transform-order list: five boxes, the bleed box second; a code no item stands for shows
// none.
TEST_F(GMOvPageTransformPanesTest, TransformOrderBoxList) {
    // The order the transform panes show, which is not the order of the codes. By code the boxes
    // are 1 media, 2 crop, 3 art, 4 trim and 5 bleed.
    const QStringList texts = {"media box", "bleed box", "trim box", "crop box", "art box"};
    const struct {
        int32_t id;
        PaneMaker make;
    } panes[] = {{1054, Maker<GMOvChangeShrinkToFit>()},
                 {2018, Maker<GMOvChangeScaleXY>()},
                 {2068, Maker<GMOvChangeRotPageCont>()},
                 {2067, Maker<GMOvChangeFlipPageContents>()},
                 {4702, Maker<GMOvChangeTransformPageBox>()}};
    // Every code paired with its item, so code 5 belongs to item 1, and code 0 to no item, for
    // which a combo box reports -1.
    const struct {
        int32_t code;
        int index;
    } codes[] = {{1, 0}, {5, 1}, {4, 2}, {2, 3}, {3, 4}, {0, -1}};
    for (const auto& p : panes) {
        SCOPED_TRACE(p.id);
        for (const auto& code : codes) {
            SCOPED_TRACE(code.code);
            // A new action for each code, so no page box from the round before is left in it.
            const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(p.id);
            visitor->SetSetting(GBuffer("PageBoxType"),
                                GSharedObject<GValueImp>(new GConcreteValueImp<GOPage::PageBoxType>(
                                    GOPage::PageBoxType(code.code))));
            visitor->LoadSettings();
            std::unique_ptr<GMOvVisitorPane> pane(p.make(visitor.get()));
            auto* box = pane->findChild<QComboBox*>("PageBoxType");
            ASSERT_NE(box, nullptr);
            // The count is asserted first because the loop reads five items and five texts by
            // index.
            ASSERT_EQ(box->count(), 5);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(box->itemText(i), texts[i]);
            EXPECT_EQ(box->currentIndex(), code.index);
        }
        // The anchor list, where the pane has one.
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(p.id);
        std::unique_ptr<GMOvVisitorPane> pane(p.make(visitor.get()));
        // The flip pane has no anchor row, so a pane without the list is skipped here. For the
        // other four panes EachBoundWidgetWritesShowsAndIsStored fails if the list is not found.
        if (auto* anchor = pane->findChild<QComboBox*>("ReferenceCorner")) {
            ASSERT_EQ(anchor->count(), 9);
            EXPECT_EQ(anchor->itemText(0), QStringLiteral("center"));
            EXPECT_EQ(anchor->itemText(4), QStringLiteral("upper right"));
            EXPECT_EQ(anchor->itemText(8), QStringLiteral("center bottom"));
        }
    }
}

// The flip stores 10 across, 11 up; an action of operation 0 shows neither button.
TEST_F(GMOvPageTransformPanesTest, FlipDirections) {
    // Operation 0 is the case without a button. Both stay unchecked, and the last check of the
    // loop shows that the pane did not replace the 0 with a direction of its own.
    const struct {
        int32_t operation;
        bool across;
        bool up;
    } cases[] = {{10, true, false}, {11, false, true}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(2067);
        visitor->SetSetting(GBuffer("OperationType"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.operation)));
        visitor->LoadSettings();
        GMOvChangeFlipPageContents pane(visitor.get(), nullptr);
        auto* across = pane.findChild<QRadioButton*>("OperationType#0");
        auto* up = pane.findChild<QRadioButton*>("OperationType#1");
        ASSERT_NE(across, nullptr);
        ASSERT_NE(up, nullptr);
        EXPECT_EQ(across->text(), QStringLiteral("Horizontally"));
        EXPECT_EQ(up->text(), QStringLiteral("Vertically"));
        EXPECT_EQ(across->isChecked(), c.across);
        EXPECT_EQ(up->isChecked(), c.up);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "OperationType"), c.operation);
    }
}

// The fit's title follows the operation: 6 shrinks, any other scales.
TEST_F(GMOvPageTransformPanesTest, FitTitleFollowsTheOperation) {
    // Action 1054 appears with 6 and with 5 and gets two different titles, which shows that the
    // title depends on the stored operation and not on the id.
    const struct {
        int32_t id;
        int32_t operation;
        const char* title;
    } cases[] = {{1054, 6, "Shrink page content to fit"},
                 {2017, 8, "Scale page content to fit"},
                 {1054, 5, "Scale page content to fit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(c.id);
        visitor->SetSetting(GBuffer("OperationType"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.operation)));
        visitor->LoadSettings();
        GMOvChangeShrinkToFit pane(visitor.get(), nullptr);
        EXPECT_EQ(pane.findChild<QLabel*>("Operation")->text(), QString::fromLatin1(c.title));
    }
}

// The percentages take negative values and four decimals, not five; the angle one decimal.
TEST_F(GMOvPageTransformPanesTest, PercentagesAndAngleDecimals) {
    // The accepted and refused texts sit at the edge of each limit: 12.3456 has four decimals and
    // passes, 12.34567 has five and does not; for the angle -45.5 passes and 45.25 does not.
    const struct {
        int32_t id;
        PaneMaker make;
        const char* key;
        const char* text;
        bool accepted;
    } cases[] = {
        {4702, Maker<GMOvChangeTransformPageBox>(), "ScaleX", "-250.5", true},
        {4702, Maker<GMOvChangeTransformPageBox>(), "ScaleY", "12.3456", true},
        {4702, Maker<GMOvChangeTransformPageBox>(), "ScaleX", "12.34567", false},
        {2018, Maker<GMOvChangeScaleXY>(), "TransformX", "-0.0001", true},
        {2018, Maker<GMOvChangeScaleXY>(), "TransformY", "1.00001", false},
        {2068, Maker<GMOvChangeRotPageCont>(), "TransformX", "-45.5", true},
        {2068, Maker<GMOvChangeRotPageCont>(), "TransformX", "45.25", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.text);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(c.id);
        std::unique_ptr<GMOvVisitorPane> pane(c.make(visitor.get()));
        auto* field = pane->findChild<GvvLineEditWithVariable*>(c.key);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->validator(), nullptr);
        // validate() takes the text and the cursor position by reference and may change them, so
        // both have to be variables of this round.
        QString text = QString::fromLatin1(c.text);
        int position = text.size();
        // A validator can also answer Intermediate for text that might still become valid. That
        // counts as refused here, the same as Invalid.
        EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                  c.accepted);
    }
}

// The texts the panes show.
TEST_F(GMOvPageTransformPanesTest, TextsShown) {
    {
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(1113);
        GMOvChangeLayering pane(visitor.get(), nullptr);
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Change object order"));
        auto* order = pane.findChild<QComboBox*>("LayeringAction");
        // The count is checked before the item, so a list that has grown or shrunk is reported as
        // such.
        ASSERT_EQ(order->count(), 4);
        EXPECT_EQ(order->itemText(3), QStringLiteral("to back"));
    }
    {
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4918);
        GMOvChangeProcSet pane(visitor.get(), nullptr);
        // Compared as a whole, including the line breaks and the one at the end, so any edit of
        // the explanation has to be made here too.
        EXPECT_EQ(pane.findChild<QLabel*>("Explanation")->text(),
                  QStringLiteral("ProcSet resources are used only when printing to a PostScript "
                                 "device.\nBeginning with PDF 1.4, this feature is optional and "
                                 "considered obsolete.\nBeginning with PDF 2.0, this feature is "
                                 "deprecated.\n"));
        auto* policy = pane.findChild<QComboBox*>("WriteProcSet");
        ASSERT_EQ(policy->count(), 4);
        EXPECT_EQ(policy->itemText(2), QStringLiteral("Do not change ProcSet presence"));
    }
    {
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(1056);
        GMOvChangeMovePageContents pane(visitor.get(), nullptr);
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Move page content"));
        EXPECT_EQ(pane.findChild<QAbstractButton*>("UsePageRotation")->text(),
                  QStringLiteral("Use page rotation and scaling factor"));
    }
    {
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(1049);
        GMOvChangeMovePageContToCenter pane(visitor.get(), nullptr);
        EXPECT_EQ(pane.findChild<QAbstractButton*>("UseVisibleObjects")->text(),
                  QStringLiteral("Use only visible part of content"));
        auto* box = pane.findChild<QComboBox*>("PageBoxType");
        ASSERT_EQ(box->count(), 5);
        // This pane lists the boxes in code order, so item 3 is the trim box, code 4; in the
        // transform-order panes item 3 is the crop box.
        EXPECT_EQ(box->itemText(3), QStringLiteral("trim box"));
    }
}

// The keys the panes of this file read.
const char* const kTransformKeys[] = {"OperationType",
                                      "ReferenceCorner",
                                      "TransformX",
                                      "TransformY",
                                      "PageBoxType",
                                      "LeftMargin",
                                      "RightMargin",
                                      "TopMargin",
                                      "BottomMargin",
                                      "UsePageRotation",
                                      "UseVisibleObjects",
                                      "TransformHorizontally",
                                      "TransformVertically",
                                      "ScaleXYUseAnchorPoint",
                                      "ScaleX",
                                      "ScaleY",
                                      "LayeringAction",
                                      "WriteProcSet"};

// A stored value of another type stops the pane with 2450; the factory then shows the action
// without its options.
TEST_F(GMOvPageTransformPanesTest, WrongTypesStopThePane) {
    // Each key named here must also be in kTransformKeys. The loop below gives the wrong type only
    // to keys of that list, so a key outside it would leave the action intact and the expected
    // error would not come.
    const struct {
        int32_t id;
        PaneMaker make;
        const char* key;
    } cases[] = {
        {1050, Maker<GMOvChangeMovePageContToCrn>(), "OperationType"},
        {1054, Maker<GMOvChangeShrinkToFit>(), "OperationType"},
        {1049, Maker<GMOvChangeMovePageContToCenter>(), "PageBoxType"},
        {2018, Maker<GMOvChangeScaleXY>(), "ScaleXYUseAnchorPoint"},
        {2068, Maker<GMOvChangeRotPageCont>(), "ReferenceCorner"},
        {2067, Maker<GMOvChangeFlipPageContents>(), "OperationType"},
        {4702, Maker<GMOvChangeTransformPageBox>(), "PageBoxType"},
        {1113, Maker<GMOvChangeLayering>(), "LayeringAction"},
        {4918, Maker<GMOvChangeProcSet>(), "WriteProcSet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> real = Create<GOVisitorBase>(c.id);
        ASSERT_NE(real, nullptr);
        // Every key the action publishes as it holds it, but the one a text.
        PaneTestVisitor visitor(c.id);
        for (const char* key : kTransformKeys) {
            // A key the real action does not publish gives an empty object and stays undeclared in
            // the test action.
            const GSharedObject<GValueImp> held = real->GetSetting(GBuffer(key));
            // The key under test is looked for first, so it gets the text even though the real
            // action holds a proper value for it. strcmp compares the characters, since the two
            // pointers may belong to different literals.
            if (std::strcmp(key, c.key) == 0)
                visitor.Declare(key, GBuffer("x"));
            else if (held.Get())
                visitor.DeclareValue(key, held);
        }
        // 0 stands for no exception, so a pane that is built without complaint fails the
        // comparison with 2450.
        int32_t errorId = 0;
        try {
            // The exception comes out of the pane's constructor, so there is no finished object to
            // own and the language releases its memory. An exception of another type is not caught
            // here and fails the test.
            std::unique_ptr<GMOvVisitorPane> pane(c.make(&visitor));
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        QWidget window;
        // The same action through the factory: no exception may reach this call, and the result
        // must be the pane for unknown actions.
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        // The cast gives null both for a pane of another class and for no pane at all, so the one
        // check below covers both.
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
    // ProcSet's option is a type of its own: a plain number is refused as well.
    PaneTestVisitor procSet(4918);
    // The 1 is an int32_t and not a GADocParams::WriteProcSet. The type decides, however ordinary
    // the number is.
    procSet.Declare("WriteProcSet", int32_t(1));
    EXPECT_THROW(GMOvChangeProcSet(&procSet, nullptr), GException);
}

// A stored ProcSet option no item stands for shows none, and nothing is written.
TEST_F(GMOvPageTransformPanesTest, ProcSetOptionWithoutItem) {
    // The four items leave option 4 without one. The combo box must then show nothing at all,
    // since falling back to item 0 would present a choice the action does not hold.
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4918);
    visitor->SetSetting(GBuffer("WriteProcSet"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GADocParams::WriteProcSet>(
                            GADocParams::WriteProcSet(4))));
    visitor->LoadSettings();
    GMOvChangeProcSet pane(visitor.get(), nullptr);
    EXPECT_EQ(pane.findChild<QComboBox*>("WriteProcSet")->currentIndex(), -1);
    // The 4 is still stored after the pane was built, so opening the pane on such an action does
    // not change it.
    EXPECT_EQ(SettingOf<GADocParams::WriteProcSet>(*visitor, "WriteProcSet"), 4);
}

} // namespace gmovpagetransformpanestest
