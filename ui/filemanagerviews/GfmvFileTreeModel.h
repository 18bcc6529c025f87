#pragma once

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GObserverT.h"
#include "core/containers/GSignal.h"
#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"
#include "ui/filemanagerviews/GfmvSetTools.h"

#include <QAbstractItemModel>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class GTreeNode;
class GfmvFileTreeItem;
class GfmvFileTreeItemRenderer;

// A file dropped from outside, imported once the drop has returned.
struct GfmvPendingImport {
    GTreePath mTarget;
    GPathName mSource;
};

// The entry tree of one database as a one-column item model, answered from the tree itself
// without a copy: items are made only for the nodes a view asks about. It follows the database
// (11 before and 10 after each change), the favourites, mounting, read-only and renamed lists and
// the image manager; renames entries in place; and drags entries within the database (copy, move,
// link) or imports files dropped from outside at the next core idle message (100).
class GfmvFileTreeModel : public QAbstractItemModel,
                          public GObserverT<>,
                          public GObserverT<GPathName>,
                          public GReceiver<GEmptyMessage> {
    Q_OBJECT

public:
    // The role whose data is the entry's path text.
    static constexpr int kPathRole = Qt::UserRole;
    // The core's idle message, which runs the imports of a drop.
    static constexpr int32_t kIdleMessage = 100;

    GfmvFileTreeModel(const GfmvSetTools& tools, QObject* parent);
    ~GfmvFileTreeModel() override;

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;

    QModelIndex IndexForNode(GTreeNode* node) const;
    QModelIndex IndexForIndexPath(const GTreePath& path) const;
    QModelIndex IndexForPath(const GPathName& path) const;
    // The root item for an invalid index.
    GfmvFileTreeItem* ItemForIndex(const QModelIndex& index) const;
    const GfmvSetTools& GetTools() const { return mTools; }
    GfmvFileTreeItemRenderer& GetRenderer() const { return *mRenderer; }
    int32_t GetPendingImportCount() const { return int32_t(mPendingImports.size()); }

    void DatabaseChanged(GSubjectT<>* subject, int32_t code);
    void PathChanged(GSubjectT<GPathName>* subject, int32_t code, const GPathName& path);
    void Update(GSubjectT<>* subject, int32_t hint) override;
    void Update(GSubjectT<GPathName>* subject, int32_t hint, const GPathName& path) override;
    void Receive(int32_t id, const GEmptyMessage& message) override;

private:
    enum Pending : int32_t { kNone, kDataChange, kInserting, kRemoving, kMoving, kResetting };

    GfmvFileTreeItem* RootItem() const;
    GfmvFileTreeItem* ItemForNode(GTreeNode* node, bool topLevel) const;
    GTreeNode* TopLevelNode(int row) const;
    bool ParentAndRowForIndexPath(const GTreePath& path, QModelIndex& parent, int& row) const;
    void AnnounceChange();
    void CompleteChange();
    void ForgetSubtree(GTreeNode* node);
    void ForgetAllItems();
    void ResetModel();
    void RefreshNode(GTreeNode* node, bool recursive);
    bool DropFileTable(const QMimeData& data, Qt::DropAction action, const GTreePath& target);
    void RunPendingImports();
    std::vector<GSubjectT<>*> PlainSubjects() const;
    std::vector<GSubjectT<GPathName>*> PathSubjects() const;

    GfmvSetTools mTools;
    mutable std::unordered_map<GTreeNode*, std::unique_ptr<GfmvFileTreeItem>> mItems;
    std::unique_ptr<GfmvFileTreeItemRenderer> mRenderer;
    Pending mPending;
    std::vector<GfmvPendingImport> mPendingImports;
};

// True when the path names a file or folder on disk. Otherwise tells the user the file is gone,
// lets the database read the nearest folder again and answers false.
bool GfmvCheckFileExists(const GfmvSetTools& tools, const GPathName& path);
// Reports a failed import by the database's failure kind (1 not taken, 2 no access, 3 outside
// every database); other kinds report nothing.
void GfmvReportImportFailure(int32_t failure, const GTreePath& target, const GPathName& source,
                             const GfmvSetTools& tools);
