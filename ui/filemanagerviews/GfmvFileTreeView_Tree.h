#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"

#include <QTreeView>

#include <cstdint>

class GfmvFileTreeModel;
class GfmvFileTreeModelFilter;
class QDropEvent;

// A database as a tree: opens, removes and renames entries from the keyboard and the mouse,
// moves, copies and links entries by drag and drop and imports files dropped from outside. The
// folders that were open stay open when the database sorts its whole tree again.
class GfmvFileTreeView_Tree : public QTreeView,
                              public GfmvFileDatabaseToolClient,
                              public GObserverT<>,
                              public GReceiver<GPathName> {
    Q_OBJECT

public:
    // Beside the commands and multiple selection, the flags word's drag-and-drop bits.
    enum : int32_t {
        kDragAndDrop = 0x1000000,
        // Also accepts files dragged in from the desktop.
        kDropFromOutside = 0x2000000,
    };

    GfmvFileTreeView_Tree(QWidget* parent, GfmvFileTreeModel* model, int32_t flags);
    ~GfmvFileTreeView_Tree() override;

    // Expands the tree down to the path and scrolls to it; false when it is not shown.
    bool RevealPath(const GPathName& path);
    // Appends the path texts of the expanded rows below parent, parents first.
    void CollectExpandedPaths(const QModelIndex& parent, GTable<GString>& paths) const;
    // Empties paths first and starts at the top.
    void CollectExpandedPaths(GTable<GString>& paths) const;
    void RestoreExpandedPaths(const GTable<GString>& paths);
    // False when there was nothing to do.
    bool OpenSelection();
    bool CanLinkToFavorites(const GTable<GTreePath>& selected);

    void Update(GSubjectT<>* subject, int32_t hint) override;
    void Receive(int32_t id, const GPathName& path) override;

    GfmvFileTreeModelFilter* GetFilter() const { return mFilter; }

signals:
    void FileDoubleClicked();

private slots:
    void DoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool UpdateDropAction(QDropEvent* event);

    GfmvFileTreeModel* mModel;
    GfmvFileTreeModelFilter* mFilter;
    GTable<GString> mSavedPaths;
};
