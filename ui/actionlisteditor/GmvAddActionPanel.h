#pragma once

#include "core/containers/GTable.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class GBQSearchField;
class GmtActionTool;
class GmvAddActionTreeView;
class QAction;
class QButtonGroup;
class QMenu;
class QStackedLayout;
class QToolButton;

// The library of actions beside the action tree: kind buttons and a search text narrow it, the
// user picks actions to add, keeps favourites or starts an import. It never changes the list
// itself; the window asks it for the chosen ids after Message_AddActions.
class GmvAddActionPanel : public QWidget {
    Q_OBJECT

public:
    GmvAddActionPanel(QWidget* parent, std::shared_ptr<GmtActionTool> tool);
    ~GmvAddActionPanel() override;

    // Registers the English texts of the panel and its views; later calls add nothing.
    static void RegisterTexts();

    // The selected action ids of the view shown.
    void GetSelectedActionIDs(GTable<int32_t>& ids) const;
    int32_t GetKindFilter() const;

    // The search list while a search text is entered, else the category tree.
    GmvAddActionTreeView* GetCurrentView() const;
    GmvAddActionTreeView* GetSearchList() const { return mSearchList; }
    GmvAddActionTreeView* GetCategoryTree() const { return mCategoryTree; }
    GBQSearchField* GetSearchField() const { return mSearchField; }
    QButtonGroup* GetKindButtons() const { return mKindGroup; }
    QToolButton* GetManageButton() const { return mManageButton; }
    QMenu* GetManageMenu() const { return mManageMenu; }
    QAction* GetMenuAddAction() const { return mMenuAdd; }
    QAction* GetMenuAddFavoriteAction() const { return mMenuAddFavorite; }
    QAction* GetMenuRemoveFavoriteAction() const { return mMenuRemoveFavorite; }
    QToolButton* GetImportButton() const { return mImportButton; }
    QToolButton* GetAddButton() const { return mAddButton; }

signals:
    void Message_AddActionList();
    void Message_AddActions();

public slots:
    void RefreshList();
    void AddSelectedActionsToActionListEditorWindow();
    void AddToFavorites();
    void RemoveFromFavorites();
    void SetMenuEnabling();
    void UpdateEnablingAddButton();

private:
    std::shared_ptr<GmtActionTool> mTool;
    QButtonGroup* mKindGroup;
    QToolButton* mKindButtons[6];
    GBQSearchField* mSearchField;
    QToolButton* mManageButton;
    QMenu* mManageMenu;
    QAction* mMenuAdd;
    QAction* mMenuAddFavorite;
    QAction* mMenuRemoveFavorite;
    GmvAddActionTreeView* mSearchList;
    GmvAddActionTreeView* mCategoryTree;
    QStackedLayout* mStack;
    QToolButton* mImportButton;
    QToolButton* mAddButton;
};
