#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The PDF/A version key fix: the part and conformance level pdfaid names.
class GMOvChangePDFAVersionKey : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangePDFAVersionKey(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePDFAVersionKey() override;
};
