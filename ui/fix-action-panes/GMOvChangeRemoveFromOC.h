#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The removal from layers has nothing to set: the pane explains, by the variant the action was
// built as, what the action needs before it. The text is chosen once, when the pane is built.
class GMOvChangeRemoveFromOC : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveFromOC(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveFromOC() override;
};
