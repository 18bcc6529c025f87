#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects pages by the total number of path nodes on them.
class GMOvSelectPageByNumberOfNodes : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectPageByNumberOfNodes(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectPageByNumberOfNodes() override;
};
