// The panes of the layer visibility change and check and of the removal of empty layers, over
// the structure family's real visitors. Each reads "OnlySelectedLayers" once: true gives the
// explanation form without any name test, false the restriction by name.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvCheckOCVisibility.h"
#include "ui/fix-action-panes/GMOvChangeOCVisibility.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvRemoveEmptyLayers.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <cstring>
#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovlayervisibilitypanestest {

// Suite fixture that puts the structure visitors in place around the base fixture's own set-up and
// tear-down. The tests ask for real visitors by id, and those ids belong to the structure family,
// so the installation has to cover the whole suite.
class GMOvLayerVisibilityPanesTest : public panetest::LandedPaneTest {
protected:
    // GoogleTest calls this once for the suite, by name. It hides the base class's static function
    // of the same name, so the base set-up runs only because it is called here explicitly.
    static void SetUpTestSuite() {
        GOVInstallStructureVisitors();
        LandedPaneTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        // Undoes the set-up in reverse: the base went up last, so it comes down first, while the
        // structure visitors are still installed.
        LandedPaneTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }
};

// One row of the table that drives the tests. The strings double as setting keys and as object
// names of the widgets bound to them, so renaming either side in a pane breaks the lookups.
struct VisibilityPane {
    int32_t id;
    const char* paneClass;
    // The negation half of the comparison. The "SubString" half has the same key for the three
    // actions, but this one differs: "NotContains" for 4362, "Not" for 4366 and 4793.
    const char* negatedKey;
    QString explanation;
    // The check boxes below the name test, and the combo boxes each one enables.
    std::vector<const char*> switches;
    // Runs parallel to switches: choices[i] is the combo box that switches[i] enables. The
    // name-form test indexes both with one counter, so the two lists must have equal length.
    std::vector<const char*> choices;
};

// The row for 4793 has no switches and no choices, so the loops over them do nothing there and its
// selected-layers form is expected to have zero handlers.
const VisibilityPane kPanes[] = {
    {4362,
     "GMOvChangeOCVisibility",
     "NotContains",
     "Changes layer properties of selected layers. This action needs to be preceded by an action "
     "that selects layers.",
     {"ChangeVisible", "ChangeLayersPalette"},
     {"Visible", "InLayersPalette"}},
    {4366,
     "GMOvCheckOCVisibility",
     "Not",
     "Checks layer properties of selected layers. This action needs to be preceded by an action "
     "that selects layers.",
     {"CheckVisible", "CheckLayersPalette"},
     {"Visible", "InLayersPalette"}},
    {4793,
     "GMOvRemoveEmptyLayers",
     "Not",
     "Removes empty selected layers. This action needs to be preceded by an action that selects "
     "layers.",
     {},
     {}},
};

// Object names of the five widgets of the name test. The selected-layers form must contain none of
// them.
const char* const kNameTestWidgets[] = {"NameComparison", "LayerName", "RestrictToName",
                                        "MatchCase", "RegularExpression"};

// Changes the setting only. Callers follow it with LoadSettings so that the action takes the value
// in before a pane is built or the record is written.
void SetBool(GOVisitorBase& visitor, const char* key, bool value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value)));
}

// Goes through the factory, so the tests also cover which pane class belongs to an action id. The
// pane gets no parent, which leaves the unique_ptr as its only owner. Callers declare the visitor
// first, so that it outlives the pane.
std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

// Collects labels at any depth, since findChildren searches recursively. Comparing the whole list
// therefore also catches a label too many, not just a wrong text.
QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// The selected-layers form: the explanation, no name test, and the pane stays as built when the
// setting changes later.
TEST_F(GMOvLayerVisibilityPanesTest, OnlySelectedLayersGivesTheExplanationForm) {
    for (const VisibilityPane& p : kPanes) {
        SCOPED_TRACE(p.id);
        const auto visitor = Create<GOVisitorBase>(p.id);
        ASSERT_NE(visitor, nullptr);
        // The test relies on this default: the first pane is built from an untouched visitor,
        // without setting the flag.
        ASSERT_TRUE(SettingOf<bool>(*visitor, "OnlySelectedLayers")) << "the library's default";
        const auto pane = Build(visitor.get());
        // The class name comes from the object's own meta object, so it shows the real type behind
        // the base pointer. It is asserted because a wrong class could make the unchecked cast
        // below yield null.
        ASSERT_STREQ(pane->metaObject()->className(), p.paneClass);
        EXPECT_EQ(LabelsOf(pane.get()), QStringList({p.explanation}));
        for (const char* name : kNameTestWidgets)
            EXPECT_EQ(pane->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
        // One handler for each check box and each combo box: 2 + 2 = 4 for 4362 and 4366, and 0
        // for 4793. The explanation label adds none.
        EXPECT_EQ(qobject_cast<GMOvVisitorPane*>(pane.get())->HandlerCount(),
                  int32_t(p.switches.size() + p.choices.size()));
        // The flag is switched under a living pane. The form was chosen while building, so neither
        // the name test may appear nor the explanation go away.
        SetBool(*visitor, "OnlySelectedLayers", false);
        visitor->LoadSettings();
        EXPECT_EQ(pane->findChild<QComboBox*>(QStringLiteral("NameComparison")), nullptr);
        EXPECT_EQ(LabelsOf(pane.get()), QStringList({p.explanation}));
    }
}

// In the selected-layers form the name test's flags are never read: a stand-in holding only the
// other keys gets its pane, and nothing the user does writes the flags.
TEST_F(GMOvLayerVisibilityPanesTest, SelectedLayersFormNeverReadsTheComparison) {
    for (const VisibilityPane& p : kPanes) {
        SCOPED_TRACE(p.id);
        PaneTestVisitor visitor(p.id);
        visitor.Declare("OnlySelectedLayers", true);
        // Switches start false and choices start true, the opposite of what the edits below
        // produce, so each write shows as a change.
        for (const char* key : p.switches)
            visitor.Declare(key, false);
        for (const char* key : p.choices)
            visitor.Declare(key, true);
        const auto pane = Build(&visitor);
        ASSERT_STREQ(pane->metaObject()->className(), p.paneClass);
        for (const char* key : p.switches) {
            auto* box = pane->findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(key));
            ASSERT_NE(box, nullptr) << key;
            box->setChecked(true);
        }
        for (const char* key : p.choices) {
            auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(key));
            ASSERT_NE(combo, nullptr) << key;
            // Item 1 stands for false. The key was declared true, so reading false proves that the
            // selection reached the visitor.
            combo->setCurrentIndex(1);
            EXPECT_FALSE(visitor.Get<bool>(key)) << key;
        }
        EXPECT_EQ(visitor.TypeOf("SubString"), -1);
        EXPECT_EQ(visitor.TypeOf(p.negatedKey), -1);
    }
}

// The name form: every bound widget written and read back, the comparison from both flags for
// all four pairs, and the restriction box disabling the name test while keeping its values.
TEST_F(GMOvLayerVisibilityPanesTest, NameFormWritesItsKeysAndReadsBack) {
    // The index follows from the flags as 2 * subString + negated: {true, false} gives 2 and
    // {true, true} gives 3.
    const struct {
        bool subString;
        bool negated;
        int index;
    } pairs[] = {{false, false, 0}, {false, true, 1}, {true, false, 2}, {true, true, 3}};
    for (const VisibilityPane& p : kPanes) {
        for (const auto& pair : pairs) {
            SCOPED_TRACE(testing::Message() << p.id << " pair " << pair.index);
            const auto visitor = Create<GOVisitorBase>(p.id);
            ASSERT_NE(visitor, nullptr);
            // The three flags are stored and loaded before the build, because the pane picks its
            // form and its first comparison item at that moment.
            SetBool(*visitor, "OnlySelectedLayers", false);
            SetBool(*visitor, "SubString", pair.subString);
            SetBool(*visitor, p.negatedKey, pair.negated);
            visitor->LoadSettings();
            const auto pane = Build(visitor.get());
            ASSERT_STREQ(pane->metaObject()->className(), p.paneClass);
            auto* comparison = pane->findChild<QComboBox*>(QStringLiteral("NameComparison"));
            auto* name = pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("LayerName"));
            auto* restrict =
                pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("RestrictToName"));
            auto* matchCase =
                pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("MatchCase"));
            auto* regex =
                pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("RegularExpression"));
            ASSERT_TRUE(comparison && name&& restrict && matchCase && regex);
            EXPECT_EQ(comparison->currentIndex(), pair.index);
            EXPECT_GE(name->minimumWidth(), 180);
            // The restriction starts off, so the four widgets that depend on it must start
            // disabled.
            EXPECT_FALSE(restrict->isChecked()) << "the library's default";
            for (QWidget* dependent : std::vector<QWidget*>{comparison, name, matchCase, regex})
                EXPECT_FALSE(dependent->isEnabled()) << dependent->objectName().toStdString();

            restrict->setChecked(true);
            for (QWidget* dependent : std::vector<QWidget*>{comparison, name, matchCase, regex})
                EXPECT_TRUE(dependent->isEnabled()) << dependent->objectName().toStdString();
            name->setText(QStringLiteral("Die line"));
            // Toggled rather than set to a fixed value, so there is a real change whatever the
            // default is. The result is remembered for the check of the record further down.
            matchCase->setChecked(!matchCase->isChecked());
            const bool matchCaseShown = matchCase->isChecked();
            regex->setChecked(true);
            // "does not equal" from whatever was shown, then the pair's own index back.
            comparison->setCurrentIndex(1);
            // Index 1 is the pair {false, true}, so both flags have known values before the pair's
            // own index is chosen.
            EXPECT_FALSE(SettingOf<bool>(*visitor, "SubString"));
            EXPECT_TRUE(SettingOf<bool>(*visitor, p.negatedKey));
            // For index 3 this moves the flags from {false, true} to {true, true}. For index 1 the
            // combo box is already there, so Qt signals no change and the flags simply have to
            // hold.
            comparison->setCurrentIndex(pair.index);
            EXPECT_EQ(SettingOf<bool>(*visitor, "SubString"), pair.subString);
            EXPECT_EQ(SettingOf<bool>(*visitor, p.negatedKey), pair.negated);
            // Walks each box with its combo box: checking enables the combo, item 1 stores false,
            // and unchecking disables the combo without resetting its key. For 4793 the loop has
            // no rounds.
            for (size_t i = 0; i < p.switches.size(); ++i) {
                auto* box =
                    pane->findChild<GvvCheckBoxWithVariable*>(QString::fromLatin1(p.switches[i]));
                auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(p.choices[i]));
                ASSERT_TRUE(box && combo) << p.switches[i];
                box->setChecked(true);
                EXPECT_TRUE(combo->isEnabled());
                combo->setCurrentIndex(1);
                EXPECT_FALSE(SettingOf<bool>(*visitor, p.choices[i]));
                box->setChecked(false);
                EXPECT_FALSE(combo->isEnabled());
                EXPECT_FALSE(SettingOf<bool>(*visitor, p.choices[i])) << "kept when disabled";
                EXPECT_FALSE(SettingOf<bool>(*visitor, p.switches[i]));
            }
            // Unchecking the restriction disables the name test and keeps its values.
            restrict->setChecked(false);
            // The restriction box governs only whether the name test can be used. The values typed
            // before must survive, so that checking it again brings them back.
            EXPECT_FALSE(name->isEnabled());
            EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "LayerName")),
                      QStringLiteral("Die line"));
            EXPECT_TRUE(SettingOf<bool>(*visitor, "RegularExpression"));

            // A second pane on the same visitor has only the stored settings to start from, so
            // matching widgets prove that the edits were stored and not just displayed.
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(
                rebuilt->findChild<QComboBox*>(QStringLiteral("NameComparison"))->currentIndex(),
                pair.index);
            EXPECT_EQ(
                rebuilt->findChild<GvvLineEditWithVariable*>(QStringLiteral("LayerName"))->text(),
                QStringLiteral("Die line"));
            // The written record is read into another action, which must hold what the widgets
            // left behind, including the values of widgets that were disabled at the end.
            const auto read = ReadBack(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_FALSE(SettingOf<bool>(*read, "OnlySelectedLayers"));
            EXPECT_EQ(QStringFromGString(SettingOf<GString>(*read, "LayerName")),
                      QStringLiteral("Die line"));
            EXPECT_EQ(SettingOf<bool>(*read, "MatchCase"), matchCaseShown);
            EXPECT_TRUE(SettingOf<bool>(*read, "RegularExpression"));
            EXPECT_FALSE(SettingOf<bool>(*read, "RestrictToName"));
            EXPECT_EQ(SettingOf<bool>(*read, "SubString"), pair.subString);
            EXPECT_EQ(SettingOf<bool>(*read, p.negatedKey), pair.negated);
            for (const char* key : p.choices)
                EXPECT_FALSE(SettingOf<bool>(*read, key)) << key;
        }
    }
}

// "OnlySelectedLayers" or one of the flags of another type: the general exception at build, and
// the factory's "No attributes available".
TEST_F(GMOvLayerVisibilityPanesTest, FlagsOfAnotherTypeStopTheBuild) {
    const struct {
        int32_t id;
        const char* key;
    } cases[] = {
        {4362, "OnlySelectedLayers"}, {4362, "SubString"},
        {4362, "NotContains"},        {4362, "Visible"},
        {4366, "OnlySelectedLayers"}, {4366, "Not"},
        {4366, "CheckVisible"},       {4793, "OnlySelectedLayers"},
        {4793, "SubString"},          {4793, "Not"},
        {4793, "MatchCase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto real = Create<GOVisitorBase>(c.id);
        ASSERT_NE(real, nullptr);
        // Forces the name form. With the flag true, a pane does not read the comparison's flags,
        // so a wrong type in "SubString" would go unnoticed and the case would prove nothing.
        SetBool(*real, "OnlySelectedLayers", false);
        real->LoadSettings();
        PaneTestVisitor visitor(c.id);
        // The union of the keys of the three actions. A key the real action does not hold comes
        // back empty and is skipped below, so one list serves each id.
        for (const char* key :
             {"OnlySelectedLayers", "RestrictToName", "LayerName", "MatchCase", "RegularExpression",
              "SubString", "NotContains", "Not", "ChangeVisible", "ChangeLayersPalette",
              "CheckVisible", "CheckLayersPalette", "Visible", "InLayersPalette"}) {
            const GSharedObject<GValueImp> held = real->GetSetting(GBuffer(key));
            // The key under test is left out of the copy and declared afterwards with the wrong
            // type.
            if (std::strcmp(key, c.key) != 0 && held.Get())
                visitor.DeclareValue(key, held);
        }
        // An int32_t where the pane expects a bool. The other keys keep the real action's types,
        // so this one alone can cause the exception.
        visitor.Declare(c.key, int32_t(1));
        int32_t errorId = 0;
        try {
            // The constructors are called directly because the factory answers the same failure
            // with a substitute pane, which would hide the error id.
            switch (c.id) {
            case 4362:
                GMOvChangeOCVisibility(&visitor, nullptr);
                break;
            case 4366:
                GMOvCheckOCVisibility(&visitor, nullptr);
                break;
            default:
                GMOvRemoveEmptyLayers(&visitor, nullptr);
                break;
            }
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        // The id stays 0 when nothing is thrown, so a build that wrongly succeeds fails here too.
        EXPECT_EQ(errorId, 2450);
        // Parent for the substitute pane. It is declared after the visitor and so is destroyed
        // before it.
        QWidget window;
        auto* unknown = qobject_cast<GMOvUnknown*>(
            GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window));
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovlayervisibilitypanestest
