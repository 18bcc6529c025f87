#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The PDF version fix: the version the file is marked with.
class GMOvChangePDFVersion : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangePDFVersion(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePDFVersion() override;
};
