#pragma once

#include <QWidget>

class GMOvVisitorPane;
class GOVisitorBase;

// The "Attributes" page of the add-arbitrary-object pane: whether the graphic elements go in the
// page's foreground or background, whether they follow the page's rotation and scaling factor,
// and whether the copies share one form. The handlers belong to the owning pane.
class GMOvAddGraphicElementsAttributesTab : public QWidget {
public:
    GMOvAddGraphicElementsAttributesTab(GOVisitorBase* visitor, QWidget* parent,
                                        GMOvVisitorPane* pane);
    ~GMOvAddGraphicElementsAttributesTab() override;
};
