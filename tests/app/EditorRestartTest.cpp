// The editor end to end, over two starts that share one home: the first start answers the
// preferences, finds an action list in the local folder, switches managers, opens a folder and
// ticks "Keep Sorted"; the restart must show the folder still open, the tree still kept sorted
// and the chosen length unit. One application per process allows one start, so each start runs
// as a child process of this test (the same test binary, filtered to one start and pointed at
// the shared home).
#include "app/Application.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "app/PreferencesWindow.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtOrdering.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/ModalDriver.h"
#include "ui/GBQSearchField.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/filemanagerviews/GfmvFileFilter.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

// Set only in the child processes: which start to run.
constexpr const char* kStartVariable = "QZV_EDITOR_RESTART_START";

bool IsStart(const char* start) {
    const char* value = std::getenv(kStartVariable);
    return value && std::string(value) == start;
}

std::string LocalActionLists() {
    return AppTestEnvironment::HomeFolder() + "/.local/VarluneProfileEditor/Action Lists";
}

// Preferences open by themselves on a start without server: note the preselected unit and choose
// the given one.
void StartAnsweringPreferences(Application& application, const char* unit,
                               QString& preselected) {
    StartAnsweringPreferences(application, [&](PreferencesWindow* window) {
        preselected = window->GetUnitsCombo()->currentData().toString();
        window->GetUnitsCombo()->setCurrentIndex(
            window->GetUnitsCombo()->findData(QString::fromLatin1(unit)));
    });
}

QAction* KeepSortedAction(const GfmvFileFilter& filter) {
    for (QAction* action : filter.GetSearchField()->GetMenu()->actions()) {
        if (!action->isSeparator() && action->data().toInt() == GfmvFileFilter::kKeepSortedData)
            return action;
    }
    return nullptr;
}

QModelIndex IndexOfPath(const GfmvFileTreeView& view, const std::string& path) {
    return FindModelIndexOfPath(*view.GetTreeView()->model(), GPathName(path.c_str()),
                                GfmvFileTreeModel::kPathRole);
}

// The two starts are tests only in the child processes, which register them (below): a run of the
// suite lists neither.
class EditorFirstStart : public testing::Test {
public:
    void TestBody() override;
};

class EditorRestart : public testing::Test {
public:
    void TestBody() override;
};

void EditorFirstStart::TestBody() {
    Application& application = AppTestEnvironment::GetApplication();
    QString preselected;
    StartAnsweringPreferences(application, "cm", preselected);
    ManageMutatorPane* pane = application.GetMainWindow()->GetPane();
    const ManagerWidgets& actionLists = pane->GetManager(0);

    // The action list placed in the local folder is listed under the "Local" root.
    const QModelIndex local = FindModelIndexOfText(*actionLists.mTreeView->GetTreeView()->model(),
                                                   QStringLiteral("Local"), Qt::DisplayRole);
    ASSERT_TRUE(local.isValid());
    const QModelIndex seed = IndexOfPath(*actionLists.mTreeView, LocalActionLists() + "/Seed.oal");
    ASSERT_TRUE(seed.isValid());
    EXPECT_EQ(seed.parent(), local);

    // The variable-set button brings its manager up, the action-list button takes it back.
    pane->GetVariableSetButton()->click();
    EXPECT_EQ(pane->GetMode(), ManageMutatorPane::kVariableSets);
    EXPECT_EQ(pane->GetTreeStack()->currentWidget(),
              static_cast<QWidget*>(pane->GetManager(2).mTreeView));
    pane->GetActionListButton()->click();
    EXPECT_EQ(pane->GetTreeStack()->currentWidget(),
              static_cast<QWidget*>(actionLists.mTreeView));

    const QModelIndex group = IndexOfPath(*actionLists.mTreeView, LocalActionLists() + "/Group");
    ASSERT_TRUE(group.isValid());
    // As a user does: the root first, then the folder inside it.
    actionLists.mTreeView->GetTreeView()->expand(local);
    actionLists.mTreeView->GetTreeView()->expand(group);
    QAction* keepSorted = KeepSortedAction(*actionLists.mFilter);
    ASSERT_NE(keepSorted, nullptr);
    ASSERT_FALSE(keepSorted->isChecked());
    keepSorted->trigger();
    EXPECT_EQ(GfmFileManagerSet::Find(FindFileType(5))->GetOrdering()->GetSortMode(), 1);

    QuitAndShutDown(application);
}

