// The panes of the graphics-state actions over their real visitors: the overprint, point-size,
// spacing, smoothness, stroke-adjustment and rendering-intent fixes, the overprint, overprint-mode,
// rendering-intent and black-point checks, and the blend-mode, rendering-intent and overprint-mode
// selects. Each id's pane shows its action's defaults; each bound widget, driven once, stores the
// value it stands for, the rebuilt pane shows it and the written record reads back with it.
#include "core/localization/GStringTable.h"
#include "core/localization/GTriState.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/check-action-panes/GMOvCheckBlackPointCompensation.h"
#include "ui/check-action-panes/GMOvCheckOverprint.h"
#include "ui/check-action-panes/GMOvCheckOverprintMode.h"
#include "ui/check-action-panes/GMOvCheckRenderingIntent.h"
#include "ui/fix-action-panes/GMOvChangeOverprint.h"
#include "ui/fix-action-panes/GMOvChangePointSize.h"
#include "ui/fix-action-panes/GMOvChangeRenderingIntent.h"
#include "ui/fix-action-panes/GMOvChangeStrokeAdjustment.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvSelectBlendModes.h"
#include "ui/select-action-panes/GMOvSelectByRenderingIntent.h"
#include "ui/select-action-panes/GMOvSelectOPM.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovgraphicsstatepanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// Adds nothing to its base; it gives the tests below their suite name and access to what
// LandedPaneTest offers them.
class GMOvGraphicsStatePanesTest : public panetest::LandedPaneTest {};

// One action under test. The round-trip test walks whole rows, and ValuesWithoutAWidgetShowNone
// looks a row up by its id, so an id must appear once in the table.
struct PaneCase {
    int32_t id;
    // Compared with metaObject()->className(). Qt reports the nearest class with a meta-object
    // there, so a pane class has to carry Q_OBJECT to appear under its own name.
    const char* paneClass;
    // The widgets in the order they are driven. The order matters, because the values one drive
    // stores are still in the visitor when the next pane is built.
    std::vector<Bound> bound;
};

// Listed in the order of the popup items: index 0 is AbsoluteColorimetric and index 3 is
// Saturation, as the intent test below also expects. The inner quotes belong to the text form in
// which a stored name is compared, not to the name.
const std::vector<std::string> kIntentNames = {"'AbsoluteColorimetric'", "'RelativeColorimetric'",
                                               "'Perceptual'", "'Saturation'"};
// The stored numbers of a two-button radio group, in button order: the first button stands for 0
// and the second for 1. The overprint-mode panes and the blend-mode select share it.
const std::vector<std::string> kModes = {"0", "1"};
// Shared by the ids 1003, 1016 and 1017, which open the same pane class over the same two keys.
const std::vector<Bound> kOverprintFix = {{"FillRequest", Kind::kRequest, "FillRequest", {}},
                                          {"StrokeRequest", Kind::kRequest, "StrokeRequest", {}}};

// Gives 18 entries for the blend-mode select: the radio pair and 17 boxes. That is the number the
// pane must return from HandlerCount() in BlendModeBoxesInTwoColumns.
std::vector<Bound> BlendModeBoxes() {
    std::vector<Bound> bound = {{"BlendModeValues", Kind::kRadio, "BlendModeValues", kModes}};
    // Each name serves both as widget name and as key, so a box whose object name differs from its
    // key would not be found.
    for (const char* key :
         {"BlendCompatible", "BlendNormal", "BlendMultiply", "BlendScreen", "BlendOverlay",
          "BlendDarken", "BlendLighten", "BlendColorDodge", "BlendColorBurn", "BlendHardLight",
          "BlendSoftLight", "BlendDifference", "BlendExclusion", "BlendHue", "BlendSaturation",
          "BlendColor", "BlendLuminosity"})
        bound.push_back({key, Kind::kBox, key, {}});
    return bound;
}

