// A manager window's parts together over a set on a scratch folder: the manage button adds a
// database folder picked in the folder dialog, the filter switches the container between tree
// and flat list, and a double click opens the document through the kind's views client.
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmtFilter.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/TryCompare.h"
#include "tests/ui/filemanagerviews/ViewsTestSet.h"
#include "ui/GBQSearchField.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileFilter.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvFileTreeView_List.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QIcon>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <set>
#include <string>

using namespace gfmtest;
using namespace viewstest;

namespace {

std::set<std::string> ShownPaths(const QAbstractItemModel& model, const QModelIndex& parent) {
    std::set<std::string> out;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        out.insert(index.data(GfmvFileTreeModel::kPathRole).toString().toStdString());
        const std::set<std::string> inner = ShownPaths(model, index);
        out.insert(inner.begin(), inner.end());
    }
    return out;
}

} // namespace

TEST(GfmvViewsEndToEndTest, NewDatabaseFilterAndDoubleClick) {
    ViewsTestSet fixture;
    fixture.Document("root/local.tdoc", "Local");
    const std::string extra = fixture.Folder("extra");
    const std::string alpha = fixture.Document("extra/alpha.tdoc", "Alpha");
    const std::string beta = fixture.Document("extra/beta.tdoc", "Beta");
    GfmFileManagerSet& set = fixture.Set();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* filter = new GfmvFileFilter(&window, &set);
    auto* button = new GfmvFileManageButton(QIcon(), &set, -1, &window);
    auto* container = new GfmvFileTreeView(&window, &set, -1);
    layout->addWidget(filter);
    layout->addWidget(button);
    layout->addWidget(container);
    window.resize(400, 500);
    window.show();

    // "New Database..." with the folder picked in the dialog.
    QAction* newDatabase = button->GetCommandAction(GfmvFileDatabaseToolClient::kNewDatabase);
    ASSERT_NE(newDatabase, nullptr);
    ASSERT_TRUE(newDatabase->isEnabled());
    {
        uitest::ModalDriver<QFileDialog> driver([&](QFileDialog* dialog) {
            dialog->setDirectory(QString::fromStdString(extra));
            dialog->selectFile(QString::fromStdString(extra));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        newDatabase->trigger();
    }
    const std::set<std::string> shown = ShownPaths(*container->GetTreeView()->model(), {});
    EXPECT_EQ(shown.count(extra), 1u);
    EXPECT_EQ(shown.count(alpha), 1u);
    EXPECT_EQ(shown.count(beta), 1u);

    // Typing shows the flat list of matching files; clearing shows the tree again.
    filter->GetSearchField()->SetText(QStringLiteral("alpha"));
    EXPECT_EQ(container->GetCurrentPage(), GfmvFileTreeView::kListPage);
    GfmvFileTreeView_List* list = container->GetListView();
    UI_EXPECT_TRY_VERIFY(list->isVisible() && list->model()->rowCount() == 1, 2000);
    EXPECT_EQ(
        list->model()->index(0, 0).data(GfmvFileTreeModel::kPathRole).toString().toStdString(),
        alpha);
    filter->GetSearchField()->SetText(QString());
    EXPECT_EQ(container->GetCurrentPage(), GfmvFileTreeView::kTreePage);
    EXPECT_EQ(list->GetFilter(), nullptr);

    // A double click on a document opens it once through the kind's client.
    GfmvFileTreeView_Tree* tree = container->GetTreeView();
    const QModelIndex index =
        FindModelIndexOfPath(*tree->model(), Path(beta), GfmvFileTreeModel::kPathRole);
    ASSERT_TRUE(index.isValid());
    tree->scrollTo(index);
    const QRect rect = tree->visualRect(index);
    ASSERT_TRUE(rect.isValid());
    ViewsClient().mOpened.clear();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(ViewsClient().mOpened, std::vector<std::string>{beta});
}
