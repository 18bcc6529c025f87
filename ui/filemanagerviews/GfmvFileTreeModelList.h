#pragma once

#include <QAbstractProxyModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QVector>

// The files and links of a database tree as one flat list in tree order, folders left out: what
// the list view shows while a search runs. A proxy index carries the same item as its source
// index. The mapping is built when first asked for after a change.
class GfmvFileTreeModelList : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit GfmvFileTreeModelList(QObject* parent);
    ~GfmvFileTreeModelList() override;

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;
    void setSourceModel(QAbstractItemModel* model) override;

private slots:
    void ClearMapping();
    void SourceDataChanged(const QModelIndex& inSourceTopLeft,
                           const QModelIndex& inSourceBottomRight);
    void SourceHeaderDataChanged(Qt::Orientation inOrientation, int inFirst, int inLast);
    void SourceLayoutAboutToBeChanged();
    void SourceLayoutChanged();
    void SourceModelAboutToReset();
    void SourceModelReset();
    void SourceRowsAboutToChange();
    void SourceRowsChanged();

private:
    void EnsureMapping() const;
    void BuildMapping(const QModelIndex& sourceParent) const;

    mutable bool mMappingValid;
    // Source indexes stay valid between changes: every change clears the mapping.
    mutable QVector<QModelIndex> mRows;
    // By the item a source index carries, which stays the same while the row number changes.
    mutable QHash<const void*, int> mSourceToRow;
    bool mChangeInProgress;
    bool mLayoutChangePending;
    QModelIndexList mSavedProxyIndexes;
    QVector<QPersistentModelIndex> mSavedSourceIndexes;
};
