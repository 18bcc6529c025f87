/*
 * Drives the dialog behind RunPrefAlert and checks both the number returned and the GTriState left
 * in the caller's variable. The call does not return until its dialog is answered, so a test first
 * sets up a ModalDriver whose callback inspects the dialog and answers it through Give. A result
 * of 1 means accepted, and 0 stands for Cancel, Escape and closing alike. Once a yes or no is
 * stored, the call answers from it without a dialog.
 */
#include "ui/GQUIPrefAlertDialogBase.h"

#include "core/text/GString.h"
#include "tests/ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using uitest::ModalDriver;

enum class Answer { Ok, Cancel, Escape, Close };

// The dialog must have the button asked for, because QDialogButtonBox::button returns null for one
// that was not created. Escape and Close go past the buttons, to cover the ways of leaving that
// are not a click.
void Give(GQUIPrefAlertDialogBase* dialog, Answer answer) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    switch (answer) {
    case Answer::Ok:
        buttons->button(QDialogButtonBox::Ok)->click();
        break;
    case Answer::Cancel:
        buttons->button(QDialogButtonBox::Cancel)->click();
        break;
    case Answer::Escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    case Answer::Close:
        dialog->close();
        break;
    }
}

TEST(GQUIPrefAlertDialogTest, RemembersOnlyTickedAnswersItIsAllowedTo) {
    // An answer is stored when the box is ticked and the flag for that side is set. With a ticked
    // OK and rememberAccept false the call still returns 1, but the state stays kTriStateAsk.
    // Escape and closing follow rememberReject, just as Cancel does.
    struct Case {
        const char* name;
        bool tick;
        Answer answer;
        bool rememberAccept;
        bool rememberReject;
        int result;
        GTriState stored;
    } cases[] = {
        {"OK unticked", false, Answer::Ok, true, true, 1, kTriStateAsk},
        {"OK ticked", true, Answer::Ok, true, false, 1, kTriStateYes},
        {"OK ticked, accept not remembered", true, Answer::Ok, false, true, 1, kTriStateAsk},
        {"Cancel ticked", true, Answer::Cancel, false, true, 0, kTriStateNo},
        {"Cancel ticked, reject not remembered", true, Answer::Cancel, true, false, 0,
         kTriStateAsk},
        {"Cancel unticked", false, Answer::Cancel, true, true, 0, kTriStateAsk},
        {"Escape ticked", true, Answer::Escape, true, true, 0, kTriStateNo},
        {"closed ticked", true, Answer::Close, true, true, 0, kTriStateNo},
        {"closed ticked, reject not remembered", true, Answer::Close, true, false, 0, kTriStateAsk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTriState state = kTriStateAsk;
        // The driver has to be in place before RunPrefAlert, since control comes back from that
        // call only after the dialog is gone.
        ModalDriver<GQUIPrefAlertDialogBase> driver([&c](GQUIPrefAlertDialogBase* dialog) {
            auto* box = dialog->findChild<QCheckBox*>();
            ASSERT_NE(nullptr, box);
            // Each round opens a dialog that starts unticked, whatever was ticked in the round
            // before.
            EXPECT_FALSE(box->isChecked());
            box->setChecked(c.tick);
            Give(dialog, c.answer);
        });
        EXPECT_EQ(c.result, RunPrefAlert(GString("Export"), GString("Not protected."), GString(),
                                         GString(), GString("Don't show this message again"), true,
                                         c.rememberAccept, c.rememberReject, state));
        EXPECT_EQ(c.stored, state);
    }
}

TEST(GQUIPrefAlertDialogTest, ARememberedAnswerShowsNothing) {
    struct Case {
        GTriState stored;
        int result;
    } cases[] = {{kTriStateYes, 1}, {kTriStateNo, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        uitest::NoModalGuard guard;
        // Working on a copy lets the last check show that a remembered answer is used but not
        // altered.
        GTriState state = c.stored;
        EXPECT_EQ(c.result,
                  RunPrefAlert(GString("t"), GString("m"), GString(), GString(),
                               GString("Don't show this message again"), true, true, true, state));
        EXPECT_EQ(c.stored, state);
    }
}

TEST(GQUIPrefAlertDialogTest, FormFollowsTheArguments) {
    GTriState state = kTriStateAsk;
    ModalDriver<GQUIPrefAlertDialogBase> driver([](GQUIPrefAlertDialogBase* dialog) {
        // No check-box text: no check box, and nothing can be remembered.
        EXPECT_EQ(nullptr, dialog->findChild<QCheckBox*>());
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        EXPECT_EQ(QStringLiteral("Export"), buttons->button(QDialogButtonBox::Ok)->text());
        // The call passes "Stop" as the text for Cancel but false for the flag, and it is the flag
        // that decides whether the button exists.
        EXPECT_EQ(nullptr, buttons->button(QDialogButtonBox::Cancel));
        EXPECT_EQ(QStringLiteral("Title"), dialog->windowTitle());
        bool messageFound = false;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            // The dialog may hold several labels, so the message is looked for by its text. CR LF
            // has become one LF, and the tags stay visible characters because the label is plain
            // text.
            if (label->text() == QStringLiteral("<b>name</b>\nline")) {
                messageFound = true;
                EXPECT_EQ(Qt::PlainText, label->textFormat());
            }
        }
        EXPECT_TRUE(messageFound);
        EXPECT_FALSE(dialog->isSizeGripEnabled());
        Give(dialog, Answer::Ok);
    });
    EXPECT_EQ(1, RunPrefAlert(GString("Title"), GString("<b>name</b>\r\nline"), GString("Export"),
                              GString("Stop"), GString(), false, true, true, state));
    // Both remember flags were true, but without a check box the accepted answer leaves the state
    // alone.
    EXPECT_EQ(kTriStateAsk, state);

    // Empty button texts mean the toolkit's own captions. These depend on language and platform,
    // so they are compared with a fresh button box rather than with fixed words.
    ModalDriver<GQUIPrefAlertDialogBase> toolkitTexts([](GQUIPrefAlertDialogBase* dialog) {
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QDialogButtonBox reference(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        EXPECT_EQ(reference.button(QDialogButtonBox::Ok)->text(),
                  buttons->button(QDialogButtonBox::Ok)->text());
        EXPECT_EQ(reference.button(QDialogButtonBox::Cancel)->text(),
                  buttons->button(QDialogButtonBox::Cancel)->text());
        Give(dialog, Answer::Cancel);
    });
    EXPECT_EQ(0, RunPrefAlert(GString("Title"), GString("m"), GString(), GString(), GString(), true,
                              true, true, state));
}

} // namespace
