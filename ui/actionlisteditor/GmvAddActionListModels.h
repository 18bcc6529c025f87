#pragma once

#include "actiontool/GmtActionTool.h"
#include "core/containers/GDict.h"
#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QString>

#include <cstdint>
#include <memory>

// Both library models make the text of an action's name once and keep it (the sorting proxy asks
// for the names of two rows at every comparison; the tool's names are fixed when it is made). Off
// makes the text afresh at every ask; for the tests that compare both.
void GmvSetActionNameTextsKept(bool keep);

// The library of actions as a tree: "Favorites" (row 0), "Recent" (row 1) and "All" (row 2)
// holding the sixteen topic folders. An index's internal id is the visitor id x 100 plus log2 of
// the category bit (the folder's own bit for a folder, whose visitor id is 0; the parent folder's
// for an action). The topic folders are fixed at construction; the favourites and recents follow
// the tool's messages row by row, so that a view keeps its selection and expansion.
class GmvAddActionListTreeModel : public QAbstractItemModel,
                                  public GObserverT<GmtActionToolMessage> {
    Q_OBJECT
public:
    explicit GmvAddActionListTreeModel(std::shared_ptr<GmtActionTool> tool,
                                       QObject* parent = nullptr);
    ~GmvAddActionListTreeModel() override;

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;

    void Update(GSubjectT<GmtActionToolMessage>* subject, int32_t hint,
                const GmtActionToolMessage& message) override;

    // The index of a top folder (bit 1, 2 or 4) or of a topic folder; invalid for other bits.
    QModelIndex FolderIndex(int32_t bit) const;

private:
    const GTable<int32_t>* FolderIDs(int32_t bit) const;
    void OnFavoriteAdded(int32_t id);
    void OnFavoriteRemoved(int32_t id);
    void OnActionUsed(int32_t id);
    void CopyRecents();

    std::shared_ptr<GmtActionTool> mTool;
    GTable<int32_t> mFavorites;
    GTable<int32_t> mRecents;
    GDict<int32_t, GTable<int32_t>> mTopics;
    mutable QHash<int32_t, QString> mNameTexts;
};

// Every action of the library once, as a flat list: the search results.
class GmvAddActionListListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit GmvAddActionListListModel(std::shared_ptr<GmtActionTool> tool,
                                       QObject* parent = nullptr);
    ~GmvAddActionListListModel() override;

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;

private:
    std::shared_ptr<GmtActionTool> mTool;
    GTable<int32_t> mIDs;
    mutable QHash<int32_t, QString> mNameTexts;
};

// Filters either library model by the kinds of the actions and by the search text (set through
// the proxy's filter string), hides topic folders without an action of the kinds, and keeps
// "Favorites", "Recent", "All" and the tool's order of favourites and recents ahead of the
// locale-aware order of everything else.
class GmvAddActionListTreeFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit GmvAddActionListTreeFilter(QObject* parent = nullptr);
    ~GmvAddActionListTreeFilter() override;

    int32_t GetKindFlags() const { return mKindFlags; }
    // Re-filters only when the bits differ from the current ones.
    void SetKindFlags(int32_t bits);

    // How many actions were made to learn a kind: an id's kind is asked of its action once, so
    // that a keystroke in the search field makes none.
    int64_t GetKindLookups() const { return mKindLookups; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // 0 for an id the registry cannot make an action of.
    int32_t KindOf(int32_t id) const;
    // A topic lists only actions the registry can make (any other row would be blank and add
    // nothing); favourites and recents keep what the user put there, as actions of kind 1.
    bool Accepts(int32_t id, bool inTopic) const;

    int32_t mKindFlags = 63;
    mutable GDict<int32_t, int32_t> mKinds;
    mutable int64_t mKindLookups = 0;
};
