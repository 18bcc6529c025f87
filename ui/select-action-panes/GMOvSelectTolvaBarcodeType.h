#pragma once

#include "core/containers/GDict.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// Page-piece barcodes of one type: the types listed in the order of the barcode support's type
// table, each item standing for its type code.
class GMOvSelectTolvaBarcodeType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectTolvaBarcodeType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectTolvaBarcodeType() override;
};

// Appends one item per entry of the page-piece barcode type table, read afresh, showing the
// entry's name; values maps each item's index to the entry's code.
void AddTolvaBarcodeTypeItems(QComboBox* comboBox, GDict<int32_t, int32_t>& values);

// A row of the label of the text id and the type list bound to "BarcodeType", closed by a
// stretch of factor 0, in a column without margins that ends with a stretch.
void BuildTolvaBarcodeTypeRow(GMOvVisitorPane* pane, int32_t labelId);
