/*
 * Drives the dialog that replaces an action's report messages and checks what reaches the actions.
 * Text typed for a message is held in the dialog per message and language, and goes to the
 * visitors when OK is accepted, so the tests compare CustomText before and after that click. Many
 * tests construct the dialog and click its buttons without a modal loop; those of
 * RunCustomiseRDBMessagesDialog need a ModalDriver or a scripted user message set up first,
 * because the call does not return until the dialog or alert is done.
 */
#include "ui/add-action-panes/GMOvCustomiseRDBMessagesDialog.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/add-action-panes/CustomisableVisitor.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUITextEdit.h"
#include "ui/paneframework/widgets/GQUIArrowButtonView.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

using dialogtest::CustomisableVisitor;
using dialogtest::kPageMessage;
using dialogtest::kSizeMessage;
using uitest::ModalDriver;
using uitest::ScopedScriptedUserMessage;

namespace {

// The raw text with both variables. A sample fills in the constant but leaves what is known only
// when the action runs: with 6 for the minimum it reads "Font size %Size% is below 6".
const QString kSizeDefault = QStringLiteral("Font size %Size% is below %Minimum%");

// Counts the message 1472, by which the tests tell an opened dialog from a refused one; both can
// make RunCustomiseRDBMessagesDialog return false.
class OpenCounter : public GReceiver<GEmptyMessage> {
public:
    OpenCounter() { Connect(1472); }
    void Receive(int32_t, const GEmptyMessage&) override { ++mCount; }
    int mCount = 0;
};

class GMOvCustomiseRDBMessagesDialogTest : public panetest::PaneModuleTest {
protected:
    // The messages have to be registered before a dialog lists them, and the language has to be
    // known because the dialog opens on it.
    void SetUp() override {
        dialogtest::RegisterMessages();
        SetCurrentLanguage(GString(kDefaultLanguageCode));
    }
    // Set back here as well, so a language changed during a test does not carry over into whatever
    // runs next.
    void TearDown() override { SetCurrentLanguage(GString(kDefaultLanguageCode)); }

