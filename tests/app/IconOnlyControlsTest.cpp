// What a new user meets can be learnt by pointing: every tool button shown in the main window and
// in the three editors shows a picture or a text, and one that shows only a picture says what it
// does in its tool tip.
#include "app/Application.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/GQUIExpandCollapseButton.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/variableviews/GvvVariableSetEditorWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using uitest::FindTopLevel;

namespace {

// Shows the window and goes through its tool buttons at every depth. Blank or unexplained buttons
// are recorded as non-fatal failures, so one run lists them all. The ASSERT on exposure leaves
// just this helper, and the caller goes on to the next window.
void ExpectButtonsExplainThemselves(QWidget* window, const char* name) {
    SCOPED_TRACE(name);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    int checked = 0;
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        // Buttons on hidden pages or in collapsed parts are passed over, since a user cannot point
        // at them.
        if (!button->isVisibleTo(window))
            continue;
        // Names the button in failure messages. A button without an object name goes by its
        // parent's class; a parent exists because the button was found below the window.
        const QString label = button->objectName().isEmpty()
                                  ? QString::fromLatin1(button->parent()->metaObject()->className())
                                  : button->objectName();
        // Text that the style does not show counts as no text: a button with the text "Add" and
        // ToolButtonIconOnly must still have a tool tip.
        const bool hasText = !button->text().trimmed().isEmpty() &&
                             button->toolButtonStyle() != Qt::ToolButtonIconOnly;
        // The expand-collapse button draws its own box.
        const bool hasPicture = !button->icon().isNull() || button->arrowType() != Qt::NoArrow ||
                                qobject_cast<GQUIExpandCollapseButton*>(button) != nullptr;
        EXPECT_TRUE(hasText || hasPicture) << "a blank button in " << label.toStdString();
        if (!hasText) {
            EXPECT_FALSE(button->toolTip().isEmpty())
                << "a picture-only button without a tool tip in " << label.toStdString();
        }
        ++checked;
    }
    // Without this, a window in which no visible button was found would pass unchecked.
    EXPECT_GT(checked, 0);
}

// The index picks the manager and so the editor that opens: 0 for action lists, 1 for profiles, 2
// for variable sets.
void TriggerNew(ManageMutatorPane* pane, int index) {
    QAction* create =
        pane->GetManager(index).mManageButton->GetCommandAction(GfmvFileDatabaseToolClient::kNew);
    ASSERT_NE(create, nullptr);
    create->trigger();
}

} // namespace

TEST(IconOnlyControlsTest, MainWindowAndEditorsNameTheirPictureButtons) {
    Application& application = AppTestEnvironment::GetApplication();
    StartAnsweringPreferences(application);
    ManageMutatorWindow* main = application.GetMainWindow();
    ManageMutatorPane* pane = main->GetPane();
    ExpectButtonsExplainThemselves(main, "main window");

    TriggerNew(pane, 1);
    QPointer<GpevEditorWindow> profile = FindTopLevel<GpevEditorWindow>();
    ASSERT_FALSE(profile.isNull());
    ExpectButtonsExplainThemselves(profile, "profile editor");
    // Each editor is dismissed before the next is opened. Deletions still pending are delivered
    // together after the last one, before shutdown.
    profile->reject();

    TriggerNew(pane, 0);
    QPointer<GmvActionListEditorWindow> list = FindTopLevel<GmvActionListEditorWindow>();
    ASSERT_FALSE(list.isNull());
    ExpectButtonsExplainThemselves(list, "action-list editor");
    list->reject();

    TriggerNew(pane, 2);
    QPointer<GvvVariableSetEditorWindow> set = FindTopLevel<GvvVariableSetEditorWindow>();
    ASSERT_FALSE(set.isNull());
    ExpectButtonsExplainThemselves(set, "variable-set editor");
    set->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QuitAndShutDown(application);
}
