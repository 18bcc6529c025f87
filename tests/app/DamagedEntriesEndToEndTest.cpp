// Files under the "Local" roots that hold no readable document of their kind: random bytes named
// as an action list or a profile, a PDF header alone, a cut variable set. The editor as it starts
// lists each as damaged with the reader's reason (never that the file "was repaired"), and
// opening one says it cannot be opened and why.
#include "app/Application.h"
#include "app/LocalDatabases.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/EndToEndSupport.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QToolButton>

#include <string>

using uitest::DoubleClickAt;
using uitest::FindRow;

namespace {

struct DamagedEntry {
    int manager;        // 0 action lists, 1 profiles, 2 variable sets
    const char* file;   // under the kind's "Local" folder
    std::string bytes;  // what the file holds
    const char* reason; // the reader's reason, or empty when any reason will do
};

std::string LocalPath(int manager, const char* file) {
    return LocalFolderPath(kLocalFolders[manager]) + "/" + file;
}

} // namespace

TEST(DamagedEntriesEndToEndTest, DamagedFilesAreListedWithTheReadersReason) {
    const std::string randomBytes("\x8f\x01\xfe\x00\x7a\x13\xc4\x99", 8);
    const DamagedEntry entries[] = {
        {0, "Random.oal", randomBytes, "it is not a PDF document"},
        {0, "Header.oal", "%PDF-1.6\n", ""},
        {1, "Random.vpp", randomBytes, "it is not a PDF document"},
        {2, "Cut.ovs", "<?xml version=\"1.0\"?><VariableSet",
         "it is not a well-formed XML document"},
    };
    for (const DamagedEntry& entry : entries) {
        QDir().mkpath(QString::fromStdString(LocalFolderPath(kLocalFolders[entry.manager])));
        scratch::WriteFile(LocalPath(entry.manager, entry.file), entry.bytes);
    }
    Application& application = AppTestEnvironment::GetApplication();
    StartAnsweringPreferences(application);
    ManageMutatorPane* pane = application.GetMainWindow()->GetPane();
    QToolButton* buttons[] = {pane->GetActionListButton(), pane->GetProfileButton(),
                              pane->GetVariableSetButton()};
    for (const DamagedEntry& entry : entries) {
        SCOPED_TRACE(entry.file);
        buttons[entry.manager]->click();
        GfmvFileTreeView_Tree* files = pane->GetManager(entry.manager).mTreeView->GetTreeView();
        const GPathName path = GPathNameFromQString(
            QString::fromStdString(LocalPath(entry.manager, entry.file)), true);
        ASSERT_TRUE(files->RevealPath(path)) << "a damaged file is listed, not hidden";
        const QString name = QString::fromLatin1(entry.file).section(QLatin1Char('.'), 0, 0);
        const QModelIndex row = FindRow(*files->model(), name);
        ASSERT_TRUE(row.isValid());
        const QString tip = row.data(Qt::ToolTipRole).toString();
        const QString prefix = QString::fromLatin1(entry.file) + QStringLiteral(": ");
        ASSERT_TRUE(tip.startsWith(prefix)) << tip.toStdString();
        const QString reason = tip.mid(prefix.size());
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_FALSE(reason.contains(QStringLiteral("repaired"))) << reason.toStdString();
        if (*entry.reason) {
            EXPECT_EQ(reason, QString::fromLatin1(entry.reason));
        }

        // Opened, it says what happened and why, and nothing else.
        uitest::ScopedScriptedUserMessage messages;
        messages->Expect("ShowError", 0);
        files->scrollTo(row);
        DoubleClickAt(files->viewport(), files->visualRect(row).center());
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].text,
                  QStringLiteral("The file '") + QString::fromLatin1(entry.file) +
                      QStringLiteral("' is damaged and cannot be opened: ") + reason);
    }
    QuitAndShutDown(application);
}
