#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The PDF/A version key check: the part and conformance level pdfaid must name.
class GMOvCheckPDFAVersionKey : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPDFAVersionKey(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPDFAVersionKey() override;
};
