#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "profiles/items/GpetRestrictionsTool.h"

#include <QWidget>

#include <cstdint>
#include <map>
#include <utility>

class GpetProfileEditorTool;
class GpevProfilePane;
class GpevProfilePaneTabWidget;
class QVBoxLayout;

// The right side of the profile editor window: the page of the tool's current category, as one
// pane or, for a restrictable category, one tab per restriction. Panes that ask to be kept stay
// in the cache while other categories are shown, so their edits and scroll state survive; the
// check categories' drop panes get one row per item of their restriction, made through the
// item-pane factory.
class GpevProfilePaneHolder : public QWidget,
                              public GObserverT<>,
                              public GObserverT<GpetRestrictionsToolNotification> {
    Q_OBJECT

public:
    // (category, restriction) -> kept pane, owned by the holder.
    using PaneCache = std::map<std::pair<int32_t, int32_t>, GpevProfilePane*>;
    // Makes the page of a category that this library does not build itself (the restrictions,
    // category 116); the holder shows a blank page while none is installed.
    using PaneCreator = GpevProfilePane* (*)(GpetProfileEditorTool* tool, PaneCache* cache,
                                             QWidget* parent);
    static void SetPaneCreator(int32_t category, PaneCreator creator);

    GpevProfilePaneHolder(GpetProfileEditorTool* tool, int32_t lockMask, QWidget* parent);
    ~GpevProfilePaneHolder() override;

    // -1 shows nothing.
    void ShowCategory(int32_t category);
    // Every kept pane validates; only when all agree does every kept pane apply.
    bool ValidateAndApply();
    // Drops every pane and stops following the tool; the window calls it before the tool goes.
    void Detach();

    int32_t GetCurrentCategory() const { return mCurrentCategory; }
    const GTable<QWidget*>& GetCurrentPanes() const { return mCurrentPanes; }
    GpevProfilePaneTabWidget* GetTabWidget() const { return mTabWidget; }
    PaneCache& GetPaneCache() { return mCache; }

    // Observer of the tool and of the editor security.
    using GObserverT<GpetRestrictionsToolNotification>::Changed;
    void Update(GSubjectT<>* subject, int32_t hint) override;
    void Changed(GSubjectT<>* subject) override;
    // Observer of the restrictions tool.
    void Update(GSubjectT<GpetRestrictionsToolNotification>* subject, int32_t hint,
                const GpetRestrictionsToolNotification& note) override;

    static bool IsRestrictable(int32_t category);

signals:
    void PaneChanged();

private:
    GpevProfilePane* GetOrCreatePane(int32_t category, int32_t restriction);
    GpevProfilePane* CreatePane(int32_t category, int32_t restriction);
    void SyncItemPanes(bool scroll);
    void UpdateEnabling();
    void DropCurrentPanes();
    GpetRestrictionsTool* Restrictions() const;

    GpetProfileEditorTool* mTool;
    int32_t mLockMask;
    int32_t mCurrentCategory = -1;
    GTable<QWidget*> mCurrentPanes;
    GpevProfilePaneTabWidget* mTabWidget = nullptr;
    PaneCache mCache;
    QVBoxLayout* mLayout;
    GpetRestrictionsTool* mObservedRestrictions = nullptr;
};
