#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The text-string encoding check: the form the document's text strings must have.
class GMOvCheckTextStringEncoding : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckTextStringEncoding(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckTextStringEncoding() override;
};
