#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The split of an action list: nothing to set, only what the action does, explained. It still
// counts as a pane with settings, unlike the pane of an action without options.
class GMOvSplitActionList : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSplitActionList(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSplitActionList() override;
};
