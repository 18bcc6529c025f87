#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects compound paths or subpaths by their number of nodes. The path kind is not a handler's:
// the pane reads it once and stores each click itself.
class GMOvSelectByPathLength : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByPathLength(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByPathLength() override;

private:
    void StoreSubPaths(bool subPaths);
};
