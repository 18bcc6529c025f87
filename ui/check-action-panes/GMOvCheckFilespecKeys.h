#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The file-specification key check: missing required keys or keys new in PDF 2.0.
class GMOvCheckFilespecKeys : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFilespecKeys(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFilespecKeys() override;
};
