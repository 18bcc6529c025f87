#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The PDF/X version key fix: the PDF/X standard the document names.
class GMOvChangePDFXVersionKey : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangePDFXVersionKey(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePDFXVersionKey() override;
};
