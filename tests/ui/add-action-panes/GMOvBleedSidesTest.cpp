// The panes of the bleed add and check and of the hems or pockets, over their real actions: the
// bound widgets show the defaults, are driven once and read back from the rebuilt pane and the
// stored record; the lock keeps the four distances equal by its source rule, also when the pane
// opens; mirrored margins rename left and right; each edge enables its distance; the check's
// percent fields keep to their ranges; settings of another type refuse the pane.
#include "ui/add-action-panes/GMOvAddBleed.h"
#include "ui/add-action-panes/GMOvAddHemsOrPockets.h"
#include "ui/check-action-panes/GMOvCheckBleed.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QLabel>
#include <QLayout>
#include <QSlider>
#include <QToolButton>
#include <QValidator>

#include <array>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovbleedsidestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// Builds the panes of three actions and compares what their widgets show with the settings the
// action holds. A test creates a GOVisitorBase by id, may store settings in it and call
// LoadSettings, and then has Build make the pane, so stored values must be in place before that
// call. Widgets are found by object name, which is the setting's key, with Label or Slider
// appended for the companion widgets. An edit reaches the visitor without a further step, so both
// sides are read straight after it. BuildDirectly leaves the factory out where the thrown error
// itself is checked.
class GMOvBleedSidesTest : public panetest::LandedPaneTest {};

// Points in one millimetre. The divisor is a double, so 72 is not divided as an integer; 3 mm
// gives about 8.5039 points.
constexpr double kMillimetre = 72 / 25.4;

// One pane's expectations. The test walks bound in the order given and keeps its results by index,
// so the order of the rows decides which state a later widget is driven in.
struct PaneCase {
    int32_t id;
    const char* className;
    // Matched whole against labels and buttons alike; a part of a longer text does not count as
    // found.
    std::vector<const char*> texts;
    // A row names the widget and the setting by the same word. Rows with a value carry the text to
    // enter and the form ValueText gives for it, where a double has the prefix "d ", so 6.5 reads
    // "d 6.5".
    std::vector<Bound> bound;
};

