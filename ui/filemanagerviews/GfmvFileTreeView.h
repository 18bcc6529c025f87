#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class GPathName;
class GfmFileManagerSet;
class GfmvFileDatabaseToolClient;
class GfmvFileTreeModel;
class GfmvFileTreeView_List;
class GfmvFileTreeView_Tree;
class QMenu;
class QStackedLayout;
class QTimer;

// One file database in a window: the tree while no search runs, the flat list of its files while
// one does. The folders left open are kept per named set (written as they change, with the
// selection), and a right click offers the file commands of the flags word that the selection
// allows.
class GfmvFileTreeView : public QWidget, public GObserverT<> {
    Q_OBJECT

public:
    enum Page : int { kTreePage = 0, kListPage = 1 };

    GfmvFileTreeView(QWidget* parent, GfmFileManagerSet* set, int32_t flags);
    ~GfmvFileTreeView() override;

    bool RevealPath(const GPathName& path);
    void FilterChanged();
    void Update(GSubjectT<>* subject, int32_t hint) override;

    // The commands the context menu would offer now; empty when it would show none.
    std::unique_ptr<QMenu> BuildContextMenu();

    GfmvFileTreeView_Tree* GetTreeView() const { return mTree; }
    GfmvFileTreeView_List* GetListView() const { return mList; }
    GfmvFileTreeModel* GetModel() const { return mModel.get(); }
    int GetCurrentPage() const;

    // Writes the folders left open and the set's tool state (the selection among them) into
    // the preferences and flushes them to their files: a crash loses nothing of it.
    void SaveStateNow();

signals:
    void FileDoubleClicked();

private slots:
    void ContextCommand();
    // Soon after the open folders or the selection changed, SaveStateNow.
    void ScheduleStateSave();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void LoadExpansionState();
    void SaveExpansionState(const GTable<GString>& paths);
    void AddCommand(QMenu& menu, int32_t command);
    void AddSubmenu(QMenu& menu, std::unique_ptr<QMenu> submenu);

    GfmFileManagerSet* mSet;
    int32_t mFlags;
    std::unique_ptr<GfmvFileDatabaseToolClient> mExecutor;
    std::unique_ptr<GfmvFileTreeModel> mModel;
    QStackedLayout* mStack;
    GfmvFileTreeView_Tree* mTree;
    GfmvFileTreeView_List* mList;
    QTimer* mSaveTimer;
};
