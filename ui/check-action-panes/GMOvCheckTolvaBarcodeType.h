#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The type every page-piece barcode must have, from the barcode support's type table.
class GMOvCheckTolvaBarcodeType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckTolvaBarcodeType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckTolvaBarcodeType() override;
};
