#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The text-string encoding fix: the form the document's text strings are written in.
class GMOvChangeTextStringEncoding : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeTextStringEncoding(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeTextStringEncoding() override;
};
