#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "profiles/items/GpetRestrictionsTool.h"

#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <QWidget>

#include <cstdint>

class GpetProfileEditorTool;
class QTreeWidgetItem;

// A tree whose size hint is its minimum size; Up and Down from a category row fold the open
// category first, so only one category is ever unfolded.
class TreeWidgetWithMinimumSize : public QTreeWidget {
    Q_OBJECT

public:
    explicit TreeWidgetWithMinimumSize(QWidget* parent);
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The left side of the profile editor window: the setup categories (general, colour
// management, restrictions), the thirteen check categories with the item types that can be
// added to each, and the action lists. Selecting a row makes its category the tool's current
// one; double-clicking an item type adds that check; double-clicking a check category switches
// its current restriction's checks on or off.
class GpevEditorCategoryList : public QWidget,
                               public GObserverT<>,
                               public GObserverT<GpetRestrictionsToolNotification> {
    Q_OBJECT

public:
    GpevEditorCategoryList(GpetProfileEditorTool* tool, int32_t lockMask, QWidget* parent);
    ~GpevEditorCategoryList() override;

    // The width the window lines its bottom bar up with.
    int32_t PreferredWidth() const;
    // The "Action Lists" row.
    void SelectLastCategory();
    void Detach();
    void RefreshCategories();
    void RefreshCategory(int32_t category);

    QTreeWidget* GetTree() const { return mTree; }
    // The top-level row of a category, or null.
    QTreeWidgetItem* FindCategoryRow(int32_t category) const;

    using GObserverT<GpetRestrictionsToolNotification>::Changed;
    void Update(GSubjectT<>* subject, int32_t hint) override;
    void Changed(GSubjectT<>* subject) override;
    void Update(GSubjectT<GpetRestrictionsToolNotification>* subject, int32_t hint,
                const GpetRestrictionsToolNotification& note) override;

public slots:
    void CategorySelectionChanged();
    void CategoryDoubleClicked(QTreeWidgetItem* row);
    void CategoryExpanded(const QModelIndex& index);

private:
    void BuildTree();
    void AddHeading(int32_t textID);
    void AddSpacer();
    void AddSetupCategory(int32_t textID, int32_t category);
    void AddCategoryItem(int32_t textID, int32_t category);
    void RefreshRow(QTreeWidgetItem* row);

    GpetProfileEditorTool* mTool;
    TreeWidgetWithMinimumSize* mTree;
    GTable<QTreeWidgetItem*> mCategoryRows;
    int32_t mLockMask;
    QPersistentModelIndex mExpanded;
    GpetRestrictionsTool* mObservedRestrictions = nullptr;
};
