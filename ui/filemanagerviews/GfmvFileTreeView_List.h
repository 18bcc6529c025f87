#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GSignal.h"
#include "core/files/GPathName.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"

#include <QListView>

#include <cstdint>

class GfmvFileTreeModel;
class GfmvFileTreeModelFilter;
class GfmvFileTreeModelList;
class QAbstractItemModel;

// The files of a database as one flat list, what a search shows. Its flattening proxy and filter
// exist only while it is shown. Files are dragged out of it as copies; nothing is dropped on it.
class GfmvFileTreeView_List : public QListView,
                              public GfmvFileDatabaseToolClient,
                              public GObserverT<>,
                              public GReceiver<GPathName> {
    Q_OBJECT

public:
    GfmvFileTreeView_List(QWidget* parent, GfmvFileTreeModel* model, int32_t flags);
    ~GfmvFileTreeView_List() override;

    bool CanDragSelection();
    void Receive(int32_t id, const GPathName& path) override;

    // Null while the view is hidden.
    GfmvFileTreeModelFilter* GetFilter() const { return mFilter; }

signals:
    void FileDoubleClicked();

private slots:
    void DoubleClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void BuildModelChain();
    void DropModelChain();

    GfmvFileTreeModel* mModel;
    GfmvFileTreeModelList* mList;
    bool mOwnsList;
    GfmvFileTreeModelFilter* mFilter;
    QAbstractItemModel* mEmptyModel;
};
