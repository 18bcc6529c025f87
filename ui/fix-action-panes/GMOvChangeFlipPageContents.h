#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Mirroring the page content across or up about the centre of a page box.
class GMOvChangeFlipPageContents : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeFlipPageContents(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeFlipPageContents() override;
};
