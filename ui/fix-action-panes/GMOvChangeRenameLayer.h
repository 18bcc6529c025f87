#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Renaming of the selected layers: the name to match, the new name and whether the first is a
// regular expression.
class GMOvChangeRenameLayer : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRenameLayer(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRenameLayer() override;
};