// The edge boxes come before the distances, so a distance may be driven while its field is
// disabled. MirrorMargins may stand anywhere after the texts are checked, since the rows that
// follow it look widgets up by key and not by their renamed captions.
std::vector<PaneCase> PaneCases() {
    return {
        {4832,
         "GMOvAddBleed",
         {"Add bleed from these trim box edges to the bleed box:",
          "Bleed starts at this distance from the inside of the trim box:", "Left", "Right", "Top",
          "Bottom", "Add bleed in corners", "Mirror margins according to page binding.",
          "Only add bleed by mirroring content", "Allow mirroring of text",
          "Use all objects to fill bleed area when mirroring", "Retain objects in bleed area"},
         // The lock goes first: while it is on, one distance moves all four.
         {{"Locked", Kind::kToggle, "Locked", {}},
          {"BleedLeft", Kind::kBox, "BleedLeft", {}},
          {"BleedRight", Kind::kBox, "BleedRight", {}},
          {"BleedUp", Kind::kBox, "BleedUp", {}},
          {"BleedDown", Kind::kBox, "BleedDown", {}},
          {"BleedLeftMargin", Kind::kLength, "BleedLeftMargin", {"5", "d 5"}},
          {"BleedRightMargin", Kind::kLength, "BleedRightMargin", {"6.5", "d 6.5"}},
          {"BleedUpMargin", Kind::kLength, "BleedUpMargin", {"7", "d 7"}},
          {"BleedDownMargin", Kind::kLength, "BleedDownMargin", {"8.25", "d 8.25"}},
          {"MirrorMargins", Kind::kBox, "MirrorMargins", {}},
          {"Corners", Kind::kBox, "Corners", {}},
          {"OnlyMirror", Kind::kBox, "OnlyMirror", {}},
          {"AllowMirrorText", Kind::kBox, "AllowMirrorText", {}},
          {"AllowFillWhenMirroring", Kind::kBox, "AllowFillWhenMirroring", {}},
          {"KeepOKObjectsInBleedArea", Kind::kBox, "KeepOKObjectsInBleedArea", {}}}},
        {4905,
         "GMOvCheckBleed",
         {"Check bleed between these trim box edges and the bleed box:",
          "Bleed must start at this distance from the inside of the trim box:", "White threshold",
          "Detection sensitivity", "Ignore missing bleed smaller than", "%", "-", "+"},
         {{"Locked", Kind::kToggle, "Locked", {}},
          {"BleedLeft", Kind::kBox, "BleedLeft", {}},
          {"BleedRight", Kind::kBox, "BleedRight", {}},
          {"BleedTop", Kind::kBox, "BleedTop", {}},
          {"BleedBottom", Kind::kBox, "BleedBottom", {}},
          {"BleedLeftMargin", Kind::kLength, "BleedLeftMargin", {"5", "d 5"}},
          {"BleedRightMargin", Kind::kLength, "BleedRightMargin", {"6.5", "d 6.5"}},
          {"BleedTopMargin", Kind::kLength, "BleedTopMargin", {"7", "d 7"}},
          {"BleedBottomMargin", Kind::kLength, "BleedBottomMargin", {"8.25", "d 8.25"}},
          {"MirrorMargins", Kind::kBox, "MirrorMargins", {}},
          {"WhiteTolerance", Kind::kField, "WhiteTolerance", {"40", "d 40"}},
          {"DetectionSensitivity", Kind::kField, "DetectionSensitivity", {"75", "d 75"}},
          {"MinSize", Kind::kLength, "MinSize", {"2.5", "d 2.5"}}}},
        {4929,
         "GMOvAddHemsOrPockets",
         {"Add hems or pockets between Trim and Bleed boxes", "Left", "Right", "Top", "Bottom",
          "Corners", "Use margin inside trim:"},
         {{"HemLeft", Kind::kBox, "HemLeft", {}},
          {"HemRight", Kind::kBox, "HemRight", {}},
          {"HemTop", Kind::kBox, "HemTop", {}},
          {"HemBottom", Kind::kBox, "HemBottom", {}},
          {"HemCorners", Kind::kBox, "HemCorners", {}},
          {"TrimMargin", Kind::kLength, "TrimMargin", {"9", "d 9"}}}},
    };
}

// A length field shows its value rounded to the decimals of the user's unit: the action's
// default 0.01 mm reads 0.0283 points there.
void ExpectShown(const std::string& shown, const std::string& stored, Kind kind) {
    // Both strings start with the two characters "d ", which substr(2) drops before std::stod
    // reads the number. For 0.01 mm the stored value is about 0.028346 and the shown one 0.0283;
    // they differ by less than 0.00005, within the tolerance of 0.0001. Strings of two characters
    // or fewer hold no number and are compared as they are.
    if (kind == Kind::kLength && shown.size() > 2 && stored.size() > 2)
        EXPECT_NEAR(std::stod(shown.substr(2)), std::stod(stored.substr(2)), 1e-4);
    else
        EXPECT_EQ(shown, stored);
}

