#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "profiles/items/GpetRestrictionsTool.h"

#include <QTabWidget>

#include <cstdint>

class GpetProfileEditorTool;
class QToolButton;

// The tabs of a restrictable category, one per restriction the category uses, in the order of
// the ids. The corner button adds the first restriction the category lacks; a tab's close
// button removes its restriction (asking first when the tab still holds items); the current
// tab is the category's selected restriction. The pane holder adds and removes the tabs when
// the restrictions tool reports the change.
class GpevProfilePaneTabWidget : public QTabWidget,
                                 public GObserverT<GpetRestrictionsToolNotification> {
    Q_OBJECT

public:
    GpevProfilePaneTabWidget(GpetProfileEditorTool* tool, int32_t category, QWidget* parent);
    ~GpevProfilePaneTabWidget() override;

    int32_t GetCategory() const { return mCategory; }
    const GTable<int32_t>& GetRestrictionIDs() const { return mIDs; }
    QToolButton* GetAddButton() const { return mAddButton; }

    int32_t AddTab(QWidget* pane, int32_t restriction);
    // The widget of the removed tab (not deleted), or null when no tab shows the restriction.
    QWidget* RemoveTab(int32_t restriction);
    QWidget* GetWidgetOfRestriction(int32_t restriction) const;

    void Update(GSubjectT<GpetRestrictionsToolNotification>* subject, int32_t hint,
                const GpetRestrictionsToolNotification& note) override;

public slots:
    void AddTabRequested();
    void RemoveTabRequested(int index);
    void ChangeCurrentRestriction(int index);

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    void Refresh();
    GpetRestrictionsTool* Restrictions() const;

    GpetProfileEditorTool* mTool;
    int32_t mCategory;
    GTable<int32_t> mIDs;
    QToolButton* mAddButton;
};