void EditorRestart::TestBody() {
    Application& application = AppTestEnvironment::GetApplication();
    QString preselected;
    StartAnsweringPreferences(application, "cm", preselected);
    EXPECT_EQ(preselected, QString("cm"));
    EXPECT_EQ(application.GetSettings().GetLengthUnitSymbol(), QString("cm"));

    const ManagerWidgets& actionLists = application.GetMainWindow()->GetPane()->GetManager(0);
    const QModelIndex group = IndexOfPath(*actionLists.mTreeView, LocalActionLists() + "/Group");
    ASSERT_TRUE(group.isValid());
    EXPECT_TRUE(actionLists.mTreeView->GetTreeView()->isExpanded(group.parent()));
    EXPECT_TRUE(actionLists.mTreeView->GetTreeView()->isExpanded(group));
    QAction* keepSorted = KeepSortedAction(*actionLists.mFilter);
    ASSERT_NE(keepSorted, nullptr);
    EXPECT_TRUE(keepSorted->isChecked());

    QuitAndShutDown(application);
}

// A child process registers the start it is to run, under the name the parent filters for.
const bool kChildStartRegistered = [] {
    if (IsStart("first"))
        testing::RegisterTest("EditorRestartTest", "FirstStart", nullptr, nullptr, __FILE__,
                              __LINE__, []() -> testing::Test* { return new EditorFirstStart; });
    if (IsStart("restart"))
        testing::RegisterTest("EditorRestartTest", "Restart", nullptr, nullptr, __FILE__, __LINE__,
                              []() -> testing::Test* { return new EditorRestart; });
    return true;
}();

} // namespace

TEST(EditorRestartTest, KeepsOpenFoldersSortingAndUnitAcrossARestart) {
    if (std::getenv(kStartVariable))
        GTEST_SKIP() << "the child processes run only their own start";
    scratch::ScratchFolder root;
    for (const char* folder :
         {"home", "home/.config", "home/.local", "home/.local/VarluneProfileEditor",
          "home/.local/VarluneProfileEditor/Action Lists",
          "home/.local/VarluneProfileEditor/Action Lists/Group", "tmp", "etc-xdg", "runtime"})
        ASSERT_EQ(::mkdir(root.Path(folder).c_str(), 0700), 0) << folder;
    const QString seed = QStringLiteral(QZV_SOURCE_DIR "/fuzz/corpus/ActionListFile/plain.oal");
    const std::string lists = root.Path("home/.local/VarluneProfileEditor/Action Lists");
    ASSERT_TRUE(QFile::copy(seed, QString::fromStdString(lists + "/Seed.oal")));
    ASSERT_TRUE(QFile::copy(seed, QString::fromStdString(lists + "/Group/Nested.oal")));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const struct {
        const char* name;
        const char* folder;
    } redirected[] = {{"HOME", "home"},
                      {"XDG_CONFIG_HOME", "home/.config"},
                      {"XDG_DATA_HOME", "home/.local"},
                      {"XDG_CONFIG_DIRS", "etc-xdg"},
                      {"XDG_RUNTIME_DIR", "runtime"},
                      {"TMPDIR", "tmp"}};
    for (const auto& variable : redirected)
        environment.insert(variable.name, QString::fromStdString(root.Path(variable.folder)));
    environment.insert(QStringLiteral("QZV_APP_TEST_KEEP_HOME"), QStringLiteral("1"));

    for (const char* start : {"first", "restart"}) {
        SCOPED_TRACE(start);
        environment.insert(kStartVariable, start);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const char* test = std::string(start) == "first" ? "FirstStart" : "Restart";
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=EditorRestartTest.") + test});
        ASSERT_TRUE(child.waitForFinished(90000)) << "the start did not end in time";
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    }
}
