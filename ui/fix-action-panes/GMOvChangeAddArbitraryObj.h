#pragma once

#include "core/containers/GObserverT.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class QTabWidget;

// Graphic elements added to pages: where they come from (shown only where previews can be
// rendered), how they are pasted, the region they go in, how they repeat and where they are
// placed. The tab last shown is kept with the visitor, so its next pane opens on it.
class GMOvChangeAddArbitraryObj : public GMOvVisitorPane, public GObserverT<> {
    Q_OBJECT

public:
    GMOvChangeAddArbitraryObj(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeAddArbitraryObj() override;

private slots:
    void UpdateVisitor();
    void currentTabChanged(int inIndex);

private:
    QTabWidget* mTabs = nullptr;
};
