#pragma once

// What the shell's end-to-end tests share beyond driving widgets: lists written where the
// "Local" action lists live before the editor starts, and qpdf's verdict on saved files.

#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "app/LocalDatabases.h"
#include "core/text/GString.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <string>

namespace apptest {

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
