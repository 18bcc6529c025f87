#pragma once

#include "ui/fix-action-panes/GMOvRenderToImagePane.h"

// One opaque bitmap of the whole page: the render-to-image pane with the overprint box.
class GMOvChangeRenderPage : public GMOvRenderToImagePane {
    Q_OBJECT

public:
    GMOvChangeRenderPage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRenderPage() override;
};
