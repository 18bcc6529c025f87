#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The annotation print check: annotations that print, or that do not.
class GMOvCheckAnnotPrintSetting : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckAnnotPrintSetting(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckAnnotPrintSetting() override;
};
