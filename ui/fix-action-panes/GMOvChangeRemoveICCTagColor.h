#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The ICC-untagging fix: the fill and stroke colours and the blending spaces it untags.
class GMOvChangeRemoveICCTagColor : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveICCTagColor(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveICCTagColor() override;
};
