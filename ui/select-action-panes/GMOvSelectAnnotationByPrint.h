#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The annotation selection by print flag: set or not set.
class GMOvSelectAnnotationByPrint : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectAnnotationByPrint(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectAnnotationByPrint() override;
};
