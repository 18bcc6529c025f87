#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The annotation print fix: whether annotations are made printing or non-printing.
class GMOvChangeAnnotPrintSetting : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeAnnotPrintSetting(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeAnnotPrintSetting() override;
};
