#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The compression-filter check: the PDF/X or PDF/A version whose filters the file may use.
class GMOvCheckPDFXStreamFilters : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPDFXStreamFilters(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPDFXStreamFilters() override;
};
