#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Objects concealed by opaque objects above them (or, for the other action of this pane, those
// that do contribute to the rendering), within the whole page, each layer or the selection.
class GMOvSelectConcealedObjects : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectConcealedObjects(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectConcealedObjects() override;
};
