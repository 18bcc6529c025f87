#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The trapnet check: the PDF/X standard trapnet annotations must conform to.
class GMOvCheckPDFXTrapnet : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPDFXTrapnet(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPDFXTrapnet() override;
};
