#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The layer check: the PDF/X version whose rules the layer configurations must follow.
class GMOvCheckPDFXOC : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPDFXOC(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPDFXOC() override;
};
