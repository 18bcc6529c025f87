#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The check that all pages are portrait, landscape or of one orientation, judged on a chosen
// page box.
class GMOvCheckPageOrientation : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPageOrientation(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPageOrientation() override;
};
