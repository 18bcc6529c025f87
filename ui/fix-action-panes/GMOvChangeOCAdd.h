#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The selected objects put into layers: into the layer of a name (its own row), or into the
// layers a first selection picks (an explanation instead); both may take the objects out of
// their other layers.
class GMOvChangeOCAdd : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeOCAdd(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeOCAdd() override;
};
