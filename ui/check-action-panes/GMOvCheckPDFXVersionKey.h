#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The PDF/X version key check: the PDF/X standard the document must name.
class GMOvCheckPDFXVersionKey : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPDFXVersionKey(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPDFXVersionKey() override;
};
