// The panes of the black-point compensation and process-colorant selects over their real
// actions. Each pane shows its action's defaults; each bound widget, driven once, stores the value
// it stands for, the rebuilt pane shows it and the written record reads back with it. The state
// pop-up is live only while it is asked for; no colorant checked is refused by the action;
// settings of the wrong type refuse the panes.
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/select-action-panes/GMOvSelectBlackPointCompensation.h"
#include "ui/select-action-panes/GMOvSelectProcessColorant.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovinkselectpanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// The actions here are created by id and used through GOVisitorBase, so the tests read their
// settings by key rather than through getters of a concrete class.
class GMOvInkSelectPanesTest : public panetest::LandedPaneTest {};

// One row describes a pane completely enough for a single test body to run all of them: the
// action's id, the class to expect and the widgets with their settings.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    std::vector<Bound> bound;
};

// The value lists follow the order of buttons or items. The first radio button stands for "true"
// and the second for "false"; items 0, 1 and 2 of the combo box stand for "tri 2", "tri 0" and
// "tri 1". Check boxes need no list.
const PaneCase kCases[] = {
    {4954,
     "GMOvSelectBlackPointCompensation",
     {{"AnyBlackPointCompensation", Kind::kRadio, "AnyBlackPointCompensation", {"true", "false"}},
      {"UseBlackPointCompensation",
       Kind::kCombo,
       "UseBlackPointCompensation",
       {"tri 2", "tri 0", "tri 1"}}}},
    {4912,
     "GMOvSelectProcessColorant",
     {{"Cyan", Kind::kBox, "Cyan", {}},
      {"Magenta", Kind::kBox, "Magenta", {}},
      {"Yellow", Kind::kBox, "Yellow", {}},
      {"Black", Kind::kBox, "Black", {}}}},
};

// The first block compares each widget with whatever the action has stored, not with fixed
// defaults. The loop after it then drives the widgets one at a time on the same action.
TEST_F(GMOvInkSelectPanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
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
                // A stored text of "?" ends the test here, before it is used as the expected state
                // of the widget.
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
            }
        }
        // The changes add up over the loop. The four colorants start checked, so after "Black" has
        // been driven none is left, a state that Validate refuses; the record must be written and
        // read back all the same.
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                const auto pane = Build(visitor.get());
                // The spy has to be in place before the widget is driven, since it misses anything
                // emitted earlier.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                EXPECT_GE(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            // The driven pane is already destroyed, so this one can take the new value only from
            // the action.
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
        }
    }
}

// "present" (true) checks the first button and disables the state pop-up; the second button
// stores false and enables it; "On", "Off", "Default" store 2, 0, 1.
TEST_F(GMOvInkSelectPanesTest, BlackPointStateIsLiveOnlyWhenAskedFor) {
    const auto visitor = Create<GOVisitorBase>(4954);
    ASSERT_NE(visitor, nullptr);
    const struct {
        bool any;
        bool popupEnabled;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.any);
        // The value goes into the settings first, then LoadSettings lets the action take it in,
        // and only then is the pane built. Each round therefore starts from its own state and not
        // from what the last click stored.
        visitor->SetSetting(GBuffer("AnyBlackPointCompensation"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.any)));
        visitor->LoadSettings();
        GMOvSelectBlackPointCompensation pane(visitor.get(), nullptr);
        // Both buttons belong to one boolean setting, so their names are its key with the button's
        // number: #0 stands for true and #1 for false.
        auto* present = Find<QRadioButton>(&pane, QStringLiteral("AnyBlackPointCompensation#0"));
        auto* withState = Find<QRadioButton>(&pane, QStringLiteral("AnyBlackPointCompensation#1"));
        auto* popup = Find<QComboBox>(&pane, QStringLiteral("UseBlackPointCompensation"));
        ASSERT_TRUE(present && withState && popup);
        EXPECT_EQ(present->text(), QStringLiteral("Select if black point compensation is present"));
        EXPECT_EQ(withState->text(), QStringLiteral("Select if black point compensation is:"));
        EXPECT_EQ(present->isChecked(), c.any);
        EXPECT_EQ(withState->isChecked(), !c.any);
        EXPECT_EQ(popup->isEnabled(), c.popupEnabled);
        (c.any ? withState : present)->click();
        // The click went to the button that was not checked, because clicking a checked radio
        // button changes nothing. With any true, that is the second button, which stores false and
        // enables the pop-up.
        EXPECT_EQ(ValueText(*visitor, "AnyBlackPointCompensation"), c.any ? "false" : "true");
        EXPECT_EQ(popup->isEnabled(), !c.popupEnabled);
    }
    // The last round has clicked the first button, so the setting is true again and the pop-up of
    // this pane is disabled. Setting its index from code works nevertheless and must still store
    // the value.
    GMOvSelectBlackPointCompensation pane(visitor.get(), nullptr);
    auto* popup = Find<QComboBox>(&pane, QStringLiteral("UseBlackPointCompensation"));
    ASSERT_NE(popup, nullptr);
    // The item's index is not the stored number: "On" is item 0 and stores 2, "Off" is item 1 and
    // stores 0, "Default" is item 2 and stores 1.
    const QStringList texts = {"On", "Off", "Default"};
    const char* const stored[] = {"tri 2", "tri 0", "tri 1"};
    ASSERT_EQ(popup->count(), 3);
    // Item 2 is visited twice. If the pop-up opens on it, the first visit changes nothing; the
    // last one comes from item 0 and is a real change in any case.
    for (int i : {2, 1, 0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(popup->itemText(i), texts[i]);
        popup->setCurrentIndex(i);
        EXPECT_EQ(ValueText(*visitor, "UseBlackPointCompensation"), stored[i]);
        EXPECT_EQ(ValueText(*ReadBackStored(*visitor), "UseBlackPointCompensation"), stored[i]);
    }
}

