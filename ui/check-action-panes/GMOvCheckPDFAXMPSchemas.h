#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The XMP schema check: the PDF/A part whose rules the schema definitions must follow.
class GMOvCheckPDFAXMPSchemas : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPDFAXMPSchemas(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPDFAXMPSchemas() override;
};
