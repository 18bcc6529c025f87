// The editor's start turns the variable switches off before any pane can show: the select-variable
// window then shows readable names only, offers no other set, and in local mode (no applied
// file) lists nothing.
#include "app/Application.h"
#include "app/ManageMutatorWindow.h"
#include "app/PreferencesWindow.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/ui/ModalDriver.h"
#include "ui/variableviews/GvvSelectVariableWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

TEST(VariableSwitchesStartupTest, StartTurnsBothSwitchesOffBeforeThePanes) {
    Application& application = AppTestEnvironment::GetApplication();
    // Both switches are on before the start. Without these two checks, the later ones would also
    // pass if the switches had been off all along and Start did nothing.
    EXPECT_TRUE(GvvIsShowingVariableNames());
    EXPECT_TRUE(GvvIsVariableSetChoiceAllowed());
    {
        // The driver must exist before Start, because Start does not return while the modal
        // preferences window is open. The driver rejects that window, so the editor starts without
        // a server.
        uitest::ModalDriver<PreferencesWindow> driver(
            [](PreferencesWindow* window) { window->reject(); });
        application.Start();
    }
    EXPECT_FALSE(GvvIsShowingVariableNames());
    EXPECT_FALSE(GvvIsVariableSetChoiceAllowed());

    // Any name will do; it is compared at the end to show that cancelling leaves the caller's text
    // alone.
    QString name = QStringLiteral("bleed");
    bool shown = false;
    {
        uitest::ModalDriver<GvvSelectVariableWindow> driver([&](GvvSelectVariableWindow* window) {
            // The checks in this lambda run only if the window opens. The flag proves that they
            // did.
            shown = true;
            auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("mVariablesTree"));
            ASSERT_NE(tree, nullptr);
            EXPECT_TRUE(tree->header()->isHidden());
            EXPECT_TRUE(tree->isColumnHidden(0));
            EXPECT_EQ(tree->topLevelItemCount(), 0);
            EXPECT_TRUE(
                window->findChild<QPushButton*>(QStringLiteral("mSelectVarSetButton"))->isHidden());
            EXPECT_TRUE(
                window->findChild<QLineEdit*>(QStringLiteral("mVarSetLineEdit"))->isHidden());
            window->reject();
        });
        // SelectVariable returns false because the window was rejected.
        EXPECT_FALSE(GvvSelectVariableWindow::SelectVariable(1, name));
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(name, QStringLiteral("bleed"));

    QuitAndShutDown(application);
}