// Searches the whole widget tree under the pane, not just its direct children, because
// findChildren is recursive by default.
bool HasText(const QWidget* pane, const QString& text) {
    for (const QLabel* label : pane->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    // Check boxes and tool buttons both derive from QAbstractButton, so one search covers the
    // captions of either kind.
    for (const QAbstractButton* button : pane->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return true;
    return false;
}

// Runs in two rounds. The first drives the widgets one by one and notes the value wanted for each;
// the second checks those values on a new pane and on the stored record, after all the edits are
// done. An edit that disturbs an earlier setting therefore fails in the second round: with the
// lock still on, entering 6.5 on the right would overwrite the 5 entered on the left.
TEST_F(GMOvBleedSidesTest, BoundWidgetsShowDriveAndReadBack) {
    for (const PaneCase& c : PaneCases()) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // Parallel to c.bound: entry i belongs to row i, so the loop below has to add exactly one
        // value per row.
        std::vector<std::string> expected;
        {
            // The inner scope destroys this pane before the second one is built, so what the
            // second shows can come only from the visitor.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.className);
            // The captions are checked before anything is driven, because driving MirrorMargins
            // changes Left and Right to Inner and Outer.
            for (const char* text : c.texts)
                EXPECT_TRUE(HasText(pane.get(), QString::fromUtf8(text))) << text;
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.key);
                // Taken before the widget is driven: it is the value the untouched widget must
                // show and the one that the driven value must differ from.
                const std::string stored = ValueText(*visitor, b.key);
                ExpectShown(Shown(pane.get(), b), stored, b.kind);
                const std::string wanted = boundwidgets::Drive(pane.get(), b, stored);
                // Without this a row whose new value equals the default would pass even if the
                // widget were not bound to its setting.
                EXPECT_NE(wanted, stored);
                EXPECT_EQ(ValueText(*visitor, b.key), wanted);
                expected.push_back(wanted);
            }
        }
        const auto rebuilt = Build(visitor.get());
        // A separate object from the visitor that was edited, so a value that stayed in the
        // visitor's memory and missed the stored form shows up here.
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        for (size_t i = 0; i < c.bound.size(); ++i) {
            SCOPED_TRACE(c.bound[i].key);
            // Compared exactly, without the tolerance of ExpectShown: the entered lengths, such as
            // 8.25, have few enough decimals to be shown unrounded.
            EXPECT_EQ(Shown(rebuilt.get(), c.bound[i]), expected[i]);
            EXPECT_EQ(ValueText(*read, c.bound[i].key), expected[i]);
        }
    }
}

// The edge and distance keys of the two bleed panes, left, right, top, bottom.
struct SideKeys {
    // Position carries the meaning in both arrays: edge i switches distance i, and the lock test
    // reaches the right side as index 1 and the bottom as index 3.
    int32_t id;
    std::array<const char*, 4> edges;
    std::array<const char*, 4> distances;
};

// The two actions name their vertical sides differently, Up and Down in 4832 but Top and Bottom in
// 4905. Keeping the keys by position lets one set of cases run over both.
const SideKeys kSideKeys[] = {
    {4832,
     {"BleedLeft", "BleedRight", "BleedUp", "BleedDown"},
     {"BleedLeftMargin", "BleedRightMargin", "BleedUpMargin", "BleedDownMargin"}},
    {4905,
     {"BleedLeft", "BleedRight", "BleedTop", "BleedBottom"},
     {"BleedLeftMargin", "BleedRightMargin", "BleedTopMargin", "BleedBottomMargin"}},
};

// Stored as the action list would give it: the action takes it in with LoadSettings, which
// the pane's factory publishes again.
template <typename T>
void Store(GOVisitorBase& visitor, const char* key, const T& value) {
    // Callers name T outright because the held type counts: a distance stored as a bool makes the
    // pane's build fail, as WrongTypesRefuseThePane shows.
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

// Gives -1 when the setting cannot be had as a double. No case uses a negative distance, so such a
// setting fails the comparison instead of dereferencing null.
double Stored(const GOVisitorBase& visitor, const char* key) {
    // The pointer taken from held points into the value, so held has to live until the return
    // expression has read it.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    const double* value = GetValueAs<double>(held.Get());
    return value ? *value : -1;
}

// The lock's source rule: the sending field, else the first checked edge's distance, else the
// left one; building a locked pane equalises at once; unlocked, one distance moves alone.
TEST_F(GMOvBleedSidesTest, TheLockCopiesTheSourceDistanceToAllFour) {
    // The one action done on the built pane. kNone leaves it alone, so those cases show what
    // building by itself did to the distances.
    enum class Step { kNone, kSwitchLockOn, kEditBottom, kEditRight };
    const double mm3 = 3 * kMillimetre;
    const double mm5 = 5 * kMillimetre;
    // In the first case left holds 5 mm but is unchecked, so the search passes on to right and 3
    // mm goes to all four. With no edge checked the search finds nothing and the left distance, 4,
    // is taken. In the cases stored as locked the same rule runs while the pane is built: with top
    // as the first checked edge, 1, 2, 6, 7 become four times 6.
    const struct {
        const char* name;
        bool locked;
        std::array<bool, 4> edges;
        std::array<double, 4> distances;
        Step step;
        std::array<double, 4> wanted;
    } cases[] = {
        {"left unchecked, right checked",
         false,
         {false, true, true, true},
         {mm5, mm3, 1, 2},
         Step::kSwitchLockOn,
         {mm3, mm3, mm3, mm3}},
        {"no edge checked",
         false,
         {false, false, false, false},
         {4, 1, 2, 3},
         Step::kSwitchLockOn,
         {4, 4, 4, 4}},
        {"only the bottom checked",
         false,
         {false, false, false, true},
         {4, 1, 2, 3},
         Step::kSwitchLockOn,
         {3, 3, 3, 3}},
        {"stored locked and unequal",
         true,
         {false, false, true, true},
         {1, 2, 6, 7},
         Step::kNone,
         {6, 6, 6, 6}},
        {"stored locked, none checked",
         true,
         {false, false, false, false},
         {9, 2, 6, 7},
         Step::kNone,
         {9, 9, 9, 9}},
        {"locked, bottom edited",
         true,
         {true, true, true, true},
         {2, 2, 2, 2},
         Step::kEditBottom,
         {11, 11, 11, 11}},
        {"locked, right edited while unchecked",
         true,
         {true, false, true, true},
         {2, 2, 2, 2},
         Step::kEditRight,
         {12, 12, 12, 12}},
        {"unlocked, bottom edited",
         false,
         {true, true, true, true},
         {2, 3, 4, 5},
         Step::kEditBottom,
         {2, 3, 4, 11}},
    };
    for (const SideKeys& keys : kSideKeys) {
        // Each case runs once per pane, on a new visitor, so no lock state or distance carries
        // over from the case before.
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << keys.id << " " << c.name);
            const auto visitor = Create<GOVisitorBase>(keys.id);
            ASSERT_NE(visitor, nullptr);
            Store<bool>(*visitor, "Locked", c.locked);
            for (size_t side = 0; side < 4; ++side) {
                Store<bool>(*visitor, keys.edges[side], c.edges[side]);
                Store<double>(*visitor, keys.distances[side], c.distances[side]);
            }
            // Has to come after the last Store and before Build, so that the pane opens on the
            // case's values and not on the defaults.
            visitor->LoadSettings();
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            auto* lock = Find<QToolButton>(pane.get(), QStringLiteral("Locked"));
            ASSERT_NE(lock, nullptr);
            // Equalising at opening must not alter the lock itself; the button still shows the
            // stored state.
            EXPECT_EQ(lock->isChecked(), c.locked);
            switch (c.step) {
            case Step::kNone:
                break;
            case Step::kSwitchLockOn:
                // A click toggles, and the cases with this step all start unlocked, so it can only
                // switch the lock on.
                lock->click();
                break;
            case Step::kEditBottom:
                // 11 differs from every distance stored in the cases with this step, so setting it
                // is a real change. Unlocked, it must stay on the bottom side: 2, 3, 4, 5 becomes
                // 2, 3, 4, 11.
                Find<GvvUnitSpinBoxWithVariable>(pane.get(), keys.distances[3])->setValue(11);
                break;
            case Step::kEditRight:
                // The right edge is unchecked here, so its field is disabled, yet a value set from
                // code still gets in. The edited field outranks the first checked edge: left is
                // checked and holds 2, but all four become 12.
                Find<GvvUnitSpinBoxWithVariable>(pane.get(), keys.distances[1])->setValue(12);
                break;
            }
            for (size_t side = 0; side < 4; ++side) {
                SCOPED_TRACE(keys.distances[side]);
                auto* field = Find<GvvUnitSpinBoxWithVariable>(pane.get(), keys.distances[side]);
                ASSERT_NE(field, nullptr);
                // Field and setting are checked apart, since a lock that wrote to the widgets
                // alone would leave the visitor unequal. The tolerance covers the field's
                // rounding, as 3 mm is about 8.503937 points but shows as 8.5039.
                EXPECT_NEAR(field->value(), c.wanted[side], 1e-4);
                EXPECT_NEAR(Stored(*visitor, keys.distances[side]), c.wanted[side], 1e-4);
                // The field and its label follow the edge, whatever the lock writes into them.
                auto* label = Find<QLabel>(pane.get(), QString::fromLatin1(keys.distances[side]) +
                                                           QStringLiteral("Label"));
                // The label is looked up by the distance's key plus "Label", for instance
                // BleedLeftMarginLabel.
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(field->isEnabled(), c.edges[side]);
                EXPECT_EQ(label->isEnabled(), c.edges[side]);
            }
        }
    }
}

// An edge switched off disables its distance; the stored distance stays.
TEST_F(GMOvBleedSidesTest, EachEdgeEnablesItsDistance) {
    for (const SideKeys& keys : kSideKeys) {
        SCOPED_TRACE(keys.id);
        const auto visitor = Create<GOVisitorBase>(keys.id);
        ASSERT_NE(visitor, nullptr);
        // The lock has to be off, because a locked pane equalises the distances when it is built.
        // The values 1.5, 2.5, 3.5 and 4.5 would then become one, and a mix-up of sides could no
        // longer be told.
        Store<bool>(*visitor, "Locked", false);
        for (size_t side = 0; side < 4; ++side)
            Store<double>(*visitor, keys.distances[side], 1.5 + double(side));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        for (size_t side = 0; side < 4; ++side) {
            SCOPED_TRACE(keys.edges[side]);
            auto* edge = Find<GvvCheckBoxWithVariable>(pane.get(), keys.edges[side]);
            auto* field = Find<GvvUnitSpinBoxWithVariable>(pane.get(), keys.distances[side]);
            ASSERT_TRUE(edge && field);
            // The edges keep the action's own defaults here, so the starting state is read and not
            // assumed; the checks below hold whether the edge starts on or off.
            const bool on = edge->isChecked();
            EXPECT_EQ(field->isEnabled(), on);
            // Two clicks bring the edge back to its start, which shows both directions of the
            // switch and leaves the pane unchanged for the next side.
            edge->click();
            EXPECT_EQ(field->isEnabled(), !on);
            edge->click();
            EXPECT_EQ(field->isEnabled(), on);
            // Compared without a rounding margin: switching an edge must not write the distance at
            // all, not even as the field would round it.
            EXPECT_DOUBLE_EQ(Stored(*visitor, keys.distances[side]), 1.5 + double(side));
        }
    }
}

// Mirrored margins rename left and right among the edges and the distances, at opening too; the
// keys stay those of left and right.
TEST_F(GMOvBleedSidesTest, MirroredMarginsReadInnerAndOuter) {
    // What counts is the state after both steps, and a click reverses the stored one. Stored on
    // and then clicked ends up off, so the last row expects Left and Right again.
    const struct {
        bool storedMirror;
        bool click;
        const char* left;
        const char* right;
    } cases[] = {
        {false, false, "Left", "Right"},
        {true, false, "Inner", "Outer"},
        {false, true, "Inner", "Outer"},
        {true, true, "Left", "Right"},
    };
    for (const SideKeys& keys : kSideKeys) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << keys.id << " " << c.storedMirror << c.click);
            const auto visitor = Create<GOVisitorBase>(keys.id);
            ASSERT_NE(visitor, nullptr);
            Store<bool>(*visitor, "MirrorMargins", c.storedMirror);
            visitor->LoadSettings();
            const auto pane = Build(visitor.get());
            // Clicking after the build tests the renaming on an open pane; the rows without a
            // click test the names given while building.
            if (c.click)
                Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("MirrorMargins"))->click();
            const QString left = QString::fromLatin1(c.left);
            const QString right = QString::fromLatin1(c.right);
            EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), keys.edges[0])->text(), left);
            EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), keys.edges[1])->text(), right);
            // Mirroring swaps the sides of facing pages only, so the vertical edges keep their
            // names in all four cases.
            EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), keys.edges[2])->text(),
                      QStringLiteral("Top"));
            EXPECT_EQ(Find<GvvCheckBoxWithVariable>(pane.get(), keys.edges[3])->text(),
                      QStringLiteral("Bottom"));
            EXPECT_EQ(Find<QLabel>(pane.get(), QStringLiteral("BleedLeftMarginLabel"))->text(),
                      left);
            EXPECT_EQ(Find<QLabel>(pane.get(), QStringLiteral("BleedRightMarginLabel"))->text(),
                      right);
            // True when exactly one of the two flags is set, the same rule by which the table's
            // names were chosen.
            EXPECT_EQ(ValueText(*visitor, "MirrorMargins"),
                      c.storedMirror != c.click ? "true" : "false");
            // The renamed left edge still writes the left key.
            const std::string before = ValueText(*visitor, keys.edges[0]);
            // Found by the left key although its caption may read Inner. The click toggles it, so
            // a changed value under that same key proves the binding was not moved by the
            // renaming.
            Find<GvvCheckBoxWithVariable>(pane.get(), keys.edges[0])->click();
            EXPECT_NE(ValueText(*visitor, keys.edges[0]), before);
        }
    }
}

// The check's white threshold takes 0 to 100 and the detection sensitivity 1 to 100, whole
// numbers; each slider follows its field.
TEST_F(GMOvBleedSidesTest, PercentFieldsKeepToTheirRanges) {
    const auto visitor = Create<GOVisitorBase>(4905);
    ASSERT_NE(visitor, nullptr);
    // One pane serves all the cases, since asking the validator leaves the field's text and the
    // setting as they are.
    const auto pane = Build(visitor.get());
    const struct {
        const char* field;
        const char* text;
        bool acceptable;
    } cases[] = {
        {"WhiteTolerance", "0", true},         {"WhiteTolerance", "100", true},
        {"WhiteTolerance", "101", false},      {"WhiteTolerance", "12.5", false},
        {"DetectionSensitivity", "0", false},  {"DetectionSensitivity", "1", true},
        {"DetectionSensitivity", "100", true}, {"DetectionSensitivity", "100.5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.text);
        auto* field = Find<GvvLineEditWithVariable>(pane.get(), QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->validator(), nullptr);
        // validate takes the text and the cursor position by non-const reference and may change
        // them, so both need to be local variables.
        QString text = QString::fromLatin1(c.text);
        int position = text.size();
        // A Qt validator may answer Intermediate for text that could still be completed. Only
        // Acceptable counts as accepted here, so Intermediate is treated as a refusal just like
        // Invalid.
        EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                  c.acceptable);
    }
    for (const char* name : {"WhiteTolerance", "DetectionSensitivity"}) {
        SCOPED_TRACE(name);
        auto* field = Find<GvvLineEditWithVariable>(pane.get(), QString::fromLatin1(name));
        auto* slider =
            Find<QSlider>(pane.get(), QString::fromLatin1(name) + QStringLiteral("Slider"));
        ASSERT_TRUE(field && slider);
        // Equal minimum and maximum widths fix the slider at 200 pixels, however wide the pane
        // gets.
        EXPECT_EQ(slider->minimumWidth(), 200);
        EXPECT_EQ(slider->maximumWidth(), 200);
        // From slider to field to setting: the top of the slider must mean 100 per cent, whatever
        // number the slider itself uses for it.
        slider->setValue(slider->maximum());
        EXPECT_EQ(field->text(), QStringLiteral("100"));
        EXPECT_EQ(ValueText(*visitor, name), "d 100");
        // The other direction. The slider stands at its maximum from the step above, so falling
        // below it proves that it followed the field. Just a place between the ends is asked for,
        // not an exact position.
        field->setText(QStringLiteral("50"));
        EXPECT_GT(slider->value(), slider->minimum());
        EXPECT_LT(slider->value(), slider->maximum());
    }
}

