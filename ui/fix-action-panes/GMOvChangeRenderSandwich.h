#pragma once

#include "ui/fix-action-panes/GMOvRenderToImagePane.h"

// The content under the line art as one bitmap: the render-to-image pane with the line-art and
// overprint boxes.
class GMOvChangeRenderSandwich : public GMOvRenderToImagePane {
    Q_OBJECT

public:
    GMOvChangeRenderSandwich(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRenderSandwich() override;
};
