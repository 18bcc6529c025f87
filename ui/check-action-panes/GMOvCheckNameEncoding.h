#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The name-encoding check: which kind of names has its encoding checked.
class GMOvCheckNameEncoding : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckNameEncoding(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckNameEncoding() override;
};
