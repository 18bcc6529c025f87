// The variables switch and the line edit with variable: every transition between "variables
// off", "no variable" and "variable bound" is checked on what the user sees (buttons, echo,
// focus, context menu), on what the pane is told, and on the plain text, which never changes.
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include "tests/ui/variableviews/RecordingPane.h"
#include "ui/variableviews/GvvModule.h"
#include "ui/variableviews/GvvSetVariableButton.h"
#include "ui/variableviews/GvvVariableNameButton.h"
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using variableviewstest::RecordingPane;

namespace {

// The looks a line edit can have after a step. Off shows neither button, NoVariable shows only the
// set-variable button, and Bound shows only the name button and takes echo, focus and context menu
// away from the edit. ExpectState derives its widget checks from this one value.
enum class Shown { Off, NoVariable, Bound };

// What one step must lead to. In announced, an empty string means the pane was told that no
// variable is bound, while an empty list means it was told nothing.
struct Expected {
    Shown shown;
    QStringList announced; // what the pane heard in this step
    QString variableId;
};

// Uses isHidden instead of isVisible because the state table never shows its pane: isVisible is
// false for every child of a window that is not shown, whereas isHidden still tells which button
// was hidden. What the pane heard is not compared here; the caller does that.
void ExpectState(GvvLineEditWithVariable& edit, const Expected& expected) {
    const bool bound = expected.shown == Shown::Bound;
    EXPECT_EQ(edit.GetNameButton()->isHidden(), !bound);
    EXPECT_EQ(edit.GetSetVariableButton()->isHidden(), expected.shown != Shown::NoVariable);
    EXPECT_EQ(edit.echoMode(), bound ? QLineEdit::NoEcho : QLineEdit::Normal);
    EXPECT_EQ(edit.focusPolicy(), bound ? Qt::NoFocus : Qt::StrongFocus);
    EXPECT_EQ(edit.contextMenuPolicy(), bound ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    EXPECT_EQ(edit.GetVariableId(), expected.variableId);
    // The base pads the text area only for a button that shows.
    EXPECT_EQ(edit.styleSheet().isEmpty(), expected.shown == Shown::Off);
}

class GvvLineEditWithVariableTest : public ::testing::Test {
protected:
    // Registers the texts once for the whole suite. The toggle action's test compares its captions
    // and would not find them otherwise.
    static void SetUpTestSuite() { GvvRegisterTexts(); }
};

} // namespace

TEST_F(GvvLineEditWithVariableTest, StateTableOfBindingAndSwitching) {
    RecordingPane pane(true);
    // The pane is the parent and deletes the edit, so the test must not.
    auto* edit = new GvvLineEditWithVariable(&pane);
    edit->setText(QStringLiteral("12.5"));
    pane.resize(300, 40);
    edit->resize(200, 24);

    // The pane was created with variables on, but the edit has no enabler yet and so still looks
    // switched off.
    ExpectState(*edit, {Shown::Off, {}, QString()});

    struct Step {
        const char* what;
        std::function<void()> action;
        Expected expected;
    };
    // The steps share one edit and one pane, and each starts where the one before ended, so
    // inserting or moving a step changes what later ones must expect. Repeating a binding or a
    // switch announces nothing. Switching off only governs what is shown at that moment:
    // SetVariable while off still leads to Bound, and unbinding after that leads to NoVariable,
    // not back to Off.
    const std::vector<Step> steps = {
        {"attach to a pane with variables on",
         [&] {
             edit->SetEnabler(&pane);
             pane.Bind(edit);
         },
         {Shown::NoVariable, {}, QString()}},
        {"bind",
         [&] { edit->SetVariable(QStringLiteral("bleed")); },
         {Shown::Bound, {QStringLiteral("bleed")}, QStringLiteral("bleed")}},
        {"bind the same name again",
         [&] { edit->SetVariable(QStringLiteral("bleed")); },
         {Shown::Bound, {}, QStringLiteral("bleed")}},
        {"variables off with a name",
         [&] { pane.SetEnabled(false); },
         {Shown::Off, {QString()}, QString()}},
        {"variables off again", [&] { pane.SetEnabled(false); }, {Shown::Off, {}, QString()}},
        {"variables on again",
         [&] { pane.SetEnabled(true); },
         {Shown::Bound, {QStringLiteral("bleed")}, QStringLiteral("bleed")}},
        {"rebind to another name",
         [&] { edit->SetVariable(QStringLiteral("trim")); },
         {Shown::Bound, {QStringLiteral("trim")}, QStringLiteral("trim")}},
        {"unbind",
         [&] { edit->SetVariable(QString()); },
         {Shown::NoVariable, {QString()}, QString()}},
        {"unbind again", [&] { edit->SetVariable(QString()); }, {Shown::NoVariable, {}, QString()}},
        {"variables off without a name",
         [&] { pane.SetEnabled(false); },
         {Shown::Off, {}, QString()}},
        {"bind while variables are off shows it all the same",
         [&] { edit->SetVariable(QStringLiteral("bleed")); },
         {Shown::Bound, {QStringLiteral("bleed")}, QStringLiteral("bleed")}},
        {"unbind while off",
         [&] { edit->SetVariable(QString()); },
         {Shown::NoVariable, {QString()}, QString()}},
        {"variables on without a name",
         [&] { pane.SetEnabled(true); },
         {Shown::NoVariable, {}, QString()}},
        {"disabled for this widget",
         [&] {
             edit->SetVariable(QStringLiteral("bleed"));
             // Drops the "bleed" that the binding just announced, so that the expected list holds
             // only what disabling the widget causes.
             pane.mAnnounced.clear();
             edit->SetVariablesDisabled(true);
             edit->ApplyVariablesEnabled(false);
         },
         {Shown::Off, {QString()}, QString()}},
        {"disabled widget stays off when the pane switches on",
         [&] {
             // The pane is still on here, so both calls are real changes. Each makes the disabled
             // widget announce an empty name, hence two empty strings.
             pane.SetEnabled(false);
             pane.SetEnabled(true);
         },
         {Shown::Off, {QString(), QString()}, QString()}},
        {"enabled again follows the pane",
         [&] {
             edit->SetVariablesDisabled(false);
             // Enabling the widget is followed by a full off and on of the pane: off announces an
             // empty name, on announces bleed. No step has set the name again, so it survived the
             // time the widget was disabled.
             pane.SetEnabled(false);
             pane.SetEnabled(true);
         },
         {Shown::Bound, {QString(), QStringLiteral("bleed")}, QStringLiteral("bleed")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared before the action, so each list covers one step only.
        pane.mAnnounced.clear();
        step.action();
        ExpectState(*edit, step.expected);
        EXPECT_EQ(pane.mAnnounced, step.expected.announced);
        EXPECT_EQ(edit->text(), QStringLiteral("12.5"));
    }
    // Switched off, the name is kept for when variables come back.
    pane.SetEnabled(false);
    // The name button keeps the name while the edit's own getters answer empty, so those getters
    // cannot tell a switched-off binding from none.
    EXPECT_EQ(edit->GetNameButton()->GetVariableName(), QStringLiteral("bleed"));
    EXPECT_TRUE(edit->GetVariableDisplayName().isEmpty());
}

// A masked field (a password) shows no text while a variable stands for it and is masked again
// once none does, through every way the binding goes.
TEST_F(GvvLineEditWithVariableTest, AMaskedFieldStaysMasked) {
    RecordingPane pane(true);
    auto* edit = new GvvLineEditWithVariable(&pane);
    // Set before the enabler is attached. The edit has to return to this mode whenever the binding
    // stops showing; falling back to Normal would reveal the password.
    edit->setEchoMode(QLineEdit::Password);
    edit->setText(QStringLiteral("s3cret"));
    edit->SetEnabler(&pane);
    pane.Bind(edit);
    // Runs in order on the same edit. The first row has an empty action and checks the state that
    // the setup above left.
    const struct {
        const char* what;
        std::function<void()> action;
        QLineEdit::EchoMode echo;
    } steps[] = {
        {"attached", [] {}, QLineEdit::Password},
        {"bind", [&] { edit->SetVariable(QStringLiteral("pw")); }, QLineEdit::NoEcho},
        {"variables off", [&] { pane.SetEnabled(false); }, QLineEdit::Password},
        {"variables on", [&] { pane.SetEnabled(true); }, QLineEdit::NoEcho},
        {"unbind", [&] { edit->SetVariable(QString()); }, QLineEdit::Password},
        {"variables off unbound", [&] { pane.SetEnabled(false); }, QLineEdit::Password},
        {"variables on unbound", [&] { pane.SetEnabled(true); }, QLineEdit::Password},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        EXPECT_EQ(edit->echoMode(), step.echo);
        // Under Password displayText returns mask characters and under NoEcho an empty string,
        // while text() returns the real content in both modes.
        EXPECT_FALSE(edit->displayText().contains(QStringLiteral("s3cret")));
        EXPECT_EQ(edit->text(), QStringLiteral("s3cret"));
    }
}

TEST_F(GvvLineEditWithVariableTest, BindingTakesTheFocusAwayAndHidesTheText) {
    QWidget window;
    auto* edit = new GvvLineEditWithVariable(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    edit->resize(200, 24);
    edit->setText(QStringLiteral("secret"));
    // Declared after the window, so it is destroyed first, while the edit is still attached to it.
    // This relies on an enabler detaching its clients when it goes.
    GvvVariablesEnabler enabler(true);
    edit->SetEnabler(&enabler);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget has the keyboard focus only in the active window, so without this wait the hasFocus
    // check below could fail before any binding takes place.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());

    edit->SetVariable(QStringLiteral("bleed"));
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_TRUE(edit->GetNameButton()->isVisible());
    EXPECT_FALSE(edit->GetSetVariableButton()->isVisible());
    EXPECT_EQ(edit->displayText(), QString());
    // Tabbing through the window never lands in the bound field.
    other->setFocus();
    for (int i = 0; i < 3; ++i) {
        // Each key press goes to the widget that has the focus at that moment, so the loop walks
        // along the tab order instead of starting over each time.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), edit);
    }
    // The text area is padded by the name button, not the "[ ]" one.
    EXPECT_TRUE(edit->styleSheet().contains(
        QStringLiteral("padding-left: %1px").arg(edit->GetNameButton()->width())));

    enabler.SetEnabled(false);
    EXPECT_EQ(edit->displayText(), QStringLiteral("secret"));
}

TEST_F(GvvLineEditWithVariableTest, ChooserFilterAndMetaObjectCasts) {
    GvvLineEditWithVariable edit;
    EXPECT_EQ(edit.GetResultType(), -1);
    // The starting value -1 is in the list too, so a type once set can be taken back.
    for (int type : {-1, 0, 1, 2, 3}) {
        edit.SetResultType(type);
        EXPECT_EQ(edit.GetResultType(), type);
    }
    // Panes find the parts of a widget by class name.
    QObject* object = &edit;
    // The cast to the base comes before the one to void* because the base may lie at another
    // address inside the edit. Comparing with &edit directly could fail although the lookup is
    // right.
    EXPECT_EQ(object->qt_metacast("GvvVariableChooser"),
              static_cast<void*>(static_cast<GvvVariableChooser*>(&edit)));
    EXPECT_EQ(object->qt_metacast("GvvDisableableVariablesEnablerClient"),
              static_cast<void*>(static_cast<GvvDisableableVariablesEnablerClient*>(&edit)));
    // Only the buttons' parent changes: the line edit holds them as its two embedded widgets.
    EXPECT_EQ(edit.GetLeftWidget(), edit.GetNameButton());
    EXPECT_EQ(edit.GetRightWidget(), edit.GetSetVariableButton());
    // A child without a cursor of its own takes its parent's, which in a line edit is the text
    // beam, so the buttons need the arrow set explicitly.
    EXPECT_EQ(edit.GetNameButton()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(edit.GetSetVariableButton()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GvvLineEditWithVariableTest, EnablerTellsEachClientOncePerChange) {
    struct CountingClient : GvvVariablesEnablerClient {
        std::vector<bool> told;
        void SetVariablesEnabled(bool enabled) override { told.push_back(enabled); }
    };
    // Held by pointer so that it can be destroyed below while the clients still exist.
    auto enabler = std::make_unique<GvvVariablesEnabler>(false);
    EXPECT_FALSE(enabler->HasClients());
    CountingClient clients[7];
    for (CountingClient& client : clients)
        client.SetEnabler(enabler.get());
    EXPECT_TRUE(enabler->HasClients());
    enabler->SetEnabled(false);
    enabler->SetEnabled(true);
    enabler->SetEnabled(true);
    // Attaching to a switched-off enabler and setting false again leave a single false between
    // them, and the second true adds nothing.
    for (CountingClient& client : clients)
        EXPECT_EQ(client.told, (std::vector<bool>{false, true}));

    // A client moved to another enabler leaves the first.
    GvvVariablesEnabler other(false);
    clients[0].SetEnabler(&other);
    // No longer reaches clients[0], whose last false came from the move to other, which is off.
    // clients[1] gets its last false from this call.
    enabler->SetEnabled(false);
    EXPECT_EQ(clients[0].told, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(clients[1].told, (std::vector<bool>{false, true, false}));
    clients[0].SetEnabler(nullptr);
    EXPECT_FALSE(other.HasClients());

    // A pane destroyed first leaves its widgets detached, telling them nothing.
    enabler.reset();
    // Starts at 1 because clients[0] was detached by hand above. Three entries, as before the
    // reset, show that the destruction told the clients nothing.
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(clients[i].GetEnabler(), nullptr);
        EXPECT_EQ(clients[i].told.size(), 3u);
    }
}

TEST_F(GvvLineEditWithVariableTest, WidgetsDestroyedBeforeOrWhileThePaneSwitches) {
    RecordingPane pane(true);
    auto* first = new GvvLineEditWithVariable(&pane);
    auto* second = new GvvLineEditWithVariable(&pane);
    for (GvvLineEditWithVariable* edit : {first, second}) {
        edit->SetEnabler(&pane);
        edit->SetVariable(QStringLiteral("bleed"));
    }
    // Whichever widget hears first deletes the other, as a pane rebuilding its page would.
    QObject::connect(first, &GvvLineEditWithVariable::VariableChanged, [&] {
        delete second;
        // Clearing the pointer lets the checks below see who was deleted and turns the later
        // delete into a no-op.
        second = nullptr;
    });
    QObject::connect(second, &GvvLineEditWithVariable::VariableChanged, [&] {
        delete first;
        first = nullptr;
    });
    // One client is deleted while the pane is still going through its clients, and the pane must
    // skip it instead of calling into a destroyed object.
    pane.SetEnabled(false);
    // Exactly one edit must be gone, and which one is left open, so the order in which the pane
    // tells its clients is not fixed by this test.
    EXPECT_TRUE((first == nullptr) != (second == nullptr));
    EXPECT_TRUE(pane.HasClients());
    delete first;
    delete second;
    EXPECT_FALSE(pane.HasClients());
}

TEST_F(GvvLineEditWithVariableTest, ToggleActionFollowsAndFlipsTheSwitch) {
    GvvVariablesEnabler enabler(true);
    GvvVariablesEnablerToggleAction* action = enabler.GetToggleAction();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(enabler.GetToggleAction(), action);
    EXPECT_FALSE(action->isCheckable());
    EXPECT_FALSE(action->isIconVisibleInMenu());
    // The caption names what a click would do, not the present state: with variables on it offers
    // to disable them.
    EXPECT_EQ(action->text(), QStringLiteral("Disable Variable Names"));
    action->trigger();
    EXPECT_FALSE(enabler.IsEnabled());
    EXPECT_EQ(action->text(), QStringLiteral("Enable Variable Names"));
    // Switched from outside this time, so the action has to follow as a client of the enabler and
    // not only after its own trigger.
    enabler.SetEnabled(true);
    EXPECT_EQ(action->text(), QStringLiteral("Disable Variable Names"));
    EXPECT_EQ(static_cast<QObject*>(action)->qt_metacast("GvvVariablesEnablerClient"),
              static_cast<void*>(static_cast<GvvVariablesEnablerClient*>(action)));
}
