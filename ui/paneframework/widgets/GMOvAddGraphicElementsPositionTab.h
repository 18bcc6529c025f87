#pragma once

#include <QWidget>

class GBuffer;
class GMOvVisitorPane;
class GOVisitorBase;
class QTabWidget;

// The "Position" page of the panes that place graphic elements: which anchor of the elements
// goes on which anchor of the region (codes 0 centre to 8 bottom middle), and, with an enable
// key, whether the elements are moved at all. The handlers belong to the hosting pane.
class GMOvAddGraphicElementsPositionTab : public QWidget {
public:
    // An empty enable key builds no check box.
    GMOvAddGraphicElementsPositionTab(GOVisitorBase* visitor, QTabWidget* parent,
                                      GMOvVisitorPane* pane, const GBuffer& enableKey,
                                      const GBuffer& objectAnchorKey,
                                      const GBuffer& regionAnchorKey);
    ~GMOvAddGraphicElementsPositionTab() override;
};
