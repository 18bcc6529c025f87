#pragma once

#include "core/containers/GTable.h"

#include <QString>
#include <QTreeView>

#include <cstdint>
#include <memory>

class GmtActionTool;
class GmvAddActionListTreeFilter;
class QAction;
class QMimeData;

// One view of the library of actions: by category (tree mode) or the flat search results (list
// mode). It drags the selected actions as an action-id table; in tree mode actions dragged from
// this same view onto "Favorites" become favourites.
class GmvAddActionTreeView : public QTreeView {
    Q_OBJECT

public:
    GmvAddActionTreeView(int32_t kindFilter, std::shared_ptr<GmtActionTool> tool, QWidget* parent,
                         bool listMode);
    ~GmvAddActionTreeView() override;

    // Empties the table, then the distinct positive ids of the selected rows in selection order.
    void GetSelectedActionIDs(GTable<int32_t>& ids) const;
    // True as well when no action is selected.
    bool AreAllSelectedFavorites() const;
    // How many of the ids are favourites.
    int32_t CountFavorites(const GTable<int32_t>& ids) const;
    void SetFilter(int32_t kindFilter, const QString& text);

    bool IsListMode() const { return mListMode; }
    GmvAddActionListTreeFilter* GetFilter() const { return mFilter; }
    QAction* GetAddAction() const { return mAddAction; }
    QAction* GetRemoveFavoriteAction() const { return mRemoveFavoriteAction; }
    QAction* GetAddFavoriteAction() const { return mAddFavoriteAction; }

    // The payload of a drag of the selected actions; null when no action is selected.
    QMimeData* MakeDragData() const;
    // A drop from the source (the drag's, null for outside drags) onto the view: the actions of
    // a drag from this same view become favourites. Never accepts the event.
    void HandleDrop(const QObject* source, QDropEvent* event);

signals:
    void AddToAction();
    void FavoritesChanged();

public slots:
    void UpdateContextMenu();
    void RemoveFromFavorites();
    void AddToFavorites();
    void DoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::shared_ptr<GmtActionTool> mTool;
    bool mListMode;
    GmvAddActionListTreeFilter* mFilter;
    QAction* mAddAction;
    QAction* mRemoveFavoriteAction;
    QAction* mAddFavoriteAction;
};
