// The panes of the transparency check, removal and selection over the real actions: what each
// shows of its action, every bound widget driven once, the pane built again and the stored record
// read back into a fresh action; stored modes and combinations as tables; settings of the wrong
// type.
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvCheckTransparency.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/select-action-panes/GMOvRemoveTransparency.h"
#include "ui/select-action-panes/GMOvSelectTransparency.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/conformance/GOVChangeRemoveTrans.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/output/GOVSelectTransparency.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace gmovtransparencyactionpanestest {

using ST = GOVSelectTransparency;

// Drives the panes of four action ids through the factory, with one shared table saying what each
// pane should look like. The action is created first, the pane is built on it inside a window, and
// widgets are then found by object name and clicked. Results are read from the action in two ways,
// its keyed settings and its own members, so a pane that updated just one of them would fail. The
// last test uses a stand-alone visitor with declared settings in place of a real action.
class GMOvTransparencyActionPanesTest : public panetest::LandedPaneTest {};

template <class W>
W* Named(const QWidget& pane, const char* name) {
    // The search goes by widget type and object name through all descendants. A miss is recorded
    // as a failure but the test runs on, so a caller that should survive a missing widget has to
    // check the result for null.
    W* widget = pane.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The order is fixed: entry i belongs to propertyTexts[i] of a pane case and to slot 1 + i of
// Members.
const char* const kPropertyKeys[] = {"CheckFill", "CheckStroke", "CheckSpotColor"};
// Entry i is matched with detail flag i, which is slot 5 + i of Members, and with entry i of the
// label list in the first test. Reordering one list means reordering the others.
const char* const kSourceKeys[] = {
    "CheckAlphaFill",     "CheckAlphaStroke",  "CheckSoftMaskDict",      "CheckBlendModes",
    "CheckImageSoftMask", "CheckTextKnockout", "CheckTransparencyGroup", "CheckAnnotations"};

// One row per action id with the texts its pane shows and the optional widgets it has. The tests
// branch on the three flags instead of on the id.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    const char* lead;
    const char* allText;
    const char* onlyText;
    const char* propertyTexts[3];
    bool combine; // the combination popup
    bool sources; // the eight boxes of what counts as transparency
    // True when the action starts in the second mode with its three properties already on. The
    // clicks then switch those properties off instead of on.
    bool onlyAtStart;
};

// 3143 and 4222 share the pane class and every text; they differ in the mode they start in. The
// tests also expect a selection to move between these two ids as its mode changes.
const PaneCase kPaneCases[] = {
    {3004,
     "GMOvCheckTransparency",
     "Check for transparent objects",
     "Check for all transparent objects",
     "Only check for transparent objects that also have",
     {"Fill is set to overprint", "Stroke is set to overprint",
      "Graphic element uses a spot color"},
     true,
     false,
     false},
    {3133,
     "GMOvRemoveTransparency",
     "Remove transparency",
     "Remove transparency from all objects",
     "Only remove transparency from objects that also have the following properties:",
     {"Fill is set to overprint", "Stroke is set to overprint",
      "Graphic element uses a spot color"},
     false,
     false,
     false},
    {3143,
     "GMOvSelectTransparency",
     "Select transparent objects",
     "Select all transparent objects",
     "Only select transparent objects that have",
     {"Fill is set to overprint", "Stroke is set to overprint",
      "Graphic element uses a spot color"},
     true,
     true,
     false},
    {4222,
     "GMOvSelectTransparency",
     "Select transparent objects",
     "Select all transparent objects",
     "Only select transparent objects that have",
     {"Fill is set to overprint", "Stroke is set to overprint",
      "Graphic element uses a spot color"},
     true,
     true,
     true},
};

// The action's own members (not its keyed settings): "RadioAll", the three properties, the
// combine action and the eight sources; -1 where the action has none.
std::vector<int32_t> Members(const GOVisitorBase& visitor) {
    // The check action is read through the selection visitor it holds, so 3004 yields the same
    // list layout as the selections. If that visitor is no selection, the cast leaves null and the
    // code falls through to the removal case.
    const ST* select = dynamic_cast<const ST*>(&visitor);
    if (const auto* check = dynamic_cast<const GOVCheckTransparency*>(&visitor))
        select = dynamic_cast<const ST*>(check->GetSelectVisitor());
    if (select) {
        // Tests index into this list: slot 0 is the mode, 1 to 3 are the properties, 4 is the
        // combination and 5 onwards are the sources.
        std::vector<int32_t> members = {select->GetAll(), select->GetCheckFill(),
                                        select->GetCheckStroke(), select->GetCheckSpotColor(),
                                        select->GetCombineAction()};
        for (int32_t i = 0; i < ST::kDetailFlagCount; ++i)
            members.push_back(select->GetDetailFlag(i));
        return members;
    }
    // The removal gives four slots, so slot 4 and above may be read only for cases whose combine
    // or sources flag is set.
    if (const auto* removal = dynamic_cast<const GOVChangeRemoveTrans*>(&visitor))
        return {removal->GetAll(), removal->GetCheckFill(), removal->GetCheckStroke(),
                removal->GetCheckSpotColor()};
    // A fatal assertion cannot be used in a function that returns a value, so an unknown action is
    // recorded as a failure and gives an empty list.
    ADD_FAILURE() << "no transparency action";
    return {};
}

// The pane the factory makes for the action, inside the window.
GMOvVisitorPane* Build(GOVisitorBase* visitor, QWidget& window, const char* paneClass) {
    // Callers declare the window after the action. Locals are destroyed in reverse order, so the
    // window and the pane inside it go before the action they work on.
    GMOvActionPane* made = GMOvPaneFactory::Instance().CreateVisitorPane(visitor, &window);
    // The factory may answer with another kind of pane, in which case the cast gives null. Callers
    // assert on the result before using it.
    auto* pane = qobject_cast<GMOvVisitorPane*>(made);
    EXPECT_NE(pane, nullptr);
    if (pane) {
        // The cast above would also accept a derived class; comparing the class name pins the
        // exact pane chosen for the id.
        EXPECT_STREQ(pane->metaObject()->className(), paneClass);
    }
    return pane;
}

// The pane of the id, made without the factory.
void BuildDirectly(int32_t id, GOVisitorBase* visitor) {
    // The pane is a temporary that is gone at the end of the statement. What counts is whether its
    // constructor throws, which the caller catches.
    if (id == 3004)
        GMOvCheckTransparency(visitor, nullptr);
    else if (id == 3133)
        GMOvRemoveTransparency(visitor, nullptr);
    else
        GMOvSelectTransparency(visitor, nullptr);
}

// The object name of a check box is the key of the setting it is bound to, so one string finds
// both the widget and the stored value.
GvvCheckBoxWithVariable* Box(const QWidget& pane, const char* key) {
    return Named<GvvCheckBoxWithVariable>(pane, key);
}

TEST_F(GMOvTransparencyActionPanesTest, EachPaneShowsItsActionAndWritesNothing) {
    for (const PaneCase& c : kPaneCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // Taken before the pane exists, so that the comparison at the end of the loop catches a
        // write made while building.
        const std::vector<int32_t> before = Members(*visitor);
        QWidget window;
        GMOvVisitorPane* pane = Build(visitor.get(), window, c.paneClass);
        ASSERT_NE(pane, nullptr);
        // Both radio buttons belong to the one setting RadioAll. The suffix tells them apart: #0
        // stands for true, #1 for false.
        auto* all = Named<QRadioButton>(*pane, "RadioAll#0");
        auto* only = Named<QRadioButton>(*pane, "RadioAll#1");
        ASSERT_TRUE(all && only);
        EXPECT_EQ(all->text(), QString::fromUtf8(c.allText));
        EXPECT_EQ(only->text(), QString::fromUtf8(c.onlyText));
        EXPECT_EQ(all->isChecked(), !c.onlyAtStart);
        EXPECT_EQ(only->isChecked(), c.onlyAtStart);
        EXPECT_EQ(panetest::FirstLabelText(pane), QString::fromUtf8(c.lead));
        for (int32_t i = 0; i < 3; ++i) {
            GvvCheckBoxWithVariable* box = Box(*pane, kPropertyKeys[i]);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.propertyTexts[i]));
            // In the first three cases the boxes start off and disabled because the action takes
            // all objects. For 4222 they start on and enabled.
            EXPECT_EQ(box->isChecked(), c.onlyAtStart) << kPropertyKeys[i];
            EXPECT_EQ(box->isEnabled(), c.onlyAtStart) << kPropertyKeys[i];
        }
        // Searched directly and not through Named, because the removal pane is expected to have no
        // such popup and Named would count its absence as a failure.
        auto* combine = pane->findChild<QComboBox*>(QStringLiteral("CombineAction"));
        EXPECT_EQ(combine != nullptr, c.combine);
        if (combine) {
            EXPECT_EQ(combine->count(), 2);
            EXPECT_EQ(combine->itemText(0), QStringLiteral("all"));
            EXPECT_EQ(combine->itemText(1), QStringLiteral("at least one"));
            EXPECT_EQ(combine->currentIndex(), 0);
            // The popup stays usable in both modes; unlike the property boxes it does not follow
            // the radio buttons.
            EXPECT_TRUE(combine->isEnabled());
        }
        const QStringList sourceTexts = {
            "Check fill alpha",          "Check stroke alpha",     "Check soft-mask dictionaries",
            "Check blend modes",         "Check soft-mask images", "Check text knockout",
            "Check transparency groups", "Check annotations"};
        for (int32_t i = 0; i < 8; ++i) {
            // The check pane must show none of these boxes, although its inner selection has the
            // detail flags that Members reads.
            auto* box = pane->findChild<GvvCheckBoxWithVariable*>(kSourceKeys[i]);
            EXPECT_EQ(box != nullptr, c.sources) << kSourceKeys[i];
            if (!box)
                continue;
            EXPECT_EQ(box->text(), sourceTexts[i]);
            EXPECT_TRUE(box->isChecked());
            EXPECT_TRUE(box->isEnabled());
        }
        // The id is compared as well as the members, since a selection can change its id with its
        // settings and a change of form would also be a write.
        EXPECT_EQ(Members(*visitor), before);
        EXPECT_EQ(visitor->GetID(), c.id);
    }
}

TEST_F(GMOvTransparencyActionPanesTest, EachWidgetWritesTheActionAndSurvivesTheRecord) {
    for (const PaneCase& c : kPaneCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // A click inverts the box. For 3004 the properties go from off to on, so this is true; for
        // 4222 they go from on to off, so it is false.
        const bool property = !c.onlyAtStart; // what each property box becomes
        {
            // The inner scope destroys the first pane before the second is built, so whatever the
            // second shows has to come from the action.
            QWidget window;
            GMOvVisitorPane* pane = Build(visitor.get(), window, c.paneClass);
            ASSERT_NE(pane, nullptr);
            QSignalSpy changed(pane, SIGNAL(VisitorChanged()));
            // 4222 is already in the second mode, where a click on the checked radio button would
            // change nothing.
            if (!c.onlyAtStart) {
                // Choosing the second mode enables the properties and leaves them as they were.
                Named<QRadioButton>(*pane, "RadioAll#1")->click();
                EXPECT_FALSE(SettingOf<bool>(*visitor, "RadioAll"));
                EXPECT_EQ(Members(*visitor)[0], 0);
                for (const char* key : kPropertyKeys) {
                    EXPECT_TRUE(Box(*pane, key)->isEnabled()) << key;
                    EXPECT_FALSE(SettingOf<bool>(*visitor, key)) << key;
                }
            }
            for (int32_t i = 0; i < 3; ++i) {
                Box(*pane, kPropertyKeys[i])->click();
                EXPECT_EQ(SettingOf<bool>(*visitor, kPropertyKeys[i]), property);
                // The member is checked next to the setting: slot 1 + i is 1 for a property now on
                // and 0 for one now off.
                EXPECT_EQ(Members(*visitor)[1 + i], int32_t(property)) << kPropertyKeys[i];
            }
            if (c.combine) {
                // The index is set from code, so the pane has to react to the index changing and
                // not just to a user picking an item.
                Named<QComboBox>(*pane, "CombineAction")->setCurrentIndex(1);
                EXPECT_EQ(SettingOf<ST::CombineAction>(*visitor, "CombineAction"),
                          ST::kAnyRequirement);
                EXPECT_EQ(Members(*visitor)[4], 1);
            }
            if (c.sources) {
                for (int32_t i = 0; i < 8; ++i) {
                    GvvCheckBoxWithVariable* box = Box(*pane, kSourceKeys[i]);
                    // All sources start on, so one click turns each off. The box must stay
                    // enabled, or the user could not switch the source on again.
                    box->click();
                    EXPECT_FALSE(SettingOf<bool>(*visitor, kSourceKeys[i]));
                    EXPECT_EQ(Members(*visitor)[5 + i], 0) << kSourceKeys[i];
                    EXPECT_TRUE(box->isEnabled());
                }
                // The selection is in its requirements form now.
                EXPECT_EQ(visitor->GetID(), 4222);
            } else {
                // The check and the removal keep their id whatever is set; a selection in the
                // second mode is expected to be 4222, even if it began as 3143.
                EXPECT_EQ(visitor->GetID(), c.id);
            }
            // A lower bound, one signal for each property click. The other widgets driven above
            // may add more, depending on the case.
            EXPECT_GE(changed.count(), 3);
            // All three properties off in the second mode is accepted by the pane; the action
            // refuses it when the list is checked.
            GString why;
            // Validation passes when at least one property is on in the second mode. 3143 passes
            // here although its eight sources are all off; 4222 has no property left and is
            // refused.
            EXPECT_EQ(visitor->Validate(why), property);
            if (!property) {
                // The %1 is expected literally: the message comes back with its line number
                // placeholder unfilled.
                EXPECT_EQ(
                    QStringFromGString(why),
                    QStringLiteral("Line %1: At least one of the check boxes should be selected"));
            }
        }
        QWidget window;
        GMOvVisitorPane* rebuilt = Build(visitor.get(), window, c.paneClass);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_TRUE(Named<QRadioButton>(*rebuilt, "RadioAll#1")->isChecked());
        for (const char* key : kPropertyKeys) {
            EXPECT_EQ(Box(*rebuilt, key)->isChecked(), property) << key;
            // Enabling follows the mode and not the check marks, so the boxes of 4222 are enabled
            // here even though all three are off.
            EXPECT_TRUE(Box(*rebuilt, key)->isEnabled()) << key;
        }
        if (c.combine) {
            EXPECT_EQ(Named<QComboBox>(*rebuilt, "CombineAction")->currentIndex(), 1);
        }
        if (c.sources) {
            for (const char* key : kSourceKeys)
                EXPECT_FALSE(Box(*rebuilt, key)->isChecked()) << key;
        }

        // The fresh action must match in every member slot, which covers the mode, the properties
        // and, where present, the combination and sources.
        const auto read = ReadBack<GOVisitorBase>(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Members(*read), Members(*visitor));
        if (c.combine) {
            EXPECT_EQ(SettingOf<ST::CombineAction>(*read, "CombineAction"), ST::kAnyRequirement);
        }
    }
}

// Back from the second mode: choosing "all" disables the property boxes, keeps what they hold,
// and the selection turns into its plain form.
TEST_F(GMOvTransparencyActionPanesTest, ChoosingAllAgainKeepsTheProperties) {
    for (const PaneCase& c : kPaneCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const GSharedObject<GValueImp> yes(new GConcreteValueImp<bool>(true));
        // The settings are stored first, then loaded, and the pane is built last, so it opens in
        // the second mode with CheckStroke on.
        visitor->SetSetting(GBuffer("RadioAll"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
        visitor->SetSetting(GBuffer("CheckStroke"), yes);
        visitor->LoadSettings();
        QWidget window;
        GMOvVisitorPane* pane = Build(visitor.get(), window, c.paneClass);
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(Named<QRadioButton>(*pane, "RadioAll#1")->isChecked());
        for (const char* key : kPropertyKeys)
            EXPECT_TRUE(Box(*pane, key)->isEnabled()) << key;
        // The other three cases start with no property on, so CheckStroke is the single one they
        // hold after the setup above.
        const bool strokeOnly = !c.onlyAtStart; // 4222 starts with all three properties
        Named<QRadioButton>(*pane, "RadioAll#0")->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, "RadioAll"));
        EXPECT_EQ(Members(*visitor)[0], 1);
        for (const char* key : kPropertyKeys) {
            GvvCheckBoxWithVariable* box = Box(*pane, key);
            EXPECT_FALSE(box->isEnabled()) << key;
            // For 3004, CheckFill gives false and CheckStroke true. For 4222 the first half is
            // true, so all three keys count as held.
            const bool held = !strokeOnly || QByteArray(key) == "CheckStroke";
            EXPECT_EQ(box->isChecked(), held) << key;
            EXPECT_EQ(SettingOf<bool>(*visitor, key), held) << key;
        }
        if (c.combine) {
            EXPECT_TRUE(Named<QComboBox>(*pane, "CombineAction")->isEnabled());
        }
        if (c.sources) {
            // Both selections end up here: 3143 returns from its requirements form, and 4222
            // becomes the plain form for the first time.
            EXPECT_EQ(visitor->GetID(), 3143);
        }
    }
}

// Stored modes and combinations as the panes show them; a combination no item stands for shows
// none.
TEST_F(GMOvTransparencyActionPanesTest, StoredModesAndCombinations) {
    const struct {
        int32_t id;
        const char* paneClass;
        bool radioAll;
        int32_t combine; // -1: the action has none
        // Expected popup index, where -1 is how QComboBox reports no current item. In the removal
        // row it is not used, since that pane has no popup.
        int index;
    } cases[] = {
        {3004, "GMOvCheckTransparency", true, 1, 1},
        {3004, "GMOvCheckTransparency", false, 0, 0},
        {3143, "GMOvSelectTransparency", false, 1, 1},
        {3143, "GMOvSelectTransparency", true, 2, -1},
        {4222, "GMOvSelectTransparency", true, 1, 1},
        {3133, "GMOvRemoveTransparency", false, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.radioAll << " " << c.combine);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("RadioAll"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.radioAll)));
        // The setting is written just for actions that have one. The value 2 goes through the cast
        // unchanged, which gives the stored combination that no item stands for.
        if (c.combine >= 0)
            visitor->SetSetting(GBuffer("CombineAction"),
                                GSharedObject<GValueImp>(new GConcreteValueImp<ST::CombineAction>(
                                    static_cast<ST::CombineAction>(c.combine))));
        visitor->LoadSettings();
        // The pane shows what the action publishes of its members.
        QWidget window;
        GMOvVisitorPane* pane = Build(visitor.get(), window, c.paneClass);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(Named<QRadioButton>(*pane, "RadioAll#0")->isChecked(), c.radioAll);
        EXPECT_EQ(Named<QRadioButton>(*pane, "RadioAll#1")->isChecked(), !c.radioAll);
        for (const char* key : kPropertyKeys)
            EXPECT_EQ(Box(*pane, key)->isEnabled(), !c.radioAll) << key;
        if (c.combine >= 0) {
            auto* combine = Named<QComboBox>(*pane, "CombineAction");
            // Checked in both modes: the first row has RadioAll on and must still show index 1, so
            // the stored combination is not hidden by the mode.
            EXPECT_EQ(combine->currentIndex(), c.index);
            if (c.index == 1) {
                EXPECT_EQ(combine->currentText(), QStringLiteral("at least one"));
            }
            EXPECT_TRUE(combine->isEnabled());
        }
    }
}

// A setting of another type than the pane's: the pane is not built (2450), and the factory shows
// the action without its options.
TEST_F(GMOvTransparencyActionPanesTest, SettingsOfTheWrongTypeAreRefused) {
    // Each of the first rows names one setting to declare with the wrong type; the rest of that
    // visitor's settings are right, so a refusal can be put down to that one key.
    const struct {
        int32_t id;
        const char* wrongKey;
    } cases[] = {
        {3004, "CombineAction"},
        {3004, "RadioAll"},
        {3133, "CheckSpotColor"},
        {3133, "RadioAll"},
        {3143, "CheckAnnotations"},
        {3143, "CheckFill"},
        {4222, "CombineAction"},
        // Every type right: the pane is built.
        {3004, ""},
        {3133, ""},
        {4222, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.wrongKey);
        PaneTestVisitor visitor(c.id);
        // An int32_t of 1 replaces the bool or the combination. Its number would suit either, so
        // it is the type and not the value that has to be refused.
        const auto declare = [&visitor, &c](const char* key,
                                            const GSharedObject<GValueImp>& right) {
            if (QByteArray(key) == c.wrongKey)
                visitor.Declare(key, int32_t(1));
            else
                visitor.DeclareValue(key, right);
        };
        const GSharedObject<GValueImp> yes(new GConcreteValueImp<bool>(true));
        for (const char* key : kPropertyKeys)
            declare(key, yes);
        declare("RadioAll", yes);
        // The declared settings follow the pane of the id: the removal has no combination, and the
        // sources below are declared for the two selections alone.
        if (c.id != 3133)
            declare("CombineAction",
                    GSharedObject<GValueImp>(
                        new GConcreteValueImp<ST::CombineAction>(ST::kAllRequirements)));
        if (c.id == 3143 || c.id == 4222)
            for (const char* key : kSourceKeys)
                declare(key, yes);
        int32_t errorId = 0;
        // The pane is constructed directly to see the error number, because the factory does not
        // pass the error on but answers with a substitute pane.
        try {
            BuildDirectly(c.id, &visitor);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        const bool wrong = *c.wrongKey != 0;
        EXPECT_EQ(errorId, wrong ? 2450 : 0);
        QWidget window;
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        // Checked in both directions: a wrong type must give the substitute pane, and right types
        // must not.
        EXPECT_EQ(unknown != nullptr, wrong);
        if (unknown) {
            EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
        }
        // Covers both builds above, the direct one and the one by the factory, whether or not the
        // pane was refused.
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
}

} // namespace gmovtransparencyactionpanestest