// Must stay below the lists and BlendModeBoxes() it copies from: objects at namespace scope in one
// file are initialised in order of definition, so a table placed higher would copy lists not yet
// built. Value lists follow the item order on screen, not numeric order: the second Operator item
// stores 6971 and the third 6970. Purpose 18432 is 2048 + 16384, paths and text together; the
// check 1154 offers it, the select 3149 does not.
const PaneCase kCases[] = {
    {1003, "GMOvChangeOverprint", kOverprintFix},
    {1016, "GMOvChangeOverprint", kOverprintFix},
    {1017, "GMOvChangeOverprint", kOverprintFix},
    {1013,
     "GMOvChangePointSize",
     {{"Mode", Kind::kCombo, "Mode", {"1", "2"}},
      {"PointSize", Kind::kField, "PointSize", {"12.25", "d 12.25"}}}},
    {1014,
     "GMOvChangeCharSpacing",
     {{"NewCharSpacing", Kind::kField, "NewCharSpacing", {"-2.5", "d -2.5"}}}},
    {1015,
     "GMOvChangeWordSpacing",
     {{"WordSpacing", Kind::kField, "WordSpacing", {"-0.125", "d -0.125"}}}},
    {1059,
     "GMOvChangeSmoothness",
     {{"Smoothness", Kind::kField, "Smoothness", {"0.0125", "d 0.0125"}}}},
    {1058,
     "GMOvChangeStrokeAdjustment",
     {{"StrokeAdjustment", Kind::kRadio, "StrokeAdjustment", {"tri 2", "tri 0"}}}},
    {1018,
     "GMOvChangeRenderingIntent",
     {{"NewRenderingIntent", Kind::kCombo, "NewRenderingIntent", kIntentNames}}},
    {1154,
     "GMOvCheckRenderingIntent",
     {{"Purpose", Kind::kCombo, "Purpose", {"2048", "16384", "32768", "18432", "5241856"}},
      {"Operator", Kind::kCombo, "Operator", {"6969", "6971", "6970", "6972", "6973", "6974"}},
      {"RenderingIntent", Kind::kCombo, "RenderingIntent", kIntentNames}}},
    {3135,
     "GMOvCheckOverprint",
     {{"StrokeCheck", Kind::kBox, "StrokeCheck", {}}, {"FillCheck", Kind::kBox, "FillCheck", {}}}},
    {3136,
     "GMOvCheckOverprint",
     {{"StrokeCheck", Kind::kBox, "StrokeCheck", {}}, {"FillCheck", Kind::kBox, "FillCheck", {}}}},
    {4401,
     "GMOvCheckOverprintMode",
     {{"CheckFill", Kind::kBox, "CheckFill", {}},
      {"CheckStroke", Kind::kBox, "CheckStroke", {}},
      {"OPMState", Kind::kRadio, "OPMState", kModes}}},
    {3241,
     "GMOvSelectOPM",
     {{"OPMState", Kind::kRadio, "OPMState", kModes},
      {"SelectFill", Kind::kBox, "SelectFill", {}},
      {"SelectStroke", Kind::kBox, "SelectStroke", {}},
      {"SelectIfNotEqual", Kind::kCombo, "SelectIfNotEqual", {"false", "true"}}}},
    {4955,
     "GMOvCheckBlackPointCompensation",
     {{"AnyBlackPointCompensation", Kind::kRadio, "AnyBlackPointCompensation", {"true", "false"}},
      {"UseBlackPointCompensation",
       Kind::kCombo,
       "UseBlackPointCompensation",
       {"tri 2", "tri 0", "tri 1"}}}},
    {3149,
     "GMOvSelectByRenderingIntent",
     {{"Purpose", Kind::kCombo, "Purpose", {"2048", "16384", "32768", "5241856"}},
      {"WantedIntent", Kind::kCombo, "WantedIntent", kIntentNames}}},
    {4390, "GMOvSelectBlendModes", BlendModeBoxes()},
};

// Two passes per action. The first compares an untouched visitor with its pane; the second drives
// the widgets one at a time and follows each value through the visitor, a new pane and the written
// record. The passes cannot be swapped, since driving replaces the defaults.
TEST_F(GMOvGraphicsStatePanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    // A failed ASSERT returns from the whole test and skips the remaining ids, while a failed
    // EXPECT lets the loop go on. The trace adds the id to either message.
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        // Created once per id and kept for both passes, so by the second widget it no longer holds
        // pure defaults. For 1013, PointSize is driven on a pane built after Mode was changed.
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            // The defaults, shown without a write.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            // Checked before any widget is looked up, because the factory answers a failed build
            // with a GMOvUnknown pane, which has none of the listed widgets.
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                // A key that reads as "?" stops the test here, so that text never counts as a
                // match with what the widget shows.
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
            }
        }
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                // The inner block ends the life of this pane before the next one is built. The
                // rebuilt pane can therefore take the value only from the visitor, not from a
                // widget that still exists.
                const auto pane = Build(visitor.get());
                // Attached after the build, so signals sent while the pane fills its widgets are
                // not counted. SIGNAL() is resolved by name at run time: if the pane had no such
                // signal, the count would stay 0 and the check below would fail.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                // Drive gets the text stored so far and returns the text that must be stored
                // afterwards. The expectation thus comes from the widget's description and not
                // from the visitor being checked.
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                // Asks for at least one signal, not exactly one, so a drive that announces its
                // change more than once still passes.
                EXPECT_GE(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            // Built from the same visitor after the change; it shows that the pane reads what it
            // wrote in the same form.
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            // Goes through the stored record instead of the live visitor, so a value that reached
            // the visitor but was not written, or was read back as another type, fails here.
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
        }
    }
}

// The texts of the two overprint checks; both bind the stroke to the first box.
TEST_F(GMOvGraphicsStatePanesTest, OverprintCheckTextsFollowTheIdWithTheSameKeys) {
    // The two ids differ in their texts only; the object names checked below are the same for
    // both.
    const struct {
        int32_t id;
        const char* stroke;
        const char* fill;
    } cases[] = {{3135, "Stroke must be set to overprint", "Fill must be set to overprint"},
                 {3136, "Stroke must be set to knockout", "Fill must be set to knockout"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // The two boxes get opposite values on purpose. With equal values, a pane that bound the
        // boxes the wrong way round would still show the expected checks.
        visitor->SetSetting(GBuffer("StrokeCheck"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        visitor->SetSetting(GBuffer("FillCheck"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
        // Comes after both SetSetting calls and before the pane is built, so the pane starts from
        // the chosen values.
        visitor->LoadSettings();
        // Declared after the visitor and so destroyed before it; the pane never outlives the
        // object it was given. It has no parent and ends with each pass of the loop.
        GMOvCheckOverprint pane(visitor.get(), nullptr);
        // findChildren returns the boxes in the order of the pane's child list, so the indexes
        // below depend on the order in which the pane adds its boxes.
        const QList<GvvCheckBoxWithVariable*> boxes = pane.findChildren<GvvCheckBoxWithVariable*>();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0]->text(), QString::fromUtf8(c.stroke));
        EXPECT_EQ(boxes[1]->text(), QString::fromUtf8(c.fill));
        EXPECT_EQ(boxes[0]->objectName(), QStringLiteral("StrokeCheck"));
        EXPECT_EQ(boxes[1]->objectName(), QStringLiteral("FillCheck"));
        EXPECT_TRUE(boxes[0]->isChecked());
        EXPECT_FALSE(boxes[1]->isChecked());
        // Box 1 starts unchecked, so one click must store true under FillCheck. StrokeCheck was
        // true already and has to stay so.
        boxes[1]->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, "FillCheck"));
        EXPECT_TRUE(SettingOf<bool>(*visitor, "StrokeCheck"));
    }
}

// A stored value no widget stands for shows none and stays stored.
TEST_F(GMOvGraphicsStatePanesTest, ValuesWithoutAWidgetShowNone) {
    // The values lie just beside valid ones. Mode has items for 1 and 2, so 3 and 0 are tried; the
    // intents differ from real names by case, by a trailing blank or by being cut short. An empty
    // name shows nothing in the fix 1018, while the check 1154 shows its first intent for it,
    // which is why 1154 has no empty row here.
    const struct {
        int32_t id;
        const char* key;
        GValueImp* stored;
        const char* widget;
        Kind kind;
    } cases[] = {
        {1013, "Mode", new GConcreteValueImp<int32_t>(3), "Mode", Kind::kCombo},
        {1013, "Mode", new GConcreteValueImp<int32_t>(0), "Mode", Kind::kCombo},
        {1058, "StrokeAdjustment", new GConcreteValueImp<GTriState>(kTriStateAsk),
         "StrokeAdjustment", Kind::kRadio},
        {4401, "OPMState", new GConcreteValueImp<int32_t>(5), "OPMState", Kind::kRadio},
        {3241, "OPMState", new GConcreteValueImp<int32_t>(5), "OPMState", Kind::kRadio},
        {4390, "BlendModeValues", new GConcreteValueImp<int32_t>(2), "BlendModeValues",
         Kind::kRadio},
        // 0x4800, paths or text, is no item of the select.
        {3149, "Purpose", new GConcreteValueImp<int32_t>(0x4800), "Purpose", Kind::kCombo},
        {3149, "WantedIntent", new GConcreteValueImp<GBuffer>(GBuffer("saturation")),
         "WantedIntent", Kind::kCombo},
        // Intents are matched byte for byte.
        {1018, "NewRenderingIntent", new GConcreteValueImp<GBuffer>(GBuffer("perceptual")),
         "NewRenderingIntent", Kind::kCombo},
        {1018, "NewRenderingIntent", new GConcreteValueImp<GBuffer>(GBuffer()),
         "NewRenderingIntent", Kind::kCombo},
        {1018, "NewRenderingIntent", new GConcreteValueImp<GBuffer>(GBuffer("Perceptual ")),
         "NewRenderingIntent", Kind::kCombo},
        {1154, "RenderingIntent", new GConcreteValueImp<GBuffer>(GBuffer("Relative")),
         "RenderingIntent", Kind::kCombo},
    };
    for (const auto& c : cases) {
        // Takes over the row's raw pointer as the first step of the pass, before an ASSERT can
        // leave it.
        const GSharedObject<GValueImp> held(c.stored);
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        // The odd value is declared on a Mimic of the action, since the test needs a value the
        // action's own defaults do not hold. The action is declared first and so outlives the
        // Mimic made from it.
        const auto visitor = Mimic(*action);
        visitor->DeclareValue(c.key, held);
        // Taken before the pane exists; the last check compares against it to prove that showing
        // an unknown value did not replace it.
        const std::string stored = ValueText(*visitor, c.key);
        const PaneCase* pc = nullptr;
        // Reuses the row of the round-trip table, so both tests describe a widget in the same way.
        // A case whose id is not in that table ends at the ASSERT below.
        for (const PaneCase& each : kCases) {
            if (each.id == c.id)
                pc = &each;
        }
        ASSERT_NE(pc, nullptr);
        const Bound* bound = nullptr;
        for (const Bound& b : pc->bound) {
            // Compares as std::string, because comparing two char pointers would compare addresses
            // and not the names.
            if (std::string(b.widget) == c.widget)
                bound = &b;
        }
        ASSERT_NE(bound, nullptr);
        const auto pane = Build(visitor.get());
        // Needed for the next check to mean anything: a fallback pane without the widget must not
        // be taken for a real pane that shows no choice.
        ASSERT_STREQ(pane->metaObject()->className(), pc->paneClass);
        EXPECT_EQ(Shown(pane.get(), *bound), "none");
        if (bound->kind == Kind::kCombo) {
            // In Qt, -1 is the index of a combo box with no current item. The value must not be
            // shown as the first item, which a user would read as a stored choice.
            EXPECT_EQ(Find<QComboBox>(pane.get(), QString::fromLatin1(c.widget))->currentIndex(),
                      -1);
        }
        EXPECT_EQ(ValueText(*visitor, c.key), stored) << "showing wrote nothing";
    }
}

// Exact intents select their items; choosing an item stores its name's bytes.
TEST_F(GMOvGraphicsStatePanesTest, IntentsAreMatchedAndStoredByTheirBytes) {
    // shown is the index expected for the stored name, pick the index chosen next, written the
    // bytes expected after that. For 3149, "Saturation" shows index 3, and picking 2 stores
    // "Perceptual". In each row pick differs from shown, because setting a combo box to its
    // current index sends no change signal and nothing would be stored.
    const struct {
        int32_t id;
        const char* key;
        const char* stored;
        int shown;
        int pick;
        const char* written;
    } cases[] = {
        {1018, "NewRenderingIntent", "Perceptual", 2, 3, "Saturation"},
        {1018, "NewRenderingIntent", "RelativeColorimetric", 1, 0, "AbsoluteColorimetric"},
        {3149, "WantedIntent", "Saturation", 3, 2, "Perceptual"},
        {1154, "RenderingIntent", "Perceptual", 2, 1, "RelativeColorimetric"},
        // An empty name shows the first intent.
        {1154, "RenderingIntent", "", 0, 3, "Saturation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.stored);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer(c.key), GSharedObject<GValueImp>(
                                                new GConcreteValueImp<GBuffer>(GBuffer(c.stored))));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* combo = Find<QComboBox>(pane.get(), QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), c.shown);
        // Read between showing and picking. In the last row the popup already stands on index 0,
        // yet the stored name must still be empty.
        EXPECT_EQ(SettingOf<GBuffer>(*visitor, c.key), GBuffer(c.stored));
        combo->setCurrentIndex(c.pick);
        EXPECT_EQ(SettingOf<GBuffer>(*visitor, c.key), GBuffer(c.written));
    }
}

// The rendering-intent check: the conditions that name no intent disable it without a write; an
// empty stored intent stays empty when the first item is picked again.
TEST_F(GMOvGraphicsStatePanesTest, RenderingIntentCheckEnablesTheIntentByCondition) {
    const auto visitor = Create<GOVisitorBase>(1154);
    ASSERT_NE(visitor, nullptr);
    // An empty intent is stored on purpose: the popup then shows an item whose name is not what is
    // stored, so any unwanted write becomes visible as a name in place of the empty one.
    visitor->SetSetting(GBuffer("RenderingIntent"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer())));
    visitor->LoadSettings();
    GMOvCheckRenderingIntent pane(visitor.get(), nullptr);
    auto* condition = Find<QComboBox>(&pane, QStringLiteral("Operator"));
    auto* intent = Find<QComboBox>(&pane, QStringLiteral("RenderingIntent"));
    auto* label = Find<QLabel>(&pane, QStringLiteral("RenderingIntentLabel"));
    // All later lines use these three pointers, so a missing widget has to end the test here.
    ASSERT_TRUE(condition && intent && label);
    EXPECT_EQ(label->text(), QStringLiteral("rendering intent"));
    EXPECT_EQ(intent->currentText(), QStringLiteral("Absolute colorimetric"));
    // The popup is at index 0 already, so Qt sends no currentIndexChanged and the empty name is
    // kept. A pane that stored on every pick would write AbsoluteColorimetric here.
    intent->setCurrentIndex(0);
    EXPECT_EQ(SettingOf<GBuffer>(*visitor, "RenderingIntent"), GBuffer());
    // Alternates between conditions that disable and enable the intent, so both directions of the
    // switch are passed: index 1 disables, 0 enables, 3 disables, 2 enables, and 4 and 5 both
    // leave it disabled.
    const struct {
        int condition;
        int32_t stored;
        bool enabled;
    } cases[] = {{1, 6971, false}, {0, 6969, true},  {3, 6972, false},
                 {2, 6970, true},  {4, 6973, false}, {5, 6974, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        condition->setCurrentIndex(c.condition);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Operator"), c.stored);
        EXPECT_EQ(intent->isEnabled(), c.enabled);
        EXPECT_EQ(label->isEnabled(), c.enabled);
        // Repeated after each condition, since enabling or disabling the popup must not store the
        // item it happens to show.
        EXPECT_EQ(SettingOf<GBuffer>(*visitor, "RenderingIntent"), GBuffer());
    }
    auto* objects = Find<QComboBox>(&pane, QStringLiteral("Purpose"));
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->itemText(3), QStringLiteral("Paths or text"));
    // The fourth item stores a combined value: 2048 for paths plus 16384 for text gives 18432.
    objects->setCurrentIndex(3);
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "Purpose"), 18432);
}

// Italian puts the words before the intent: the label after it is not shown.
TEST_F(GMOvGraphicsStatePanesTest, ItalianHidesTheLabelAfterTheIntent) {
    // Both languages get the same one-entry table, so they differ in nothing but their code. A
    // label hidden for itIT and not for deDE is therefore decided by the language and not by a
    // string.
    const GStringTableBuiltInEntry other[] = {{405316, "-"}};
    for (const char* code : {"itIT", "deDE"})
        RegisterStringTable(code, "UTF8Encoding", other, 1, false);
    const struct {
        const char* language;
        bool hidden;
    } cases[] = {{"itIT", true}, {"deDE", false}, {kDefaultLanguageCode, false}};
    const auto visitor = Create<GOVisitorBase>(1154);
    ASSERT_NE(visitor, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(SetCurrentLanguage(GString(c.language)));
        // A new pane for each language, built after the switch; the visitor can be shared because
        // the test changes no setting.
        GMOvCheckRenderingIntent pane(visitor.get(), nullptr);
        auto* label = Find<QLabel>(&pane, QStringLiteral("RenderingIntentLabel"));
        ASSERT_NE(label, nullptr);
        // isHidden() rather than isVisible(): the pane itself is never shown, so isVisible() would
        // be false for its label in every language.
        EXPECT_EQ(label->isHidden(), c.hidden);
    }
    // Puts the default language back, so that later tests, which compare captions in that
    // language, do not build their panes in another one.
    SetCurrentLanguage(GString(kDefaultLanguageCode));
}

// The black-point check: the state is chosen only while it is asked for, and keeps its value.
TEST_F(GMOvGraphicsStatePanesTest, BlackPointStateFollowsItsRadioButton) {
    // All three states are tried because the popup must show the stored one even while it is
    // disabled, not fall back to its first item.
    const struct {
        GTriState use;
        const char* shown;
    } cases[] = {{kTriStateYes, "On"}, {kTriStateNo, "Off"}, {kTriStateAsk, "Default"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const auto visitor = Create<GOVisitorBase>(4955);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("AnyBlackPointCompensation"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        visitor->SetSetting(GBuffer("UseBlackPointCompensation"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(c.use)));
        visitor->LoadSettings();
        GMOvCheckBlackPointCompensation pane(visitor.get(), nullptr);
        auto* state = Find<QComboBox>(&pane, QStringLiteral("UseBlackPointCompensation"));
        // The button numbers run against the stored value: #0, "must not be present", stands for
        // true, and #1, "must be:", for false. Clicking #1 therefore has to store false below.
        auto* absent = Find<QAbstractButton>(&pane, QStringLiteral("AnyBlackPointCompensation#0"));
        auto* withState =
            Find<QAbstractButton>(&pane, QStringLiteral("AnyBlackPointCompensation#1"));
        ASSERT_TRUE(state && absent && withState);
        EXPECT_TRUE(absent->isChecked());
        EXPECT_FALSE(state->isEnabled());
        EXPECT_EQ(state->currentText(), QString::fromLatin1(c.shown));
        withState->click();
        EXPECT_TRUE(state->isEnabled());
        EXPECT_FALSE(SettingOf<bool>(*visitor, "AnyBlackPointCompensation"));
        // Going back must only disable the popup. Its text and its key are checked again, so a
        // pane that reset the state on this click would fail for Off and Default.
        absent->click();
        EXPECT_FALSE(state->isEnabled());
        EXPECT_EQ(state->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(SettingOf<GTriState>(*visitor, "UseBlackPointCompensation"), c.use);
    }
}

// What each number field lets through: typed text refused outright or only intermediate is not
// acceptable.
TEST_F(GMOvGraphicsStatePanesTest, NumberFieldsKeepTheirRanges) {
    // Rows sit on both sides of a limit. Point size takes 1 but not 0.5, and 12.25 but not 12.255;
    // character spacing takes -30 and 30 but not -30.5 or 31; smoothness takes 1 but not 1.5, and
    // 0.0125 but not 0.01255.
    const struct {
        int32_t id;
        const char* field;
        const char* typed;
        bool acceptable;
    } cases[] = {
        {1013, "PointSize", "0.5", false},        {1013, "PointSize", "-3", false},
        {1013, "PointSize", "1", true},           {1013, "PointSize", "12.25", true},
        {1013, "PointSize", "12.255", false},     {1014, "NewCharSpacing", "31", false},
        {1014, "NewCharSpacing", "-30.5", false}, {1014, "NewCharSpacing", "-30", true},
        {1014, "NewCharSpacing", "30", true},     {1015, "WordSpacing", "-12.5", true},
        {1015, "WordSpacing", "-0.0001", true},   {1015, "WordSpacing", "1.00001", false},
        {1059, "Smoothness", "1.5", false},       {1059, "Smoothness", "0.0125", true},
        {1059, "Smoothness", "0.01255", false},   {1059, "Smoothness", "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.typed);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        auto* field = Find<GvvLineEditWithVariable>(pane.get(), QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->width(), 80);
        ASSERT_NE(field->validator(), nullptr);
        // validate() takes both arguments by non-const reference, since a validator may alter
        // them, so the typed text and the position need variables of their own.
        QString text = QString::fromLatin1(c.typed);
        int position = 0;
        // Folds Invalid and Intermediate into one result; a row does not say which of the two a
        // refused text gives.
        EXPECT_EQ(field->validator()->validate(text, position) == QValidator::Acceptable,
                  c.acceptable);
    }
}

// The captions, units, first popup's items and radio buttons of each pane.
TEST_F(GMOvGraphicsStatePanesTest, PanesShowTheirCaptionsAndChoices) {
    const QStringList modes = {"Standard overprint mode (OPM 0)",
                               "Illustrator overprint mode (OPM 1)"};
    // The lists are compared whole and in order, so an extra, missing or moved label fails as well
    // as a wrong text. An empty list means that the pane must have no such widget; 4955, for one,
    // has its wording on the radio buttons and no label at all.
    const struct {
        int32_t id;
        QStringList labels;
        QStringList items;
        QStringList radios;
    } cases[] = {
        {1013, {"Change point size", "pt"}, {"to", "by"}, {}},
        {1014, {"Change character spacing to", "em"}, {}, {}},
        {1015, {"Change word spacing to", "em"}, {}, {}},
        {1059, {"Change smoothness to"}, {}, {}},
        {1058, {"Set stroke adjustment"}, {}, {"On", "Off"}},
        {1018,
         {"Change rendering intent to"},
         {"absolute colorimetric", "relative colorimetric", "perceptual", "saturation"},
         {}},
        {1154,
         {"rendering intent"},
         {"Paths", "Text", "Images", "Paths or text", "Rendering objects"},
         {}},
        {4401, {"Check if", "overprint mode is"}, {}, modes},
        {3241, {"Select", "overprint mode is"}, {"equal to", "not equal to"}, modes},
        {3149,
         {"Select all", "with a rendering intent of"},
         {"Paths", "Text", "Images", "Rendering objects"},
         {}},
        {4955,
         {},
         {"On", "Off", "Default"},
         {"Black point compensation must not be present", "Black point compensation must be:"}},
        {4390,
         {"Select object if it contains"},
         {},
         {"only these blending modes:", "blending modes other than these:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        QStringList labels;
        for (const QLabel* label : pane->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_EQ(labels, c.labels);
        QStringList items;
        // findChild returns a single popup. In 1154, which has three, it is the one for the
        // objects; the texts of the other two are not compared here. Without a popup the list
        // stays empty and must match an empty row.
        if (const auto* combo = pane->findChild<QComboBox*>()) {
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
        }
        EXPECT_EQ(items, c.items);
        QStringList radios;
        for (const QRadioButton* radio : pane->findChildren<QRadioButton*>())
            radios << radio->text();
        EXPECT_EQ(radios, c.radios);
    }
}

// The blend-mode select's seventeen boxes in their two columns, in table order.
TEST_F(GMOvGraphicsStatePanesTest, BlendModeBoxesInTwoColumns) {
    const auto visitor = Create<GOVisitorBase>(4390);
    ASSERT_NE(visitor, nullptr);
    GMOvSelectBlendModes pane(visitor.get(), nullptr);
    // Nine texts here and eight below, 17 in all. They are compared letter by letter, and the
    // captions are written "Colordodge" and "Hardlight" although the keys have a second capital.
    const QStringList first = {"Compatible", "Normal",  "Multiply",   "Screen",   "Overlay",
                               "Darken",     "Lighten", "Colordodge", "Colorburn"};
    const QStringList second = {"Hardlight", "Softlight",  "Difference", "Exclusion",
                                "Hue",       "Saturation", "Color",      "Luminosity"};
    const QList<GvvCheckBoxWithVariable*> boxes = pane.findChildren<GvvCheckBoxWithVariable*>();
    // An ASSERT, because the loops below index up to 16 without a further check.
    ASSERT_EQ(boxes.size(), 17);
    // One handler for each of the 17 boxes and one for the pair of radio buttons.
    EXPECT_EQ(pane.HandlerCount(), 18);
    // The pane is never shown, so its layout has not run yet. Without a size and an explicit
    // activate() the boxes would have no positions worth comparing.
    pane.resize(pane.sizeHint());
    pane.layout()->activate();
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        // Indexes 0 to 8 are the first column and 9 to 16 the second, so box 9 is second[0].
        const bool inFirst = i < 9;
        EXPECT_EQ(boxes[i]->text(), inFirst ? first[i] : second[i - 9]);
        // Holds in both directions: a first-column box must share the left edge of box 0, and a
        // second-column box must not.
        EXPECT_EQ(boxes[i]->x() == boxes[0]->x(), inFirst);
        // Box 0 has no predecessor, and box 9 starts again at the top while box 8 ends the first
        // column, so neither is compared with the box before it.
        if (i > 0 && i != 9) {
            EXPECT_GT(boxes[i]->y(), boxes[i - 1]->y());
        }
    }
    EXPECT_EQ(boxes[9]->y(), boxes[0]->y());
    // The boxes stay enabled in both modes.
    Find<QAbstractButton>(&pane, QStringLiteral("BlendModeValues#1"))->click();
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "BlendModeValues"), 1);
    for (const GvvCheckBoxWithVariable* box : boxes)
        EXPECT_TRUE(box->isEnabled());
}

// A key of another type stops the build with the general exception; the factory shows the
// action without its options instead. (The number fields show any number or text they are given,
// so the one-field panes have no such case.)
TEST_F(GMOvGraphicsStatePanesTest, KeysOfAnotherTypeStopTheBuild) {
    // What counts is the type, not the number: UseBlackPointCompensation gets a plain int32_t 2
    // and OPMState a tri-state. A pane that converted such values instead of refusing them would
    // fail the test.
    const struct {
        int32_t id;
        const char* key;
        GValueImp* wrong;
    } cases[] = {
        {1003, "FillRequest", new GConcreteValueImp<bool>(true)},
        {1016, "StrokeRequest", new GConcreteValueImp<double>(2)},
        {1013, "Mode", new GConcreteValueImp<bool>(true)},
        {1058, "StrokeAdjustment", new GConcreteValueImp<int32_t>(2)},
        {1018, "NewRenderingIntent", new GConcreteValueImp<int32_t>(1)},
        {1154, "Purpose", new GConcreteValueImp<bool>(true)},
        {1154, "Operator", new GConcreteValueImp<bool>(true)},
        {1154, "RenderingIntent", new GConcreteValueImp<int32_t>(3)},
        {3135, "StrokeCheck", new GConcreteValueImp<int32_t>(1)},
        {3136, "FillCheck", new GConcreteValueImp<int32_t>(1)},
        {4401, "OPMState", new GConcreteValueImp<bool>(true)},
        {4401, "CheckStroke", new GConcreteValueImp<int32_t>(1)},
        {3241, "SelectIfNotEqual", new GConcreteValueImp<int32_t>(1)},
        {3241, "OPMState", new GConcreteValueImp<GTriState>(kTriStateYes)},
        {4955, "AnyBlackPointCompensation", new GConcreteValueImp<int32_t>(1)},
        {4955, "UseBlackPointCompensation", new GConcreteValueImp<int32_t>(2)},
        {3149, "WantedIntent", new GConcreteValueImp<int32_t>(3)},
        {3149, "Purpose", new GConcreteValueImp<GBuffer>(GBuffer("Paths"))},
        {4390, "BlendModeValues", new GConcreteValueImp<bool>(true)},
        {4390, "BlendLuminosity", new GConcreteValueImp<int32_t>(1)},
    };
    for (const auto& c : cases) {
        const GSharedObject<GValueImp> held(c.wrong);
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        visitor->DeclareValue(c.key, held);
        // Zero stands for "nothing was thrown", so a constructor that accepts the wrong type fails
        // the comparison with 2450 below.
        int32_t errorId = 0;
        try {
            std::unique_ptr<GMOvVisitorPane> pane;
            // Calls the constructors directly, because the factory used by Build turns the failure
            // into a fallback pane and the error number could not be seen there. Ids that share a
            // pane class share a branch.
            switch (c.id) {
            case 1003:
            case 1016:
                pane = std::make_unique<GMOvChangeOverprint>(visitor.get(), nullptr);
                break;
            case 1013:
                pane = std::make_unique<GMOvChangePointSize>(visitor.get(), nullptr);
                break;
            case 1058:
                pane = std::make_unique<GMOvChangeStrokeAdjustment>(visitor.get(), nullptr);
                break;
            case 1018:
                pane = std::make_unique<GMOvChangeRenderingIntent>(visitor.get(), nullptr);
                break;
            case 1154:
                pane = std::make_unique<GMOvCheckRenderingIntent>(visitor.get(), nullptr);
                break;
            case 3135:
            case 3136:
                pane = std::make_unique<GMOvCheckOverprint>(visitor.get(), nullptr);
                break;
            case 4401:
                pane = std::make_unique<GMOvCheckOverprintMode>(visitor.get(), nullptr);
                break;
            case 3241:
                pane = std::make_unique<GMOvSelectOPM>(visitor.get(), nullptr);
                break;
            case 4955:
                pane = std::make_unique<GMOvCheckBlackPointCompensation>(visitor.get(), nullptr);
                break;
            case 3149:
                pane = std::make_unique<GMOvSelectByRenderingIntent>(visitor.get(), nullptr);
                break;
            case 4390:
                pane = std::make_unique<GMOvSelectBlendModes>(visitor.get(), nullptr);
                break;
            default:
                // Catches a row added to the table without a branch here; otherwise it would only
                // show up as a missing error number.
                FAIL() << "no pane for the case";
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);

        // Same visitor, same wrong value, now through the factory: the build must return a pane
        // instead of throwing.
        const auto pane = Build(visitor.get());
        // qobject_cast gives null for any other pane class, so the ASSERT below also fails if a
        // regular pane was built.
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovgraphicsstatepanestest
