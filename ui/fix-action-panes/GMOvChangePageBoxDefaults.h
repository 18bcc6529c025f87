#pragma once

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "ui/paneframework/GMOvVisitorPane.h"

struct GOPageBoxFallbacks;
class QTreeWidget;
class QTreeWidgetItem;

// Which box stands in for a missing page box, shown as a tree the user rearranges by drag and
// drop: a box's children fall back to it, the media box at the top. A change of the current item
// (a drop or a click) waits for the next idle notification, then the tree's hierarchy replaces
// the action's record and the change is announced.
class GMOvChangePageBoxDefaults : public GMOvVisitorPane, public GReceiver<GEmptyMessage> {
    Q_OBJECT

public:
    // The core's idle notification, delivered once the drop that moved an item has finished.
    static constexpr int32_t kIdleNotification = 100;

    GMOvChangePageBoxDefaults(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePageBoxDefaults() override;

    QTreeWidget* GetTree() const { return mTree; }
    bool IsWaitingForIdle() const { return IsConnected(kIdleNotification); }

    void Receive(int32_t id, const GEmptyMessage& message) override;

private:
    void BuildBoxTree(const GOPageBoxFallbacks& defaults);
    void AddBoxItems(QTreeWidgetItem* parent, const GOPageBoxFallbacks& defaults, int32_t depth);
    QTreeWidgetItem* MakeItem(int32_t boxCode) const;
    void CurrentItemChanged();

    QTreeWidget* mTree;
};
