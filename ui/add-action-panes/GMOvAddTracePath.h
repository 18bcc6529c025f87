#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The traced paths added from a scan of the page: the scan resolution, the white threshold and
// the curve optimization (each a slider kept in step with its field), and which traced paths
// are added: without white holes, inverted against a page box, only those above a size, only the
// largest, or from a colorant selection.
class GMOvAddTracePath : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvAddTracePath(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvAddTracePath() override;
};
