#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The requirements fix: remove all of a document's requirements, or add or remove those of the
// chosen types.
class GMOvChangeRequirements : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRequirements(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRequirements() override;
};
