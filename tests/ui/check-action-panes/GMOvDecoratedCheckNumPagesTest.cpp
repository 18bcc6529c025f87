/*
 * Checks that the decorations the factory nests around the page-count pane share one visitor and
 * pass its changes outwards. SetUp unwraps the chain from the title inwards, one GetContentPane at
 * a time, and the tests then drive the comparison, the logging combo and the menu actions. A
 * change is announced by the level it is made on and by those around it, not by those inside it.
 * The visitor holds the outcome of each step: severity, sign-off and custom messages.
 */
#include "core/localization/GStringTable.h"
#include "report/values/GRDBCustomMessage.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIPaneHolder.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/add-action-panes/GMOvActionsMenuDecorator.h"
#include "ui/add-action-panes/GMOvCustomiseRDBMessagesDialog.h"
#include "ui/check-action-panes/GMOvCheckNumPages.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvLoggedActionPane.h"
#include "ui/select-action-panes/GMOvTitledActionPane.h"
#include "visitors/document/GOVCheckNumPages.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using uitest::ModalDriver;

namespace {

// The page-count check as the action-list editor shows it: titled, logged, actions menu, pane.
class GMOvDecoratedCheckNumPagesTest : public panetest::PaneModuleTest {
protected:
    void SetUp() override {
        mOuter = GMOvPaneFactory::Instance().CreateDecoratedVisitorPane(
            &mWindow, &mVisitor, GMOvPaneFactory::Instance().PrependTitleDecoration());
        // The titled decoration has no meta-object of its own.
        mTitled = dynamic_cast<GMOvTitledActionPane*>(mOuter);
        // Each level is asserted before the next is fetched from it. A fatal failure in SetUp also
        // keeps the test body from running on null pointers.
        ASSERT_NE(mTitled, nullptr);
        mLogged = qobject_cast<GMOvLoggedActionPane*>(mTitled->GetContentPane());
        ASSERT_NE(mLogged, nullptr);
        mMenu = qobject_cast<GMOvActionsMenuDecorator*>(mLogged->GetContentPane());
        ASSERT_NE(mMenu, nullptr);
        mPane = qobject_cast<GMOvCheckNumPages*>(mMenu->GetContentPane());
        ASSERT_NE(mPane, nullptr);
    }

    // Declared before the window, so the visitor is destroyed after the window that was handed to
    // the factory for the panes.
    GOVCheckNumPages mVisitor{3, 12};
    QWidget mWindow;
    GMOvActionPane* mOuter = nullptr;
    GMOvTitledActionPane* mTitled = nullptr;
    GMOvLoggedActionPane* mLogged = nullptr;
    GMOvActionsMenuDecorator* mMenu = nullptr;
    GMOvCheckNumPages* mPane = nullptr;
};

TEST_F(GMOvDecoratedCheckNumPagesTest, OneWidgetChangeIsAnnouncedOnceByEachLevel) {
    const std::vector<GMOvActionPane*> chain = {mTitled, mLogged, mMenu, mPane};
    // A QSignalSpy can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (GMOvActionPane* pane : chain) {
        EXPECT_EQ(pane->GetVisitor(), &mVisitor);
        EXPECT_EQ(pane->GetVisitorPane(), mPane);
        spies.push_back(std::make_unique<QSignalSpy>(pane, SIGNAL(VisitorChanged())));
    }
    mPane->GetComparison()->setCurrentIndex(4);
    for (size_t i = 0; i < spies.size(); ++i)
        EXPECT_EQ(spies[i]->count(), 1) << chain[i]->metaObject()->className();

    // A choice in the logging controls reaches the two levels outside them only.
    mLogged->GetSeverityCombo()->setCurrentIndex(1);
    // Totals since the spies were made: the title and logging levels go from 1 to 2, the menu and
    // the pane stay at 1.
    const int expected[] = {2, 2, 1, 1};
    for (size_t i = 0; i < spies.size(); ++i)
        EXPECT_EQ(spies[i]->count(), expected[i]) << chain[i]->metaObject()->className();
}

TEST_F(GMOvDecoratedCheckNumPagesTest, EndToEnd) {
    GString name;
    mVisitor.GetName(name);
    const QGroupBox* box = mTitled->findChild<QGroupBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->title().startsWith(QStringLiteral("Attributes for ")));
    EXPECT_EQ(box->title(), QStringLiteral("Attributes for %1:").arg(QStringFromGString(name)));
    EXPECT_EQ(panetest::FirstLabelText(mPane), QStringLiteral("Document must contain"));
    QStringList loggedLabels;
    for (const QLabel* label :
         mLogged->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        loggedLabels << label->text();
    EXPECT_TRUE(loggedLabels.contains(QStringLiteral("Log")));
    ASSERT_NE(mLogged->GetSeverityCombo(), nullptr);

    // "Log as error" after sign-off was allowed.
    QComboBox* severity = mLogged->GetSeverityCombo();
    // Sign-off is allowed first so that the next pick has something to take back.
    severity->setCurrentText(QStringLiteral("Log as error and allow Sign-off"));
    ASSERT_TRUE(mVisitor.IsSignOffAllowed());
    // findText matches the whole text by default, so the longer "Log as error and allow Sign-off"
    // is not taken for this item.
    const int error = severity->findText(QStringLiteral("Log as error"));
    ASSERT_GE(error, 0);
    QSignalSpy changed(mOuter, SIGNAL(VisitorChanged()));
    severity->setCurrentIndex(error);
    EXPECT_EQ(mVisitor.GetSeverity(), 3);
    EXPECT_FALSE(mVisitor.IsSignOffAllowed());
    // The pick changes both the severity and the sign-off flag but is announced once.
    EXPECT_EQ(changed.count(), 1);

    // A new report text through the menu, then cleared again.
    QAction* customise = mMenu->GetCustomiseAction();
    QAction* clear = mMenu->GetClearAction();
    ASSERT_NE(customise, nullptr);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(customise->text(), QStringLiteral("Customize report message..."));
    EXPECT_FALSE(clear->isEnabled());
    {
        // The driver must exist before the trigger, since the callback has to act while the dialog
        // is open.
        ModalDriver<GMOvCustomiseRDBMessagesDialog> driver(
            [](GMOvCustomiseRDBMessagesDialog* dialog) {
                EXPECT_GE(dialog->GetMessageCount(), 1);
                dialog->GetNewMessage()->setPlainText(QStringLiteral("Wrong page count"));
                dialog->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
            });
        customise->trigger();
    }
    ASSERT_NE(mVisitor.GetCustomMessages(), nullptr);
    // The dialog may list several messages, and exactly one of them must have taken the new text.
    int withText = 0;
    for (int32_t i = 0; i < mVisitor.GetCustomMessages()->Count(); ++i) {
        const GRDBCustomMessage& message = mVisitor.GetCustomMessages()->At(i);
        const GString* text = message.mTexts.Find(GString(kDefaultLanguageCode));
        // Find may give null for a message without a text in this language, so the pointer is
        // tested before it is read.
        if (text && QStringFromGString(*text) == QStringLiteral("Wrong page count"))
            ++withText;
    }
    EXPECT_EQ(withText, 1);
    EXPECT_TRUE(clear->isEnabled());

    clear->trigger();
    EXPECT_FALSE(mVisitor.HasCustomMessages());
    EXPECT_FALSE(clear->isEnabled());
}

} // namespace
