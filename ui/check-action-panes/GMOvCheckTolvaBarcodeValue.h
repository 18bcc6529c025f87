#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The value every page-piece barcode is compared with: equal, not equal, contains or does not
// contain, with or without letter case, as text or as a regular expression.
class GMOvCheckTolvaBarcodeValue : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckTolvaBarcodeValue(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckTolvaBarcodeValue() override;
};
