// Every check item the profile editor offers, edited once in a "New..." profile of the editor as
// it starts: each is added to its category, every box of its row clicked, every popup moved on,
// a digit typed into every field, its report messages customised (or, while its visitors are not
// available, the command seen disabled with the reason), and removed again. No exception reaches
// the event guard (the scripted user-message handler would see its error box), the program goes
// on, and the cancelled profile leaves no file behind.
#include "app/Application.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "core/files/GPathName.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/EndToEndSupport.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "ui/add-action-panes/GMOvCustomiseRDBMessagesDialog.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/profileeditor/GpevDropPane.h"
#include "ui/profileeditor/GpevEditorViewMgr.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <string>

using uitest::DoubleClickRow;
using uitest::FindTopLevel;
using uitest::TypeText;

namespace {

constexpr int32_t kFirstCheckCategory = 100;
constexpr int32_t kLastCheckCategory = 112;

void ClickBox(QCheckBox* box) {
    if (!box->isVisible() || !box->isEnabled())
        return;
    QTest::mouseClick(box, Qt::LeftButton);
}

// One edit of every control of the row, as a user tries them.
void EditEveryControl(QWidget* part) {
    if (!part)
        return;
    for (QCheckBox* box : part->findChildren<QCheckBox*>())
        ClickBox(box);
    for (QComboBox* popup : part->findChildren<QComboBox*>()) {
        if (popup->isVisible() && popup->isEnabled() && popup->count() > 1)
            popup->setCurrentIndex((popup->currentIndex() + 1) % popup->count());
    }
    for (QLineEdit* field : part->findChildren<QLineEdit*>()) {
        if (!field->isVisible() || !field->isEnabled() || field->isReadOnly())
            continue;
        field->setFocus();
        field->selectAll();
        TypeText(field, QStringLiteral("7"));
        // Return would press the window's default button: the field is left instead.
        emit field->editingFinished();
    }
}

} // namespace

TEST(ProfileItemsEndToEndTest, EveryOfferedCheckItemIsEditedWithoutEndingTheProgram) {
    Application& application = AppTestEnvironment::GetApplication();
    StartAnsweringPreferences(application);
    ManageMutatorPane* pane = application.GetMainWindow()->GetPane();
    pane->GetProfileButton()->click();
    QAction* newProfile =
        pane->GetManager(1).mManageButton->GetCommandAction(GfmvFileDatabaseToolClient::kNew);
    ASSERT_NE(newProfile, nullptr);
    newProfile->trigger();
    QPointer<GpevEditorWindow> window = FindTopLevel<GpevEditorWindow>();
    ASSERT_FALSE(window.isNull());
    const QString newFile = QStringFromGPathName(window->GetTool()->GetPathName());

    int edited = 0;
    {
        uitest::ScopedScriptedUserMessage messages;
        GpevEditorCategoryList* list = window->GetCategoryList();
        QTreeWidget* categories = list->GetTree();
        for (int32_t code = kFirstCheckCategory; code <= kLastCheckCategory; ++code) {
            QTreeWidgetItem* category = list->FindCategoryRow(code);
            if (!category)
                continue;
            SCOPED_TRACE("category " + std::to_string(code));
            DoubleClickRow(categories, category);
            auto* drop = qobject_cast<GpevDropPane*>(window->GetPaneHolder()->GetCurrentPanes()[0]);
            ASSERT_NE(drop, nullptr);
            // Checks in the category run without restriction.
            for (QCheckBox* box : drop->findChildren<QCheckBox*>()) {
                if (!box->isChecked() && !drop->GetItemPanes().GetCount())
                    ClickBox(box);
            }
            category = list->FindCategoryRow(code);
            for (int i = 0; category && i < category->childCount(); ++i) {
                QTreeWidgetItem* offered = category->child(i);
                if (offered->isDisabled())
                    continue;
                SCOPED_TRACE(offered->text(0).toStdString());
                const int before = drop->GetItemPanes().GetCount();
                DoubleClickRow(categories, offered);
                ASSERT_EQ(drop->GetItemPanes().GetCount(), before + 1);
                GpevProfileItemPane* item = drop->GetItemPanes()[before];
                EditEveryControl(item->GetCheckPart());
                EditEveryControl(item->GetFixPart());
                QAction* customise = drop->GetCustomiseActions()[before];
                if (customise->isEnabled()) {
                    uitest::ModalDriver<GMOvCustomiseRDBMessagesDialog> driver(
                        [](GMOvCustomiseRDBMessagesDialog* dialog) {
                            dialog->GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
                        });
                    customise->trigger();
                } else {
                    EXPECT_NE(customise->toolTip(), customise->text());
                }
                ++edited;
                ASSERT_FALSE(window.isNull());
                drop->GetRemoveActions()[before]->trigger();
                category = list->FindCategoryRow(code);
            }
        }
        EXPECT_TRUE(messages->Requests().empty());
    }
    EXPECT_GE(edited, 8);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());

    // Cancelled, the new profile leaves nothing behind.
    window->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(QFileInfo::exists(newFile)) << newFile.toStdString();
    QuitAndShutDown(application);
}
