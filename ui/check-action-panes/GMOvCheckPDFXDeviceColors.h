#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The PDF/X device-colour check: the standard whose rules device colour spaces must follow.
class GMOvCheckPDFXDeviceColors : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPDFXDeviceColors(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPDFXDeviceColors() override;
};
