#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The page-content move: distances across and up, with or without the page's rotation and scaling
// factor.
class GMOvChangeMovePageContents : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeMovePageContents(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeMovePageContents() override;
};
