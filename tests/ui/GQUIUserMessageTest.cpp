/*
 * Checks the handler that shows the core's notices and questions as Qt message boxes. Agreeing
 * answers 0 and refusing 1, while AskWithCustomButtons numbers its buttons from 1 to 4. These
 * boxes hold up the call that opens them, so a ModalDriver is set up first, and its callback looks
 * at the box and presses a button or key. Where no box may appear, a NoModalGuard or a scripted
 * handler takes the driver's place.
 */
#include "ui/GQUIUserMessage.h"

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/GQUIStringConversion.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using uitest::ModalDriver;

enum class QUIUserMessagePress { Ok, Cancel, Yes, No, Escape, Close };

// The box must contain the button named, because QMessageBox::button returns null for a missing
// one. Escape and Close use no button, so there the box itself decides which answer they stand
// for.
void PressOn(QMessageBox* box, QUIUserMessagePress press) {
    switch (press) {
    case QUIUserMessagePress::Ok:
        box->button(QMessageBox::Ok)->click();
        break;
    case QUIUserMessagePress::Cancel:
        box->button(QMessageBox::Cancel)->click();
        break;
    case QUIUserMessagePress::Yes:
        box->button(QMessageBox::Yes)->click();
        break;
    case QUIUserMessagePress::No:
        box->button(QMessageBox::No)->click();
        break;
    case QUIUserMessagePress::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case QUIUserMessagePress::Close:
        box->close();
        break;
    }
}

// The box shown, as seen when it is answered.
struct SeenBox {
    // The values are copied while the box is open, since it is gone once the handler returns. The
    // starting icon, format and quitOnClose differ from what the test expects, so a callback that
    // did not run shows up as a failure.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    bool quitOnClose = true;
};

TEST(GQUIUserMessageTest, QuestionsAnswerZeroOnlyForTheAffirmativeButton) {
    using Ask = std::function<int32_t(GQUIUserMessage&)>;
    const Ask okCancel = [](GQUIUserMessage& h) {
        return h.AskOkCancel(GString("Delete"), GString("Delete it?"));
    };
    const Ask yesNo = [](GQUIUserMessage& h) {
        return h.AskYesNo(GString("Save"), GString("Save it?"));
    };
    struct Case {
        const char* name;
        // Refers to okCancel or yesNo above, both of which outlive the table.
        const Ask& ask;
        QUIUserMessagePress press;
        int32_t answer;
    } cases[] = {
        {"OK", okCancel, QUIUserMessagePress::Ok, 0},
        {"Cancel", okCancel, QUIUserMessagePress::Cancel, 1},
        {"OK/Cancel Escape", okCancel, QUIUserMessagePress::Escape, 1},
        {"OK/Cancel closed", okCancel, QUIUserMessagePress::Close, 1},
        {"Yes", yesNo, QUIUserMessagePress::Yes, 0},
        {"No", yesNo, QUIUserMessagePress::No, 1},
        {"Yes/No Escape", yesNo, QUIUserMessagePress::Escape, 1},
    };
    // One handler serves all rows, so no answer may carry over into the next box.
    GQUIUserMessage handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalDriver<QMessageBox> driver([&c](QMessageBox* box) { PressOn(box, c.press); });
        EXPECT_EQ(c.answer, c.ask(handler));
    }
}