    // The table holds bare pointers and the tests own the visitors. They declare them before the
    // dialog, so the dialog is destroyed first and does not outlive them.
    static GTable<GOVisitorBase*> Table(std::initializer_list<GOVisitorBase*> visitors) {
        GTable<GOVisitorBase*> table;
        for (GOVisitorBase* visitor : visitors)
            table.Append(visitor);
        return table;
    }
    // Replaces the whole text. setPlainText emits textChanged as typing would, so the dialog
    // reacts as it does to a user.
    static void Type(GMOvCustomiseRDBMessagesDialog& dialog, const QString& text) {
        dialog.GetNewMessage()->setPlainText(text);
    }
    // The click is handled before this returns, so the result and the custom texts can be checked
    // on the next line.
    static void PressOk(GMOvCustomiseRDBMessagesDialog& dialog) {
        dialog.GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    }
    // The language codes are the items' data, not their visible names. An unlisted code gives -1.
    static int LanguageIndex(GMOvCustomiseRDBMessagesDialog& dialog, const char* code) {
        return dialog.GetLanguageBox()->findData(QString::fromLatin1(code));
    }
};

TEST_F(GMOvCustomiseRDBMessagesDialogTest, UnknownOrMalformedPlaceholdersAreRefused) {
    // One or two unknown names are quoted in the alert, while four get a general sentence without
    // names. The last two rows use the known name Size but break the syntax: a bracket operator
    // that does not exist, and a percent sign without its partner.
    const struct {
        const char* typed;
        QStringList inAlert;
    } cases[] = {
        {"Too small: %Nope%", {"\"Nope\""}},
        {"%A% and %B%", {"\"A\", \"B\""}},
        {"%A% %B% %C% %D%", {"The custom report string uses several unknown variables."}},
        {"%[x]Size%", {"incorrect variable grouping operator"}},
        {"Size %Size", {"There is a problem with the variables"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CustomisableVisitor visitor({{kSizeMessage, 6}});
        GMOvCustomiseRDBMessagesDialog dialog(Table({&visitor}), false);
        // Has to be in place before OK is pressed, as the alert is raised during the click and
        // would otherwise wait for a user.
        ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        Type(dialog, QString::fromUtf8(c.typed));
        PressOk(dialog);
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Customize Report Message"));
        for (const QString& part : c.inAlert)
            EXPECT_TRUE(messages->Requests()[0].text.contains(part))
                << messages->Requests()[0].text.toStdString();
        // A refused text leaves the dialog as it was: not accepted, the typed text still there to
        // be corrected, and nothing handed to the visitor.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetNewMessage()->toPlainText(), QString::fromUtf8(c.typed));
        EXPECT_TRUE(visitor.CustomText(kSizeMessage).isEmpty());
    }
}

TEST_F(GMOvCustomiseRDBMessagesDialogTest, ATextSurvivesALanguageChange) {
    CustomisableVisitor visitor({{kSizeMessage, 6}});
    GMOvCustomiseRDBMessagesDialog dialog(Table({&visitor}), false);
    const int english = LanguageIndex(dialog, "enUS");
    const int german = LanguageIndex(dialog, "deDE");
    // findData gives -1 for a missing language, and setCurrentIndex(-1) would clear the selection,
    // so the test stops here instead of going on without German.
    ASSERT_GE(german, 0);
    EXPECT_EQ(dialog.GetLanguageBox()->currentIndex(), english);
    EXPECT_EQ(dialog.GetDefaultMessage()->toPlainText(),
              QStringLiteral("Font size %Size% is below 6"));

    Type(dialog, QStringLiteral("Small: %Size%"));
    dialog.GetLanguageBox()->setCurrentIndex(german);
    // The field belongs to the language chosen: German has no text yet, so it is empty and does
    // not show the English one.
    EXPECT_TRUE(dialog.GetNewMessage()->toPlainText().isEmpty());
    // The literal is broken before the e because a hex escape takes in every hex digit that
    // follows; written together, \x9fe would be read as one number too large for a char.
    EXPECT_EQ(dialog.GetDefaultMessage()->toPlainText(),
              QString::fromUtf8("Schriftgr\xc3\xb6\xc3\x9f"
                                "e %Size% unter 6"));
    Type(dialog, QStringLiteral("Klein: %Size%"));
    dialog.GetLanguageBox()->setCurrentIndex(english);
    EXPECT_EQ(dialog.GetNewMessage()->toPlainText(), QStringLiteral("Small: %Size%"));
    EXPECT_TRUE(visitor.CustomText(kSizeMessage).isEmpty()) << "nothing before OK";

    // One OK stores the texts of both languages, though only English is on show when it is
    // pressed.
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(visitor.CustomText(kSizeMessage), QStringLiteral("Small: %Size%"));
    EXPECT_EQ(visitor.CustomText(kSizeMessage, "deDE"), QStringLiteral("Klein: %Size%"));
}

TEST_F(GMOvCustomiseRDBMessagesDialogTest, AMessageOfTwoVisitorsIsListedOnceAndReachesBoth) {
    // Both visitors bring the same id with the same constant, 6, so they share one entry. With one
    // entry there is nothing to move between, and the navigation is hidden.
    CustomisableVisitor first({{kSizeMessage, 6}});
    CustomisableVisitor second({{kSizeMessage, 6}});
    GMOvCustomiseRDBMessagesDialog dialog(Table({&first, &second}), false);
    EXPECT_EQ(dialog.GetMessageCount(), 1);
    EXPECT_TRUE(dialog.GetNavigation()->isHidden());
    Type(dialog, QStringLiteral("Too small"));
    PressOk(dialog);
    EXPECT_EQ(first.CustomText(kSizeMessage), QStringLiteral("Too small"));
    EXPECT_EQ(second.CustomText(kSizeMessage), QStringLiteral("Too small"));

    // Other constants make another message; the navigation moves between them and keeps what was
    // typed for each.
    CustomisableVisitor third({{kSizeMessage, 8}});
    CustomisableVisitor fourth({{kSizeMessage, 6}, {kPageMessage, -1}});
    // Three entries: the size message with 8 from third, the same id with 6 from fourth, and
    // fourth's page message. The constant is part of what makes two messages equal.
    GMOvCustomiseRDBMessagesDialog two(Table({&third, &fourth}), false);
    ASSERT_EQ(two.GetMessageCount(), 3);
    EXPECT_FALSE(two.GetNavigation()->isHidden());
    Type(two, QStringLiteral("eight"));
    // Positions count from 1, so 3 is the last entry, the page message, and 1 is the size message
    // with 8.
    two.GetNavigation()->SetPosition(3);
    EXPECT_EQ(two.GetDefaultMessage()->toPlainText(), QStringLiteral("Page %Page% is empty"));
    Type(two, QStringLiteral("empty page %Page%"));
    two.GetNavigation()->SetPosition(1);
    EXPECT_EQ(two.GetNewMessage()->toPlainText(), QStringLiteral("eight"));
    PressOk(two);
    EXPECT_EQ(third.CustomText(kSizeMessage), QStringLiteral("eight"));
    // The second entry was passed over and has no text. Had the entries been matched by id alone,
    // fourth would have received "eight" here.
    EXPECT_TRUE(fourth.CustomText(kSizeMessage).isEmpty());
    EXPECT_EQ(fourth.CustomText(kPageMessage), QStringLiteral("empty page %Page%"));
}

TEST_F(GMOvCustomiseRDBMessagesDialogTest, RestoreDefaultsTakesEffectOnlyWithOk) {
    CustomisableVisitor visitor({{kSizeMessage, 6}});
    {
        // This dialog is closed with its scope and leaves a stored text behind, which the two runs
        // below start from.
        GMOvCustomiseRDBMessagesDialog dialog(Table({&visitor}), false);
        // The button is enabled once there is something to restore; typing is enough, even before
        // OK.
        EXPECT_FALSE(dialog.GetRestoreDefaultsButton()->isEnabled());
        Type(dialog, QStringLiteral("Too small"));
        EXPECT_TRUE(dialog.GetRestoreDefaultsButton()->isEnabled());
        PressOk(dialog);
    }
    ASSERT_EQ(visitor.CustomText(kSizeMessage), QStringLiteral("Too small"));

    // Cancel has to run first: it must leave "Too small" in place, and the OK run expects to find
    // that text when it opens.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // Created before the call below, which blocks in the dialog's modal loop; the lambda does
        // its work from inside that loop.
        ModalDriver<GMOvCustomiseRDBMessagesDialog> driver(
            [ok](GMOvCustomiseRDBMessagesDialog* dialog) {
                EXPECT_EQ(dialog->GetNewMessage()->toPlainText(), QStringLiteral("Too small"));
                EXPECT_TRUE(dialog->GetRestoreDefaultsButton()->isEnabled());
                dialog->GetRestoreDefaultsButton()->click();
                EXPECT_TRUE(dialog->GetNewMessage()->toPlainText().isEmpty());
                dialog->GetButtonBox()
                    ->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                    ->click();
            });
        // True for OK and false for Cancel, although the same button was clicked in both runs.
        // HasCustomMessages also turns false after OK, so the text is gone and not merely empty.
        EXPECT_EQ(RunCustomiseRDBMessagesDialog(Table({&visitor}), false), ok);
        EXPECT_EQ(visitor.CustomText(kSizeMessage), ok ? QString() : QStringLiteral("Too small"));
        EXPECT_EQ(visitor.HasCustomMessages(), !ok);
    }
}

TEST_F(GMOvCustomiseRDBMessagesDialogTest, AnInvalidActionGetsAnAlertInsteadOfTheDialog) {
    OpenCounter opened;
    // The valid visitor stands first in the table, so the check must look beyond the first entry:
    // one invalid action refuses the whole call.
    CustomisableVisitor valid({{kSizeMessage, 6}});
    CustomisableVisitor invalid({{kSizeMessage, 6}});
    invalid.mValid = false;
    {
        ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        uitest::NoModalGuard guard;
        EXPECT_FALSE(RunCustomiseRDBMessagesDialog(Table({&valid, &invalid}), false));
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Cannot customize"));
        EXPECT_EQ(messages->Requests()[0].text,
                  QStringLiteral("The action is not configured correctly. Please fix any errors "
                                 "before trying to customize the report messages."));
    }
    EXPECT_EQ(opened.mCount, 0);

    // An action whose preparation fails cannot list its messages: the same alert, no dialog,
    // and nothing thrown into the caller's event loop.
    CustomisableVisitor failing({{kSizeMessage, 6}});
    failing.mThrowInPrepareRun = true;
    {
        ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        uitest::NoModalGuard guard;
        // Starts as true, so EXPECT_FALSE below can pass only if the call returned; after an
        // exception the old value would remain.
        bool result = true;
        EXPECT_NO_THROW(result = RunCustomiseRDBMessagesDialog(Table({&failing}), false));
        EXPECT_FALSE(result);
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Cannot customize"));
    }
    // Cleared so that the count belongs to the next run alone.
    opened.mCount = 0;
    // The counter-check: a valid action does open the dialog. Rejecting it returns false just as a
    // refusal does, and the count of 1 is what tells them apart.
    ModalDriver<GMOvCustomiseRDBMessagesDialog> driver(
        [](GMOvCustomiseRDBMessagesDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(RunCustomiseRDBMessagesDialog(Table({&valid}), false));
    EXPECT_EQ(opened.mCount, 1);
}

TEST_F(GMOvCustomiseRDBMessagesDialogTest, VariablesInUseHideAmbiguousMessagesAndWarnOfSamples) {
    // One id filled with two sets of constants cannot be customised when variables are in use:
    // the action that brings the second set is left out with all its messages.
    CustomisableVisitor six({{kSizeMessage, 6}});
    CustomisableVisitor eight({{kSizeMessage, 8}, {kPageMessage, -1}});
    const QString omitted = QStringLiteral(
        "Some messages have been omitted because they cannot be customized when Brenvo Preflight "
        "is used.");
    // The visitor six comes first, so its constant 6 stands and eight is left out. Its page
    // message is in no conflict but goes with it, which leaves one entry and hides the navigation.
    GMOvCustomiseRDBMessagesDialog withVariables(Table({&six, &eight}), true);
    EXPECT_EQ(withVariables.GetMessageCount(), 1);
    EXPECT_EQ(withVariables.GetOmittedNote()->text(), omitted);
    EXPECT_TRUE(withVariables.GetNavigation()->isHidden());
    Type(withVariables, QStringLiteral("small"));
    PressOk(withVariables);
    EXPECT_EQ(six.CustomText(kSizeMessage), QStringLiteral("small"));
    EXPECT_TRUE(eight.CustomText(kSizeMessage).isEmpty());

    // The same two visitors without variables in use: size with 6, size with 8 and the page
    // message make three entries. The warning is not merely blank here; its label is null.
    GMOvCustomiseRDBMessagesDialog without(Table({&six, &eight}), false);
    EXPECT_EQ(without.GetMessageCount(), 3);
    EXPECT_TRUE(without.GetOmittedNote()->text().isEmpty());
    EXPECT_EQ(without.GetWarningLabel(), nullptr);

    // An action without messages leaves a dialog that can only be cancelled.
    CustomisableVisitor silent({});
    GMOvCustomiseRDBMessagesDialog empty(Table({&silent}), false);
    EXPECT_EQ(empty.GetMessageCount(), 0);
    EXPECT_EQ(empty.GetDefaultMessage()->toPlainText(),
              QStringLiteral("This action has no customizable messages."));
    EXPECT_FALSE(empty.GetButtonBox()->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_FALSE(empty.GetNewMessage()->isEnabled());
    EXPECT_FALSE(empty.GetLanguageBox()->isEnabled());
    // Null, not just hidden, so a caller has to check the pointer before use.
    EXPECT_EQ(empty.GetShowVariables(), nullptr);

    // Samples with constants come with a warning; showing the variables shows the raw text.
    CustomisableVisitor plain({{kSizeMessage, 6}});
    GMOvCustomiseRDBMessagesDialog dialog(Table({&plain}), true);
    ASSERT_NE(dialog.GetShowVariables(), nullptr);
    ASSERT_NE(dialog.GetWarningLabel(), nullptr);
    EXPECT_EQ(dialog.GetWarningLabel()->text(),
              QStringLiteral("Warning: the shown values might not match the Preflight Report when "
                             "Brenvo Preflight is used."));
    Type(dialog, QStringLiteral("typed"));
    // Now the raw text with %Minimum% replaces the sample with 6. No constant is shown any longer,
    // so the warning goes blank while its label stays. The typed text belongs to the other field
    // and must survive the switch.
    dialog.GetShowVariables()->setChecked(true);
    EXPECT_EQ(dialog.GetDefaultMessage()->toPlainText(), kSizeDefault);
    EXPECT_TRUE(dialog.GetWarningLabel()->text().isEmpty());
    EXPECT_EQ(dialog.GetNewMessage()->toPlainText(), QStringLiteral("typed"));
}

} // namespace
