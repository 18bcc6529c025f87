#pragma once

// What the shell's end-to-end tests share beyond driving widgets: lists written where the
// "Local" action lists live before the editor starts, and qpdf's verdict on saved files.

#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "app/LocalDatabases.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <string>

namespace apptest {

// The files beside path, where a new document is made, before the document is saved.
inline QStringList FilesBeside(const GPathName& path) {
    return QFileInfo(QStringFromGPathName(path)).dir().entryList(QDir::Files);
}

// Where the new document made at path was saved: the one file that saving added beside it, under
// the document's own name (tests that ran before in the process may have left theirs there).
// Empty, with a failure, when saving added none or several.
inline QString SavedNewDocument(const GPathName& path, const QStringList& before) {
    const QDir folder = QFileInfo(QStringFromGPathName(path)).dir();
    QStringList added;
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (!before.contains(name))
            added << name;
    }
    EXPECT_EQ(added.size(), 1) << added.join(",").toStdString();
    return added.size() == 1 ? folder.filePath(added.front()) : QString();
}

// A list with one line-width fix, written where the "Local" action lists live.
inline QString WriteLocalList(const char* name) {
    const QString folder = QString::fromStdString(LocalFolderPath(kLocalFolders[0]));
    QDir().mkpath(folder);
    const QString path = folder + "/" + QString::fromLatin1(name) + ".kfp";
    GmAcquiredActionList copy;
    GmActionList& list = *copy.GetActionList();
    list.SetName(GString(name));
    GmtVisitorNode root;
    root.AppendChild(new GOVChangeLineWidth(0.5));
    WriteVisitorTree(root, list);
    GmtVisitorNode::DeleteTree(root);
    copy.SetSourcePath(GPathNameFromQString(path, true));
    EXPECT_TRUE(copy.Commit());
    return path;
}

inline void ExpectQpdfCheckPasses(const QString& path) {
    std::string out;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + path.toStdString() + "' 2>&1", &out), 0)
        << out;
}

} // namespace apptest