// The object names of the check boxes in the order the layouts hold them.
void CollectBoxes(const QLayout* layout, std::vector<std::string>& names) {
    // The null check ends the recursion: items that hold a widget or a space have no layout of
    // their own, and the call below passes that null in.
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // An item without a widget gives null, which qobject_cast passes through, so spaces and
        // nested layouts add no name. Other widgets, such as the Locked tool button, are left out
        // by the cast.
        if (const auto* box = qobject_cast<const GvvCheckBoxWithVariable*>(item->widget()))
            names.push_back(box->objectName().toStdString());
        CollectBoxes(item->layout(), names);
    }
}

// Top stands above Bottom on every pane, although the hems' texts run the other way.
TEST_F(GMOvBleedSidesTest, BoxesStandInTheirOrder) {
    // These lists follow the layout, not PaneCases, which puts MirrorMargins before Corners for
    // action 4832.
    const struct {
        int32_t id;
        std::vector<std::string> boxes;
    } cases[] = {
        {4832,
         {"BleedLeft", "BleedRight", "BleedUp", "BleedDown", "Corners", "MirrorMargins",
          "OnlyMirror", "AllowMirrorText", "AllowFillWhenMirroring", "KeepOKObjectsInBleedArea"}},
        {4905, {"BleedLeft", "BleedRight", "BleedTop", "BleedBottom", "MirrorMargins"}},
        {4929, {"HemLeft", "HemRight", "HemTop", "HemBottom", "HemCorners"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        std::vector<std::string> names;
        CollectBoxes(pane->layout(), names);
        // Comparing the whole list also catches a check box that is missing, added or held twice.
        EXPECT_EQ(names, c.boxes);
    }
}

// Constructs the pane without the factory, which would turn the error into a GMOvUnknown pane, so
// an exception from the constructor reaches the caller. A pane that does get built is a temporary
// and is destroyed at the end of its statement.
void BuildDirectly(int32_t id, GOVisitorBase* visitor) {
    switch (id) {
    case 4832:
        GMOvAddBleed(visitor, nullptr);
        return;
    case 4905:
        GMOvCheckBleed(visitor, nullptr);
        return;
    case 4929:
        GMOvAddHemsOrPockets(visitor, nullptr);
        return;
    default:
        // FAIL returns from the function, so it may stand only where the return type is void.
        FAIL() << "no pane for " << id;
    }
}

// A setting of another type makes the pane's build throw 2450; the factory then shows that the
// action has no options to offer.
TEST_F(GMOvBleedSidesTest, WrongTypesRefuseThePane) {
    // Keys that hold a bool get an int32_t, and distances get a bool, so the declared type is
    // wrong in every row while the value, 1 or true, is harmless in itself.
    const struct {
        int32_t id;
        const char* key;
        bool asLong; // else as a bool
    } cases[] = {
        {4832, "BleedLeft", true},  {4832, "BleedDownMargin", false},
        {4832, "Locked", true},     {4832, "KeepOKObjectsInBleedArea", true},
        {4905, "BleedTop", true},   {4905, "BleedBottomMargin", false},
        {4905, "Locked", true},     {4905, "MinSize", false},
        {4929, "HemCorners", true}, {4929, "TrimMargin", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        {
            // The counter-check: an unaltered copy of the same action must give a real pane.
            // Otherwise the refusal below could come from the copying and not from the one changed
            // setting.
            const auto intact = Mimic(*action);
            const auto pane = Build(intact.get());
            EXPECT_EQ(qobject_cast<GMOvUnknown*>(pane.get()), nullptr);
        }
        // A new copy per case, so exactly one setting has the wrong type when the pane is built.
        const auto visitor = Mimic(*action);
        if (c.asLong)
            visitor->Declare<int32_t>(c.key, 1);
        else
            visitor->Declare<bool>(c.key, true);
        // Stays 0 if nothing is thrown, which then fails the comparison with 2450.
        int32_t errorId = 0;
        try {
            BuildDirectly(c.id, visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The refused build must not have written anything back: settings read before the error
        // was met stay untouched.
        EXPECT_EQ(visitor->mWriteCount, 0);
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        // Through the factory the same visitor yields a pane and no exception, so whoever opens it
        // needs no handling of its own.
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovbleedsidestest
