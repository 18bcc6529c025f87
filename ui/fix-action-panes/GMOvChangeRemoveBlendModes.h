#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The blend-mode removal: an explanation, no setting.
class GMOvChangeRemoveBlendModes : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveBlendModes(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveBlendModes() override;
};
