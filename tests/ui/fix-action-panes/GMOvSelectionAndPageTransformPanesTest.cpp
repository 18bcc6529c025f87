// The panes that place the selection on an anchor of a page box, rotate and flip it, move a page
// box, set the page rotation, scale whole pages and split pages in half, over their real actions:
// each id's pane shows its action's defaults, each bound widget writes the value its item stands
// for, the rebuilt pane shows it and the written record reads back into an equal action. The box
// orders, the values outside the lists, the anchor grid, the enabling by the move type, the angles
// and directions outside the lists and the settings of the wrong type come after.
#include "core/geometry/GPositionSupport.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/fix-action-panes/GMOvChangeAddPageBoxMarks.h"
#include "ui/fix-action-panes/GMOvChangeAlignObjects.h"
#include "ui/fix-action-panes/GMOvChangeFlipSelection.h"
#include "ui/fix-action-panes/GMOvChangeMove.h"
#include "ui/fix-action-panes/GMOvChangeMovePageBox.h"
#include "ui/fix-action-panes/GMOvChangePageRotation.h"
#include "ui/fix-action-panes/GMOvChangeRotateSelection.h"
#include "ui/fix-action-panes/GMOvChangeScaleEntirePage.h"
#include "ui/fix-action-panes/GMOvChangeSplitPagesInHalf.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/widgets/GQUIPositionGrid.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/document/GOVChangeFlipSelection.h"
#include "visitors/geometry/GOVChangeAlignObjects.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace gmovselectionandpagetransformpanestest {

// Runs nine page and selection actions through their panes, first with one table-driven test and
// then with a closer test for each peculiarity. A case names the action, the pane class and its
// widgets; each widget is driven in a new pane over the same visitor, so the rows of a case build
// on one another. Later tests put a value into a new visitor, load it and only then build the
// pane, because the pane takes its values while it is built. Lists differ from pane to pane in
// order and length, so the tests keep the item index apart from the stored code.
class GMOvSelectionAndPageTransformPanesTest : public panetest::LandedPaneTest {};

using PaneMaker = std::function<GMOvVisitorPane*(GOVisitorBase*)>;

// The pane comes back as a bare pointer without a parent, so the caller owns it and wraps it at
// once. The explicit return type lets lambdas for different pane classes fit the one function
// type.
template <class P>
PaneMaker Maker() {
    return [](GOVisitorBase* visitor) -> GMOvVisitorPane* { return new P(visitor, nullptr); };
}

// The setting as a number: a bool as 0 or 1, a page box or position as its code.
double NumberOf(const GOVisitorBase& visitor, const char* key) {
    // This handle keeps the value alive while the pointers below look into it.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    // GetValueAs gives a null pointer for a value of another type, so the chain tries one type
    // after another. A setting type missing from it would end in the failure at the bottom.
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? 1 : 0;
    if (const auto* box = GetValueAs<GOPage::PageBoxType>(held.Get()))
        return *box;
    if (const auto* position = GetValueAs<GPositionSupport::Position>(held.Get()))
        return *position;
    if (const auto* centre = GetValueAs<GOVChangeFlipSelection::BoxType>(held.Get()))
        return *centre;
    if (const auto* align = GetValueAs<GOVChangeAlignObjects::AlignOption>(held.Get()))
        return *align;
    if (const double* real = GetValueAs<double>(held.Get()))
        return *real;
    const int32_t* number = GetValueAs<int32_t>(held.Get());
    EXPECT_NE(number, nullptr) << key << " holds no number";
    // A setting that is no number has already failed the expectation; the -99999 matches no value
    // in the tables, so the caller's comparison fails as well.
    return number ? *number : -99999;
}

// Decides how a widget is found, read and driven. Check boxes and radio buttons share their code
// but differ in what a rebuilt pane shows after the click.
enum class Kind { kCombo, kCheck, kRadio, kLine, kSpin };

// One step on one widget. Rows with the same key form a chain: the move's source box goes from
// item 1 to item 3, which stores 5, and the next row therefore expects item 3 before it picks item
// 0.
struct Bound {
    Kind kind;
    // The object name to search for. A radio button's name carries its number, as in "MoveType#1",
    // while the key is the bare "MoveType".
    const char* widget;
    const char* key;
    double shown;  // what the action's default (or the previous row's write) shows
    double picked; // the item or number given; a check box or radio button is clicked
    double value;  // what the key holds afterwards
};

// Gives the state of the widget and not the stored value: the index for a popup, 1 or 0 for a
// button, the number for a field. A missing widget fails with its name and returns -99, except for
// a button, which returns 0.
double Shown(GMOvVisitorPane* pane, const Bound& b) {
    const QString name = QString::fromLatin1(b.widget);
    switch (b.kind) {
    case Kind::kCombo: {
        auto* combo = pane->findChild<QComboBox*>(name);
        EXPECT_NE(combo, nullptr) << b.widget;
        return combo ? combo->currentIndex() : -99;
    }
    case Kind::kCheck:
    case Kind::kRadio: {
        auto* button = pane->findChild<QAbstractButton*>(name);
        EXPECT_NE(button, nullptr) << b.widget;
        return button && button->isChecked() ? 1 : 0;
    }
    case Kind::kLine: {
        auto* field = pane->findChild<GvvLineEditWithVariable*>(name);
        EXPECT_NE(field, nullptr) << b.widget;
        // The text is converted as shown; text that is no number would become 0.
        return field ? field->text().toDouble() : -99;
    }
    case Kind::kSpin: {
        auto* box = pane->findChild<GvvUnitSpinBoxWithVariable*>(name);
        EXPECT_NE(box, nullptr) << b.widget;
        return box ? box->value() : -99;
    }
    }
    // Reached only for a kind outside the enum; it gives every path a return value.
    return -99;
}

// Drives a widget from code instead of by key strokes. A missing widget is passed over in silence;
// the caller notices because no change is announced.
void Drive(GMOvVisitorPane* pane, const Bound& b) {
    const QString name = QString::fromLatin1(b.widget);
    switch (b.kind) {
    case Kind::kCombo:
        if (auto* combo = pane->findChild<QComboBox*>(name))
            combo->setCurrentIndex(int(b.picked));
        break;
    case Kind::kCheck:
    case Kind::kRadio:
        // A click toggles a check box and checks a radio button, so the row's picked number plays
        // no part. Qt ignores the click on a disabled button, which makes the order of the rows
        // matter.
        if (auto* button = pane->findChild<QAbstractButton*>(name))
            button->click();
        break;
    case Kind::kLine:
        // Ten significant digits are enough to write the table's numbers unchanged: -45.5 becomes
        // "-45.5". The setting has to follow setText alone, with no Return key.
        if (auto* field = pane->findChild<GvvLineEditWithVariable*>(name))
            field->setText(QString::number(b.picked, 'g', 10));
        break;
    case Kind::kSpin:
        if (auto* box = pane->findChild<GvvUnitSpinBoxWithVariable*>(name))
            box->setValue(b.picked);
        break;
    }
}

// The rows in bounds run in order over one visitor, and the pane is built again for each of them.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    PaneMaker make;
    std::vector<Bound> bounds;
};

// The page box codes are 1 media, 2 crop, 3 art, 4 trim and 5 bleed; the rotation adds 6 and 7.
// Each popup has its own order, so picked and value differ: item 2 is the trim box, code 4, in the
// page box move, but the media box, code 1, in the rotation.
std::vector<PaneCase> Cases() {
    // A popup row has to pick another item than the one shown, as Qt announces no change
    // otherwise. "MoveType#0" comes last of its three for a like reason: the clicks before it have
    // moved the check away. In the page scaling "ScaleBoxesNonProportionally" is clicked first,
    // since it enables the content's box, and "ScaleContent" is switched off only afterwards,
    // since that disables it again.
    return {
        {4308,
         "GMOvChangeMove",
         Maker<GMOvChangeMove>(),
         {{Kind::kCombo, "ObjectsAnchorPoint", "ObjectsAnchorPoint", 0, 5, 5},
          {Kind::kCombo, "SourceAnchorPoint", "SourceAnchorPoint", 0, 8, 8},
          // Trim, crop, media, bleed, art: the crop box of the default is item 1.
          {Kind::kCombo, "SourceBox", "SourceBox", 1, 3, 5},
          {Kind::kCombo, "SourceBox", "SourceBox", 3, 0, 4},
          {Kind::kCheck, "UsePageRotation", "UsePageRotation", 1, 0, 0}}},
        {4729,
         "GMOvChangeMovePageBox",
         Maker<GMOvChangeMovePageBox>(),
         // Media, bleed, trim, crop, art: the bleed box of the default is item 1.
         {{Kind::kCombo, "SourceBox", "SourceBox", 1, 2, 4},
          {Kind::kCombo, "TargetBox", "TargetBox", 0, 4, 3},
          {Kind::kRadio, "MoveType#1", "MoveType", 0, 0, 1},
          {Kind::kRadio, "MoveType#2", "MoveType", 0, 0, 2},
          {Kind::kRadio, "MoveType#0", "MoveType", 0, 0, 0},
          {Kind::kSpin, "NewOriginX", "NewOriginX", 0, 36, 36},
          {Kind::kSpin, "NewOriginY", "NewOriginY", 0, -18.5, -18.5},
          {Kind::kSpin, "XTranslation", "XTranslation", 0, 10, 10},
          {Kind::kSpin, "YTranslation", "YTranslation", 0, -10, -10},
          {Kind::kCheck, "UseRotation", "UseRotation", 1, 0, 0}}},
        {4309,
         "GMOvChangeRotateSelection",
         Maker<GMOvChangeRotateSelection>(),
         {{Kind::kLine, "Degrees", "Degrees", 90, -45.5, -45.5},
          {Kind::kCombo, "SourceAnchorPoint", "SourceAnchorPoint", 0, 4, 4},
          {Kind::kCombo, "SourceBox", "SourceBox", 1, 5, 6},
          {Kind::kCombo, "SourceBox", "SourceBox", 5, 6, 7},
          {Kind::kCombo, "SourceBox", "SourceBox", 6, 2, 1},
          {Kind::kCheck, "UsePageRotation", "UsePageRotation", 1, 0, 0}}},
        {4897,
         "GMOvChangeFlipSelection",
         Maker<GMOvChangeFlipSelection>(),
         {{Kind::kCombo, "BoxType", "BoxType", 1, 0, 0},
          {Kind::kRadio, "FlipHorizontally#1", "FlipHorizontally", 0, 0, 0},
          {Kind::kRadio, "FlipHorizontally#0", "FlipHorizontally", 0, 0, 1}}},
        {4340,
         "GMOvChangePageRotation",
         Maker<GMOvChangePageRotation>(),
         // -90, 0, 90, 180: the default 90 is item 2.
         {{Kind::kCombo, "Rotate", "Rotate", 2, 0, -90},
          {Kind::kCombo, "Rotate", "Rotate", 0, 3, 180},
          {Kind::kCombo, "Rotate", "Rotate", 3, 1, 0}}},
        {4789,
         "GMOvChangeSplitPagesInHalf",
         Maker<GMOvChangeSplitPagesInHalf>(),
         // Vertically and the trim box by default; media, bleed, trim, crop, art.
         {{Kind::kCombo, "SplitDirection", "SplitDirection", 1, 2, 2},
          {Kind::kCombo, "SplitDirection", "SplitDirection", 2, 0, 0},
          {Kind::kCombo, "PageBoxType", "PageBoxType", 2, 3, 2},
          {Kind::kCombo, "PageBoxType", "PageBoxType", 3, 0, 1}}},
        {4303,
         "GMOvChangeScaleEntirePage",
         Maker<GMOvChangeScaleEntirePage>(),
         // The crop box of the default is item 3 of the transform order. The check boxes come
         // before the modes, which may disable them.
         {{Kind::kCombo, "SourceBox", "SourceBox", 3, 1, 5},
          {Kind::kSpin, "TargetPageWidth", "TargetPageWidth", 100, 200, 200},
          {Kind::kSpin, "TargetPageheight", "TargetPageheight", 100, 50.5, 50.5},
          {Kind::kCheck, "ScaleBoxesNonProportionally", "ScaleBoxesNonProportionally", 0, 0, 1},
          {Kind::kCheck, "ScaleContentNonProportionally", "ScaleContentNonProportionally", 0, 0, 1},
          {Kind::kCheck, "ScaleContent", "ScaleContent", 1, 0, 0},
          {Kind::kCombo, "WidthScaleMode", "WidthScaleMode", 0, 1, 1},
          {Kind::kLine, "TargetPageWidthPercent", "TargetPageWidthPercent", 100, 12.5, 12.5},
          {Kind::kCombo, "HeightScaleMode", "HeightScaleMode", 0, 2, 2},
          {Kind::kLine, "TargetPageHeightPercent", "TargetPageHeightPercent", 100, -20.5, -20.5}}},
        {4921,
         "GMOvChangeAlignObjects",
         Maker<GMOvChangeAlignObjects>(),
         // Left edges by default; the separators sit at 6 and 13.
         {{Kind::kCombo, "AlignOption", "AlignOption", 3, 15, 13},
          {Kind::kCombo, "AlignOption", "AlignOption", 15, 7, 6},
          {Kind::kCombo, "AlignOption", "AlignOption", 7, 12, 11},
          {Kind::kCombo, "AlignTo", "AlignTo", 0, 4, 4},
          {Kind::kCombo, "AlignTo", "AlignTo", 4, 0, 0}}},
        {4703,
         "GMOvChangeAddPageBoxMarks",
         Maker<GMOvChangeAddPageBoxMarks>(),
         {{Kind::kCheck, "AddBleedMarks", "AddBleedMarks", 0, 0, 1},
          {Kind::kCheck, "AddTrimMarks", "AddTrimMarks", 1, 0, 0},
          {Kind::kCombo, "MarkStyle", "MarkStyle", 0, 1, 1}}},
    };
}

// Follows each value along the whole way: shown by the pane, written to the visitor, shown by a
// new pane, and read back from the stored record.
TEST_F(GMOvSelectionAndPageTransformPanesTest, EachBoundWidgetWritesShowsAndIsStored) {
    for (const PaneCase& c : Cases()) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            // The window owns the pane the factory makes and deletes it at the end of the block.
            // Only the class is checked here, to prove that the id leads to the right pane; the
            // rows below construct that class directly.
            QWidget window;
            GMOvActionPane* made =
                GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
            ASSERT_NE(made, nullptr);
            EXPECT_STREQ(made->metaObject()->className(), c.paneClass);
        }
        for (const Bound& b : c.bounds) {
            SCOPED_TRACE(b.widget);
            // The visitor keeps what earlier rows wrote, so this pane starts from those values and
            // not from the defaults.
            std::unique_ptr<GMOvVisitorPane> pane(c.make(visitor.get()));
            EXPECT_DOUBLE_EQ(Shown(pane.get(), b), b.shown);
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            Drive(pane.get(), b);
            // At least one announcement is asked for, since one edit may cause more than one.
            EXPECT_GE(changed.count(), 1);
            EXPECT_DOUBLE_EQ(NumberOf(*visitor, b.key), b.value);
            // The new pane is built before reset destroys the driven one, so for a moment both
            // exist over the same visitor.
            pane.reset(c.make(visitor.get()));
            // What the new pane shows depends on the kind. A clicked radio button is checked
            // whatever number it stores, so "MoveType#2" shows 1 while the key holds 2. A check
            // box shows its own value, a popup the picked index, and a field the stored number.
            if (b.kind == Kind::kRadio || b.kind == Kind::kCheck)
                EXPECT_DOUBLE_EQ(Shown(pane.get(), b), b.kind == Kind::kRadio ? 1 : b.value);
            else
                EXPECT_DOUBLE_EQ(Shown(pane.get(), b), b.kind == Kind::kCombo ? b.picked : b.value);
            // Storing is tested after each row and not once at the end, because a later row may
            // overwrite the same key.
            const std::unique_ptr<GOVisitorBase> back = ReadBack(*visitor);
            ASSERT_NE(back, nullptr);
            EXPECT_DOUBLE_EQ(NumberOf(*back, b.key), b.value);
        }
    }
}

// For settings held as int32_t. Keys with a type of their own, such as the page box move's boxes,
// need a value of that type and are set by hand. LoadSettings must follow, so that the action
// takes the new value in before a pane is built.
void SetNumber(GOVisitorBase& visitor, const char* key, int32_t value) {
    visitor.SetSetting(GBuffer(key),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value)));
    visitor.LoadSettings();
}

// Takes in every row of the popup, separators included, so positions in the list equal item
// indexes.
QStringList ItemTexts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Each list in its own order, each item standing for the code of the text it shows; a value no
// item stands for shows none.
TEST_F(GMOvSelectionAndPageTransformPanesTest, BoxListsAndValuesOutsideThem) {
    const QStringList moveOrder = {"trim box", "crop box", "media box", "bleed box", "art box"};
    // The rotation offers the move's five boxes in the same order and adds two that depend on the
    // selection, at items 5 and 6.
    const QStringList rotateOrder =
        moveOrder + QStringList{"selection bounding box", "visible area of selection"};
    const QStringList pageBoxOrder = {"media box", "bleed box", "trim box", "crop box", "art box"};
    {
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4308);
        // The pane is a local declared after its visitor, so it is destroyed first. The tests
        // below rely on the same order.
        GMOvChangeMove pane(visitor.get(), nullptr);
        EXPECT_EQ(ItemTexts(pane.findChild<QComboBox*>("SourceBox")), moveOrder);
        // The anchors are codes 0 to 8, and the rows below use 9 and -1 as the first values
        // outside them.
        EXPECT_EQ(pane.findChild<QComboBox*>("ObjectsAnchorPoint")->count(), 9);
        EXPECT_EQ(pane.findChild<QComboBox*>("SourceAnchorPoint")->itemText(8),
                  QStringLiteral("center bottom"));
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Place"));
    }
    {
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4309);
        GMOvChangeRotateSelection pane(visitor.get(), nullptr);
        EXPECT_EQ(ItemTexts(pane.findChild<QComboBox*>("SourceBox")), rotateOrder);
        EXPECT_EQ(panetest::FirstLabelText(&pane),
                  QStringLiteral("Rotate selection relative to the"));
    }
    {
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4729);
        GMOvChangeMovePageBox pane(visitor.get(), nullptr);
        EXPECT_EQ(ItemTexts(pane.findChild<QComboBox*>("SourceBox")), pageBoxOrder);
        EXPECT_EQ(ItemTexts(pane.findChild<QComboBox*>("TargetBox")), pageBoxOrder);
        EXPECT_EQ(pane.findChild<QRadioButton*>("MoveType#1")->text(),
                  QStringLiteral("to coordinate"));
        EXPECT_EQ(pane.findChild<GvvUnitSpinBoxWithVariable*>("XTranslation")->width(), 100);
    }
    // The same code can be valid in one pane and not in the other: 6 is no box of the move but
    // item 5 of the rotation, and 7 is item 6. Codes 0 and 8 lie just outside the rotation's
    // range.
    const struct {
        int32_t id;
        PaneMaker make;
        const char* key;
        int32_t value;
        int index;
    } outside[] = {
        {4308, Maker<GMOvChangeMove>(), "SourceBox", 0, -1},
        {4308, Maker<GMOvChangeMove>(), "SourceBox", 6, -1},
        {4308, Maker<GMOvChangeMove>(), "ObjectsAnchorPoint", 9, -1},
        {4308, Maker<GMOvChangeMove>(), "SourceAnchorPoint", -1, -1},
        {4309, Maker<GMOvChangeRotateSelection>(), "SourceBox", 6, 5},
        {4309, Maker<GMOvChangeRotateSelection>(), "SourceBox", 7, 6},
        {4309, Maker<GMOvChangeRotateSelection>(), "SourceBox", 0, -1},
        {4309, Maker<GMOvChangeRotateSelection>(), "SourceBox", 8, -1},
        {4309, Maker<GMOvChangeRotateSelection>(), "SourceAnchorPoint", 9, -1},
    };
    for (const auto& o : outside) {
        SCOPED_TRACE(testing::Message() << o.id << " " << o.key << " " << o.value);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(o.id);
        // Both actions hold these keys as plain numbers, the box included, so an int32_t is the
        // right type for each row.
        visitor->SetSetting(GBuffer(o.key),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(o.value)));
        visitor->LoadSettings();
        // Building must cope with a code that has no item: the popup is left without a selection
        // and the pane still opens.
        std::unique_ptr<GMOvVisitorPane> pane(o.make(visitor.get()));
        EXPECT_EQ(pane->findChild<QComboBox*>(o.key)->currentIndex(), o.index);
    }
    // The page-box move's boxes out of the list.
    for (int32_t code : {0, 6}) {
        SCOPED_TRACE(code);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4729);
        // Here the boxes are held as GOPage::PageBoxType. Plain numbers would be a wrong type and
        // stop the pane instead of showing an empty popup.
        for (const char* key : {"SourceBox", "TargetBox"})
            visitor->SetSetting(GBuffer(key),
                                GSharedObject<GValueImp>(new GConcreteValueImp<GOPage::PageBoxType>(
                                    GOPage::PageBoxType(code))));
        visitor->LoadSettings();
        GMOvChangeMovePageBox pane(visitor.get(), nullptr);
        EXPECT_EQ(pane.findChild<QComboBox*>("SourceBox")->currentIndex(), -1);
        EXPECT_EQ(pane.findChild<QComboBox*>("TargetBox")->currentIndex(), -1);
    }
}

// The angle takes negative values and one decimal.
TEST_F(GMOvSelectionAndPageTransformPanesTest, AngleKeepsOneDecimal) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4309);
    GMOvChangeRotateSelection pane(visitor.get(), nullptr);
    auto* field = pane.findChild<GvvLineEditWithVariable*>("Degrees");
    ASSERT_NE(field, nullptr);
    // The validator is used directly below, so the test has to end here if there is none.
    ASSERT_NE(field->validator(), nullptr);
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"-45.5", true}, {"270", true}, {"45.25", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        int position = text.size();
        // Refused means anything but Acceptable, so it makes no difference whether a second
        // decimal counts as incomplete or as invalid.
        EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                  c.accepted);
    }
}

// The grid's buttons, row by row from the top left, and the positions they stand for.
const int32_t kGridPositions[] = {2, 6, 4, 5, 0, 7, 1, 8, 3};

// Buttons come in the order in which the grid added them, and the position table is read by that
// index. If the grid is missing the list is empty, and a check for nine buttons fails.
QList<QToolButton*> GridButtons(GMOvChangeMovePageBox& pane) {
    auto* grid = pane.findChild<GQUIPositionGrid*>("AnchorPoint");
    EXPECT_NE(grid, nullptr);
    return grid ? grid->findChildren<QToolButton*>() : QList<QToolButton*>();
}

// The grid shows the stored anchor, none for a position outside 0 to 8; a click writes the
// position at once and the record keeps it.
TEST_F(GMOvSelectionAndPageTransformPanesTest, AnchorGridShowsAndWritesAtOnce) {
    // Position 0 is a real anchor, the middle button at index 4, and must not be taken for "none".
    // Position 1 is at index 6, 3 at index 8, and 9 has no button.
    for (int32_t stored : {1, 0, 3, 9}) {
        SCOPED_TRACE(stored);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4729);
        visitor->SetSetting(
            GBuffer("AnchorPoint"),
            GSharedObject<GValueImp>(new GConcreteValueImp<GPositionSupport::Position>(
                GPositionSupport::Position(stored))));
        visitor->LoadSettings();
        GMOvChangeMovePageBox pane(visitor.get(), nullptr);
        const QList<QToolButton*> buttons = GridButtons(pane);
        // The size is asserted before the loop indexes the list, since a short list would be read
        // past its end.
        ASSERT_EQ(buttons.size(), 9);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(buttons[i]->isChecked(), kGridPositions[i] == stored) << i;
    }
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Every button gets a new action, so no click can profit from the anchor an earlier one
        // has stored.
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4729);
        GMOvChangeMovePageBox pane(visitor.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        const QList<QToolButton*> buttons = GridButtons(pane);
        ASSERT_EQ(buttons.size(), 9);
        buttons[i]->click();
        // One click is one change: unchecking the button that was active before must not be
        // announced as well.
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(SettingOf<GPositionSupport::Position>(*visitor, "AnchorPoint"),
                  kGridPositions[i]);
        const std::unique_ptr<GOVisitorBase> back = ReadBack(*visitor);
        EXPECT_EQ(SettingOf<GPositionSupport::Position>(*back, "AnchorPoint"), kGridPositions[i]);
        // Built while the clicked pane still exists, so it can only learn of the new anchor from
        // the visitor.
        GMOvChangeMovePageBox rebuilt(visitor.get(), nullptr);
        EXPECT_TRUE(GridButtons(rebuilt)[i]->isChecked());
    }
}

// The controls switch in groups: the target box and grid are separate flags, while origin and
// offset each stand for a pair of fields.
struct Enabled {
    bool target, grid, origin, offset;
};

// Checks all controls at once, so a choice that leaves a foreign control enabled fails too. The
// source box and the rotation box belong to every move type and must stay enabled.
void ExpectEnabled(GMOvChangeMovePageBox& pane, const Enabled& e) {
    EXPECT_EQ(pane.findChild<QComboBox*>("TargetBox")->isEnabled(), e.target);
    EXPECT_EQ(pane.findChild<GQUIPositionGrid*>("AnchorPoint")->isEnabled(), e.grid);
    for (const char* key : {"NewOriginX", "NewOriginY"})
        EXPECT_EQ(pane.findChild<GvvUnitSpinBoxWithVariable*>(key)->isEnabled(), e.origin) << key;
    for (const char* key : {"XTranslation", "YTranslation"})
        EXPECT_EQ(pane.findChild<GvvUnitSpinBoxWithVariable*>(key)->isEnabled(), e.offset) << key;
    EXPECT_TRUE(pane.findChild<QComboBox*>("SourceBox")->isEnabled());
    EXPECT_TRUE(pane.findChild<QAbstractButton*>("UseRotation")->isEnabled());
}

// The checked choice enables its own controls only; a move type no button stands for checks none
// and leaves everything enabled.
TEST_F(GMOvSelectionAndPageTransformPanesTest, MoveTypeEnablesItsControls) {
    // Type 0 uses the target box and the grid, 1 the new origin, 2 the translation. The last two
    // rows lie just outside that range.
    const struct {
        int32_t moveType;
        Enabled enabled;
    } cases[] = {{0, {true, true, false, false}},
                 {1, {false, false, true, false}},
                 {2, {false, false, false, true}},
                 {3, {true, true, true, true}},
                 {-1, {true, true, true, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moveType);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4729);
        SetNumber(*visitor, "MoveType", c.moveType);
        GMOvChangeMovePageBox pane(visitor.get(), nullptr);
        // For 3 and -1 the comparison is false for every button, which is how the loop demands
        // that none is checked.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                pane.findChild<QRadioButton*>(QStringLiteral("MoveType#%1").arg(i))->isChecked(),
                i == c.moveType);
        ExpectEnabled(pane, c.enabled);
    }
    // Switching follows at once.
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4729);
    GMOvChangeMovePageBox pane(visitor.get(), nullptr);
    // Each click goes to a button that is not checked at that moment, so the controls have to
    // follow every one of them without a new pane.
    pane.findChild<QRadioButton*>("MoveType#2")->click();
    ExpectEnabled(pane, {false, false, false, true});
    pane.findChild<QRadioButton*>("MoveType#1")->click();
    ExpectEnabled(pane, {false, false, true, false});
    pane.findChild<QRadioButton*>("MoveType#0")->click();
    ExpectEnabled(pane, {true, true, false, false});
    // The last click was on the first button, and the setting must have followed along with the
    // enabling.
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "MoveType"), 0);
}

// A stored value of another type stops the pane with 2450; the factory then shows the action
// without its options.
TEST_F(GMOvSelectionAndPageTransformPanesTest, WrongTypesStopThePane) {
    // The keys in these four lists are copied from a real action into the test visitor, which
    // holds nothing but what is declared. A key that a pane reads has to be in its list, otherwise
    // the pane could fail for the absent setting instead of the spoilt one.
    const char* const moveKeys[] = {"ObjectsAnchorPoint", "SourceAnchorPoint", "SourceBox",
                                    "UsePageRotation"};
    const char* const pageBoxKeys[] = {"MoveType",    "SourceBox",    "TargetBox",
                                       "AnchorPoint", "NewOriginX",   "NewOriginY",
                                       "UseRotation", "XTranslation", "YTranslation"};
    const char* const rotateKeys[] = {"Degrees", "SourceAnchorPoint", "SourceBox",
                                      "UsePageRotation"};
    const char* const scaleKeys[] = {"SourceBox",
                                     "TargetPageWidth",
                                     "TargetPageWidthPercent",
                                     "WidthScaleMode",
                                     "TargetPageheight",
                                     "TargetPageHeightPercent",
                                     "HeightScaleMode",
                                     "ScaleBoxesNonProportionally",
                                     "ScaleContent",
                                     "ScaleContentNonProportionally"};
    // Each row spoils a single key. It must be among the row's keys, because the replacement
    // happens while that list is copied.
    const struct {
        int32_t id;
        PaneMaker make;
        std::vector<const char*> keys;
        const char* key;
        // A plain number is the sharper test where a setting has a type of its own, such as a page
        // box or an anchor: it must not be accepted as a code. Where the setting is itself a
        // number, as the move's source box is, only a text is wrong.
        bool asNumber; // replaced by a plain number instead of a text
    } cases[] = {
        {4308,
         Maker<GMOvChangeMove>(),
         {std::begin(moveKeys), std::end(moveKeys)},
         "SourceBox",
         false},
        {4308,
         Maker<GMOvChangeMove>(),
         {std::begin(moveKeys), std::end(moveKeys)},
         "UsePageRotation",
         false},
        {4729,
         Maker<GMOvChangeMovePageBox>(),
         {std::begin(pageBoxKeys), std::end(pageBoxKeys)},
         "AnchorPoint",
         true},
        {4729,
         Maker<GMOvChangeMovePageBox>(),
         {std::begin(pageBoxKeys), std::end(pageBoxKeys)},
         "AnchorPoint",
         false},
        {4729,
         Maker<GMOvChangeMovePageBox>(),
         {std::begin(pageBoxKeys), std::end(pageBoxKeys)},
         "SourceBox",
         false},
        {4309,
         Maker<GMOvChangeRotateSelection>(),
         {std::begin(rotateKeys), std::end(rotateKeys)},
         "SourceBox",
         false},
        {4309,
         Maker<GMOvChangeRotateSelection>(),
         {std::begin(rotateKeys), std::end(rotateKeys)},
         "SourceAnchorPoint",
         false},
        {4897, Maker<GMOvChangeFlipSelection>(), {"BoxType", "FlipHorizontally"}, "BoxType", true},
        {4897,
         Maker<GMOvChangeFlipSelection>(),
         {"BoxType", "FlipHorizontally"},
         "FlipHorizontally",
         false},
        {4340, Maker<GMOvChangePageRotation>(), {"Rotate"}, "Rotate", false},
        {4303,
         Maker<GMOvChangeScaleEntirePage>(),
         {std::begin(scaleKeys), std::end(scaleKeys)},
         "SourceBox",
         true},
        {4303,
         Maker<GMOvChangeScaleEntirePage>(),
         {std::begin(scaleKeys), std::end(scaleKeys)},
         "HeightScaleMode",
         false},
        {4303,
         Maker<GMOvChangeScaleEntirePage>(),
         {std::begin(scaleKeys), std::end(scaleKeys)},
         "ScaleContent",
         false},
        {4789,
         Maker<GMOvChangeSplitPagesInHalf>(),
         {"SplitDirection", "PageBoxType"},
         "PageBoxType",
         true},
        {4789,
         Maker<GMOvChangeSplitPagesInHalf>(),
         {"SplitDirection", "PageBoxType"},
         "SplitDirection",
         false},
        {4921, Maker<GMOvChangeAlignObjects>(), {"AlignOption", "AlignTo"}, "AlignOption", true},
        {4921, Maker<GMOvChangeAlignObjects>(), {"AlignOption", "AlignTo"}, "AlignTo", false},
        {4703,
         Maker<GMOvChangeAddPageBoxMarks>(),
         {"AddTrimMarks", "AddBleedMarks", "MarkStyle"},
         "AddTrimMarks",
         false},
        {4703,
         Maker<GMOvChangeAddPageBoxMarks>(),
         {"AddTrimMarks", "AddBleedMarks", "MarkStyle"},
         "MarkStyle",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        // The real action only lends its values, so all keys but the spoilt one have the types the
        // pane expects.
        const std::unique_ptr<GOVisitorBase> real = Create<GOVisitorBase>(c.id);
        ASSERT_NE(real, nullptr);
        PaneTestVisitor visitor(c.id);
        for (const char* key : c.keys) {
            const GSharedObject<GValueImp> held = real->GetSetting(GBuffer(key));
            ASSERT_NE(held.Get(), nullptr) << key;
            // The names are char pointers, so their text has to be compared; equal names need not
            // share an address.
            if (std::strcmp(key, c.key) != 0)
                visitor.DeclareValue(key, held);
            else if (c.asNumber)
                visitor.Declare(key, int32_t(1));
            else
                visitor.Declare(key, GBuffer("x"));
        }
        // Stays 0 if the pane is built without an exception, which then fails the comparison with
        // 2450.
        int32_t errorId = 0;
        try {
            // The constructor is called directly, so its error reaches the test. If it does
            // succeed, the pane is released at the end of the block.
            std::unique_ptr<GMOvVisitorPane> pane(c.make(&visitor));
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        QWidget window;
        // The factory runs into the same error but must not pass it on: the caller still gets a
        // pane, only a different one.
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        // The cast gives null for a pane of another class, so this also proves that the usual pane
        // was not returned.
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

// The page rotation's four angles as plain texts; 270 is none of them and shows no item, and
// nothing is written.
TEST_F(GMOvSelectionAndPageTransformPanesTest, PageRotationAngles) {
    // Angles are matched as numbers and not as turns: 270 is the same turn as -90, and -180 the
    // same as 180, yet neither selects an item.
    const struct {
        int32_t rotate;
        int index;
    } cases[] = {{-90, 0}, {0, 1}, {90, 2}, {180, 3}, {270, -1}, {-180, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotate);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4340);
        SetNumber(*visitor, "Rotate", c.rotate);
        GMOvChangePageRotation pane(visitor.get(), nullptr);
        auto* angle = pane.findChild<QComboBox*>("Rotate");
        ASSERT_NE(angle, nullptr);
        EXPECT_EQ(ItemTexts(angle), (QStringList{"-90", "0", "90", "180"}));
        EXPECT_EQ(angle->width(), 80);
        EXPECT_EQ(angle->currentIndex(), c.index);
        // Building the pane must not replace an angle it cannot show with one from the list.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Rotate"), c.rotate);
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Set page rotation to"));
        const QList<QLabel*> labels = pane.findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 2);
        // The sentence goes on after the popup, so this label starts with a blank that belongs to
        // the text.
        EXPECT_EQ(labels[1]->text(), QStringLiteral(" clockwise"));
    }
}

// The split's three directions, "orientation dependent" the third; the box list in transform
// order.
TEST_F(GMOvSelectionAndPageTransformPanesTest, SplitDirectionsAndBoxes) {
    // Directions are stored as their index, while boxes go by code: 5 is the bleed box at item 1,
    // and 2 the crop box at item 3. Direction 3 and box 0 have no item.
    const struct {
        const char* key;
        int32_t value;
        int index;
    } cases[] = {{"SplitDirection", 2, 2}, {"SplitDirection", 0, 0}, {"SplitDirection", 3, -1},
                 {"PageBoxType", 5, 1},    {"PageBoxType", 2, 3},    {"PageBoxType", 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.value);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4789);
        // The two keys have different types. A box given as a plain number would stop the pane, as
        // the test for wrong types shows, so it is wrapped in its enum.
        if (std::strcmp(c.key, "PageBoxType") == 0)
            visitor->SetSetting(GBuffer(c.key),
                                GSharedObject<GValueImp>(new GConcreteValueImp<GOPage::PageBoxType>(
                                    GOPage::PageBoxType(c.value))));
        else
            SetNumber(*visitor, c.key, c.value);
        // The box branch has not loaded its value yet. For a direction this is a second load, as
        // SetNumber has done it already.
        visitor->LoadSettings();
        GMOvChangeSplitPagesInHalf pane(visitor.get(), nullptr);
        EXPECT_EQ(pane.findChild<QComboBox*>(c.key)->currentIndex(), c.index);
        // The lists are compared in every round, so a value without an item must not remove or add
        // one.
        EXPECT_EQ(ItemTexts(pane.findChild<QComboBox*>("SplitDirection")),
                  (QStringList{"horizontally", "vertically", "orientation dependent"}));
        EXPECT_EQ(ItemTexts(pane.findChild<QComboBox*>("PageBoxType")),
                  (QStringList{"media box", "bleed box", "trim box", "crop box", "art box"}));
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Split pages in half:"));
    }
}

// The flip: "FlipHorizontally" false checks "Vertically"; both centres listed; the pane is at
// least as large as it asks to be.
TEST_F(GMOvSelectionAndPageTransformPanesTest, FlipDirectionAndCentre) {
    // The number of a radio button runs against the flag: "FlipHorizontally#0" stands for true and
    // "#1" for false. The centre's code equals its index.
    const struct {
        bool horizontally;
        int32_t centre;
    } cases[] = {{false, 0}, {true, 1}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontally << " " << c.centre);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4897);
        // Both settings are put in before one load, so the action takes them in together.
        visitor->SetSetting(GBuffer("FlipHorizontally"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.horizontally)));
        visitor->SetSetting(
            GBuffer("BoxType"),
            GSharedObject<GValueImp>(new GConcreteValueImp<GOVChangeFlipSelection::BoxType>(
                GOVChangeFlipSelection::BoxType(c.centre))));
        visitor->LoadSettings();
        GMOvChangeFlipSelection pane(visitor.get(), nullptr);
        auto* across = pane.findChild<QRadioButton*>("FlipHorizontally#0");
        auto* up = pane.findChild<QRadioButton*>("FlipHorizontally#1");
        ASSERT_NE(across, nullptr);
        ASSERT_NE(up, nullptr);
        EXPECT_EQ(across->text(), QStringLiteral("Horizontally"));
        EXPECT_EQ(up->text(), QStringLiteral("Vertically"));
        // Both buttons are checked explicitly, because a group with neither or the wrong one
        // checked would otherwise go unnoticed for one of the values.
        EXPECT_EQ(across->isChecked(), c.horizontally);
        EXPECT_EQ(up->isChecked(), !c.horizontally);
        auto* centre = pane.findChild<QComboBox*>("BoxType");
        EXPECT_EQ(ItemTexts(centre),
                  (QStringList{"selection bounding box", "visible area of selection"}));
        EXPECT_EQ(centre->currentIndex(), c.centre);
        EXPECT_EQ(panetest::FirstLabelText(&pane),
                  QStringLiteral("Flip selection relative to center of"));
        EXPECT_EQ(pane.minimumSize(), pane.sizeHint());
        // Two empty sizes would be equal too, so the comparison above needs this check to mean
        // anything.
        EXPECT_FALSE(pane.minimumSize().isEmpty());
    }
}

// The counterpart of SetNumber for flags, with the same need to load before a pane is built. An
// int32_t would be the wrong type for these keys.
void SetFlag(GOVisitorBase& visitor, const char* key, bool value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value)));
    visitor.LoadSettings();
}

// Keeping either dimension proportional disables both non-proportional boxes, checked or not;
// otherwise the content's box follows the boxes' while the content is scaled.
TEST_F(GMOvSelectionAndPageTransformPanesTest, EntirePageEnabling) {
    // Mode 2 keeps a dimension proportional to the other one. Rows with a 2 in either place
    // disable both boxes even with all flags on, while the row with mode 1 twice shows that
    // percentages do not. Among the rows with modes 0, only the one with both flags on enables the
    // content's box.
    const struct {
        int32_t widthMode;
        int32_t heightMode;
        bool boxes;
        bool content;
        bool boxesEnabled;
        bool contentEnabled;
    } cases[] = {
        {0, 0, false, true, true, false},   {0, 0, true, true, true, true},
        {0, 0, true, false, true, false},   {1, 1, true, true, true, true},
        {2, 0, true, true, false, false},   {1, 2, true, true, false, false},
        {2, 2, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.widthMode << c.heightMode << c.boxes << c.content);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4303);
        SetNumber(*visitor, "WidthScaleMode", c.widthMode);
        SetNumber(*visitor, "HeightScaleMode", c.heightMode);
        SetFlag(*visitor, "ScaleBoxesNonProportionally", c.boxes);
        SetFlag(*visitor, "ScaleContent", c.content);
        // Always on, so that each row which disables this box also shows that disabling does not
        // clear the setting.
        SetFlag(*visitor, "ScaleContentNonProportionally", true);
        GMOvChangeScaleEntirePage pane(visitor.get(), nullptr);
        auto* boxes = pane.findChild<GvvCheckBoxWithVariable*>("ScaleBoxesNonProportionally");
        auto* content = pane.findChild<GvvCheckBoxWithVariable*>("ScaleContentNonProportionally");
        ASSERT_NE(boxes, nullptr);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(boxes->isEnabled(), c.boxesEnabled);
        EXPECT_EQ(content->isEnabled(), c.contentEnabled);
        // This box decides about another one but is itself never disabled, not even in the
        // proportional modes.
        EXPECT_TRUE(pane.findChild<QAbstractButton*>("ScaleContent")->isEnabled());
        // The settings keep their values.
        EXPECT_EQ(SettingOf<bool>(*visitor, "ScaleBoxesNonProportionally"), c.boxes);
        EXPECT_TRUE(SettingOf<bool>(*visitor, "ScaleContentNonProportionally"));
        EXPECT_EQ(boxes->isChecked(), c.boxes);
    }
    // Changes follow at once: a mode, the boxes' box, the content's box, a variable.
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4303);
    GMOvChangeScaleEntirePage pane(visitor.get(), nullptr);
    auto* boxes = pane.findChild<GvvCheckBoxWithVariable*>("ScaleBoxesNonProportionally");
    auto* content = pane.findChild<GvvCheckBoxWithVariable*>("ScaleContentNonProportionally");
    auto* scaleContent = pane.findChild<GvvCheckBoxWithVariable*>("ScaleContent");
    // The action starts with the boxes scaled proportionally, so the content's box has nothing to
    // depart from yet.
    EXPECT_FALSE(content->isEnabled());
    boxes->click();
    EXPECT_TRUE(content->isEnabled());
    // Content scaling is on by default, so the first click switches it off and the second one,
    // further down, on again. The content's box needs both conditions and goes and returns with
    // it.
    scaleContent->click();
    EXPECT_FALSE(content->isEnabled());
    scaleContent->click();
    EXPECT_TRUE(content->isEnabled());
    boxes->click();
    EXPECT_FALSE(content->isEnabled());
    // A variable on the boxes' box enables the content's whatever the box shows.
    boxes->SetVariable(QStringLiteral("NonProportional"));
    // The box itself is unchecked since the last click. With a variable the value is not known
    // while editing, so the pane has to leave the choice open.
    EXPECT_TRUE(content->isEnabled());
    boxes->SetVariable(QString());
    // Without the variable the unchecked box decides again.
    EXPECT_FALSE(content->isEnabled());
    // Item 2 is "Keep proportional to width"; one proportional dimension is enough to disable the
    // box, and returning to item 0 enables it again.
    pane.findChild<QComboBox*>("HeightScaleMode")->setCurrentIndex(2);
    EXPECT_FALSE(boxes->isEnabled());
    pane.findChild<QComboBox*>("HeightScaleMode")->setCurrentIndex(0);
    EXPECT_TRUE(boxes->isEnabled());
}

// Each mode shows its own field: the length, the percentage with its sign, or neither; the
// percentages take one decimal and negative values.
TEST_F(GMOvSelectionAndPageTransformPanesTest, EntirePageModesAndPercentages) {
    // The two dimensions have to behave alike but each with its own widgets. The names are looked
    // up exactly as the action spells them, so "TargetPageheight" keeps its small h.
    const struct {
        const char* mode;
        const char* value;
        const char* percent;
    } dimensions[] = {{"WidthScaleMode", "TargetPageWidth", "TargetPageWidthPercent"},
                      {"HeightScaleMode", "TargetPageheight", "TargetPageHeightPercent"}};
    // Mode 2 shows neither field, because the size then follows from the other dimension.
    const struct {
        int32_t mode;
        bool valueShown;
        bool percentShown;
    } modes[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto& d : dimensions) {
        for (const auto& m : modes) {
            SCOPED_TRACE(testing::Message() << d.mode << " " << m.mode);
            const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4303);
            SetNumber(*visitor, d.mode, m.mode);
            GMOvChangeScaleEntirePage pane(visitor.get(), nullptr);
            // isHidden asks about the field alone; the pane is not on screen, so isVisible would
            // be false in every mode.
            EXPECT_EQ(!pane.findChild<QWidget*>(d.value)->isHidden(), m.valueShown);
            EXPECT_EQ(!pane.findChild<QWidget*>(d.percent)->isHidden(), m.percentShown);
            // Switching to the other modes follows.
            for (const auto& other : modes) {
                // Starts from each mode and goes through all three, its own included, so the
                // fields are tested both as first built and after a switch.
                pane.findChild<QComboBox*>(d.mode)->setCurrentIndex(other.mode);
                EXPECT_EQ(!pane.findChild<QWidget*>(d.value)->isHidden(), other.valueShown);
                EXPECT_EQ(!pane.findChild<QWidget*>(d.percent)->isHidden(), other.percentShown);
            }
        }
    }
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4303);
    GMOvChangeScaleEntirePage pane(visitor.get(), nullptr);
    EXPECT_EQ(
        ItemTexts(pane.findChild<QComboBox*>("WidthScaleMode")),
        (QStringList{"Scale to value", "Scale to percentage", "Keep proportional to height"}));
    EXPECT_EQ(ItemTexts(pane.findChild<QComboBox*>("HeightScaleMode")),
              (QStringList{"Scale to value", "Scale to percentage", "Keep proportional to width"}));
    EXPECT_EQ(ItemTexts(pane.findChild<QComboBox*>("SourceBox")),
              (QStringList{"media box", "bleed box", "trim box", "crop box", "art box"}));
    // The sentence around the box popup: the blanks beside the placeholder dropped.
    EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Scale page boxes until"));
    // The rest of the sentence stands in a label after the popup, at no fixed position, so all
    // labels are searched. The placeholder's blanks must be gone for the text to match exactly.
    bool foundRest = false;
    for (const QLabel* label : pane.findChildren<QLabel*>())
        foundRest = foundRest || label->text() == QStringLiteral("fits the target size:");
    EXPECT_TRUE(foundRest);
    EXPECT_EQ(pane.minimumSize(), pane.sizeHint());
    // The sign and one decimal are accepted, two decimals are not: 12.5 passes and 12.25 fails,
    // and 0.05 fails although it is small.
    const struct {
        const char* key;
        const char* text;
        bool accepted;
    } cases[] = {{"TargetPageWidthPercent", "-250.5", true},
                 {"TargetPageHeightPercent", "12.5", true},
                 {"TargetPageWidthPercent", "12.25", false},
                 {"TargetPageHeightPercent", "0.05", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* field = pane.findChild<GvvLineEditWithVariable*>(c.key);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->validator(), nullptr);
        QString text = QString::fromLatin1(c.text);
        int position = text.size();
        EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                  c.accepted);
    }
    // A length cannot be negative, in contrast to the percentages above.
    EXPECT_EQ(pane.findChild<GvvUnitSpinBoxWithVariable*>("TargetPageWidth")->minimum(), 0.0);
}

} // namespace gmovselectionandpagetransformpanestest

namespace gmovselectionandpagetransformpanestest {

// The operations with their pictures, the separators after the sixth and the twelfth, which
// stand for no value and cannot be chosen; a stored 6 and 13 select the items after them, a
// value outside the list none. The box is never narrower than its icon and widest text allow.
TEST_F(GMOvSelectionAndPageTransformPanesTest, AlignOperationsAndReferences) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4921);
    {
        GMOvChangeAlignObjects pane(visitor.get(), nullptr);
        auto* operation = pane.findChild<QComboBox*>("AlignOption");
        ASSERT_NE(operation, nullptr);
        // Fourteen operations and two separators. The separators take up an index each but no
        // code, which shifts the items after them.
        ASSERT_EQ(operation->count(), 16);
        const QStringList texts = ItemTexts(operation);
        EXPECT_EQ(texts.at(0), QStringLiteral("Align top edges"));
        EXPECT_EQ(texts.at(5), QStringLiteral("Align right edges"));
        EXPECT_EQ(texts.at(7), QStringLiteral("Distribute top edges"));
        EXPECT_EQ(texts.at(12), QStringLiteral("Distribute right edges"));
        EXPECT_EQ(texts.at(15), QStringLiteral("Distribute horizontal spacing"));
        for (int i = 0; i < 16; ++i) {
            SCOPED_TRACE(i);
            const bool separator = i == 6 || i == 13;
            // Qt marks a separator row with this accessible description, so the role tells it
            // apart from an ordinary item that has no picture.
            EXPECT_EQ(operation->itemData(i, Qt::AccessibleDescriptionRole).toString() ==
                          QStringLiteral("separator"),
                      separator);
            // A separator cannot be chosen; every operation shows its picture.
            const auto* model = qobject_cast<const QStandardItemModel*>(operation->model());
            // Whether an item can be chosen is known only to the standard item model, not to the
            // popup, so the test needs the model in that type.
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->item(i)->isEnabled(), !separator);
            EXPECT_EQ(operation->itemIcon(i).isNull(), separator);
        }
        QFontMetrics metrics(operation->font());
        int widest = 0;
        // The widest text is measured in the popup's own font, since the width in pixels depends
        // on the font of the machine.
        for (const QString& text : texts)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        EXPECT_GE(operation->minimumWidth(), operation->iconSize().width() + widest + 40);
        auto* reference = pane.findChild<QComboBox*>("AlignTo");
        ASSERT_NE(reference, nullptr);
        // The order follows this action's own codes and differs from the box lists of the other
        // panes.
        EXPECT_EQ(ItemTexts(reference),
                  (QStringList{"Selection bounding box", "media box", "crop box", "art box",
                               "trim box", "bleed box"}));
        const QList<QLabel*> labels = pane.findChildren<QLabel*>();
        QStringList labelTexts;
        for (const QLabel* label : labels)
            labelTexts << label->text();
        EXPECT_TRUE(labelTexts.contains(QStringLiteral("Align:")));
        EXPECT_TRUE(labelTexts.contains(QStringLiteral("Align to:")));
    }
    // Codes 0 to 5 equal their index, 6 to 11 lie one further and 12 and 13 two further: 6 selects
    // item 7, 12 selects item 14 and 13 selects item 15. Codes 14 and -1 have no item.
    const struct {
        int32_t stored;
        int index;
    } cases[] = {{6, 7}, {13, 15}, {0, 0}, {5, 5}, {12, 14}, {14, -1}, {-1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The visitor is shared by all rows; each one overwrites the code and loads it, so the
        // pane built next sees only the latest value.
        visitor->SetSetting(
            GBuffer("AlignOption"),
            GSharedObject<GValueImp>(new GConcreteValueImp<GOVChangeAlignObjects::AlignOption>(
                GOVChangeAlignObjects::AlignOption(c.stored))));
        visitor->LoadSettings();
        GMOvChangeAlignObjects pane(visitor.get(), nullptr);
        EXPECT_EQ(pane.findChild<QComboBox*>("AlignOption")->currentIndex(), c.index);
    }
}

// Style label and box are offered while either kind of mark is checked, keeping their choice;
// a stored style 1 shows the second style, one outside the list none.
TEST_F(GMOvSelectionAndPageTransformPanesTest, PageBoxMarksStyleFollowsTheMarks) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(4703);
    // The style is set to 1 and both marks are off before the pane is built, so the test starts
    // from a disabled popup that still has a choice to keep.
    SetNumber(*visitor, "MarkStyle", 1);
    SetFlag(*visitor, "AddTrimMarks", false);
    SetFlag(*visitor, "AddBleedMarks", false);
    GMOvChangeAddPageBoxMarks pane(visitor.get(), nullptr);
    auto* trim = pane.findChild<QAbstractButton*>("AddTrimMarks");
    auto* bleed = pane.findChild<QAbstractButton*>("AddBleedMarks");
    auto* style = pane.findChild<QComboBox*>("MarkStyle");
    ASSERT_NE(trim, nullptr);
    ASSERT_NE(bleed, nullptr);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(trim->text(), QStringLiteral("Add Trim Marks"));
    EXPECT_EQ(bleed->text(), QStringLiteral("Add Bleed Marks"));
    EXPECT_EQ(ItemTexts(style), (QStringList{"InDesign", "QuarkXPress"}));
    // The label is found by its text, and the loop keeps the last match. It has to be found
    // because it must be enabled and disabled together with the popup.
    QLabel* label = nullptr;
    for (QLabel* l : pane.findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Style:"))
            label = l;
    ASSERT_NE(label, nullptr);
    // The first step clicks nothing and checks the state as built. Then bleed goes on, trim on,
    // bleed off and trim off, so the popup stays enabled while one of them is left and is disabled
    // only at the fifth step. The last step enables it once more.
    const struct {
        QAbstractButton* click;
        bool enabled;
    } steps[] = {{nullptr, false}, {bleed, true}, {trim, true},
                 {bleed, true},    {trim, false}, {trim, true}};
    for (const auto& step : steps) {
        if (step.click != nullptr)
            step.click->click();
        // The trace is set after the click, so a failure names the state that was tested.
        SCOPED_TRACE(testing::Message() << trim->isChecked() << bleed->isChecked());
        EXPECT_EQ(style->isEnabled(), step.enabled);
        EXPECT_EQ(label->isEnabled(), step.enabled);
        // Checked in the disabled steps as well: losing the marks must not reset the style.
        EXPECT_EQ(style->currentIndex(), 1);
    }
    SetNumber(*visitor, "MarkStyle", 2);
    // The first pane still exists and is not told of this change. A new pane is needed to see how
    // a style past the two items is shown.
    GMOvChangeAddPageBoxMarks outside(visitor.get(), nullptr);
    EXPECT_EQ(outside.findChild<QComboBox*>("MarkStyle")->currentIndex(), -1);
}

} // namespace gmovselectionandpagetransformpanestest
