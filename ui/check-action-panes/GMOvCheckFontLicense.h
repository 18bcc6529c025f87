#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The font-licence check: the operations a font's own embedding permissions must allow.
class GMOvCheckFontLicense : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFontLicense(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFontLicense() override;
};
