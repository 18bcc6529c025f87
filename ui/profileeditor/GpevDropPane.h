#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "ui/profileeditor/GpevProfilePane.h"

#include <cstdint>

class GpetProfileItem;
class GpevProfileItemPane;
class GmProfile;
class GpevProfilePaneRestriction;
class QAction;
class QComboBox;
class QGridLayout;
class QStackedLayout;
class QVBoxLayout;

// The page of one check category under one restriction: a row per item with the item pane's
// check part, its severity and its fix part, and a button that deletes the item. Without items
// it shows a hint where to find the checks to add.
class GpevDropPane : public GpevProfilePane, public GObserverT<GpetRestrictionsToolNotification> {
    Q_OBJECT

public:
    GpevDropPane(GpetProfileEditorTool* tool, int32_t category, int32_t restriction,
                 QWidget* parent);
    ~GpevDropPane() override;

    int32_t GetCategory() const { return mCategory; }
    int32_t GetRestriction() const { return mRestriction; }
    void SetRestriction(int32_t restriction) { mRestriction = restriction; }

    // Takes ownership of the item pane, whose parts are children of GetItemsPage.
    void AddItemPane(GpevProfileItemPane* pane, bool scroll);
    void RemoveAllRows();
    const GTable<GpevProfileItemPane*>& GetItemPanes() const { return mItemPanes; }
    const GTable<QAction*>& GetRemoveActions() const { return mRemoveActions; }
    // The artwork name of each action's icon is its "artwork" property.
    const GTable<QAction*>& GetCustomiseActions() const { return mCustomiseActions; }
    QWidget* GetItemsPage() const { return mItemsPage; }
    QWidget* GetEmptyPage() const { return mEmptyPage; }
    bool IsShowingItems() const;
    // Where a derived page adds its own controls above the rows.
    QVBoxLayout* GetExtraRow() const { return mExtraRow; }
    GpevProfilePaneRestriction* GetRestrictionRow() const { return mRestrictionRow; }

    bool IsPersistent() override;
    void Apply() override;
    bool Validate() override;
    void SignOffAllowedChanged(bool allowed) override;
    // Every item pane reads again what it shows in a way of its own.
    void PaneShown() override;

    void Update(GSubjectT<GpetRestrictionsToolNotification>* subject, int32_t hint,
                const GpetRestrictionsToolNotification& note) override;

    // Whether the item's stored report-message texts still meet a message that its checks or
    // selections report with their present settings. Raises the item's GpetException 15104 when
    // its visitors are not available.
    static bool HasActiveCustomMessages(const GpetProfileItem& item, const GmProfile& profile);

public slots:
    void Remove();
    void VerticalRangeChanged(int minimum, int maximum);
    void Customise();
    void UpdateButtons();

private:
    // The row's customise command from the item's present settings: disabled, its tool tip
    // saying why, while the item cannot make its visitors; else enabled, its icon telling
    // whether stored texts are in use (checked only when checkTexts).
    void RefreshCustomiseAction(int32_t row, bool checkTexts);
    // The dialog over the report messages of the row of the action.
    void CustomiseRow(QAction* action);
    void EnablePages();
    void TakeOutRow(int32_t row);
    GpetRestrictionsTool* Restrictions() const;

    int32_t mCategory;
    int32_t mRestriction;
    GTable<GpevProfileItemPane*> mItemPanes;
    GTable<QAction*> mRemoveActions;
    GTable<QAction*> mCustomiseActions;
    GpevProfilePaneRestriction* mRestrictionRow = nullptr;
    QVBoxLayout* mExtraRow = nullptr;
    QWidget* mEmptyPage = nullptr;
    QWidget* mItemsPage = nullptr;
    QGridLayout* mItemsGrid = nullptr;
    QStackedLayout* mPages = nullptr;
    bool mScrollToEnd = false;
    GpetRestrictionsTool* mObservedRestrictions = nullptr;
};

// The page category's drop pane: also the page box that defines the page size for every page
// check (the general item's setting 6011).
class GpevPageCategoryDropPane : public GpevDropPane {
    Q_OBJECT

public:
    GpevPageCategoryDropPane(GpetProfileEditorTool* tool, int32_t restriction, QWidget* parent);
    ~GpevPageCategoryDropPane() override;

    QComboBox* GetPageBoxPopup() const { return mPageBox; }

public slots:
    void PageBoxPopupChanged(int index);

private:
    QComboBox* mPageBox;
};
