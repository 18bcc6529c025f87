// The variable-set editor end to end, in the editor as it starts: the variable-set manager's
// "New..." makes "Untitled" under "Local" and opens the editor; a variable set to 2.50 is saved
// as the double 2.5 (read back by xmllint), shows again when the set is reopened, and the tester
// shows it and turns its row bold once a value is typed.
#include "app/Application.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "app/PreferencesWindow.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "filemanager/GfmFileManagerSet.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/WidgetDriving.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GBQLabel.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClientImp.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/variableviews/GvvInlineValuePane.h"
#include "ui/variableviews/GvvVariableEditorStack.h"
#include "ui/variableviews/GvvVariableResultPane.h"
#include "ui/variableviews/GvvVariableSetDebugModel.h"
#include "ui/variableviews/GvvVariableSetDebugWindow.h"
#include "ui/variableviews/GvvVariableSetEditorWindow.h"
#include "ui/variableviews/GvvVariableTypePanes.h"
#include "ui/variableviews/GvvVariableValuePane.h"
#include "variables/GvVariableSetEditorTool.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <string>

using uitest::FindTopLevel;

namespace {

// Finds the number pane of the named variable, or gives null when the variable has no editor pane
// or its value page is not the inline one. The result belongs to the window and must not be used
// after the window closes.
GvvNumberVariablePane* NumberPaneOf(GvvVariableSetEditorWindow* window, const char* name) {
    GvvVariableEditorPane* editor =
        window->GetEditorStack()->FindPane(GStringFromQString(QString::fromLatin1(name), false));
    if (!editor)
        return nullptr;
    // The shown page can be of another kind, so its type is tested at run time and a mismatch
    // gives null.
    auto* inline_ = dynamic_cast<GvvInlineValuePane*>(editor->GetValuePane()->GetShownPage());
    // Type pane 0 is taken to be the one for numbers, and the static_cast does not check that. If
    // the order of the type panes changes, this index has to change with it.
    return inline_ ? static_cast<GvvNumberVariablePane*>(inline_->GetTypePane(0)) : nullptr;
}

} // namespace

TEST(VariableSetEditorTest, NewSetSavesTheDoubleAndTheTesterShowsIt) {
    Application& application = AppTestEnvironment::GetApplication();
    StartAnsweringPreferences(application);
    ManageMutatorPane* pane = application.GetMainWindow()->GetPane();
    pane->GetVariableSetButton()->click();
    // Manager 2 belongs to the variable sets, whose button was clicked just before. The index and
    // the button have to name the same manager.
    const ManagerWidgets& sets = pane->GetManager(2);
    QAction* newSet = sets.mManageButton->GetCommandAction(GfmvFileDatabaseToolClient::kNew);
    ASSERT_NE(newSet, nullptr);
    EXPECT_EQ(newSet->text(), QStringLiteral("New..."));
    newSet->trigger();

    QPointer<GvvVariableSetEditorWindow> window = FindTopLevel<GvvVariableSetEditorWindow>();
    ASSERT_FALSE(window.isNull());
    // The new set is "Untitled", in the "Local" folder of variable sets.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ostrivo Variable Set Editor - Untitled"));
    // GPathName(51) gives the folder where new sets are placed. It is used twice: to check where
    // the open set lies, and to build the path of the saved file.
    const QString local = QStringFromGPathName(GPathName(51));
    EXPECT_EQ(
        QFileInfo(QStringFromGPathName(window->GetEditorTool()->GetPathName())).absolutePath(),
        local);

    window->GetAddButton()->click();
    // The added variable gets the name "New Variable" and starts out on the inline number pane. If
    // either default changed, the lookup would give null and the test would stop here.
    GvvNumberVariablePane* number = NumberPaneOf(window, "New Variable");
    ASSERT_NE(number, nullptr);
    // The trailing zero is deliberate: "2.50" and "2.5" are the same number but different texts,
    // so the later checks can tell whether the number or the typed text was stored.
    number->GetValueEdit()->setText(QStringLiteral("2.50"));
    window->GetButtonBox()->button(QDialogButtonBox::Save)->click();
    // Delivers the pending deletion, as no event loop runs here. From this point the number pane
    // is gone together with its window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // A new set is saved under its own name.
    const std::string path = (local + QStringLiteral("/Untitled.ovs")).toStdString();
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));

    // xmllint reads what was stored: the double 2.5 as a Number.
    const std::string data = "//*[local-name()='Operator']/*[local-name()='OperatorData']";
    // Matching on local-name() finds the elements whatever namespace they are in, so no prefixes
    // have to be declared for the query.
    EXPECT_EQ(vvtest::XPath(path, "string(" + data + "/*[local-name()='Value'])"), "2.5");
    EXPECT_EQ(vvtest::XPath(path, "string(" + data + "/*[local-name()='ValueType'])"), "Number");
    EXPECT_EQ(vvtest::XPath(path, "string(//*[local-name()='Variable']/*[local-name()='Name'])"),
              "New Variable");

    // File type 42 selects both the manager set and the tool client. The two lookups have to use
    // the same type, because the client opens the file on behalf of that set.
    GfmFileManagerSet* set = GfmFileManagerSet::Find(FindFileType(42));
    GfmvFindToolClient(FindFileType(42))
        ->OpenForEdit(set, GPathNameFromQString(QString::fromStdString(path), false), false);
    // The QPointer went null with the first window and now takes the second one, so the values
    // read below come from the file.
    window = FindTopLevel<GvvVariableSetEditorWindow>();
    ASSERT_FALSE(window.isNull());
    QListWidgetItem* entry =
        window->FindVariableItem(GStringFromQString(QStringLiteral("New Variable"), false));
    ASSERT_NE(entry, nullptr);
    // The variable is made current in the list before its pane is looked up, so that the editor
    // for it is the one on show.
    window->GetList()->setCurrentItem(entry);
    // Looked up again, because the earlier pointer led into the destroyed window.
    number = NumberPaneOf(window, "New Variable");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetValueEdit()->text(), QStringLiteral("2.5"));

    window->GetDebugButton()->click();
    // The tester is a child of the editor window, so it is searched for there and not among the
    // top-level windows.
    auto* tester = window->findChild<GvvVariableSetDebugWindow*>();
    ASSERT_NE(tester, nullptr);
    // The set holds one variable and the tester shows a row for it. Row 0 may be used only because
    // this check has passed.
    ASSERT_EQ(tester->GetView()->GetRowCount(), 1);
    GvvVariableSetDebugViewItem* row = tester->GetView()->GetRow(0);
    auto* typed = qobject_cast<QLineEdit*>(row->GetPane()->GetEditor());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->text(), QStringLiteral("2.5"));
    // The style is read before anything is typed. Without this check, a row that was bold from the
    // start would pass the test below.
    EXPECT_EQ(row->GetPane()->styleSheet(), QStringLiteral("font : normal"));
    // setText emits textChanged but not textEdited, so the bold style has to follow from the
    // change of text alone. The value 3 differs from the stored 2.5.
    typed->setText(QStringLiteral("3"));
    EXPECT_EQ(row->GetPane()->styleSheet(), QStringLiteral("font : bold"));
    // The label and the value pane carry separate style sheets, so each is checked by itself.
    EXPECT_EQ(row->GetLabel()->styleSheet(), QStringLiteral("font : bold"));
    tester->close();
    // Leaves the editor without saving; the 3 was typed into the tester only. The deletion is then
    // delivered before the application shuts down.
    window->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QuitAndShutDown(application);
}