// The four boxes by their texts; a new action selects all four; unchecking all of them is
// refused by the action, one checked box is taken.
TEST_F(GMOvInkSelectPanesTest, ProcessColorantsNeedOneChecked) {
    const auto visitor = Create<GOVisitorBase>(4912);
    ASSERT_NE(visitor, nullptr);
    GMOvSelectProcessColorant pane(visitor.get(), nullptr);
    // Each word is used three times: as the box's name, as its visible text and as the key of its
    // setting.
    const QStringList keys = {"Cyan", "Magenta", "Yellow", "Black"};
    // The boxes belong to the pane; the vector only borrows them and must not be used after it.
    std::vector<GvvCheckBoxWithVariable*> boxes;
    for (const QString& key : keys) {
        auto* box = Find<GvvCheckBoxWithVariable>(&pane, key);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), key);
        EXPECT_TRUE(box->isChecked());
        boxes.push_back(box);
    }
    GString why;
    EXPECT_TRUE(visitor->Validate(why));
    // The boxes are unchecked one after another without being checked again. For i = 0, 1 and 2 at
    // least one is still on and Validate accepts; at i = 3, 4 < 4 is false and it must refuse.
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->click();
        EXPECT_EQ(ValueText(*visitor, keys[int(i)].toLatin1().constData()), "false");
        EXPECT_EQ(visitor->Validate(why), i + 1 < boxes.size()) << i;
    }
    // The reason comes from the refusal in the last round. It is searched for as a part, so the
    // message may have other text around it.
    EXPECT_NE(GString::ToStdString(why, GUtf8EncodingGet())
                  .find("At least 1 process colorant must be selected"),
              std::string::npos);
    // "Black" alone is checked again, which shows that a single colorant is enough and that the
    // refusal does not stick.
    boxes[3]->click();
    EXPECT_TRUE(visitor->Validate(why));
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ValueText(*read, "Cyan"), "false");
    EXPECT_EQ(ValueText(*read, "Black"), "true");
}

// The check runs through both pane classes: the constructor throws on the wrong type, and Build
// turns the same settings into the pane for unknown actions.
TEST_F(GMOvInkSelectPanesTest, WrongTypesRefuseThePanes) {
    using Construct = std::function<void(GOVisitorBase*)>;
    // Wrapping the constructors in functions lets one table hold cases for two classes. The pane
    // is destroyed as soon as the function returns, since only its construction is of interest.
    const Construct bpc = [](GOVisitorBase* v) {
        GMOvSelectBlackPointCompensation pane(v, nullptr);
    };
    const Construct colorant = [](GOVisitorBase* v) { GMOvSelectProcessColorant pane(v, nullptr); };
    // The three-state setting is tried both as a number and as a bool, and neither may pass for
    // it. For the colorants, the first and the last box stand for the four.
    const struct {
        int32_t id;
        const char* key;
        bool asBool;
        Construct construct;
    } cases[] = {{4954, "AnyBlackPointCompensation", false, bpc},
                 {4954, "UseBlackPointCompensation", false, bpc},
                 {4954, "UseBlackPointCompensation", true, bpc},
                 {4912, "Cyan", false, colorant},
                 {4912, "Black", false, colorant}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        // The stand-in as it is builds the pane.
        EXPECT_NO_THROW(c.construct(Mimic(*action).get()));
        const auto visitor = Mimic(*action);
        if (c.asBool)
            visitor->Declare<bool>(c.key, true);
        else
            visitor->Declare<int32_t>(c.key, 1);
        // With 0 as the start value, a constructor that throws nothing fails the comparison below
        // too.
        int32_t errorId = 0;
        try {
            c.construct(visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The refusal must come before any setting is written.
        EXPECT_EQ(visitor->mWriteCount, 0);
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovinkselectpanestest
