#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The font-licence select: the operations a selected font's own embedding permissions allow.
class GMOvSelectFontLicense : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectFontLicense(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectFontLicense() override;
};