TEST(GQUIUserMessageTest, StandardBoxesShowTheirIconButtonsAndPlainText) {
    using Show = std::function<void(GQUIUserMessage&)>;
    // The rows share one title and message. The tags show that text is taken literally, and the CR
    // LF that a line break arrives as a single LF.
    struct Case {
        const char* name;
        Show show;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
    } cases[] = {
        {"ShowInformation", [](GQUIUserMessage& h) { h.ShowInformation("<i>T</i>", "a\r\nb"); },
         QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok},
        {"ShowError", [](GQUIUserMessage& h) { h.ShowError("<i>T</i>", "a\r\nb"); },
         QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
        {"AskOkCancel", [](GQUIUserMessage& h) { h.AskOkCancel("<i>T</i>", "a\r\nb"); },
         QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok},
        {"AskYesNo", [](GQUIUserMessage& h) { h.AskYesNo("<i>T</i>", "a\r\nb"); },
         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
    };
    GQUIUserMessage handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        ModalDriver<QMessageBox> driver([&seen](QMessageBox* box) {
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            // defaultButton returns a push button; standardButton turns it into the enum value the
            // table can compare.
            seen.defaultButton = box->standardButton(box->defaultButton());
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.format = box->textFormat();
            // With this attribute set, closing the box as the last visible window could end the
            // application.
            seen.quitOnClose = box->testAttribute(Qt::WA_QuitOnClose);
            // Escape works for all four kinds, as QMessageBox takes a sole OK button for its
            // escape button.
            PressOn(box, QUIUserMessagePress::Escape);
        });
        c.show(handler);
        EXPECT_EQ(c.icon, seen.icon);
        EXPECT_EQ(c.buttons, seen.buttons);
        EXPECT_EQ(c.defaultButton, seen.defaultButton);
        EXPECT_EQ(QStringLiteral("<i>T</i>"), seen.title);
        EXPECT_EQ(QStringLiteral("a\nb"), seen.text);
        EXPECT_EQ(Qt::PlainText, seen.format);
        EXPECT_FALSE(seen.quitOnClose);
    }
}

TEST(GQUIUserMessageTest, ACoreQuestionShowsTheBox) {
    // As the core asks: through the installed handler, which the library's start put in place.
    ASSERT_NE(nullptr, dynamic_cast<GQUIUserMessage*>(GetUserMessageHandler()));
    QString shown;
    ModalDriver<QMessageBox> driver([&shown](QMessageBox* box) {
        shown = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(1, GetUserMessageHandler()->AskYesNo(GString("Replace"), GString("Replace it?")));
    EXPECT_EQ(QStringLiteral("Replace it?"), shown);
}

TEST(GQUIUserMessageTest, ConfirmGoesToTheHandlerInstalledAtThatMoment) {
    GQUIUserMessage library;
    // From here to the end of the test the scripted handler is the installed one, and library is
    // an ordinary object beside it.
    uitest::ScopedScriptedUserMessage scripted;
    scripted->Expect("AskOkCancel", uitest::Press::Ok);
    // Confirm is called on library, yet the request ends up with the scripted handler, whose
    // prepared OK comes back as 0.
    EXPECT_EQ(0, library.Confirm(GString("Go"), GString("Go on?")));
    // This check is fatal because the next line reads the first request.
    ASSERT_EQ(1u, scripted->Requests().size());
    EXPECT_EQ(QStringLiteral("Go on?"), scripted->Requests()[0].text);
}

TEST(GQUIUserMessageTest, SuppressibleAlerts) {
    // Ticking counts only together with OK: a ticked Cancel answers 1 and leaves suppressed false,
    // so the alert will come up again.
    struct Case {
        const char* name;
        bool withCancel;
        bool tick;
        bool ok;
        int32_t answer;
        bool suppressed;
    } cases[] = {
        {"OK", true, false, true, 0, false},
        {"ticked OK suppresses", true, true, true, 0, true},
        {"ticked Cancel neither suppresses nor agrees", true, true, false, 1, false},
        {"OK only, ticked", false, true, true, 0, true},
    };
    GQUIUserMessage handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalDriver<GQUIPrefAlertDialogBase> driver([&c](GQUIPrefAlertDialogBase* dialog) {
            auto* box = dialog->findChild<QCheckBox*>();
            ASSERT_NE(nullptr, box);
            // The caption is compared through its text id, so the check holds in whatever language
            // is current.
            EXPECT_EQ(GetLocalizedQString(1100), box->text());
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            EXPECT_EQ(c.withCancel, buttons->button(QDialogButtonBox::Cancel) != nullptr);
            box->setChecked(c.tick);
            // The one row that presses Cancel also asks for that button, so the pointer is never
            // null here.
            buttons->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        bool suppressed = false;
        EXPECT_EQ(c.answer, handler.ShowSuppressibleAlert(GString("Fonts"), GString("Missing"),
                                                          suppressed, c.withCancel ? 1 : 0));
        EXPECT_EQ(c.suppressed, suppressed);
    }

    uitest::NoModalGuard guard;
    // An alert that is already suppressed opens nothing and answers 0, the same as OK, even though
    // Cancel was asked for.
    bool suppressed = true;
    EXPECT_EQ(0,
              handler.ShowSuppressibleAlert(GString("Fonts"), GString("Missing"), suppressed, 1));
    EXPECT_TRUE(suppressed);
}

TEST(GQUIUserMessageTest, ListChoicesKeepTheCoreDefaults) {
    uitest::NoModalGuard guard;
    GQUIUserMessage handler;
    GTable<GPathName> files;
    // The table starts with an entry, so the count of 0 after the call shows that it was emptied
    // and not just left alone.
    files.Append(GPathName("/tmp/a.pdf"));
    EXPECT_EQ(1, handler.ChooseFilesToOpen(GString("t"), GString("x"), files));
    EXPECT_EQ(0, files.GetCount());
    files.Append(GPathName("/tmp/b.pdf"));
    EXPECT_EQ(1, handler.ChooseFilesToOpenOfType(GString("t"), GString("x"), files));
    EXPECT_EQ(0, files.GetCount());
}

TEST(GQUIUserMessageTest, CustomButtons) {
    // An empty text leaves its button out. The answer belongs to the button and not to its
    // position: Cancel is 4 even in the row where Yes is the only other button. With both No and
    // Cancel present, Escape must mean No and answer 2; left to itself, QMessageBox would choose
    // Cancel.
    struct Case {
        const char* name;
        const char* no;
        const char* yesToAll;
        const char* cancel;
        QMessageBox::StandardButton press; // NoButton: Escape
        int32_t answer;
    } cases[] = {
        {"Yes", "Skip", "", "", QMessageBox::Yes, 1},
        {"No", "Skip", "", "", QMessageBox::No, 2},
        {"Escape is No", "Skip", "Replace All", "Stop", QMessageBox::NoButton, 2},
        {"Yes to All", "Skip", "Replace All", "", QMessageBox::YesToAll, 3},
        {"Cancel", "", "", "Stop", QMessageBox::Cancel, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalDriver<QMessageBox> driver([&c](QMessageBox* box) {
            EXPECT_EQ(QStringLiteral("Replace"), box->button(QMessageBox::Yes)->text());
            EXPECT_EQ(QMessageBox::Yes, box->standardButton(box->defaultButton()));
            // The first character tells whether a text is empty, and the button has to exist
            // exactly when it is not.
            EXPECT_EQ(*c.no != 0, box->button(QMessageBox::No) != nullptr);
            EXPECT_EQ(*c.yesToAll != 0, box->button(QMessageBox::YesToAll) != nullptr);
            EXPECT_EQ(*c.cancel != 0, box->button(QMessageBox::Cancel) != nullptr);
            // The caption can be read only if the button exists, as the lookup returns null
            // otherwise.
            if (*c.no) {
                EXPECT_EQ(QString::fromUtf8(c.no), box->button(QMessageBox::No)->text());
            }
            EXPECT_EQ(QMessageBox::Warning, box->icon());
            if (c.press == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.press)->click();
        });
        EXPECT_EQ(c.answer,
                  AskWithCustomButtons(GString("Exists"), GString("Replace the file?"),
                                       kCustomButtonsWarning, GString("Replace"), GString(c.no),
                                       GString(c.yesToAll), GString(c.cancel)));
    }
}

} // namespace
