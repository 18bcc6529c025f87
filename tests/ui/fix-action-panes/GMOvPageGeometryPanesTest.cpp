// The panes of the page-box, page-size, close-to-page-edge, orientation, rotation, page-format,
// fit-to-grid, safe-type-zone and rotate-key actions over their real actions. Each pane shows its
// action's defaults; each bound widget, driven once, stores the value it stands for, the rebuilt
// pane shows it and the written record reads back with it; the page-box pane keeps its rectangle
// well-formed and offers the boxes of its kind; the close-to-page-edge and safe-type-zone labels
// follow their settings from the start; settings of the wrong type refuse the panes.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/widgets/GraphicElementsHooks.h"
#include "ui/add-action-panes/GMOvDistancePictures.h"
#include "ui/check-action-panes/GMOvCheckCloseToPageEdge.h"
#include "ui/check-action-panes/GMOvCheckPageFormat.h"
#include "ui/check-action-panes/GMOvCheckPageOrientation.h"
#include "ui/check-action-panes/GMOvCheckPageRotation.h"
#include "ui/check-action-panes/GMOvCheckSafeTypeZone.h"
#include "ui/fix-action-panes/GMOvChangeBox.h"
#include "ui/fix-action-panes/GMOvChangeCloseToPageEdge.h"
#include "ui/fix-action-panes/GMOvChangeFitPageToRowsCols.h"
#include "ui/fix-action-panes/GMOvChangeMinMaxBox.h"
#include "ui/fix-action-panes/GMOvChangeNormalizePageRotateKey.h"
#include "ui/fix-action-panes/GMOvChangePageOrientation.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/select-action-panes/GMOvSelectCloseToPageEdge.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/document/GOVChangePageBox.h"
#include "visitors/document/GOVCheckPageOrientation.h"
#include "visitors/structure/GOVChangeNormalizePageRotateKey.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpagegeometrypanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;
using panetest::SettingOf;

// Each test follows one route: an action is created by id, Build makes a pane over it, a widget is
// found by object name and driven, and the outcome is read from the action, from a second pane and
// from the record read back. GeometryPaneCases supplies the rows that
// ExpectBoundWidgetsStoreAndReadBack runs through that route, and the other tests cover what a
// table can't express, such as labels, enabled states and refused types. The action is the only
// state that outlives a pane, so a rebuilt pane can show a value only if it was really stored.
// Tests that need odd values or a write count use a mimic of the action instead.
class GMOvPageGeometryPanesTest : public panetest::LandedPaneTest {};

// The rotate-key fix belongs to the structure family, which the landed families leave out.
class GMOvPageGeometryStructurePanesTest : public panetest::LandedPaneTest {
protected:
    // This hides the base class's static function of the same name, so the base version has to be
    // called explicitly or the kit would not start for this suite.
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallStructureVisitors();
        panetest::LandedPaneTest::SetUpTestSuite();
    }
    // Teardown runs in the reverse order of setup: the base suite ends first, and the structure
    // visitors are removed only when it no longer needs them.
    static void TearDownTestSuite() {
        panetest::LandedPaneTest::TearDownTestSuite();
        // Pairs with the install in SetUpTestSuite, so that suites running later in the same
        // process do not find the structure family still installed.
        GOVRemoveStructureVisitors();
    }
};

// A stand-in of the action; the check answers for the keys of the select it carries.
std::unique_ptr<panetest::PaneTestVisitor> MimicGeometry(const GOVisitorBase& action) {
    // Only the check 4504 needs its keys spelled out; for any other id the plain mimic is enough.
    // A new caller can therefore pass any action through here without knowing which kind it has.
    if (action.GetID() != 4504)
        return Mimic(action);
    // These twelve keys are the four of kEdgeBound and the eight of kEdgeLengths. A setting added
    // to the close-to-page-edge panes has to be added here as well as there, or the mimic of 4504
    // will not answer for it.
    return Mimic(action,
                 {"CloseToTrim_ValueLeft", "CloseToTrim_ValueRight", "CloseToTrim_ValueTop",
                  "CloseToTrim_ValueBottom", "CloseToTrim_MirrorMargin", "ExtendBeyondTrimChoice",
                  "ExtendBeyondTrim_ValueLeft", "ExtendBeyondTrim_ValueRight",
                  "ExtendBeyondTrim_ValueTop", "ExtendBeyondTrim_ValueBottom",
                  "ExtendBeyondTrim_MirrorMargin", "DubiousCheck"});
}

// The stored values of the "Type" radio buttons in button order. The button names count from 0 and
// the values from 1, so "Type#1" stores 2.
const std::vector<std::string> kMethods = {"1", "2", "3", "4"};
// The anchor items in their order: the upper corners store 2 and 3.
const std::vector<std::string> kAnchors = {"0", "1", "4", "5", "2", "3", "6"};
// Item 0 is the trim box and stores 4, item 1 is the bleed box and stores 5; the position in the
// list is the item's index.
const std::vector<std::string> kReferenceBoxes = {"4", "5"};

// One row of the round-trip table: the action's id, the class its pane must have, the widgets
// bound to discrete values and the length fields. Ids that share a pane class still get rows of
// their own, because the bound widgets may differ, as between 1044 and 1048.
struct GeometryPaneCase {
    int32_t id;
    const char* paneClass;
    // Each entry names the widget, its kind, the setting key it writes and the stored values in
    // item order. The value list stays empty for check boxes.
    std::vector<Bound> bound;
    // The length fields, each set once to a value of its own, after the button of that name is
    // clicked (the page-box fix keeps margins of four values only while it resizes).
    std::vector<const char*> lengths;
    // Object name of the button clicked before the lengths are typed. Null means that no click is
    // needed, which holds for the rows outside the page-box pane.
    const char* method = nullptr;
};

// Shared by the rows of 4503, 4504 and 4505, whose panes offer the same controls. A change here
// alters what is expected of all three.
const std::vector<Bound> kEdgeBound = {
    {"CloseToTrim_MirrorMargin", Kind::kBox, "CloseToTrim_MirrorMargin", {}},
    {"ExtendBeyondTrimChoice", Kind::kCombo, "ExtendBeyondTrimChoice", kReferenceBoxes},
    {"ExtendBeyondTrim_MirrorMargin", Kind::kBox, "ExtendBeyondTrim_MirrorMargin", {}},
    {"DubiousCheck", Kind::kBox, "DubiousCheck", {}}};
// The names serve both as object names of the fields and as setting keys. The label test walks the
// same list to check the lower limit of 0 on the fix 4505.
const std::vector<const char*> kEdgeLengths = {
    "CloseToTrim_ValueLeft",     "CloseToTrim_ValueRight",      "CloseToTrim_ValueTop",
    "CloseToTrim_ValueBottom",   "ExtendBeyondTrim_ValueLeft",  "ExtendBeyondTrim_ValueRight",
    "ExtendBeyondTrim_ValueTop", "ExtendBeyondTrim_ValueBottom"};
// Lower left, then upper right, so that each value keeps the rectangle well-formed.
const std::vector<const char*> kBoxLengths = {
    "LeftNewPageBoxRect", "BottomNewPageBoxRect", "RightNewPageBoxRect", "TopNewPageBoxRect",
    "LeftResize",         "RightResize",          "TopResize",           "BottomResize",
    "LeftAround",         "RightAround",          "TopAround",           "BottomAround"};

const std::vector<GeometryPaneCase>& GeometryPaneCases() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid for the callers' loops. The shared lists above are copied into the rows at that
    // moment.
    static const std::vector<GeometryPaneCase> cases = {
        {1044,
         "GMOvChangeBox",
         {{"Type", Kind::kRadio, "Type", kMethods},
          {"OnlyIfPagesDiffer", Kind::kBox, "OnlyIfPagesDiffer", {}},
          {"IgnoreUserUnit", Kind::kBox, "IgnoreUserUnit", {}},
          {"TransformType", Kind::kCombo, "TransformType", kAnchors}},
         kBoxLengths,
         "Type#1"},
        {1048,
         "GMOvChangeBox",
         {{"Type", Kind::kRadio, "Type", kMethods},
          {"OnlyIfPagesDiffer", Kind::kBox, "OnlyIfPagesDiffer", {}},
          {"IgnoreUserUnit", Kind::kBox, "IgnoreUserUnit", {}},
          {"AddMissingBox", Kind::kBox, "AddMissingBox", {}}},
         kBoxLengths,
         "Type#1"},
        {3115, "GMOvChangeMinMaxBox", {{"IgnoreUserUnit", Kind::kBox, "IgnoreUserUnit", {}}}, {}},
        {3116, "GMOvChangeMinMaxBox", {{"IgnoreUserUnit", Kind::kBox, "IgnoreUserUnit", {}}}, {}},
        {4504, "GMOvCheckCloseToPageEdge", kEdgeBound, kEdgeLengths},
        {4503, "GMOvSelectCloseToPageEdge", kEdgeBound, kEdgeLengths},
        {3165,
         "GMOvChangePageOrientation",
         {{"WantedOrientation", Kind::kCombo, "WantedOrientation", {"567", "568", "569"}},
          {"OnlyIfPagesDiffer", Kind::kBox, "OnlyIfPagesDiffer", {}}},
         {}},
        {4501,
         "GMOvCheckPageRotation",
         {{"Rotation", Kind::kCombo, "Rotation", {"-90", "0", "90", "180"}}},
         {}},
        {3123,
         "GMOvCheckPageFormat",
         {{"CheckWidth", Kind::kBox, "CheckWidth", {}},
          {"CheckHeight", Kind::kBox, "CheckHeight", {}}},
         {"ColumnWidth", "ColumnSpacing", "RowHeight", "RowSpacing"}},
        {4505, "GMOvChangeCloseToPageEdge", kEdgeBound, kEdgeLengths},
        {3169,
         "GMOvChangeFitPageToRowsCols",
         {{"FitToColumns", Kind::kBox, "FitToColumns", {}},
          {"FitToRows", Kind::kBox, "FitToRows", {}},
          {"PageBoxType", Kind::kCombo, "PageBoxType", {"1", "2", "3", "4", "5"}}},
         {"ColumnWidth", "ColumnSpacing", "RowHeight", "RowSpacing"}},
        {3117,
         "GMOvCheckSafeTypeZone",
         {{"PageBox", Kind::kCombo, "PageBox", {"1", "2", "3", "4", "5"}},
          {"MirrorHorizontalMargins", Kind::kBox, "MirrorHorizontalMargins", {}},
          {"RestrictToText", Kind::kBox, "RestrictToText", {}}},
         {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"}},
    };
    // Callers get the table by constant reference, so no test can change a row under another one.
    return cases;
}

// The defaults shown, each bound widget driven once, the rebuilt pane and the stored record.
void ExpectBoundWidgetsStoreAndReadBack(const GeometryPaneCase& c) {
    // Adds the action's id to each failure message below. Without it a failed row could not be
    // told apart, since all rows run through the same lines.
    SCOPED_TRACE(c.id);
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
    // A fatal assertion leaves only this helper, not the test that called it, so the rows after a
    // broken one are still run.
    ASSERT_NE(visitor, nullptr);
    {
        // The first pane lives in a block of its own and is gone before anything is driven, so the
        // defaults are compared on an untouched action.
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        // The comparison uses the run-time class name, so the row also checks that the id was
        // mapped to the right pane and not merely to some pane.
        ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            const std::string stored = ValueText(*visitor, b.key);
            // An answer of "?" ends the row here. Otherwise the widget and the setting could both
            // fail to give a value and still compare as equal.
            ASSERT_NE(stored, "?");
            EXPECT_EQ(Shown(pane.get(), b), stored);
        }
        for (const char* key : c.lengths) {
            SCOPED_TRACE(key);
            // The lookup asks for the unit spin box type as well as the name, so a label or a
            // plain spin box of the same name would not satisfy it.
            auto* field = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(key));
            ASSERT_NE(field, nullptr);
            // The field is read in the same unit as the setting, so the stored double has to
            // appear unconverted.
            EXPECT_DOUBLE_EQ(field->value(), SettingOf<double>(*visitor, key));
        }
    }
    // Each widget gets a new pane, while the action carries over what the earlier widgets stored.
    // The rows therefore also show that driving one control does not depend on the others still
    // having their defaults.
    for (const Bound& b : c.bound) {
        SCOPED_TRACE(b.widget);
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            // The spy is attached after the pane is built, so signals sent during construction are
            // not counted and only the drive can satisfy the check.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            // Drive gets the value currently stored and returns the value that the widget should
            // have stored, which is then compared in three places: the action, a rebuilt pane and
            // the record.
            expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
            // At least one signal is required and not exactly one, because a single user action
            // may legitimately announce more than one change.
            EXPECT_GE(changed.count(), 1);
            // Checked while the pane is still alive: the value has to reach the action at once and
            // not only when the pane is closed.
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
        }
        // The pane that was driven has already been destroyed, so the expected value can only come
        // from the action.
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Shown(rebuilt.get(), b), expected);
        // The record is read into a separate action, which shows that the new value survives
        // writing and reading and does not just sit in memory.
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected);
    }
    // Each length its own value, in points.
    std::vector<double> typed;
    {
        // All lengths are typed into one pane, unlike the bound widgets above, so that fields
        // which influence each other are tested together.
        const auto pane = Build(visitor.get());
        if (c.method)
            Find<QAbstractButton>(pane.get(), QString::fromLatin1(c.method))->click();
        // Starting at 10.25 in steps of 31.5, each field gets a different value, so a field bound
        // to a neighbour's key is noticed. The page-box rows get left 10.25, bottom 41.75, right
        // 73.25 and top 104.75, and their twelfth field gets 356.75. Quarters and halves are exact
        // in a double, so no rounding enters the comparison.
        double value = 10.25;
        for (const char* key : c.lengths) {
            auto* field = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(key));
            ASSERT_NE(field, nullptr);
            // A new spy for each field means that every length has to announce its own change; a
            // count gathered over the whole loop could hide a silent field.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            field->setValue(value);
            EXPECT_GE(changed.count(), 1) << key;
            typed.push_back(value);
            value += 31.5;
        }
    }
    // Rebuilt and read back once, after the last field. That way a later field that overwrites an
    // earlier one is found, which a check straight after each entry would miss.
    const auto rebuilt = Build(visitor.get());
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    // A row without lengths passes through both loops without doing anything, so the same helper
    // serves panes that have only discrete controls.
    for (size_t i = 0; i < c.lengths.size(); ++i) {
        SCOPED_TRACE(c.lengths[i]);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, c.lengths[i]), typed[i]);
        EXPECT_DOUBLE_EQ(
            Find<GvvUnitSpinBoxWithVariable>(rebuilt.get(), QString::fromLatin1(c.lengths[i]))
                ->value(),
            typed[i]);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*read, c.lengths[i]), typed[i]);
    }
}

// The loop keeps all ids of the landed families in one test. A fatal failure inside the helper
// ends only its own row.
TEST_F(GMOvPageGeometryPanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    for (const GeometryPaneCase& c : GeometryPaneCases())
        ExpectBoundWidgetsStoreAndReadBack(c);
}

// The box kind follows the id: 1044 is the media box with the content group and no "Always
// require", 1048 the bleed box with it; the source boxes are the other four in ascending order,
// each storing its box, which the action then takes from.
TEST_F(GMOvPageGeometryPanesTest, ThePageBoxPaneOffersTheBoxesOfItsKind) {
    // The id fixes the page box being changed: it is the id less 1043, so 1044 gives 1 (media box)
    // and 1048 gives 5 (bleed box). Sources and values run parallel, entry i being the text and
    // the stored box of the button "PageBoxToType#i".
    const struct {
        int32_t id;
        std::vector<const char*> sources;
        std::vector<GOPage::PageBoxType> values;
        // Tells which of two alternatives is on view: true for the content group, false for the
        // check box that requires the page box.
        bool contentGroup;
    } cases[] = {
        {1044,
         {"crop box", "art box", "trim box", "bleed box"},
         {GOPage::kCropBox, GOPage::kArtBox, GOPage::kTrimBox, GOPage::kBleedBox},
         true},
        {1045,
         {"media box", "art box", "trim box", "bleed box"},
         {GOPage::kMediaBox, GOPage::kArtBox, GOPage::kTrimBox, GOPage::kBleedBox},
         false},
        {1047,
         {"media box", "crop box", "art box", "bleed box"},
         {GOPage::kMediaBox, GOPage::kCropBox, GOPage::kArtBox, GOPage::kBleedBox},
         false},
        {1048,
         {"media box", "crop box", "art box", "trim box"},
         {GOPage::kMediaBox, GOPage::kCropBox, GOPage::kArtBox, GOPage::kTrimBox},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVChangePageBox>(c.id);
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetBoxType(), c.id - 1043);
        {
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeBox");
            // Both alternatives are looked up for every id, because the pane always contains them
            // and only hides the one that does not apply.
            auto* content = Find<QGroupBox>(pane.get(), QStringLiteral("PositionPageContent"));
            auto* require =
                Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("AddMissingBox"));
            ASSERT_TRUE(content && require);
            EXPECT_EQ(content->title(), QStringLiteral("Position page content"));
            EXPECT_EQ(require->text(), QStringLiteral("Always require page box to be defined"));
            // isHidden reports whether the widget itself was hidden, independently of its parents.
            // isVisible would not do here, since it is also false for children of a pane that is
            // not on screen.
            EXPECT_EQ(content->isHidden(), !c.contentGroup);
            EXPECT_EQ(require->isHidden(), c.contentGroup);
            // The hidden control still shows the action's value.
            EXPECT_EQ(require->isChecked(), SettingOf<bool>(*visitor, "AddMissingBox"));
            for (size_t i = 0; i < c.sources.size(); ++i) {
                SCOPED_TRACE(i);
                auto* source = Find<QRadioButton>(pane.get(), QStringLiteral("PageBoxToType#") +
                                                                  QString::number(int(i)));
                ASSERT_NE(source, nullptr);
                EXPECT_EQ(source->text(), QString::fromLatin1(c.sources[i]));
            }
            // With four sources the last button is number 3, so a fifth would mean that the box
            // being changed is offered as its own source.
            EXPECT_EQ(pane->findChild<QRadioButton*>(QStringLiteral("PageBoxToType#4")), nullptr);
        }
        // The first source on odd ids, the last on even ones.
        for (size_t i : {c.id % 2 == 0 ? size_t(3) : size_t(0)}) {
            SCOPED_TRACE(i);
            {
                // For 1045 the chosen source is button 0, the media box; for 1048 it is button 3,
                // the trim box. The two ends of the list are the places where leaving out the
                // box's own kind would most easily shift the values by one.
                const auto pane = Build(visitor.get());
                // The method that takes another box has to be chosen first. A disabled button
                // ignores click(), so the source could not be selected while its group is off.
                pane->findChild<QRadioButton*>(QStringLiteral("Type#2"))->click();
                pane->findChild<QRadioButton*>(QStringLiteral("PageBoxToType#") +
                                               QString::number(int(i)))
                    ->click();
            }
            // The setting must hold a page-box type and not a plain number, and its value must
            // come from the shortened list: button 3 of 1047 stands for the bleed box, while
            // button 3 of 1048 stands for the trim box.
            EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*visitor, "PageBoxToType"), c.values[i]);
            // The typed getters are compared as well as the setting, since the action works from
            // its own members and these must follow the pane.
            EXPECT_EQ(visitor->GetBoxToType(), c.values[i]);
            EXPECT_EQ(visitor->GetType(), GOVChangePageBox::kOtherBox);
            // The selected button has to be found again from the stored box alone, which tests the
            // mapping from value to button as well as the one from button to value.
            const auto rebuilt = Build(visitor.get());
            EXPECT_TRUE(rebuilt
                            ->findChild<QRadioButton*>(QStringLiteral("PageBoxToType#") +
                                                       QString::number(int(i)))
                            ->isChecked());
            EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*ReadBackStored(*visitor), "PageBoxToType"),
                      c.values[i]);
        }
    }
}

// Reversed corners are swapped, equal ones set one point apart, in the fields and in the
// action's rectangle alike.
TEST_F(GMOvPageGeometryPanesTest, TheNewRectangleStaysWellFormed) {
    // Each row types one value into a rectangle of left 100, bottom 100, right 500 and top 700 and
    // lists all four results, so that the sides which should stay put are checked too. When two
    // sides meet, the right or top one moves: bottom 700 against top 700 leaves the bottom at 700
    // and makes the top 701.
    const struct {
        const char* field;
        double typed;
        double left, bottom, right, top;
    } cases[] = {
        {"RightNewPageBoxRect", 50, 50, 100, 100, 700},    // right below left: swapped
        {"RightNewPageBoxRect", 100, 100, 100, 101, 700},  // equal: one point apart
        {"LeftNewPageBoxRect", 600, 500, 100, 600, 700},   // left beyond right: swapped
        {"TopNewPageBoxRect", 40, 100, 40, 500, 100},      // top below bottom: swapped
        {"BottomNewPageBoxRect", 700, 100, 700, 500, 701}, // equal: one point apart
        {"TopNewPageBoxRect", 650, 100, 100, 500, 650},    // well-formed: kept
    };
    // Left, bottom, right, top is the order used by the start values, the expected values and the
    // loops below; the three lists have to be kept in step.
    const char* const corners[] = {"LeftNewPageBoxRect", "BottomNewPageBoxRect",
                                   "RightNewPageBoxRect", "TopNewPageBoxRect"};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.typed);
        // Every row starts from a new action, because the correction of one row would otherwise
        // become the starting rectangle of the next.
        const auto visitor = Create<GOVChangePageBox>(1046);
        ASSERT_NE(visitor, nullptr);
        const double start[] = {100, 100, 500, 700};
        for (int i = 0; i < 4; ++i)
            visitor->SetSetting(GBuffer(corners[i]),
                                GSharedObject<GValueImp>(new GConcreteValueImp<double>(start[i])));
        // The settings were written directly and not through a pane, so the action has to load
        // them before its own rectangle agrees with them and before the pane is built over it.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeBox");
        auto* typed = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(c.field));
        ASSERT_NE(typed, nullptr);
        // Only this one field is set. If its partner changes as well, the pane did it: with right
        // typed as 50 against left 100, the left field has to turn into 50 and the right one into
        // 100.
        typed->setValue(c.typed);
        const double expected[] = {c.left, c.bottom, c.right, c.top};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(corners[i]);
            EXPECT_DOUBLE_EQ(
                Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(corners[i]))
                    ->value(),
                expected[i]);
            EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, corners[i]), expected[i]);
        }
        // The rectangle holds left and bottom in mX0 and mY0, right and top in mX1 and mY1. It is
        // compared separately because correct fields and settings would not prove that the action
        // had taken them over.
        EXPECT_DOUBLE_EQ(visitor->GetRect().mX0, c.left);
        EXPECT_DOUBLE_EQ(visitor->GetRect().mY0, c.bottom);
        EXPECT_DOUBLE_EQ(visitor->GetRect().mX1, c.right);
        EXPECT_DOUBLE_EQ(visitor->GetRect().mY1, c.top);
    }
}

// " Use box size" disables "Ignore page rotation and scaling factor" and keeps its state; any
// other method enables it again. A stored "Use box size" builds it disabled.
TEST_F(GMOvPageGeometryPanesTest, TheBoxSizeMethodDisablesIgnoringThePageMatrix) {
    const auto visitor = Create<GOVChangePageBox>(1047);
    ASSERT_NE(visitor, nullptr);
    // Stored as true before the pane exists, so that a pane which cleared the option while
    // disabling it would be caught by the checks on the check box and on the action.
    visitor->SetSetting(GBuffer("IgnoreUserUnit"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    visitor->LoadSettings();
    {
        const auto pane = Build(visitor.get());
        auto* ignore = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("IgnoreUserUnit"));
        ASSERT_NE(ignore, nullptr);
        EXPECT_EQ(ignore->text(), QStringLiteral("Ignore page rotation and scaling factor"));
        // The method that disables the option comes up between the others, so that enabling is
        // tried from the disabled state for methods 0 and 1, while method 3 follows an enabled
        // one. The sequence ends on method 2 because the rebuilt pane needs that method stored.
        const struct {
            int method;
            bool enabled;
        } steps[] = {{2, false}, {0, true}, {2, false}, {1, true}, {3, true}, {2, false}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.method);
            Find<QRadioButton>(pane.get(), QStringLiteral("Type#") + QString::number(step.method))
                ->click();
            // Button n stores n + 1: clicking "Type#2" gives 3, the value the page-box test names
            // kOtherBox.
            EXPECT_EQ(visitor->GetType(), step.method + 1);
            EXPECT_EQ(ignore->isEnabled(), step.enabled);
            EXPECT_TRUE(ignore->isChecked());
        }
    }
    // The option is disabled at this point, and the action must still report it as set: disabling
    // the control does not amount to unchecking it.
    EXPECT_TRUE(visitor->GetIgnoreUserUnit());
    // No button is clicked in this pane, so the disabled state has to be derived from the stored
    // method during construction and not only in response to a click.
    const auto rebuilt = Build(visitor.get());
    EXPECT_FALSE(Find<GvvCheckBoxWithVariable>(rebuilt.get(), QStringLiteral("IgnoreUserUnit"))
                     ->isEnabled());
    // The groups of the other methods are off while "Use box size" is chosen.
    EXPECT_TRUE(Find<QRadioButton>(rebuilt.get(), QStringLiteral("PageBoxToType#0"))->isEnabled());
    EXPECT_FALSE(
        Find<GvvUnitSpinBoxWithVariable>(rebuilt.get(), QStringLiteral("LeftResize"))->isEnabled());
}

// Where a host selects areas, the grabbed area fills the rectangle: as given, or with the page
// matrix (scaled by 2, moved by 10 and 20) removed while "Ignore page rotation and scaling
// factor" is checked; reversed corners are swapped, and an area beyond the current rectangle is
// taken whole. Without the host there is no grab widget.
TEST_F(GMOvPageGeometryPanesTest, TheGrabbedAreaFillsTheRectangle) {
    {
        // This block runs before any area hooks exist. Its action and pane are gone before the
        // first case installs them.
        const auto visitor = Create<GOVChangePageBox>(1044);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        EXPECT_EQ(pane->findChild<GMOvSelectAreaWidget*>(), nullptr);
    }
    // The matrix maps x to 2x + 10 and y to 2y + 20. Removing it turns the area 110, 120, 210, 220
    // into 50, 50, 100, 100, since (110 - 10) / 2 = 50 and (220 - 20) / 2 = 100. In the last case
    // the area is filled in but marked as absent, so using it by mistake would show.
    const struct {
        const char* name;
        bool ignoreMatrix;
        bool hasArea;
        GRectBase<double> area;
        GRectBase<double> expected;
    } cases[] = {
        {"as given, beyond the rectangle", false, true, {110, 120, 210, 220}, {110, 120, 210, 220}},
        {"without the page matrix", true, true, {110, 120, 210, 220}, {50, 50, 100, 100}},
        {"reversed corners", false, true, {210, 220, 110, 120}, {110, 120, 210, 220}},
        {"nothing selected", false, false, {110, 120, 210, 220}, {0, 0, 100, 100}},
    };
    const char* const corners[] = {"LeftNewPageBoxRect", "BottomNewPageBoxRect",
                                   "RightNewPageBoxRect", "TopNewPageBoxRect"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hooks have to be in place before Build, since their presence decides whether the
        // pane gets its grab widget. They last for one case and are withdrawn when the loop body
        // ends.
        panetest::ScopedAreaHooks hooks;
        hooks.mArea.mHasArea = c.hasArea;
        hooks.mArea.mArea = c.area;
        // The matrix is set in every case, also where it must not be applied, so the first case
        // would fail if the pane removed it without being told to.
        hooks.mArea.mMatrix = GMatrix(2, 0, 0, 2, 10, 20);
        const auto visitor = Create<GOVChangePageBox>(1046);
        ASSERT_NE(visitor, nullptr);
        // The start rectangle is smaller than the grabbed area. Filling the sides one by one, with
        // a correction after each, could swap them on the way; the expected values require all
        // four to arrive as one rectangle.
        const double start[] = {0, 0, 100, 100};
        for (int i = 0; i < 4; ++i)
            visitor->SetSetting(GBuffer(corners[i]),
                                GSharedObject<GValueImp>(new GConcreteValueImp<double>(start[i])));
        // The same setting that other methods store as a plain option decides here whether the
        // grabbed area is converted.
        visitor->SetSetting(GBuffer("IgnoreUserUnit"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.ignoreMatrix)));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        ASSERT_NE(Find<GMOvSelectAreaWidget>(pane.get(), QStringLiteral("AreaWidget")), nullptr);
        auto* grab = Find<QAction>(pane.get(), QStringLiteral("GrabAreaAction"));
        ASSERT_NE(grab, nullptr);
        // Triggering the action directly stands for the user's command. The area comes from the
        // hooks, and the checks below expect it to have arrived by the time the call returns.
        grab->trigger();
        const double expected[] = {c.expected.mX0, c.expected.mY0, c.expected.mX1, c.expected.mY1};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(corners[i]);
            EXPECT_DOUBLE_EQ(
                Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(corners[i]))
                    ->value(),
                expected[i]);
            EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, corners[i]), expected[i]);
        }
        // One coordinate from each corner of the action's own rectangle is enough here, as the
        // loop above has compared all four settings.
        EXPECT_DOUBLE_EQ(visitor->GetRect().mX0, c.expected.mX0);
        EXPECT_DOUBLE_EQ(visitor->GetRect().mY1, c.expected.mY1);
    }
}

// "Upper left" stores 2 and "Lower left" 4; a stored 3 shows "Upper right".
TEST_F(GMOvPageGeometryPanesTest, TheAnchorItemsStoreTheirCorners) {
    const auto visitor = Create<GOVChangePageBox>(1044);
    ASSERT_NE(visitor, nullptr);
    // The items are addressed by text because their order differs from their values: by the list
    // kAnchors, "Upper left" is item 4 and stores 2, while the value 4 belongs to item 2, "Lower
    // left".
    const struct {
        const char* text;
        int32_t stored;
    } cases[] = {{"Upper left", 2},
                 {"Lower left", 4},
                 {"Upper right", 3},
                 {"Shrink to fit", 6},
                 {"No move", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        {
            const auto pane = Build(visitor.get());
            auto* anchor = Find<QComboBox>(pane.get(), QStringLiteral("TransformType"));
            ASSERT_NE(anchor, nullptr);
            ASSERT_EQ(anchor->count(), 7);
            const int index = anchor->findText(QString::fromLatin1(c.text));
            // findText returns -1 for an unknown text, and choosing index -1 would just clear the
            // selection, so a renamed item has to stop the test here.
            ASSERT_GE(index, 0);
            anchor->setCurrentIndex(index);
        }
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "TransformType"), c.stored);
        EXPECT_EQ(visitor->GetTransformType(), c.stored);
        EXPECT_EQ(SettingOf<int32_t>(*ReadBackStored(*visitor), "TransformType"), c.stored);
        // The stored value shows its item.
        const auto shown = Mimic(*visitor);
        const auto rebuilt = Build(shown.get());
        EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("TransformType"))->currentText(),
                  QString::fromLatin1(c.text));
    }
}

// The labels follow the stored mirrors and reference box at once; each mirror relabels only its
// own group; a reference box of neither item (7) reads as the bleed box. The fix takes no
// distance below 0.
TEST_F(GMOvPageGeometryPanesTest, CloseToPageEdgeLabelsFollowTheirSettings) {
    // The rows combine both mirror settings with the reference box. The value 7 matches no item,
    // so the index is -1, yet the margin text and the picture are those of the bleed box; only 4
    // brings the wording and picture for the trim box.
    const struct {
        bool nearMirror;
        bool bleedMirror;
        int32_t choice;
        int index;
        const char* margin;
        bool beyondTrimPicture;
    } cases[] = {{true, false, 4, 0, "Plus margin of", true},
                 {false, true, 5, 1, "Minus margin of", false},
                 {true, true, 7, -1, "Minus margin of", false},
                 {false, false, 4, 0, "Plus margin of", true}};
    // The check, the select and the fix share their layout and differ in class, heading and
    // limits. Only the fix is marked as taking no negative distance.
    const struct {
        int32_t id;
        const char* paneClass;
        const char* heading;
        bool nonNegative;
    } panes[] = {
        {4504, "GMOvCheckCloseToPageEdge",
         "Check for objects which are close to the page edge but do not bleed enough", false},
        {4503, "GMOvSelectCloseToPageEdge",
         "Check for objects which are close to the page edge but do not bleed enough", false},
        {4505, "GMOvChangeCloseToPageEdge",
         "Change objects which are close to the page edge but do not bleed enough", true},
    };
    for (const auto& p : panes) {
        const int32_t id = p.id;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << id << " " << c.choice << " " << c.nearMirror << c.bleedMirror);
            const auto action = Create<GOVisitorBase>(id);
            ASSERT_NE(action, nullptr);
            // The mimic allows a value such as 7 and counts the writes. Going through
            // MimicGeometry gives the check 4504 the keys it would otherwise not answer for.
            const auto visitor = MimicGeometry(*action);
            visitor->Declare<bool>("CloseToTrim_MirrorMargin", c.nearMirror);
            visitor->Declare<bool>("ExtendBeyondTrim_MirrorMargin", c.bleedMirror);
            visitor->Declare<int32_t>("ExtendBeyondTrimChoice", c.choice);
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), p.paneClass);
            EXPECT_EQ(panetest::FirstLabelText(pane.get()), QString::fromLatin1(p.heading));
            EXPECT_EQ(
                Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("DubiousCheck"))->text(),
                QStringLiteral("Treat subpaths of compound paths individually"));
            // Returns "?" for a missing label, so that the comparison fails with a readable text
            // and does not read through a null pointer.
            const auto label = [&pane](const char* name) {
                const auto* found = Find<QLabel>(pane.get(), QString::fromLatin1(name));
                return found ? found->text().toStdString() : std::string("?");
            };
            // Mirroring renames only the horizontal sides: left becomes inner and right becomes
            // outer, while top and bottom must read the same in either state. The label names are
            // made of the group's prefix and the side, as in "CloseToTrim_LeftLabel".
            const auto expectSides = [&label](const char* group, bool mirrored) {
                EXPECT_EQ(label((std::string(group) + "LeftLabel").c_str()),
                          mirrored ? "inner" : "left")
                    << group;
                EXPECT_EQ(label((std::string(group) + "RightLabel").c_str()),
                          mirrored ? "outer" : "right")
                    << group;
                EXPECT_EQ(label((std::string(group) + "TopLabel").c_str()), "top") << group;
                EXPECT_EQ(label((std::string(group) + "BottomLabel").c_str()), "bottom") << group;
            };
            expectSides("CloseToTrim_", c.nearMirror);
            expectSides("ExtendBeyondTrim_", c.bleedMirror);
            // The near group's margin text does not depend on the reference box, so it is the same
            // in every row.
            EXPECT_EQ(label("CloseToTrim_Margin"), "Minus margin of");
            EXPECT_EQ(label("ExtendBeyondTrim_Margin"), c.margin);
            auto* choice = Find<QComboBox>(pane.get(), QStringLiteral("ExtendBeyondTrimChoice"));
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->currentIndex(), c.index);
            EXPECT_EQ(choice->itemText(0), QStringLiteral("trim box"));
            EXPECT_EQ(choice->itemText(1), QStringLiteral("bleed box"));
            auto* beyond = pane->findChild<GMOvDistanceBeyondTrimPane*>();
            auto* toBleed = pane->findChild<GMOvDistanceToBleedPane*>();
            // Two pictures take turns with the reference box, as checked next. The third, for the
            // distance to the trim box, only has to exist.
            ASSERT_TRUE(beyond && toBleed && pane->findChild<GMOvDistanceToTrimPane*>());
            EXPECT_EQ(beyond->isHidden(), !c.beyondTrimPicture);
            EXPECT_EQ(toBleed->isHidden(), c.beyondTrimPicture);
            // Declaring the values above does not count as writing, so any count here would come
            // from a pane that stores something merely by being built.
            EXPECT_EQ(visitor->mWriteCount, 0) << "showing wrote nothing";

            // The bleed group's mirror relabels only its group.
            Find<GvvCheckBoxWithVariable>(pane.get(),
                                          QStringLiteral("ExtendBeyondTrim_MirrorMargin"))
                ->click();
            // The near group is compared with its original state, since its own mirror has not
            // been clicked yet.
            expectSides("CloseToTrim_", c.nearMirror);
            expectSides("ExtendBeyondTrim_", !c.bleedMirror);
            EXPECT_EQ(visitor->Get<bool>("ExtendBeyondTrim_MirrorMargin"), !c.bleedMirror);
            // The near group's mirror relabels only its group.
            Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("CloseToTrim_MirrorMargin"))
                ->click();
            // Both groups are now the reverse of their start, which shows that the second click
            // left the result of the first one alone.
            expectSides("CloseToTrim_", !c.nearMirror);
            expectSides("ExtendBeyondTrim_", !c.bleedMirror);
            // Choosing the other reference box switches the margin text and the picture.
            choice->setCurrentIndex(c.index == 0 ? 1 : 0);
            // An index of 0 moves to 1 and stores 5; both 1 and -1 move to 0 and store 4. The row
            // with 7 thereby goes from no item to the trim box, with "Plus margin of" and the
            // matching picture.
            EXPECT_EQ(visitor->Get<int32_t>("ExtendBeyondTrimChoice"), c.index == 0 ? 5 : 4);
            EXPECT_EQ(label("ExtendBeyondTrim_Margin"),
                      c.index == 0 ? "Minus margin of" : "Plus margin of");
            EXPECT_EQ(beyond->isHidden(), c.index == 0);
            EXPECT_EQ(toBleed->isHidden(), c.index != 0);
            // The check and the select end here, as no lower limit is expected of them.
            if (!p.nonNegative)
                continue;
            for (const char* key : kEdgeLengths) {
                SCOPED_TRACE(key);
                auto* field =
                    Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(key));
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->width(), 80);
                // A positive value goes in first, so that the 0 seen after typing -4 is the result
                // of the limit and not a value the field had from the beginning.
                field->setValue(5);
                EXPECT_DOUBLE_EQ(visitor->Get<double>(key), 5);
                field->setValue(-4);
                EXPECT_DOUBLE_EQ(field->value(), 0);
                EXPECT_DOUBLE_EQ(visitor->Get<double>(key), 0);
            }
        }
    }
}

// The three orientations store 969 to 971 (not their index), of the action's own type; the box
// items store the page boxes 1 to 5.
TEST_F(GMOvPageGeometryPanesTest, OrientationCheckStoresItsPurposeCodes) {
    const auto visitor = Create<GOVisitorBase>(3164);
    ASSERT_NE(visitor, nullptr);
    // The order is that of the items, which lets the item's index select the expected purpose.
    const GOVCheckPageOrientation::CheckAction purposes[] = {GOVCheckPageOrientation::kAllPortrait,
                                                             GOVCheckPageOrientation::kAllLandscape,
                                                             GOVCheckPageOrientation::kAllSame};
    const char* const texts[] = {"Portrait", "Landscape", "Same orientation"};
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvCheckPageOrientation");
        EXPECT_EQ(panetest::FirstLabelText(pane.get()),
                  QStringLiteral("All pages must have following layout"));
        auto* purpose = Find<QComboBox>(pane.get(), QStringLiteral("Purpose"));
        ASSERT_NE(purpose, nullptr);
        ASSERT_EQ(purpose->count(), 3);
        // The setting is read as the action's own enumeration. WrongTypesRefuseThePanes covers the
        // other side, where a plain long under this key makes the pane refuse.
        const auto stored = SettingOf<GOVCheckPageOrientation::CheckAction>(*visitor, "Purpose");
        EXPECT_EQ(purposes[purpose->currentIndex()], stored);
    }
    // No item follows itself, so each step after the first is a real change; a combo box sends no
    // change signal when its current index is set again.
    for (int i : {2, 0, 1, 2}) {
        SCOPED_TRACE(i);
        {
            const auto pane = Build(visitor.get());
            auto* purpose = Find<QComboBox>(pane.get(), QStringLiteral("Purpose"));
            EXPECT_EQ(purpose->itemText(i), QString::fromLatin1(texts[i]));
            purpose->setCurrentIndex(i);
        }
        // Item 0 stores 969 and item 2 stores 971. A pane that stored the bare index would give 0
        // or 2 and fail.
        EXPECT_EQ(int32_t(SettingOf<GOVCheckPageOrientation::CheckAction>(*visitor, "Purpose")),
                  969 + i);
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("Purpose"))->currentIndex(), i);
        EXPECT_EQ(int32_t(SettingOf<GOVCheckPageOrientation::CheckAction>(*ReadBackStored(*visitor),
                                                                          "Purpose")),
                  969 + i);
    }
    // The check and the fix offer the same reference boxes under the same key, so one loop serves
    // both ids.
    for (int32_t id : {3164, 3165}) {
        SCOPED_TRACE(id);
        const auto action = Create<GOVisitorBase>(id);
        ASSERT_NE(action, nullptr);
        // The last, the first and an inner item are chosen: 4 stores 5, 0 stores 1 and 3 stores 4.
        // The first and last would reveal an offset error at the edges of the list.
        for (int i : {4, 0, 3}) {
            {
                const auto pane = Build(action.get());
                auto* box = Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBox"));
                ASSERT_NE(box, nullptr);
                ASSERT_EQ(box->count(), 5);
                EXPECT_EQ(box->itemText(3), QStringLiteral("trim box"));
                box->setCurrentIndex(i);
            }
            EXPECT_EQ(int32_t(SettingOf<GOPage::PageBoxType>(*action, "ReferenceBox")), i + 1);
            EXPECT_EQ(
                int32_t(SettingOf<GOPage::PageBoxType>(*ReadBackStored(*action), "ReferenceBox")),
                i + 1);
            const auto rebuilt = Build(action.get());
            EXPECT_EQ(
                Find<QComboBox>(rebuilt.get(), QStringLiteral("ReferenceBox"))->currentIndex(), i);
        }
    }
}

// Values no item stands for show none and stay stored until an item is chosen: "Rotation" 270,
// "WantedOrientation" 570.
TEST_F(GMOvPageGeometryPanesTest, ValuesWithoutAnItemShowNone) {
    // 270 is not turned into -90, although a choice of -90 exists; the pane shows the stored
    // number only if an item stands for exactly that number.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
        const char* chosen;
        int32_t chosenValue;
    } cases[] = {{4501, "Rotation", 270, "-90", -90},
                 {3165, "WantedOrientation", 570, "portrait", 567}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>(c.key, c.stored);
        const auto pane = Build(visitor.get());
        auto* combo = Find<QComboBox>(pane.get(), QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), -1);
        // The value is still there although nothing is selected, so opening the pane on such an
        // action does not change it.
        EXPECT_EQ(visitor->Get<int32_t>(c.key), c.stored);
        EXPECT_EQ(visitor->mWriteCount, 0);
        // Picking an item is what finally replaces the odd value: "-90" stores -90 and "portrait"
        // stores 567.
        combo->setCurrentIndex(combo->findText(QString::fromLatin1(c.chosen)));
        EXPECT_EQ(visitor->Get<int32_t>(c.key), c.chosenValue);
    }
    // The real action is used for the list itself, to show that the missing 270 is a property of
    // the pane and not of the mimic.
    const auto rotation = Create<GOVisitorBase>(4501);
    const auto pane = Build(rotation.get());
    auto* angle = Find<QComboBox>(pane.get(), QStringLiteral("Rotation"));
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->count(), 4);
    EXPECT_EQ(angle->findText(QStringLiteral("270")), -1);
    EXPECT_EQ(angle->width(), 80);
}

// The page box stored under the key, whether as a long or as a box type.
int32_t StoredBoxOf(const GOVisitorBase& visitor, const char* key) {
    // The shared object is kept in a local because the pointers obtained below refer to the value
    // it holds.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    // The page-format and fit-to-grid actions need not keep the box in the same type, so both are
    // tried; the lookup gives null when the held value is of another type.
    if (const int32_t* value = GetValueAs<int32_t>(held.Get()))
        return *value;
    if (const GOPage::PageBoxType* box = GetValueAs<GOPage::PageBoxType>(held.Get()))
        return int32_t(*box);
    // Reports the failure without leaving the function, since fatal assertions cannot be used
    // where a value is returned. The -1 is not a valid page box.
    ADD_FAILURE() << "no page box under " << key;
    return -1;
}

// Unchecking "A multiple of columns" disables the column labels and fields, keeps their values
// and stores only its own box; the rows alike; the page box is left as it was. Of the page-format
// check and of the fit to rows and columns.
TEST_F(GMOvPageGeometryPanesTest, PageFormatGridsFollowTheirCheckBoxes) {
    // Each row handles one direction of one action: its check box, the two lengths that depend on
    // it, the check box that must stay untouched and the key of the page box, which is "PageBox"
    // for 3123 and "PageBoxType" for 3169.
    const struct {
        int32_t id;
        const char* check;
        const char* size;
        const char* spacing;
        const char* otherCheck;
        const char* box;
        const char* sizeText;
        const char* spacingText;
    } cases[] = {
        {3123, "CheckWidth", "ColumnWidth", "ColumnSpacing", "CheckHeight", "PageBox",
         "Column width", "Column spacing"},
        {3123, "CheckHeight", "RowHeight", "RowSpacing", "CheckWidth", "PageBox", "Row height",
         "Row spacing"},
        {3169, "FitToColumns", "ColumnWidth", "ColumnSpacing", "FitToRows", "PageBoxType",
         "Column width", "Column spacing"},
        {3169, "FitToRows", "RowHeight", "RowSpacing", "FitToColumns", "PageBoxType", "Row height",
         "Row spacing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.check);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // Read before anything is changed, so that the later comparison covers the prepared
        // settings, the building of the pane and the click together.
        const int32_t pageBox = StoredBoxOf(*visitor, c.box);
        // The flag is the state wanted after the click, so the setting starts as its opposite: for
        // true it begins unchecked and the click checks it.
        for (bool checked : {true, false}) {
            SCOPED_TRACE(checked);
            visitor->SetSetting(GBuffer(c.check),
                                GSharedObject<GValueImp>(new GConcreteValueImp<bool>(!checked)));
            // Size and spacing are written anew in each pass, because the previous pass ends by
            // forcing the size to 0. The two differ, 144 and 12, so a mix-up between them would be
            // seen.
            visitor->SetSetting(GBuffer(c.size),
                                GSharedObject<GValueImp>(new GConcreteValueImp<double>(144)));
            visitor->SetSetting(GBuffer(c.spacing),
                                GSharedObject<GValueImp>(new GConcreteValueImp<double>(12)));
            visitor->LoadSettings();
            // Taken as text, so the comparison after the click works without knowing more about
            // the other setting than its key.
            const std::string other = ValueText(*visitor, c.otherCheck);
            const auto pane = Build(visitor.get());
            auto* box = Find<GvvCheckBoxWithVariable>(pane.get(), QString::fromLatin1(c.check));
            auto* size = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(c.size));
            auto* spacing =
                Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(c.spacing));
            ASSERT_TRUE(box && size && spacing);
            // Gives 1 for enabled, 0 for disabled and -1 when no label has the text. A missing
            // label therefore fails both expectations and cannot pass as a disabled one.
            const auto labelEnabled = [&pane](const char* text) {
                for (const QLabel* label : pane->findChildren<QLabel*>())
                    if (label->text() == QString::fromLatin1(text))
                        return label->isEnabled() ? 1 : 0;
                return -1;
            };
            // Before the click, the state can come only from the stored setting, so this covers
            // construction; the checks after the click cover the change.
            EXPECT_EQ(size->isEnabled(), !checked);
            EXPECT_EQ(labelEnabled(c.sizeText), !checked ? 1 : 0);
            box->click();
            EXPECT_EQ(SettingOf<bool>(*visitor, c.check), checked);
            EXPECT_EQ(size->isEnabled(), checked);
            EXPECT_EQ(spacing->isEnabled(), checked);
            EXPECT_EQ(labelEnabled(c.sizeText), checked ? 1 : 0);
            EXPECT_EQ(labelEnabled(c.spacingText), checked ? 1 : 0);
            EXPECT_DOUBLE_EQ(size->value(), 144);
            // The stored lengths must survive unchecking, so that checking the box again brings
            // back what the user had entered.
            EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, c.size), 144);
            EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, c.spacing), 12);
            EXPECT_EQ(ValueText(*visitor, c.otherCheck), other);
            EXPECT_EQ(StoredBoxOf(*visitor, c.box), pageBox);
            // No length below zero.
            size->setValue(-5);
            // Setting -5 leaves 0 in the field and in the action. In the second pass the field is
            // disabled at this point, but a value set by code is still taken, so the limit is
            // checked in both states.
            EXPECT_DOUBLE_EQ(size->value(), 0);
            EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, c.size), 0);
        }
    }
}

// The fit to rows and columns changes "media box" ... "bleed box", item i storing the box i + 1;
// a stored box outside 1 to 5 shows none and stays stored.
TEST_F(GMOvPageGeometryPanesTest, FitToGridChangesTheBoxItsItemNames) {
    const auto action = Create<GOVisitorBase>(3169);
    ASSERT_NE(action, nullptr);
    {
        const auto pane = Build(action.get());
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("Change"));
        auto* box = Find<QComboBox>(pane.get(), QStringLiteral("PageBoxType"));
        ASSERT_NE(box, nullptr);
        const char* const names[] = {"media box", "crop box", "art box", "trim box", "bleed box"};
        ASSERT_EQ(box->count(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(box->itemText(i), QString::fromLatin1(names[i]));
        // Looks through labels and buttons alike for an exact text, because the wording of the
        // pane is spread over both kinds of widget.
        const auto shows = [&pane](const char* text) {
            const QString wanted = QString::fromLatin1(text);
            for (const QLabel* label : pane->findChildren<QLabel*>())
                if (label->text() == wanted)
                    return true;
            for (const QAbstractButton* button : pane->findChildren<QAbstractButton*>())
                if (button->text() == wanted)
                    return true;
            return false;
        };
        for (const char* text : {"to fit", "A multiple of columns", "A multiple of rows"})
            EXPECT_TRUE(shows(text)) << text;
    }
    // 0 and 6 are the nearest values on either side of the valid range 1 to 5. Taking the value
    // less 1 as an index without a check would give -1 and 5.
    for (int32_t stored : {0, 6}) {
        SCOPED_TRACE(stored);
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>("PageBoxType", stored);
        const auto pane = Build(visitor.get());
        auto* box = Find<QComboBox>(pane.get(), QStringLiteral("PageBoxType"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_EQ(visitor->Get<int32_t>("PageBoxType"), stored);
        EXPECT_EQ(visitor->mWriteCount, 0);
        // Choosing item 3, the trim box, stores 4 and so replaces the value that had no item.
        box->setCurrentIndex(3);
        EXPECT_EQ(visitor->Get<int32_t>("PageBoxType"), 4);
    }
}

// The mirror box shows "Inner" and "Outer" from the start and at once when checked, "Left" and
// "Right" otherwise; the two fields stay bound to "LeftMargin" and "RightMargin". A stored
// "PageBox" of 0 or above 5 shows no box.
TEST_F(GMOvPageGeometryPanesTest, SafeTypeZoneLabelsFollowTheMirror) {
    const auto action = Create<GOVisitorBase>(3117);
    ASSERT_NE(action, nullptr);
    // The expected index is the box less 1: 4 gives 3 and 1 gives 0. For 0 and 6 there is no item.
    // Both mirror states occur with a valid and with an invalid box, so neither setting hides an
    // error in the other.
    const struct {
        bool mirrored;
        int32_t pageBox;
        int index;
    } cases[] = {{true, 4, 3}, {false, 1, 0}, {true, 0, -1}, {false, 6, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mirrored << " " << c.pageBox);
        const auto visitor = Mimic(*action);
        visitor->Declare<bool>("MirrorHorizontalMargins", c.mirrored);
        visitor->Declare<int32_t>("PageBox", c.pageBox);
        // The two margins differ, so a pane that exchanged the bindings along with the labels
        // would be noticed.
        visitor->Declare<double>("LeftMargin", 20);
        visitor->Declare<double>("RightMargin", 30);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvCheckSafeTypeZone");
        EXPECT_EQ(panetest::FirstLabelText(pane.get()),
                  QStringLiteral("Safe type zone is defined by"));
        auto* first = Find<QLabel>(pane.get(), QStringLiteral("LeftMarginLabel"));
        auto* second = Find<QLabel>(pane.get(), QStringLiteral("RightMarginLabel"));
        auto* mirror =
            Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("MirrorHorizontalMargins"));
        auto* left = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("LeftMargin"));
        auto* box = Find<QComboBox>(pane.get(), QStringLiteral("PageBox"));
        ASSERT_TRUE(first && second && mirror && left && box);
        EXPECT_EQ(mirror->text(), QStringLiteral("Mirror horizontal margins"));
        EXPECT_EQ(box->currentIndex(), c.index);
        EXPECT_EQ(box->count(), 5);
        EXPECT_EQ(visitor->mWriteCount, 0) << "showing wrote nothing";
        // Used before and after the click with the state passed in, because the row's own flag
        // describes only the start.
        const auto expectSides = [&](bool mirrored) {
            EXPECT_EQ(first->text(), mirrored ? QStringLiteral("Inner") : QStringLiteral("Left"));
            EXPECT_EQ(second->text(), mirrored ? QStringLiteral("Outer") : QStringLiteral("Right"));
        };
        expectSides(c.mirrored);
        // Wide enough for either text, so that the grid does not move.
        const QFontMetrics metrics(first->font());
        for (const char* text : {"Left", "Inner"})
            EXPECT_GE(first->minimumWidth(), metrics.horizontalAdvance(QString::fromLatin1(text)));
        for (const char* text : {"Right", "Outer"})
            EXPECT_GE(second->minimumWidth(), metrics.horizontalAdvance(QString::fromLatin1(text)));
        mirror->click();
        expectSides(!c.mirrored);
        EXPECT_EQ(visitor->Get<bool>("MirrorHorizontalMargins"), !c.mirrored);
        // Typed after the mirror was switched, so in half of the rows the field is now labelled
        // "Inner". It must still write "LeftMargin" and leave "RightMargin" at 30.
        left->setValue(25);
        EXPECT_DOUBLE_EQ(visitor->Get<double>("LeftMargin"), 25);
        EXPECT_DOUBLE_EQ(visitor->Get<double>("RightMargin"), 30);
        left->setValue(-3);
        EXPECT_DOUBLE_EQ(visitor->Get<double>("LeftMargin"), 0);
        // The box was never chosen in this pane, so even a value without an item has to come
        // through all the other edits unchanged.
        EXPECT_EQ(int32_t(visitor->Get<int32_t>("PageBox")), c.pageBox);
    }
}

// The table names one setting per row and gives it a type the pane does not accept. Each row is
// tried twice, once by constructing the pane directly to see the error and once through Build to
// see what the user gets instead.
TEST_F(GMOvPageGeometryPanesTest, WrongTypesRefuseThePanes) {
    using Construct = std::function<void(GOVisitorBase*)>;
    // The constructors are called directly because Build does not let the error through but
    // answers with another pane. The pane lives only inside the function, so nothing remains when
    // it succeeds.
    const Construct changeBox = [](GOVisitorBase* v) {
        // This constructor also needs the kind of box, derived from the id as elsewhere: 1045
        // gives 2.
        GMOvChangeBox pane(v, nullptr, v->GetID() - 1043);
    };
    const Construct minMax = [](GOVisitorBase* v) { GMOvChangeMinMaxBox pane(v, nullptr); };
    const Construct checkEdge = [](GOVisitorBase* v) { GMOvCheckCloseToPageEdge pane(v, nullptr); };
    const Construct selectEdge = [](GOVisitorBase* v) {
        GMOvSelectCloseToPageEdge pane(v, nullptr);
    };
    const Construct changeOrientation = [](GOVisitorBase* v) {
        GMOvChangePageOrientation pane(v, nullptr);
    };
    const Construct checkOrientation = [](GOVisitorBase* v) {
        GMOvCheckPageOrientation pane(v, nullptr);
    };
    const Construct rotation = [](GOVisitorBase* v) { GMOvCheckPageRotation pane(v, nullptr); };
    const Construct format = [](GOVisitorBase* v) { GMOvCheckPageFormat pane(v, nullptr); };
    const Construct changeEdge = [](GOVisitorBase* v) {
        GMOvChangeCloseToPageEdge pane(v, nullptr);
    };
    const Construct fitToGrid = [](GOVisitorBase* v) {
        GMOvChangeFitPageToRowsCols pane(v, nullptr);
    };
    const Construct safeZone = [](GOVisitorBase* v) { GMOvCheckSafeTypeZone pane(v, nullptr); };
    // Names the wrong type that is declared in place of the right one; one of the three is always
    // available that the setting does not use.
    enum class As { kBool, kLong, kDouble };
    // "PageBoxToType" and "ReferenceBox" hold a page-box type, so even a long is refused there,
    // while the combos that store a long are given a bool or a double. "TransformType" is also
    // tried on 1048, where the content group is hidden: a setting is checked even if its control
    // is out of sight.
    const struct {
        int32_t id;
        const char* key;
        As as;
        Construct construct;
    } cases[] = {{1044, "Type", As::kBool, changeBox},
                 {1044, "PageBoxToType", As::kLong, changeBox},
                 {1048, "TransformType", As::kDouble, changeBox},
                 {1048, "AddMissingBox", As::kLong, changeBox},
                 {1045, "BottomAround", As::kLong, changeBox},
                 {3116, "IgnoreUserUnit", As::kLong, minMax},
                 {4504, "ExtendBeyondTrimChoice", As::kBool, checkEdge},
                 {4504, "ExtendBeyondTrim_ValueBottom", As::kLong, checkEdge},
                 {4503, "CloseToTrim_ValueLeft", As::kLong, selectEdge},
                 {4503, "DubiousCheck", As::kLong, selectEdge},
                 {3165, "WantedOrientation", As::kBool, changeOrientation},
                 {3165, "ReferenceBox", As::kLong, changeOrientation},
                 {3164, "Purpose", As::kLong, checkOrientation},
                 {3164, "ReferenceBox", As::kLong, checkOrientation},
                 {4501, "Rotation", As::kDouble, rotation},
                 {3123, "ColumnWidth", As::kLong, format},
                 {3123, "CheckHeight", As::kLong, format},
                 {4505, "ExtendBeyondTrimChoice", As::kDouble, changeEdge},
                 {4505, "CloseToTrim_ValueTop", As::kBool, changeEdge},
                 {4505, "ExtendBeyondTrim_MirrorMargin", As::kLong, changeEdge},
                 {3169, "PageBoxType", As::kBool, fitToGrid},
                 {3169, "FitToRows", As::kLong, fitToGrid},
                 {3169, "RowSpacing", As::kLong, fitToGrid},
                 {3117, "PageBox", As::kDouble, safeZone},
                 {3117, "RightMargin", As::kLong, safeZone},
                 {3117, "MirrorHorizontalMargins", As::kLong, safeZone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        // The stand-in as it is builds the pane.
        EXPECT_NO_THROW(c.construct(MimicGeometry(*action).get()));
        // A second mimic is made, so that the only difference from the one that has just built the
        // pane is the type of a single key.
        const auto visitor = MimicGeometry(*action);
        if (c.as == As::kBool)
            visitor->Declare<bool>(c.key, true);
        else if (c.as == As::kLong)
            visitor->Declare<int32_t>(c.key, 1);
        else
            visitor->Declare<double>(c.key, 1.0);
        // Stays 0 if the constructor does not throw, so a pane that accepts the wrong type fails
        // the comparison below.
        int32_t errorId = 0;
        try {
            c.construct(visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The refusal must come before anything is stored, otherwise an action with one bad
        // setting would be altered just by being displayed.
        EXPECT_EQ(visitor->mWriteCount, 0);
        const auto pane = Build(visitor.get());
        // Build has to turn the refusal into the pane for unknown actions, so the caller still
        // gets a widget and no exception reaches it.
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

// The rotate-key fix: the three methods store 0, 1 and 2; its reference box stores the page
// boxes 1 to 5 and stays enabled whichever method is chosen; a stored box outside them shows
// none.
TEST_F(GMOvPageGeometryStructurePanesTest, RotateKeyPaneStoresItsMethodAndBox) {
    // The row has no lengths and no method button, so the length part of the helper is passed
    // through without effect. The reference box is left to the loop below, which checks it
    // together with the method.
    ExpectBoundWidgetsStoreAndReadBack(
        {4701,
         "GMOvChangeNormalizePageRotateKey",
         {{"NormalizeMethod", Kind::kRadio, "NormalizeMethod", {"0", "1", "2"}}},
         {}});
    const auto action = Create<GOVisitorBase>(4701);
    ASSERT_NE(action, nullptr);
    // The position of each text is both the number in the button's name and the value stored: the
    // last one belongs to "NormalizeMethod#2" and stores 2.
    const char* const methods[] = {
        "Flatten rotate key into page content",
        "Introduce rotate key for landscape pages; flatten rotate key for portrait pages",
        "Remove rotate key without flattening it into page content"};
    // The box index runs through 4, 0 and 2, and the remainder by 3 picks the methods 1, 0 and 2.
    // Three rounds thus cover every method, with the stored boxes 5, 1 and 3.
    for (int i : {4, 0, 2}) {
        SCOPED_TRACE(i);
        {
            const auto pane = Build(action.get());
            EXPECT_EQ(panetest::FirstLabelText(pane.get()),
                      QStringLiteral("Page orientation is based on the"));
            auto* box = Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBox"));
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->count(), 5);
            EXPECT_EQ(box->itemText(0), QStringLiteral("media box"));
            EXPECT_EQ(box->itemText(4), QStringLiteral("bleed box"));
            // The method of the same index, chosen first, leaves the box enabled.
            auto* method = Find<QRadioButton>(pane.get(), QStringLiteral("NormalizeMethod#") +
                                                              QString::number(i % 3));
            ASSERT_NE(method, nullptr);
            EXPECT_EQ(method->text(), QString::fromLatin1(methods[i % 3]));
            method->click();
            // Asked after the click and before the box is used, so a method that switched the box
            // off would be caught even though setCurrentIndex also works on a disabled combo box.
            EXPECT_TRUE(box->isEnabled());
            box->setCurrentIndex(i);
        }
        // The typed action is needed for its getters, which show that its members follow the pane
        // and not just the settings.
        const auto* typed = dynamic_cast<const GOVChangeNormalizePageRotateKey*>(action.get());
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->GetMethod(), i % 3);
        EXPECT_EQ(typed->GetReferenceBox(), i + 1);
        EXPECT_EQ(int32_t(SettingOf<GOPage::PageBoxType>(*action, "ReferenceBox")), i + 1);
        EXPECT_EQ(int32_t(SettingOf<GOPage::PageBoxType>(*ReadBackStored(*action), "ReferenceBox")),
                  i + 1);
        const auto rebuilt = Build(action.get());
        EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("ReferenceBox"))->currentIndex(),
                  i);
    }
    for (int32_t stored : {0, 6}) {
        SCOPED_TRACE(stored);
        const auto visitor = Mimic(*action);
        // Declared as a page-box type although the number is out of range: with the wrong type the
        // pane would be refused altogether, and here only the value is meant to be odd.
        visitor->Declare<GOPage::PageBoxType>("ReferenceBox", GOPage::PageBoxType(stored));
        const auto pane = Build(visitor.get());
        auto* box = Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBox"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_EQ(visitor->mWriteCount, 0);
    }
}

// Kept apart from the larger table because the action 4701 exists only while the structure
// visitors are installed, which this fixture takes care of.
TEST_F(GMOvPageGeometryStructurePanesTest, WrongTypesRefuseTheRotateKeyPane) {
    const struct {
        const char* key;
        // Chooses between the two wrong types: a bool for the method, and a long for the box. The
        // long has the value 1, a valid box number, so it can be refused only for its type.
        bool asBool;
    } cases[] = {{"NormalizeMethod", true}, {"ReferenceBox", false}};
    const auto action = Create<GOVisitorBase>(4701);
    ASSERT_NE(action, nullptr);
    // The stand-in as it is builds the pane.
    const auto standIn = Mimic(*action);
    // The control run: since the unchanged mimic is accepted, the errors below can be put down to
    // the one key that each row declares anew.
    EXPECT_NO_THROW({ GMOvChangeNormalizePageRotateKey pane(standIn.get(), nullptr); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto visitor = Mimic(*action);
        if (c.asBool)
            visitor->Declare<bool>(c.key, true);
        else
            visitor->Declare<int32_t>(c.key, 1);
        // As in the table of the other panes, 0 stands for no error at all and makes the
        // comparison with 2450 fail.
        int32_t errorId = 0;
        try {
            GMOvChangeNormalizePageRotateKey pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        EXPECT_EQ(visitor->mWriteCount, 0);
        // The same mimic that was refused directly is now given to Build, which must show the pane
        // without attributes in place of the rotate-key pane.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovpagegeometrypanestest
