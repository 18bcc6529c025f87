// The panes of the overprint-mode, halftone-origin, black-point compensation and blend-mode
// removal fixes over their real actions. Each pane shows its action's defaults; each bound widget,
// driven once, stores the value it stands for, the rebuilt pane shows it and the written record
// reads back with it; settings of the wrong type refuse the panes.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/fix-action-panes/GMOvChangeBlackPointCompensation.h"
#include "ui/fix-action-panes/GMOvChangeHalftoneOrigin.h"
#include "ui/fix-action-panes/GMOvChangeOPM.h"
#include "ui/fix-action-panes/GMOvChangeRemoveBlendModes.h"
#include "ui/paneframework/widgets/GMOvHTOValuePane.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/ink/GOVChangeOPM.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpressparameterpanestest {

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

// Builds each pane over an action created by its number and compares three things: what the
// widgets show, what the action's settings hold and what a written record gives back. One
// table-driven test covers the panes whose widgets each stand for a single setting; the tests
// after it check exact texts, codes and the halftone origin with its three linked settings. Where
// writes have to be counted or a setting's type changed, the pane is built over a Mimic of the
// action instead of the action itself. Panes under test are built either through Build or by
// calling their constructor, and the difference matters for errors: the constructor throws, while
// Build returns a GMOvUnknown pane.
class GMOvPressParameterPanesTest : public panetest::LandedPaneTest {};

// One row of the table test: the action to create, the pane class Build must choose for it, and
// the widgets with the settings they write.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    std::vector<Bound> bound;
};

// The values of a widget are listed in the order of its buttons or items, not by size: the combo
// box's first item stores "tri 2", its second "tri 0" and its third "tri 1". Reordering them would
// break the link between item and value.
const PaneCase kCases[] = {
    {3232, "GMOvChangeOPM", {{"State", Kind::kRadio, "State", {"0", "1"}}}},
    {4972,
     "GMOvChangeBlackPointCompensation",
     {{"UseBlackPointCompensation",
       Kind::kCombo,
       "UseBlackPointCompensation",
       {"tri 2", "tri 0", "tri 1"}}}},
};

// Works in two passes. The first builds a pane and checks that every listed widget shows what is
// stored, before anything is changed; the second drives one widget at a time, each with its own
// pane, so a failure points to a single widget.
TEST_F(GMOvPressParameterPanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                // Rules out a setting that cannot be read, which would otherwise be compared as if
                // "?" were a value.
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
            }
        }
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            // Declared outside the block below because the value has to outlast the pane that was
            // driven; the rebuilt pane and the read record are compared with it after that pane is
            // destroyed.
            std::string expected;
            {
                const auto pane = Build(visitor.get());
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                // Drive is given the current value and returns the text of the value it has
                // chosen, so the test needs no expected value of its own.
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                // Asks for at least one signal, not an exact number: what matters here is that the
                // change was announced.
                EXPECT_GE(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
        }
    }
}

// The two modes by their texts: a new action is in standard mode; a stored mode of neither
// button (2) checks none and stays stored until a button is clicked; each button stores its mode
// and the action takes it in.
TEST_F(GMOvPressParameterPanesTest, OverprintModeButtonsStoreTheirMode) {
    const auto visitor = Create<GOVChangeOPM>(3232);
    ASSERT_NE(visitor, nullptr);
    // Each row stores a mode, states which button should be checked and names the button to click.
    // The clicked button is unchecked in every row, since clicking a radio button that is already
    // checked would change nothing and prove nothing.
    const struct {
        int32_t stored;
        bool standard;
        bool illustrator;
        int32_t clicked;
    } cases[] = {
        {0, true, false, 1}, {1, false, true, 0}, {2, false, false, 1}, {2, false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.clicked);
        // The same action serves all rows, so each one first overwrites the mode left by the click
        // before it. The setting is written directly, which lets in 2, a value neither button can
        // produce.
        visitor->SetSetting(GBuffer("State"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        // Brings the action's own state in line with the setting; without it GetState() would
        // still give the mode of the previous row.
        visitor->LoadSettings();
        GMOvChangeOPM pane(visitor.get(), nullptr);
        auto* standard = Find<QRadioButton>(&pane, QStringLiteral("State#0"));
        auto* illustrator = Find<QRadioButton>(&pane, QStringLiteral("State#1"));
        ASSERT_TRUE(standard && illustrator);
        EXPECT_EQ(standard->text(), QStringLiteral("Standard overprint mode (OPM 0)"));
        EXPECT_EQ(illustrator->text(), QStringLiteral("Illustrator overprint mode (OPM 1)"));
        EXPECT_EQ(standard->isChecked(), c.standard);
        EXPECT_EQ(illustrator->isChecked(), c.illustrator);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "State"), c.stored) << "showing wrote nothing";
        // The setting and the action's state are checked separately, here and after the click,
        // because a pane could write one without updating the other.
        EXPECT_EQ(visitor->GetState(), c.stored);
        (c.clicked == 0 ? standard : illustrator)->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "State"), c.clicked);
        EXPECT_EQ(visitor->GetState(), c.clicked) << "the pane commits the mode";
    }
    // A newly created action is used, as the one above has had its mode changed by the rows.
    EXPECT_EQ(Create<GOVChangeOPM>(3232)->GetState(), 0);
}

// "On", "Off" and "Default" store 2, 0 and 1 (not their index); a stored value shows its item.
TEST_F(GMOvPressParameterPanesTest, BlackPointCompensationItemsStoreTheModelCodes) {
    const auto visitor = Create<GOVisitorBase>(4972);
    ASSERT_NE(visitor, nullptr);
    GMOvChangeBlackPointCompensation pane(visitor.get(), nullptr);
    auto* popup = Find<QComboBox>(&pane, QStringLiteral("UseBlackPointCompensation"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Set black point compensation to:"));
    ASSERT_EQ(popup->count(), 3);
    const struct {
        const char* text;
        const char* stored;
    } items[] = {{"On", "tri 2"}, {"Off", "tri 0"}, {"Default", "tri 1"}};
    // Each index differs from the one before, because a QComboBox set to its current index signals
    // no change. Index 2 comes at both ends: should the pane open with it selected, the first step
    // does nothing, but the last one still reaches it from index 1. No item's code equals its
    // index (0 stores 2, 1 stores 0, 2 stores 1), so storing the index by mistake would fail at
    // every step.
    for (int i : {2, 0, 1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(popup->itemText(i), QString::fromLatin1(items[i].text));
        popup->setCurrentIndex(i);
        EXPECT_EQ(ValueText(*visitor, "UseBlackPointCompensation"), items[i].stored);
        EXPECT_EQ(ValueText(*ReadBackStored(*visitor), "UseBlackPointCompensation"),
                  items[i].stored);
        // Built while the first pane is still open on the same action; it has to find its item
        // from the stored code, for example index 0 from "tri 2".
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("UseBlackPointCompensation"))
                      ->currentIndex(),
                  i);
    }
}

// The title above the origin, the note below it, word-wrapped; X, Y and the coordinate system
// each write the three settings, the rebuilt pane shows them and the written record reads back.
TEST_F(GMOvPressParameterPanesTest, HalftoneOriginIsBoundWithItsCoordinateSystem) {
    const auto visitor = Create<GOVisitorBase>(4949);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeHalftoneOrigin");
        EXPECT_EQ(panetest::FirstLabelText(pane.get()),
                  QStringLiteral("Set the halftone origin to:"));
        auto* note = Find<QLabel>(pane.get(), QStringLiteral("HTOExplanation"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(),
                  QStringLiteral("Halftone Origin coordinates can be specified relative to the "
                                 "lower-left corner of the Media Box or in form space of the "
                                 "outer selected Form XObject."));
        EXPECT_TRUE(note->wordWrap());
        // Looked up by type, since the two number boxes and the coordinate system popup are
        // reached through this nested pane.
        auto* origin = pane->findChild<GMOvHTOValuePane*>();
        ASSERT_NE(origin, nullptr);
        // The action's defaults as shown.
        EXPECT_DOUBLE_EQ(origin->GetXBox()->value(), SettingOf<double>(*visitor, "HTOX"));
        EXPECT_DOUBLE_EQ(origin->GetYBox()->value(), SettingOf<double>(*visitor, "HTOY"));
        // Starts at -1 so that a call which returns true without filling in the value is not
        // mistaken for one that delivered code 0.
        int32_t system = -1;
        EXPECT_TRUE(origin->GetCoordinateSystem(system));
        EXPECT_EQ(system, SettingOf<int32_t>(*visitor, "CoordinateSystem"));
        // Created after the defaults have been compared, so only the three edits below are
        // counted, each expected to signal at least once. The new values should differ from the
        // defaults, as a widget set to the value it already has normally reports no change.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        origin->GetXBox()->setValue(12.5);
        origin->GetYBox()->setValue(30);
        origin->GetCoordinateSystemPopup()->setCurrentIndex(1);
        EXPECT_GE(changed.count(), 3);
    }
    // Read after the pane has been destroyed, so the values must already be in the action and
    // cannot depend on the widgets.
    EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "HTOX"), 12.5);
    EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "HTOY"), 30);
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "CoordinateSystem"), 1);
    const auto rebuilt = Build(visitor.get());
    auto* origin = rebuilt->findChild<GMOvHTOValuePane*>();
    ASSERT_NE(origin, nullptr);
    EXPECT_DOUBLE_EQ(origin->GetXBox()->value(), 12.5);
    EXPECT_DOUBLE_EQ(origin->GetYBox()->value(), 30);
    // Links the popup's text to the code: the item at index 1 reads "HTO in form" and stores 1.
    EXPECT_EQ(origin->GetCoordinateSystemPopup()->currentText(), QStringLiteral("HTO in form"));
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_DOUBLE_EQ(SettingOf<double>(*read, "HTOX"), 12.5);
    EXPECT_DOUBLE_EQ(SettingOf<double>(*read, "HTOY"), 30);
    EXPECT_EQ(SettingOf<int32_t>(*read, "CoordinateSystem"), 1);
}

// The removal pane only explains; building it writes nothing.
TEST_F(GMOvPressParameterPanesTest, BlendModeRemovalOnlyExplains) {
    const auto action = Create<GOVisitorBase>(4935);
    ASSERT_NE(action, nullptr);
    // The Mimic copies the action's settings for the pane and counts writes, which is what makes
    // the final check for zero writes possible.
    const auto visitor = Mimic(*action);
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeRemoveBlendModes");
    EXPECT_EQ(panetest::FirstLabelText(pane.get()),
              QStringLiteral("This Action removes multiple blend modes, and keeps the first blend "
                             "mode.\nUsing multiple blend modes is deprecated in PDF 2.0."));
    // Exactly one label and no combo box or button. QAbstractButton is the base of push buttons,
    // check boxes and radio buttons, so a single search covers them all.
    EXPECT_EQ(pane->findChildren<QLabel*>().size(), 1);
    EXPECT_TRUE(pane->findChildren<QComboBox*>().isEmpty());
    EXPECT_TRUE(pane->findChildren<QAbstractButton*>().isEmpty());
    EXPECT_EQ(visitor->mWriteCount, 0);
}

// Each row changes the type of one setting and checks both routes: the constructor must throw and
// write nothing, and Build must turn the same refusal into the pane for actions without
// attributes.
TEST_F(GMOvPressParameterPanesTest, WrongTypesRefuseThePanes) {
    using Construct = std::function<void(GOVisitorBase*)>;
    // These lambdas call the constructors directly, so an exception reaches the test instead of
    // being turned into another pane by Build.
    const Construct opm = [](GOVisitorBase* v) { GMOvChangeOPM pane(v, nullptr); };
    const Construct bpc = [](GOVisitorBase* v) {
        GMOvChangeBlackPointCompensation pane(v, nullptr);
    };
    const Construct hto = [](GOVisitorBase* v) { GMOvChangeHalftoneOrigin pane(v, nullptr); };
    // The type put in place of the right one. The text used is "1", which shows that a string is
    // refused even if it could be read as a number; black-point compensation refuses a plain
    // integer as well as a bool.
    enum class As { kBool, kLong, kText };
    const struct {
        int32_t id;
        const char* key;
        As as;
        Construct construct;
    } cases[] = {{3232, "State", As::kBool, opm},
                 {4972, "UseBlackPointCompensation", As::kLong, bpc},
                 {4972, "UseBlackPointCompensation", As::kBool, bpc},
                 {4949, "HTOX", As::kText, hto},
                 {4949, "HTOY", As::kText, hto},
                 {4949, "CoordinateSystem", As::kText, hto}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        // The stand-in as it is builds the pane.
        EXPECT_NO_THROW(c.construct(Mimic(*action).get()));
        // A fresh Mimic for the failing half. Only the setting named in the row is declared anew,
        // so the refusal can be put down to that one type.
        const auto visitor = Mimic(*action);
        if (c.as == As::kBool)
            visitor->Declare<bool>(c.key, true);
        else if (c.as == As::kLong)
            visitor->Declare<int32_t>(c.key, 1);
        else
            visitor->Declare<GString>(c.key, GString("1"));
        // Zero means that nothing was thrown, so a constructor that accepts the wrong type fails
        // the comparison below.
        int32_t errorId = 0;
        try {
            c.construct(visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // Checked before Build runs, so it covers the constructor alone: the type must be refused
        // before any setting is written.
        EXPECT_EQ(visitor->mWriteCount, 0);
        // The same action as above, now through Build: no exception comes out, and the caller gets
        // a usable pane with a plain message.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovpressparameterpanestest
