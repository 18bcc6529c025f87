#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The XMP schema fix: the PDF/A part whose schema definitions are written.
class GMOvChangePDFAXMPSchemas : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangePDFAXMPSchemas(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePDFAXMPSchemas() override;
};
